/*
 * Draws the loading state and acts on it. One integer state, read from the local player when there
 * is one and derived from the constructor's kind otherwise, picks the message, decides whether
 * cancelling is offered and tells tick when to leave the screen. Rendering sets a flag that lets
 * tick run the stored callback, so the callback waits for a drawn frame. init puts the worker pool
 * on its loading budget; cancelling, removal and destruction share one guarded restore.
 */
#include "client/gui/screens/ProgressScreen.h"

#include "Core/Resources/I18n.h"
#include "Core/Threading/WorkerPool.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/gui/screens/StartMenuScreen.h"
#include "client/player/LocalPlayer.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// Does nothing while there is no pool, so callers need no check of their own.
void _setBudget(BudgetMode mode) {
    if (WorkerPool* pool = WorkerPool::instance()) {
        pool->setBudgetMode(mode);
    }
}

} // namespace

ProgressScreen::ProgressScreen(int32_t kind, std::function<void()> onFirstFrame)
    : kind(kind), onFirstFrame(std::move(onFirstFrame)) {}

ProgressScreen::~ProgressScreen() {
    _restoreBudget();
}

// Whichever of cancel, removal and destruction comes first puts the budget back; later calls find
// the flag cleared, so a late destructor cannot undo a budget that the next screen has set.
void ProgressScreen::_restoreBudget() {
    if (budgetSet) {
        budgetSet = false;
        _setBudget(BudgetMode::Unlimited);
    }
}

void ProgressScreen::removed() {
    _restoreBudget();
}

void ProgressScreen::init() {
    cancelButton = std::make_unique<Touch::TButton>(0, "gui.cancel", client);
    buttons.push_back(cancelButton.get());
    Touch::StartMenuScreen::_pickSplash(client->getTimeS());
    _setBudget(BudgetMode::Loading);
    budgetSet = true;
}

void ProgressScreen::setupPositions() {
    Screen::setupPositions();
    if (cancelButton != nullptr) {
        cancelButton->x = width / 2 - cancelButton->width / 2;
        // Clears the message at +4 and the progress bar at +16 to +18 below the centre.
        cancelButton->y = height / 2 + 42;
    }
}

LocalPlayer* ProgressScreen::_localPlayer() const {
    return client != nullptr ? dynamic_cast<LocalPlayer*>(client->getLocalPlayer()) : nullptr;
}

int32_t ProgressScreen::_getLoadingState() const {
    if (const LocalPlayer* player = _localPlayer()) {
        return player->loadingState;
    }
    return kind != 0 ? 1 : 0;
}

const std::string& ProgressScreen::_getMessage(int32_t state) {
    // Localised on the first call and kept from then on; states 1 and 2 share one text.
    static const std::array<std::string, 6> messages{
        I18n::get("progressScreen.message.locating"), I18n::get("progressScreen.message.building"),
        I18n::get("progressScreen.message.building"), I18n::get("progressScreen.message.waitingForTarrow"),
        I18n::get("progressScreen.message.done"),     I18n::get("disconnectionScreen.disconnected"),
    };
    // Static because the function returns a reference, which must stay valid for a state outside
    // the table too.
    static const std::string none;
    return state >= 0 && state < 6 ? messages[static_cast<size_t>(state)] : none;
}

bool ProgressScreen::_isCancellable() const {
    const int32_t state = _getLoadingState();
    // locatingTicks grows in tick during state 0 and is not reset when the state changes.
    return state == 3 || (state == 0 && locatingTicks >= kCancelAfterTicks);
}

void ProgressScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    rendered = true;
    const bool cancellable = _isCancellable();
    if (cancelButton != nullptr) {
        cancelButton->visible = cancellable;
        cancelButton->active = cancellable;
    }
    renderBackground();
    const LocalPlayer* player = _localPlayer();
    if (player != nullptr && (player->loadingState == 1 || player->loadingState == 2)) {
        // The bar takes percent: a loadingProgress of 0.25 draws 25 of its 100 units.
        _renderProgressBar(player->loadingProgress * 100.0f);
    }
    if (font != nullptr) {
        const std::string heading = I18n::get("progressScreen.generating");
        drawCenteredString(*font, heading, width / 2, height / 2 - 20, Color::WHITE);
        const std::string& message = _getMessage(_getLoadingState());
        drawCenteredString(*font, message, width / 2, height / 2 + 4, Color::WHITE);
        if (cancellable) {
            static const char* const kSpinner[4] = {"-", "\\", "|", "/"};
            // Five and a half glyphs a second: at 2.0 s the step is 11, and 11 % 4 picks index 3.
            // Adding 4 before the second remainder keeps the index from going negative.
            const auto step = static_cast<int64_t>(client->getTimeS() * 5.5);
            const std::string glyph = kSpinner[((step % 4) + 4) % 4];
            const int32_t messageX = width / 2 - font->width(message) / 2;
            // Centres the glyph 6 units past the right end of the message.
            const int32_t x = messageX + font->width(message) - font->width(glyph) / 2 + 6;
            font->drawShadow(glyph, static_cast<float>(x), static_cast<float>(height / 2 + 4), Color::WHITE);
        }
    }
    Screen::render(pointerX, pointerY, partialTicks);
}

void ProgressScreen::tick() {
    Screen::tick();
    if (rendered && onFirstFrame) {
        // Moved out and cleared before the call, so that a nested tick cannot run it twice.
        std::function<void()> callback = std::move(onFirstFrame);
        onFirstFrame = nullptr;
        callback();
    }
    switch (_getLoadingState()) {
    case 0: ++locatingTicks; break;
    case 4:
        // While the world notice is showing the screen stays, and the next tick in state 4 asks
        // again.
        if (ScreenChooser* chooser = client->getScreenChooser();
            chooser != nullptr && !client->showWorldNotice()) {
            chooser->backToGame();
        }
        break;
    case 5:
        if (ScreenChooser* chooser = client->getScreenChooser()) {
            chooser->showDisconnectionScreen("progressScreen.cantConnect");
        }
        break;
    default: break;
    }
}

void ProgressScreen::_cancel() {
    KubrinClient& owner = *client;
    _restoreBudget();
    // Comes last, through a reference taken beforehand, so nothing of this screen is used after
    // the game is left.
    owner.leaveGame(true);
}

void ProgressScreen::buttonClicked(Button* button) {
    // Checked again here because the state may have changed since the last frame set the button's
    // active flag.
    if (button == cancelButton.get() && _isCancellable()) {
        _cancel();
    }
}

bool ProgressScreen::handleBack(bool /*isDown*/) {
    if (client != nullptr && _isCancellable()) {
        _cancel();
    }
    return true;
}
