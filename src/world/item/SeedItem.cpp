/*
 * Holds a crop and its soil and passes both to FoodItems::plant, whose result decides whether the
 * use counted.
 */
#include "world/item/SeedItem.h"

#include "world/item/FoodItem.h"

SeedItem::SeedItem(int n, TileID crop, TileID soil) : Item(n), crop(crop), soil(soil) {}

bool SeedItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float, float,
                     float) const {
    return FoodItems::plant(stack, player, x, y, z, face, crop, soil);
}

bool SeedItem::isSeed() const {
    return true;
}
