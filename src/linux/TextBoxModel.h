#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The text box of the on-screen keyboard's text entry: its text in code
// points, its maximum length and a caret. Typing inserts at the caret and
// stops at the maximum length, as a window toolkit's text box does; setting
// the text does not cut it.
class TextBoxModel {
public:
    const std::u32string& getText() const { return text; }
    // Puts the caret at the end.
    void setText(std::u32string newText);
    // 0: no limit.
    int32_t getMaxLength() const { return maxLength; }
    void setMaxLength(int32_t length) { maxLength = length; }
    size_t getCaret() const { return caret; }

    // False (nothing changes) when the box is full.
    bool insert(char32_t character);
    // The character before / after the caret; false when there is none.
    bool backspace();
    bool deleteForward();
    void moveCaretLeft();
    void moveCaretRight();
    void moveCaretHome() { caret = 0; }
    void moveCaretEnd() { caret = text.size(); }

private:
    std::u32string text;
    int32_t maxLength = 0;
    size_t caret = 0;
};
