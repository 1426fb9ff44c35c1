/*
 * Surveys the site without writing, then carves the room, sets the chests and lastly the spawner.
 * The survey wants solid layers at y - 1 and y + 4 and counts the openings in the wall ring, so a
 * refused site stays untouched. Carving clears the inside and turns solid wall and floor tiles to
 * cobblestone; the chests then find a wall by counting solid sides.
 */
#include "world/level/levelgen/feature/MonsterRoomFeature.h"

#include "util/Random.h"
#include "world/item/container/Container.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/levelgen/structure/ChestLoot.h"
#include "world/level/material/Material.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"

using namespace FeatureTiles;

namespace {

constexpr TileID kMobSpawner = 52;
constexpr TileID kChest = 54;
constexpr int32_t kChests = 2;
constexpr int32_t kChestAttempts = 3;
constexpr int32_t kLootRolls = 8;
// Picked with a two-bit mask, so the table must hold four entries. The second type stands twice
// and comes up half the time.
constexpr EntityType kSpawnerTypes[] = {0x10B22, 0x30B20, 0x30B20, 0x40B23};

bool _solid(TileSource& region, int x, int y, int z) {
    return region.getMaterial(x, y, z).solid;
}

} // namespace

MonsterRoomFeature::MonsterRoomFeature() : Feature(false) {}

std::vector<ChestLoot> MonsterRoomFeature::loot() {
    return {
        {ItemInstance(265, 1, 0), 10, 1, 4}, {ItemInstance(297, 1, 0), 10, 1, 1},
        {ItemInstance(296, 1, 0), 10, 1, 4}, {ItemInstance(289, 1, 0), 10, 1, 4},
        {ItemInstance(287, 1, 0), 10, 1, 4}, {ItemInstance(325, 1, 0), 5, 1, 1},
    };
}

bool MonsterRoomFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    // Half-widths of 2 or 3 make the inside 5 or 7 wide, with the walls one tile further out.
    const int xr = static_cast<int>(random.nextInt(2)) + 2;
    const int zr = static_cast<int>(random.nextInt(2)) + 2;
    const auto onWall = [&](int xx, int zz) {
        return xx == x - xr - 1 || xx == x + xr + 1 || zz == z - zr - 1 || zz == z + zr + 1;
    };

    int openings = 0;
    for (int xx = x - xr - 1; xx <= x + xr + 1; ++xx) {
        for (int yy = y - 1; yy <= y + 4; ++yy) {
            for (int zz = z - zr - 1; zz <= z + zr + 1; ++zz) {
                if ((yy == y - 1 || yy == y + 4) && !_solid(region, xx, yy, zz)) {
                    return false;
                }
                // An opening is a wall column with air at both y and y + 1; a gap one tile high
                // does not count.
                if (yy == y && onWall(xx, zz) && region.getTile(xx, y, zz) == kAir &&
                    region.getTile(xx, y + 1, zz) == kAir) {
                    ++openings;
                }
            }
        }
    }
    if (openings < 1 || openings > 5) {
        return false;
    }

    for (int xx = x - xr - 1; xx <= x + xr + 1; ++xx) {
        // Top down, so the test of the tile below sees the terrain as it was. Over a wall gap at
        // y, the tile at y + 1 is cleared but a solid-backed one at y + 2 stays; bottom up, the
        // clearing would climb the whole wall.
        for (int yy = y + 3; yy >= y - 1; --yy) {
            for (int zz = z - zr - 1; zz <= z + zr + 1; ++zz) {
                const bool floor = yy == y - 1;
                if (!floor && !onWall(xx, zz)) {
                    region.setTileAndData(xx, yy, zz, FullTile::AIR, 3);
                } else if (yy >= 0 && !_solid(region, xx, yy - 1, zz)) {
                    region.setTileAndData(xx, yy, zz, FullTile::AIR, 3);
                } else if (_solid(region, xx, yy, zz)) {
                    // Tiles that are not solid are left alone here, which keeps the cave openings
                    // open. Only floor tiles cost a draw, and three in four turn mossy.
                    const bool mossy = floor && random.nextInt(4) != 0;
                    _setTile(region, xx, yy, zz, FullTile(mossy ? kMossyCobblestone : kCobblestone, 0));
                }
            }
        }
    }

    for (int32_t chest = 0; chest < kChests; ++chest) {
        for (int32_t attempt = 0; attempt < kChestAttempts; ++attempt) {
            const int cx = x + static_cast<int>(random.nextInt(static_cast<uint32_t>(xr * 2 + 1))) - xr;
            const int cz = z + static_cast<int>(random.nextInt(static_cast<uint32_t>(zr * 2 + 1))) - zr;
            if (region.getTile(cx, y, cz) != kAir) {
                continue;
            }
            const int solidSides =
                (_solid(region, cx - 1, y, cz) ? 1 : 0) + (_solid(region, cx + 1, y, cz) ? 1 : 0) +
                (_solid(region, cx, y, cz - 1) ? 1 : 0) + (_solid(region, cx, y, cz + 1) ? 1 : 0);
            // Exactly one solid side puts the chest flat against a wall: a corner has two, open
            // floor none.
            if (solidSides != 1) {
                continue;
            }
            _setTile(region, cx, y, cz, FullTile(kChest, 0));
            const std::vector<ChestLoot> table = loot();
            // If no container is found the chest stays without loot, and its attempts still end.
            if (auto* container = dynamic_cast<Container*>(region.getTileEntity(cx, y, cz))) {
                ChestLoot::fillChest(random, table, *container, kLootRolls);
            }
            break;
        }
    }

    _setTile(region, x, y, z, FullTile(kMobSpawner, 0));
    // The type is drawn only when the spawner's tile entity is found.
    if (auto* spawner = dynamic_cast<MobSpawnerTileEntity*>(region.getTileEntity(x, y, z))) {
        spawner->spawner->setEntityId(kSpawnerTypes[random._genRandInt32() & 3u]);
    }
    return true;
}
