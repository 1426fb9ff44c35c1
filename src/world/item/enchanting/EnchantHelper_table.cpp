// Enchanting for a cost, the anvil's merge and the table's bookshelves.
#include "world/item/enchanting/EnchantHelper.h"

#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/Enchant.h"
#include "world/item/enchanting/ItemEnchantSet.h"
#include "world/level/TileSource.h"

#include <algorithm>
#include <utility>

// All three costs come from one base c, which runs from 1 (no shelves) to 30 (7 + 1 + 7 + 15).
// With 15 shelves and both draws 0, c is 8 and the costs are 2, 6 and 30; the third is at least
// twice the shelf count.
std::array<int, 3> EnchantHelper::getOptionCosts(const ItemInstance& stack, int bookshelves) {
    if (!stack.valid || stack.item == nullptr || stack.item->getEnchantValue() <= 0) {
        return {0, 0, 0};
    }
    // A negative count reads as none.
    const int b = std::clamp(bookshelves, 0, 15);
    const auto r1 = static_cast<int>(random._genRandInt32() & 7u);
    // Without shelves this is a remainder by 1, always 0, but the draw is still used up.
    const auto r2 = static_cast<int>(random._genRandInt32() % static_cast<uint32_t>(b + 1));
    const int c = r1 + 1 + (b >> 1) + r2;
    return {std::max(c / 3, 1), c * 2 / 3 + 1, std::max(c, b * 2)};
}

std::vector<int32_t> EnchantHelper::getCandidateEnchants(const Item* item) {
    std::vector<int32_t> ids;
    const int mask = item != nullptr ? item->getEnchantSlot() : 0;
    if (mask == 0) {
        return ids;
    }
    // Rising id order matters beyond looks: selectEnchantments shuffles a list built from it, so
    // another order would change what a given seed yields.
    for (int32_t id = 0; id < Enchant::kCount; ++id) {
        const Enchant* definition = Enchant::get(id);
        if (definition != nullptr && (mask == Item::kEnchantSlotAll || definition->canEnchantSlot(mask))) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<EnchantmentInstance> EnchantHelper::getAvailableEnchants(const Item* item, int cost) {
    std::vector<EnchantmentInstance> available;
    for (const int32_t id : getCandidateEnchants(item)) {
        // Candidates hold just ids that have a definition, so the pointer is not null here.
        const Enchant& definition = *Enchant::get(id);
        for (int level = definition.getMinLevel(); level <= definition.getMaxLevel(); ++level) {
            // Both ends count, and windows of neighbouring levels overlap. For id 0, level 1
            // covers 1 to 21 and level 2 covers 12 to 32, so cost 15 lists both.
            if (definition.getMinCost(level) <= cost && cost <= definition.getMaxCost(level)) {
                available.push_back({id, level});
            }
        }
    }
    return available;
}

ItemEnchantSet EnchantHelper::selectEnchantments(const Item* item, int cost) {
    ItemEnchantSet set(item != nullptr ? item->getEnchantSlot() : 0);
    if (item == nullptr || set.slot == 0) {
        return set;
    }
    const int value = item->getEnchantValue();
    if (value <= 0) {
        return set;
    }
    // Higher enchant values widen both bonus draws: a value of 10 gives e = 3, so a and b are 0 to
    // 2 each.
    const auto e = static_cast<uint32_t>((value / 2 >> 1) + 1);
    const auto a = static_cast<int>(random._genRandInt32() % e);
    const auto b = static_cast<int>(random._genRandInt32() % e);
    const float f = random.nextFloat() * 0.3f - 0.15f;
    // Scales by up to 15% either way and rounds. Cost 30 with a = 2, b = 1 and f = 0 gives 34.
    // This k, not the cost, selects the levels.
    int k = static_cast<int>(static_cast<float>(cost + 1 + a + b) * (1.0f + f) + 0.5f);
    k = std::max(k, 1);

    std::vector<EnchantmentInstance> available = getAvailableEnchants(item, k);
    if (available.empty()) {
        return set;
    }
    // Shuffles in place, swapping each entry with one at or before it.
    for (size_t j = 1; j < available.size(); ++j) {
        std::swap(available[j], available[random._genRandInt32() % static_cast<uint32_t>(j + 1)]);
    }
    set.addEnchant(available[0]);
    // Goes on with chance (k + 1) / 50 while k is below 49: from 34 that is 70%, then 36% at 17.
    // The halving affects only the number of extras, as the levels are already fixed. The draw
    // comes before the test for the end of the list, so it is used up even when nothing is left.
    for (size_t i = 1;;) {
        const auto r = static_cast<int>(random._genRandInt32() % 50u);
        if (r > k || i >= available.size()) {
            break;
        }
        set.addEnchant(available[i]);
        k /= 2;
        ++i;
    }
    return set;
}

void EnchantHelper::enchantItem(ItemInstance& stack, int cost) {
    if (!stack.valid || stack.item == nullptr) {
        return;
    }
    // Kept before the stack is replaced, so that the selection below uses the plain book's slot
    // and enchant value.
    const Item* item = stack.item;
    if (item->id == Item::kBookId) {
        if (const Item* book = Item::items[Item::kEnchantedBookId]) {
            stack = ItemInstance(*book, 1, 0);
        } else {
            stack = ItemInstance(Item::kEnchantedBookId, 1, 0);
        }
    }
    stack.applyEnchants(selectEnchantments(item, cost));
}

std::vector<TilePos> EnchantHelper::findBookshelves(TileSource& region, const Vec3& tablePos) {
    return _findBookshelves(region, TilePos(tablePos));
}

std::vector<TilePos> EnchantHelper::_findBookshelves(TileSource& region, const TilePos& table) {
    constexpr TileID kAir = 0;
    constexpr TileID kBookshelf = 47;
    std::vector<TilePos> found;
    const auto look = [&](int x, int y, int z) {
        if (region.getTile(x, y, z) == kBookshelf) {
            found.emplace_back(x, y, z);
        }
    };
    const int x = table.x;
    const int y = table.y;
    const int z = table.z;
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dz == 0) {
                continue;
            }
            // A blocked neighbour hides every shelf behind it. A clear straight one reveals 2
            // tiles, a clear corner 6, and no tile is looked at twice: 4 x 2 + 4 x 6 = 32.
            if (region.getTile(x + dx, y, z + dz) != kAir || region.getTile(x + dx, y + 1, z + dz) != kAir) {
                continue;
            }
            look(x + 2 * dx, y, z + 2 * dz);
            look(x + 2 * dx, y + 1, z + 2 * dz);
            if (dx != 0 && dz != 0) {
                look(x + 2 * dx, y, z + dz);
                look(x + 2 * dx, y + 1, z + dz);
                look(x + dx, y, z + 2 * dz);
                look(x + dx, y + 1, z + 2 * dz);
            }
        }
    }
    return found;
}

int EnchantHelper::combineEnchants(const ItemInstance& first, const ItemInstance& second,
                                   ItemInstance& result, bool fromBook) {
    if (!second.isEnchanted()) {
        return 0;
    }
    // Merges into what the result already holds. The first stack is read after this, so it must be
    // a separate object from the result, or the difference would be 0.
    result.applyEnchants(second.getEnchantsFromUserData());
    return result.getEnchantsFromUserData().getTotalValue(fromBook) -
           first.getEnchantsFromUserData().getTotalValue(fromBook);
}

int EnchantHelper::getEnchantmentCost(const ItemEnchantSet& enchants, bool isBook) {
    return enchants.getTotalValue(isBook);
}
