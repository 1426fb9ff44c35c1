#pragma once

#include "client/gui/components/CategoryButton.h"
#include "client/gui/screens/Screen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GuiElement;
class NinePatchLayer;
class OptionsItem;
class OptionsPane;
class PackedScrollContainer;
namespace Touch {
class HeaderButton;
class THeader;
} // namespace Touch

// The client's settings as rows of controls in panes, one pane per
// category (game, skins, input, graphics) chosen by a column of category
// buttons, under a header with the title and a back button. Mode 0 has all
// four categories, mode 2 (the data-driven platforms) no skins, mode 1 only
// the skins pane. The options are saved when the screen goes.
class OptionsScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    static constexpr int32_t kCategorySize = 28;
    static constexpr int32_t kFirstCategoryId = 2;

    // `fromGame`: opened from the pause screen; `openSkins`: start on the
    // skins category.
    OptionsScreen(bool fromGame, bool openSkins, std::string skinVisitId, int32_t mode);
    ~OptionsScreen() override;

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    // Opened from a game, the sliders stand on the menu background: the
    // world (players, their names) would show through the rows.
    bool renderGameBehind() const override { return !fromGame && Screen::renderGameBehind(); }
    void tick() override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    // The release goes to a focused pane first, else leaves the screen.
    bool handleBack(bool isDown) override;
    void backReleased() override;
    void buttonClicked(Button* button) override;
    void pointerPressed(int32_t x, int32_t y) override;
    void pointerReleased(int32_t x, int32_t y) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    void directionRepeated(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    bool handleScroll(float delta) override;
    void handleTextChar(const std::string& text, bool provisional) override;
    void setTextboxText(const std::string& text) override;
    void setKeyboardHeight(int32_t keyboardHeight) override;

    virtual void createPanes();
    virtual void createCategoryButtons();
    virtual void renderCategoryColumn();

    void selectCategory(int32_t index, bool user);
    // 1 back or up, 2 forward or down.
    void _moveFocus(int32_t direction);
    void _updateFocusHighlight();
    void _setPaneFocus(bool enter);
    int32_t _countFocusableRows() const;
    // The rows of the current pane in focus order.
    std::vector<GuiElement*> _focusableRows() const;
    // Leaves as the back button does.
    void _leave();

    const bool fromGame;
    const bool openSkins;
    std::string skinVisitId;
    const int32_t mode;

    std::unique_ptr<Touch::THeader> header;
    std::unique_ptr<Touch::HeaderButton> backButton;
    std::unique_ptr<NinePatchLayer> categoryNormal;
    std::unique_ptr<NinePatchLayer> categorySelected;
    std::vector<std::unique_ptr<CategoryButton>> categoryButtons;
    CategoryButton* selectedCategory = nullptr;
    // Option panes, and the skin picker in the skins category.
    std::vector<std::shared_ptr<PackedScrollContainer>> panes;
    PackedScrollContainer* currentPane = nullptr;
    // The skins pane, when there is one.
    PackedScrollContainer* skinsPane = nullptr;
    int32_t focusState = 0;
    int32_t rowFocusIndex = -1;
    std::shared_ptr<Touch::HeaderButton> keyboardLayoutButton;
    std::shared_ptr<OptionsItem> keyboardLayoutRow;
    bool keyboardLayoutPressed = false;

private:
    std::shared_ptr<PackedScrollContainer> _makeSkinsPane(bool skinsOnly);
    bool _keyboardLayoutInCurrentPane() const;
};
