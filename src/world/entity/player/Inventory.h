#pragma once

#include "world/item/container/FillingContainer.h"

#include <cstdint>

class Player;

// The player's items: 54 entries after setupDefault, the 9 hot-bar links and
// the 45 real slots 9 to 53. A new stack goes into slots 45 to 53 only by
// merging or as the rest of a stack that was partly merged. A creative
// owner's inventory holds the nine default stacks and accepts everything
// without storing it; one whose items another peer holds (remoteInventory)
// accepts everything too.
class Inventory : public FillingContainer {
public:
    static constexpr int32_t kLinkCount = 9;
    static constexpr int32_t kEntries = 54;
    // The first slot that add fills only by merging.
    static constexpr int32_t kFirstReserveSlot = 45;

    explicit Inventory(Player* owner);

    bool add(ItemInstance& stack) override;
    bool canAdd(const ItemInstance* stack) override;
    // No compaction follows.
    void clearSlot(int32_t slot) override;
    // To the owner's dropItem.
    void doDrop(ItemInstance* stack, bool randomly) override;
    // New entries empty, removed ones freed.
    virtual void setContainerSize(int32_t n);

    // 54 entries; a creative owner's get the nine default stacks of 5 in
    // slots 45 to 53, each shown by its hot-bar entry.
    void setupDefault();
    // The real slots from 9 on are searched for this very stack.
    bool removeItemInstance(const ItemInstance* stack);

    // The hot-bar entry of the carried item.
    int32_t selectedSlot = 0;
};
