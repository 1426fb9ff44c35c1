#pragma once

#include "world/item/FishType.h"
#include "world/item/FoodItem.h"

#include "Core/Resources/TextureAtlasTextureItem.h"

// Raw (349) and cooked (350) fish: the aux value names the fish type, which
// gives the food values; a type that cannot be cooked always counts as raw.
class FishItem : public FoodItem {
public:
    static constexpr int kRawFishId = 349;
    static constexpr int kCookedFishId = 350;

    FishItem(int n, int nutrition, bool isRaw, float saturationModifier);

    // The stack's type: by its aux value (read unsigned) for a fish stack,
    // cod for anything else.
    static const FishType& typeOf(const ItemInstance* stack);

    int getNutrition(const ItemInstance* stack) const override;
    float getSaturationModifier(const ItemInstance* stack) const override;
    const TextureUVSet& getIcon(int aux, int frame, bool inInventory) const override;
    std::string getName(const ItemInstance* stack) const override;
    // A pufferfish poisons, sickens and starves on either side.
    void addEatEffects(const ItemInstance& stack, Level& level, Player& player) const override;

    bool isRaw;

private:
    bool _eatsRaw(const FishType& type) const { return isRaw || !type.cookable; }

    TextureAtlasTextureItem frames;
};
