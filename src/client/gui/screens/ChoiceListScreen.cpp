/*
 * Shows a scrolling list of buttons of which one is the choice, with the entries and the effect of
 * choosing supplied by _createEntries and _apply. A tap applies an entry at once. Directions only
 * move the pressed mark, and the OK button then applies it through _applyChoice. Until that
 * happens the highlight stays on the entry applied last, so pressed and highlighted can be on
 * different entries. currentEntry follows both paths and is the entry scrolled into view on
 * layout.
 */
#include "client/gui/screens/ChoiceListScreen.h"

#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/PackedScrollContainer.h"
#include "client/gui/components/TButton.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The callback runs only when the highlight really changes, and it sees the new pressed state but
// still the old selected state.
void setLook(Touch::TButton& entry, bool pressed, bool highlighted, bool selected) {
    entry.pressed = pressed;
    if (entry.highlighted != highlighted) {
        entry.highlighted = highlighted;
        entry.onHighlightChanged();
    }
    entry.selected = selected;
}

} // namespace

ChoiceListScreen::ChoiceListScreen(std::string titleKey) : titleKey(std::move(titleKey)) {}

ChoiceListScreen::~ChoiceListScreen() = default;

// Needs a client, which is used without a check. The entries must exist before the widths are
// measured and the first choice is applied.
void ChoiceListScreen::init() {
    backButton = std::make_unique<Touch::HeaderButton>(1, *client, "gui.back", false);
    header = std::make_unique<Touch::THeader>(0, titleKey);
    header->active = false;
    header->width = 66;
    header->height = 26;
    buttons.push_back(header.get());
    // The back button is made for every input mode, since setupPositions takes the header height
    // from it, but it is listed only where it can be clicked.
    if (client->getInputMode() != InputMode::GamePad) {
        buttons.push_back(backButton.get());
        tabButtons.push_back(backButton.get());
    }
    list = std::make_unique<PackedScrollContainer>(true, true);
    if (client->getInputMode() == InputMode::MouseAndKeyboard) {
        list->extraPaneFlags |= ScrollingPane::DraggableScrollBar;
    }
    guiElements.push_back(list.get());
    const int32_t chosen = _createEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        Touch::TButton& entry = *entries[i];
        if (font != nullptr) {
            widestText = std::max(widestText, font->width(entry.message));
        }
        // An index outside the list, such as -1, matches no entry, and the screen then starts
        // without a choice.
        if (static_cast<int32_t>(i) == chosen) {
            setLook(entry, true, true, true);
            currentEntry = &entry;
        }
    }
    // The starting choice is applied too, so _apply already runs during init.
    _applyChoice();
}

// Makes the pressed entry the applied one. If several were pressed, the last in the list would
// win.
void ChoiceListScreen::_applyChoice() {
    Touch::TButton* chosen = nullptr;
    for (const std::shared_ptr<Touch::TButton>& entry : entries) {
        if (entry->pressed) {
            chosen = entry.get();
        }
    }
    // Old highlights are removed before the test for no choice, so with nothing pressed the list
    // ends up without a highlight.
    for (const std::shared_ptr<Touch::TButton>& entry : entries) {
        if (entry.get() != chosen && entry->highlighted) {
            setLook(*entry, false, false, false);
        }
    }
    if (chosen == nullptr) {
        return;
    }
    currentEntry = chosen;
    chosen->pressed = true;
    if (!chosen->highlighted) {
        chosen->highlighted = true;
        chosen->onHighlightChanged();
    }
    _apply(*chosen);
}

// Direction 1 goes back and 2 goes forward; others, such as sideways stick moves, are ignored. The
// highlight is left alone because nothing is applied yet.
void ChoiceListScreen::_moveChoice(int32_t direction) {
    if (entries.empty() || (direction != 1 && direction != 2)) {
        return;
    }
    const auto n = static_cast<int32_t>(entries.size());
    int32_t index = -1;
    for (int32_t i = 0; i < n; ++i) {
        if (entries[static_cast<size_t>(i)]->pressed) {
            index = i;
            break;
        }
    }
    // Wraps at both ends: with three entries, back from 0 gives 2 and forward from 2 gives 0. With
    // nothing pressed the index is -1, so forward starts at the first entry and back, at -2, wraps
    // to the last.
    int32_t target = direction == 1 ? index - 1 : index + 1;
    if (target < 0) {
        target = n - 1;
    } else if (target >= n) {
        target = 0;
    }
    if (target == index) {
        return;
    }
    if (index >= 0) {
        entries[static_cast<size_t>(index)]->pressed = false;
        entries[static_cast<size_t>(index)]->selected = false;
    }
    Touch::TButton& next = *entries[static_cast<size_t>(target)];
    next.pressed = true;
    next.selected = true;
    currentEntry = &next;
    _scrollTo(next);
}

void ChoiceListScreen::_scrollTo(Touch::TButton& entry) {
    list->scrollIntoView(entry);
}

void ChoiceListScreen::pointerPressed(int32_t x, int32_t y) {
    // Kept for pointerReleased, which tells a tap from a drag by the vertical distance.
    pressY = y;
    if (list != nullptr && client != nullptr) {
        list->pointerPressed(*client, x, y);
    }
    Screen::pointerPressed(x, y);
}

void ChoiceListScreen::pointerReleased(int32_t x, int32_t y) {
    if (client == nullptr || list == nullptr) {
        return;
    }
    // A press at 100 released at 102 is a tap, at 103 a drag of the list. Sideways movement is not
    // counted. Widening to 64 bits keeps the subtraction from overflowing.
    if (std::abs(static_cast<int64_t>(y) - pressY) <= 2) {
        Touch::TButton* tapped = nullptr;
        for (const std::shared_ptr<Touch::TButton>& entry : entries) {
            if (entry->pointInside(x, y)) {
                tapped = entry.get();
                break;
            }
        }
        // Tapping the current entry again applies nothing. For another entry the old one is
        // released first, so that one entry is left pressed.
        if (tapped != nullptr && tapped != currentEntry) {
            for (const std::shared_ptr<Touch::TButton>& entry : entries) {
                if (entry->pressed) {
                    (void)entry->togglePressed();
                    if (entry->highlighted) {
                        entry->highlighted = false;
                        entry->onHighlightChanged();
                    }
                }
            }
            (void)tapped->togglePressed();
            tapped->highlighted = true;
            tapped->onHighlightChanged();
            currentEntry = tapped;
            _apply(*tapped);
        }
    }
    // The list gets the release after taps and drags alike, to match the press it was given.
    list->pointerReleased(*client, x, y);
    Screen::pointerReleased(x, y);
}

void ChoiceListScreen::handleButtonPress(KubrinClient& /*owner*/, uint16_t buttonId) {
    // OK and cancel work in every case; the test below only decides whether the menu directions
    // move the choice as well.
    if (buttonId == _buttonId("button.menu_ok")) {
        _applyChoice();
    } else if (buttonId == _buttonId("button.menu_cancel")) {
        (void)handleBack(false);
    }
    if (!_buttonsMoveChoice()) {
        return;
    }
    if (buttonId == _buttonId("button.menu_right") || buttonId == _buttonId("button.menu_down")) {
        _moveChoice(2);
    } else if (buttonId == _buttonId("button.menu_left") || buttonId == _buttonId("button.menu_up")) {
        _moveChoice(1);
    }
}

bool ChoiceListScreen::handleBack(bool isDown) {
    return _backOnRelease(isDown);
}

void ChoiceListScreen::buttonClicked(Button* button) {
    // Before init the back button is null, and a null argument would compare equal to it without
    // the first test.
    if (button != nullptr && button == backButton.get()) {
        _backClicked();
    }
}

void ChoiceListScreen::directionChanged(int32_t /*stick*/, int32_t direction, int32_t /*msSinceLastChange*/) {
    _moveChoice(direction);
}

bool ChoiceListScreen::handleScroll(float delta) {
    ScrollingPane* pane = list != nullptr ? list->getPane() : nullptr;
    return pane != nullptr && pane->handleScrollbarDrag(delta, false);
}

void ChoiceListScreen::tick() {
    if (list != nullptr && client != nullptr) {
        list->tick(*client);
    }
}

void ChoiceListScreen::setupPositions() {
    if (list == nullptr || client == nullptr) {
        return;
    }
    // Mouse and keyboard input gets a margin of 10 on each side: a screen of 400 has a list 380
    // wide starting at 10.
    const int32_t g = client->getInputMode() == InputMode::MouseAndKeyboard ? 10 : 0;
    header->x = 0;
    header->y = 0;
    header->width = width;
    header->height = backButton->height + 8;
    list->width = width - 2 * g;
    list->height = height - header->height;
    list->x = (width - list->width) / 2;
    list->y = header->height;
    // Rows are as wide as the longest text plus padding, so a text of 80 gives 100 with the mouse
    // margin and 90 without. The entries below get the same width.
    list->rowWidth = widestText + g + 10;
    for (const std::shared_ptr<Touch::TButton>& entry : entries) {
        entry->width = widestText + g + 10;
    }
    list->barXOffset = 0;
    list->barStartOffset = 3;
    list->barEndOffset = 0;
    // The list lays out its rows from the fields set above, so this comes after them and before
    // the scroll to the current entry, which needs the rows in place.
    list->setupPositions();
    if (currentEntry != nullptr) {
        list->scrollIntoView(*currentEntry);
    }
    lastWidth = width;
    lastHeight = height;
}

void ChoiceListScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (client == nullptr) {
        return;
    }
    renderMenuBackground(partialTicks);
    renderBackground();
    Screen::render(pointerX, pointerY, partialTicks);
    if (controllerButtonRenderer != nullptr && font != nullptr) {
        controllerButtonRenderer->renderButtonHint(width / 8 - font->width("Select") + 10,
                                                   static_cast<int32_t>(static_cast<float>(height) * 0.825f),
                                                   0, "Select");
    }
}
