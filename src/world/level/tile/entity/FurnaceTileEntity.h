#pragma once

#include "world/item/ItemInstance.h"
#include "world/item/container/Container.h"
#include "world/level/tile/entity/TileEntity.h"

#include <array>
#include <memory>

// A furnace (type 1, "Furnace"): slot 0 the input, 1 the fuel, 2 the
// result. While fuel burns, the input cooks for 200 ticks into its smelting
// result; one fuel item is taken only when the fire is out and the input
// can be smelted. The tile turns lit and unlit with the fire.
//
// Saved: shorts "BurnTime", "CookTime", "BurnDuration" and the list "Items"
// (each stack with its byte "Slot").
class FurnaceTileEntity : public TileEntity, public Container {
public:
    static constexpr int32_t kType = 1;
    static constexpr int32_t kSlots = 3;
    static constexpr int32_t kInput = 0;
    static constexpr int32_t kFuel = 1;
    static constexpr int32_t kResult = 2;
    static constexpr int32_t kCookTicks = 200;

    explicit FurnaceTileEntity(const TilePos& pos);

    // TileEntity.
    void load(const CompoundTag& tag) override;
    bool save(CompoundTag& tag) const override;
    void tick(TileSource& region) override;
    // Nothing while the tile swaps between lit and unlit.
    void setRemoved() override;

    // Container. Slots outside 0..2 read null and take no writes.
    ItemInstance* getItem(int32_t slot) override;
    void setItem(int32_t slot, ItemInstance* stack) override;
    void removeItem(int32_t slot, int32_t count) override;
    std::string getName() const override { return "Furnace"; }
    int32_t getContainerSize() const override { return kSlots; }
    int32_t getMaxStackSize() const override { return 64; }

    bool isLit() const { return burnTime > 0; }
    // The input has a result and the result slot can take one more.
    bool canBurn() const;
    // Moves one smelted item from the input to the result slot.
    void burn();
    // Ticks of fire an item gives; 0 for none.
    static int32_t getBurnDuration(const ItemInstance* stack);

    bool switchingTile = false;
    int32_t burnTime = 0;
    int32_t burnDuration = 0;
    int32_t cookTime = 0;
    // Per-slot change marks the furnace menu reads and clears.
    std::array<bool, kSlots> slotChanged{};
    // One of the fuel item last taken.
    ItemInstance lastFuel;

private:
    std::array<std::unique_ptr<ItemInstance>, kSlots> items;
};
