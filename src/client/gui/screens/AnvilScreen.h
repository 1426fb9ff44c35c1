#pragma once

#include "Core/Math/TilePos.h"
#include "client/gui/IntRect.h"
#include "client/gui/components/InventoryPane.h"
#include "client/gui/screens/BaseContainerScreen.h"
#include "client/gui/screens/ContainerHold.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AnvilMenu;
class BlankButton;
class ImageButton;
class NinePatchLayer;
class Player;
class TextBox;
struct Color;
namespace Touch {
class THeader;
}

// An anvil's input, material and result cells with the name field and the
// cost line, beside the inventory pane. A chosen inventory stack goes into
// the selected cell (a tap one item, a hold a share of the stack); taking
// the result pays the levels, uses the material and, on the host, may wear
// the anvil. Closes when the anvil goes or the player dies.
//
// User-interface thread only.
class AnvilScreen : public BaseContainerScreen, public Touch::IInventoryPaneCallback {
public:
    static constexpr int32_t kInputId = 0;
    static constexpr int32_t kMaterialId = 1;
    static constexpr int32_t kResultId = 2;
    // The cursor's place for the name field.
    static constexpr int32_t kNameField = 3;
    static constexpr int32_t kCloseId = 4;
    static constexpr int32_t kHeaderId = 5;
    static constexpr int32_t kMaxNameLength = 30;
    static constexpr int32_t kCell = 26;
    static constexpr int32_t kSlotSize = 32;

    AnvilScreen(Player& player, const TilePos& position);
    ~AnvilScreen() override;

    using BaseContainerScreen::init;
    using Screen::render;
    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void tick() override;
    void buttonClicked(Button* button) override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    void handleButtonRelease(KubrinClient& owner, uint16_t buttonId) override;
    void pointerPressed(int32_t x, int32_t y) override;
    void pointerReleased(int32_t x, int32_t y) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    void directionRepeated(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    void handleTextChar(const std::string& text, bool provisional) override;
    void setTextboxText(const std::string& text) override;

    bool onItemSelected(Touch::InventoryPane& pane, int32_t index) override;
    bool isAllowed(int32_t index) override;
    void getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane& pane) override;

    // The open anvil menu; null once the player let go of it.
    AnvilMenu* anvilMenu() const;
    // Moves (part of) the stack of inventory slot `slot` into the selected
    // cell; true when the inventory's empty-slot count changed.
    bool moveIntoCell(int32_t slot);
    // Takes the stack of cell 0, 1 or 2 out (the result at its price).
    void takeFromCell(int32_t cell);
    // The cost line to draw and its colour; empty when none shows.
    std::string costLine(Color& color) const;
    // The press-and-hold step for the held cell and time.
    void updateHold(int32_t cell, int32_t heldMs);
    void rebuildLists();

    Player& player;
    TilePos position;
    std::unique_ptr<ImageButton> closeButton;
    std::unique_ptr<Touch::THeader> header;
    std::array<std::unique_ptr<BlankButton>, 3> cells;
    std::unique_ptr<TextBox> nameField;
    std::unique_ptr<Touch::InventoryPane> pane;
    std::unique_ptr<NinePatchLayer> backgroundLayer;
    std::unique_ptr<NinePatchLayer> cellLayer;
    std::unique_ptr<NinePatchLayer> highlightLayer;
    std::unique_ptr<NinePatchLayer> paneFrameLayer;
    std::vector<const ItemInstance*> displayItems;
    std::vector<int32_t> displaySlots;
    IntRect paneArea;
    int32_t selectedCell = 0;
    int32_t cursor = 0;
    bool anvilFocused = true;
    bool inventoryChanged = false;
    // The held time as last reported, the percentage and the game-pad OK
    // press.
    ContainerHold hold{0};

private:
    int32_t _takeAmount(const ItemInstance& source, int32_t room) const;
    void _setCell(int32_t cell, const ItemInstance& stack);
    void _moveCursor(int32_t direction);
    bool _paneFocused() const;
    void _renderCells();
};
