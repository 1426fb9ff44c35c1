#pragma once

#include "world/item/ItemInstance.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

class Potion;

// The brewing rules the brewing stand follows: which ingredients act, on
// which bottles, and what a bottle becomes. A potion mix changes the potion
// id in a bottle's aux value; a container mix changes the bottle's item and
// keeps the aux value. Filled once at start-up (init, after the items and
// the tile entities), then read on the level thread.
class BrewingTable {
public:
    // A stack matches when its id is itemId and aux is -1 or its aux.
    struct Ingredient {
        int32_t itemId;
        int32_t aux;

        bool matches(const ItemInstance* stack) const;
    };
    struct PotionMix {
        std::shared_ptr<Potion> from;
        Ingredient ingredient;
        std::shared_ptr<Potion> to;
    };
    struct ContainerMix {
        int32_t from;
        Ingredient ingredient;
        int32_t to;
    };

    static constexpr int32_t kPotionId = 373;
    static constexpr int32_t kSplashPotionId = 438;
    static constexpr int32_t kNetherWart = 372;
    static constexpr int32_t kGoldenCarrot = 396;
    static constexpr int32_t kRedstone = 331;
    static constexpr int32_t kFermentedSpiderEye = 376;
    static constexpr int32_t kRabbitFoot = 414;
    static constexpr int32_t kGlowstoneDust = 348;
    static constexpr int32_t kMagmaCream = 378;
    static constexpr int32_t kSugar = 353;
    static constexpr int32_t kGlisteringMelon = 382;
    static constexpr int32_t kSpiderEye = 375;
    static constexpr int32_t kGhastTear = 370;
    static constexpr int32_t kBlazePowder = 377;
    static constexpr int32_t kRawFish = 349;
    static constexpr int32_t kPufferfish = 3;
    static constexpr int32_t kGunpowder = 289;

    // The container mix, then the 56 potion mixes; needs the potion table.
    // Later calls do nothing.
    static void init();
    static void addPotionMix(std::shared_ptr<Potion> from, Ingredient ingredient, std::shared_ptr<Potion> to);
    static void addContainerMix(int32_t from, Ingredient ingredient, int32_t to);
    static void clear();

    // Some container mix takes the stack.
    static bool isIngredient(const ItemInstance& ingredient);
    // Raw fish only as pufferfish; any other item by id alone.
    static bool isPotionIngredient(const ItemInstance& ingredient);
    static bool hasContainerMix(const ItemInstance& bottle, const ItemInstance& ingredient);
    static bool hasPotionMix(const ItemInstance& bottle, const ItemInstance& ingredient);
    // The bottle after the ingredient acted on it (count 1, no user data),
    // or a copy of the bottle when nothing matches. An aux outside the
    // potion table matches no potion mix.
    static ItemInstance mix(const ItemInstance& ingredient, const ItemInstance& bottle);

    static const std::vector<PotionMix>& getPotionMixes() { return potionMixes; }
    static const std::vector<ContainerMix>& getContainerMixes() { return containerMixes; }

private:
    static const PotionMix* _findPotionMix(const ItemInstance& bottle, const ItemInstance* ingredient);
    static const ContainerMix* _findContainerMix(const ItemInstance& bottle, const ItemInstance* ingredient);

    static std::vector<PotionMix> potionMixes;
    static std::vector<ContainerMix> containerMixes;
    static std::unordered_set<int32_t> potionIngredients;
};
