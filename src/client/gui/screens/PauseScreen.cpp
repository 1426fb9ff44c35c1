/*
 * Draws the in-game menu and steers it by pointer and by game pad. init makes the buttons, the
 * header and the player pane and registers with the level; setupPositions then places them and
 * remakes the rows when the row width has changed. Entity changes in the level end in
 * _rebuildPlayerList, which takes the rows afresh from level->players. Pad input branches on
 * focusArea, which decides whether a press or direction goes to the buttons, the pane or a row.
 * selectedRow remembers the chosen row, while the highlighted flags on the rows show it.
 */
#include "client/gui/screens/PauseScreen.h"

#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/GuiElementContainer.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/Label.h"
#include "client/gui/components/PackedScrollContainer.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ScreenChooser.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"

#include <algorithm>

namespace {

// Fits the 14 high icon placed at y 1: 1 + 14 = 15.
constexpr int32_t kRowHeight = 15;

} // namespace

PauseScreen::PauseScreen() = default;

PauseScreen::~PauseScreen() {
    // The pointer is compared with the client's current level before it is used. If the client has
    // since dropped or replaced the level, listenedLevel may dangle, so it is left alone.
    if (listenedLevel != nullptr && client != nullptr && client->getLevel() == listenedLevel) {
        listenedLevel->removeListener(*this);
    }
}

void PauseScreen::init() {
    backButton = std::make_unique<Touch::TButton>(1, "pauseScreen.back", client);
    quitButton = std::make_unique<Touch::TButton>(2, "pauseScreen.quit", client);
    optionsButton = std::make_unique<Touch::TButton>(4, "pauseScreen.options", client);
    headerLabel = std::make_unique<Label>(*client, "pauseScreen.header", Color::WHITE, 0, 0, 0, true);
    playerPane = std::make_unique<PackedScrollContainer>(true, false);
    playerPane->setBackground(*client, "gui/spritesheet.png", IntRect{0, 53, 3, 4}, 1, 1);
    // The order here is the order of the tab selection and matches the order from top to bottom in
    // setupPositions: back, options, quit. The vectors hold plain pointers; the unique_ptr members
    // own the buttons.
    for (Button* button : {static_cast<Button*>(backButton.get()), static_cast<Button*>(optionsButton.get()),
                           static_cast<Button*>(quitButton.get())}) {
        buttons.push_back(button);
        tabButtons.push_back(button);
    }
    guiElements.push_back(playerPane.get());
    guiElements.push_back(headerLabel.get());
    // This first list is built at the pane's initial rowWidth. setupPositions builds it again if
    // the real width differs.
    _rebuildPlayerList();
    if (Level* level = client->getLevel()) {
        level->addListener(*this);
        listenedLevel = level;
    }
}

void PauseScreen::setupPositions() {
    // Before init there is nothing to place, and the lines below use the widgets without checks.
    if (backButton == nullptr) {
        return;
    }
    // Integer division: at width 427, b is 21 and c is 168, so the buttons span 21 to 189 and the
    // pane starts at 427 - 168 - 21 = 238, leaving the same margin on both sides.
    const int32_t b = width / 20;
    const int32_t c = 8 * b;
    const int32_t rows[] = {48, 80, 112};
    Touch::TButton* ordered[] = {backButton.get(), optionsButton.get(), quitButton.get()};
    for (int i = 0; i < 3; ++i) {
        ordered[i]->x = b;
        ordered[i]->y = rows[i];
        ordered[i]->width = c;
    }
    headerLabel->x = backButton->x + backButton->width / 2 - headerLabel->width / 2;
    headerLabel->y = backButton->y - 17;
    playerPane->x = width - c - b;
    playerPane->y = height / 10;
    playerPane->width = c;
    playerPane->height = (height / 10) * 8;
    if (playerPane->background != nullptr) {
        playerPane->setBackground(*client, "gui/spritesheet.png", IntRect{0, 53, 3, 4}, 1, 1);
    }
    // The rows' backgrounds are made at the row width: rebuilt at the new one,
    // they span the name and not only the icon.
    if (playerPane->rowWidth != c) {
        // Must be set before the rebuild, which reads rowWidth for each new row.
        playerPane->rowWidth = c;
        _rebuildPlayerList();
        // The rebuild replaced the row objects, and the highlight went with the old ones, so it is
        // put back while a row has the focus.
        if (focusArea == 2) {
            _selectRow(selectedRow);
        }
    }
    Screen::setupPositions();
}

// Throws away the old rows and makes one per player. playerNames is cleared and filled in step
// with the pane, so both have the same order. Without a level the pane ends up empty but is still
// laid out.
void PauseScreen::_rebuildPlayerList() {
    if (playerPane == nullptr || client == nullptr) {
        return;
    }
    playerPane->clearChildren();
    playerNames.clear();
    Level* level = client->getLevel();
    if (level != nullptr) {
        const Player* local = client->getLocalPlayer();
        for (const std::unique_ptr<Player>& player : level->players) {
            // A player already flagged as removed can still be in the vector; it gets no row.
            if (player == nullptr || player->removed) {
                continue;
            }
            auto row = std::make_shared<GuiElementContainer>(playerPane->rowWidth, kRowHeight);
            row->x = 1;
            row->setBackground(*client, "gui/spritesheet.png", IntRect{0, 54, 3, 3}, 1, 1);
            auto icon = std::make_shared<ImageButton>(0, "");
            icon->active = false;
            ImageDef def;
            def.textureName = "gui/newgui/Local.png";
            def.width = 14.0f;
            def.height = 14.0f;
            icon->setImageDef(def, true);
            icon->x = 1;
            icon->y = 1;
            // Compared by uniqueId, not by pointer. Without a local player no row counts as the
            // own one and all names are white.
            const bool own = local != nullptr && local->uniqueId == player->uniqueId;
            const Color color = own ? Color(0.5f, 0.5f, 0.5f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 1.0f);
            auto label = std::make_shared<Label>(*client, "", color, 0, 0, 0, false);
            label->setTextRaw(player->name);
            label->x = 20;
            label->y = 4;
            label->height = 12;
            row->addChild(icon);
            row->addChild(label);
            playerNames.push_back(player->name);
            playerPane->addChild(row);
        }
    }
    playerPane->setupPositions();
}

void PauseScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    renderBackground();
    if (controllerButtonRenderer != nullptr && font != nullptr) {
        const auto y = static_cast<int32_t>(static_cast<float>(height) * 0.9f);
        controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(static_cast<float>(width) * 0.033f),
                                                   y, 0, "Select");
        // The second hint starts after the text width of the first, so the two keep apart whatever
        // the font.
        controllerButtonRenderer->renderButtonHint(
            font->width("Select") + static_cast<int32_t>(static_cast<float>(width) * 0.08f), y, 1, "Back");
    }
    // Marks the pane as a whole in area 1; in area 2 the highlighted row shows the focus instead.
    // It is drawn before the base class draws the elements.
    if (focusArea == 1 && playerPane != nullptr) {
        playerPane->drawSelected(1);
    }
    Screen::render(pointerX, pointerY, partialTicks);
}

bool PauseScreen::handleBack(bool isDown) {
    (void)_backOnRelease(isDown);
    // The event counts as handled for press and release alike, whatever _backOnRelease returned.
    return true;
}

void PauseScreen::backReleased() {
    // Takes the same path as a click on the back button. Before init the pointer is null, which
    // buttonClicked ignores.
    buttonClicked(backButton.get());
}

void PauseScreen::buttonClicked(Button* button) {
    if (button == nullptr || client == nullptr) {
        return;
    }
    KubrinClient& owner = *client;
    // The ids are those given to the buttons in init; a new button needs an id and a case here.
    switch (button->id) {
    case 1:
        if (ScreenChooser* chooser = owner.getScreenChooser()) {
            chooser->setScreenFunction(nullptr);
        }
        break;
    case 2: owner.leaveGame(true); break;
    case 4:
        if (ScreenChooser* chooser = owner.getScreenChooser()) {
            chooser->showOptionsScreen(1, 0, "");
        }
        break;
    default: break;
    }
}

// OK goes inward from the pane (1) to a row (2), and cancel goes outward from row to pane, then
// out of the menu. In area 0 the base class handles the press.
void PauseScreen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    if (focusArea == 0) {
        Screen::handleButtonPress(owner, buttonId);
        return;
    }
    if (focusArea == 1) {
        if (buttonId == _buttonId("button.menu_ok")) {
            focusArea = 2;
            _selectRow(selectedRow);
        } else if (buttonId == _buttonId("button.menu_cancel")) {
            (void)handleBack(false);
        }
        return;
    }
    if (buttonId == _buttonId("button.menu_cancel")) {
        focusArea = 1;
        // Only clears the highlight. selectedRow keeps its value, so the next OK returns to the
        // same row.
        _selectRow(-1);
    }
}

void PauseScreen::directionChanged(int32_t stick, int32_t direction, int32_t /*msSinceLastChange*/) {
    _direction(stick, direction, false);
}

void PauseScreen::directionRepeated(int32_t stick, int32_t direction, int32_t msSinceLastChange) {
    // Repeats in area 0 belong to the base class; _direction would otherwise move the tab by its
    // own rule.
    if (focusArea == 0) {
        Screen::directionRepeated(stick, direction, msSinceLastChange);
        return;
    }
    _direction(stick, direction, true);
}

// Directions 1 and 2 are up and down, 3 and 4 are sideways. Only stick 1 moves the focus.
void PauseScreen::_direction(int32_t stick, int32_t direction, bool repeated) {
    if (stick != 1) {
        return;
    }
    if (focusArea == 0) {
        if (direction == 2) {
            _selectNextTab();
            updateTabSelection();
        } else if (direction == 1) {
            _selectPreviousTab();
            updateTabSelection();
        } else if (direction == 3 || direction == 4) {
            // -1 leaves no button selected while the pane has the focus; coming back selects index
            // 0, the back button.
            tabButtonIndex = -1;
            updateTabSelection();
            focusArea = 1;
        }
        return;
    }
    if (focusArea == 1) {
        // Repeats are ignored here. Otherwise a stick held sideways would enter the pane from the
        // buttons and drop straight back out of it.
        if (!repeated && (direction == 3 || direction == 4)) {
            tabButtonIndex = 0;
            updateTabSelection();
            focusArea = 0;
        }
        return;
    }
    const auto rows = static_cast<int32_t>(playerPane != nullptr ? playerPane->getChildren().size() : 0);
    if (direction == 1) {
        selectedRow = std::max(selectedRow - 1, 0);
        _selectRow(selectedRow);
    } else if (direction == 2) {
        // Stops at the last row, with no wrap: with 3 rows, from 2 it is min(3, 2) = 2. With no
        // rows, min(1, -1) = -1 is raised to 0, so the index never goes negative.
        selectedRow = std::max(std::min(selectedRow + 1, rows - 1), 0);
        _selectRow(selectedRow);
    }
}

// Changes the highlight only and does not store the index, so callers set selectedRow themselves.
// An index outside the list clears every row.
void PauseScreen::_selectRow(int32_t index) {
    if (playerPane == nullptr) {
        return;
    }
    const GuiElementContainer::Children& rows = playerPane->getChildren();
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool value = static_cast<int32_t>(i) == index;
        // onHighlightChanged is called just for rows whose flag really changes.
        if (rows[i]->highlighted != value) {
            rows[i]->highlighted = value;
            rows[i]->onHighlightChanged();
        }
    }
    playerPane->scrollToSelected();
}

void PauseScreen::pointerPressed(int32_t x, int32_t y) {
    // The pane is tested first because a scrolled row can have bounds outside the visible pane.
    if (playerPane != nullptr && playerPane->pointInside(x, y)) {
        for (const std::shared_ptr<GuiElement>& row : playerPane->getChildren()) {
            if (row->pointInside(x, y)) {
                // The shared pointer keeps the pressed row alive even if a rebuild clears the pane
                // before the release.
                pressedRow = row;
            }
        }
    }
    Screen::pointerPressed(x, y);
}

void PauseScreen::pointerReleased(int32_t x, int32_t y) {
    pressedRow.reset();
    Screen::pointerReleased(x, y);
}

void PauseScreen::onEntityAdded(Entity& entity) {
    _onPlayersChanged(entity);
}

void PauseScreen::onEntityRemoved(Entity& entity) {
    _onPlayersChanged(entity);
}

// Does not look at the entity: any entity added or removed remakes the whole list. Without a level
// the present rows stay as they are.
void PauseScreen::_onPlayersChanged(Entity& /*entity*/) {
    if (client != nullptr && client->getLevel() != nullptr) {
        _rebuildPlayerList();
    }
}
