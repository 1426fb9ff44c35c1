// The desert's well: after the decorator's own work, one chunk in 500 gets
// a well at a column drawn z first, then x, dropped from 128 above the
// chunk's base to its sand.

#include "support/GroundAround.h"
#include "util/Random.h"
#include "world/level/biome/Biome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

constexpr TileID kSand = 12;
constexpr TileID kStillWater = 9;

const TilePos kOrigin(32, 0, -48);

// Sand at y 63 over the 3 x 3 chunks around the decorated one.
struct SandChunk {
    SandChunk() {
        ground.world.fill({16, 63, -64}, {63, 63, -17}, FullTile(kSand, 0));
        ground.world.snapshot();
    }
    GroundAround ground{kOrigin};
};

// Where the well of `seed` must stand: the draws that follow the
// decorator's own decoration of the same ground; nothing when the 1 in 500
// draw fails.
std::optional<TilePos> drawnWell(uint32_t seed) {
    SandChunk twin;
    Random random(seed);
    Biome::getBiome(BiomeId::kDesert)
        ->Biome::decorate(*twin.ground.world.region, random, kOrigin, false, 3.4028235e38f);
    if (random.nextInt(500) != 0) {
        return std::nullopt;
    }
    const auto z = static_cast<int32_t>(random.nextInt(16));
    const auto x = static_cast<int32_t>(random.nextInt(16));
    return TilePos(kOrigin.x + x, 63, kOrigin.z + z);
}

// The middle of the water cross that decorating a sand chunk of the biome
// with `seed` built, or nothing when it added no still water.
std::optional<TilePos> builtWell(int32_t biome, uint32_t seed) {
    SandChunk sand;
    sand.ground.decorate(*Biome::getBiome(biome), false, seed);
    int n = 0;
    TilePos sum(0, 0, 0);
    for (const FeatureWorld::Change& change : sand.ground.world.changes()) {
        if (change.tile.id == kStillWater) {
            ++n;
            sum = TilePos(sum.x + change.pos.x, sum.y + change.pos.y, sum.z + change.pos.z);
        }
    }
    if (n == 0) {
        return std::nullopt;
    }
    EXPECT_EQ(n, 5) << "one water cross";
    return TilePos(sum.x / n, sum.y / n, sum.z / n);
}

} // namespace

TEST(DesertBiomeTest, AWellStandsWhereTheDrawsAfterTheDecorationPutIt) {
    FeatureWorld registries(0);
    // Seed 584 is the only one of 1..2000 whose draw gives a well.
    EXPECT_EQ(drawnWell(584), TilePos(36, 63, -37));
    for (const uint32_t seed : {584u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(builtWell(BiomeId::kDesert, seed), drawnWell(seed));
    }
}

TEST(DesertBiomeTest, TheMutatedDesertHasNoWells) {
    FeatureWorld registries(0);
    EXPECT_EQ(builtWell(BiomeId::kDesert + BiomeId::kMutated, 584), std::nullopt);
}
