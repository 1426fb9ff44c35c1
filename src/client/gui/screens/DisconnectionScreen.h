#pragma once

#include "client/gui/screens/Screen.h"

#include <memory>
#include <string>

namespace Touch {
class TButton;
}

// Shown when a network game ends with a message: the message and an OK
// button; OK and back leave the game for the start menu.
class DisconnectionScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    // The message is the key's translation.
    explicit DisconnectionScreen(const std::string& messageKey);
    ~DisconnectionScreen() override;

    // Places the button too; later size changes leave it where it is.
    void init() override;
    // The message wrapped to width - 36, the block centred.
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    bool handleBack(bool isDown) override;
    void buttonClicked(Button* button) override;

    // Where the message starts: centred by its width, held inside the
    // margins when it wraps.
    int32_t _messageX() const;

    std::string message;
    std::unique_ptr<Touch::TButton> okButton;
};
