#pragma once

#include "client/gui/screens/SlotContainerScreen.h"

#include <cstdint>
#include <string>

class BrewingStandTileEntity;

// An open brewing stand: the inventory's ingredients and potions in the
// pane, the stand's ingredient slot above its three bottle slots, the
// bubbles and arrow of a running brew and the name of the selected stack.
//
// User-interface thread only.
class BrewingStandScreen : public SlotContainerScreen {
public:
    static constexpr int32_t kIngredient = 0;

    BrewingStandScreen(Player& player, BrewingStandTileEntity& stand);
    ~BrewingStandScreen() override;

    using SlotContainerScreen::init;
    using SlotContainerScreen::render;
    void init() override;
    void setupPositions() override;
    void tick() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void buttonClicked(Button* button) override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    void handleButtonRelease(KubrinClient& owner, uint16_t buttonId) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    void directionRepeated(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;

    bool isAllowed(int32_t index) override;

    // Whether the stack goes into the ingredient slot.
    static bool isIngredientStack(const ItemInstance& stack);
    static bool isPotionStack(const ItemInstance& stack);
    // The bubbles' height and the arrow's length for brew time t.
    static int32_t bubbleHeight(int32_t brewTime);
    static int32_t arrowHeight(int32_t brewTime);
    // The slot a game-pad direction leads to from a slot; -1 for none.
    static int32_t slotAfter(int32_t slot, int32_t direction);
    // Remakes the name under the middle bottle.
    void updateDescription();

    BrewingStandTileEntity& stand;
    std::string descriptionText;
    int32_t descriptionHalfWidth = 0;
    int32_t descriptionCell = -1;
    bool descriptionDirty = true;
    int32_t rightWidth = 0;

protected:
    bool _listed(const ItemInstance& stack) const override;
    void _taken(int32_t slot, const ItemInstance& stack, int32_t added) override;
};
