#pragma once

#include "client/gui/components/QTVServerInfo.h"
#include "client/gui/screens/Screen.h"
#include "world/level/storage/WorldSummary.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class BlankButton;
class ImageWithBackground;
class Label;
class LevelStorage;
class NinePatchLayer;
class OptionButton;
class TextBox;
namespace Touch {
class HeaderButton;
class TButton;
class THeader;
} // namespace Touch

// The form that creates a local world (name, game mode and, with Advanced,
// seed and world type) or a hosted server, resets a hosted server, or edits
// a stored world: renames it, switches its game mode and its always-day
// setting, and leads on to deleting it or making it infinite.
class CreateWorldScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    enum Mode : int32_t {
        Local = 0,
        Tarrow = 1,
        TarrowReset = 2,
        EditLocal = 3
    };

    static constexpr const char* kUnsupportedMessage = "Unsupported on this device!";
    // The 86 characters a seed may hold.
    static constexpr const char* kSeedCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                   "0123456789 ?^~'-_.,;<>!\"#&()=`[]{}";

    CreateWorldScreen(Mode mode, const QTVServerInfo& server);
    explicit CreateWorldScreen(const WorldSummary& world);
    ~CreateWorldScreen() override;

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void tick() override;
    void buttonClicked(Button* button) override;
    bool focusedElementActivated(GuiElement* element) override;
    bool handleBack(bool isDown) override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    void pointerPressed(int32_t x, int32_t y) override;
    void pointerReleased(int32_t x, int32_t y) override;
    void handleTextChar(const std::string& text, bool provisional) override;
    void setTextboxText(const std::string& text) override;
    void setKeyboardHeight(int32_t keyboardHeight) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;

    // The seed of the seed box's text: fewer than 2 characters, or only
    // blanks, give `defaultSeed`; a leading decimal number is taken as it
    // reads; any other text hashes (h = h * 31 + signed byte).
    static int32_t seedFromText(const std::string& text, int32_t defaultSeed);
    // 12 characters of Base64: the 8 little-endian bytes of
    // (int32(timeS * 1000) << 32) XOR monotonicSeconds.
    static std::string makeWorldId(double timeS, int64_t monotonicSeconds);
    // 1 (infinite) with at least two hardware threads and no size limit,
    // else 0 (old).
    static int32_t defaultWorldType(uint32_t hardwareThreads, bool limitWorldSize);
    // Whole seconds of the monotonic clock.
    static int64_t monotonicSeconds();

    Mode mode;
    QTVServerInfo serverInfo;
    WorldSummary worldSummary;
    int32_t defaultSeed = 0;
    int32_t gameType = 0;
    int32_t worldType = 1;
    bool advanced = false;
    bool flatChosen = false;
    bool limitWorldSize = false;
    bool nameBoxFocused = false;
    // What the world's "DayCycleStopTime" was last read or saved as.
    bool alwaysDaySaved = false;
    int32_t messageTimer = 0;
    float messageY = -24.0f;
    float messagePrevY = -24.0f;

    std::unique_ptr<Touch::THeader> title;
    std::unique_ptr<Touch::TButton> actionButton;
    std::unique_ptr<Touch::HeaderButton> backButton;
    // Advanced (a toggle), or Delete in the edit form.
    std::unique_ptr<Touch::HeaderButton> advancedButton;
    std::unique_ptr<TextBox> nameBox;
    std::unique_ptr<TextBox> seedBox;
    std::array<std::unique_ptr<Touch::TButton>, 2> gameModeButtons;
    std::array<std::unique_ptr<Touch::TButton>, 3> worldTypeButtons;
    std::unique_ptr<BlankButton> blocker;
    std::unique_ptr<OptionButton> alwaysDayToggle;
    std::unique_ptr<ImageWithBackground> addServerButton;
    std::unique_ptr<Label> nameLabel;
    std::unique_ptr<Label> seedLabel;
    std::unique_ptr<Label> gameModeLabel;
    std::unique_ptr<Label> descriptionLabel;
    std::unique_ptr<Label> worldTypeLabel;
    std::unique_ptr<Label> alwaysDayLabel;
    std::unique_ptr<NinePatchLayer> panel;
    Touch::TButton* selectedGameMode = nullptr;
    Touch::TButton* selectedWorldType = nullptr;

    // The edit form's operations (public for the tests).
    void _commitRename();
    void _applyGameType(int32_t type);
    // Stores "DayCycleStopTime" 5000 (on) or -1 (off).
    void _setAlwaysDay(bool on);
    bool _isAlwaysDay();
    int32_t _getGameType();

private:
    void _createWorld();
    void _performAction();
    void _goBack();
    void _chooseGameMode(int32_t index, bool byFocus);
    void _chooseWorldType(int32_t index, bool byFocus);
    void _selectButton(Touch::TButton*& slot, Touch::TButton* button);
    std::string _gameModeDescription() const;
    LevelStorage* _storage();
    bool _isEdit() const { return mode == EditLocal; }
    TextBox* _focusedBox() const;
    void _buildLists();
    void _placeTitleText();
    void _placeDescription();
    // Saves the always-day toggle's state when the world holds the other.
    void _saveAlwaysDayShown();

    std::unique_ptr<LevelStorage> levelStorage;
    int32_t panelY = 0;
    int32_t panelHeight = 0;
};
