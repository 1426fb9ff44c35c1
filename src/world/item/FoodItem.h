#pragma once

#include "world/item/Item.h"

#include <cstdint>

// What is eaten: a use of 32 ticks, then the player gains the nutrition and
// saturation and maybe an effect, and the stack shrinks by one.
class FoodItem : public Item {
public:
    FoodItem(int n, int nutrition, bool isMeat, float saturationModifier);

    FoodItem& setEatEffect(int effectId, int seconds, int amplifier, float probability);

    ItemInstance& use(ItemInstance& stack, Player& player) const override;
    int getMaxUseDuration() const override;
    int getUseAnimation() const override;
    bool isFood() const override;
    ItemInstance useTimeDepleted(ItemInstance& stack, Level& level, Player& player) const override;

    // The stack may be null.
    virtual int getNutrition(const ItemInstance* stack) const;
    virtual float getSaturationModifier(const ItemInstance* stack) const;
    virtual void addEatEffects(const ItemInstance& stack, Level& level, Player& player) const;

    int32_t nutrition;
    float saturationModifier;
    // The wolf eats only meat.
    bool isMeat;
    // 0 none.
    int32_t effectId = 0;
    // Seconds.
    float effectDuration = 0.0f;
    int32_t effectAmplifier = 1;
    float effectProbability = 0.0f;
};

// Stew and soup: the bowl comes back.
class BowlFoodItem : public FoodItem {
public:
    static constexpr int kBowlId = 281;

    BowlFoodItem(int n, int nutrition);

    ItemInstance useTimeDepleted(ItemInstance& stack, Level& level, Player& player) const override;
};

// Food that is also planted: carrots and potatoes on farmland.
class SeedFoodItem : public FoodItem {
public:
    SeedFoodItem(int n, int nutrition, TileID crop, TileID soil, float saturationModifier);

    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;

    TileID crop;
    TileID soil;
};

// The golden apple: absorption, then either its regeneration or, enchanted
// (aux above 0), strong regeneration, resistance and fire resistance.
class GoldenAppleItem : public FoodItem {
public:
    GoldenAppleItem(int n, int nutrition, bool isMeat, float saturationModifier);

    void addEatEffects(const ItemInstance& stack, Level& level, Player& player) const override;
    bool isGlint(const ItemInstance* stack) const override;
    void getFormattedHoverText(std::string& out, const ItemInstance& stack) const override;
};

namespace FoodItems {

// Plants `crop` with data 0 on top of `soil` under air; one item is used.
bool plant(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, TileID crop, TileID soil);

} // namespace FoodItems
