/*
 * Runs the settings screen: a column of category buttons on the left and, beside it, the pane of
 * the chosen category. Buttons and panes are matched by position alone, so createCategoryButtons
 * and createPanes must keep the same order. Mode 0 has all four categories, mode 2 leaves out the
 * skins, and mode 1 shows the skins pane alone without a column. Pointer, text and pad input is
 * passed on to currentPane, a plain pointer into panes. For pads, focusState tells where the focus
 * is: 0 in the column, 1 in the pane's rows.
 */
#include "client/gui/screens/OptionsScreen.h"

#include "Core/Platform/AppPlatform.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/SkinRepository.h"
#include "client/gui/Font.h"
#include "client/gui/NinePatch.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/OptionsPane.h"
#include "client/gui/components/SkinsPaneStandard.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/online/SnoopClient.h"
#include "client/renderer/texture/TextureManager.h"

#include <algorithm>

namespace {

// Neither platform this runs on has a vibration motor.
constexpr bool kPlatformVibrates = false;

struct Category {
    IntRect source;
    bool skins;
};

// In the order of the panes made in createPanes: game, skins, input, graphics. A change here needs
// the same change there.
constexpr Category kCategories[] = {
    {{134, 0, 28, 28}, false},
    {{106, 56, 28, 28}, true},
    {{106, 0, 28, 28}, false},
    {{134, 28, 28, 28}, false},
};

} // namespace

OptionsScreen::OptionsScreen(bool fromGame, bool openSkins, std::string skinVisitId, int32_t mode)
    : fromGame(fromGame), openSkins(openSkins), skinVisitId(std::move(skinVisitId)), mode(mode) {}

// Saves here rather than in _leave, so the options are written whichever way the screen is closed.
// The client may still be null if the screen was never set up.
OptionsScreen::~OptionsScreen() {
    if (client != nullptr && client->findOptions() != nullptr) {
        client->getOptions().save();
    }
}

void OptionsScreen::init() {
    header = std::make_unique<Touch::THeader>(0, mode == 1 ? "skins.title" : "options.title");
    header->active = false;
    backButton = std::make_unique<Touch::HeaderButton>(1, *client, "gui.back", false);
    buttons.push_back(header.get());
    buttons.push_back(backButton.get());
    if (mode != 1) {
        createCategoryButtons();
        for (const std::unique_ptr<CategoryButton>& button : categoryButtons) {
            buttons.push_back(button.get());
        }
    }
    // The panes must exist before selectCategory runs, as it takes currentPane from them.
    createPanes();
    rowFocusIndex = -1;
    // Opening on the skins passes user as false, which keeps the visit id given to the constructor
    // and posts no event. For index 0 the flag makes no difference.
    selectCategory(openSkins ? 1 : 0, !openSkins);
}

void OptionsScreen::createCategoryButtons() {
    if (TextureManager* textures = client->getTextures()) {
        NinePatchFactory factory(*textures, "gui/spritesheet.png");
        categoryNormal = factory.createLayer(IntRect{8, 32, 8, 8}, 2, 2, static_cast<float>(kCategorySize),
                                             static_cast<float>(kCategorySize));
        categorySelected = factory.createLayer(IntRect{0, 32, 8, 8}, 2, 2, static_cast<float>(kCategorySize),
                                               static_cast<float>(kCategorySize));
    }
    // Ids are handed out only to buttons really made, so they stay without gaps. In mode 2 the
    // input category takes the second id, just as its pane moves up to index 1.
    int32_t id = kFirstCategoryId;
    for (const Category& category : kCategories) {
        if (category.skins && mode == 2) {
            continue;
        }
        // The button gets the address of selectedCategory, not its value, and plain pointers to
        // the two layers. All three belong to this screen, which must outlive the button's use of
        // them.
        auto button = std::make_unique<CategoryButton>(id++, &selectedCategory, categoryNormal.get(),
                                                       categorySelected.get());
        ImageDef def;
        def.textureName = "gui/touchgui2.png";
        def.width = static_cast<float>(kCategorySize);
        def.height = static_cast<float>(kCategorySize);
        def.source = category.source;
        def.hasSource = true;
        button->setImageDef(def, true);
        button->width = kCategorySize;
        button->height = kCategorySize;
        categoryButtons.push_back(std::move(button));
    }
}

// Makes the skin picker or the notice that stands in for it; the notice is also used when there is
// no skin repository. The caller's entry in panes owns the result, skinsPane only points to it.
std::shared_ptr<PackedScrollContainer> OptionsScreen::_makeSkinsPane(bool skinsOnly) {
    SkinRepository* skins = client->getSkinRepository();
    if (fromGame || skins == nullptr) {
        // Skins change only outside a game: the notice in their place.
        auto pane = std::make_shared<OptionsPane>(true, false);
        std::shared_ptr<OptionsGroup> group = pane->createOptionsGroup("");
        group->addDisabledPane(*client, "skins.information.ingame");
        skinsPane = pane.get();
        return pane;
    }
    auto pane = std::make_shared<SkinsPaneStandard>(*skins, client->getTextures(), fromGame, *client, skinVisitId,
                                                    skinsOnly);
    skinsPane = pane.get();
    return pane;
}

void OptionsScreen::createPanes() {
    KubrinClient& owner = *client;
    if (mode == 1) {
        panes.push_back(_makeSkinsPane(true));
    } else {
        const bool gamePad = owner.getInputMode() == InputMode::GamePad;
        const bool gameRunning = owner.getLevel() != nullptr;
        using O = Options::Option;

        auto game = std::make_shared<OptionsPane>(true, false);
        std::shared_ptr<OptionsGroup> gameGroup = game->createOptionsGroup("options.group.game");
        // Asks for a loaded level instead of fromGame: the player's name can be edited only while
        // no level is there.
        gameGroup->addOptionIf(!gameRunning, &O::name, owner);
        gameGroup->addOption(&O::sound, owner);
        gameGroup->addOption(&O::music, owner);
        gameGroup->addOption(&O::difficulty, owner);
        gameGroup->addOption(&O::thirdperson, owner);
        gameGroup->addOption(&O::servervisible, owner);
        panes.push_back(game);

        if (mode == 0) {
            panes.push_back(_makeSkinsPane(false));
        }

        auto input = std::make_shared<OptionsPane>(true, false);
        std::shared_ptr<OptionsGroup> inputGroup = input->createOptionsGroup("options.group.input");
        inputGroup->addOption(&O::sensitivity, owner);
        inputGroup->addOption(&O::invertYAxis, owner);
        inputGroup->addOptionIf(!gamePad, &O::lefthanded, owner);
        inputGroup->addOption(&O::usetouchscreen, owner);
        inputGroup->addOptionIf(!gamePad, &O::usetouchpad, owner);
        inputGroup->addOptionIf(!gamePad, &O::dpadscale, owner);
        inputGroup->addOption(&O::autojump, owner);
        if (!fromGame) {
            // The button and its row are kept as members because the screen handles their presses
            // itself, in handleButtonPress, pointerPressed and pointerReleased. Both stay null
            // when opened from a game, so those methods test for them.
            keyboardLayoutButton =
                std::make_shared<Touch::HeaderButton>(0, owner, "selectWorld.customizeType", false);
            keyboardLayoutRow = std::make_shared<OptionsItem>(&O::keyboardLayout, keyboardLayoutButton);
            inputGroup->addChild(keyboardLayoutRow);
            inputGroup->setupPositions();
        }
        if (kPlatformVibrates) {
            input->createOptionsGroup("options.group.feedback")->addOption(&O::destroyvibration, owner);
        }
        panes.push_back(input);

        auto graphics = std::make_shared<OptionsPane>(true, false);
        std::shared_ptr<OptionsGroup> graphicsGroup = graphics->createOptionsGroup("options.group.graphics");
        graphicsGroup->addOption(&O::gamma, owner);
        graphicsGroup->addOption(&O::renderDistance, owner);
        graphicsGroup->addOption(&O::viewBobbing, owner);
        graphicsGroup->addOption(&O::graphics, owner);
        graphicsGroup->addOption(&O::fancyskies, owner);
        graphicsGroup->addOption(&O::animatetextures, owner);
        std::shared_ptr<OptionsGroup> experimental =
            graphics->createOptionsGroup("options.group.graphics.experimental");
        experimental->addOption(&O::hidegui, owner);
        experimental->addOptionIf(owner.getOptions().hardwareThreads <= 1, &O::worldsizelimit, owner);
        panes.push_back(graphics);
    }
    // Comes after all panes are made so that each gets the flag; it is added to the flags already
    // set, not put in their place.
    if (owner.getInputMode() == InputMode::MouseAndKeyboard) {
        for (const std::shared_ptr<PackedScrollContainer>& pane : panes) {
            pane->extraPaneFlags |= ScrollingPane::DraggableScrollBar;
        }
    }
}

// Marks the button at index as selected and makes the pane at the same index current. The flag
// user tells a choice made on the screen from the first selection in init.
void OptionsScreen::selectCategory(int32_t index, bool user) {
    for (size_t i = 0; i < categoryButtons.size(); ++i) {
        CategoryButton* button = categoryButtons[i].get();
        const bool value = static_cast<int32_t>(i) == index;
        if (value) {
            selectedCategory = button;
        }
        // Only buttons whose state changes are told, so choosing the same category twice sends no
        // highlight change.
        if (button->selected != value) {
            button->selected = value;
            button->onHighlightChanged();
        }
    }
    // Choosing the skins by hand starts a new visit with its own id, empty without a platform.
    // Mode 2 is left out because index 1 is the input pane there.
    if (mode != 2 && index == 1 && user && client != nullptr) {
        AppPlatform* platform = client->getPlatform();
        skinVisitId = platform != nullptr ? platform->createUUID() : std::string();
        // skinsPane may point to the plain notice pane, which has no title to set; the cast then
        // gives null.
        if (auto* picker = dynamic_cast<SkinsPaneStandard*>(skinsPane)) {
            picker->setTitle(skinVisitId);
        }
        if (SnoopClient* snoop = client->getSnoopClient()) {
            snoop->postEvent("OpenSkinPane", {{"skinStoreId", skinVisitId}});
        }
    }
    // An index without a pane leaves the current pane as it was.
    if (index >= 0 && static_cast<size_t>(index) < panes.size()) {
        currentPane = panes[static_cast<size_t>(index)].get();
    }
    if (client != nullptr && client->getInputMode() == InputMode::GamePad) {
        _updateFocusHighlight();
    }
}

void OptionsScreen::buttonClicked(Button* button) {
    if (button == nullptr) {
        return;
    }
    if (button == backButton.get()) {
        _leave();
        return;
    }
    // The distance from the first id is the index into both categoryButtons and panes. The second
    // button gives 1: the skins in mode 0, the input options in mode 2.
    if (button->id >= kFirstCategoryId && button->id <= 6 && button != header.get()) {
        selectCategory(button->id - kFirstCategoryId, true);
    }
}

void OptionsScreen::_leave() {
    ScreenChooser* chooser = client != nullptr ? client->getScreenChooser() : nullptr;
    if (chooser == nullptr) {
        return;
    }
    if (fromGame) {
        chooser->showPauseScreen();
    } else {
        chooser->showStartMenuScreen();
    }
}

// Lists the current pane's rows in order by opening its containers one level deep; a child that is
// no container counts as a row itself. Two groups of 6 and 2 children give rows 0 to 7, with row 6
// the first of the second group. rowFocusIndex counts in this list, which is built anew on each
// call.
std::vector<GuiElement*> OptionsScreen::_focusableRows() const {
    std::vector<GuiElement*> rows;
    if (currentPane == nullptr) {
        return rows;
    }
    for (const std::shared_ptr<GuiElement>& child : currentPane->getChildren()) {
        if (child->isContainer()) {
            for (const std::shared_ptr<GuiElement>& row :
                 static_cast<const GuiElementContainer&>(*child).getChildren()) {
                rows.push_back(row.get());
            }
        } else {
            rows.push_back(child.get());
        }
    }
    return rows;
}

int32_t OptionsScreen::_countFocusableRows() const {
    return static_cast<int32_t>(_focusableRows().size());
}

// Moves one step forward for direction 2 and back for 1, wrapping at both ends. In the column this
// switches the category at once; in the pane it moves the highlighted row.
void OptionsScreen::_moveFocus(int32_t direction) {
    if (focusState == 0) {
        if (categoryButtons.empty()) {
            return;
        }
        const auto n = static_cast<int32_t>(categoryButtons.size());
        int32_t index = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (categoryButtons[static_cast<size_t>(i)].get() == selectedCategory) {
                index = i;
            }
        }
        if (direction == 2) {
            selectCategory((index + 1) % n, true);
        } else if (direction == 1) {
            // Adding n before the step keeps the remainder from going negative: from the first of
            // 4 buttons, (0 + 4 - 1) % 4 gives 3, the last.
            selectCategory((index + n - 1) % n, true);
        }
        return;
    }
    const int32_t n = _countFocusableRows();
    if (direction == 1) {
        --rowFocusIndex;
        if (rowFocusIndex < 0) {
            rowFocusIndex = n - 1;
        }
    } else if (direction == 2) {
        ++rowFocusIndex;
        if (rowFocusIndex >= n) {
            rowFocusIndex = 0;
        }
    }
    _updateFocusHighlight();
}

// Brings the rows in line with rowFocusIndex. An index of -1 matches no row and so clears the
// highlight; a matching row is also scrolled into view, even if it was highlighted before.
void OptionsScreen::_updateFocusHighlight() {
    const std::vector<GuiElement*> rows = _focusableRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool value = static_cast<int32_t>(i) == rowFocusIndex;
        if (rows[i]->highlighted != value) {
            rows[i]->highlighted = value;
            rows[i]->onHighlightChanged();
        }
        if (value && currentPane != nullptr) {
            currentPane->scrollIntoView(*rows[i]);
        }
    }
}

// Sets only the row index and the highlight; the caller changes focusState itself. Entering starts
// at the first row with a click, leaving is silent.
void OptionsScreen::_setPaneFocus(bool enter) {
    if (enter) {
        if (client != nullptr) {
            client->playUI("random.click", 1.0f, 1.0f);
        }
        rowFocusIndex = 0;
    } else {
        rowFocusIndex = -1;
    }
    _updateFocusHighlight();
}

void OptionsScreen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    const uint16_t ok = _buttonId("button.menu_ok");
    const uint16_t cancel = _buttonId("button.menu_cancel");
    // The press that enters the pane stops at this branch, so it does not also set off the first
    // row.
    if (focusState == 0 && buttonId == ok) {
        focusState = 1;
        _setPaneFocus(true);
    } else if (focusState == 1 && currentPane != nullptr) {
        // The keyboard layout row has no action in the pane: the screen opens the layout form
        // itself and keeps the press from the pane.
        if (keyboardLayoutButton != nullptr && keyboardLayoutRow != nullptr &&
            keyboardLayoutRow->highlighted && buttonId == ok) {
            if (ScreenChooser* chooser = owner.getScreenChooser()) {
                chooser->showKeyboardLayoutScreen();
                return;
            }
        } else {
            currentPane->handleButtonPress(owner, buttonId);
        }
    }
    // Comes after the pane has had the cancel press, so a row that gave up its selection on it no
    // longer counts below.
    if (buttonId == cancel) {
        bool rowSelected = false;
        for (GuiElement* row : _focusableRows()) {
            rowSelected = rowSelected || row->isSelected();
        }
        // Goes back when there is no column to return to, when the focus is in the column already,
        // or when a row is still selected. Otherwise cancel only steps from the rows to the
        // column.
        if (mode == 1 || focusState == 0 || rowSelected) {
            (void)handleBack(false);
            return;
        }
        focusState = 0;
        _setPaneFocus(false);
    }
    if (buttonId == _buttonId("button.menu_right") || buttonId == _buttonId("button.menu_down")) {
        _moveFocus(2);
    } else if (buttonId == _buttonId("button.menu_left") || buttonId == _buttonId("button.menu_up")) {
        _moveFocus(1);
    }
}

bool OptionsScreen::handleBack(bool isDown) {
    return _backOnRelease(isDown);
}

void OptionsScreen::backReleased() {
    // A pane that holds the focus gets the back first; the screen closes only if the pane does not
    // take it.
    if (client != nullptr && currentPane != nullptr && currentPane->hasFocus() &&
        currentPane->handleBack(*client, false)) {
        return;
    }
    _leave();
}

// The layout button lives on as a member while another category is shown, and keeps its place.
// Without this test a press on that spot in another pane would hit it.
bool OptionsScreen::_keyboardLayoutInCurrentPane() const {
    if (keyboardLayoutRow == nullptr) {
        return false;
    }
    for (GuiElement* row : _focusableRows()) {
        if (row == keyboardLayoutRow.get()) {
            return true;
        }
    }
    return false;
}

void OptionsScreen::pointerPressed(int32_t x, int32_t y) {
    if (client == nullptr) {
        return;
    }
    // A pane with focus takes the press before all else, then the layout button, then the pane as
    // a whole. The base class gets the press in each of these cases, for the header and category
    // buttons.
    if (currentPane != nullptr && currentPane->hasFocus()) {
        currentPane->focusedPointerPressed(*client, x, y);
    } else if (_keyboardLayoutInCurrentPane() && keyboardLayoutButton->pointInside(x, y)) {
        keyboardLayoutPressed = true;
        (void)keyboardLayoutButton->togglePressed();
    } else if (currentPane != nullptr) {
        currentPane->pointerPressed(*client, x, y);
    }
    Screen::pointerPressed(x, y);
}

void OptionsScreen::pointerReleased(int32_t x, int32_t y) {
    if (client == nullptr) {
        return;
    }
    if (currentPane != nullptr && currentPane->hasFocus()) {
        currentPane->focusedPointerReleased(*client, x, y);
    } else if (!keyboardLayoutPressed) {
        if (currentPane != nullptr) {
            currentPane->pointerReleased(*client, x, y);
        }
    } else if (keyboardLayoutButton->pointInside(x, y)) {
        keyboardLayoutPressed = false;
        if (ScreenChooser* chooser = client->getScreenChooser()) {
            chooser->showKeyboardLayoutScreen();
            return;
        }
    } else {
        // Let go outside the button: the pressed look is toggled back and nothing opens.
        keyboardLayoutPressed = false;
        (void)keyboardLayoutButton->togglePressed();
    }
    Screen::pointerReleased(x, y);
}

void OptionsScreen::directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) {
    directionRepeated(stick, direction, msSinceLastChange);
}

void OptionsScreen::directionRepeated(int32_t stick, int32_t direction, int32_t /*msSinceLastChange*/) {
    if (stick != 1) {
        return;
    }
    // The pane sees the direction first, and its answer is not used: _moveFocus runs as well, but
    // changes rows only for directions 1 and 2.
    if (focusState == 1 && currentPane != nullptr) {
        (void)currentPane->handleNavigation(stick, direction);
    }
    _moveFocus(direction);
}

bool OptionsScreen::handleScroll(float delta) {
    ScrollingPane* scrolling = currentPane != nullptr ? currentPane->getPane() : nullptr;
    return scrolling != nullptr && scrolling->handleScrollbarDrag(delta, false);
}

void OptionsScreen::handleTextChar(const std::string& text, bool provisional) {
    if (currentPane != nullptr && client != nullptr) {
        currentPane->handleTextChar(*client, text, provisional);
    }
}

void OptionsScreen::setTextboxText(const std::string& text) {
    if (currentPane != nullptr) {
        currentPane->setTextboxText(text);
    }
}

void OptionsScreen::setKeyboardHeight(int32_t keyboardHeight) {
    if (currentPane != nullptr && client != nullptr) {
        currentPane->setKeyboardHeight(*client, keyboardHeight);
    }
}

void OptionsScreen::tick() {
    // Without a column, as in mode 1, the focus has to be in the rows. Set on every tick, so a pad
    // works on the pane without an OK press to enter it.
    if (categoryButtons.empty()) {
        focusState = 1;
    }
    if (currentPane != nullptr && client != nullptr) {
        currentPane->tick(*client);
    }
    Screen::tick();
}

void OptionsScreen::setupPositions() {
    if (header == nullptr || client == nullptr) {
        return;
    }
    const bool mouse = client->getInputMode() == InputMode::MouseAndKeyboard;
    // With a mouse, 10 units stay free at the right edge. Both layouts below end their panes at
    // width - g, so a width of 320 gives a right edge of 310.
    const int32_t g = mouse ? 10 : 0;
    header->x = 0;
    header->y = 0;
    header->width = width;
    header->height = backButton->height + 8;
    const int32_t headerHeight = header->height;
    if (mode != 1) {
        const auto n = static_cast<int32_t>(categoryButtons.size());
        // Halves the height left over by the header and the buttons, with 2 units counted per
        // button, to centre the column. The buttons then follow in steps of 29, so the third is 58
        // below the first.
        const int32_t top = (height - 1 - 2 * n - kCategorySize * n - headerHeight) / 2;
        for (int32_t i = 0; i < n; ++i) {
            CategoryButton& button = *categoryButtons[static_cast<size_t>(i)];
            button.x = 5;
            button.y = top + headerHeight + 3 + 29 * i;
        }
        const int32_t first = categoryButtons.empty() ? kCategorySize : categoryButtons.front()->width;
        // All panes are placed, not just the current one, because selectCategory switches between
        // them without a new layout.
        for (const std::shared_ptr<PackedScrollContainer>& pane : panes) {
            pane->x = first + 20;
            pane->y = headerHeight + 3;
            pane->width = width - first - g - 20;
            pane->height = height - headerHeight - 3;
            pane->setupPositions();
        }
    } else {
        for (const std::shared_ptr<PackedScrollContainer>& pane : panes) {
            pane->x = 48;
            pane->y = headerHeight;
            pane->width = width - 48 - g;
            pane->height = height - headerHeight;
            pane->setupPositions();
        }
    }
    const bool gamePad = client->getInputMode() == InputMode::GamePad;
    // A pad goes back with its cancel button, so the one on screen is hidden. Its height still
    // sets that of the header.
    backButton->active = !gamePad;
    backButton->visible = !gamePad;
    if (gamePad) {
        _updateFocusHighlight();
    }
}

void OptionsScreen::renderCategoryColumn() {
    // The buttons start at x 5, so the extra 10 leaves a margin of 5 on either side of them.
    fill(0.0f, 0.0f, static_cast<float>(kCategorySize + 10), static_cast<float>(height),
         Color(149.0f / 255.0f, 135.0f / 255.0f, 130.0f / 255.0f, 1.0f));
}

void OptionsScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (client == nullptr) {
        return;
    }
    // A pane with focus draws the whole picture alone: no background, header, buttons or hints.
    if (currentPane != nullptr && currentPane->hasFocus()) {
        currentPane->renderFocused(*client, pointerX, pointerY);
        return;
    }
    if (!fromGame && renderGameBehind()) {
        renderMenuBackground(partialTicks);
    }
    if (mode != 1) {
        renderBackground();
        renderCategoryColumn();
    }
    Screen::render(pointerX, pointerY, partialTicks);
    if (currentPane != nullptr) {
        // The pane gets the pointer read afresh from the client and turned into GUI units, not the
        // position passed in.
        int32_t gx = client->getMouseX();
        int32_t gy = client->getMouseY();
        toGuiCoordinates(gx, gy);
        currentPane->render(*client, gx, gy);
    }
    if (controllerButtonRenderer != nullptr && font != nullptr) {
        const auto y = static_cast<int32_t>(static_cast<float>(height) * 0.92f);
        // The hints share a line at 92% of the height, 220 for a height of 240. Each later one is
        // moved right by the measured width of the texts before it, so they keep apart in any
        // font.
        controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(static_cast<float>(width) * 0.01f), y,
                                                   0, "Select");
        controllerButtonRenderer->renderButtonHint(
            font->width("Select") + static_cast<int32_t>(static_cast<float>(width) * 0.06f), y, 1, "Back");
        if (mode != 1) {
            controllerButtonRenderer->renderLeftRightHint(
                font->width("Back") + font->width("Select") +
                    static_cast<int32_t>(static_cast<float>(width) * 0.075f) + 10,
                y, "Left/Right Adjust slider");
        }
    }
}
