/*
 * Tests the flat world generator at three depths: the parsing of layer text into tile ids, the
 * exchange of that text with the level's storage, and the chunks built from it. The parsing cases
 * need no level. The storage cases open a level over records in memory, build a source and read
 * back both the record and the layers in use. The chunk cases load chunks by hand and work out
 * each column's tint again from the source's own noise, and the last test runs a whole host level
 * with a player in it.
 */
#include "world/level/levelgen/FlatLevelSource.h"

#include "support/ChunkNeighborhood.h"
#include "support/HostLevelTest.h"
#include "support/MemoryLevelStorage.h"
#include "util/Random.h"
#include "world/level/BiomeColors.h"
#include "world/level/biome/Biome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(FlatLevelSourceTest, LayersAreReadByTheValueRules) {
    struct Case {
        const char* text;
        bool json;
        std::vector<TileID> layers;
    };
    // Numbers lose their fraction and then keep their low eight bits: 300 gives 300 - 256 = 44,
    // -2.7 gives -2 and so 254, and 4294967297 (2^32 + 1) gives 1. Entries that are neither
    // numbers nor true still take a place, as 0, so later layers keep their height. An object
    // counts as a list in the order of its keys, which is why b:5, a:4 reads as 4, 5.
    const Case cases[] = {
        {"[7,3,3,2]", true, {7, 3, 3, 2}},
        {" [ 7 , 1 ] ", true, {7, 1}},
        {"[]", true, {}},
        {"[1.9, true, 300, -1]", true, {1, 1, 44, 255}},
        {"[null, \"a\", [1], {\"a\": 1}, false, 2.0]", true, {0, 0, 0, 0, 0, 2}},
        {"[1e20, -2.7, 4294967297]", true, {0, 254, 1}},
        {"{\"b\": 5, \"a\": 4}", true, {4, 5}},
        {"7", true, {}},
        {"\"[7,3]\"", true, {}},
        {"", false, {}},
        {"[7,3,", false, {}},
        {"not layers", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting with 99 in the list shows that old content goes in every case, even where the
        // text does not parse and the result is false.
        std::vector<TileID> layers{99};
        EXPECT_EQ(FlatLevelSource::readLayers(c.text, layers), c.json);
        EXPECT_EQ(layers, c.layers);
    }
    // Builds 200 entries to meet the cap of 128 layers. The surplus is dropped and the call still
    // succeeds; the last entry kept has index 127, so its value is 127 % 50 = 27.
    std::string many = "[";
    for (int i = 0; i < 200; ++i) {
        many += std::to_string(i % 50) + (i < 199 ? "," : "]");
    }
    std::vector<TileID> layers;
    ASSERT_TRUE(FlatLevelSource::readLayers(many, layers));
    ASSERT_EQ(layers.size(), 128u);
    EXPECT_EQ(layers[127], 127 % 50);
}

// A level over a storage in memory, for the stored layer text.
class FlatLayersTest : public testing::Test {
protected:
    void SetUp() override { ChunkNeighborhood::registerAll(); }

    std::string layersAfterOpening(const char* stored) {
        // Null leaves the record as it is. The records outlive a call, so a second call with null
        // in one test would find the text left by the first.
        if (stored != nullptr) {
            world.records[FlatLevelSource::kLayersKey] = stored;
        }
        Level level(RecordingSoundPlayer::shared(), std::make_unique<MemoryLevelStorage>(world), "Flat",
                    LevelSettings(), false);
        TestDimension dimension(level, 0);
        FlatLevelSource source(level, dimension, "[7,3,3,2]");
        // The source ends with this call, so its layers are copied out for the test to look at.
        lastLayers = source.layers;
        return world.records[FlatLevelSource::kLayersKey];
    }

    MemoryWorld world;
    std::vector<TileID> lastLayers;
};

TEST_F(FlatLayersTest, TheTextInUseIsStoredBack) {
    EXPECT_EQ(layersAfterOpening(nullptr), "[7,3,3,2]");
    EXPECT_EQ(lastLayers, (std::vector<TileID>{7, 3, 3, 2}));
    EXPECT_EQ(layersAfterOpening("{"), "[7,3,3,2]") << "a text that does not parse is replaced";
    EXPECT_EQ(lastLayers, (std::vector<TileID>{7, 3, 3, 2}));
    // The stored text stays as written, though 1.5 is read as 1: a text that parses is kept and
    // not rewritten from the layers.
    EXPECT_EQ(layersAfterOpening("[1, 1.5]"), "[1, 1.5]");
    EXPECT_EQ(lastLayers, (std::vector<TileID>{1, 1}));
    EXPECT_EQ(layersAfterOpening("42"), "42") << "JSON of another kind stays, giving air";
    EXPECT_TRUE(lastLayers.empty());
}

TEST(FlatLevelSourceTest, ChunksAreFinishedWhenLoadedWithTintedPlainsGrass) {
    ChunkNeighborhood::registerAll();
    TestLevel level;
    TestDimension dimension(level, 0);
    FlatLevelSource source(level, dimension, "[7,3,3,2]");
    for (const ChunkPos pos : {ChunkPos(0, 0), ChunkPos(-3, 5)}) {
        SCOPED_TRACE(pos.x);
        LevelChunk chunk(level, dimension, pos);
        // The chunk is built outside a chunk source, so the test itself must claim it for loading
        // before it hands it over.
        ASSERT_TRUE(chunk.tryChangeState(ChunkState::Unloaded, ChunkState::Loading));
        source.loadChunk(chunk);
        EXPECT_EQ(chunk.getState(), ChunkState::PostProcessed);
        EXPECT_EQ(chunk.firstTickPhase, 2);
        EXPECT_EQ(chunk.generatorSource, nullptr) << "never decorated";
        EXPECT_EQ(chunk.terrainAge, LevelChunk::kAgeClean);
        // The layers stack from y 0: 7 at 0, 3 at 1 and 2, 2 at 3. Air starts at 4, which is also
        // the height map's value, the first y above the top tile.
        EXPECT_EQ(chunk.getTile(ChunkTilePos(5, 0, 9)), 7);
        EXPECT_EQ(chunk.getTile(ChunkTilePos(5, 2, 9)), 3);
        EXPECT_EQ(chunk.getTile(ChunkTilePos(5, 3, 9)), 2);
        EXPECT_EQ(chunk.getTile(ChunkTilePos(5, 4, 9)), 0);
        EXPECT_EQ(chunk.heightMap[static_cast<size_t>(LevelChunk::columnIndex(5, 9))], 4);

        const TilePos& o = chunk.min;
        // Repeats the chunk's own seeding from its lowest corner. The casts to unsigned make the
        // negative corner of chunk (-3, 5) wrap instead of overflowing a signed product.
        Random mirror(static_cast<uint32_t>(o.y) * 981131u + static_cast<uint32_t>(o.x) * 8976890u +
                      static_cast<uint32_t>(o.z));
        const int32_t grass = Biome::plains->getGrassColor(o);
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                EXPECT_EQ(&chunk.getBiome(x, z), Biome::plains);
                const float n = source.noise.getValue(static_cast<float>(o.x + x), static_cast<float>(o.y),
                                                      static_cast<float>(o.z + z));
                // One draw belongs to each column, with z running inside x. Swapping the loops or
                // drawing once more would pair columns with the wrong numbers.
                const uint32_t r = mirror._genRandInt32();
                // The cast drops the fraction towards zero. With n = 33.4 the floor is 33, (33 -
                // 30) * -0.5 is -1.5 and d is -1; v is then the draw's low three bits minus 3,
                // from -3 to 4.
                const int32_t d = static_cast<int32_t>(
                    static_cast<float>(static_cast<int32_t>(std::floor(n)) - 30) * -0.5f);
                const int32_t v = static_cast<int32_t>(r & 7u) - d - 4;
                const ChunkColumn& record = chunk.columns[static_cast<size_t>(LevelChunk::columnIndex(x, z))];
                // The same v shifts all three channels, and each result keeps its low byte: a
                // channel of 254 with v = 4 wraps to 2 and is not held at 255.
                EXPECT_EQ(record.red, static_cast<uint8_t>((grass >> 16) + v)) << x << "," << z;
                EXPECT_EQ(record.green, static_cast<uint8_t>((grass >> 8) + v));
                EXPECT_EQ(record.blue, static_cast<uint8_t>(grass + v));
            }
        }
    }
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
    // Five layers fill y 0 to 4, so the last id lies at 4 and 5 is air. The default text would put
    // its top at 3.
    EXPECT_EQ(region.getTile(3, 0, 3), 7);
    EXPECT_EQ(region.getTile(3, 4, 3), 12);
    EXPECT_EQ(region.getTile(3, 5, 3), 0);
    EXPECT_EQ(region.getChunk(0, 0)->firstTickPhase, 2);

    world.records[FlatLevelSource::kLayersKey] = "not layers";
    level.reset();
    // No player joins this time: creating the dimension is enough to read the stored text and put
    // the default in its place.
    open(settings).createDimension(0);
    EXPECT_EQ(world.records[FlatLevelSource::kLayersKey], "[7,3,3,2]")
        << "the default replaces what does not read";
}

} // namespace
