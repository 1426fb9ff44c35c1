/*
 * Answers what a bottle becomes when an ingredient is brewed into it, from two static rule lists
 * that init fills. A lookup walks a list in order and takes the first rule whose source and
 * ingredient both fit; mix tries the container rules first, then the potion rules. Potion rules
 * compare Potion pointers, so they depend on the objects that Potion::initPotions made and must be
 * built after it. A separate set of item ids, filled alongside the potion rules, gives a quick
 * test of whether an item is a potion ingredient at all.
 */
#include "world/item/alchemy/BrewingTable.h"

#include "world/item/alchemy/Potion.h"

#include <utility>

std::vector<BrewingTable::PotionMix> BrewingTable::potionMixes;
std::vector<BrewingTable::ContainerMix> BrewingTable::containerMixes;
// Holds item ids only, without the aux an ingredient may demand; isPotionIngredient makes up for
// that.
std::unordered_set<int32_t> BrewingTable::potionIngredients;

bool BrewingTable::Ingredient::matches(const ItemInstance* stack) const {
    return stack != nullptr && stack->getId() == itemId && (aux == -1 || aux == stack->aux);
}

void BrewingTable::init() {
    // Either list being filled counts as done, so a mix added before init would keep the standard
    // set out. After clear, init fills the lists again.
    if (!potionMixes.empty() || !containerMixes.empty()) {
        return;
    }
    // An aux of -1 makes the ingredient match whatever aux the stack has.
    const auto any = [](int32_t id) { return Ingredient{id, -1}; };
    addContainerMix(kPotionId, any(kGunpowder), kSplashPotionId);

    using P = Potion;
    const Ingredient melon = any(kGlisteringMelon);
    const Ingredient tear = any(kGhastTear);
    const Ingredient foot = any(kRabbitFoot);
    const Ingredient blaze = any(kBlazePowder);
    const Ingredient spiderEye = any(kSpiderEye);
    const Ingredient sugar = any(kSugar);
    const Ingredient magma = any(kMagmaCream);
    const Ingredient glowstone = any(kGlowstoneDust);
    const Ingredient redstone = any(kRedstone);
    const Ingredient wart = any(kNetherWart);
    const Ingredient carrot = any(kGoldenCarrot);
    const Ingredient fermented = any(kFermentedSpiderEye);
    // Raw fish shares one item id between kinds, so this ingredient names its aux: a stack of 349
    // with aux 3 matches, one with aux 0 does not.
    const Ingredient pufferfish{kRawFish, kPufferfish};

    // The potion pointers are copied as they are now. If the potion table were still empty, null
    // sources would be stored that match no bottle, and the guard above would stop a second init
    // from replacing them.
    addPotionMix(P::water, melon, P::mundane);
    addPotionMix(P::water, tear, P::mundane);
    addPotionMix(P::water, foot, P::mundane);
    addPotionMix(P::water, blaze, P::mundane);
    addPotionMix(P::water, spiderEye, P::mundane);
    addPotionMix(P::water, sugar, P::mundane);
    addPotionMix(P::water, magma, P::mundane);
    addPotionMix(P::water, glowstone, P::thick);
    // mundane2 has the same name text as mundane but is a separate potion: with fermented spider
    // eye it gives weaknessLong, where mundane gives weakness.
    addPotionMix(P::water, redstone, P::mundane2);
    addPotionMix(P::water, wart, P::awkward);
    addPotionMix(P::awkward, carrot, P::nightVision);
    addPotionMix(P::nightVision, redstone, P::nightVisionLong);
    addPotionMix(P::nightVision, fermented, P::invisibility);
    addPotionMix(P::nightVisionLong, fermented, P::invisibilityLong);
    addPotionMix(P::invisibility, redstone, P::invisibilityLong);
    addPotionMix(P::awkward, magma, P::fireResistance);
    addPotionMix(P::fireResistance, redstone, P::fireResistanceLong);
    addPotionMix(P::awkward, foot, P::jump);
    addPotionMix(P::jump, redstone, P::jumpLong);
    addPotionMix(P::jump, glowstone, P::jumpStrong);
    addPotionMix(P::jump, fermented, P::moveSlowdown);
    addPotionMix(P::jumpLong, fermented, P::moveSlowdownLong);
    addPotionMix(P::moveSlowdown, redstone, P::moveSlowdownLong);
    addPotionMix(P::moveSpeed, fermented, P::moveSlowdown);
    addPotionMix(P::moveSpeedLong, fermented, P::moveSlowdownLong);
    addPotionMix(P::awkward, sugar, P::moveSpeed);
    addPotionMix(P::moveSpeed, redstone, P::moveSpeedLong);
    addPotionMix(P::moveSpeed, glowstone, P::moveSpeedStrong);
    addPotionMix(P::awkward, pufferfish, P::waterBreathing);
    addPotionMix(P::waterBreathing, redstone, P::waterBreathingLong);
    addPotionMix(P::awkward, melon, P::heal);
    addPotionMix(P::heal, glowstone, P::healStrong);
    addPotionMix(P::heal, fermented, P::harm);
    addPotionMix(P::healStrong, fermented, P::harmStrong);
    addPotionMix(P::harm, glowstone, P::harmStrong);
    addPotionMix(P::poison, fermented, P::harm);
    addPotionMix(P::poisonLong, fermented, P::harm);
    addPotionMix(P::poisonStrong, fermented, P::harmStrong);
    addPotionMix(P::awkward, spiderEye, P::poison);
    addPotionMix(P::poison, redstone, P::poisonLong);
    addPotionMix(P::poison, glowstone, P::poisonStrong);
    addPotionMix(P::awkward, tear, P::regeneration);
    addPotionMix(P::regeneration, redstone, P::regenerationLong);
    addPotionMix(P::regeneration, glowstone, P::regenerationStrong);
    addPotionMix(P::awkward, blaze, P::damageBoost);
    addPotionMix(P::damageBoost, redstone, P::damageBoostLong);
    addPotionMix(P::damageBoost, glowstone, P::damageBoostStrong);
    addPotionMix(P::water, fermented, P::weakness);
    addPotionMix(P::weakness, redstone, P::weaknessLong);
    addPotionMix(P::awkward, fermented, P::weakness);
    addPotionMix(P::mundane, fermented, P::weakness);
    addPotionMix(P::thick, fermented, P::weakness);
    addPotionMix(P::damageBoost, fermented, P::weakness);
    addPotionMix(P::damageBoostStrong, fermented, P::weakness);
    addPotionMix(P::damageBoostLong, fermented, P::weaknessLong);
    addPotionMix(P::mundane2, fermented, P::weaknessLong);
}

void BrewingTable::addPotionMix(std::shared_ptr<Potion> from, Ingredient ingredient,
                                std::shared_ptr<Potion> to) {
    // The aux is dropped here. Another ingredient that needs a certain aux would also need its own
    // case in isPotionIngredient, or every aux of that item would pass there.
    potionIngredients.insert(ingredient.itemId);
    potionMixes.push_back({std::move(from), ingredient, std::move(to)});
}

void BrewingTable::addContainerMix(int32_t from, Ingredient ingredient, int32_t to) {
    containerMixes.push_back({from, ingredient, to});
}

// Pointers returned earlier by the find methods dangle after this, and can also do so after an
// add, since the vector may reallocate.
void BrewingTable::clear() {
    potionMixes.clear();
    containerMixes.clear();
    potionIngredients.clear();
}

bool BrewingTable::isIngredient(const ItemInstance& ingredient) {
    // With the rules from init only gunpowder passes; redstone, for example, is a potion
    // ingredient and gives false here.
    for (const ContainerMix& mix : containerMixes) {
        if (mix.ingredient.matches(&ingredient)) {
            return true;
        }
    }
    return false;
}

bool BrewingTable::isPotionIngredient(const ItemInstance& ingredient) {
    const int32_t id = ingredient.getId();
    // The id set cannot tell the kinds of fish apart, so this case is decided by aux before the
    // set is consulted.
    if (id == kRawFish) {
        return ingredient.aux == kPufferfish;
    }
    return potionIngredients.count(id) != 0;
}

const BrewingTable::ContainerMix* BrewingTable::_findContainerMix(const ItemInstance& bottle,
                                                                  const ItemInstance* ingredient) {
    for (const ContainerMix& mix : containerMixes) {
        if (mix.from == bottle.getId() && mix.ingredient.matches(ingredient)) {
            return &mix;
        }
    }
    return nullptr;
}

// Reads the bottle's aux but not its item id, so drinkable and splash bottles brew by the same
// rules.
const BrewingTable::PotionMix* BrewingTable::_findPotionMix(const ItemInstance& bottle,
                                                            const ItemInstance* ingredient) {
    const int32_t aux = bottle.aux;
    if (aux < 0 || aux >= Potion::kTableSize) {
        return nullptr;
    }
    // Ids without a potion leave a null slot and end the search. Potion::getPotion would read such
    // an aux as water, which would let an unknown bottle brew like one.
    const Potion* potion = Potion::potions[static_cast<size_t>(aux)].get();
    if (potion == nullptr) {
        return nullptr;
    }
    for (const PotionMix& mix : potionMixes) {
        // Identity is compared, not names, since long and strong variants share an effect name.
        if (mix.from.get() == potion && mix.ingredient.matches(ingredient)) {
            return &mix;
        }
    }
    return nullptr;
}

bool BrewingTable::hasContainerMix(const ItemInstance& bottle, const ItemInstance& ingredient) {
    return _findContainerMix(bottle, &ingredient) != nullptr;
}

bool BrewingTable::hasPotionMix(const ItemInstance& bottle, const ItemInstance& ingredient) {
    return _findPotionMix(bottle, &ingredient) != nullptr;
}

ItemInstance BrewingTable::mix(const ItemInstance& ingredient, const ItemInstance& bottle) {
    if (bottle.isNull()) {
        return bottle;
    }
    // A container rule wins if both kinds match. Gunpowder on item 373 with aux 5 gives item 438
    // with aux 5: the same potion as a splash bottle.
    if (const ContainerMix* found = _findContainerMix(bottle, &ingredient)) {
        return ItemInstance(found->to, 1, bottle.aux);
    }
    // Golden carrot on an awkward bottle, aux 4, finds the nightVision rule and gives the same
    // item with aux 5.
    if (const PotionMix* found = _findPotionMix(bottle, &ingredient)) {
        // The item pointer is used when there is one; otherwise the stack is built from the id, so
        // a null pointer is not dereferenced.
        return bottle.item != nullptr ? ItemInstance(*bottle.item, 1, found->to->id)
                                      : ItemInstance(bottle.getId(), 1, found->to->id);
    }
    return bottle;
}
