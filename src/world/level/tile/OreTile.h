#pragma once

#include "world/level/tile/Tile.h"

// The ores that drop themselves or their mineral (gold 14, iron 15, coal 16,
// lapis 21, diamond 56, emerald 129, quartz 153). The loot-bonus level
// multiplies every ore's drop; the minerals give experience.
class OreTile : public Tile {
public:
    OreTile(int id, const std::string& textureName);

    // Coal, diamond, blue dye, emerald or quartz; gold and iron ore drop
    // themselves.
    int getResource(Random& random, int data, int bonus) const override;
    // 1, or 4 to 8 for lapis; with a bonus, times 1 to bonus + 1.
    int getResourceCount(Random& random, int data, int bonus) const override;
    int getExperienceDrop(Random& random) const override;
    // Blue dye (4) for lapis.
    int getSpawnResourcesAuxValue(int data) const override;
};
