#pragma once

#include "client/gui/screens/SlotContainerScreen.h"
#include "world/item/ItemInstance.h"

#include <cstdint>
#include <string>

class FurnaceTileEntity;

// An open furnace: the inventory's fuels and smeltable stacks in the pane,
// the furnace's input, fuel and result slots with the flame and arrow
// gauges and the name of what is being made. Taking a result gives
// smelting experience.
//
// User-interface thread only.
class FurnaceScreen : public SlotContainerScreen {
public:
    static constexpr int32_t kInput = 0;
    static constexpr int32_t kFuel = 1;
    static constexpr int32_t kResult = 2;

    FurnaceScreen(Player& player, FurnaceTileEntity& furnace);
    ~FurnaceScreen() override;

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

    // The factor of smelting experience of a stack's item, 0 for none.
    static float experienceFactor(const ItemInstance& stack);
    // The points a taken stack of `count` gives, the fraction rounded up by
    // chance from the process-wide random source.
    static int32_t experienceFor(const ItemInstance& stack, int32_t count);
    // 1 up, 2 down, 3 left, 4 right.
    void moveSlotFocus(int32_t direction);
    // The lit height of the flame and the width of the arrow.
    int32_t flameHeight() const;
    int32_t arrowWidth() const;
    // What the result slot holds or the input will make.
    void updatePreview();

    FurnaceTileEntity& furnace;
    ItemInstance previewItem;
    std::string previewName;
    int32_t previewId = -2;
    float previewNameWidth = 90.0f;

protected:
    bool _listed(const ItemInstance& stack) const override;
    void _taken(int32_t slot, const ItemInstance& stack, int32_t added) override;

private:
    void _clickSlot(int32_t id);
    void _renderGauges();
    void _renderLabels();
};
