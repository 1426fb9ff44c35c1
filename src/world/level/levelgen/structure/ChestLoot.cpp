/*
 * Fills a container from a weighted table: each roll picks an entry, then a count, then random
 * slots for the stacks.
 */
#include "world/level/levelgen/structure/ChestLoot.h"

#include "util/Random.h"
#include "world/item/container/Container.h"

#include <algorithm>

namespace {

// Items not registered yet stack as most items do.
constexpr int32_t kUnknownStackSize = 64;

} // namespace

void ChestLoot::fillChest(Random& random, const std::vector<ChestLoot>& table, Container& container,
                          int32_t rolls) {
    for (int32_t roll = 0; roll < rolls; ++roll) {
        uint32_t total = 0;
        for (const ChestLoot& entry : table) {
            total += static_cast<uint32_t>(entry.weight);
        }
        // With weights 10, 5 and 1, r = 12 drops to 2 and then to -3, which picks the second
        // entry. An empty table or a zero total leaves nothing chosen, and the roll is skipped.
        int64_t r = total > 0 ? static_cast<int64_t>(random._genRandInt32() % total) : 0;
        const ChestLoot* chosen = nullptr;
        for (const ChestLoot& entry : table) {
            r -= entry.weight;
            if (r < 0) {
                chosen = &entry;
                break;
            }
        }
        if (chosen == nullptr) {
            continue;
        }
        int32_t count = chosen->minCount;
        if (chosen->minCount < chosen->maxCount) {
            // Adding 1 makes maxCount reachable.
            count += static_cast<int32_t>(
                random.nextInt(static_cast<uint32_t>(chosen->maxCount - chosen->minCount + 1)));
        }
        const int32_t stackSize =
            chosen->item.getMaxStackSize() > 0 ? chosen->item.getMaxStackSize() : kUnknownStackSize;
        // A count of 70 with stacks of 64 places 64 and then 6. Each stack draws its own slot, so
        // the second may land on the first; a count of 0 places nothing.
        for (int32_t placed = 0; placed < count;) {
            ItemInstance stack(chosen->item);
            const int32_t n = std::min(stackSize, count - placed);
            stack.count = static_cast<uint8_t>(n);
            placed += n;
            const int32_t size = container.getContainerSize();
            const int32_t slot =
                size > 0 ? static_cast<int32_t>(random.nextInt(static_cast<uint32_t>(size))) : 0;
            container.setItem(slot, &stack);
        }
    }
}
