/*
 * Runs one form that either makes a new world or edits a saved one, as the mode set by the
 * constructor decides. init builds the widgets; setupPositions rebuilds the lists of raw pointers
 * to them and lays them out, and runs again when the advanced part opens or closes. Taps come in
 * through buttonClicked and focus choices through focusedElementActivated, and both share the same
 * choose functions. While creating, choices stay in members until _createWorld passes them to the
 * client. While editing, they go to storage as they are made, with tick catching a finished rename
 * and a turned always-day toggle.
 */
#include "client/gui/screens/CreateWorldScreen.h"

#include "Core/Threading/WorkerPool.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/Font.h"
#include "client/gui/NinePatch.h"
#include "client/gui/components/Button.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/Label.h"
#include "client/gui/components/OptionButton.h"
#include "client/gui/components/TButton.h"
#include "client/gui/components/TextBox.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/online/SnoopClient.h"
#include "client/renderer/texture/TextureManager.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "util/Util.h"
#include "world/level/LevelSettings.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/LevelStorageSource.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* kSpriteSheet = "gui/spritesheet.png";
constexpr int32_t kTitleId = 0;
constexpr int32_t kActionId = 2;
constexpr int32_t kBackId = 3;
constexpr int32_t kBlockerId = 9;
constexpr int32_t kAddServerId = 2626;
// Written as the day cycle's stop time to turn always day on; -1 turns it off, and a value above 0
// reads back as on.
constexpr int32_t kAlwaysDayStop = 5000;
// The least room between the game-mode buttons and the action button.
constexpr int32_t kActionGap = 4;

const char* headerKey(int32_t mode) {
    // The order of the keys has to follow the numeric values of Mode, here and in actionKey. The
    // mask keeps the index within the four entries.
    static const char* const keys[] = {"createWorldScreen.header.local", "createWorldScreen.header.tarrow",
                                       "createWorldScreen.header.tarrowReset",
                                       "createWorldScreen.header.editLocal"};
    return keys[mode & 3];
}

const char* actionKey(int32_t mode) {
    static const char* const keys[] = {"createWorldScreen.action.local", "createWorldScreen.action.tarrow",
                                       "createWorldScreen.action.tarrowReset",
                                       "createWorldScreen.action.editLocal"};
    return keys[mode & 3];
}

// The standard library may return 0 when the number is unknown; defaultWorldType then treats the
// device like one with a single thread.
uint32_t hardwareThreads() {
    static const uint32_t count = std::thread::hardware_concurrency();
    return count;
}

} // namespace

CreateWorldScreen::CreateWorldScreen(Mode mode, const QTVServerInfo& server)
    : mode(mode), serverInfo(server) {}

CreateWorldScreen::CreateWorldScreen(const WorldSummary& world) : mode(EditLocal), worldSummary(world) {}

CreateWorldScreen::~CreateWorldScreen() = default;

// Turns the typed text into a seed: a leading number is taken as it is, other text is hashed, and
// text that is blank after trimming gives defaultSeed.
int32_t CreateWorldScreen::seedFromText(const std::string& text, int32_t defaultSeed) {
    if (text.size() < 2) {
        return defaultSeed;
    }
    const std::string trimmed = Util::stringTrim(text, " \t\n\r");
    if (trimmed.empty()) {
        return defaultSeed;
    }
    int value = 0;
    // sscanf stops at the first character that does not fit, so "12abc" gives the seed 12 and
    // never reaches the hash.
    if (std::sscanf(trimmed.c_str(), "%d", &value) == 1) {
        return value;
    }
    uint32_t hash = 0;
    for (const char c : trimmed) {
        // The hash is unsigned so that it wraps in a defined way, and the cast through int8_t
        // gives bytes above 127 the same value on platforms with signed and unsigned char. The
        // same text therefore gives the same seed everywhere: "ab" is 97 * 31 + 98 = 3105.
        hash = hash * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    }
    return static_cast<int32_t>(hash);
}

std::string CreateWorldScreen::makeWorldId(double timeS, int64_t monotonic) {
    const int32_t millis = static_cast<int32_t>(timeS * 1000.0);
    // The milliseconds fill the upper half and the monotonic value is mixed into the lower bits.
    // With timeS 2.5 and monotonic 7 the value is 0x000009C400000007.
    const uint64_t value =
        (static_cast<uint64_t>(static_cast<int64_t>(millis)) << 32) ^ static_cast<uint64_t>(monotonic);
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) {
        // Lowest byte first, whatever the byte order of the machine: the example above becomes 07
        // 00 00 00 C4 09 00 00.
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    return Util::base64Encode(bytes, sizeof bytes);
}

// The result is an index into worldTypeButtons: 1, the infinite type, with two or more threads and
// no size limit, otherwise 0, the old type.
int32_t CreateWorldScreen::defaultWorldType(uint32_t threads, bool limit) {
    return threads >= 2 && !limit ? 1 : 0;
}

// Uses the steady clock, which does not jump when the system time is changed. Its starting point
// is unspecified, so the number is good for seeds and ids but is no date.
int64_t CreateWorldScreen::monotonicSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CreateWorldScreen::init() {
    KubrinClient& owner = *client;
    // Taken when the screen is set up, not when the world is made, so a blank seed box gives the
    // same seed however long the player waits.
    defaultSeed = static_cast<int32_t>(monotonicSeconds());
    gameType = _isEdit() ? worldSummary.gameType : (serverInfo.thirdText == "creative" ? 1 : 0);
    limitWorldSize = owner.findOptions() != nullptr && owner.getOptions().worldSizeLimit;
    worldType = defaultWorldType(hardwareThreads(), limitWorldSize);

    title = std::make_unique<Touch::THeader>(kTitleId, headerKey(mode));
    title->active = false;
    actionButton = std::make_unique<Touch::TButton>(kActionId, actionKey(mode), client);
    backButton = std::make_unique<Touch::HeaderButton>(kBackId, owner, "gui.back", false);
    // One button with two jobs: delete while editing, the switch for the advanced part while
    // creating. It shares its id with the back button, which is why the click handlers compare
    // pointers and not ids.
    advancedButton = std::make_unique<Touch::HeaderButton>(
        kBackId, owner, _isEdit() ? "createWorldScreen.delete" : "createWorldScreen.advanced", true,
        !_isEdit());
    nameBox = std::make_unique<TextBox>(owner, "createWorldScreen.levelName", 16, std::string(),
                                        TextBox::Callback(), 1);
    seedBox = std::make_unique<TextBox>(owner, "createWorldScreen.levelSeed", 15, kSeedCharacters,
                                        TextBox::Callback(), 2);
    nameBox->width = seedBox->width = 100;
    nameBox->height = seedBox->height = 18;
    const char* modeKeys[] = {"createWorldScreen.gameMode.survival", "createWorldScreen.gameMode.creative"};
    const char* typeKeys[] = {"generator.old", "generator.infinite", "generator.flat"};
    for (int i = 0; i < 2; ++i) {
        gameModeButtons[i] = std::make_unique<Touch::TButton>(10 + i, modeKeys[i], client, true);
    }
    // The order of these buttons matters: _createWorld casts the index of the chosen one straight
    // to GeneratorType.
    for (int i = 0; i < 3; ++i) {
        worldTypeButtons[i] = std::make_unique<Touch::TButton>(20 + i, typeKeys[i], client, true);
    }
    // An empty button laid over the infinite type when world size is limited; a tap on it starts
    // the message that the type is unsupported.
    blocker = std::make_unique<BlankButton>(kBlockerId);
    nameLabel = std::make_unique<Label>(owner, "createWorldScreen.levelName", kWhite, 0, 0, -1, true);
    seedLabel = std::make_unique<Label>(owner, "createWorldScreen.levelSeed", kWhite, 0, 0, -1, true);
    gameModeLabel = std::make_unique<Label>(owner, "createWorldScreen.gameMode", kWhite, 0, 0, -1, true);
    descriptionLabel = std::make_unique<Label>(owner, "", kWhite, 0, 0, 100, true);
    worldTypeLabel = std::make_unique<Label>(owner, "createWorldScreen.worldType", kWhite, 0, 0, -1, true);

    if (_isEdit()) {
        // Without a level storage source the data keeps its default values, and the widgets below
        // are set from those.
        LevelData data;
        if (LevelStorageSource* source = owner.getLevelStorageSource()) {
            data = source->getLevelData(worldSummary.id);
        }
        // While editing, the action button leads to the make-infinite screen, so it is offered
        // just for worlds with the limited generator.
        const bool limited = data.generator == GeneratorType::Limited;
        actionButton->visible = limited;
        actionButton->active = limited;
        nameBox->setText(worldSummary.name);
        seedBox->setText(Util::toString(worldSummary.seed));
        seedBox->visible = true;
        // The seed of a saved world is shown but cannot be edited.
        seedBox->active = false;
        advancedButton->normalColor = kRed;
        // Starts out equal to what the toggle shows, so the first tick finds no difference and
        // writes nothing.
        alwaysDaySaved = data.dayCycleStopTime > 0;
        alwaysDayToggle = std::make_unique<OptionButton>(alwaysDaySaved);
        ImageDef image;
        image.textureName = "gui/touchgui.png";
        image.width = 38.0f;
        image.height = 20.0f;
        image.source = {160, 206, 38, 20};
        image.hasSource = true;
        alwaysDayToggle->setImageDef(image, true);
        alwaysDayLabel =
            std::make_unique<Label>(owner, "createWorldScreen.alwaysDay", kWhite, 0, 0, -1, true);
    } else {
        nameBox->setText(serverInfo.name);
        seedBox->visible = false;
        seedBox->active = false;
    }
    // In the other modes addServerButton stays null, and the layout and list code tests for that.
    if (mode == Local) {
        addServerButton = std::make_unique<ImageWithBackground>(kAddServerId, std::string());
        ImageDef icon;
        icon.textureName = "gui/gui.png";
        icon.width = 11.0f;
        icon.height = 11.0f;
        icon.source = {194, 21, 11, 11};
        icon.hasSource = true;
        addServerButton->setImageDef(icon, false);
    }
    // Without textures the panel stays null, and render then leaves out the background behind the
    // form and the message.
    if (TextureManager* textures = owner.getTextures()) {
        panel = NinePatchFactory(*textures, kSpriteSheet).createLayer({34, 43, 14, 14}, 3, 3, 32, 32);
        for (auto& button : gameModeButtons) {
            button->setBackground(owner, kSpriteSheet, {8, 32, 8, 8}, {0, 32, 8, 7}, 66, 26);
        }
        for (auto& button : worldTypeButtons) {
            button->setBackground(owner, kSpriteSheet, {8, 32, 8, 8}, {0, 32, 8, 7}, 66, 26);
        }
        if (addServerButton != nullptr) {
            addServerButton->setBackground(*textures, 18, 18, {112, 0, 8, 67}, {120, 0, 8, 67}, kSpriteSheet);
        }
    }
    _selectButton(selectedGameMode, gameModeButtons[gameType == 1 ? 1 : 0].get());
    descriptionLabel->setText(_gameModeDescription());
    _selectButton(selectedWorldType, worldTypeButtons[worldType].get());
    if (limitWorldSize) {
        worldTypeButtons[1]->active = false;
    }
    textBoxes = {nameBox.get(), seedBox.get()};
    // A negative index asks _buildLists to pick the first focused element, which it can do once
    // the tab list exists.
    if (owner.getInputMode() == InputMode::GamePad) {
        tabElementIndex = -1;
    }
}

std::string CreateWorldScreen::_gameModeDescription() const {
    return gameType == 1 ? "createWorldScreen.gameMode.creative.desc"
                         : "createWorldScreen.gameMode.survival.desc";
}

// Moves the pressed look within a group of buttons, of which slot remembers the chosen one. The
// old button is let go before the new one is pressed, so passing the button that is already chosen
// leaves it pressed.
void CreateWorldScreen::_selectButton(Touch::TButton*& slot, Touch::TButton* button) {
    if (slot != nullptr) {
        slot->setPressed(false);
    }
    slot = button;
    if (slot != nullptr) {
        slot->setPressed(true);
    }
}

// Rebuilds the drawing and tab lists from the current mode, input mode and advanced state. The
// lists hold raw pointers to widgets owned by this screen's members, so a widget must not be
// replaced without building them again.
void CreateWorldScreen::_buildLists() {
    const bool gamePad = client != nullptr && client->getInputMode() == InputMode::GamePad;
    buttons = {title.get(), actionButton.get()};
    if (alwaysDayToggle != nullptr) {
        buttons.push_back(alwaysDayToggle.get());
    }
    // With a game pad there is no back button; handleButtonPress handles the cancel button
    // instead.
    if (!gamePad) {
        buttons.push_back(backButton.get());
    }
    buttons.push_back(advancedButton.get());
    buttons.push_back(gameModeButtons[0].get());
    buttons.push_back(gameModeButtons[1].get());
    if (advanced) {
        for (auto& button : worldTypeButtons) {
            buttons.push_back(button.get());
        }
        if (limitWorldSize) {
            // Added after the world type buttons, so render draws it over the one it covers.
            buttons.push_back(blocker.get());
        }
    }
    if (addServerButton != nullptr) {
        buttons.push_back(addServerButton.get());
    }

    tabButtons.clear();
    tabElements.clear();
    if (alwaysDayToggle != nullptr) {
        tabElements.push_back(alwaysDayToggle.get());
    }
    tabElements.push_back(advancedButton.get());
    if (gamePad) {
        tabElements.push_back(nameBox.get());
        if (advanced) {
            tabElements.push_back(seedBox.get());
        }
    } else {
        tabElements.push_back(backButton.get());
    }
    if (advanced) {
        for (auto& button : worldTypeButtons) {
            tabElements.push_back(button.get());
        }
    }
    // Flat worlds switch the game mode buttons off in _chooseWorldType, so with a game pad the
    // focus has to skip them while flat is chosen.
    if (!(gamePad && advanced && flatChosen)) {
        tabElements.push_back(gameModeButtons[0].get());
        tabElements.push_back(gameModeButtons[1].get());
    }
    if (!_isEdit()) {
        tabElements.push_back(actionButton.get());
    }
    if (addServerButton != nullptr) {
        tabElements.push_back(addServerButton.get());
    }
    if (tabElementIndex < 0 && gamePad) {
        // Both values land on the name box: the pad's list begins with the advanced button and the
        // name box, and the always-day toggle, when there is one, comes before them and shifts the
        // name box to 2.
        tabElementIndex = alwaysDayToggle != nullptr ? 2 : 1;
    }
    // Closing the advanced part shortens the list, so an index from the longer one may now lie
    // past its end.
    if (tabElementIndex >= static_cast<int32_t>(tabElements.size())) {
        tabElementIndex = 0;
    }
}

// Lays out the form from top to bottom. Later steps read the positions set by earlier ones, so the
// order matters: the title text needs the header buttons, and the description, toggle and panel
// need the mode and action buttons.
void CreateWorldScreen::setupPositions() {
    if (title == nullptr) {
        Screen::setupPositions();
        return;
    }
    const int32_t w = width;
    const int32_t h = height;
    _buildLists();
    // Repeated on each layout, so that the infinite type stays off for as long as world size is
    // limited.
    if (limitWorldSize) {
        worldTypeButtons[1]->active = false;
    }
    if (!_isEdit()) {
        seedBox->visible = advanced;
        seedBox->active = advanced;
    }
    title->x = 0;
    title->y = 0;
    title->width = w;
    title->height = 26;
    advancedButton->x = w - advancedButton->width - 4;
    if (addServerButton != nullptr) {
        // The add-server button is a square with the height of the advanced button, and stands to
        // its left with a gap of 4.
        addServerButton->width = advancedButton->height;
        addServerButton->height = advancedButton->height;
        addServerButton->x = w - addServerButton->width - advancedButton->width - 8;
        addServerButton->y = 4;
    }
    _placeTitleText();
    actionButton->x = w / 2;
    actionButton->y = h / 2 + 46;
    actionButton->width = static_cast<int32_t>(static_cast<float>(w) * 0.43478262f);
    nameLabel->x = 11;
    nameLabel->y = 26 + 15;
    nameBox->x = 10;
    nameBox->y = nameLabel->y + 10;
    seedLabel->x = w / 2 + 5;
    seedLabel->y = nameLabel->y;
    seedBox->x = seedLabel->x - 1;
    seedBox->y = seedLabel->y + 10;
    gameModeLabel->x = 11;
    // Opening the advanced part moves the game modes down to make room for the world types. With h
    // = 240 the label goes from 118 to 154, and the world type label takes 118.
    gameModeLabel->y = h / 2 - (advanced ? 0 : 36) + 34;
    // Never narrower than a caption with its margins: a wide font on a small
    // window would run the words out of their buttons.
    int32_t modeWidth = (w / 2 - 20) / 2;
    if (font != nullptr) {
        for (const auto& button : gameModeButtons) {
            modeWidth = std::max(modeWidth, font->width(button->message) + 10);
        }
    }
    const int32_t modeHeight = advanced ? 20 : 26;
    const int32_t modeY = gameModeLabel->y + (advanced ? 16 : 12);
    for (int i = 0; i < 2; ++i) {
        Touch::TButton& button = *gameModeButtons[i];
        button.width = modeWidth;
        button.height = modeHeight;
        button.y = modeY;
        button.x = i == 0 ? gameModeLabel->x - 1 : gameModeButtons[0]->x + modeWidth + 2;
    }
    // Buttons widened for their captions run past the middle on a small
    // window: the action button beside them then starts clear of them and
    // keeps its right edge.
    const Touch::TButton& lastMode = *gameModeButtons[1];
    const int32_t modesRight = lastMode.x + lastMode.width + kActionGap;
    // True when the two overlap vertically, which depends on the advanced part. With h = 240 the
    // action button starts at 166; the mode buttons span 130 to 156 when it is closed, clear
    // above, and 170 to 190 when it is open.
    const bool besideModes =
        actionButton->y < lastMode.y + lastMode.height && lastMode.y < actionButton->y + actionButton->height;
    if (besideModes && actionButton->x < modesRight) {
        // The width is cut first because it needs the old x. With w = 320 and mode buttons 90
        // wide, modesRight is 196: the action button goes from x 160 and width 139 to x 196 and
        // width 103, and still ends at 299.
        actionButton->width = std::max(actionButton->width - (modesRight - actionButton->x), 1);
        actionButton->x = modesRight;
    }
    worldTypeLabel->x = 11;
    worldTypeLabel->y = h / 2 - 2;
    for (int i = 0; i < 3; ++i) {
        Touch::TButton& button = *worldTypeButtons[i];
        button.width = modeWidth + 5;
        button.height = modeHeight;
        button.y = worldTypeLabel->y + 12;
        // Each button starts 5 after the end of the one before, so the row has to be placed from
        // left to right.
        button.x =
            i == 0 ? worldTypeLabel->x + 1 : worldTypeButtons[i - 1]->x + worldTypeButtons[i - 1]->width + 5;
    }
    // Matches the infinite button exactly, so it has to follow the loop that places that button.
    blocker->x = worldTypeButtons[1]->x;
    blocker->y = worldTypeButtons[1]->y;
    blocker->width = worldTypeButtons[1]->width;
    blocker->height = worldTypeButtons[1]->height;
    _placeDescription();
    if (alwaysDayToggle != nullptr) {
        // Lines up the toggle's right edge with that of the game mode buttons, on the same row as
        // the action button.
        alwaysDayToggle->x = gameModeButtons[1]->x + gameModeButtons[1]->width - alwaysDayToggle->width;
        alwaysDayToggle->y = actionButton->y;
        alwaysDayLabel->x = 11;
        alwaysDayLabel->y = alwaysDayToggle->y + 6;
    }
    panelY = nameLabel->y - 5;
    // The panel reaches 5 above the name label and 5 below the action button, hence the 10.
    panelHeight = actionButton->y + actionButton->height - nameLabel->y + 10;
    if (panel != nullptr) {
        panel->setSize(static_cast<float>(w - 10), static_cast<float>(panelHeight));
    }
    Screen::setupPositions();
}

void CreateWorldScreen::_placeTitleText() {
    // Centred on the screen, or, when that would put it under a header
    // button, centred in the room between them.
    title->labelX = Touch::THeader::kCentred;
    if (font == nullptr) {
        return;
    }
    const int32_t textWidth = font->width(title->message);
    const int32_t left = backButton->x + backButton->width + 2;
    const int32_t right = (addServerButton != nullptr ? addServerButton->x : advancedButton->x) - 2;
    const int32_t centre = title->x + title->width / 2;
    // The right half is textWidth - textWidth / 2 so that an odd width is not counted one short.
    // With room from 60 to 200 and a centre of 160, a text 100 wide would end at 210, so its
    // centre moves to 130 and it spans 80 to 180.
    if (centre - textWidth / 2 < left || centre + textWidth - textWidth / 2 > right) {
        title->labelX = (left + right) / 2;
    }
}

// Separate from setupPositions because _chooseGameMode changes the text, and with it perhaps the
// height, without a new layout of the whole form.
void CreateWorldScreen::_placeDescription() {
    const int32_t w = width;
    const int32_t top = height / 2 - 2;
    descriptionLabel->setWidth(w / 4 - 10);
    // The label has to be laid out at its new width before its width and height are read below.
    descriptionLabel->setupPositions();
    descriptionLabel->x = 3 * w / 4 - descriptionLabel->width / 2 - 3;
    descriptionLabel->y = top;
    // On a small window the narrow column runs into the action button: the
    // text then takes the panel's whole width right of the game modes, and
    // rises into the free space above when it is still too tall.
    const int32_t left = gameModeButtons[1]->x + gameModeButtons[1]->width + 6;
    const int32_t bottom = actionButton->y - 2;
    if (descriptionLabel->x < left || top + descriptionLabel->height > bottom) {
        descriptionLabel->setWidth(std::max(w - 12 - left, 1));
        descriptionLabel->setupPositions();
        descriptionLabel->x = left;
        // With h = 240, top is 118 and bottom 164, so a text 60 high rises to 104. It never goes
        // above the name label, even when it is too tall to fit.
        descriptionLabel->y = std::max(std::min(top, bottom - descriptionLabel->height), nameLabel->y);
    }
}

void CreateWorldScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (nameBox == nullptr) {
        Screen::render(pointerX, pointerY, partialTicks);
        return;
    }
    KubrinClient& owner = *client;
    TextBox* focused = _focusedBox();
    // While a text box has the focus, the form gives way to the focused look of the boxes; the
    // panel, labels and buttons are not drawn.
    if (focused != nullptr) {
        renderBackground();
        nameBox->renderFocused(owner, pointerX, pointerY);
        seedBox->renderFocused(owner, pointerX, pointerY);
    } else {
        renderMenuBackground(partialTicks);
        if (panel != nullptr) {
            panel->draw(5.0f, static_cast<float>(panelY));
        }
        nameLabel->render(owner, pointerX, pointerY);
        nameBox->render(owner, pointerX, pointerY);
        gameModeLabel->render(owner, pointerX, pointerY);
        if (seedBox->visible) {
            seedLabel->render(owner, pointerX, pointerY);
            seedBox->render(owner, pointerX, pointerY);
        }
        // The labels are not in the button list, so this one has to be hidden along with its
        // toggle here.
        if (alwaysDayToggle != nullptr && alwaysDayToggle->visible) {
            alwaysDayLabel->render(owner, pointerX, pointerY);
        }
        if (advanced) {
            worldTypeLabel->render(owner, pointerX, pointerY);
        } else {
            descriptionLabel->render(owner, pointerX, pointerY);
        }
        for (Button* button : buttons) {
            if (button->visible) {
                button->render(owner, pointerX, pointerY);
            }
        }
    }
    if (font != nullptr && controllerButtonRenderer != nullptr) {
        const int32_t y = static_cast<int32_t>(static_cast<float>(height) * 0.9f);
        controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(static_cast<float>(width) * 0.033f),
                                                   y, 0, "Select");
        controllerButtonRenderer->renderButtonHint(
            font->width("Select") + static_cast<int32_t>(static_cast<float>(width) * 0.08f), y, 1, "Back");
    }
    if (messageTimer > 0 && font != nullptr) {
        // The message moves once per tick; blending the last two positions by partialTicks makes
        // it slide smoothly between them.
        const float y = messagePrevY + (messageY - messagePrevY) * partialTicks;
        const int32_t textWidth = std::min(font->width(kUnsupportedMessage), width / 2);
        const int32_t x = width / 2 - textWidth / 2;
        if (panel != nullptr) {
            NinePatchLayer* layer = panel.get();
            // The message borrows the form's panel as its background. The size is put back
            // afterwards because render does not set it for the form, and the next frame would
            // draw the form's panel at the size of the message.
            const float keepW = layer->getTargetWidth();
            const float keepH = layer->getTargetHeight();
            layer->setSize(static_cast<float>(textWidth + 20), 8.0f + 20.0f);
            layer->draw(static_cast<float>(x - 10), y - 10.0f);
            layer->setSize(keepW, keepH);
        }
        font->drawShadow(kUnsupportedMessage, static_cast<float>(x), y,
                         messageTimer == 109 || messageTimer == 110 ? kRed : kWhite);
    }
}

void CreateWorldScreen::tick() {
    Screen::tick();
    if (nameBox == nullptr) {
        return;
    }
    // Saved before the move, so that render has both ends of this tick's step.
    messagePrevY = messageY;
    if (messageTimer > 0) {
        --messageTimer;
        if (messageTimer > 60) {
            // Slides in by 40 percent of the distance left to 12: from -30 the first step reaches
            // -13.2.
            messageY += (12.0f - messageY) * 0.4f;
        } else {
            // For the last 60 ticks it moves up and out: from 12 the first step goes to -2.4.
            messageY -= messageY * 0.4f + 9.6f;
        }
        if (messageTimer == 0) {
            messageY = -30.0f;
            // Both positions are reset together, or the next message would begin with a slide from
            // the old place.
            messagePrevY = -30.0f;
        }
    }
    // The button's own pressed state is the source, whether a tap or togglePressed changed it. The
    // layout has to follow, since the lists and the seed box depend on advanced.
    if (!_isEdit() && advancedButton->pressed != advanced) {
        advanced = advancedButton->pressed;
        setupPositions();
    }
    if (_isEdit()) {
        const bool focused = nameBox->hasFocus();
        if (focused != nameBoxFocused) {
            nameBoxFocused = focused;
            // The rename runs once, on the tick that first sees the focus gone, not with each
            // typed character.
            if (!focused) {
                _commitRename();
            }
        }
        if (alwaysDayToggle != nullptr) {
            // While editing, this asks the stored world and not the pressed button, so the toggle
            // shows once creative has been saved.
            const bool creative = _getGameType() == 1;
            alwaysDayToggle->visible = creative;
            alwaysDayLabel->visible = creative;
            // The toggle also turns by itself (a press released off it, the
            // sticks): the world follows what it shows.
            _saveAlwaysDayShown();
        }
    }
}

// The input methods ask this first: while a box has the focus, key presses, pointer events and
// text go to it and not to the form. Null means that neither box has it.
TextBox* CreateWorldScreen::_focusedBox() const {
    if (nameBox != nullptr && nameBox->hasFocus()) {
        return nameBox.get();
    }
    if (seedBox != nullptr && seedBox->hasFocus()) {
        return seedBox.get();
    }
    return nullptr;
}

void CreateWorldScreen::_chooseGameMode(int32_t index, bool byFocus) {
    // On a flat world the buttons keep showing creative. The focused mode is just remembered, and
    // comes back when another world type is chosen.
    if (byFocus && worldType == 2) {
        gameType = index;
        return;
    }
    const bool same = selectedGameMode == gameModeButtons[index].get();
    gameType = index;
    if (!same) {
        descriptionLabel->setText(_gameModeDescription());
        _placeDescription();
        _selectButton(selectedGameMode, gameModeButtons[index].get());
        if (_isEdit()) {
            // A saved world is changed at once; there is no later confirmation. Choosing the mode
            // already selected does not come here, so it writes nothing.
            _applyGameType(index);
        }
    } else {
        // The mode is already chosen, so all that is left is to make sure its button still looks
        // pressed.
        gameModeButtons[index]->setPressed(true);
    }
}

void CreateWorldScreen::_chooseWorldType(int32_t index, bool byFocus) {
    worldType = index;
    flatChosen = index == 2;
    _selectButton(selectedWorldType, worldTypeButtons[index].get());
    for (auto& button : gameModeButtons) {
        button->active = !flatChosen;
    }
    // Flat shows creative without touching gameType. A player who had survival, picks flat and
    // then the old type gets survival back.
    _selectButton(selectedGameMode, gameModeButtons[flatChosen ? 1 : (gameType == 1 ? 1 : 0)].get());
    // The tab list depends on flatChosen when a game pad is used, so it has to be built again
    // here.
    if (byFocus && client != nullptr && client->getInputMode() == InputMode::GamePad) {
        setupPositions();
    }
}

// Finds the widget by comparing pointers. button is known not to be null, so an add-server button
// or toggle that was never made cannot match.
void CreateWorldScreen::buttonClicked(Button* button) {
    if (button == nullptr || nameBox == nullptr) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (button == gameModeButtons[i].get()) {
            _chooseGameMode(i, false);
            return;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (button == worldTypeButtons[i].get()) {
            _chooseWorldType(i, false);
            return;
        }
    }
    if (button == blocker.get()) {
        messageTimer = 120;
    } else if (button == actionButton.get()) {
        if (mode == Local) {
            _createWorld();
        } else {
            _performAction();
        }
    } else if (button == backButton.get()) {
        _goBack();
    } else if (button == advancedButton.get()) {
        // While creating there is nothing to do here: tick notices the changed pressed state and
        // opens or closes the advanced part.
        if (_isEdit() && client != nullptr) {
            client->getScreenChooser()->showDeleteWorldScreen(worldSummary);
        }
    } else if (button == addServerButton.get() && client != nullptr) {
        client->getScreenChooser()->showAddExternalServerScreen();
    } else if (button == alwaysDayToggle.get()) {
        // Its press has turned it already.
        _saveAlwaysDayShown();
    }
}

bool CreateWorldScreen::focusedElementActivated(GuiElement* element) {
    if (element == nullptr || nameBox == nullptr) {
        return false;
    }
    if (element == backButton.get()) {
        _goBack();
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (element == gameModeButtons[i].get()) {
            _chooseGameMode(i, true);
            return worldType != 2;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (element == worldTypeButtons[i].get()) {
            // The infinite type can be focused even when the size limit has switched it off;
            // activating it then changes nothing.
            if (worldTypeButtons[i]->active) {
                _chooseWorldType(i, true);
            }
            return true;
        }
    }
    if (element == nameBox.get() || element == seedBox.get()) {
        static_cast<TextBox*>(element)->focus(*client);
        return true;
    }
    if (element == actionButton.get()) {
        if (mode == Local) {
            _createWorld();
        } else {
            _performAction();
        }
        return true;
    }
    if (element == advancedButton.get()) {
        if (_isEdit()) {
            client->getScreenChooser()->showDeleteWorldScreen(worldSummary);
        } else {
            // No click has turned the button on this path, so it is turned here, and the next tick
            // applies it.
            advancedButton->togglePressed();
        }
        return true;
    }
    if (element == addServerButton.get()) {
        client->getScreenChooser()->showAddExternalServerScreen();
        return false;
    }
    return false;
}

// The press is swallowed and the release acts. A focused text box may use the release first, for
// instance in place of leaving the screen.
bool CreateWorldScreen::handleBack(bool isDown) {
    if (isDown) {
        return true;
    }
    if (_focusedBox() != nullptr) {
        if (seedBox->handleBack(*client, isDown) || nameBox->handleBack(*client, isDown)) {
            return true;
        }
    }
    _goBack();
    return true;
}

void CreateWorldScreen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    if (TextBox* box = _focusedBox()) {
        box->handleButtonPress(owner, buttonId);
        return;
    }
    // Tested after the focused box, so cancel goes to the box while one has the focus and does not
    // leave the screen.
    if (buttonId == _buttonId("button.menu_cancel")) {
        _goBack();
        return;
    }
    if (alwaysDayToggle != nullptr && alwaysDayToggle->highlighted) {
        alwaysDayToggle->handleButtonPress(owner, buttonId);
        // Saved right after the toggle has handled the button; if it did not turn, the comparison
        // inside finds nothing to write.
        _saveAlwaysDayShown();
        return;
    }
    Screen::handleButtonPress(owner, buttonId);
}

void CreateWorldScreen::pointerPressed(int32_t x, int32_t y) {
    if (TextBox* box = _focusedBox()) {
        box->focusedPointerPressed(*client, x, y);
        return;
    }
    if (nameBox != nullptr) {
        // Neither box is in the button list, so both have to be given the press here before the
        // base screen handles the rest.
        nameBox->pointerPressed(*client, x, y);
        seedBox->pointerPressed(*client, x, y);
    }
    Screen::pointerPressed(x, y);
}

void CreateWorldScreen::pointerReleased(int32_t x, int32_t y) {
    if (TextBox* box = _focusedBox()) {
        box->focusedPointerReleased(*client, x, y);
        return;
    }
    if (nameBox != nullptr) {
        nameBox->pointerReleased(*client, x, y);
        seedBox->pointerReleased(*client, x, y);
    }
    Screen::pointerReleased(x, y);
}

void CreateWorldScreen::handleTextChar(const std::string& text, bool provisional) {
    if (TextBox* box = _focusedBox()) {
        box->handleTextChar(*client, text, provisional);
    }
}

void CreateWorldScreen::setTextboxText(const std::string& text) {
    if (TextBox* box = _focusedBox()) {
        box->setTextboxText(text);
    }
}

void CreateWorldScreen::setKeyboardHeight(int32_t keyboardHeight) {
    if (nameBox != nullptr) {
        nameBox->setKeyboardHeight(*client, keyboardHeight);
        seedBox->setKeyboardHeight(*client, keyboardHeight);
    }
}

void CreateWorldScreen::directionChanged(int32_t stick, int32_t direction, int32_t /*msSinceLastChange*/) {
    if (stick != 1) {
        return;
    }
    // Down and right go forward through the tab list, up and left go back.
    if (direction == 2 || direction == 4) {
        _selectNextTab();
    } else if (direction == 1 || direction == 3) {
        _selectPreviousTab();
    }
    updateTabSelection();
}

// Collects the form into LevelSettings and starts the game. The values of the advanced part count
// only while it is open; once closed, its seed and world type are ignored in favour of the
// defaults.
void CreateWorldScreen::_createWorld() {
    std::string name = nameBox->getText();
    if (name.empty()) {
        name = "Level";
    }
    // The folder id comes from clocks and not from the name, so two worlds may carry the same
    // name.
    const std::string folderId = makeWorldId(client->getTimeS(), monotonicSeconds());
    int32_t seed = defaultSeed;
    int32_t type = gameType;
    int32_t generator = defaultWorldType(hardwareThreads(), limitWorldSize);
    if (advanced) {
        seed = seedFromText(seedBox->getText(), defaultSeed);
        // A flat world is always creative, even if gameType still holds a remembered survival.
        type = worldType == 2 ? 1 : gameType;
        generator = worldType;
    }
    LevelSettings settings;
    settings.seed = seed;
    settings.gameType = type;
    settings.generator = static_cast<GeneratorType>(generator);
    settings.hasBeenLoadedInCreative = false;
    settings.spawnPos = LevelSettings::UNSET_POS;
    if (SnoopClient* snoop = client->getSnoopClient()) {
        // Flat is checked under creative because a flat world has just been given type 1 above.
        const char* modeText = type == 1 ? (advanced && worldType == 2 ? "flat" : "creative") : "survival";
        snoop->postEvent("CreateWorld", {{"gameSession", snoop->getSessionId(client->getPlatform())},
                                         {"gameMode", modeText},
                                         {"seed", seedBox->getText()}});
    }
    client->startGame(folderId, name, settings);
}

void CreateWorldScreen::_performAction() {
    if (!_isEdit() || client == nullptr) {
        return;
    }
    LevelStorageSource* source = client->getLevelStorageSource();
    if (source == nullptr) {
        return;
    }
    // Read again at the click, so the next screen gets the storage version the world has now.
    const LevelData data = source->getLevelData(worldSummary.id);
    client->getScreenChooser()->showMakeInfiniteScreen(worldSummary, data.storageVersion);
}

void CreateWorldScreen::_goBack() {
    ScreenChooser* chooser = client != nullptr ? client->getScreenChooser() : nullptr;
    if (chooser == nullptr) {
        return;
    }
    if (mode == Local || mode == EditLocal) {
        chooser->showPlayScreen(false);
    } else if (mode == TarrowReset) {
        chooser->showManageQTVServerScreen(serverInfo);
    } else {
        chooser->showHostedServerPlayScreen();
    }
}

// Opens the world's storage on first use and keeps it for later calls. The result may be null,
// which callers have to check; a failed opening is tried again on the next call.
LevelStorage* CreateWorldScreen::_storage() {
    if (levelStorage == nullptr && client != nullptr) {
        if (LevelStorageSource* source = client->getLevelStorageSource()) {
            levelStorage = source->createLevelStorage(worldSummary.id);
        }
    }
    return levelStorage.get();
}

// Applies the name left in the box. Blank text brings the old name back, and an unchanged name
// ends before storage is touched.
void CreateWorldScreen::_commitRename() {
    const std::string trimmed = Util::stringTrim(nameBox->getText());
    if (trimmed.empty()) {
        nameBox->setText(worldSummary.name);
        return;
    }
    nameBox->setText(trimmed);
    if (trimmed == worldSummary.name || client == nullptr) {
        return;
    }
    // The storage held by this screen is let go before the source renames the world; _storage
    // opens a new one when it is next needed.
    levelStorage.reset();
    LevelStorageSource* source = client->getLevelStorageSource();
    if (source != nullptr && source->renameLevel(worldSummary.id, trimmed).isOk()) {
        // Updated on success alone. After a failure the old name stays here, so the next loss of
        // focus tries the new one again.
        worldSummary.name = trimmed;
    }
}

// Converts a saved world to the given mode: first the level data, then the saved players, whose
// abilities are stored apart from it.
void CreateWorldScreen::_applyGameType(int32_t type) {
    LevelStorage* storage = _storage();
    if (storage == nullptr) {
        return;
    }
    // Loaded first so that the fields not changed below are written back as they were.
    LevelData data;
    (void)storage->loadLevelData(data);
    const bool creative = type == 1;
    data.gameType = type;
    data.spawnMobs = !creative;
    if (!creative) {
        // Always day goes with creative, so survival clears it in the data, in the toggle and in
        // alwaysDaySaved. If the three differed, the next tick would take it for a change by the
        // player and write again.
        data.dayCycleStopTime = -1;
        if (alwaysDayToggle != nullptr && alwaysDayToggle->isOn()) {
            alwaysDayToggle->toggle(client->getOptions());
        }
        alwaysDaySaved = false;
    }
    (void)storage->saveLevelData(data);
    for (const std::string& key : storage->getSavedPlayerNames()) {
        std::unique_ptr<CompoundTag> player = storage->loadPlayerData(key);
        // A player whose data cannot be loaded is skipped, and the others are still converted.
        if (player == nullptr) {
            continue;
        }
        auto abilities = std::make_unique<CompoundTag>();
        abilities->putByte("invulnerable", creative ? 1 : 0);
        abilities->putByte("flying", 0);
        abilities->putByte("mayfly", creative ? 1 : 0);
        abilities->putByte("instabuild", creative ? 1 : 0);
        // The whole abilities compound is replaced, so flying is off after a change in either
        // direction.
        player->putCompound("abilities", std::move(abilities));
        if (!creative) {
            // An empty inventory in the list form the player loader reads.
            player->put("Inventory", std::make_unique<ListTag>());
        }
        storage->savePlayerTag(key, player.get());
    }
    // Comes after the last save, so all the writes of this change have been issued before the IO
    // workers are synced.
    if (WorkerPool* pool = WorkerPool::instance()) {
        for (BackgroundWorker* worker : pool->getWorkers(WorkerRole::IO)) {
            worker->sync();
        }
    }
}

// While creating, the answer is the mode chosen on the form; while editing, it is read from the
// stored world, if there is a source to read from.
int32_t CreateWorldScreen::_getGameType() {
    if (!_isEdit() || client == nullptr || client->getLevelStorageSource() == nullptr) {
        return gameType;
    }
    return client->getLevelStorageSource()->getLevelData(worldSummary.id).gameType;
}

bool CreateWorldScreen::_isAlwaysDay() {
    if (client == nullptr || client->getLevelStorageSource() == nullptr) {
        return false;
    }
    return client->getLevelStorageSource()->getLevelData(worldSummary.id).dayCycleStopTime > 0;
}

void CreateWorldScreen::_setAlwaysDay(bool on) {
    LevelStorage* storage = _storage();
    // alwaysDaySaved keeps its old value here, so the difference remains and the next tick calls
    // this again.
    if (storage == nullptr) {
        return;
    }
    LevelData data;
    (void)storage->loadLevelData(data);
    data.dayCycleStopTime = on ? kAlwaysDayStop : -1;
    (void)storage->saveLevelData(data);
    // Not tried again each tick when the write fails.
    alwaysDaySaved = on;
}

// Writes just when the toggle and the last saved value differ, so the click, the button press and
// each tick can all call it without repeating a write.
void CreateWorldScreen::_saveAlwaysDayShown() {
    if (alwaysDayToggle != nullptr && alwaysDayToggle->isOn() != alwaysDaySaved) {
        _setAlwaysDay(alwaysDayToggle->isOn());
    }
}
