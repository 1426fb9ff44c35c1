// The enchantment operations of the anvil and the enchanting table.
#include "world/item/enchanting/EnchantHelper.h"

#include "nbt/CompoundTag.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/ItemEnchantSet.h"
#include "world/level/TileSource.h"

#include <algorithm>
#include <utility>

namespace {

// How the highest cost of a level follows from its lowest.
enum class MaxCost {
    Plus,
    TenLevelsPlus51,
    Times
};

// Stand-in rows for ids 0 to 23 until the enchantment definitions exist.
// Lowest cost of level L: base + step x (L - 1).
struct Definition {
    int frequency;
    int slots;
    int secondarySlots;
    int base;
    int step;
    MaxCost maxCost;
    int maxFactor;
    int maxLevel;
};

constexpr std::array<Definition, 24> kDefinitions = {{
    {10, 15, 0, 1, 11, MaxCost::Plus, 20, 4},
    {5, 15, 0, 10, 8, MaxCost::Plus, 12, 4},
    {5, 4, 0, 5, 6, MaxCost::Plus, 10, 4},
    {2, 15, 0, 5, 8, MaxCost::Plus, 12, 4},
    {5, 15, 0, 3, 6, MaxCost::Plus, 15, 4},
    {1, 2, 13, 10, 20, MaxCost::TenLevelsPlus51, 0, 3},
    {2, 1, 0, 10, 10, MaxCost::Times, 30, 3},
    {2, 4, 0, 10, 10, MaxCost::Times, 10, 3},
    {2, 1, 0, 1, 0, MaxCost::Times, 40, 1},
    {10, 16, 512, 1, 11, MaxCost::Plus, 20, 5},
    {5, 16, 512, 5, 8, MaxCost::Plus, 20, 5},
    {5, 16, 512, 5, 8, MaxCost::Plus, 20, 5},
    {5, 16, 0, 5, 20, MaxCost::TenLevelsPlus51, 0, 2},
    {2, 16, 0, 10, 20, MaxCost::TenLevelsPlus51, 0, 2},
    {2, 16, 0, 15, 9, MaxCost::TenLevelsPlus51, 0, 3},
    {10, 3584, 128, 1, 10, MaxCost::TenLevelsPlus51, 0, 5},
    {5, 7743, 8640, 5, 8, MaxCost::TenLevelsPlus51, 0, 3},
    {2, 3584, 0, 15, 9, MaxCost::TenLevelsPlus51, 0, 3},
    {10, 32, 0, 1, 10, MaxCost::Plus, 15, 5},
    {2, 32, 0, 12, 20, MaxCost::Plus, 25, 2},
    {2, 32, 0, 20, 0, MaxCost::Plus, 30, 1},
    {1, 32, 0, 20, 0, MaxCost::Plus, 30, 1},
    {2, 4096, 0, 15, 9, MaxCost::TenLevelsPlus51, 0, 3},
    {2, 4096, 0, 15, 9, MaxCost::TenLevelsPlus51, 0, 3},
}};

int minCost(const Definition& d, int level) {
    return d.base + d.step * (level - 1);
}

int maxCost(const Definition& d, int level) {
    switch (d.maxCost) {
    case MaxCost::Plus: return minCost(d, level) + d.maxFactor;
    case MaxCost::TenLevelsPlus51: return 10 * level + 51;
    case MaxCost::Times: return minCost(d, level) * d.maxFactor;
    }
    return 0;
}

int weight(int32_t id, bool isBook) {
    int value = 0;
    if (id >= 0 && id < static_cast<int32_t>(kDefinitions.size())) {
        switch (kDefinitions[static_cast<size_t>(id)].frequency) {
        case 1: value = 8; break;
        case 2: value = 4; break;
        case 5: value = 2; break;
        case 10: value = 1; break;
        default: break;
        }
    }
    return isBook ? std::max(value / 2, 1) : value;
}

// The enchanting table's spell words; a name is three or four of them.
constexpr std::array<const char*, 55> kWords = {
    "ashra ",  "belum ",  "cindor ",  "dravik ", "eloth ",  "fenmar ",  "gorun ",  "hestal ",
    "ivren ",  "jalka ",  "korvu ",   "lemmis ", "mordak ", "nuvel ",   "ostrin ", "pellar ",
    "quorin ", "raskel ", "sivra ",   "tolmen ", "umbral ", "varnok ",  "wessil ", "xandu ",
    "yorrim ", "zephal ", "arkun ",   "brisen ", "cailo ",  "dunmir ",  "esker ",  "fariel ",
    "glovan ", "hirrak ", "istel ",   "jorvan ", "kelsu ",  "lorrith ", "mavel ",  "nirrek ",
    "orlun ",  "presk ",  "quellan ", "rovim ",  "sathe ",  "turrel ",  "ulvar ",  "vessik ",
    "wormel ", "xirra ",  "yelden ",  "zorvik ", "amrel ",  "bostra ",  "curwen ",
};

} // namespace

int EnchantHelper::getEnchantmentCost(const ItemEnchantSet& enchants, bool isBook) {
    int total = 0;
    for (const EnchantmentInstance& enchant : enchants.getAllEnchants()) {
        total += enchant.level * weight(enchant.id, isBook);
    }
    return total;
}

int EnchantHelper::mergeEnchantments(const ItemInstance& input, const ItemInstance& material,
                                     ItemInstance& result, bool isBook) {
    if (material.userData == nullptr || !material.userData->contains("ench")) {
        return 0;
    }
    result.applyEnchants(material.getEnchantsFromUserData());
    return getEnchantmentCost(result.getEnchantsFromUserData(), isBook) -
           getEnchantmentCost(input.getEnchantsFromUserData(), isBook);
}

std::array<int, 3> EnchantHelper::getEnchantmentCosts(const ItemInstance& stack, int bookshelves) {
    if (!stack.valid || stack.item == nullptr || stack.item->getEnchantValue() <= 0) {
        return {0, 0, 0};
    }
    const int b = std::clamp(bookshelves, 0, 15);
    const auto r1 = static_cast<int>(random._genRandInt32() & 7u);
    const auto r2 = static_cast<int>(random._genRandInt32() % static_cast<uint32_t>(b + 1));
    const int base = (b >> 1) + 1 + r2 + r1;
    return {std::max(base / 3, 1), base * 2 / 3 + 1, std::max(base, b * 2)};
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
    const auto e = static_cast<uint32_t>((value / 2 >> 1) + 1);
    const auto a = static_cast<int>(random._genRandInt32() % e);
    const auto b = static_cast<int>(random._genRandInt32() % e);
    const float f = random.nextFloat() * 0.3f - 0.15f;
    int k = static_cast<int>(static_cast<float>(cost + 1 + a + b) * (1.0f + f) + 0.5f);
    k = std::max(k, 1);

    std::vector<EnchantmentInstance> available;
    for (int32_t id = 0; id < static_cast<int32_t>(kDefinitions.size()); ++id) {
        const Definition& d = kDefinitions[static_cast<size_t>(id)];
        if (set.slot != Item::kEnchantSlotAll && (set.slot & (d.slots | d.secondarySlots)) == 0) {
            continue;
        }
        for (int level = 1; level <= d.maxLevel; ++level) {
            if (minCost(d, level) <= k && k <= maxCost(d, level)) {
                available.push_back({id, level});
            }
        }
    }
    if (available.empty()) {
        return set;
    }
    for (size_t j = 1; j < available.size(); ++j) {
        std::swap(available[j], available[random._genRandInt32() % static_cast<uint32_t>(j + 1)]);
    }
    set.addEnchant(available[0]);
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

std::string EnchantHelper::getRandomName() {
    const int words = (random._genRandInt32() & 1u) != 0 ? 4 : 3;
    std::string name;
    for (int i = 0; i < words; ++i) {
        name += kWords[random._genRandInt32() % kWords.size()];
    }
    return name;
}

std::vector<TilePos> EnchantHelper::getBookshelfPositions(TileSource& region, const TilePos& table) {
    constexpr TileID kAir = 0;
    constexpr TileID kBookshelf = 47;
    std::vector<TilePos> found;
    const auto look = [&](int x, int y, int z) {
        if (region.getTile(x, y, z) == kBookshelf) {
            found.emplace_back(x, y, z);
        }
    };
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dz == 0) {
                continue;
            }
            const int x = table.x;
            const int y = table.y;
            const int z = table.z;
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
