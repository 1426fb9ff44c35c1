#pragma once

#include "client/gui/ChatLine.h"
#include "client/gui/screens/Screen.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class BlankButton;
class ImageWithBackground;
namespace Touch {
class HeaderButton;
}

// The chat and command input over the game: the HUD's chat lines above an
// input line of at most 160 code points, typed on the keyboard or on the
// platform's on-screen keyboard. A sent line goes to the game as a chat
// packet and into the history (the last 101 lines of the run), which the
// menu up and down buttons recall. Users without the communications
// privilege see no chat and send nothing.
class ChatScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    static constexpr uint32_t kMaxCodePoints = 160;
    static constexpr int32_t kCommunicationsPrivilege = 252;
    static constexpr size_t kHistoryKeep = 100;

    // With `startWithSlash` the line starts as "/" (the command console).
    explicit ChatScreen(bool startWithSlash);
    ~ChatScreen() override;

    // The sent lines of the run, oldest first.
    static std::deque<std::string>& history();

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void tick() override;
    void removed() override;
    void setKeyboardHeight(int32_t keyboardHeight) override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    void handleTextChar(const std::string& text, bool provisional) override;
    // The platform text box's text, cut to 160 code points as typed text is.
    void setTextboxText(const std::string& text) override;
    // The release ends typing, or closes the chat when not typing.
    bool handleBack(bool isDown) override;
    void backReleased() override;
    void buttonClicked(Button* button) override;
    bool renderGameBehind() const override { return true; }
    bool closeOnPlayerHurt() const override { return true; }

    void _send();
    void _close();
    void _updateKeyboard();
    void _updateKeyboardIcon();
    void _renderLines(int32_t bottom);
    bool _linesChanged() const;

    const bool startWithSlash;
    std::string input;
    bool typing = false;
    bool provisional = false;
    int32_t recallPosition = 0;
    std::vector<ChatLine> shownLines;
    std::unique_ptr<Touch::HeaderButton> backButton;
    std::unique_ptr<Touch::HeaderButton> hideButton;
    std::unique_ptr<BlankButton> inputButton;
    std::unique_ptr<ImageWithBackground> keyboardButton;
    std::unique_ptr<ImageWithBackground> sendButton;

private:
    bool _hasPrivilege() const;
    void _setInput(std::string text);
};
