/*
 * Works out the whole arrangement in _layout, which changes nothing and is computed afresh by
 * setupPositions, render and buttonClicked. The only state that moves between them is page:
 * buttonClicked raises it and runs setupPositions again, which holds it in range, places the
 * button and picks its label. On the last page OK, like back, ends in _close.
 */
#include "client/gui/screens/DisconnectionScreen.h"

#include "Core/Resources/I18n.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ScreenChooser.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

DisconnectionScreen::DisconnectionScreen(const std::string& messageKey, bool backToGame)
    : message(I18n::get(messageKey)), backToGame(backToGame) {}

DisconnectionScreen::~DisconnectionScreen() = default;

void DisconnectionScreen::init() {
    okButton = std::make_unique<Touch::TButton>(1, "gui.ok", client);
    buttons.push_back(okButton.get());
    tabButtons.push_back(okButton.get());
    okButton->width = 128;
}

void DisconnectionScreen::setupPositions() {
    Screen::setupPositions();
    if (okButton != nullptr) {
        const Layout layout = _layout();
        // A resize can leave fewer pages than before, so the page is pulled back to the last one.
        // pages is at least 1, so this gives no negative page.
        page = std::min(page, layout.pages - 1);
        okButton->x = (width - okButton->width) / 2;
        okButton->y = layout.buttonY;
        okButton->setMessage(page + 1 < layout.pages ? "gui.more" : "gui.ok");
    }
}

DisconnectionScreen::Layout DisconnectionScreen::_layout() const {
    Layout layout;
    layout.messageY = height / 2 - 32;
    layout.buttonY = height / 2;
    layout.shown = message;
    if (font == nullptr) {
        return layout;
    }
    // Each line as where it starts and ends in the message.
    std::vector<std::pair<size_t, size_t>> lines;
    font->splitIntoLines(message, width - 36, [&](std::string_view line, int32_t) {
        // The line is a view into message, so the pointer difference is its offset there; message
        // must be the very string that was split.
        const auto start = static_cast<size_t>(line.data() - message.data());
        lines.emplace_back(start, start + line.size());
    });
    const int32_t buttonHeight = okButton != nullptr ? okButton->height : 26;
    // The lines' height down to the last one's shadow.
    const auto textHeight = [](int32_t count) { return count > 0 ? count * Font::kLineHeight - 1 : 0; };
    const auto count = static_cast<int32_t>(lines.size());
    // If a line is 10 units high, three lines take 29, and with the gap of 3 they just fill the 32
    // units above the button. A fourth line moves on to the centred layout.
    if (layout.messageY + textHeight(count) + kGap <= layout.buttonY) {
        return layout;
    }
    const int32_t block = textHeight(count) + kGap + buttonHeight;
    layout.messageY = std::max(kMargin, (height - block) / 2);
    layout.buttonY = layout.messageY + textHeight(count) + kGap;
    const int32_t lowest = std::max(layout.messageY + kGap, height - buttonHeight - kMargin);
    if (layout.buttonY <= lowest) {
        return layout;
    }
    layout.buttonY = lowest;
    // The last line lacks its spacing unit, hence the + 1. With height 120, a button of 26 and
    // 10-unit lines, lowest is 90 and messageY 4, so 84 / 10 gives 8 lines; 20 lines then make 3
    // pages.
    const int32_t fit = std::max(1, (lowest - kGap - layout.messageY + 1) / Font::kLineHeight);
    layout.pages = (count + fit - 1) / fit;
    const int32_t first = std::clamp(page, 0, layout.pages - 1) * fit;
    const int32_t last = std::min(count, first + fit) - 1;
    const size_t start = lines[static_cast<size_t>(first)].first;
    // One cut from the first line's start to the last line's end keeps the text between them as it
    // was; render wraps it again at the same width.
    layout.shown = message.substr(start, lines[static_cast<size_t>(last)].second - start);
    return layout;
}

int32_t DisconnectionScreen::_messageX() const {
    const int32_t wrapWidth = width - 36;
    // Measures the whole message, not the page shown, so the left edge stays put from page to
    // page.
    const int32_t textWidth = font != nullptr ? font->width(message) : 0;
    return (width - std::min(textWidth, wrapWidth)) / 2;
}

void DisconnectionScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    renderDirtBackground();
    Screen::render(pointerX, pointerY, partialTicks);
    if (font == nullptr) {
        return;
    }
    const Layout layout = _layout();
    (void)font->drawWordWrap(layout.shown, static_cast<float>(_messageX()),
                             static_cast<float>(layout.messageY), static_cast<float>(width - 36),
                             Color::WHITE, true, false);
    if (controllerButtonRenderer != nullptr) {
        controllerButtonRenderer->renderButtonHint(width / 2 - font->width("Select") + 10,
                                                   static_cast<int32_t>(static_cast<float>(height) * 0.825f),
                                                   0, "Select");
    }
}

bool DisconnectionScreen::handleBack(bool isDown) {
    // Acts on the release, but both press and release count as handled.
    if (!isDown) {
        _close();
    }
    return true;
}

void DisconnectionScreen::buttonClicked(Button* button) {
    if (button != okButton.get()) {
        return;
    }
    if (page + 1 < _layout().pages) {
        ++page;
        setupPositions();
        return;
    }
    _close();
}

void DisconnectionScreen::_close() {
    if (client == nullptr) {
        return;
    }
    if (!backToGame) {
        client->leaveGame(true);
        return;
    }
    if (ScreenChooser* chooser = client->getScreenChooser()) {
        chooser->backToGame();
    }
}
