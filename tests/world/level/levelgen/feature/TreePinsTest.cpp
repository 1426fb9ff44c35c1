// Every tree placed from fixed seeds over the same ground, pinned tile for
// tile: the tiles by kind and a digest of every changed position. On a
// mismatch the test prints the new pin.

#include "support/FeatureWorld.h"
#include "util/Random.h"
#include "world/level/levelgen/feature/BirchFeature.h"
#include "world/level/levelgen/feature/FancyTreeFeature.h"
#include "world/level/levelgen/feature/GroundBushFeature.h"
#include "world/level/levelgen/feature/JungleTreeFeature.h"
#include "world/level/levelgen/feature/MegaJungleTreeFeature.h"
#include "world/level/levelgen/feature/MegaPineTreeFeature.h"
#include "world/level/levelgen/feature/OakFeature.h"
#include "world/level/levelgen/feature/PineFeature.h"
#include "world/level/levelgen/feature/RoofTreeFeature.h"
#include "world/level/levelgen/feature/SavannaTreeFeature.h"
#include "world/level/levelgen/feature/SpruceFeature.h"
#include "world/level/levelgen/feature/SwampTreeFeature.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

// One expected tree. tiles lists the changed tiles as id:data with their count, while digest
// covers the positions as well. Bushes 2 and 3 have the same tiles text but different digests, so
// it is the digest that notices tiles which have only moved.
struct Pin {
    const char* tree;
    uint32_t seed;
    const char* tiles;
    uint64_t digest;
};

// Turns a pin's name into a new feature. Each name in kPins needs its line here, spelt the same,
// since the test calls place on the result at once; any other name gives nullptr.
std::unique_ptr<Feature> makeTree(const std::string& name) {
    if (name == "tree") return std::make_unique<TreeFeature>(false, 3, 3, false);
    if (name == "oak") return std::make_unique<OakFeature>(false);
    if (name == "birch") return std::make_unique<BirchFeature>(false, false);
    if (name == "super birch") return std::make_unique<BirchFeature>(false, true);
    if (name == "jungle") return std::make_unique<JungleTreeFeature>(false);
    if (name == "spruce") return std::make_unique<SpruceFeature>(false);
    if (name == "pine") return std::make_unique<PineFeature>(false);
    if (name == "swamp") return std::make_unique<SwampTreeFeature>(false);
    if (name == "roofed") return std::make_unique<RoofTreeFeature>(false);
    if (name == "savanna") return std::make_unique<SavannaTreeFeature>(false);
    if (name == "mega pine") return std::make_unique<MegaPineTreeFeature>(false, false);
    // Differs from the mega pine in the second flag alone. The pins show the effect: with seed 1
    // both have 109 logs, but this one has 363 leaves against 199.
    if (name == "mega spruce") return std::make_unique<MegaPineTreeFeature>(false, true);
    if (name == "mega jungle") return std::make_unique<MegaJungleTreeFeature>(false, 10, 20, 3, 3);
    if (name == "fancy") return std::make_unique<FancyTreeFeature>(false);
    if (name == "bush") return std::make_unique<GroundBushFeature>(false, 3, 0);
    // A grown tree makes no fall draw, so its later draws differ from the plain oak's. With seed 1
    // both have five logs, but the plain oak has vines and 54 leaves, and this one 56 leaves and
    // no vines.
    if (name == "grown oak") return std::make_unique<OakFeature>(true);
    return nullptr;
}

// Three seeds for each tree. Ids 17 and 162 are logs, 18 and 161 leaves, 106 vines and 127 cocoa;
// 3:0 is the dirt put under a trunk, one tile for thin trunks and four for thick ones. In the
// third fancy tree, 17:4 and 17:8 are logs lying along x and z. The swamp lines have no 3:0, as
// the pond floor is dirt already.
const Pin kPins[] = {
    {"tree", 1, "3:0 x1, 17:3 x6, 18:3 x55, 106:1 x3, 106:2 x3, 106:4 x3, 106:8 x3", 0x70f5173bce398515ull},
    {"tree", 2, "3:0 x1, 17:3 x5, 18:3 x56", 0xb99dce63f4ea99eeull},
    {"tree", 3, "3:0 x1, 17:3 x6, 18:3 x56", 0xd63aaa766498cf9cull},
    {"oak", 1, "3:0 x1, 17:0 x5, 18:0 x54, 106:1 x2, 106:2 x2, 106:4 x2, 106:8 x2", 0x7d12d695f80a8562ull},
    {"oak", 2, "3:0 x1, 17:0 x4, 18:0 x56", 0x29259032e6903038ull},
    {"oak", 3, "3:0 x1, 17:0 x5, 18:0 x56", 0x2109e1d9fc4a5686ull},
    {"birch", 1, "3:0 x1, 17:2 x6, 18:2 x56", 0x61b2927e1111d79cull},
    {"birch", 2, "3:0 x1, 17:2 x5, 18:2 x56", 0xea6ee734bd6f9412ull},
    {"birch", 3, "3:0 x1, 17:2 x6, 18:2 x57", 0xcb0fb6db061764b0ull},
    {"super birch", 1, "3:0 x1, 17:2 x9, 18:2 x57", 0xf115a6999543c7c1ull},
    {"super birch", 2, "3:0 x1, 17:2 x8, 18:2 x56", 0x02bb307c57ca0938ull},
    {"super birch", 3, "3:0 x1, 17:2 x9, 18:2 x56", 0x4f0b8932f26ea650ull},
    {"jungle", 1, "3:0 x1, 17:3 x4, 18:3 x52, 106:1 x15, 106:2 x5, 106:4 x6, 106:8 x10",
     0x1a700e70c1c0dfd3ull},
    {"jungle", 2, "3:0 x1, 17:3 x6, 18:3 x55, 106:1 x7, 106:2 x17, 106:4 x16, 106:8 x3",
     0xa320f86cd4c688e4ull},
    {"jungle", 3,
     "3:0 x1, 17:3 x9, 18:3 x56, 106:1 x18, 106:2 x19, 106:4 x27, 106:8 x23, 127:0 x1, 127:10 x1",
     0xdf5223f756b2d92aull},
    {"spruce", 1, "17:1 x5, 18:1 x55", 0x6cedebc77b25bfa6ull},
    {"spruce", 2, "17:1 x6, 18:1 x29", 0xa4b8a5e95b0387b7ull},
    {"spruce", 3, "17:1 x8, 18:1 x97, 106:1 x2, 106:2 x2, 106:4 x2, 106:8 x2", 0xb29cf92d702738c0ull},
    {"pine", 1, "3:0 x1, 17:1 x6, 18:1 x90", 0x77682ef975d0b591ull},
    {"pine", 2, "3:0 x1, 17:1 x9, 18:1 x50", 0xea82c8765669e3a8ull},
    {"pine", 3, "3:0 x1, 17:1 x7, 18:1 x30", 0x001495193ca8d01bull},
    {"swamp", 1, "17:0 x6, 18:0 x136, 106:1 x19, 106:2 x15, 106:4 x25, 106:8 x5", 0x22f434e12609b73aull},
    {"swamp", 2, "17:0 x5, 18:0 x136, 106:1 x15, 106:2 x6, 106:4 x8, 106:8 x6", 0x514e0b35209be7b2ull},
    {"swamp", 3, "17:0 x7, 18:0 x136, 106:1 x28, 106:2 x29, 106:4 x20, 106:8 x14", 0xc1e9a46777caa5b2ull},
    {"roofed", 1, "3:0 x4, 161:1 x121, 162:1 x47", 0xd2be87f2322922b5ull},
    {"roofed", 2, "3:0 x4, 161:1 x121, 162:1 x40", 0x45a2c1608c580f0dull},
    {"roofed", 3, "3:0 x4, 106:1 x8, 106:2 x14, 106:4 x12, 106:8 x12, 161:1 x104, 162:1 x34",
     0x7f27daaef2daab97ull},
    {"savanna", 1, "3:0 x1, 161:0 x73, 162:0 x11", 0x16f20a4ea653e48bull},
    {"savanna", 2, "3:0 x1, 161:0 x72, 162:0 x7", 0xef03c896bfcfaec4ull},
    {"savanna", 3, "3:0 x1, 161:0 x86, 162:0 x11", 0x8d1cedd4f5fb3b07ull},
    {"mega pine", 1, "3:0 x4, 17:1 x109, 18:1 x199", 0x3ed4c38f8130475eull},
    {"mega pine", 2, "3:0 x4, 17:1 x97, 18:1 x75", 0x1a223a0650ebe45eull},
    {"mega pine", 3, "3:0 x4, 17:1 x85, 18:1 x95", 0x69f17672dee4e7c6ull},
    {"mega spruce", 1, "3:0 x4, 17:1 x109, 18:1 x363", 0x87f0447008b77c32ull},
    {"mega spruce", 2, "3:0 x4, 17:1 x97, 18:1 x303", 0xb74238075c2df796ull},
    {"mega spruce", 3, "3:0 x4, 17:1 x85, 18:1 x303", 0x40e2bd6a158623deull},
    {"mega jungle", 1, "3:0 x4, 17:3 x133, 18:3 x355, 106:1 x34, 106:2 x29, 106:4 x31, 106:8 x28",
     0x767813a260f154acull},
    {"mega jungle", 2, "3:0 x4, 17:3 x72, 18:3 x271, 106:1 x18, 106:2 x18, 106:4 x17, 106:8 x16",
     0x14742ce55168327dull},
    {"mega jungle", 3, "3:0 x4, 17:3 x82, 18:3 x286, 106:1 x24, 106:2 x12, 106:4 x17, 106:8 x20",
     0xa9faf0ccebc34d95ull},
    {"fancy", 1, "17:0 x4, 18:0 x75", 0x914a33d69729f447ull},
    {"fancy", 2, "17:0 x4, 18:0 x49", 0xdb98f38c724291a9ull},
    {"fancy", 3, "17:0 x12, 17:4 x10, 17:8 x9, 18:0 x374", 0x5d00bb64f163ddf6ull},
    {"bush", 1, "17:0 x1, 18:0 x10", 0x8c635bde418e983aull},
    {"bush", 2, "17:0 x1, 18:0 x7", 0x1c01c3ecd563ff24ull},
    {"bush", 3, "17:0 x1, 18:0 x7", 0x8fff9728483776f0ull},
    {"grown oak", 1, "3:0 x1, 17:0 x5, 18:0 x56", 0xd08a05dc02e07456ull},
    {"grown oak", 2, "3:0 x1, 17:0 x4, 18:0 x56", 0xce01456bee5b0769ull},
    {"grown oak", 3, "3:0 x1, 17:0 x5, 18:0 x57", 0xe025d77c74e52d99ull},
};

} // namespace

// Each pin gets its own world with the same terrain, so no tree depends on the ones before it. The
// checks on tiles and digest let the loop go on after a mismatch, so one run can print the new
// line for several changed trees.
TEST(TreePinsTest, FixedSeedsGiveTheSameTrees) {
    for (const Pin& pin : kPins) {
        SCOPED_TRACE(testing::Message() << pin.tree << " seed " << pin.seed);
        FeatureWorld world;
        world.ground();
        // A pond for the swamp tree, a stone ledge and a clump of leaves for
        // the crowns to meet.
        world.fill({-3, 63, 3}, {3, 63, 6}, FullTile(9, 0));
        // The place of each block here is part of what the pins record: moving one can change the
        // trees that meet it, and with them their digests.
        world.fill({4, 64, -6}, {8, 65, -4}, FullTile(1, 0));
        world.fill({-6, 64, -1}, {-5, 66, 1}, FullTile(18, 0));
        // Has to follow the fills, which raise the terrain in places, and come before place, so
        // that the height maps match the ground the tree is given.
        world.recalcHeightmaps();
        // Taken once the terrain is complete. Otherwise the pond, the ledge and the leaves would
        // count as changes and end up in each pin.
        world.snapshot();
        Random random(pin.seed);
        // The pond covers z 3 to 6 at y 63, so z 4 puts the swamp tree over water, while the
        // others start on dry ground at z 0.
        const TilePos at = std::string(pin.tree) == "swamp" ? TilePos(0, 64, 4) : TilePos(0, 64, 0);
        // A refused tree ends the whole test, since a failed ASSERT returns from the function, and
        // the pins after it are then not compared.
        ASSERT_TRUE(makeTree(pin.tree)->place(*world.region, at, random));
        const std::vector<FeatureWorld::Change> changes = world.changes();
        const std::string tiles = FeatureWorld::summary(changes);
        const uint64_t digest = FeatureWorld::digest(changes);
        EXPECT_EQ(tiles, pin.tiles);
        EXPECT_EQ(digest, pin.digest);
        if (tiles != pin.tiles || digest != pin.digest) {
            // Printed in the form of a kPins entry, ready to paste. The width of 016 keeps leading
            // zeros, as in the digest of pine 3, which begins with 00.
            std::printf("PIN {\"%s\", %u, \"%s\", 0x%016" PRIx64 "ull},\n", pin.tree, pin.seed, tiles.c_str(),
                        digest);
        }
    }
}
