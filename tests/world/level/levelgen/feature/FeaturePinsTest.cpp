// The features that need no plant's own rule, placed from fixed seeds over
// the same terrain and pinned tile for tile: the tiles by kind and a digest
// of every changed position. On a mismatch the test prints the new pin.

#include "support/FeatureWorld.h"
#include "util/Random.h"
#include "world/level/levelgen/feature/ClayFeature.h"
#include "world/level/levelgen/feature/HellFireFeature.h"
#include "world/level/levelgen/feature/HugeMushroomFeature.h"
#include "world/level/levelgen/feature/IcePatchFeature.h"
#include "world/level/levelgen/feature/IceSpikeFeature.h"
#include "world/level/levelgen/feature/LightGemFeature.h"
#include "world/level/levelgen/feature/OreFeature.h"
#include "world/level/levelgen/feature/SandFeature.h"
#include "world/level/levelgen/feature/TileBlobFeature.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

// One expected result. The feature name selects the setup in placementOf and the seed starts the
// generator. The tiles text lists id:data with a count for each kind, while the digest also covers
// where they are, so a shape that moves without changing its counts is still caught.
struct Pin {
    const char* feature;
    uint32_t seed;
    const char* tiles;
    uint64_t digest;
};

// How to run one named feature: a factory for it, the terrain to build first and the start
// position. Both functions are called anew for every pin, so no world or feature object is carried
// from one pin to the next.
struct Placement {
    std::function<std::unique_ptr<Feature>()> make;
    std::function<void(FeatureWorld&)> terrain;
    TilePos at;
};

// Maps a pin's name to its setup. A change to a terrain or a start position here can alter the
// tiles and digests of all three pins with that name.
Placement placementOf(const std::string& name) {
    const auto grass = [](FeatureWorld& w) { w.ground(); };
    if (name == "ore") {
        return {[] { return std::make_unique<OreFeature>(FullTile(15, 0), 9); },
                [](FeatureWorld& w) {
                    // The host rock has data 5 rather than 0, so these pins also show that the ore
                    // replaces that variant of tile 1.
                    w.fill({-24, 0, -24}, {39, 80, 39}, FullTile(1, 5));
                },
                {-5, 40, -9}};
    }
    if (name == "big ore") {
        return {[] { return std::make_unique<OreFeature>(FullTile(16, 0), 32); },
                [](FeatureWorld& w) {
                    w.fill({-24, 0, -24}, {39, 80, 39}, FullTile(87, 0));
                },
                {3, 70, 2}};
    }
    if (name == "clay") {
        return {[] { return std::make_unique<ClayFeature>(82, 4); },
                [](FeatureWorld& w) {
                    w.ground();
                    // The pond reaches 4 out, beyond the largest disc of R 3, and takes up y 62
                    // and 63. Of the three layers around y 62 only y 61 is still dirt, so the pins
                    // hold one layer: 13 tiles for R 2 or 29 for R 3.
                    w.fill({-4, 62, -4}, {4, 63, 4}, FullTile(9, 0));
                },
                {0, 62, 0}};
    }
    if (name == "sand") {
        return {[] { return std::make_unique<SandFeature>(FullTile(12, 0), 7); },
                [](FeatureWorld& w) {
                    w.ground();
                    // Water at the centre also takes one grass tile out of the disc at y 63. Two
                    // layers can change, so R 2 gives 13 * 2 - 1 = 25, R 3 gives 57 and R 5 gives
                    // 161, the three counts pinned.
                    w.fill({0, 63, 0}, {0, 64, 0}, FullTile(9, 0));
                },
                {0, 64, 0}};
    }
    if (name == "ice patch") {
        // The start is well above the ground, so the patch first descends to y 63 and then changes
        // that layer and the one below: 13 * 2 = 26 or 29 * 2 = 58 tiles.
        return {[] { return std::make_unique<IcePatchFeature>(FullTile(174, 0), 4); },
                [](FeatureWorld& w) { w.ground(63, 80); },
                {0, 80, 0}};
    }
    if (name == "mushroom") {
        // Type -1 leaves the choice to the generator, which is why the pins show tile 100 for seed
        // 1 and tile 99 for seeds 2 and 3.
        return {[] { return std::make_unique<HugeMushroomFeature>(false, -1); }, grass, {0, 64, 0}};
    }
    if (name == "fire") {
        return {[] { return std::make_unique<HellFireFeature>(); },
                [](FeatureWorld& w) { w.ground(40, 87); },
                {0, 41, 0}};
    }
    if (name == "glowstone") {
        return {[] { return std::make_unique<LightGemFeature>(); },
                [](FeatureWorld& w) {
                    // The slab's underside is at y 100, and the start at y 99 lies directly
                    // beneath it.
                    w.fill({-24, 100, -24}, {39, 110, 39}, FullTile(87, 0));
                },
                {0, 99, 0}};
    }
    if (name == "boulder") {
        return {[] { return std::make_unique<TileBlobFeature>(FullTile(48, 0), 0); }, grass, {0, 80, 0}};
    }
    if (name == "big boulder") {
        return {[] { return std::make_unique<TileBlobFeature>(FullTile(4, 0), 2); }, grass, {0, 64, 0}};
    }
    if (name == "ice spike") {
        return {[] { return std::make_unique<IceSpikeFeature>(); },
                [](FeatureWorld& w) {
                    w.fill({-24, 0, -24}, {39, 62, 39}, FullTile(3, 0));
                    // The top layer has to be snow, as a spike places nothing on other ground.
                    w.fill({-24, 63, -24}, {39, 63, 39}, FullTile(80, 0));
                },
                {0, 80, 0}};
    }
    // An unknown name gives empty functions, and calling the empty terrain throws
    // std::bad_function_call. A new name in kPins therefore needs its own branch above.
    return {};
}

// Three seeds for each feature. Equal rows are possible: clay seeds 2 and 3 both draw R 2 and so
// fill the same 13 tiles. In the mushroom rows data 10 is the stem, so seed 1 with its 12 stem
// tiles is a drawn height of 6 that was doubled.
const Pin kPins[] = {
    {"ore", 1, "15:0 x10", 0x62f20beb48a59784ull},
    {"ore", 2, "15:0 x4", 0x5677acda0d55a9a4ull},
    {"ore", 3, "15:0 x3", 0xd89cc79c6661d4cfull},
    {"big ore", 1, "16:0 x101", 0x0b9ae438100b03f8ull},
    {"big ore", 2, "16:0 x87", 0x4563f7fade3d24feull},
    {"big ore", 3, "16:0 x88", 0xa4c845ad732a1a54ull},
    {"clay", 1, "82:0 x29", 0x6aea94a8d198064cull},
    {"clay", 2, "82:0 x13", 0x2f3c2d98dfa5b1dcull},
    {"clay", 3, "82:0 x13", 0x2f3c2d98dfa5b1dcull},
    {"sand", 1, "12:0 x25", 0x16951a8e08ccb041ull},
    {"sand", 2, "12:0 x161", 0x6b02ac9797554831ull},
    {"sand", 3, "12:0 x57", 0x9eea3058d67a9d31ull},
    {"ice patch", 1, "174:0 x58", 0xfa6a2678e184e38eull},
    {"ice patch", 2, "174:0 x26", 0x02bee56708cffa6eull},
    {"ice patch", 3, "174:0 x26", 0x02bee56708cffa6eull},
    {"mushroom", 1,
     "100:1 x7, 100:2 x4, 100:3 x7, 100:4 x4, 100:5 x1, 100:6 x4, 100:7 x7, 100:8 x4, 100:9 x7, 100:10 x12",
     0xd79a1a166c4f58d2ull},
    {"mushroom", 2,
     "99:1 x2, 99:2 x3, 99:3 x2, 99:4 x3, 99:5 x25, 99:6 x3, 99:7 x2, 99:8 x3, 99:9 x2, 99:10 x4",
     0x9e34414bd0bd39dfull},
    {"mushroom", 3,
     "99:1 x2, 99:2 x3, 99:3 x2, 99:4 x3, 99:5 x25, 99:6 x3, 99:7 x2, 99:8 x3, 99:9 x2, 99:10 x6",
     0xbc6a91a12cf01034ull},
    {"fire", 1, "51:0 x14", 0xee91e4ea37a4b01cull},
    {"fire", 2, "51:0 x18", 0x811436709e1085cdull},
    {"fire", 3, "51:0 x12", 0xbdff9f544ddb5785ull},
    {"glowstone", 1, "89:0 x18", 0xc01a0ee20292cb41ull},
    {"glowstone", 2, "89:0 x30", 0xbb0bb304b4ea28ceull},
    {"glowstone", 3, "89:0 x25", 0xae49fde0a6f8c65bull},
    {"boulder", 1, "48:0 x23", 0x9d844b3bd7ca8b13ull},
    {"boulder", 2, "48:0 x20", 0x4902e557f37c0f08ull},
    {"boulder", 3, "48:0 x7", 0xc6a210bd2e1dc231ull},
    {"big boulder", 1, "4:0 x318", 0x32c0354fa1184a2bull},
    {"big boulder", 2, "4:0 x290", 0x1c122cd2e423b20dull},
    {"big boulder", 3, "4:0 x255", 0x7fe8b35da1f4aee4ull},
    {"ice spike", 1, "174:0 x166", 0x94bfb95c598c8263ull},
    {"ice spike", 2, "174:0 x280", 0x48a711dfa3e2ca6aull},
    {"ice spike", 3, "174:0 x150", 0xb383c238bf8feb6cull},
};

} // namespace

TEST(FeaturePinsTest, FixedSeedsGiveTheSameFeatures) {
    for (const Pin& pin : kPins) {
        SCOPED_TRACE(testing::Message() << pin.feature << " seed " << pin.seed);
        const Placement setup = placementOf(pin.feature);
        FeatureWorld world;
        setup.terrain(world);
        world.recalcHeightmaps();
        // Taken after the terrain is built, so that only the feature's own writes count as
        // changes.
        world.snapshot();
        Random random(pin.seed);
        // A refused placement ends the whole test here, and the pins after it are neither compared
        // nor printed.
        ASSERT_TRUE(setup.make()->place(*world.region, setup.at, random));
        const std::vector<FeatureWorld::Change> changes = world.changes();
        const std::string tiles = FeatureWorld::summary(changes);
        const uint64_t digest = FeatureWorld::digest(changes);
        // These two comparisons do not stop the loop, so a single run prints a new row for every
        // pin that differs.
        EXPECT_EQ(tiles, pin.tiles);
        EXPECT_EQ(digest, pin.digest);
        if (tiles != pin.tiles || digest != pin.digest) {
            // The output after PIN has the form of a kPins row; the digest is padded to 16 hex
            // digits to match the others.
            std::printf("PIN {\"%s\", %u, \"%s\", 0x%016" PRIx64 "ull},\n", pin.feature, pin.seed,
                        tiles.c_str(), digest);
        }
    }
}
