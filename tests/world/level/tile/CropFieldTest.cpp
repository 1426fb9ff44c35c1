#include "world/level/tile/CropTile.h"

#include "support/PlantWorld.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace {

// A chunk of farmland at y 63 around a cross of water (x 7-8 and z 7-8), one
// 4 by 4 field of each crop in its quadrants, every plant within 4 tiles of
// the water.
struct Field {
    TileID crop;
    int x0;
    int z0;
};
constexpr std::array<Field, 4> kFields = {{{59, 3, 3}, {141, 9, 3}, {142, 3, 9}, {244, 9, 9}}};

template <class F>
void forEachPlant(F visit) {
    for (const Field& field : kFields) {
        for (int x = field.x0; x < field.x0 + 4; ++x) {
            for (int z = field.z0; z < field.z0 + 4; ++z) {
                visit(field.crop, TilePos(x, 64, z));
            }
        }
    }
}

} // namespace

TEST(CropFieldTest, EveryCropGrowsFromSeedsToMaturityUnderRandomTicks) {
    PlantWorld w;
    w.fill({-16, 0, -16}, {31, 62, 31}, FullTile(1, 0));
    w.fill({0, 63, 0}, {15, 63, 15}, FullTile(60, 0));
    w.fill({7, 63, 0}, {8, 63, 15}, FullTile(9, 0));
    w.fill({0, 63, 7}, {15, 63, 8}, FullTile(9, 0));
    w.world.settleLight();

    // Sown as a seed sows: where the crop may go, with neighbour updates.
    forEachPlant([&](TileID crop, const TilePos& pos) {
        ASSERT_TRUE(w.region.mayPlace(crop, pos, 1, nullptr, false)) << pos.x << "," << pos.z;
        w.write(pos, FullTile(crop, 0), 11);
    });

    w.level.random.setSeed(20240611);
    LevelChunk::randomTickValue = LevelChunk::kRandomTickSeed;
    LevelChunk& chunk = w.world.chunk(0, 0);
    const auto ripe = [&] {
        bool all = true;
        forEachPlant([&](TileID crop, const TilePos& pos) { all = all && w.at(pos) == FullTile(crop, 7); });
        return all;
    };
    int ticks = 0;
    for (; ticks < 400000 && !ripe(); ++ticks) {
        chunk.randomTick(w.player);
    }
    ASSERT_TRUE(ripe()) << "after " << ticks << " chunk ticks";
    std::printf("every field ripe after %d chunk ticks\n", ticks);
    // Field plants halve the speed: 10 / 2, so c = 5 and about 35 random
    // ticks of their own, one per 1638 chunk ticks.
    EXPECT_GT(ticks, 30000);

    forEachPlant([&](TileID, const TilePos& pos) {
        EXPECT_EQ(w.at(pos.below()), FullTile(60, 7))
            << "the water keeps it wet at " << pos.x << "," << pos.z;
    });
    EXPECT_EQ(w.at({3, 63, 0}), FullTile(60, 7)) << "4 tiles from the water";
    EXPECT_EQ(w.at({2, 63, 2}), FullTile(3, 0)) << "5 tiles from the water, it dried and became dirt";

    // Harvested: one wheat each, at least one carrot or potato each, one or
    // two beetroots each.
    w.clearDrops();
    forEachPlant([&](TileID crop, const TilePos& pos) {
        Tile::tiles[crop]->spawnResources(w.region, pos.x, pos.y, pos.z, 7, 1.0f, 0);
    });
    EXPECT_EQ(w.dropped(296), 16);
    EXPECT_GE(w.dropped(391), 16);
    EXPECT_GE(w.dropped(392), 16);
    EXPECT_GE(w.dropped(457), 16);
    EXPECT_LE(w.dropped(457), 32);
}
