#pragma once

#include "world/Container.h"

#include <cstdint>
#include <memory>
#include <vector>

class ItemInstance;

// A container over a list of owned stacks, null for an empty slot.
//
// Stand-in until the containers exist: fixed slots without links or an
// owner.
class FillingContainer : public Container {
public:
    explicit FillingContainer(int32_t size);
    ~FillingContainer() override;

    int32_t getContainerSize() const override { return static_cast<int32_t>(items.size()); }
    const ItemInstance* getItem(int32_t slot) const override;
    void setItem(int32_t slot, const ItemInstance* item) override;

    std::vector<std::unique_ptr<ItemInstance>> items;
};
