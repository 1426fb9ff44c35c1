/*
 * Tells coal from charcoal by aux alone: kCharcoal picks the second icon and name, while any other
 * aux, or a null stack, reads as coal.
 */
#include "world/item/CoalItem.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemIcons.h"
#include "world/item/ItemInstance.h"

CoalItem::CoalItem() : Item(7), charcoalIcon(ItemIcons::variant("charcoal", 0)) {
    stackedByData = true;
    maxDamage = 0;
}

const TextureUVSet& CoalItem::getIcon(int aux, int, bool) const {
    return aux == kCharcoal ? charcoalIcon : icon;
}

std::string CoalItem::getName(const ItemInstance* stack) const {
    return I18n::get(stack != nullptr && stack->aux == kCharcoal ? "item.charcoal.name" : "item.coal.name");
}
