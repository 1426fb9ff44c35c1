/*
 * Shows skin entries in scrolling lines and turns taps, buttons and stick moves into focus changes
 * and choices. The constructor creates the entries, setupPositions spreads them over lines and
 * notes each one's cell in grid, moveFocus steps through that grid, and select acts on an entry.
 * The entries hold the address of focusedEntry, so they see each focus change at once, and the
 * pane must stay in place while they are in use. With inGame set, no entries are made and input
 * changes nothing.
 */
#include "client/gui/components/SkinsPaneStandard.h"

#include "Renderer/RenderDevice.h"
#include "client/KubrinClient.h"
#include "client/SkinRepository.h"
#include "client/gui/components/SkinsButton.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/input/KubrinInputHandler.h"

// A given pack fills the pane with just its own skins. Without one the pane offers two standard
// skins, the custom skin and an entry for each listed pack.
SkinsPaneStandard::SkinsPaneStandard(SkinRepository& skins, TextureManager* textures, bool inGame,
                                     KubrinClient& client, std::string title, bool fromSkinOptions,
                                     const SkinPack* pack)
    : PackedScrollContainer(true, false), skins(skins), owner(client), title(std::move(title)),
      inGame(inGame), fromSkinOptions(fromSkinOptions) {
    if (inGame) {
        return;
    }
    const auto add = [&](const Skin& skin, bool showModel, bool custom) {
        entries.push_back(
            std::make_shared<SkinsButton>(skin, &focusedEntry, textures, showModel, false, custom));
    };
    if (pack != nullptr) {
        for (const auto& skin : pack->skins) {
            add(*skin, true, skin->isCustom());
        }
    } else {
        add(skins.getStandardSkin(2), true, false);
        add(skins.getStandardSkin(3), true, false);
        const Skin& custom = skins.getLastCustomSkin();
        // The custom picture is loaded only when its file holds a valid image; otherwise the entry
        // appears without a model.
        add(custom, skins.isValidSkinImage(skins.getCustomSkinPath()), true);
        // One entry per listed pack: its selected skin, else its first.
        for (const auto& listed : skins.getPacks()) {
            if (listed->listed == 0 || listed->skins.empty()) {
                continue;
            }
            const Skin* shown = listed->skins.front().get();
            if (skins.getSelectedSkin().pack == listed.get()) {
                shown = &skins.getSelectedSkin();
            }
            add(*shown, true, false);
            // Being in this map is what makes select open the pack's screen instead of choosing
            // the skin shown.
            packEntries[entries.back().get()] = listed.get();
        }
    }
    // The focus starts on the entry showing the selected skin, which may be a pack's entry, and
    // otherwise on the first. It stays null only when there are no entries.
    for (const auto& entry : entries) {
        if (&entry->getSkin() == &skins.getSelectedSkin()) {
            focusedEntry = entry.get();
            break;
        }
    }
    if (focusedEntry == nullptr && !entries.empty()) {
        focusedEntry = entries.front().get();
    }
}

SkinsPaneStandard::~SkinsPaneStandard() = default;

// Searches the grid backwards, from entry to cell, and unpacks the key: 0x00020001 is row 2,
// column 1. An entry that hasn't been placed gives -1, -1.
std::pair<int32_t, int32_t> SkinsPaneStandard::cellOf(const SkinsButton& entry) const {
    for (const auto& [key, cell] : grid) {
        if (cell == &entry) {
            return {key >> 16, key & 0xFFFF};
        }
    }
    return {-1, -1};
}

SkinsButton* SkinsPaneStandard::_at(int32_t row, int32_t column) const {
    if (row < 0 || column < 0) {
        return nullptr;
    }
    const auto found = grid.find(_key(row, column));
    return found != grid.end() ? found->second : nullptr;
}

void SkinsPaneStandard::setupPositions() {
    // The lines are rebuilt only when the pane's size changes; otherwise the base class just
    // positions the existing children.
    if (width == laidOutWidth && height == laidOutHeight) {
        PackedScrollContainer::setupPositions();
        return;
    }
    laidOutWidth = width;
    laidOutHeight = height;
    if (!inGame) {
        // Dropping the old lines doesn't destroy the entries, because the entries list shares
        // their ownership.
        clearChildren();
        grid.clear();
        lastRow = 0;
        lastColumn = 0;
        int32_t row = 0;
        int32_t column = 0;
        std::shared_ptr<GuiElementContainer> line;
        SkinsButton* previous = nullptr;
        for (const auto& entry : entries) {
            if (line == nullptr) {
                line = std::make_shared<GuiElementContainer>(width, entry->height + 10);
                // Entries sit 10 units apart and a line must keep at least one unit free. In a
                // pane 200 wide, entries of 48 land at 0, 58 and 116; a fourth would need 48 + 48
                // + 116 + 10 = 222 and starts a new line.
                entry->x = 0;
            } else if (entry->width + previous->width + previous->x + 10 < width) {
                entry->x = previous->x + previous->width + 10;
            } else {
                addChild(line);
                line = std::make_shared<GuiElementContainer>(width, entry->height + 10);
                entry->x = 0;
                column = 0;
                ++row;
            }
            entry->y = 0;
            line->addChild(entry);
            grid[_key(row, column)] = entry.get();
            lastRow = std::max(lastRow, row);
            lastColumn = std::max(lastColumn, column);
            ++column;
            previous = entry.get();
        }
        // The loop adds a line only when the next one begins, so the last line is still waiting
        // here.
        if (line != nullptr) {
            addChild(line);
        }
    }
    PackedScrollContainer::setupPositions();
    // This follows the base class's pass because scrolling to the focused entry relies on its
    // final position.
    if (focusedEntry != nullptr) {
        const auto [row, column] = cellOf(*focusedEntry);
        focusRow = row;
        focusColumn = column;
        if (owner.getInputMode() == InputMode::GamePad) {
            scrollIntoView(*focusedEntry);
        }
    }
}

void SkinsPaneStandard::render(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    if (zge::RenderDevice::hasInstance()) {
        zge::RenderDevice::getInstance()->getRenderContext()->clearFrame(false, {}, true, 1.0f, true, 0);
    }
    PackedScrollContainer::render(client, pointerX, pointerY);
}

// Only remembers the entry under the pointer. The choice waits for the release, so a press can
// still turn into a scroll.
void SkinsPaneStandard::pointerPressed(KubrinClient& client, int32_t px, int32_t py) {
    if (inGame || !pointInside(px, py)) {
        return;
    }
    PackedScrollContainer::pointerPressed(client, px, py);
    pressX = static_cast<float>(px);
    pressY = static_cast<float>(py);
    pressedEntry = nullptr;
    for (const auto& entry : entries) {
        if (entry->pointInside(px, py)) {
            pressedEntry = entry;
            break;
        }
    }
}

void SkinsPaneStandard::pointerReleased(KubrinClient& client, int32_t px, int32_t py) {
    if (inGame) {
        return;
    }
    PackedScrollContainer::pointerReleased(client, px, py);
    if (pointInside(px, py) && pressedEntry != nullptr) {
        const float dx = static_cast<float>(px) - pressX;
        const float dy = static_cast<float>(py) - pressY;
        // A tap must end less than 10 units from the press and on the same entry. Moving by 6 and
        // 7 gives 85 and selects; moving by 8 and 7 gives 113 and doesn't.
        if (dx * dx + dy * dy < 100.0f && pressedEntry->pointInside(px, py)) {
            select(client, *pressedEntry);
        }
    }
    pressedEntry = nullptr;
}

void SkinsPaneStandard::handleButtonPress(KubrinClient& client, uint16_t buttonId) {
    const KubrinInputHandler* input = client.getInputHandler();
    if (inGame || input == nullptr) {
        return;
    }
    if (buttonId == input->getButtonId("button.menu_ok")) {
        if (focusedEntry != nullptr) {
            select(client, *focusedEntry);
        }
    } else if (buttonId == input->getButtonId("button.menu_up")) {
        moveFocus(Up);
    } else if (buttonId == input->getButtonId("button.menu_down")) {
        moveFocus(Down);
    } else if (buttonId == input->getButtonId("button.menu_left")) {
        moveFocus(Left);
    } else if (buttonId == input->getButtonId("button.menu_right")) {
        moveFocus(Right);
    }
}

// Reports the move as handled even when the focus stays put.
bool SkinsPaneStandard::handleNavigation(int32_t /*stick*/, int32_t direction) {
    if (!inGame) {
        moveFocus(direction);
    }
    return true;
}

// Tries the neighbouring cell first and wraps only if that is empty. Every row has a column 0 and
// row 0 is the fullest, so the searches below end on an entry.
void SkinsPaneStandard::moveFocus(int32_t direction) {
    if (grid.empty()) {
        return;
    }
    int32_t row = focusRow;
    int32_t column = focusColumn;
    switch (direction) {
    case Up: --row; break;
    case Down: ++row; break;
    case Left: --column; break;
    case Right: ++column; break;
    default: return;
    }
    if (_at(row, column) == nullptr) {
        row = focusRow;
        column = focusColumn;
        switch (direction) {
        case Up:
            row = lastRow;
            // The last row may be shorter. With three columns and one entry in the last row, going
            // up from row 0, column 2 steps left to column 0.
            while (column > 0 && _at(row, column) == nullptr) {
                --column;
            }
            break;
        case Down:
            if (focusRow == lastRow) {
                row = 0;
                break;
            }
            // There is a next row but it has no entry in this column, so the focus goes to that
            // row's last entry.
            row = focusRow + 1;
            while (column > 0 && _at(row, column) == nullptr) {
                --column;
            }
            break;
        case Left:
            // Wraps to the rightmost column and climbs to a row that reaches it: from row 1,
            // column 0, with a single entry in that row and three above, the focus lands on row 0,
            // column 2.
            column = lastColumn;
            while (row > 0 && _at(row, column) == nullptr) {
                --row;
            }
            break;
        case Right: column = 0; break;
        default: break;
        }
    }
    focusRow = row;
    focusColumn = column;
    _setFocus(_at(row, column));
}

void SkinsPaneStandard::_setFocus(SkinsButton* entry) {
    focusedEntry = entry;
    if (entry != nullptr) {
        scrollIntoView(*entry);
    }
}

// A pack entry opens its pack and leaves the selected skin alone. A custom entry opens the picker
// when it already has the focus or has no valid image. In the remaining cases the entry takes the
// focus and its skin becomes the selected one.
void SkinsPaneStandard::select(KubrinClient& client, SkinsButton& entry) {
    const auto pack = packEntries.find(&entry);
    if (pack != packEntries.end()) {
        focusedEntry = &entry;
        if (ScreenChooser* chooser = client.getScreenChooser()) {
            chooser->showSkinPackScreen(*pack->second, title, fromSkinOptions ? 1 : 0);
        }
        return;
    }
    if (entry.getSkin().isCustom() &&
        (&entry == focusedEntry || !skins.isValidSkinImage(skins.getCustomSkinPath()))) {
        KubrinClient* target = &client;
        // The callback captures the client and a copy of the title but not the pane, so it can run
        // after the pane is gone; the client must still exist then. Without a current screen it
        // does nothing.
        skins.pickCustomSkin([target, title = title](bool imported) {
            if (target->getScreen() != nullptr) {
                if (ScreenChooser* chooser = target->getScreenChooser()) {
                    chooser->showSelectSkinTypeScreen(imported, title);
                }
            }
        });
        return;
    }
    focusedEntry = &entry;
    skins.setSelectedSkin(entry.getSkin());
}
