#pragma once

#include "client/gui/screens/Screen.h"

#include <memory>
#include <string>

namespace Touch {
class TButton;
}

// Shown when a network game ends with a message: the message and an OK
// button; OK and back leave the game for the start menu. A notice about the
// world in play instead closes, back to the game. A message longer than the
// screen holds is shown a page at a time: the button reads More until the
// last page, and goes on to the next.
class DisconnectionScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    // Space between the message's last line (its glyphs and their shadow,
    // 9 units tall) and the button.
    static constexpr int32_t kGap = 3;
    // Nothing is drawn closer to the screen's edge.
    static constexpr int32_t kMargin = 4;

    // The message is the key's translation.
    explicit DisconnectionScreen(const std::string& messageKey, bool backToGame = false);
    ~DisconnectionScreen() override;

    void init() override;
    // Lays the message and the button out for the size.
    void setupPositions() override;
    // The message wrapped to width - 36, the block centred.
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    bool handleBack(bool isDown) override;
    void buttonClicked(Button* button) override;

    // Where the message starts: centred by its width, held inside the
    // margins when it wraps.
    int32_t _messageX() const;

    // Up to three lines end 32 units above the screen's middle, where the
    // button sits. A longer message moves up, and the button down below
    // it, the two centred together; what still does not fit above the
    // button goes to further pages, cut at a line's end. The message never
    // reaches the button.
    struct Layout {
        int32_t messageY = 0;
        int32_t buttonY = 0;
        std::string shown; // the page's lines of the message
        int32_t pages = 1;
    };
    Layout _layout() const;
    // The page shown, from 0.
    int32_t page = 0;
    // Leaves the game, or for a notice goes back to it.
    void _close();

    std::string message;
    bool backToGame = false;
    std::unique_ptr<Touch::TButton> okButton;
};
