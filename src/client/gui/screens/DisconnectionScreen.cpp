#include "client/gui/screens/DisconnectionScreen.h"

#include "Core/Resources/I18n.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/TButton.h"

#include <algorithm>

DisconnectionScreen::DisconnectionScreen(const std::string& messageKey) : message(I18n::get(messageKey)) {}

DisconnectionScreen::~DisconnectionScreen() = default;

void DisconnectionScreen::init() {
    okButton = std::make_unique<Touch::TButton>(1, "gui.ok", client);
    buttons.push_back(okButton.get());
    tabButtons.push_back(okButton.get());
    okButton->width = 128;
    okButton->x = (width - 128) / 2;
    okButton->y = height / 2;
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
    (void)font->drawWordWrap(message, static_cast<float>(_messageX()), static_cast<float>(height / 2 - 32),
                             static_cast<float>(width - 36), Color::WHITE, true, false);
    if (controllerButtonRenderer != nullptr) {
        controllerButtonRenderer->renderButtonHint(width / 2 - font->width("Select") + 10,
                                                   static_cast<int32_t>(static_cast<float>(height) * 0.825f),
                                                   0, "Select");
    }
}

bool DisconnectionScreen::handleBack(bool isDown) {
    if (!isDown && client != nullptr) {
        client->leaveGame(true);
    }
    return true;
}

void DisconnectionScreen::buttonClicked(Button* button) {
    if (button == okButton.get() && client != nullptr) {
        client->leaveGame(true);
    }
}
