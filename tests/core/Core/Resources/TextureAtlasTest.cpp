/*
 * Checks how atlas metadata, a JSON list of named items with UV rectangles, becomes a table of
 * items. Most tests feed literal text to loadMetaText and read the result through getTextureItem;
 * the last two go through loadMetaFile and the test platform. Rectangles are numbered by one
 * running count per atlas, so the tests follow that count across items, replaced entries and
 * malformed input. Each test builds its own atlas, and nothing carries over between them.
 */
#include "Core/Resources/TextureAtlas.h"

#include "support/TestAppPlatform.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

TEST(TextureAtlasTest, RectanglesArePulledInwardAndNumberedAcrossTheFile) {
    // The second argument comes back as atlasIndex in each rectangle.
    TextureAtlas atlas("images/test.meta", 1);
    // A rectangle lists u0, v0, u1, v1, then the image's width and height in texels.
    ASSERT_TRUE(atlas.loadMetaText(R"([
        {"name": "a", "uvs": [[0, 0, 0.5, 0.25, 256, 512], [0, 0, 1, 1, 16, 16], [0.5, 0.5, 1, 1, 16, 16]]},
        {"name": "b", "uvs": [[0, 0, 1, 1, 16, 16], [0, 0, 1, 1, 16, 16]]}
    ])"));

    const TextureAtlasTextureItem& a = atlas.getTextureItem("a");
    EXPECT_EQ(a.name, "a");
    ASSERT_EQ(a.uvCount, 3);
    const TextureUVSet& first = a.uvs[0];
    // Each edge moves inward by 0.002 of the rectangle's extent: 0.5 * 0.002 = 0.001 in u and 0.25
    // * 0.002 = 0.0005 in v.
    EXPECT_FLOAT_EQ(first.u0, 0.001f);
    EXPECT_FLOAT_EQ(first.v0, 0.0005f);
    EXPECT_FLOAT_EQ(first.u1, 0.499f);
    EXPECT_FLOAT_EQ(first.v1, 0.2495f);
    EXPECT_EQ(first.texelWidth, 256.0f);
    EXPECT_EQ(first.texelHeight, 512.0f);
    EXPECT_EQ(first.atlasIndex, 1);

    const TextureAtlasTextureItem& b = atlas.getTextureItem("b");
    ASSERT_EQ(b.uvCount, 2);
    // Numbering runs on from item to item: "a" holds 0 to 2 and "b" goes on with 3 and 4.
    EXPECT_EQ(a.uvs[0].index, 0);
    EXPECT_EQ(a.uvs[2].index, 2);
    EXPECT_EQ(b.uvs[0].index, 3);
    EXPECT_EQ(b.uvs[1].index, 4);
    EXPECT_EQ(atlas.uvSetCount, 5);
}

TEST(TextureAtlasTest, ALaterEntryReplacesAnEarlierOneWithoutReusingIndices) {
    TextureAtlas atlas("images/test.meta", 0);
    ASSERT_TRUE(atlas.loadMetaText(R"([{"name": "a", "uvs": [[0, 0, 1, 1, 1, 1], [0, 0, 1, 1, 1, 1]]},
                                       {"name": "a", "uvs": [[0, 0, 1, 1, 1, 1]]}])"));
    const TextureAtlasTextureItem& a = atlas.getTextureItem("a");
    ASSERT_EQ(a.uvCount, 1);
    // The replaced entry had used 0 and 1, so the new rectangle gets 2 although it is the item's
    // only one.
    EXPECT_EQ(a.uvs[0].index, 2);
}

TEST(TextureAtlasTest, UnknownNamesGiveTheFallbackWithoutRectangles) {
    TextureAtlas atlas("images/test.meta", 0);
    ASSERT_TRUE(atlas.loadMetaText(R"([{"name": "a", "uvs": [[0, 0, 1, 1, 1, 1]]}])"));
    const TextureAtlasTextureItem& missing = atlas.getTextureItem("nothing");
    EXPECT_EQ(missing.name, "error");
    EXPECT_EQ(missing.uvCount, 0);
    EXPECT_TRUE(missing.uvs.empty());
    // Taking a variant of it gives the empty texture, never a read past the
    // list.
    EXPECT_EQ(missing.getUV(0), TextureUVSet());
    // Real rectangles are numbered from 0, so -1 marks the empty texture.
    EXPECT_EQ(missing.getUV(0).index, -1);
    // A variant the item lacks is its first.
    EXPECT_EQ(atlas.getTextureItem("a").getUV(3), atlas.getTextureItem("a").uvs[0]);
    EXPECT_EQ(atlas.getTextureItem("a").getUV(-1), atlas.getTextureItem("a").uvs[0]);
}

TEST(TextureAtlasTest, MalformedMetadata) {
    struct Case {
        const char* text;
        // Tells whether the text is valid JSON, not whether it holds entries: "{}" and "42" parse
        // and yield nothing.
        bool parses;
        std::set<std::string> names;
        int rectangles;
    };
    // In the fifth case the nameless entry's rectangle is not counted, nor is the 5 in the list of
    // "a", which leaves one.
    const Case cases[] = {
        {"", false, {}, 0},
        {"[{\"name\": \"a\", \"uvs\": [[0, 0, 1, 1, 1, 1]]", false, {}, 0},
        {"{}", true, {}, 0},
        {"42", true, {}, 0},
        // Entries that are not objects or have no text name are skipped; so
        // are rectangles that are not arrays.
        {R"([7, "x", {"uvs": [[0, 0, 1, 1, 1, 1]]}, {"name": 3}, {"name": "a", "uvs": [5, [0, 0, 1, 1, 1, 1]]}])",
         true,
         {"a"},
         1},
        // The member values of an object are entries too.
        {R"({"first": {"name": "a", "uvs": []}, "second": {"name": "b"}})", true, {"a", "b"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh atlas for each case, as names and the rectangle count would otherwise add up.
        TextureAtlas atlas("images/test.meta", 0);
        EXPECT_EQ(atlas.loadMetaText(c.text), c.parses);
        std::set<std::string> names;
        for (const auto& entry : atlas.items) {
            names.insert(entry.first);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(atlas.uvSetCount, c.rectangles);
    }
}

TEST(TextureAtlasTest, ShortOrNonNumericRectanglesReadZeros) {
    TextureAtlas atlas("images/test.meta", 0);
    ASSERT_TRUE(
        atlas.loadMetaText(R"([{"name": "a", "uvs": [[0.5, "x", 1], [], [0, 0, 1, 1, 1e300, -1e300]]}])"));
    // Missing or non-numeric elements read as 0, so the first rectangle spans 0.5 to 1 in u and
    // has no height. The inset scales with the extent: u becomes 0.501 to 0.999, and v stays
    // exactly 0.
    const TextureAtlasTextureItem& a = atlas.getTextureItem("a");
    ASSERT_EQ(a.uvCount, 3);
    EXPECT_FLOAT_EQ(a.uvs[0].u0, 0.501f);
    EXPECT_FLOAT_EQ(a.uvs[0].u1, 0.999f);
    EXPECT_EQ(a.uvs[0].v0, 0.0f);
    EXPECT_EQ(a.uvs[0].texelWidth, 0.0f);
    // An empty array still counts as a rectangle and takes the next number, 1.
    EXPECT_EQ(a.uvs[1], (TextureUVSet{0, 0, 0, 0, 0, 0, 1, 0}));
    // 1e300 does not fit a float; it has to end at the largest finite value, not at infinity.
    EXPECT_EQ(a.uvs[2].texelWidth, std::numeric_limits<float>::max());
    EXPECT_EQ(a.uvs[2].texelHeight, -std::numeric_limits<float>::max());
}

TEST(TextureAtlasTest, AMissingFileLeavesTheAtlasEmpty) {
    const TestAppPlatform platform;
    TextureAtlas atlas("images/missing.meta", 0);
    EXPECT_FALSE(atlas.loadMetaFile(platform));
    EXPECT_TRUE(atlas.items.empty());
    // Lookup works on an atlas that failed to load, so callers still get an item.
    EXPECT_EQ(atlas.getTextureItem("stone").name, "error");
}

// The terrain atlas of the game's data: every rectangle one 16-texel cell of
// the 512-texel-wide image, no two on the same cell.
TEST(TextureAtlasTest, TerrainMetaIsAGridOfCells) {
    const TestAppPlatform platform;
    TextureAtlas atlas("images/terrain.meta", 0);
    ASSERT_TRUE(atlas.loadMetaFile(platform));
    // Without this, an atlas with no items would pass the loop below unchecked.
    EXPECT_GT(atlas.uvSetCount, 0);
    std::set<std::pair<int, int>> cells;
    for (const auto& [name, item] : atlas.items) {
        SCOPED_TRACE(name);
        EXPECT_EQ(item.uvCount, static_cast<int>(item.uvs.size()));
        EXPECT_GT(item.uvCount, 0);
        for (const TextureUVSet& uv : item.uvs) {
            // One 16-texel cell of the atlas the metadata names.
            const float cellU = 16.0f / uv.texelWidth;
            const float cellV = 16.0f / uv.texelHeight;
            // The inset keeps u0 just inside its cell, so truncation finds the right column: for
            // column 3 of 512 texels, u0 / cellU is about 3.002.
            const int column = static_cast<int>(uv.u0 / cellU);
            const int row = static_cast<int>(uv.v0 / cellV);
            // The width is a cell less 0.002 of it on both sides, hence 0.996.
            EXPECT_NEAR(uv.u1 - uv.u0, 0.996f * cellU, 1e-6f);
            EXPECT_NEAR(uv.v1 - uv.v0, 0.996f * cellV, 1e-6f);
            EXPECT_EQ(uv.texelWidth, 512.0f);
            // insert reports false when the cell is already taken by another rectangle.
            EXPECT_TRUE(cells.insert({column, row}).second);
        }
    }
    // Every rectangle counted while loading is still held by an item and has a cell to itself.
    EXPECT_EQ(static_cast<int>(cells.size()), atlas.uvSetCount);
    EXPECT_EQ(atlas.getTextureItem("wool").uvCount, 16);
}
