/*
 * Builds monster rooms in solid stone and checks every tile of the result, from the floor to the
 * ceiling. Site supplies the stone with a tunnel, since a room is refused when nothing opens into
 * it. The first test repeats the two size draws on a second Random to know where the walls must
 * stand, then walks the whole footprint. The second removes one condition at a time and expects a
 * refusal that leaves the world as it was.
 */
#include "world/level/levelgen/feature/MonsterRoomFeature.h"

#include "support/FeatureWorld.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr TileID kStone = 1;
constexpr TileID kCobblestone = 4;
constexpr TileID kMossyCobblestone = 48;
constexpr TileID kMobSpawner = 52;
constexpr TileID kChest = 54;

// Stone from y 50 to 70 with a tunnel at y 60 and 61 along z = 8 from x 8
// to x 20: a room at (8, 60, 8) opens into it through one wall tile.
struct Site {
    Site() : world(1) {
        world.fill({-16, 50, -16}, {31, 70, 31}, FullTile(kStone, 0));
        // Has to follow the stone fill, which would close the tunnel again. It starts at the
        // room's centre and runs past either possible wall, at x 11 or 12.
        world.fill({8, 60, 8}, {20, 61, 8}, FullTile::AIR);
    }
    FeatureWorld world;
};

TEST(MonsterRoomFeatureTest, BuildsItsWallsFloorChestsAndSpawner) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Site fresh;
        FeatureWorld& site = fresh.world;
        Random random(seed);
        Random mirror(seed);
        // The radii are the first two draws, x before z, each 2 or 3. With xr = 2 the inside spans
        // x 6 to 10 and the walls stand at 5 and 11.
        const int xr = static_cast<int>(mirror.nextInt(2)) + 2;
        const int zr = static_cast<int>(mirror.nextInt(2)) + 2;
        ASSERT_TRUE(MonsterRoomFeature().place(*site.region, 8, 60, 8, random));
        EXPECT_EQ(site.id(8, 60, 8), kMobSpawner);
        // The cast gives null for a missing tile entity as well as for one of another type.
        const auto* spawner = dynamic_cast<MobSpawnerTileEntity*>(site.region->getTileEntity(8, 60, 8));
        ASSERT_NE(spawner, nullptr);
        const EntityType type = spawner->spawner->getEntityId();
        EXPECT_TRUE(type == 0x10B22 || type == 0x30B20 || type == 0x40B23);
        int chests = 0;
        for (int x = 8 - xr - 1; x <= 8 + xr + 1; ++x) {
            for (int z = 8 - zr - 1; z <= 8 + zr + 1; ++z) {
                const bool wall = x == 8 - xr - 1 || x == 8 + xr + 1 || z == 8 - zr - 1 || z == 8 + zr + 1;
                const TileID floor = site.id(x, 59, z);
                // The floor reaches under the walls too, so this holds for the whole footprint.
                EXPECT_TRUE(floor == kCobblestone || floor == kMossyCobblestone) << x << "," << z;
                // The inside is four high, 60 to 63, which leaves 64 as the first level above it.
                EXPECT_EQ(site.id(x, 64, z), kStone) << "the ceiling stays";
                for (int y = 60; y <= 63; ++y) {
                    const TileID id = site.id(x, y, z);
                    if (wall) {
                        // The tunnel's opening keeps its air.
                        EXPECT_TRUE(id == kCobblestone || id == 0) << x << "," << y << "," << z;
                    } else if (id == kChest) {
                        ++chests;
                        EXPECT_EQ(y, 60);
                        int solidSides = 0;
                        for (const TilePos side : {TilePos(x + 1, y, z), TilePos(x - 1, y, z),
                                                   TilePos(x, y, z + 1), TilePos(x, y, z - 1)}) {
                            solidSides += site.region->getMaterial(side).solid ? 1 : 0;
                        }
                        // A chest in a corner would count two walls, and one standing free would
                        // count none.
                        EXPECT_EQ(solidSides, 1) << "against exactly one wall";
                        auto* chest = dynamic_cast<ChestTileEntity*>(site.region->getTileEntity(x, y, z));
                        ASSERT_NE(chest, nullptr);
                        int stacks = 0;
                        for (int slot = 0; slot < chest->getContainerSize(); ++slot) {
                            // Loot of ids without a registered item is stored, not shown.
                            stacks += chest->items[static_cast<size_t>(slot)] != nullptr ? 1 : 0;
                        }
                        EXPECT_GE(stacks, 1);
                    } else if (!(x == 8 && z == 8 && y == 60)) {
                        EXPECT_EQ(id, 0) << x << "," << y << "," << z;
                    }
                }
            }
        }
        // Chests are optional: a room with none is accepted too.
        EXPECT_LE(chests, 2);
    }
}

TEST(MonsterRoomFeatureTest, SealedCavitiesAndHolesInTheFloorAreRefused) {
    FeatureWorld sealed(1);
    sealed.fill({-16, 50, -16}, {31, 70, 31}, FullTile(kStone, 0));
    sealed.snapshot();
    Random random(1u);
    EXPECT_FALSE(MonsterRoomFeature().place(*sealed.region, 8, 60, 8, random)) << "no opening";
    // A refusal must come before the first tile is changed, or half a room would remain.
    EXPECT_TRUE(sealed.changes().empty());

    Site holed;
    // The hole lies under the centre, and the tunnel stays open, so only the floor can be the
    // reason.
    holed.world.fill({8, 59, 8}, {8, 59, 8}, FullTile::AIR);
    holed.world.snapshot();
    // Seed 1 builds a room in the unbroken Site of the test above, so the draws are not what stops
    // this one.
    Random again(1u);
    EXPECT_FALSE(MonsterRoomFeature().place(*holed.world.region, 8, 60, 8, again)) << "a hole in the floor";
    EXPECT_TRUE(holed.world.changes().empty());
}

} // namespace
