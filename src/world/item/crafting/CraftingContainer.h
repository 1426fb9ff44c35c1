#pragma once

#include "world/item/container/Container.h"

#include <memory>
#include <vector>

// The crafting grid: width x height stacks, row by row. Slots past the grid
// read null and take no writes.
class CraftingContainer : public Container {
public:
    CraftingContainer(int32_t width, int32_t height);

    ItemInstance* getItem(int32_t slot) override;
    // Stores a copy; null or an empty stack empties the slot.
    void setItem(int32_t slot, ItemInstance* stack) override;
    void removeItem(int32_t slot, int32_t count) override;
    std::string getName() const override { return "Crafting"; }
    int32_t getContainerSize() const override { return width * height; }
    int32_t getMaxStackSize() const override { return 64; }

    // Convenience for callers holding values.
    void setItem(int32_t slot, const ItemInstance& stack);

    const int32_t width;
    const int32_t height;

private:
    std::vector<std::unique_ptr<ItemInstance>> items;
};
