#include "world/level/levelgen/FlatLevelSource.h"

#include "support/HostLevelTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(FlatLevelSourceTest, ParseLayers) {
    struct Case {
        const char* text;
        std::optional<std::vector<TileID>> layers;
    };
    const Case cases[] = {
        {"[7,3,3,2]", std::vector<TileID>{7, 3, 3, 2}},
        {" [ 7 , 1 ] ", std::vector<TileID>{7, 1}},
        {"[]", std::vector<TileID>{}},
        {"", std::nullopt},
        {"[7,3,", std::nullopt},
        {"[7,256]", std::nullopt},
        {"[-1]", std::nullopt},
        {"[7,3]x", std::nullopt},
        {"{\"layers\": [1]}", std::nullopt},
        {"[00007]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FlatLevelSource::parseLayers(c.text), c.layers);
    }
    EXPECT_EQ(FlatLevelSource::parseLayers("[" + std::string(128 * 2 - 1, ',') + "]"), std::nullopt);
}

using FlatWorldTest = HostLevelTest;

TEST_F(FlatWorldTest, TheStoredLayersWinAndAreKept) {
    LevelSettings settings;
    settings.generator = GeneratorType::Flat;
    world.records[FlatLevelSource::kLayersKey] = "[7,1,1,1,12]";
    Level& host = open(settings);
    Player& player = join("p", 1, Vec3(8, 6, 8));
    pumpUntil([&] { return readyAround(player); });
    TileSource& region = host.getDimension(0)->getTileSource();
    EXPECT_EQ(region.getTile(3, 0, 3), 7);
    EXPECT_EQ(region.getTile(3, 4, 3), 12);
    EXPECT_EQ(region.getTile(3, 5, 3), 0);
    EXPECT_EQ(region.getChunk(0, 0)->firstTickPhase, 2);

    world.records[FlatLevelSource::kLayersKey] = "not layers";
    level.reset();
    open(settings).createDimension(0);
    EXPECT_EQ(world.records[FlatLevelSource::kLayersKey], "[7,3,3,2]")
        << "the default replaces what does not read";
}
