/*
 * Edits one line of text, either for an option or for a callback that is told the box's id. A
 * press and release inside, or the OK button while highlighted, calls focus, which opens the
 * platform keyboard. Typed characters and whole-field updates change `text` only while `editing`
 * is set. The done button, OK, cancel and back all end the edit through loseFocus, which hides the
 * keyboard and stores the text in the option, if there is one.
 */
#include "client/gui/components/TextBox.h"

#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/I18n.h"
#include "Core/Timing/Timing.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/AbstractScreen.h"
#include "client/input/KubrinInputHandler.h"

#include <utf8proc.h>

#include <cmath>
#include <vector>

namespace {

// The code points of the text; a byte that does not start a valid sequence
// counts as one, so every byte belongs to exactly one.
std::vector<std::string_view> codePoints(std::string_view text) {
    // The views point into the caller's string and are valid only until it changes or goes away.
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < text.size()) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                             static_cast<utf8proc_ssize_t>(text.size() - at), &cp);
        // An error comes back as a negative count; stepping one byte then keeps the loop moving.
        const size_t length = n > 0 ? static_cast<size_t>(n) : 1;
        out.push_back(text.substr(at, length));
        at += length;
    }
    return out;
}

void removeLastCodePoint(std::string& text) {
    const std::vector<std::string_view> points = codePoints(text);
    if (!points.empty()) {
        // Cuts whole code points, so a two-byte "é" goes in one step and no half sequence stays
        // behind.
        text.resize(text.size() - points.back().size());
    }
}

uint32_t decode(std::string_view point) {
    utf8proc_int32_t cp = -1;
    utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(point.data()),
                     static_cast<utf8proc_ssize_t>(point.size()), &cp);
    // Undecodable bytes map above every real code point, so the tests for control characters and
    // for values below 256 do not match them.
    return cp < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(cp);
}

// A one-line box keeps no control character: Return ends the edit through
// "button.menu_ok" and must not leave its carriage return behind.
bool isControl(uint32_t cp) {
    return cp < 0x20 || cp == 0x7F;
}

} // namespace

TextBox::TextBox(KubrinClient& client, const std::string& labelKey, int32_t maxLength, std::string allowed,
                 Callback callback, int32_t id, Clock clock)
    : GuiElement(true, 0, 0, 24, 24), id(id), label(I18n::get(labelKey)), maxLength(maxLength),
      allowed(std::move(allowed)), callback(std::move(callback)),
      clock(clock != nullptr ? clock : &Timing::getTimeS) {
    height = 18;
    doneButton = std::make_unique<Touch::TButton>(1, "gui.done", &client);
    // The button has measured its own text by now, so its width can be used to put it against the
    // right edge.
    doneButton->x = _screenWidth(client) - doneButton->width;
    doneButton->height = 38;
}

// An option box has no callback and the id -1, starts with the stored string and takes at most 16
// code points.
TextBox::TextBox(KubrinClient& client, const Options::Option* option, const std::string& labelKey,
                 std::string allowed, Clock clock)
    : GuiElement(true, 0, 0, 24, 24), id(-1), option(option),
      text(client.getOptions().getStringValue(option)), label(I18n::get(labelKey)), maxLength(16),
      allowed(std::move(allowed)), clock(clock != nullptr ? clock : &Timing::getTimeS) {
    height = 18;
    doneButton = std::make_unique<Touch::TButton>(1, "gui.done", &client);
    doneButton->x = _screenWidth(client) - doneButton->width;
}

TextBox::~TextBox() = default;

int32_t TextBox::_screenWidth(const KubrinClient& client) const {
    const AbstractScreen* screen = client.getScreen();
    return screen != nullptr ? screen->width
                             : static_cast<int32_t>(static_cast<float>(client.getWidth()) * invGuiScale);
}

void TextBox::focus(KubrinClient& client) {
    // A repeated call must not ask for the keyboard again during an edit.
    if (editing) {
        return;
    }
    if (AppPlatform* platform = client.getPlatform()) {
        platform->showKeyboard(text, maxLength, !allowed.empty());
    }
    editing = true;
}

bool TextBox::loseFocus(KubrinClient& client) {
    if (!editing) {
        return false;
    }
    // The callback runs while `editing` is still true, so it must not call loseFocus itself, or
    // the two would call each other without end.
    if (callback) {
        callback(id);
    }
    if (AppPlatform* platform = client.getPlatform()) {
        platform->hideKeyboard();
    }
    editing = false;
    _applyToOption(client);
    return true;
}

void TextBox::_applyToOption(KubrinClient& client) {
    if (option == nullptr) {
        return;
    }
    Options& options = client.getOptions();
    options.setString(option, text);
    // Reads the string back so that the box shows what the options hold.
    text = options.getStringValue(option);
}

void TextBox::tick(KubrinClient& client) {
    if (option == nullptr) {
        return;
    }
    const bool modifiable = client.getOptions().canModify(option);
    // An option that becomes locked during an edit closes the keyboard without storing the text or
    // calling the callback.
    if (editing && !modifiable) {
        editing = false;
        if (AppPlatform* platform = client.getPlatform()) {
            platform->hideKeyboard();
        }
    }
    active = modifiable;
}

void TextBox::pointerPressed(KubrinClient& /*client*/, int32_t px, int32_t py) {
    // Remembers where the press began: focus needs both press and release inside, so a pointer
    // that slides in or out does not open the keyboard.
    pressInside = !editing && active && visible && pointInside(px, py);
}

void TextBox::pointerReleased(KubrinClient& client, int32_t px, int32_t py) {
    const bool wasInside = pressInside;
    pressInside = false;
    if (wasInside && pointInside(px, py)) {
        focus(client);
    }
}

void TextBox::focusedPointerPressed(KubrinClient& client, int32_t px, int32_t py) {
    if (editing && doneButton->clicked(client, px, py)) {
        doneButton->togglePressed();
        pressedButton = doneButton.get();
    }
}

void TextBox::focusedPointerReleased(KubrinClient& client, int32_t px, int32_t py) {
    // The pending press is cleared first, so one release uses it up whatever happens next.
    Touch::TButton* button = pressedButton;
    pressedButton = nullptr;
    if (button == nullptr) {
        return;
    }
    // Let go anywhere, the button no longer looks pressed.
    button->release();
    // Letting go outside the button leaves the edit open.
    if (editing && button->pointInside(px, py)) {
        loseFocus(client);
        _applyToOption(client);
    }
}

void TextBox::handleButtonPress(KubrinClient& client, uint16_t buttonId) {
    const KubrinInputHandler& input = *client.getInputHandler();
    if (buttonId == input.getButtonId("button.menu_ok")) {
        if (editing) {
            loseFocus(client);
        } else if (highlighted) {
            focus(client);
        }
    } else if (buttonId == input.getButtonId("button.menu_cancel")) {
        // Does nothing when no edit is open. Cancel keeps the typed text, just as OK does.
        loseFocus(client);
    }
}

bool TextBox::handleBack(KubrinClient& client, bool /*flag*/) {
    if (!editing) {
        // True is returned only when this call ended an edit.
        return false;
    }
    loseFocus(client);
    _applyToOption(client);
    return true;
}

bool TextBox::_isAllowedText(const std::string& typed) const {
    // Only one-byte input is matched against `allowed`; longer input, such as a two-byte "é", is
    // accepted here. An empty `allowed` permits every byte except the two refused below.
    if (typed.size() != 1) {
        return true;
    }
    const auto c = static_cast<unsigned char>(typed[0]);
    if (c == 0xA7 || c == 0x7F) {
        return false;
    }
    return allowed.empty() || allowed.find(typed[0]) != std::string::npos;
}

void TextBox::handleTextChar(KubrinClient& /*client*/, const std::string& typed, bool provisionalFlag) {
    if (!editing || typed.empty() || typed[0] == '\0' || typed[0] == '\n') {
        return;
    }
    if (typed == "\b") {
        removeLastCodePoint(text);
        return;
    }
    if (isControl(static_cast<unsigned char>(typed[0])) || !_isAllowedText(typed)) {
        return;
    }
    std::string copy = text;
    // A provisional character is replaced by the next one: "ab" with a provisional "b" becomes
    // "ac" when "c" arrives.
    if (provisional) {
        removeLastCodePoint(copy);
    }
    copy += typed;
    provisional = provisionalFlag;
    // Every code point counts, the section sign too.
    if (static_cast<int64_t>(codePoints(copy).size()) <= maxLength) {
        text = std::move(copy);
    }
}

void TextBox::setTextboxText(const std::string& fieldText) {
    if (!editing) {
        return;
    }
    std::string filtered;
    for (const std::string_view point : codePoints(fieldText)) {
        const uint32_t cp = decode(point);
        // `allowed` is consulted only for code points below 256, which fit in one char. With only
        // digits allowed, "1a2" becomes "12" and "é" (233) is dropped, while "€" (8364) stays.
        if (isControl(cp) || (!allowed.empty() && cp < 256 && allowed.find(static_cast<char>(cp)) == std::string::npos)) {
            continue;
        }
        filtered.append(point);
    }
    text = std::move(filtered);
}

void TextBox::render(KubrinClient& client, int32_t /*pointerX*/, int32_t /*pointerY*/) {
    if (active && highlighted && isGamePadMode(client)) {
        drawSelected(1);
    }
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    fill(f(x), f(y), f(x + width), f(y + height),
         Color(55.0f / 255.0f, 53.0f / 255.0f, 53.0f / 255.0f, 1.0f));
    drawRectangle(x, y, x + width, y + height, Color(103.0f / 255.0f, 96.0f / 255.0f, 96.0f / 255.0f, 1.0f),
                  1);
    const float shade = active ? 1.0f : 128.0f / 255.0f;
    client.getFont()->draw(text, f(x + 5), f(y + 5), Color(shade, shade, shade, 1.0f));
}

void TextBox::renderFocused(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    // Screens draw the focused view of every box while one has focus: only
    // the box being edited shows, else the last one drawn hides it.
    if (!editing) {
        return;
    }
    const int32_t screenWidth = _screenWidth(client);
    const AbstractScreen* screen = client.getScreen();
    const int32_t screenHeight =
        screen != nullptr ? screen->height
                          : static_cast<int32_t>(static_cast<float>(client.getHeight()) * invGuiScale);
    // The whole view hangs from this height: with a keyboard height of 100 the frame starts at
    // 120, the label at 110 and the text at 125.
    const auto top = static_cast<float>(client.getKeyboardHeight() + 20);
    const auto topLine = static_cast<int32_t>(top);
    Font& font = *client.getFont();
    fill(0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight),
         Color(0.0f, 0.0f, 0.0f, 1.0f));
    font.draw(label, 5.0f, top - 10.0f, Color(0.8f, 0.8f, 0.8f, 1.0f));
    drawRectangle(5, topLine, screenWidth - doneButton->width - 5, topLine + 20, Color::WHITE, 1);
    // The caret shows during odd seconds: hidden at 2.9, shown from 3.0 to just before 4.0.
    const bool caret = static_cast<int64_t>(std::floor(clock())) % 2 == 1;
    font.draw(caret ? text + "_" : text, 10.0f, top + 5.0f, Color::WHITE);
    // Placed anew at every draw to follow the screen's width; presses on the button are tested
    // against this position.
    doneButton->x = screenWidth - doneButton->width;
    doneButton->y = topLine;
    doneButton->render(client, pointerX, pointerY);
}
