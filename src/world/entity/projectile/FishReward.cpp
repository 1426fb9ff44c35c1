/*
 * Holds the weighted catch lists for fishing and turns a chosen entry into the stack that is
 * handed out. The lists are a function-local static, built once when getTables first runs and
 * shared by const reference. getItem works on a copy, so an entry stays as built however often it
 * is drawn.
 */
#include "world/entity/projectile/FishReward.h"

#include "util/Random.h"
#include "world/item/enchanting/EnchantHelper.h"

#include <algorithm>

namespace {

constexpr int kLeatherLeggings = 300;
constexpr int kLeather = 334;
constexpr int kBone = 352;
constexpr int kString = 287;
constexpr int kFishingRod = 346;
constexpr int kBowl = 281;
constexpr int kStick = 280;
constexpr int kDyePowder = 351;
constexpr int kRottenFlesh = 367;
constexpr int kWaterLily = 111;
constexpr int kSaddle = 329;
constexpr int kBow = 261;
constexpr int kBook = 340;
constexpr int kRawFish = 349;

} // namespace

FishReward::FishReward(const ItemInstance& item, int32_t weight, float damageFraction, bool enchant)
    : item(item), damageFraction(damageFraction), enchant(enchant) {
    // weight belongs to the base class, so it cannot be set in the initialiser list.
    this->weight = weight;
}

const FishReward::Tables& FishReward::getTables() {
    // Weights count against the sum of their own list. Junk adds up to 95, where the doubled
    // leggings hold 20 and string 5; the five treasures are equally likely; fish adds up to 100,
    // so its weights read as percentages.
    static const Tables tables{
        .junk =
            {
                FishReward(ItemInstance(kLeatherLeggings, 1, 0), 10),
                FishReward(ItemInstance(kLeatherLeggings, 1, 0), 10),
                FishReward(ItemInstance(kLeather, 1, 0), 10),
                FishReward(ItemInstance(kBone, 1, 0), 10),
                FishReward(ItemInstance(kString, 1, 0), 5),
                FishReward(ItemInstance(kFishingRod, 1, 0), 10),
                FishReward(ItemInstance(kBowl, 1, 0), 10),
                FishReward(ItemInstance(kStick, 1, 0), 10),
                // One ink sac, like every other entry's single item.
                FishReward(ItemInstance(kDyePowder, 1, 0), 10),
                FishReward(ItemInstance(kRottenFlesh, 1, 0), 10),
            },
        .treasure =
            {
                FishReward(ItemInstance(kWaterLily, 1, 0), 1),
                FishReward(ItemInstance(kSaddle, 1, 0), 1),
                FishReward(ItemInstance(kBow, 1, 0), 1, 0.25f, true),
                FishReward(ItemInstance(kFishingRod, 1, 0), 1, 0.25f, true),
                FishReward(ItemInstance(kBook, 1, 0), 1, 0.0f, true),
            },
        .fish =
            {
                FishReward(ItemInstance(kRawFish, 1, 0), 60),
                FishReward(ItemInstance(kRawFish, 1, 1), 25),
                FishReward(ItemInstance(kRawFish, 1, 2), 2),
                FishReward(ItemInstance(kRawFish, 1, 3), 13),
            },
    };
    return tables;
}

ItemInstance FishReward::getItem(Random& random) const {
    ItemInstance copy = item;
    if (damageFraction > 0.0f) {
        const int maxDamage = copy.getMaxDamage();
        const int limit = static_cast<int>(static_cast<float>(maxDamage) * damageFraction);
        // A small maximum can truncate to a limit of 0, as 3 * 0.25 does, and the guard then
        // avoids a modulo by zero. In that case one number less is drawn from the generator.
        const uint32_t worn = limit > 0 ? random._genRandInt32() % static_cast<uint32_t>(limit) : 0;
        // worn + 1 is at least 1, so this modulo is valid even when worn is 0.
        const uint32_t taken = random._genRandInt32() % (worn + 1);
        const int value = maxDamage - static_cast<int>(taken);
        copy.aux = static_cast<int16_t>(value > limit ? limit : std::max(value, 1));
    }
    if (enchant) {
        // Changes the copy in place, after its wear is set.
        EnchantHelper::enchantItem(copy, 30);
    }
    return copy;
}
