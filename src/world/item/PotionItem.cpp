/*
 * Runs a potion from the start of drinking to the empty bottle, and derives its picture, glint and
 * texts from the same lookup of the aux value. use only starts the timer; the effect and the
 * exchange of the bottle wait for useTimeDepleted. An effect id above 0 is the test throughout for
 * a potion that does something.
 */
#include "world/item/PotionItem.h"

#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/ItemIcons.h"
#include "world/item/ItemInstance.h"
#include "world/item/alchemy/Potion.h"
#include "world/level/Level.h"

PotionItem::PotionItem(int n) : Item(n) {
    _fillIcons(drinkable, "potion_bottle_drinkable");
    maxStackSize = 1;
    maxDamage = 0;
    stackedByData = true;
}

void PotionItem::_fillIcons(std::array<TextureUVSet, kIconCount>& icons, const std::string& entryName) {
    const TextureAtlasTextureItem& entry = ItemIcons::entry(entryName);
    for (int i = 0; i < kIconCount; ++i) {
        // An entry with fewer than kIconCount pictures repeats its first one, so each index below
        // 24 is valid for getIcon.
        icons[static_cast<size_t>(i)] = entry.getUV(i < entry.uvCount ? i : 0);
    }
}

const Potion* PotionItem::potionOf(const ItemInstance* stack) {
    return Potion::getPotion(stack != nullptr ? stack->aux : 0);
}

int PotionItem::_iconIndex(int aux) {
    const Potion* potion = Potion::getPotion(aux);
    const int effect = potion != nullptr ? potion->getEffectId() : 0;
    // Effect 10 uses picture 10, while 24 or more, or no effect, falls back to picture 0. The
    // result can therefore index the icon array directly.
    return effect > 0 && effect < kIconCount ? effect : 0;
}

const TextureUVSet& PotionItem::getIcon(int aux, int, bool) const {
    return drinkable[static_cast<size_t>(_iconIndex(aux))];
}

ItemInstance& PotionItem::use(ItemInstance& stack, Player& player) const {
    player.startUsingItem(stack, kUseDuration);
    return stack;
}

int PotionItem::getMaxUseDuration() const {
    return kUseDuration;
}

ItemInstance PotionItem::useTimeDepleted(ItemInstance& stack, Level& level, Player& player) const {
    const Potion* potion = potionOf(&stack);
    // Only the host adds the effect, but the exchange below runs on both sides. Water passes
    // through without an effect and still leaves a bottle.
    if (!level.isClientSide() && potion != nullptr && potion->getEffectId() > 0) {
        player.addEffect(potion->effect);
    }
    if (!player.abilities.instabuild) {
        // Reported before the potion is removed, while the stack still describes what was drunk.
        TelemetryEvents::fireItemUsed(player, stack, TelemetryEvents::kUseDrunk);
        stack.remove(1);
        ItemInstance bottle(kGlassBottleId, 1, 0);
        player.inventory.add(bottle);
    }
    return stack;
}

int PotionItem::getUseAnimation() const {
    return 2;
}

bool PotionItem::isGlint(const ItemInstance* stack) const {
    const Potion* potion = potionOf(stack);
    return potion != nullptr && potion->getEffectId() > 0;
}

std::string PotionItem::getName(const ItemInstance* stack) const {
    const Potion* potion = potionOf(stack);
    if (potion == nullptr) {
        return Item::getName(stack);
    }
    // Water and the base potions have no effect to describe.
    if (potion->getEffectId() <= 0) {
        return potion->getName();
    }
    return potion->getName() + " - " + potion->getEffectDescription(false);
}

std::string PotionItem::getNameForInstance(const ItemInstance* stack) const {
    const Potion* potion = potionOf(stack);
    return potion != nullptr ? potion->getName() : Item::getNameForInstance(stack);
}

void PotionItem::getFormattedHoverText(std::string& out, const ItemInstance& stack) const {
    Item::getFormattedHoverText(out, stack);
    if (const Potion* potion = potionOf(&stack)) {
        // The base text comes first and the potion's lines are appended to it. splash is false in
        // this class and lets a derived one ask for the other wording.
        potion->appendFormattedDescription(out, splash);
    }
}
