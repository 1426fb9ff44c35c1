/*
 * Runs a screen made of widgets held in plain pointer lists. Pointer and stick events are only
 * stored in the shared ScreenInputState when they arrive; updateInput later compares that state
 * with what the last poll saw and produces presses, releases and direction changes. Pointer
 * positions go from pixels to GUI units before widgets see them, and a button click needs press
 * and release on the same button. While an element has focus, pointer events go to focused
 * elements alone and buttons are neither drawn nor pressed. Game-pad presses and stick movement
 * share one pair of tab indices.
 */
#include "client/gui/screens/Screen.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/Font.h"
#include "client/gui/GuiElement.h"
#include "client/gui/PanoramaCube.h"
#include "client/gui/components/Button.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/TextBox.h"
#include "client/gui/screens/ScreenInputState.h"
#include "client/input/KubrinInputHandler.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"

#include <cmath>

float Screen::panoramaSpin = 0.0f;

namespace {

// Also the result of a name lookup without a client or input handler, so two unknown ids compare
// equal.
constexpr uint16_t kUnknownButton = 65535;

} // namespace

// The size is one by one until init stores the real one.
Screen::Screen() : cubemapMaterial(RenderMaterialGroup::common, "ui_cubemap") {
    width = 1;
    height = 1;
    lastStickDirection.max_load_factor(1.0f);
    lastStickDirection.reserve(8);
}

Screen::~Screen() = default;

void Screen::init(KubrinClient& owner, int32_t guiWidth, int32_t guiHeight) {
    client = &owner;
    // Nothing of a press made before the screen opened is taken by it.
    pressHeldAtOpen = ScreenInputState::pointerDown;
    ScreenInputState::pointerPressedSincePoll = false;
    lastPointerDown = false;
    font = owner.getFont();
    width = guiWidth;
    height = guiHeight;
    // The order matters: init builds the widgets and may use the client, font and size stored
    // above, setupPositions lays those widgets out, and updateTabSelection marks entries of the
    // tab lists that init has filled.
    init();
    setupPositions();
    updateTabSelection();
    controllerButtonRenderer = std::make_unique<ControllerButtonRenderer>(owner);
}

// The widgets are kept and only laid out again; init is not run a second time.
void Screen::setSize(int32_t guiWidth, int32_t guiHeight) {
    width = guiWidth;
    height = guiHeight;
    setupPositions();
}

void Screen::onFocusLost() {
    if (client == nullptr) {
        return;
    }
    // Only boxes registered in textBoxes are reached; standing in guiElements is not enough.
    for (TextBox* box : textBoxes) {
        (void)box->loseFocus(*client);
    }
}

void Screen::tick() {
    if (client == nullptr) {
        return;
    }
    // Walks by index and reads the size on each pass, because an element's tick may change the
    // list, which would invalidate an iterator. The other event loops over guiElements do the
    // same.
    for (size_t i = 0; i < guiElements.size(); ++i) {
        guiElements[i]->tick(*client);
    }
}

void Screen::updateInput() {
    pollPointer();
    pollSticks();
}

void Screen::render(UIRenderContext& /*context*/, int32_t pointerX, int32_t pointerY, float partialTicks) {
    render(pointerX, pointerY, partialTicks);
}

void Screen::render(int32_t pointerX, int32_t pointerY, float /*partialTicks*/) {
    if (client == nullptr) {
        return;
    }
    if (hasFocusedElement()) {
        // The call goes to the whole list, with or without focus, and this path draws no buttons.
        for (GuiElement* element : guiElements) {
            element->renderFocused(*client, pointerX, pointerY);
        }
        return;
    }
    for (GuiElement* element : guiElements) {
        element->render(*client, pointerX, pointerY);
    }
    for (Button* button : buttons) {
        if (!button->ownerDrawn) {
            button->render(*client, pointerX, pointerY);
        }
    }
}

uint16_t Screen::_buttonId(const std::string& name) const {
    const KubrinInputHandler* input = client != nullptr ? client->getInputHandler() : nullptr;
    return input != nullptr ? input->getButtonId(name) : kUnknownButton;
}

int32_t Screen::_nowMs() const {
    const double seconds = client != nullptr ? client->getTimeS() : 0.0;
    // Goes through 64 bits because converting an out-of-range double straight to 32 bits is
    // undefined. After about 24.8 days, 2147483.648 s, the value 2147483648 turns into
    // -2147483648.
    return static_cast<int32_t>(static_cast<int64_t>(seconds * 1000.0));
}

void Screen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    for (size_t i = 0; i < guiElements.size(); ++i) {
        guiElements[i]->handleButtonPress(owner, buttonId);
    }
    if (buttonId == _buttonId("button.menu_cancel")) {
        owner.requestBack();
    }
    if (tabButtons.empty() && tabElements.empty()) {
        return;
    }
    // Without an input handler each name below would resolve to this same value, and an unknown
    // press would count as the first of them.
    if (buttonId == kUnknownButton) {
        return;
    }
    if (buttonId == _buttonId("button.menu_right") || buttonId == _buttonId("button.menu_down")) {
        _selectNextTab();
        updateTabSelection();
        return;
    }
    if (buttonId == _buttonId("button.menu_left") || buttonId == _buttonId("button.menu_up")) {
        _selectPreviousTab();
        updateTabSelection();
        return;
    }
    if (buttonId != _buttonId("button.menu_ok")) {
        return;
    }
    // The lower bound is needed because stepping back through an empty list leaves the index at
    // -1.
    const bool hasTabButton =
        tabButtonIndex >= 0 && !tabButtons.empty() && static_cast<size_t>(tabButtonIndex) < tabButtons.size();
    GuiElement* candidate = nullptr;
    // An entry of tabElements comes before a tab button; the button is the candidate only when the
    // element index points at nothing.
    if (tabElementIndex >= 0 && static_cast<size_t>(tabElementIndex) < tabElements.size()) {
        candidate = tabElements[static_cast<size_t>(tabElementIndex)];
    } else if (hasTabButton) {
        candidate = tabButtons[static_cast<size_t>(tabButtonIndex)];
    } else {
        return;
    }
    if (focusedElementActivated(candidate)) {
        owner.playUI("random.click", 1.0f, 1.0f);
        return;
    }
    // Also reached when the candidate was an element that did not act. With both indices at 0 and
    // both lists filled, element 0 is asked first, and if it declines, tab button 0 is clicked.
    if (hasTabButton) {
        Button* button = tabButtons[static_cast<size_t>(tabButtonIndex)];
        if (button->active) {
            owner.playUI("random.click", 1.0f, 1.0f);
            buttonClicked(button);
        }
    }
}

void Screen::_moveTabs(bool next) {
    // Both indices move together but wrap by their own list's size: with three elements and two
    // buttons, a step forward from 1 and 1 gives 2 and 0. For an empty list a step forward gives 0
    // and a step back gives -1.
    const auto step = [next](int32_t& index, size_t size) {
        const auto n = static_cast<int32_t>(size);
        if (next) {
            ++index;
            if (index >= n) {
                index = 0;
            }
        } else {
            --index;
            if (index < 0) {
                index = n - 1;
            }
        }
    };
    step(tabElementIndex, tabElements.size());
    step(tabButtonIndex, tabButtons.size());
}

void Screen::_selectNextTab() {
    _moveTabs(true);
}

void Screen::_selectPreviousTab() {
    _moveTabs(false);
}

void Screen::updateTabSelection() {
    // Existing highlights stay as they are in touch mode; they are not cleared.
    if (client == nullptr || client->isTouchInput()) {
        return;
    }
    // Notifies an element only on a real change, so this may be called as often as wanted without
    // repeated notifications.
    const auto mark = [](GuiElement* element, bool value) {
        if (element->highlighted != value) {
            element->highlighted = value;
            element->onHighlightChanged();
        }
    };
    for (size_t i = 0; i < tabElements.size(); ++i) {
        mark(tabElements[i], static_cast<int32_t>(i) == tabElementIndex);
    }
    // Marked second, so for a widget standing in both lists the button index decides.
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        mark(tabButtons[i], static_cast<int32_t>(i) == tabButtonIndex);
    }
}

void Screen::handlePointerLocation(int16_t x, int16_t y) {
    ScreenInputState::setPointerLocation(x, y);
}

void Screen::handlePointerButton(bool pressed) {
    ScreenInputState::setPointerButton(pressed);
}

// Stick positions are only stored, for _pollStick to read later. The wheel is handed on at once,
// and only its y counts.
void Screen::handleDirection(int32_t index, float x, float y) {
    switch (index) {
    case 0:
        ScreenInputState::stick1X = x;
        ScreenInputState::stick1Y = y;
        break;
    case 1:
        ScreenInputState::stick2X = x;
        ScreenInputState::stick2Y = y;
        break;
    case 2: (void)handleScroll(y); break;
    default: break;
    }
}

bool Screen::handleBack(bool isDown) {
    if (client == nullptr) {
        return false;
    }
    for (size_t i = 0; i < guiElements.size(); ++i) {
        if (guiElements[i]->handleBack(*client, isDown)) {
            return true;
        }
    }
    return false;
}

bool Screen::_backOnRelease(bool isDown) {
    if (!isDown) {
        backReleased();
    }
    return true;
}

void Screen::handleTextChar(const std::string& text, bool provisional) {
    if (client == nullptr) {
        return;
    }
    for (size_t i = 0; i < guiElements.size(); ++i) {
        if (guiElements[i]->hasFocus()) {
            guiElements[i]->handleTextChar(*client, text, provisional);
        }
    }
}

void Screen::setTextboxText(const std::string& text) {
    for (size_t i = 0; i < guiElements.size(); ++i) {
        if (guiElements[i]->hasFocus()) {
            guiElements[i]->setTextboxText(text);
        }
    }
}

bool Screen::renderGameBehind() const {
    const Options* options = client != nullptr ? client->findOptions() : nullptr;
    // Without a client or options the game counts as visible behind.
    return options == nullptr || options->fancyGraphics;
}

void Screen::setupPositions() {
    // Reaches guiElements only. A button that stands just in the buttons list has to be placed by
    // its screen's override.
    for (GuiElement* element : guiElements) {
        element->setupPositions();
    }
}

void Screen::pollPointer() {
    // A press whose release came before this poll is a whole click.
    const bool pressed = !lastPointerDown && ScreenInputState::pointerPressedSincePoll;
    // Cleared before any return below, so one press cannot be counted by two polls.
    ScreenInputState::pointerPressedSincePoll = false;
    if (pressHeldAtOpen) {
        // The press that was down when this screen opened belongs to the
        // screen before; only a press after its release counts here.
        if (ScreenInputState::pointerDown && !pressed) {
            // Leaves lastPointerDown false, so letting go of the old press later produces no
            // release event either.
            return;
        }
        pressHeldAtOpen = false;
    }
    // Each where it was made: the pointer may have moved on since.
    if (!lastPointerDown && (ScreenInputState::pointerDown || pressed)) {
        handlePointerAt(ScreenInputState::pressX, ScreenInputState::pressY, true);
        // Set at once so that the next test also sees a press that has already ended: a tap that
        // began and ended between two polls gives its press and its release in this one call.
        lastPointerDown = true;
    }
    if (lastPointerDown && !ScreenInputState::pointerDown) {
        handlePointerAt(ScreenInputState::releaseX, ScreenInputState::releaseY, false);
    }
    lastPointerDown = ScreenInputState::pointerDown;
}

void Screen::pollSticks() {
    _pollStick(1);
    _pollStick(2);
}

void Screen::_pollStick(int32_t stick) {
    const int32_t now = _nowMs();
    const int32_t direction = ScreenInputState::getStickDirection(stick);
    float value = 0.0f;
    if (direction == 1 || direction == 2) {
        // Codes 1 and 2 lie on the vertical axis, 3 and 4 on the horizontal one; centred, the
        // value stays 0 and cannot repeat.
        value = stick == 1 ? ScreenInputState::stick1Y : ScreenInputState::stick2Y;
    } else if (direction == 3 || direction == 4) {
        value = stick == 1 ? ScreenInputState::stick1X : ScreenInputState::stick2X;
    }
    const auto found = lastStickDirection.find(stick);
    const int32_t last = found != lastStickDirection.end() ? found->second : 0;
    // Differences in 64 bits: the millisecond clock wraps after 24 days.
    const int64_t sinceChange = static_cast<int64_t>(now) - ScreenInputState::lastDirectionChangeMs;
    const int64_t sinceRepeat = static_cast<int64_t>(now) - ScreenInputState::lastDirectionRepeatMs;
    // Returning to the centre is a change as well and arrives as direction 0. The change and
    // repeat times are shared by both sticks, so a change on one also holds back repeats on the
    // other.
    if (direction != last) {
        directionChanged(stick, direction, static_cast<int32_t>(sinceChange));
        // A stick held from 1000 ms repeats from the first poll at or after 1250 ms; if that poll
        // comes at 1250, the next repeat needs 1316 or later. A deflection below 0.8 keeps the
        // direction but does not repeat.
        ScreenInputState::lastDirectionChangeMs = now;
    } else if (direction != 0 && std::fabs(value) >= 0.8f && sinceChange >= 250 && sinceRepeat > 65) {
        directionRepeated(stick, direction, static_cast<int32_t>(sinceChange));
        ScreenInputState::lastDirectionRepeatMs = now;
    }
    lastStickDirection[stick] = direction;
}

void Screen::directionChanged(int32_t stick, int32_t direction, int32_t /*msSinceLastChange*/) {
    if (stick != 1) {
        return;
    }
    if (direction == 1) {
        _selectPreviousTab();
    } else if (direction == 2) {
        _selectNextTab();
    }
    updateTabSelection();
}

void Screen::directionRepeated(int32_t stick, int32_t direction, int32_t msSinceLastChange) {
    // The qualified call bypasses overrides: a subclass that changes directionChanged must
    // override this method too if held sticks are to behave the same way.
    Screen::directionChanged(stick, direction, msSinceLastChange);
}

void Screen::renderBackground() {
    if (renderGameBehind()) {
        fill(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
             Color(0.0f, 0.0f, 0.0f, 127.0f / 255.0f));
        return;
    }
    renderDirtBackground();
}

void Screen::renderDirtBackground() {
    if (client == nullptr || client->getTextures() == nullptr) {
        return;
    }
    client->getTextures()->bindTexture("gui/background.png", 0);
    // The shader colour is global state, so a tint left by earlier drawing would otherwise carry
    // over to the tiles.
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList);
    // Applies to the vertices that follow and darkens the texture to about a quarter of its
    // brightness.
    t.color(64, 64, 64);
    for (int32_t y = 0; y < height; y += 32) {
        // Tiles start on multiples of 32 and the last may overhang: a width of 100 gives tiles at
        // 0, 32, 64 and 96, reaching 128.
        for (int32_t x = 0; x < width; x += 32) {
            const auto x0 = static_cast<float>(x);
            const auto y0 = static_cast<float>(y);
            t.vertexUV(x0, y0 + 32.0f, 0.0f, 0.0f, 1.0f);
            t.vertexUV(x0 + 32.0f, y0 + 32.0f, 0.0f, 1.0f, 1.0f);
            t.vertexUV(x0 + 32.0f, y0, 0.0f, 1.0f, 0.0f);
            t.vertexUV(x0, y0, 0.0f, 0.0f, 0.0f);
        }
    }
    t.draw(textureAndColorMaterial);
}

void Screen::renderMenuBackground(float partialTicks) {
    if (client == nullptr || client->getTextures() == nullptr) {
        return;
    }
    // Advances by elapsed time, 30 a second whatever the frame rate: a frame of 0.02 s adds 0.6.
    // Each call adds again, so a second call within a frame would double the speed.
    panoramaSpin += static_cast<float>(client->getFrameDuration() * 30.0);
    drawPanoramaCube(*client->getTextures(), cubemapMaterial, partialTicks + panoramaSpin);
    fillGradient(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
                 Color(1.0f, 1.0f, 1.0f, 0.35f), Color(0.0f, 0.0f, 0.0f, 0.35f));
}

// The length is not clamped here. At a width of 320 the bar starts at 110, and a progress of 25
// ends the green part at 135.
void Screen::_renderProgressBar(float progress) {
    const float x0 = static_cast<float>(width / 2 - 50);
    const float y0 = static_cast<float>(height / 2 + 16);
    const float y1 = static_cast<float>(height / 2 + 18);
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 8);
    t.color(128, 128, 128);
    t.vertex(x0, y0, 0.0f);
    t.vertex(x0, y1, 0.0f);
    t.vertex(x0 + 100.0f, y1, 0.0f);
    t.vertex(x0 + 100.0f, y0, 0.0f);
    // The second quad shares the batch and follows the grey one, so it lies on top.
    t.color(128, 255, 128);
    t.vertex(x0, y0, 0.0f);
    t.vertex(x0, y1, 0.0f);
    t.vertex(x0 + progress, y1, 0.0f);
    t.vertex(x0 + progress, y0, 0.0f);
    t.draw(fillGradientMaterial);
}

void Screen::confirmResult(bool /*answer*/, int32_t /*dialogId*/) {}

void Screen::toGuiCoordinates(int32_t& x, int32_t& y) const {
    if (client == nullptr || client->getWidth() <= 0 || client->getHeight() <= 0) {
        return;
    }
    // Multiplies before dividing, since the ratio alone would truncate to 0: with a GUI width of
    // 320 and a client width of 1280, x 640 becomes 160. In the same way y 360, with heights of
    // 180 and 720, becomes 89.
    x = width * x / client->getWidth();
    y = height * y / client->getHeight() - 1;
}

bool Screen::hasFocusedElement() const {
    for (const GuiElement* element : guiElements) {
        if (element->hasFocus()) {
            return true;
        }
    }
    return false;
}

void Screen::onTextBoxChanged(int32_t /*textBoxId*/) {}

void Screen::selectTab(int32_t /*kind*/) {}

bool Screen::handleScroll(float /*delta*/) {
    return false;
}

void Screen::handlePointerAt(int32_t x, int32_t y, bool down) {
    toGuiCoordinates(x, y);
    if (down) {
        pointerPressed(x, y);
    } else {
        pointerReleased(x, y);
    }
}

void Screen::buttonClicked(Button* /*button*/) {}

bool Screen::focusedElementActivated(GuiElement* /*element*/) {
    // By default the menu-ok press passes on to the selected tab button.
    return false;
}

void Screen::pointerPressed(int32_t x, int32_t y) {
    if (client == nullptr) {
        return;
    }
    // Focus is tested once, before any element is called, so a press that gives an element focus
    // still goes to the remaining elements and buttons.
    if (hasFocusedElement()) {
        for (size_t i = 0; i < guiElements.size(); ++i) {
            if (guiElements[i]->hasFocus()) {
                guiElements[i]->focusedPointerPressed(*client, x, y);
            }
        }
        return;
    }
    for (size_t i = 0; i < guiElements.size(); ++i) {
        guiElements[i]->pointerPressed(*client, x, y);
    }
    // Does not stop at the first hit: overlapping active buttons are each pressed, and the last
    // becomes pressedButton. The handlers called here must not change the buttons list, which is
    // being iterated.
    for (Button* button : buttons) {
        if (button->active && button->clicked(*client, x, y)) {
            button->pointerPressed(*client, x, y);
            (void)button->togglePressed();
            pressedButton = button;
        }
    }
}

void Screen::pointerReleased(int32_t x, int32_t y) {
    if (client == nullptr) {
        return;
    }
    if (hasFocusedElement()) {
        for (size_t i = 0; i < guiElements.size(); ++i) {
            if (guiElements[i]->hasFocus()) {
                guiElements[i]->focusedPointerReleased(*client, x, y);
            }
        }
        return;
    }
    for (size_t i = 0; i < guiElements.size(); ++i) {
        guiElements[i]->pointerReleased(*client, x, y);
    }
    Button* const pressed = pressedButton;
    // Cleared before the click is delivered, so that code run by the click finds no press pending.
    pressedButton = nullptr;
    if (pressed == nullptr) {
        return;
    }
    // The remembered pointer is only compared until it is found in the list, so a button removed
    // between press and release is never dereferenced.
    for (Button* button : buttons) {
        if (button != pressed) {
            continue;
        }
        // Released before the click, which may rebuild the widgets; one
        // released elsewhere is not left drawn as pressed either.
        button->release();
        if (button->clicked(*client, x, y)) {
            // Kept in a local because buttonClicked may close this screen; the sound after it then
            // needs no member.
            KubrinClient& owner = *client;
            buttonClicked(button);
            owner.playUI("random.click", 1.0f, 1.0f);
        }
        // Leaves at once instead of continuing the loop, as the click may have changed the list
        // being walked.
        return;
    }
}
