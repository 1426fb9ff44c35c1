/*
 * Carries eating from the first click to the finished bite. use only starts the timed use, if the
 * player is hungry; useTimeDepleted later adds effects, feeds the player and shrinks the stack.
 * Subclasses change parts of that path: other food values, other effects, or a bowl left behind.
 * Foods that are also seeds get a second use through useOn, which calls the shared
 * FoodItems::plant.
 */
#include "world/item/FoodItem.h"

#include "world/effect/ActiveMobEffect.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

namespace {

constexpr int kUseDuration = 32;
constexpr int kRegeneration = 10;
constexpr int kResistance = 11;
constexpr int kFireResistance = 12;
constexpr int kAbsorption = 22;

// Down by one unless the player builds instantly; the last one empties the
// stack.
void _useOne(ItemInstance& stack, const Player& player) {
    if (player.abilities.instabuild) {
        return;
    }
    // Testing for less than 2 also catches a count of 0, which would wrap if it were decremented.
    if (stack.count < 2) {
        stack.setNull();
    } else {
        --stack.count;
    }
}

} // namespace

FoodItem::FoodItem(int n, int nutrition, bool isMeat, float saturationModifier)
    : Item(n), nutrition(nutrition), saturationModifier(saturationModifier), isMeat(isMeat) {}

// Stores one effect, replacing any set before, and returns the item so that the call can be
// chained. The duration is in seconds and the probability runs from 0 to 1.
FoodItem& FoodItem::setEatEffect(int id, int seconds, int amplifier, float probability) {
    effectId = id;
    effectDuration = static_cast<float>(seconds);
    effectAmplifier = amplifier;
    effectProbability = probability;
    return *this;
}

ItemInstance& FoodItem::use(ItemInstance& stack, Player& player) const {
    if (player.abilities.invulnerable) {
        return stack;
    }
    const AttributeInstance& hunger = player.getAttribute(Player::hungerAttribute);
    // The default value of the hunger attribute stands for a full bar, so a player who is full
    // cannot start eating.
    if (hunger.getCurrentValue() >= hunger.getDefaultValue()) {
        return stack;
    }
    player.startUsingItem(stack, getMaxUseDuration());
    return stack;
}

int FoodItem::getMaxUseDuration() const {
    return kUseDuration;
}

int FoodItem::getUseAnimation() const {
    return 1;
}

bool FoodItem::isFood() const {
    return true;
}

ItemInstance FoodItem::useTimeDepleted(ItemInstance& stack, Level& level, Player& player) const {
    // Effects and food values are read before the stack shrinks: eating the last item empties the
    // stack, and overrides such as FishItem's need its aux value.
    addEatEffects(stack, level, player);
    player.eat(getNutrition(&stack), getSaturationModifier(&stack));
    _useOne(stack, player);
    level.playSound(player, "random.burp", 0.5f, 0.9f + 0.1f * level.random.nextFloat());
    return stack;
}

int FoodItem::getNutrition(const ItemInstance*) const {
    return nutrition;
}

float FoodItem::getSaturationModifier(const ItemInstance*) const {
    return saturationModifier;
}

void FoodItem::addEatEffects(const ItemInstance&, Level& level, Player& player) const {
    // nextFloat stays below 1, so a probability of 1 always passes and 0 never does. An item
    // without an effect returns before drawing a random number.
    if (level.isClientSide() || effectId <= 0 || level.random.nextFloat() >= effectProbability) {
        return;
    }
    // Seconds become ticks: 30 seconds is 600.
    player.addEffect(
        ActiveMobEffect(effectId, static_cast<int>(effectDuration * 20.0f), effectAmplifier, false, true));
}

BowlFoodItem::BowlFoodItem(int n, int nutrition) : FoodItem(n, nutrition, false, 0.6f) {
    // One to a stack, because finishing the food replaces the whole stack with a single bowl.
    maxStackSize = 1;
}

ItemInstance BowlFoodItem::useTimeDepleted(ItemInstance& stack, Level& level, Player& player) const {
    // The base must run first, while the stack is still the food; its return value is dropped
    // because the bowl takes its place.
    FoodItem::useTimeDepleted(stack, level, player);
    stack = ItemInstance(kBowlId, 1, 0);
    return stack;
}

SeedFoodItem::SeedFoodItem(int n, int nutrition, TileID crop, TileID soil, float saturationModifier)
    : FoodItem(n, nutrition, false, saturationModifier), crop(crop), soil(soil) {}

bool SeedFoodItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float, float,
                         float) const {
    // Planting goes through useOn and eating through the inherited use, so one item does both.
    return FoodItems::plant(stack, player, x, y, z, face, crop, soil);
}

GoldenAppleItem::GoldenAppleItem(int n, int nutrition, bool isMeat, float saturationModifier)
    : FoodItem(n, nutrition, isMeat, saturationModifier) {}

void GoldenAppleItem::addEatEffects(const ItemInstance& stack, Level& level, Player& player) const {
    const bool client = level.isClientSide();
    // Absorption lasts 2400 ticks, two minutes, and comes with both kinds of apple. The client
    // check is needed here because the base's own check covers only the base's effect.
    if (!client) {
        player.addEffect(ActiveMobEffect(kAbsorption, 2400, 0, false, true));
    }
    // An aux above 0 marks the stronger apple: 30 seconds of regeneration and five minutes each of
    // the two resistances. It returns before the base call, so an effect set with setEatEffect
    // goes to the plain apple alone.
    if (stack.aux > 0) {
        if (!client) {
            player.addEffect(ActiveMobEffect(kRegeneration, 600, 4, false, true));
            player.addEffect(ActiveMobEffect(kResistance, 6000, 0, false, true));
            player.addEffect(ActiveMobEffect(kFireResistance, 6000, 0, false, true));
        }
        return;
    }
    FoodItem::addEatEffects(stack, level, player);
}

bool GoldenAppleItem::isGlint(const ItemInstance* stack) const {
    return stack != nullptr && stack->aux != 0;
}

void GoldenAppleItem::getFormattedHoverText(std::string& out, const ItemInstance& stack) const {
    // The section sign starts a formatting code: d colours the glinting apple's name, b the plain
    // one's, and the closing r resets it so later text is not coloured.
    out += isGlint(&stack) ? "\u00a7d" : "\u00a7b";
    out += stack.getName();
    out += "\u00a7r";
}

namespace FoodItems {

bool plant(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, TileID crop, TileID soil) {
    // Planting works only from the top face, with the wanted soil clicked and air above it; each
    // refusal leaves the stack whole.
    if (face != 1 || player.region == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    if (region.getTile(x, y, z) != soil || region.getTile(x, y + 1, z) != 0) {
        return false;
    }
    // Data 0 starts the crop at its first growth stage.
    region.setTileAndData(x, y + 1, z, FullTile(crop, 0), 11);
    player.consumeItem(stack);
    return true;
}

} // namespace FoodItems
