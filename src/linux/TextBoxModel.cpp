/*
 * Edits a string of code points around a caret that stays between 0 and the text's length, both
 * included.
 */
#include "linux/TextBoxModel.h"

#include <utility>

void TextBoxModel::setText(std::u32string newText) {
    text = std::move(newText);
    caret = text.size();
}

bool TextBoxModel::insert(char32_t character) {
    // A negative maximum, like 0, sets no limit.
    if (maxLength > 0 && text.size() >= static_cast<size_t>(maxLength)) {
        return false;
    }
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(caret), character);
    ++caret;
    return true;
}

bool TextBoxModel::backspace() {
    if (caret == 0) {
        return false;
    }
    // Stepping back first makes the caret the index of the character to erase.
    --caret;
    text.erase(caret, 1);
    return true;
}

bool TextBoxModel::deleteForward() {
    if (caret >= text.size()) {
        return false;
    }
    text.erase(caret, 1);
    return true;
}

void TextBoxModel::moveCaretLeft() {
    if (caret > 0) {
        --caret;
    }
}

void TextBoxModel::moveCaretRight() {
    if (caret < text.size()) {
        ++caret;
    }
}
