#pragma once

#include "world/entity/projectile/WeighedRandom.h"
#include "world/item/ItemInstance.h"

#include <cstdint>
#include <vector>

class Random;

// One entry of the fishing catch lists: a stack handed out by weight, worn
// down by a random amount when it has a damage fraction, enchanted when
// asked. Entries are values; copies own deep copies of their stacks.
class FishReward : public WeighedRandom::WeighedRandomItem {
public:
    // The three catch lists.
    struct Tables {
        std::vector<FishReward> junk;
        std::vector<FishReward> treasure;
        std::vector<FishReward> fish;
    };

    FishReward(const ItemInstance& item, int32_t weight, float damageFraction = 0.0f, bool enchant = false);
    FishReward(const FishReward&) = default;
    FishReward& operator=(const FishReward&) = default;
    virtual ~FishReward() = default;

    // Built on the first call, after the items exist, and never changed;
    // read by the thread that ticks the level.
    static const Tables& getTables();

    // A copy of the stack, worn and enchanted as the entry says.
    ItemInstance getItem(Random& random) const;

    ItemInstance item;
    // 0: handed out as it is.
    float damageFraction = 0.0f;
    bool enchant = false;
};
