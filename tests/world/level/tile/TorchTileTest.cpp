/*
 * Covers how a torch picks its support, keeps it and loses it, and where its box and flame sit.
 * Data 1 to 4 means it leans on the tile at -x, +x, -z or +z, and 5 means it stands on the tile
 * below; 0 means not yet decided. Tests lay out a scene with put and then make a change with set,
 * to which the torch reacts without being called. Others ask the tile directly through mayPlace,
 * getPlacementDataValue or tick.
 */
#include "world/level/tile/TorchTile.h"

#include "support/TileBehaviourWorld.h"
#include "util/Random.h"
#include "world/level/ParticleType.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const TilePos kAt(0, 64, 0);
// High above the stone floor, where only the tiles a test puts are.
const TilePos kHigh(0, 80, 0);

} // namespace

TEST(TorchTileTest, ATorchDropsWhenWhatItHangsOnGoes) {
    TileBehaviourWorld world;
    world.put(kAt.neighbor(-1, 0, 0), {1, 0});
    world.put(kAt.neighbor(1, 0, 0), {1, 0});
    world.put(kAt, {50, 1});
    // Data 1 leans on -x, so losing the +x tile must not matter.
    world.set(kAt.neighbor(1, 0, 0), FullTile::AIR);
    EXPECT_EQ(world.at(kAt), FullTile(50, 1)) << "another side went";
    EXPECT_TRUE(world.drops().empty());

    world.set(kAt.neighbor(-1, 0, 0), FullTile::AIR);
    EXPECT_EQ(world.at(kAt), FullTile::AIR) << "its wall went, though the floor would hold a torch";
    EXPECT_EQ(world.drops(), (std::vector<TileBehaviourWorld::Drop>{{50, 1, 0}}));

    TileBehaviourWorld floor;
    floor.put(kAt.neighbor(0, 0, 1), {1, 0});
    floor.put(kAt, {50, 5});
    floor.set(kAt.neighbor(0, 0, 1), FullTile::AIR);
    EXPECT_EQ(floor.at(kAt), FullTile(50, 5)) << "a standing torch keeps standing";
}

TEST(TorchTileTest, ATorchStandsOnSolidTilesFencesGlassWallsAndSpawnersOnly) {
    const struct {
        FullTile below;
        bool stands;
    } cases[] = {{{1, 0}, true},  {{85, 0}, true},  {{20, 0}, true},  {{139, 0}, true},
                 {{52, 0}, true}, {{18, 0}, false}, {{44, 0}, false}, {{0, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.below.id));
        TileBehaviourWorld world;
        world.put(kHigh.below(), c.below);
        // Takes the torch's own position, not the support's. With no tiles at the sides, mayPlace
        // must give the same answer.
        EXPECT_EQ(TorchTile::isStandSupport(world.region(), kHigh.x, kHigh.y, kHigh.z), c.stands);
        EXPECT_EQ(Tile::torch->mayPlace(world.region(), kHigh.x, kHigh.y, kHigh.z), c.stands);
    }
    TileBehaviourWorld world;
    // Glass and a fence hold a torch from below, as the table shows, but not from the side.
    world.put(kHigh.neighbor(0, 0, -1), {20, 0});
    world.put(kHigh.neighbor(1, 0, 0), {85, 0});
    EXPECT_FALSE(Tile::torch->mayPlace(world.region(), kHigh.x, kHigh.y, kHigh.z))
        << "it leans on no glass or fence";
    world.put(kHigh.neighbor(0, 0, 1), {4, 0});
    EXPECT_TRUE(Tile::torch->mayPlace(world.region(), kHigh.x, kHigh.y, kHigh.z));
}

TEST(TorchTileTest, TheClickedFaceOrTheFirstSupportChoosesTheAttachment) {
    TileBehaviourWorld world;
    world.put(kAt.neighbor(-1, 0, 0), {1, 0});
    world.put(kAt.neighbor(0, 0, 1), {1, 0});
    const struct {
        int8_t face;
        // Supports stand at -x and +z, and the floor is below. Faces 1, 5 and 2 point away from
        // those and give 5, 1 and 4. For the other faces the last argument, 9, comes back
        // unchanged.
        int data;
    } faces[] = {{1, 5}, {5, 1}, {2, 4}, {3, 9}, {4, 9}, {0, 9}};
    for (const auto& f : faces) {
        EXPECT_EQ(Tile::torch->getPlacementDataValue(world.player, 0, 64, 0, f.face, 0.5f, 0.5f, 0.5f, 9),
                  f.data)
            << "face " << int(f.face);
    }

    // Data 0, as generation leaves it: the first support in the order -x,
    // +x, -z, +z, below.
    world.put(kHigh.neighbor(1, 0, 0), {1, 0});
    // With nothing at -x, the +x tile comes first in the order and wins over -z and the floor,
    // giving data 2.
    world.put(kHigh.neighbor(0, 0, -1), {1, 0});
    world.put(kHigh.below(), {1, 0});
    world.put(kHigh, {50, 0});
    Random random(1);
    Tile::torch->tick(world.region(), kHigh.x, kHigh.y, kHigh.z, random);
    EXPECT_EQ(world.at(kHigh), FullTile(50, 2));

    world.put(kHigh.neighbor(0, 10, 0), {50, 0});
    Tile::torch->tick(world.region(), kHigh.x, kHigh.y + 10, kHigh.z, random);
    EXPECT_EQ(world.at(kHigh.neighbor(0, 10, 0)), FullTile::AIR) << "nothing to hold it";
    // One drop in total also shows that the supported torch dropped nothing when it was ticked.
    EXPECT_EQ(world.drops().size(), 1u);
}

TEST(TorchTileTest, TorchesDoNotCollideAndShowTheirFlameWhereTheyLean) {
    TileBehaviourWorld world;
    world.put(kAt, {50, 4});
    AABB buffer;
    // The same call gives an empty box or a real one depending on the bool alone. With true, the
    // box for data 4 reaches z 1, touching the tile it leans on.
    EXPECT_TRUE(Tile::torch->getAABB(world.region(), 0, 64, 0, buffer, 0, false, 0).empty);
    EXPECT_EQ(Tile::torch->getAABB(world.region(), 0, 64, 0, buffer, 0, true, 0),
              AABB(0.35f, 64.2f, 0.7f, 0.65f, 64.8f, 1.0f));
    const Vec3 leaning = TorchTile::getFlamePosition(kAt, 4);
    EXPECT_FLOAT_EQ(leaning.x, 0.5f);
    // A standing flame is at 0.7 above the tile's floor. Leaning adds 0.22 upward and moves it
    // 0.27 towards the wall, so 64.92 and z 0.77.
    EXPECT_NEAR(leaning.y, 64.92f, 1e-5f);
    EXPECT_NEAR(leaning.z, 0.77f, 1e-6f);
    const Vec3 standing = TorchTile::getFlamePosition(kAt, 5);
    EXPECT_NEAR(standing.y, 64.7f, 1e-5f);
    EXPECT_FLOAT_EQ(standing.z, 0.5f);
    Random random(1);
    Tile::torch->animateTick(world.region(), 0, 64, 0, random);
    EXPECT_EQ(world.listener.particles, 2) << "smoke and flame";
    // The flame is added last, so the smoke comes first.
    EXPECT_EQ(world.listener.lastParticle.type, ParticleType::Flame);
}
