/*
 * Edits one message in `input`, sends it as a text packet and draws the game's chat lines stacked
 * above it. `typing` is the central state: after a change to it `_updateKeyboard` has to run,
 * since that shows or hides the platform keyboard and switches the send and input buttons with it.
 * `tick` copies the lines of `Gui` into `shownLines` when they differ, and `render` measures the
 * wrapped input before it places them. Sent messages join a history that the menu's up and down
 * buttons walk through by `recallPosition`.
 */
#include "client/gui/screens/ChatScreen.h"

#include "Core/Platform/AppPlatform.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/Gui.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/input/KubrinInputHandler.h"
#include "client/online/UserManager.h"
#include "network/RakNetPacketSender.h"
#include "util/Util.h"
#include "world/entity/player/Player.h"
#include "world/level/net/LevelPackets.h"

#include <algorithm>

namespace {

// The chat history's rows, one wrapped piece each.
constexpr int32_t kLinePitch = 9;

// The background made here is provisional in size; `setupPositions` sets it again once the
// button's width and height are known. Without textures the button simply has none.
std::unique_ptr<ImageWithBackground> makeImageButton(KubrinClient& client, int32_t id) {
    auto button = std::make_unique<ImageWithBackground>(id, "");
    if (client.getTextures() != nullptr) {
        button->setBackground(*client.getTextures(), 32, 32, IntRect{112, 0, 8, 67}, IntRect{120, 0, 8, 67},
                              "gui/spritesheet.png");
    }
    return button;
}

ImageDef spriteImage(const IntRect& source) {
    ImageDef def;
    def.textureName = "gui/spritesheet.png";
    def.width = static_cast<float>(source.width);
    def.height = static_cast<float>(source.height);
    def.source = source;
    def.hasSource = true;
    return def;
}

} // namespace

// `input` is chosen from the parameter, which hides the member of the same name, so the order of
// the two members does not matter.
ChatScreen::ChatScreen(bool startWithSlash)
    : startWithSlash(startWithSlash), input(startWithSlash ? "/" : "") {}

ChatScreen::~ChatScreen() = default;

// One list for all chat screens, created at the first call and kept until the program ends, so a
// reopened screen can recall earlier messages.
std::deque<std::string>& ChatScreen::history() {
    static std::deque<std::string> lines;
    return lines;
}

// Without a user manager chat is allowed. A missing privilege has three effects: `init` hides and
// locks the chat, `_renderLines` draws nothing and `_send` drops the message.
bool ChatScreen::_hasPrivilege() const {
    const Social::UserManager* users = client != nullptr ? client->getUserManager() : nullptr;
    return users == nullptr || users->hasPrivilege(kCommunicationsPrivilege);
}

void ChatScreen::init() {
    inputButton = std::make_unique<BlankButton>(1);
    keyboardButton = makeImageButton(*client, 10);
    sendButton = makeImageButton(*client, 2);
    sendButton->setImageDef(spriteImage(IntRect{48, 4, 12, 12}), false);
    backButton = std::make_unique<Touch::HeaderButton>(2, *client, "gui.back", true, false);
    hideButton = std::make_unique<Touch::HeaderButton>(3, *client, "chatScreen.hide", true, true);
    // Only the x of the two header buttons is set in `setupPositions`; the vertical place given
    // here stays.
    hideButton->y = backButton->y + backButton->height + 10;
    if (Gui* gui = client->getGui()) {
        // The flags belong to `Gui`, so they outlast this screen. `chatLocked` is what makes
        // `buttonClicked` ignore the hide button.
        if (!_hasPrivilege()) {
            gui->chatHidden = true;
            gui->chatLocked = true;
        }
        if (gui->chatHidden) {
            hideButton->setPressed(true);
        }
    }
    // The header buttons are created for every input mode because `setupPositions` moves them;
    // with a game pad they are just left out of the button list.
    if (client->getInputMode() != InputMode::GamePad) {
        buttons.push_back(backButton.get());
        buttons.push_back(hideButton.get());
    }
    buttons.push_back(inputButton.get());
    buttons.push_back(keyboardButton.get());
    buttons.push_back(sendButton.get());
    tabButtons.push_back(keyboardButton.get());
    _updateKeyboard();
    recallPosition = 0;
}

void ChatScreen::_updateKeyboard() {
    if (client == nullptr || sendButton == nullptr) {
        return;
    }
    AppPlatform* platform = client->getPlatform();
    if (typing) {
        if (platform != nullptr) {
            platform->showKeyboard(input, static_cast<int32_t>(kMaxCodePoints), false);
        }
        sendButton->active = true;
        sendButton->visible = true;
        // Inactive while typing, as a click on the text would otherwise switch typing off again
        // through `buttonClicked`.
        inputButton->active = false;
    } else {
        // Input still queued from typing is dropped, so that it is not handled once typing has
        // ended.
        if (KubrinInputHandler* handler = client->getInputHandler()) {
            handler->clearInputDeviceQueues();
        }
        if (platform != nullptr) {
            platform->hideKeyboard();
        }
        sendButton->active = false;
        sendButton->visible = false;
        inputButton->active = true;
    }
    _updateKeyboardIcon();
}

void ChatScreen::_updateKeyboardIcon() {
    if (keyboardButton == nullptr) {
        return;
    }
    keyboardButton->setImageDef(spriteImage(typing ? IntRect{36, 9, 12, 8} : IntRect{36, 0, 13, 11}), false);
    // Half the window height stands in for the keyboard's edge until `setKeyboardHeight` gives the
    // real one. With height 240 and a button of 20, y is 100 while typing and 220 otherwise.
    const bool raised = typing && client != nullptr && client->getInputMode() != InputMode::GamePad;
    keyboardButton->y = (raised ? height / 2 : height) - keyboardButton->height;
}

void ChatScreen::setupPositions() {
    if (keyboardButton == nullptr) {
        return;
    }
    keyboardButton->width = 20;
    keyboardButton->height = 20;
    keyboardButton->x = width - 20;
    backButton->x = width - backButton->width - 4;
    hideButton->x = width - hideButton->width - 4;
    sendButton->width = 20;
    sendButton->height = 20;
    sendButton->x = keyboardButton->x - 20;
    sendButton->y = height / 2 - 20;
    // Needs the button height set above, because the icon's y is measured up from its lower edge.
    _updateKeyboardIcon();
    for (ImageWithBackground* button : {keyboardButton.get(), sendButton.get()}) {
        if (client != nullptr && client->getTextures() != nullptr) {
            button->setBackground(*client->getTextures(), button->width, button->height,
                                  IntRect{112, 0, 8, 67}, IntRect{120, 0, 8, 67}, "gui/spritesheet.png");
        }
    }
    if (Gui* gui = client != nullptr ? client->getGui() : nullptr) {
        // Set here and cleared in `removed`; the two have to stay paired.
        gui->chatScreenOpen = true;
    }
}

void ChatScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (client == nullptr || font == nullptr || keyboardButton == nullptr) {
        return;
    }
    renderBackground();
    const bool gamePad = client->getInputMode() == InputMode::GamePad;
    int32_t bottom = height;
    // The input line ends at the keyboard's upper edge, or at half height while none is reported.
    // With height 240 and a keyboard of 100, bottom is 140; a one-line input with g = 20 then
    // starts at d = 120, and the chat lines end there.
    if (typing && !gamePad) {
        const int32_t keyboard = client->getKeyboardHeight();
        bottom = keyboard != 0 ? height - keyboard : height / 2;
    }
    const int32_t e = width - (typing ? sendButton->width : 0) - keyboardButton->width;
    const int32_t g = std::max(font->wordWrapHeight(input, e - 4) + 4, keyboardButton->height);
    const int32_t d = bottom - g;
    _renderLines(d);
    Screen::render(pointerX, pointerY, partialTicks);
    inputButton->x = 0;
    // Without typing, bottom equals the height and this is the same place as d. While typing the
    // drawn text may sit higher, but the button is inactive then.
    inputButton->y = height - g;
    inputButton->width = e;
    inputButton->height = g;
    fill(0.0f, static_cast<float>(d), static_cast<float>(e), static_cast<float>(height),
         Color(0.0f, 0.0f, 0.0f, 1.0f));
    std::string shown = input;
    if (typing) {
        // Added to the copy only, so the cursor mark does not end up in the sent message.
        shown += "_";
    } else if (controllerButtonRenderer != nullptr) {
        const int32_t hintY = height - g - 16;
        controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(static_cast<float>(width) * 0.92f) -
                                                       font->width("Exit") - font->width("Enter Message"),
                                                   hintY, 0, "Enter Message");
        controllerButtonRenderer->renderButtonHint(
            static_cast<int32_t>(static_cast<float>(width) * 0.96f) - font->width("Exit"), hintY, 1, "Exit");
    }
    (void)font->drawWordWrap(shown, 2.0f, static_cast<float>(d + 2), static_cast<float>(e - 4), Color::WHITE,
                             false, false);
}

void ChatScreen::_renderLines(int32_t bottom) {
    if (!_hasPrivilege() || font == nullptr) {
        return;
    }
    int32_t y = bottom;
    for (const ChatLine& line : shownLines) {
        // Runs once per wrapped piece, which moves y to the top of the message before it is drawn
        // downwards. From bottom 120, a message of two pieces is drawn at 102 and a following one
        // of one piece at 93, so the first entry is the lowest.
        font->splitIntoLines(line.displayText, width, [&y](std::string_view, int32_t) { y -= kLinePitch; });
        // At the pitch the lines were counted at, so the last piece of a
        // wrapped message is not covered by the next message.
        (void)font->drawWordWrap(line.displayText, 2.0f, static_cast<float>(y), static_cast<float>(width),
                                 Color::WHITE, false, false, kLinePitch);
    }
}

bool ChatScreen::_linesChanged() const {
    const Gui* gui = client != nullptr ? client->getGui() : nullptr;
    if (gui == nullptr) {
        return false;
    }
    // Comparing the sizes first lets the loop index both lists with one counter. Only the text is
    // compared; a change in another field of a line does not cause a copy.
    if (gui->chatLines.size() != shownLines.size()) {
        return true;
    }
    for (size_t i = 0; i < shownLines.size(); ++i) {
        if (gui->chatLines[i].displayText != shownLines[i].displayText) {
            return true;
        }
    }
    return false;
}

void ChatScreen::tick() {
    Screen::tick();
    if (_linesChanged()) {
        // `_linesChanged` is false without a client or `Gui`, so neither needs a check here.
        shownLines = client->getGui()->chatLines;
    }
}

void ChatScreen::removed() {
    if (client == nullptr) {
        return;
    }
    if (Gui* gui = client->getGui()) {
        gui->chatScreenOpen = false;
    }
    // Cleared first, so that `_updateKeyboard` takes the branch that hides the keyboard.
    typing = false;
    _updateKeyboard();
}

void ChatScreen::setKeyboardHeight(int32_t keyboardHeight) {
    if (sendButton == nullptr || client == nullptr) {
        return;
    }
    sendButton->y = height - sendButton->height - keyboardHeight;
    keyboardButton->y = height - keyboardButton->height - keyboardHeight;
    AppPlatform* platform = client->getPlatform();
    // A height of zero ends typing only if the platform also reports no visible keyboard; while
    // one is still visible, typing goes on.
    if (keyboardHeight == 0 && (platform == nullptr || !platform->isKeyboardVisible())) {
        typing = false;
        _updateKeyboard();
    }
}

// Also hands the text to the platform's text box, so that both hold the same. `setTextboxText` is
// the opposite way and does not send the text back.
void ChatScreen::_setInput(std::string text) {
    input = std::move(text);
    if (AppPlatform* platform = client != nullptr ? client->getPlatform() : nullptr) {
        platform->updateTextBoxText(input);
    }
}

void ChatScreen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    std::deque<std::string>& lines = history();
    const auto size = static_cast<int32_t>(lines.size());
    if (buttonId == _buttonId("button.menu_up")) {
        // After a send the position is one past the newest line. With three lines it is 3, so up
        // gives 2, 1 and 0 and stays there. An empty history leaves it at 0 and the input
        // unchanged.
        recallPosition = std::max(std::min(recallPosition - 1, size - 1), 0);
        if (!lines.empty()) {
            _setInput(lines[static_cast<size_t>(recallPosition)]);
        }
    } else if (buttonId == _buttonId("button.menu_down")) {
        recallPosition = std::max(std::min(recallPosition + 1, size), 0);
        // One past the newest line stands for a blank input, not for an entry, so it must not be
        // used as an index.
        if (recallPosition == size) {
            _setInput({});
        } else if (!lines.empty()) {
            _setInput(lines[static_cast<size_t>(recallPosition)]);
        }
    } else if (buttonId == _buttonId("button.menu_ok")) {
        _send();
    } else {
        Screen::handleButtonPress(owner, buttonId);
    }
}

void ChatScreen::handleTextChar(const std::string& text, bool isProvisional) {
    if (text.empty()) {
        return;
    }
    const auto first = static_cast<int8_t>(text[0]);
    // Backspace removes a whole code point, not one byte, so a character of several bytes does not
    // leave a broken rest.
    if (first == 8) {
        if (!input.empty()) {
            _setInput(Util::utf8Substring(input, static_cast<int32_t>(Util::utf8Length(input)) - 1));
        }
        return;
    }
    if (first == 10) {
        _send();
        return;
    }
    if (first < 32) {
        return;
    }
    std::string copy = input;
    // `provisional` still describes the previous character here: a provisional one is replaced,
    // not followed. If "ca" ends in a provisional "a", the text "b" gives "cb".
    if (provisional && !copy.empty()) {
        copy = Util::utf8Substring(copy, static_cast<int32_t>(Util::utf8Length(copy)) - 1);
    }
    copy += text;
    provisional = isProvisional;
    // Text that would pass the limit is dropped as a whole and the input stays as it was, whereas
    // `setTextboxText` cuts its text down to the limit.
    if (Util::utf8Length(copy) <= kMaxCodePoints) {
        input = std::move(copy);
    }
}

void ChatScreen::setTextboxText(const std::string& text) {
    input = Util::utf8Length(text) <= kMaxCodePoints
                ? text
                : Util::utf8Substring(text, static_cast<int32_t>(kMaxCodePoints));
}

void ChatScreen::_send() {
    if (input.empty() || client == nullptr) {
        return;
    }
    // Without the privilege nothing is sent or remembered, but the input is still cleared below.
    if (_hasPrivilege()) {
        const Player* player = client->getLocalPlayer();
        TextPacket packet = TextPacket::createChat(player != nullptr ? player->name : std::string(), input);
        client->getPacketSender().send(packet);
        std::deque<std::string>& lines = history();
        // Trimmed before the new line is added, so the history can hold `kHistoryKeep` + 1 lines
        // afterwards.
        while (lines.size() > kHistoryKeep) {
            lines.pop_front();
        }
        lines.push_back(input);
        recallPosition = static_cast<int32_t>(lines.size());
    }
    _setInput({});
}

bool ChatScreen::handleBack(bool isDown) {
    return _backOnRelease(isDown);
}

// Back works in two steps: the first release ends typing and the next one closes the screen.
void ChatScreen::backReleased() {
    if (typing) {
        typing = false;
        _updateKeyboard();
        return;
    }
    _close();
}

void ChatScreen::_close() {
    if (client == nullptr) {
        return;
    }
    if (AppPlatform* platform = client->getPlatform()) {
        platform->hideKeyboard();
    }
    if (ScreenChooser* chooser = client->getScreenChooser()) {
        chooser->setScreenFunction(nullptr);
    }
}

void ChatScreen::buttonClicked(Button* button) {
    if (button == nullptr) {
        return;
    }
    // Compared by address because the ids are not unique: the back and send buttons are both made
    // with id 2.
    if (button == backButton.get()) {
        _close();
    } else if (button == inputButton.get() || button == keyboardButton.get()) {
        typing = !typing;
        _updateKeyboard();
    } else if (button == sendButton.get()) {
        _send();
    } else if (button == hideButton.get()) {
        Gui* gui = client != nullptr ? client->getGui() : nullptr;
        if (gui != nullptr && !gui->chatLocked) {
            gui->chatHidden = !gui->chatHidden;
        }
    }
}
