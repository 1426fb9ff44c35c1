/*
 * Pins the table of biomes value by value: the settings of bases and variants, their spawn lists,
 * the queries that depend on a biome's kind, and how snow values are saved and loaded. The biomes
 * are shared static objects, so the fixtures reset their snow around each test, and a test that
 * replaces a table entry puts the old one back itself. The snow tests write through an in-memory
 * storage, then read the stored record both through the loader and tag by tag.
 */
#include "world/level/biome/Biome.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/MemoryLevelStorage.h"
#include "world/level/biome/BiomeDecorator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using namespace BiomeId;

// Registration has to come before the snow reset, since the reset works on the registered biomes.
// Snow is reset again in TearDown because the biomes outlive the test: a value left by one test
// would otherwise show up in the next one that reads snow.
class BiomeRegistryTest : public testing::Test {
protected:
    void SetUp() override {
        ChunkNeighborhood::registerAll();
        Biome::resetSnow();
    }
    void TearDown() override { Biome::resetSnow(); }
};

// 0xRRGGBB as setColor stores it: red first in memory, alpha 0xFF.
int32_t stored(int32_t rgb) {
    // Swaps the red and blue bytes and sets alpha. For 0x8DB360 the low byte 0x60 moves up to bits
    // 16 to 23, 0xB3 stays, and 0x8D moves down, which gives 0xFF60B38D. Working on an unsigned
    // copy keeps the shifts free of sign bits.
    const uint32_t v = static_cast<uint32_t>(rgb);
    return static_cast<int32_t>(0xFF000000u | (v & 0xFFu) << 16 | (v & 0xFF00u) | (v >> 16 & 0xFFu));
}

// Colours in the rows are written as plain 0xRRGGBB; the loop converts them with stored() before
// comparing, apart from the two birch forests.
TEST_F(BiomeRegistryTest, TheFortyBasesHoldTheRegistrysSettings) {
    struct Row {
        int32_t id;
        const char* name;
        int32_t kind;
        int32_t color;
        float temperature, downfall, depth, scale;
        bool rain;
        int32_t extraColor;
    };
    // This local colour hides the biome id of the same name that the using directive brings in.
    // That is why the taiga row has to spell out BiomeId::kTaiga for its id, while a bare kTaiga
    // in the last column means the colour.
    constexpr int32_t kTaiga = 0x4EBA31;
    constexpr int32_t kDefault = 0x4EE031;
    const Row rows[] = {
        {kOcean, "Ocean", Biome::kKindOcean, 0x000070, 0.5f, 0.5f, -1.0f, 0.1f, true, kDefault},
        {kPlains, "Plains", Biome::kKindPlains, 0x8DB360, 0.9f, 0.4f, 0.125f, 0.05f, true, kDefault},
        {kDesert, "Desert", Biome::kKindDesert, 0xFA9418, 2.0f, 0.0f, 0.125f, 0.05f, false, kDefault},
        {kExtremeHills, "Extreme Hills", Biome::kKindExtremeHills, 0x606060, 0.2f, 0.3f, 1.0f, 0.5f, true,
         kDefault},
        {kForest, "Forest", Biome::kKindForest, 0x056621, 0.7f, 0.8f, 0.1f, 0.2f, true, kTaiga},
        {BiomeId::kTaiga, "Taiga", Biome::kKindTaiga, 0x0B6659, 0.25f, 0.8f, 0.1f, 0.2f, true, kTaiga},
        {kSwampland, "Swampland", Biome::kKindSwamp, 0x07F9B2, 0.8f, 0.5f, -0.2f, 0.1f, true, 0x8BAF48},
        {kRiver, "River", Biome::kKindRiver, 0x0000FF, 0.5f, 0.5f, -0.5f, 0.0f, true, kDefault},
        {kHell, "Hell", Biome::kKindHell, 0xFF0000, 2.0f, 0.0f, 0.1f, 0.2f, false, kDefault},
        {kSky, "Sky", Biome::kKindTheEnd, 0x8080FF, 0.5f, 0.5f, 0.1f, 0.2f, false, kDefault},
        {kFrozenOcean, "FrozenOcean", Biome::kKindOcean, 0x9090A0, 0.0f, 0.5f, -1.0f, 0.1f, true, kDefault},
        {kFrozenRiver, "FrozenRiver", Biome::kKindRiver, 0xA0A0FF, 0.0f, 0.5f, -0.5f, 0.0f, true, kDefault},
        {kIcePlains, "Ice Plains", Biome::kKindIce, 0xFFFFFF, 0.0f, 0.5f, 0.125f, 0.05f, true, kDefault},
        {kIceMountains, "Ice Mountains", Biome::kKindIce, 0xA0A0A0, 0.0f, 0.5f, 0.45f, 0.3f, true, kDefault},
        {kMushroomIsland, "MushroomIsland", Biome::kKindMushroomIsland, 0xFF00FF, 0.9f, 1.0f, 0.2f, 0.3f,
         true, kDefault},
        {kMushroomIslandShore, "MushroomIslandShore", Biome::kKindMushroomIsland, 0xA000FF, 0.9f, 1.0f, 0.0f,
         0.025f, true, kDefault},
        {kBeach, "Beach", Biome::kKindBeach, 0xFADE55, 0.8f, 0.4f, 0.0f, 0.025f, true, kDefault},
        {kDesertHills, "DesertHills", Biome::kKindDesert, 0xD25F12, 2.0f, 0.0f, 0.45f, 0.3f, false, kDefault},
        {kForestHills, "ForestHills", Biome::kKindForest, 0x22551C, 0.7f, 0.8f, 0.45f, 0.3f, true, kTaiga},
        {kTaigaHills, "TaigaHills", Biome::kKindTaiga, 0x163933, 0.25f, 0.8f, 0.45f, 0.3f, true, kTaiga},
        {kExtremeHillsEdge, "Extreme Hills Edge", Biome::kKindExtremeHills, 0x72789A, 0.2f, 0.3f, 1.0f, 0.5f,
         true, kDefault},
        {kJungle, "Jungle", Biome::kKindJungle, 0x537B09, 0.95f, 0.9f, 0.1f, 0.2f, true, 0x537B09},
        {kJungleHills, "JungleHills", Biome::kKindJungle, 0x2C4205, 0.95f, 0.9f, 0.45f, 0.3f, true, 0x537B09},
        {kJungleEdge, "JungleEdge", Biome::kKindJungle, 0x628B17, 0.95f, 0.8f, 0.1f, 0.2f, true, 0x537B09},
        {kDeepOcean, "Deep Ocean", Biome::kKindOcean, 0x000030, 0.5f, 0.5f, -1.8f, 0.1f, true, kDefault},
        {kStoneBeach, "Stone Beach", Biome::kKindStoneBeach, 0xA2A284, 0.2f, 0.3f, 0.1f, 0.8f, true,
         kDefault},
        {kColdBeach, "Cold Beach", Biome::kKindBeach, 0xFAF0C0, 0.05f, 0.3f, 0.0f, 0.025f, true, kDefault},
        {kBirchForest, "Birch Forest", Biome::kKindForest, 0x307444, 0.6f, 0.6f, 0.1f, 0.2f, true, kTaiga},
        {kBirchForestHills, "Birch Forest Hills", Biome::kKindForest, 0x1F5F32, 0.6f, 0.6f, 0.45f, 0.3f, true,
         kTaiga},
        {kRoofedForest, "Roofed Forest", Biome::kKindForest, 0x40511A, 0.7f, 0.8f, 0.1f, 0.2f, true, kTaiga},
        {kColdTaiga, "Cold Taiga", Biome::kKindTaiga, 0x31554A, -0.5f, 0.4f, 0.2f, 0.2f, true, kTaiga},
        {kColdTaigaHills, "Cold Taiga Hills", Biome::kKindTaiga, 0x243F36, -0.5f, 0.4f, 0.45f, 0.3f, true,
         kTaiga},
        {kMegaTaiga, "Mega Taiga", Biome::kKindTaiga, 0x596651, 0.3f, 0.8f, 0.2f, 0.2f, true, kTaiga},
        {kMegaTaigaHills, "Mega Taiga Hills", Biome::kKindTaiga, 0x454F3E, 0.3f, 0.8f, 0.45f, 0.3f, true,
         kTaiga},
        {kExtremeHillsPlus, "Extreme Hills+", Biome::kKindExtremeHills, 0x507050, 0.2f, 0.3f, 1.0f, 0.5f,
         true, kDefault},
        {kSavanna, "Savanna", Biome::kKindSavanna, 0xBDB25F, 1.2f, 0.0f, 0.125f, 0.05f, false, kDefault},
        {kSavannaPlateau, "Savanna Plateau", Biome::kKindSavanna, 0xA79D64, 1.0f, 0.0f, 1.5f, 0.025f, false,
         kDefault},
        {kMesa, "Mesa", Biome::kKindMesa, 0xD94515, 2.0f, 0.0f, 0.1f, 0.2f, false, kDefault},
        {kMesaPlateauF, "Mesa Plateau F", Biome::kKindMesa, 0xB09765, 2.0f, 0.0f, 0.1f, 0.2f, false,
         kDefault},
        {kMesaPlateau, "Mesa Plateau", Biome::kKindMesa, 0xCA8C65, 2.0f, 0.0f, 1.5f, 0.025f, false, kDefault},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Biome* biome = Biome::getBiome(row.id);
        // An assertion that ends the test, because the lines after it dereference the pointer.
        ASSERT_NE(biome, nullptr);
        EXPECT_EQ(biome->id, row.id);
        EXPECT_EQ(biome->name, row.name);
        EXPECT_EQ(biome->kind, row.kind);
        const bool birch = row.id == kBirchForest || row.id == kBirchForestHills;
        EXPECT_EQ(biome->color, birch ? row.color : stored(row.color));
        // The floats are compared exactly, so a setting that arrives at nearly the same value
        // through rounding would fail here. Depth and scale of the variants get a tolerance
        // instead.
        EXPECT_EQ(biome->temperature, row.temperature);
        EXPECT_EQ(biome->downfall, row.downfall);
        EXPECT_EQ(biome->depth, row.depth);
        EXPECT_EQ(biome->scale, row.scale);
        EXPECT_EQ(biome->rain, row.rain);
        EXPECT_EQ(biome->extraColor, row.extraColor);
    }
    // The birch forests keep their colour as given and their own second one.
    EXPECT_EQ(Biome::getBiome(kBirchForest)->secondColor, 0x056621);
    // Two cases of the second colour: cold taiga has a value of its own, held as written, while
    // that of plains equals its stored main colour, bytes swapped and alpha set.
    EXPECT_EQ(Biome::getBiome(kColdTaiga)->secondColor, 0xFFFFFF);
    EXPECT_EQ(Biome::getBiome(kPlains)->secondColor, stored(0x8DB360));
    // The snow values here are the ones SetUp's reset leaves behind, so snow carried over from
    // another test would break these lines.
    EXPECT_EQ(Biome::getBiome(kIceMountains)->upperSnowLimit, 1.5f);
    EXPECT_EQ(Biome::getBiome(kColdTaigaHills)->getSnowAccumulation(), 0.125f);
    EXPECT_EQ(Biome::getBiome(kColdTaigaHills)->upperSnowLimit, 0.5f);
    EXPECT_EQ(Biome::getBiome(kIcePlains)->topTile, 2) << "no spikes, no snow block";
}

// Ids are the base's id plus kMutated, so subtracting kMutated leads back to the base whose kind
// must match.
TEST_F(BiomeRegistryTest, TheVariantsAreTheirBasesKindsWithTheirOwnNamesAndHeights) {
    struct Row {
        int32_t id;
        const char* name;
        float depth, scale, temperature;
    };
    // Depth and scale are often a fixed step above the base: Desert M has 0.225 and 0.25 where the
    // desert has 0.125 and 0.05, a step of 0.1 and 0.2. Others, such as Sunflower Plains, keep the
    // base's values or have their own. Temperature can differ too: 1.1 for Savanna M against 1.2
    // for the savanna.
    const Row rows[] = {
        {kPlains + kMutated, "Sunflower Plains", 0.125f, 0.05f, 0.9f},
        {kDesert + kMutated, "Desert M", 0.225f, 0.25f, 2.0f},
        {kForest + kMutated, "Flower Forest", 0.1f, 0.4f, 0.7f},
        {BiomeId::kTaiga + kMutated, "Taiga M", 0.2f, 0.4f, 0.25f},
        {kSwampland + kMutated, "Swampland M", -0.1f, 0.3f, 0.8f},
        {kIcePlains + kMutated, "Ice Plains Spikes", 0.425f, 0.45f, 0.0f},
        {kJungle + kMutated, "Jungle M", 0.2f, 0.4f, 0.95f},
        {kJungleEdge + kMutated, "JungleEdge M", 0.2f, 0.4f, 0.95f},
        {kColdTaiga + kMutated, "Cold Taiga M", 0.3f, 0.4f, -0.5f},
        {kSavanna + kMutated, "Savanna M", 0.3625f, 1.225f, 1.1f},
        {kSavannaPlateau + kMutated, "Savanna Plateau M", 1.05f, 1.2125f, 1.0f},
        {kMesa + kMutated, "Mesa (Bryce)", 0.1f, 0.2f, 2.0f},
        {kMesaPlateauF + kMutated, "Mesa Plateau F M", 0.45f, 0.3f, 2.0f},
        {kMesaPlateau + kMutated, "Mesa Plateau M", 0.45f, 0.3f, 2.0f},
        {kBirchForest + kMutated, "Birch Forest M", 0.2f, 0.4f, 0.6f},
        {kBirchForestHills + kMutated, "Birch Forest Hills M", 0.55f, 0.5f, 0.6f},
        {kRoofedForest + kMutated, "Roofed Forest M", 0.2f, 0.4f, 0.7f},
        {kMegaTaiga + kMutated, "Redwood Taiga Hills M", 0.2f, 0.2f, 0.25f},
        {kExtremeHills + kMutated, "Extreme Hills M", 1.0f, 0.5f, 0.2f},
        {kExtremeHillsPlus + kMutated, "Extreme Hills+ M", 1.0f, 0.5f, 0.2f},
        {kMegaTaigaHills + kMutated, "Mega Taiga Hills M", 0.55f, 0.5f, 0.3f},
    };
    // Counts the filled slots from kMutated up, so that a variant registered without a row below
    // is noticed too. A new variant needs both a row and a higher number here.
    int32_t variants = 0;
    for (int32_t id = kMutated; id < Biome::kBiomeCount; ++id) {
        variants += Biome::getBiome(id) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(variants, 21);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Biome* variant = Biome::getBiome(row.id);
        ASSERT_NE(variant, nullptr);
        EXPECT_EQ(variant->name, row.name);
        // Sums such as 0.1f + 0.2f need not equal the nearest float to the decimal in the row,
        // hence the comparison with a tolerance.
        EXPECT_FLOAT_EQ(variant->depth, row.depth);
        EXPECT_FLOAT_EQ(variant->scale, row.scale);
        EXPECT_EQ(variant->temperature, row.temperature);
        EXPECT_EQ(variant->kind, Biome::getBiome(row.id - kMutated)->kind);
    }
    // The gap between bases and variants has to stay empty, and the plain lookup answers null for
    // it instead of a default.
    for (int32_t id = 40; id < kMutated; ++id) {
        EXPECT_EQ(Biome::getBiome(id), nullptr) << id;
    }
    EXPECT_EQ(Biome::defaultBiome, Biome::getBiome(kPlains));
    EXPECT_EQ(Biome::getBiome(256), Biome::plains) << "the table's last entry";
    // Ids on either side of the table give null, so a caller of getBiome has to check the result.
    // getBiomeOrDefault returns a reference and falls back to plains for an empty slot; comparing
    // addresses proves it is the very same object.
    EXPECT_EQ(Biome::getBiome(257), nullptr);
    EXPECT_EQ(Biome::getBiome(-1), nullptr);
    EXPECT_EQ(&Biome::getBiomeOrDefault(256), Biome::plains);
    EXPECT_EQ(&Biome::getBiomeOrDefault(kMutated + kOcean), Biome::plains) << "no variant of the ocean";

    // A MutatedBiome copies its base's colour value reordered once more and
    // halved for its second colour.
    const Biome* desert = Biome::getBiome(kDesert);
    const Biome* desertM = Biome::getBiome(kDesert + kMutated);
    // The desert's stored colour is 0xFF1894FA. Reordering it once more brings red back to the
    // top, so the variant holds 0xFFFA9418.
    EXPECT_EQ(desertM->color, stored(desert->color));
    // Halving all channels in one shift lets the low bit of a byte slip into the top bit of the
    // byte below; the mask removes it. 0xFF1894FA shifted is 0x7F8C4A7D, and masked it is
    // 0x0C4A7D, which is 0x18, 0x94 and 0xFA each halved.
    EXPECT_EQ(desertM->secondColor,
              static_cast<int32_t>(static_cast<uint32_t>(desert->color) >> 1 & 0x7F7F7F));
    EXPECT_EQ(Biome::getBiome(kPlains + kMutated)->secondColor, 0xD9CB4A);
    const Biome* spikes = Biome::getBiome(kIcePlains + kMutated);
    // The top tile differs from that of the base, whose 2 is checked in the test of the bases.
    EXPECT_EQ(spikes->topTile, 80);
    EXPECT_EQ(spikes->getSnowAccumulation(), 0.25f);
    EXPECT_EQ(spikes->upperSnowLimit, 0.5f);
    EXPECT_EQ(spikes->downfall, 1.0f);
    EXPECT_EQ(Biome::getBiome(kColdTaiga + kMutated)->getSnowAccumulation(), 0.125f);
    EXPECT_EQ(Biome::getBiome(kColdTaiga + kMutated)->upperSnowLimit, 0.125f) << "limits are not copied";
}

TEST_F(BiomeRegistryTest, SpawnListsByCategory) {
    const Biome& plains = *Biome::plains;
    // Sizes are asserted before any entry is read, because indexing past the end of a list is
    // undefined. Entries are then picked by position, so the order in which mobs are added is part
    // of what this test fixes.
    ASSERT_EQ(plains.getMobs(kMobCategoryCreature).size(), 4u);
    EXPECT_EQ(plains.getMobs(kMobCategoryCreature)[0].type, 0x170D);
    EXPECT_EQ(plains.getMobs(kMobCategoryCreature)[3].weight, 8);
    const auto& monsters = plains.getMobs(kMobCategoryMonster);
    ASSERT_EQ(monsters.size(), 8u);
    EXPECT_EQ(monsters.back().type, 0x8113) << "the bat stands among the monsters";
    EXPECT_EQ(monsters[1].type, 0x30B20);
    EXPECT_EQ(monsters[1].maxCount, 4);
    EXPECT_TRUE(plains.getMobs(kMobCategoryAmbient).empty());
    EXPECT_TRUE(plains.getMobs(kMobCategoryWaterCreature).empty());
    // A bare category number is answered with an empty list too, not with an error.
    EXPECT_TRUE(plains.getMobs(0x400).empty());

    const Biome& ocean = *Biome::getBiome(kOcean);
    // The ocean has no land creatures at all, just one entry in the water list, so nothing from
    // the plains' four shows up here.
    EXPECT_TRUE(ocean.getMobs(kMobCategoryCreature).empty());
    ASSERT_EQ(ocean.getMobs(kMobCategoryWaterCreature).size(), 1u);
    EXPECT_EQ(ocean.getMobs(kMobCategoryWaterCreature)[0].type, 0x2711);
    EXPECT_EQ(ocean.getCreatureProbability(), 0.1f);
    EXPECT_EQ(ocean.getTemperatureCategory(), 0);

    const auto& hell = Biome::hell->getMobs(kMobCategoryMonster);
    ASSERT_EQ(hell.size(), 3u);
    EXPECT_EQ(hell[1].type, 0x10B24);
    EXPECT_EQ(hell[1].weight, 100);
    EXPECT_TRUE(Biome::hell->getMobs(kMobCategoryCreature).empty());

    const auto& mooshrooms = Biome::getBiome(kMushroomIsland)->getMobs(kMobCategoryCreature);
    ASSERT_EQ(mooshrooms.size(), 1u);
    EXPECT_EQ(mooshrooms[0].maxCount, 8);
    EXPECT_TRUE(Biome::getBiome(kMushroomIsland)->getMobs(kMobCategoryMonster).empty());

    // Spawn lists belong to the single biome and not to its kind: forest and birch forest share a
    // kind, yet have 5 and 4 creatures, and jungle and jungle edge have 6 and 5.
    EXPECT_EQ(Biome::getBiome(kForest)->getMobs(kMobCategoryCreature).size(), 5u);
    EXPECT_EQ(Biome::getBiome(kBirchForest)->getMobs(kMobCategoryCreature).size(), 4u);
    EXPECT_EQ(Biome::getBiome(kJungle)->getMobs(kMobCategoryCreature).size(), 6u);
    EXPECT_EQ(Biome::getBiome(kJungleEdge)->getMobs(kMobCategoryCreature).size(), 5u) << "no ocelots";
    EXPECT_EQ(Biome::getBiome(BiomeId::kTaiga)->getMobs(kMobCategoryCreature).back().type, 0x570E);
    EXPECT_TRUE(Biome::getBiome(kDesert + kMutated)->getMobs(kMobCategoryCreature).empty());
    EXPECT_TRUE(Biome::getBiome(kSky)->getMobs(kMobCategoryMonster).empty());
    EXPECT_TRUE(Biome::getBiome(kOcean + 0)->getMobs(kMobCategoryAmbient).empty());
    EXPECT_TRUE(Biome::getBiome(kJungle + kMutated)->getMobs(kMobCategoryWaterCreature).empty());
}

TEST_F(BiomeRegistryTest, KindsAndTheirQueries) {
    const Biome* forest = Biome::getBiome(kForest);
    // Sameness goes by kind and not by id: both of these are of the forest kind. A null argument
    // is allowed and counts as different.
    EXPECT_TRUE(forest->isSame(Biome::getBiome(kBirchForest)));
    EXPECT_TRUE(forest->isSame(forest));
    EXPECT_FALSE(forest->isSame(nullptr));
    EXPECT_FALSE(forest->isSame(Biome::getBiome(BiomeId::kTaiga)));
    // A variant is the same biome as its base's kind, whichever asks.
    EXPECT_TRUE(Biome::getBiome(BiomeId::kTaiga + kMutated)->isSame(Biome::getBiome(kColdTaiga)));
    EXPECT_TRUE(Biome::getBiome(kColdTaiga)->isSame(Biome::getBiome(BiomeId::kTaiga + kMutated)));
    // The roofed forest and the forest both have a downfall of 0.8 in the table of bases, yet they
    // answer differently, so that number alone does not predict the result.
    EXPECT_TRUE(Biome::getBiome(kRoofedForest)->isHumid());
    EXPECT_FALSE(forest->isHumid());
    EXPECT_TRUE(Biome::getBiome(kMushroomIsland)->isHumid());
    struct Case {
        int32_t id, category;
    };
    // Oceans give 0 whatever their temperature: the frozen ocean and the frozen river are both at
    // 0.0, but the river gives 1. The other rows close in on the limits between categories: 0.05
    // gives 1 and 0.2 gives 2, then 0.95 gives 2 and 1.0 gives 3.
    const Case cases[] = {{kOcean, 0},       {kFrozenOcean, 0}, {kDeepOcean, 0},
                          {kFrozenRiver, 1}, {kColdTaiga, 1},   {kExtremeHills, 2},
                          {kPlains, 2},      {kJungle, 2},      {kSavannaPlateau, 3},
                          {kDesert, 3},      {kColdBeach, 1},   {kSavanna + kMutated, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Biome::getBiome(c.id)->getTemperatureCategory(), c.category) << c.id;
    }
    // Swamp and mesa colours; the sky's hue and saturation follow the
    // temperature.
    EXPECT_EQ(Biome::getBiome(kSwampland)->getFoliageColor({}), 0x6A7039);
    EXPECT_EQ(Biome::getBiome(kSwampland + kMutated)->getFoliageColor({}), 0x6A7039);
    // With alpha set the value lies above the largest int32_t, so the colour is compared as
    // unsigned.
    EXPECT_EQ(static_cast<uint32_t>(Biome::getBiome(kMesa)->getGrassColor({})), 0xFF90814Du);
    // At temperature 0 the base hue and a saturation of 0.5 remain. The largest shift takes 0.05
    // off the hue and adds 0.1 to the saturation, and a temperature of 9 gets that much and no
    // more.
    const Color mild = Biome::plains->getSkyColor(0.0f);
    const Color expected = Color::fromHSB(0.62222224f, 0.5f);
    EXPECT_EQ(mild.r, expected.r);
    EXPECT_EQ(mild.b, expected.b);
    const Color hot = Biome::plains->getSkyColor(9.0f);
    const Color clamped = Color::fromHSB(0.62222224f - 0.05f, 0.6f);
    EXPECT_EQ(hot.g, clamped.g) << "the temperature term is clamped to 1";
    // Decorator counts of the kinds.
    EXPECT_EQ(Biome::getBiome(kDesert)->decorator->treeCount, -999.0f);
    EXPECT_EQ(Biome::getBiome(kDesert)->decorator->reedsCount, 50u);
    EXPECT_EQ(Biome::getBiome(kJungleEdge)->decorator->treeCount, 2.0f);
    EXPECT_EQ(Biome::getBiome(kJungle)->decorator->treeCount, 25.0f);
    EXPECT_EQ(Biome::getBiome(kSwampland)->decorator->waterlilyCount, 4u);
    EXPECT_EQ(Biome::getBiome(kMesaPlateauF)->decorator->treeCount, 5.0f);
    EXPECT_EQ(Biome::getBiome(kMesa)->decorator->deadBushCount, 20u);
    EXPECT_EQ(Biome::getBiome(kForest + kMutated)->decorator->flowerCount, 100);
    EXPECT_EQ(Biome::getBiome(kSavanna)->decorator->grassCount, 20);
    EXPECT_EQ(Biome::getBiome(kSavanna + kMutated)->decorator->treeCount, 2.0f);
    EXPECT_EQ(Biome::getBiome(kMegaTaiga)->decorator->mushroomCount, 3u);
    EXPECT_EQ(Biome::getBiome(kBeach)->decorator->treeCount, -999.0f);
    EXPECT_EQ(Biome::getBiome(kBeach)->topTile, 12);
    EXPECT_EQ(Biome::getBiome(kSky)->fillerTile, 3);
}

TEST_F(BiomeRegistryTest, ALaterBiomeWithTheSameIdReplacesTheEarlier) {
    // Constructing a biome enters it in the shared table under its id, so the slot's old content
    // is kept here to be restored.
    Biome* previous = Biome::biomes[220];
    {
        Biome first(220, Biome::kKindPlains);
        Biome second(220, Biome::kKindDesert);
        EXPECT_EQ(Biome::getBiome(220), &second);
    }
    // Both local biomes are gone by now. Without this line the slot could still point at one of
    // them, and code that walks the whole table, as clearSnow does, would follow a dangling
    // pointer.
    Biome::biomes[220] = previous;
}

// Adds an in-memory world and a storage over it, so that a test can look at or plant the raw bytes
// of a record in world.records.
class BiomeDataTest : public BiomeRegistryTest {
protected:
    // Every biome without snow.
    static void clearSnow() {
        // The table holds variants as well as bases and has empty slots, hence the null check.
        for (Biome* biome : Biome::biomes) {
            if (biome != nullptr) {
                biome->snowAccumulation = 0.0f;
                biome->foliageSnow = 0.0f;
            }
        }
    }

    MemoryWorld world;
    // Built from world, so it has to be declared after it: members are constructed in order of
    // declaration and destroyed in reverse.
    MemoryLevelStorage storage{world};
};

TEST_F(BiomeDataTest, RoundTripsTheSnowOfEveryBiomeTheVariantsIncluded) {
    // Starting from no snow at all leaves exactly the four biomes set below to be written, which
    // makes the length of the list and the place of its entries predictable.
    clearSnow();
    Biome::getBiome(kFrozenOcean)->snowAccumulation = 0.2f;
    Biome::getBiome(kIcePlains + kMutated)->snowAccumulation = 0.375f;
    Biome::getBiome(kColdTaiga + kMutated)->foliageSnow = 0.5f;
    Biome::plains->foliageSnow = 0.25f;
    Biome::saveBiomeData(storage);
    ASSERT_TRUE(world.records.contains("BiomeData"));

    // Puts other values in place of the saved ones, so that what is read after loading must have
    // come from the record. The ice plains are not in the record and get 0.9 to show that loading
    // passes them by.
    Biome::resetSnow();
    Biome::getBiome(kIcePlains)->snowAccumulation = 0.9f;
    Biome::loadBiomeData(storage);
    EXPECT_EQ(Biome::getBiome(kFrozenOcean)->getSnowAccumulation(), 0.2f);
    EXPECT_EQ(Biome::getBiome(kIcePlains + kMutated)->getSnowAccumulation(), 0.375f);
    EXPECT_EQ(Biome::getBiome(kColdTaiga + kMutated)->foliageSnow, 0.5f);
    EXPECT_EQ(Biome::getBiome(kColdTaiga + kMutated)->getSnowAccumulation(), 0.0f)
        << "a listed biome takes 0 for a float it lacks";
    EXPECT_EQ(Biome::plains->foliageSnow, 0.25f);
    EXPECT_EQ(Biome::getBiome(kIcePlains)->getSnowAccumulation(), 0.9f) << "biomes not listed keep theirs";

    // The record: a root compound named "root" with its list of entries.
    StringByteInput in(world.records["BiomeData"]);
    const std::unique_ptr<CompoundTag> root = Tag::readRootCompound(in);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    const ListTag& list = root->getList("list");
    ASSERT_EQ(list.size(), 4);
    // Entries follow the order of the table and not that of the assignments above: plains was set
    // last but comes first, and the ice plains variant is third.
    const auto& first = static_cast<const CompoundTag&>(*list.get(0));
    EXPECT_EQ(first.getByte("id"), kPlains);
    EXPECT_FALSE(first.contains("snowAccumulation")) << "only values above 0 are written";
    const auto& spikes = static_cast<const CompoundTag&>(*list.get(2));
    // The tag holds a signed byte, so an id above 127 reads back negative: 200 would come out as
    // -56. The cast to uint8_t restores it before the comparison.
    EXPECT_EQ(static_cast<uint8_t>(spikes.getByte("id")), kIcePlains + kMutated);
}

TEST_F(BiomeDataTest, NothingIsWrittenWithoutSnowAndOddEntriesReadAsTheRulesSay) {
    // A planted record shows whether the save wrote anything: it would be replaced even by an
    // empty list.
    world.records["BiomeData"] = "earlier";
    clearSnow();
    Biome::saveBiomeData(storage);
    EXPECT_EQ(world.records["BiomeData"], "earlier") << "an empty list stores nothing";

    // Three odd entries, written straight to the storage: one without an id, one whose id is an
    // int and not a byte, and one with a proper id but an int in place of the float. Each is moved
    // into the list, so its pointer must not be used afterwards.
    auto list = std::make_unique<ListTag>();
    auto noId = std::make_unique<CompoundTag>();
    noId->putFloat("snowAccumulation", 0.5f);
    list->add(std::move(noId));
    auto wrongType = std::make_unique<CompoundTag>();
    wrongType->putInt("id", kPlains);
    wrongType->putFloat("foliageSnow", 0.75f);
    list->add(std::move(wrongType));
    auto mistyped = std::make_unique<CompoundTag>();
    mistyped->putByte("id", kDesert);
    mistyped->putInt("snowAccumulation", 3);
    list->add(std::move(mistyped));
    CompoundTag root;
    root.setName("root");
    root.put("list", std::move(list));
    storage.saveTag("BiomeData", &root);

    // A value other than 0, so that the drop to 0 after loading can be seen.
    Biome::getBiome(kDesert)->snowAccumulation = 0.25f;
    Biome::loadBiomeData(storage);
    // The first entry gives the ocean an accumulation of 0.5. The second lands on the ocean as
    // well, and since it has no accumulation it sets that back to 0 and brings its foliage snow of
    // 0.75.
    EXPECT_EQ(Biome::getBiome(kOcean)->getSnowAccumulation(), 0.0f)
        << "an id that is not a byte names the ocean, the later entry wins";
    EXPECT_EQ(Biome::getBiome(kOcean)->foliageSnow, 0.75f);
    EXPECT_EQ(Biome::getBiome(kDesert)->getSnowAccumulation(), 0.0f) << "a float of another type reads as 0";

    // The 0.75 from the load before serves as the marker: a reader that reset biomes before
    // finding out that the record is unusable would lose it.
    world.records["BiomeData"] = std::string("\x01\x02", 2);
    Biome::loadBiomeData(storage);
    EXPECT_EQ(Biome::getBiome(kOcean)->foliageSnow, 0.75f) << "bytes that hold no compound change nothing";
}

} // namespace
