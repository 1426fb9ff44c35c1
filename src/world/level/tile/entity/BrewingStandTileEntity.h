#pragma once

#include "world/item/ItemInstance.h"
#include "world/item/container/Container.h"
#include "world/level/tile/entity/TileEntity.h"

#include <array>
#include <memory>

class Item;

// A brewing stand (type 8, "BrewingStand"): slot 0 the ingredient, slots 1
// to 3 the bottles. A brewable ingredient acts for 400 ticks, then the
// brewing table turns each bottle and one ingredient item is used; changing
// the ingredient or losing every brewable bottle abandons the brew. Bit i of
// the tile's data shows a bottle in slot i + 1.
//
// Saved: short "CookTime" (the ticks left) and the list "Items".
class BrewingStandTileEntity : public TileEntity, public Container {
public:
    static constexpr int32_t kType = 8;
    static constexpr int32_t kSlots = 4;
    static constexpr int32_t kIngredient = 0;
    static constexpr int32_t kBrewTicks = 400;

    explicit BrewingStandTileEntity(const TilePos& pos);

    // TileEntity.
    void load(const CompoundTag& tag) override;
    bool save(CompoundTag& tag) const override;
    // Its own step first, the base tick last.
    void tick(TileSource& region) override;
    bool isFinished() const override { return brewed; }
    // The tile's data from the bottles (flags 10).
    void onChanged(TileSource& region) override;

    // Container. Slots outside 0..3 read null and take no writes.
    ItemInstance* getItem(int32_t slot) override;
    void setItem(int32_t slot, ItemInstance* stack) override;
    void removeItem(int32_t slot, int32_t count) override;
    std::string getName() const override;
    int32_t getContainerSize() const override { return kSlots; }
    int32_t getMaxStackSize() const override { return 64; }

    bool canBrew() const;
    void doBrew();

    int32_t brewTime = 0;
    bool brewed = false;
    // The ingredient's item when the running brew started.
    const Item* ingredientItem = nullptr;

private:
    std::array<std::unique_ptr<ItemInstance>, kSlots> items;
};
