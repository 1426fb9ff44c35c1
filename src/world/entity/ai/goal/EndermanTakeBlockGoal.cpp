/*
 * Lets an empty-handed enderman lift a tile, trying one random spot per tick and leaving it alone
 * unless mayTake allows that tile.
 */
#include "world/entity/ai/goal/EndermanTakeBlockGoal.h"

#include "Core/Math/Mth.h"
#include "Core/Math/TilePos.h"
#include "world/entity/monster/EnderMan.h"
#include "world/level/TileSource.h"

bool EndermanTakeBlockGoal::canUse() {
    return enderman.getCarriedTile().id == 0 && enderman.random._genRandInt32() % 20u == 0;
}

void EndermanTakeBlockGoal::tick() {
    Random& random = enderman.random;
    // Rounding down, not toward zero, keeps negative positions right: -0.4 belongs to tile -1.
    const int32_t x = Mth::floorToInt(enderman.pos.x - 2.0f + random.nextFloat() * 4.0f);
    const int32_t y = Mth::floorToInt(enderman.pos.y + random.nextFloat() * 3.0f);
    const int32_t z = Mth::floorToInt(enderman.pos.z - 2.0f + random.nextFloat() * 4.0f);
    TileSource& region = *enderman.region;
    const TileID tile = region.getTile(x, y, z);
    if (!EnderMan::mayTake[tile]) {
        return;
    }
    // The data has to be read before air replaces the tile, or the carried tile would lose it.
    enderman.setCarriedTile(FullTile(tile, static_cast<uint8_t>(region.getData(x, y, z))));
    region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
}
