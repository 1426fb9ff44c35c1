/*
 * Makes one item class serve several fish by looking the stack's aux value up in FishType::types.
 * Food values and name all go through typeOf and then _eatsRaw, which picks the raw or the cooked
 * column. The eating itself is FoodItem's: its useTimeDepleted calls the overrides here.
 */
#include "world/item/FishItem.h"

#include "Core/Debug/DebugUtils.h"
#include "Core/Resources/I18n.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemIcons.h"
#include "world/item/ItemInstance.h"

// The base keeps the nutrition and saturation passed in, but the getters below answer from the
// fish table instead.
FishItem::FishItem(int n, int nutrition, bool isRaw, float saturationModifier)
    : FoodItem(n, nutrition, false, saturationModifier), isRaw(isRaw),
      frames(ItemIcons::entry(isRaw ? "fish_raw" : "fish_cooked")) {
    maxDamage = 0;
    stackedByData = true;
}

const FishType& FishItem::typeOf(const ItemInstance* stack) {
    if (stack != nullptr && stack->valid &&
        (stack->getId() == kRawFishId || stack->getId() == kCookedFishId)) {
        // Read unsigned, an aux of -1 becomes 65535 and fails the range test, so one comparison
        // catches both ends and the result is cod.
        const auto aux = static_cast<uint16_t>(stack->aux);
        if (aux < FishType::types.size()) {
            return FishType::types[aux];
        }
    }
    return FishType::types[0];
}

int FishItem::getNutrition(const ItemInstance* stack) const {
    KUBRIN_ASSERT(stack != nullptr, "Null item passed to FishItem::getNutrition");
    const FishType& type = typeOf(stack);
    // A cooked item with aux 2 still gives the raw value 1, because the clownfish is not cookable
    // and its cooked column holds 0.
    return _eatsRaw(type) ? type.rawNutrition : type.cookedNutrition;
}

float FishItem::getSaturationModifier(const ItemInstance* stack) const {
    KUBRIN_ASSERT(stack != nullptr, "Null item passed to FishItem::getSaturationModifier");
    const FishType& type = typeOf(stack);
    return _eatsRaw(type) ? type.rawSaturationModifier : type.cookedSaturationModifier;
}

const TextureUVSet& FishItem::getIcon(int aux, int, bool) const {
    return ItemIcons::clamped(frames, aux, 15);
}

std::string FishItem::getName(const ItemInstance* stack) const {
    const FishType& type = typeOf(stack);
    // A cooked salmon gives item.fish.salmon.cooked.name; a pufferfish gives the raw key from
    // either item.
    return I18n::get("item.fish." + type.name + "." + (_eatsRaw(type) ? "raw" : "cooked") + ".name");
}

void FishItem::addEatEffects(const ItemInstance& stack, Level& level, Player& player) const {
    // Durations are in ticks, 20 to the second: 1200 is a minute, 300 is 15 seconds. The aux value
    // alone decides, so the cooked item has the effects too.
    if (stack.aux == FishType::kPufferfish) {
        player.addEffect(ActiveMobEffect(19, 1200, 3, false, true));
        player.addEffect(ActiveMobEffect(9, 300, 1, false, true));
        player.addEffect(ActiveMobEffect(17, 300, 2, false, true));
    }
    FoodItem::addEatEffects(stack, level, player);
}
