/*
 * Puts the carried tile back into the world, trying one random spot per tick and changing nothing
 * when that spot does not fit.
 */
#include "world/entity/ai/goal/EndermanLeaveBlockGoal.h"

#include "Core/Math/Mth.h"
#include "world/entity/monster/EnderMan.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

bool EndermanLeaveBlockGoal::canUse() {
    return enderman.getCarriedTile().id != 0 && enderman.random._genRandInt32() % 2000u == 0;
}

void EndermanLeaveBlockGoal::tick() {
    Random& random = enderman.random;
    // The offset runs from -1 to 1: x 10.3 with a draw of 0.9 gives 11.1, so tile 11.
    const int32_t x = Mth::floorToInt(enderman.pos.x - 1.0f + random.nextFloat() * 2.0f);
    const int32_t y = Mth::floorToInt(enderman.pos.y + random.nextFloat() * 2.0f);
    const int32_t z = Mth::floorToInt(enderman.pos.z - 1.0f + random.nextFloat() * 2.0f);
    TileSource& region = *enderman.region;
    const TileID below = region.getTile(x, y - 1, z);
    if (region.getTile(x, y, z) != 0 || below == 0 || Tile::solid[below] == 0) {
        return;
    }
    // The tile is placed before the hands are emptied, since the next line wipes the value read
    // here.
    region.setTileAndData(x, y, z, enderman.getCarriedTile(), kUpdateAll);
    enderman.setCarriedTile(FullTile(0, 0));
}
