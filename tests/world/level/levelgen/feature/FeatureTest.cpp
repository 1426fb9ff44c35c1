/*
 * Tests what features have in common: the update flags their writes carry, and that a placement
 * depends on nothing but the generator and the terrain. The flag tests use live chunks with a
 * recording listener, whose event texts flagsOf reduces to the flags seen. The repeat test runs
 * each case twice from scratch in a FeatureWorld and compares digests of the changes.
 */
#include "world/level/levelgen/feature/Feature.h"

#include "support/ChunkNeighborhood.h"
#include "support/FeatureWorld.h"
#include "support/RecordingListener.h"
#include "util/Random.h"
#include "world/level/levelgen/feature/ClayFeature.h"
#include "world/level/levelgen/feature/DesertWellFeature.h"
#include "world/level/levelgen/feature/FlowerFeature.h"
#include "world/level/levelgen/feature/HugeMushroomFeature.h"
#include "world/level/levelgen/feature/IceSpikeFeature.h"
#include "world/level/levelgen/feature/OreFeature.h"
#include "world/level/levelgen/feature/TallGrassFeature.h"
#include "world/level/levelgen/feature/TileBlobFeature.h"
#include "world/level/levelgen/feature/VinesFeature.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Live chunks (decorated, so writes notify) with grass at y 63 over dirt.
struct LiveGround {
    // The listener is added last, so building the ground leaves no events in it.
    LiveGround() {
        world.fill({-32, 0, -32}, {31, 59, 31}, FullTile(1, 0));
        world.fill({-32, 60, -32}, {31, 62, 31}, FullTile(3, 0));
        world.fill({-32, 63, -32}, {31, 63, 31}, FullTile(2, 0));
        world.recalcHeightmaps();
        world.region->addListener(listener);
    }
    // The listener outlives the world's tile source, which tells it when it
    // goes.
    RecordingListener listener;
    ChunkNeighborhood world{{.radius = 2}};
};

// Takes the text after the last space of each event and merges equal neighbours. Events ending in
// f11, f11 give one entry, whereas f11, f4, f11 give three, so a single entry in the result means
// that all events had the same flags. No events give an empty list.
std::vector<std::string> flagsOf(const std::vector<std::string>& tileEvents) {
    std::vector<std::string> out;
    for (const std::string& event : tileEvents) {
        const std::string flags = event.substr(event.rfind(' ') + 1);
        if (out.empty() || out.back() != flags) {
            out.push_back(flags);
        }
    }
    return out;
}

} // namespace

TEST(FeatureTest, FeatureFlagsAre11ForGrowthAnd4ForGeneration) {
    EXPECT_EQ(HugeMushroomFeature(true, 0).updateFlags, 11);
    EXPECT_EQ(HugeMushroomFeature(false, 0).updateFlags, 4);

    // Every write of a growing mushroom tells the
    // listeners with flags 11, a generated one's plain writes tell nobody.
    LiveGround grown;
    Random random(3);
    const HugeMushroomFeature growing(true, 0);
    const Feature& feature = growing; // as a growing mushroom calls it
    ASSERT_TRUE(feature.place(*grown.world.region, TilePos(0, 64, 0), random));
    const std::vector<std::string> events = grown.listener.only("tile");
    // A brown cap alone has 45 tiles and the stem adds more, so this also shows that the whole
    // mushroom was reported.
    EXPECT_GT(events.size(), 45u);
    EXPECT_EQ(flagsOf(events), std::vector<std::string>{"f11"});

    LiveGround generated;
    random = Random(3);
    ASSERT_TRUE(HugeMushroomFeature(false, 0).place(*generated.world.region, 0, 64, 0, random));
    EXPECT_TRUE(generated.listener.only("tile").empty());
    // Without this check the empty event list would also fit a placement that wrote nothing.
    EXPECT_EQ(generated.world.region->getTile(0, 64, 0), 99);

    // Writes with fixed flags keep them whatever the feature was made for.
    LiveGround pond;
    // The centre has to be water or clay, or the clay feature would refuse and no write would be
    // seen.
    pond.world.fill({0, 62, 0}, {0, 62, 0}, FullTile(9, 0));
    random = Random(3);
    ASSERT_TRUE(ClayFeature(82, 4).place(*pond.world.region, 0, 62, 0, random));
    EXPECT_EQ(flagsOf(pond.listener.only("tile")), std::vector<std::string>{"f2"});
}

TEST(FeatureTest, APlacementIsFixedByTheGeneratorAndTheTerrain) {
    // The terrain step runs on top of the standard ground and adds what a feature needs before it
    // will place something.
    struct Case {
        std::string name;
        std::function<std::unique_ptr<Feature>()> make;
        TilePos at;
        std::function<void(FeatureWorld&)> terrain;
    };
    const auto none = [](FeatureWorld&) {};
    const Case cases[] = {
        {"ore", [] { return std::make_unique<OreFeature>(FullTile(16, 0), 17); }, {-8, 30, -8}, none},
        {"clay",
         [] { return std::make_unique<ClayFeature>(82, 4); },
         {0, 62, 0},
         [](FeatureWorld& w) {
             // Turns the dirt at the start position into the water that the centre test asks for.
             w.fill({0, 62, 0}, {0, 62, 0}, FullTile(9, 0));
         }},
        {"flower", [] { return std::make_unique<FlowerFeature>(FullTile(37, 0)); }, {0, 64, 0}, none},
        {"grass", [] { return std::make_unique<TallGrassFeature>(31, 1); }, {0, 70, 0}, none},
        {"mushroom", [] { return std::make_unique<HugeMushroomFeature>(false, -1); }, {0, 64, 0}, none},
        {"vines",
         [] { return std::make_unique<VinesFeature>(); },
         {0, 64, 0},
         [](FeatureWorld& w) {
             // A wall one tile beside the start column, from y 64 up to 127, gives the vines
             // something to hang on.
             w.fill({1, 64, -3}, {1, 127, 3}, FullTile(1, 0));
         }},
        {"boulder", [] { return std::make_unique<TileBlobFeature>(FullTile(48, 0), 0); }, {0, 70, 0}, none},
        {"well",
         [] { return std::make_unique<DesertWellFeature>(); },
         {0, 70, 0},
         [](FeatureWorld& w) {
             w.fill({-8, 60, -8}, {8, 63, 8}, FullTile(12, 0));
         }},
        {"spike",
         [] { return std::make_unique<IceSpikeFeature>(); },
         {0, 70, 0},
         [](FeatureWorld& w) {
             // Replaces the grass with snow, without which the spike does nothing.
             w.fill({-8, 63, -8}, {8, 63, 8}, FullTile(80, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint64_t digests[2] = {};
        // Each pass has its own world, generator and feature object, so a difference between the
        // digests would point to state kept outside them.
        for (uint64_t& digest : digests) {
            FeatureWorld world;
            world.ground();
            c.terrain(world);
            world.snapshot();
            Random random(1234);
            const std::unique_ptr<Feature> feature = c.make();
            // The result is not looked at; the check for changes below takes its place, since two
            // runs that write nothing would have equal digests too.
            feature->place(*world.region, c.at, random);
            const std::vector<FeatureWorld::Change> changes = world.changes();
            EXPECT_FALSE(changes.empty());
            digest = FeatureWorld::digest(changes);
        }
        EXPECT_EQ(digests[0], digests[1]);
    }
}
