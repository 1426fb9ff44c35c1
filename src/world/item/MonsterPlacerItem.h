#pragma once

#include "world/item/Item.h"

#include <array>

class TileSource;

// The spawn egg (id 383): its aux value is a mob's entity type (the low
// byte, 11 a cow). Used on a tile it makes that mob beside the clicked face,
// or turns a mob spawner into a spawner of that mob.
class MonsterPlacerItem : public Item {
public:
    static constexpr int kSquid = 17;

    explicit MonsterPlacerItem(int n);

    const TextureUVSet& getIcon(int aux, int frame, bool inInventory) const override;
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    bool isLiquidClipItem(int aux) const override;
    std::string getName(const ItemInstance* stack) const override;

    // Makes a persistent mob of `type` with default attributes at (x, y, z)
    // and adds it to the level; false when no such mob exists or the level
    // refused it.
    static bool spawnMobAt(TileSource& region, int type, float x, float y, float z);

private:
    // Slot 0 the default egg, then one per mob type.
    std::array<TextureUVSet, 22> icons;
};
