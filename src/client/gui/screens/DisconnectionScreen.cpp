#include "client/gui/screens/DisconnectionScreen.h"

#include "Core/Resources/I18n.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ScreenChooser.h"

#include <algorithm>
#include <string_view>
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
        okButton->x = (width - okButton->width) / 2;
        okButton->y = _layout().buttonY;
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
    std::vector<size_t> lineEnds;
    font->splitIntoLines(message, width - 36, [&](std::string_view line, int32_t) {
        lineEnds.push_back(static_cast<size_t>(line.data() - message.data()) + line.size());
    });
    const int32_t buttonHeight = okButton != nullptr ? okButton->height : 26;
    // The lines' height down to the last one's shadow.
    const auto textHeight = [](int32_t lines) { return lines > 0 ? lines * Font::kLineHeight - 1 : 0; };
    const auto lines = static_cast<int32_t>(lineEnds.size());
    if (layout.messageY + textHeight(lines) + kGap <= layout.buttonY) {
        return layout;
    }
    const int32_t block = textHeight(lines) + kGap + buttonHeight;
    layout.messageY = std::max(kMargin, (height - block) / 2);
    layout.buttonY = layout.messageY + textHeight(lines) + kGap;
    const int32_t lowest = std::max(layout.messageY + kGap, height - buttonHeight - kMargin);
    if (layout.buttonY > lowest) {
        layout.buttonY = lowest;
        const int32_t fit = std::max(0, (lowest - kGap - layout.messageY + 1) / Font::kLineHeight);
        layout.shown = fit > 0 ? message.substr(0, lineEnds[static_cast<size_t>(fit) - 1]) : std::string();
    }
    return layout;
}

int32_t DisconnectionScreen::_messageX() const {
    const int32_t wrapWidth = width - 36;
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
    if (!isDown) {
        _close();
    }
    return true;
}

void DisconnectionScreen::buttonClicked(Button* button) {
    if (button == okButton.get()) {
        _close();
    }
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
        chooser->closeScreen();
    }
}
