/*
 * Exercises a chunk from construction to loading: its pooled memory and corners, nibble storage,
 * tile changes, tile entities, extra values, entities, biomes and the record loaders. Most tests
 * take a chunk from a small neighbourhood, act on it directly or through a tile source, and then
 * look at its public fields. The ages run through many of them: clean means no change to save, and
 * the first change starts the count at 0. Tests that expect a change therefore set the age back to
 * clean first where an earlier step has already started it.
 */
#include "world/level/chunk/LevelChunk.h"

#include "Core/Memory/PoolAllocator.h"
#include "nbt/CompoundTag.h"
#include "nbt/Tag.h"
#include "support/ChunkNeighborhood.h"
#include "support/RecordingListener.h"
#include "support/ScopedTile.h"
#include "support/TestEntity.h"
#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"
#include "world/entity/player/Player.h"
#include "world/level/LightLayer.h"
#include "world/level/biome/Biome.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const FullTile kStone(1, 0);

// The six ages in their order.
std::vector<int32_t> ages(const LevelChunk& c) {
    return {c.biomeStatesAge, c.terrainAge, c.tileEntitiesAge, c.extraDataAge, c.entitiesAge, c.tickQueueAge};
}

// Compared as a whole with ages(), so a change to any one of the six fails the check.
const std::vector<int32_t> kAllClean(6, LevelChunk::kAgeClean);

// Records made here can be joined end to end, since the loader reads one root compound after
// another until the bytes run out.
std::string tileEntityRecord(const std::string& id, int x, int y, int z) {
    CompoundTag tag;
    tag.putString("id", id);
    tag.putInt("x", x);
    tag.putInt("y", y);
    tag.putInt("z", z);
    std::string bytes;
    StringByteOutput out(bytes);
    Tag::writeRootCompound(&tag, out);
    return bytes;
}

} // namespace

TEST(LevelChunkTest, ANewChunkIsEmptyCleanAndPooled) {
    ChunkNeighborhood::registerAll();
    TestLevel level;
    TestDimension dimension(level, 0);
    PoolAllocator& pool = LevelChunk::getPool();
    pool.purge(); // so that the next block handed out is the one released below
    auto chunk = std::make_unique<LevelChunk>(level, dimension, ChunkPos(-2, 3));

    // Chunk -2 starts at tile -2 * 16 = -32 and ends 15 tiles on, at -17.
    EXPECT_EQ(chunk->min, TilePos(-32, 0, 48));
    EXPECT_EQ(chunk->max, TilePos(-17, 127, 63));
    EXPECT_EQ(chunk->getState(), ChunkState::Unloaded);
    EXPECT_EQ(ages(*chunk), kAllClean);
    EXPECT_EQ(chunk->rainHeights[0], LevelChunk::kRainHeightUnknown);
    EXPECT_EQ(chunk->rainHeights[255], LevelChunk::kRainHeightUnknown);
    EXPECT_EQ(chunk->firstTickPhase, 0);
    EXPECT_EQ(chunk->generatorSource, nullptr);
    EXPECT_EQ(std::count(chunk->tiles.begin(), chunk->tiles.end(), 0), kChunkTileCount);

    // A discarded chunk's block is the next chunk's, and it comes back clean.
    chunk->tiles[100] = 7;
    chunk->skyLight.set(5, 9);
    // Kept only to compare addresses, as the block is released two lines below.
    const void* block = chunk.get();
    const int32_t blocks = pool.getStats().second;
    // The old chunk must go first. Assigning the new one directly would construct it while the old
    // one still holds its block.
    chunk.reset();
    chunk = std::make_unique<LevelChunk>(level, dimension, ChunkPos(0, 0));
    EXPECT_EQ(chunk.get(), block);
    EXPECT_EQ(pool.getStats().second, blocks);
    EXPECT_EQ(chunk->tiles[100], 0);
    EXPECT_EQ(chunk->skyLight.get(5), 0);
}

// Positions read from records or sent by peers reach far beyond the tiles
// int32 can address; their corners wrap instead of overflowing.
TEST(LevelChunkTest, CornersOfFarChunksWrap) {
    ChunkNeighborhood::registerAll();
    TestLevel level;
    TestDimension dimension(level, 0);
    struct Case {
        ChunkPos position;
        TilePos min;
    };
    // The corner is the position times 16, cut to 32 bits. 1 << 27 gives 2^31, which wraps to
    // INT32_MIN, and INT32_MAX gives 2^35 - 16, which wraps to -16.
    const Case cases[] = {
        {{(1 << 27) - 1, -(1 << 27)}, {INT32_MAX - 15, 0, INT32_MIN}}, // the last that fit
        {{1 << 27, -(1 << 27) - 1}, {INT32_MIN, 0, INT32_MAX - 15}},   // the first that wrap
        {ChunkPos::INVALID, {0, 0, 0}},
        {{INT32_MAX, INT32_MAX}, {-16, 0, -16}},
    };
    for (const Case& c : cases) {
        const LevelChunk chunk(level, dimension, c.position);
        EXPECT_EQ(chunk.position, c.position);
        EXPECT_EQ(chunk.min, c.min) << c.position.x;
        // A wrapped corner is still a multiple of 16, at most INT32_MAX - 15, so adding 15 cannot
        // overflow.
        EXPECT_EQ(chunk.max, c.min + TilePos(15, 127, 15)) << c.position.x;
    }
}

TEST(LevelChunkTest, NibblesHoldEvenYLowAndOddYHigh) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);
    const ChunkTilePos even(3, 10, 5);
    const ChunkTilePos odd(3, 11, 5);
    // y takes the lowest bits of the index: 6144 + 640 + 10 = 6794 and its upper neighbour 6795
    // both halve to byte 3397.
    const int byte = LevelChunk::tileIndex(even) >> 1;
    ASSERT_EQ(byte, LevelChunk::tileIndex(odd) >> 1);

    chunk.setTileAndData(even, FullTile(1, 0x6), nullptr);
    chunk.setTileAndData(odd, FullTile(1, 0xA), nullptr);
    // Setting the odd tile must leave the low half alone: A from y 11 sits above 6 from y 10.
    EXPECT_EQ(chunk.data.bytes[byte], 0xA6);
    chunk.setBrightness(LightLayer::Sky, even, 0x3);
    chunk.setBrightness(LightLayer::Sky, odd, 0xC);
    chunk.setBrightness(LightLayer::Block, even, 0xF);
    EXPECT_EQ(chunk.skyLight.bytes[byte], 0xC3);
    EXPECT_EQ(chunk.blockLight.bytes[byte], 0x0F);
    EXPECT_EQ(chunk.getBrightness(LightLayer::Sky, odd), 0xC);
    EXPECT_EQ(chunk.getTileAndData(odd), FullTile(1, 0xA));
    // Sky light is darkened by the second argument and the brighter of sky and block wins: 12 - 5
    // = 7 over block 0 here, and block 15 over a darkened sky of 3 on the next line.
    EXPECT_EQ(chunk.getRawBrightness(odd, 5), 0xC - 5);
    EXPECT_EQ(chunk.getRawBrightness(even, 5), 0xF);
}

TEST(LevelChunkTest, SameTileChangesNothingAndDataAloneRunsNoBehaviour) {
    RecordingListener listener;
    ChunkNeighborhood world;
    ScopedTile<RecordingTile> recorder(ScopedTileSlot::spareId(), *Material::stone);
    world.region->addListener(listener);
    LevelChunk& chunk = world.chunk(0, 0);
    const ChunkTilePos pos(4, 30, 4);
    world.fill(TilePos(4, 30, 4), TilePos(4, 30, 4), FullTile(recorder->id, 2));
    // Both positions hold the same recording tile, so a behaviour call at either one would land in
    // the same list.
    world.fill(TilePos(4, 30, 5), TilePos(4, 30, 5), FullTile(recorder->id));

    // The call returns the tile that was there before, which for an unchanged tile equals the one
    // passed in.
    EXPECT_EQ(chunk.setTileAndData(pos, FullTile(recorder->id, 2), world.region.get()),
              FullTile(recorder->id, 2));
    EXPECT_EQ(ages(chunk), kAllClean);

    EXPECT_EQ(chunk.setTileAndData(pos, FullTile(recorder->id, 5), world.region.get()),
              FullTile(recorder->id, 2));
    EXPECT_EQ(chunk.getData(pos), 5);
    EXPECT_EQ(chunk.terrainAge, 0);
    EXPECT_TRUE(recorder->calls.empty()) << "no onRemove or onPlace for a data change";
    EXPECT_EQ(listener.areaChanges, 0) << "no light update either";
    EXPECT_TRUE(listener.events.empty());

    // Only a clean age is set to 0. A chunk that changes again and again thus keeps counting from
    // its first change.
    chunk.terrainAge = 12;
    chunk.setTileAndData(pos, FullTile(recorder->id, 6), nullptr);
    EXPECT_EQ(chunk.terrainAge, 12) << "an age already counting is left alone";
}

TEST(LevelChunkTest, ReplacingTilesKeepsOrRemovesTheirTileEntity) {
    RecordingListener listener;
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    // The listener takes over removed tile entities, which lets the test look at one after the
    // chunk has let go of it.
    listener.keepRemoved = true;
    region.addListener(listener);
    LevelChunk& chunk = world.chunk(0, 0);
    const TilePos at(5, 40, 5);

    FullTile furnace(Tile::furnace->id, 2);
    ASSERT_TRUE(region.setTileAndData(at, furnace, 3));
    TileEntity* first = region.getTileEntity(at);
    ASSERT_NE(first, nullptr);
    // A lit furnace carries the same kind of tile entity: it stays.
    FullTile lit(Tile::litFurnace->id, 2);
    region.setTileAndData(at, lit, 3);
    // The same pointer means the tile entity was not rebuilt, so its contents and run id survive
    // the change of tile.
    EXPECT_EQ(region.getTileEntity(at), first);

    // A player looking into it has the container closed when stone replaces it.
    world.level.players.push_back(TestPlayer::make(world.level, "p", 1));
    // The list holds its players by pointer, so this reference stays valid when the second player
    // is added.
    Player& viewer = *world.level.players.back();
    viewer.containerMenu = std::make_unique<TestContainerMenu>(first->runId);
    world.level.players.push_back(TestPlayer::make(world.level, "p", 1));
    Player& other = *world.level.players.back();
    // Menus are matched by run id, so one with a different id must stay open.
    other.containerMenu = std::make_unique<TestContainerMenu>(first->runId + 1000);
    // Placing the furnace already started this age. Setting it back shows that the removal starts
    // it again.
    chunk.tileEntitiesAge = LevelChunk::kAgeClean;

    FullTile stone = kStone;
    region.setTileAndData(at, stone, 3);
    EXPECT_EQ(region.getTileEntity(at), nullptr);
    EXPECT_TRUE(chunk.tileEntities.empty());
    EXPECT_EQ(viewer.containerMenu, nullptr);
    EXPECT_NE(other.containerMenu, nullptr);
    EXPECT_EQ(listener.only("te removed"), std::vector<std::string>{"te removed 5,40,5"});
    ASSERT_EQ(listener.kept.size(), 1u) << "a listener may keep the removed tile entity";
    EXPECT_TRUE(listener.kept[0]->isRemoved());
    EXPECT_EQ(chunk.tileEntitiesAge, 0);
}

TEST(LevelChunkTest, UnfinishedChunksDropTileEntitiesSilently) {
    RecordingListener listener;
    // Generated comes before PostProcessed, so tile changes here count as building the chunk and
    // not as play.
    ChunkNeighborhood world({.radius = 0, .state = ChunkState::Generated});
    ScopedTile<RecordingTile> recorder(ScopedTileSlot::spareId(), *Material::stone);
    const auto builder = world.makeSource(false, true);
    builder->addListener(listener);
    LevelChunk& chunk = world.chunk(0, 0);

    FullTile chest(Tile::chest->id, 0);
    builder->setTileAndData({1, 1, 1}, chest, 3);
    ASSERT_EQ(chunk.tileEntities.size(), 1u);
    // The recording tile is put down by the fixture, so replacing it with air is the step that
    // could call onRemove.
    world.fill({1, 2, 1}, {1, 2, 1}, FullTile(recorder->id));
    FullTile air;
    builder->setTileAndData({1, 2, 1}, air, 3);
    builder->setTileAndData({1, 1, 1}, air, 3);
    EXPECT_TRUE(chunk.tileEntities.empty());
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(recorder->calls.empty()) << "no onRemove before the chunk is finished";

    // Light from emitting tiles waits for the chunk to be finished.
    FullTile torch(Tile::torch->id, 0);
    builder->setTileAndData({2, 2, 2}, torch, 3);
    // Comparing the whole list also shows that the chest and air changes before it queued no
    // light.
    EXPECT_EQ(chunk.pendingLight, std::vector<TilePos>{TilePos(2, 2, 2)});
}

TEST(LevelChunkTest, TileEntitiesAndExtraValues) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);

    auto kept = TileEntity::create(2, {3, 4, 5});
    // Ownership moves into the chunk on the next line, so the raw pointer is what identifies the
    // first one later.
    TileEntity* first = kept.get();
    chunk.addTileEntity(std::move(kept));
    // It has another type at the same position, and the chunk drops it instead of replacing what
    // is there.
    chunk.addTileEntity(TileEntity::create(1, {3, 4, 5}));
    EXPECT_EQ(chunk.getTileEntity(ChunkTilePos(3, 4, 5)), first) << "the first one stays";
    EXPECT_EQ(chunk.tileEntitiesAge, 0);

    const ChunkTilePos pos(1, 2, 3);
    chunk.setExtraData(pos, 0);
    EXPECT_EQ(chunk.extraDataAge, LevelChunk::kAgeClean) << "removing nothing changes nothing";
    chunk.setExtraData(pos, 0x1234);
    EXPECT_EQ(chunk.getExtraData(pos), 0x1234);
    EXPECT_EQ(chunk.extraDataAge, 0);
    // Back to clean, so that storing an equal value can be seen to leave the age alone.
    chunk.extraDataAge = LevelChunk::kAgeClean;
    chunk.setExtraData(pos, 0x1234);
    EXPECT_EQ(chunk.extraDataAge, LevelChunk::kAgeClean);
    // Zero means no value: the entry is erased, not stored as 0, and that counts as a change.
    chunk.setExtraData(pos, 0);
    EXPECT_EQ(chunk.getExtraData(pos), 0);
    EXPECT_TRUE(chunk.extraData.empty());
    EXPECT_EQ(chunk.extraDataAge, 0);
}

TEST(LevelChunkTest, EntitiesAreHeldAndFoundByBoxAndType) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);
    const EntityType cow = 0x170B;
    const EntityType zombie = 0x30B20;
    auto a = std::make_unique<TestEntity>(*world.region, cow, AABB(0, 0, 0, 1, 1, 1));
    auto b = std::make_unique<TestEntity>(*world.region, zombie, AABB(1, 0, 0, 2, 1, 1));
    auto c = std::make_unique<TestEntity>(*world.region, cow, AABB(5, 0, 5, 6, 1, 6));
    Entity* pa = a.get();
    Entity* pb = b.get();
    Entity* pc = c.get();
    chunk.addEntity(std::move(a));
    chunk.addEntity(std::move(b));
    chunk.addEntity(std::move(c));
    EXPECT_EQ(pa->chunkPos, ChunkPos(0, 0));
    EXPECT_EQ(chunk.entitiesAge, 0);

    std::vector<Entity*> found;
    // The box ends at x 1, exactly where b begins. Overlap is strict, so sharing a face is not
    // enough.
    chunk.getEntities(nullptr, AABB(0.5f, 0, 0, 1.0f, 1, 1), found);
    EXPECT_EQ(found, std::vector<Entity*>{pa}) << "b only touches the box";
    found.clear();
    // The first argument is left out of the result, though its box lies inside the searched one.
    chunk.getEntities(pa, AABB(0, 0, 0, 10, 10, 10), found);
    EXPECT_EQ(found, (std::vector<Entity*>{pb, pc}));

    struct Case {
        EntityType type;
        std::vector<Entity*> expected;
    };
    // A mask matches when all its bits are in the type. 0xB00 against the cow's 0x170B leaves
    // 0x300, so it fails, while 0x70B00 asks for a bit the zombie's 0x30B20 lacks.
    const Case cases[] = {
        {cow, {pa, pc}}, {0x1700, {pa, pc}}, // the creature mask
        {0xB00, {pb}},                       // the monster mask
        {0x30B00, {pb}},                     // several category bits, all needed
        {0x70B00, {}},   {0x0B, {}},         // a save id alone is not a mask
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.type);
        found.clear();
        chunk.getEntitiesOfType(t.type, AABB(0, 0, 0, 10, 10, 10), found);
        EXPECT_EQ(found, t.expected);
    }

    // Removing moves the last entity into the gap.
    std::unique_ptr<Entity> taken = chunk.removeEntity(*pa);
    // The chunk hands ownership to the caller, which also keeps pa valid for the second removal
    // below.
    EXPECT_EQ(taken.get(), pa);
    ASSERT_EQ(chunk.entities.size(), 2u);
    // The list was a, b, c. Filling the gap from the end gives c, b, so the order of entities is
    // not kept.
    EXPECT_EQ(chunk.entities[0].get(), pc);
    // Removing an entity the chunk does not hold returns null and leaves the list as it was.
    EXPECT_EQ(chunk.removeEntity(*pa), nullptr);
    EXPECT_EQ(chunk.entities.size(), 2u);
}

TEST(LevelChunkTest, BiomesAndTheirSnowLevels) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);
    Biome noSnow(201, Biome::kKindPlains);
    // With no upper limit for snow, setBiome makes no state entry for this biome.
    noSnow.upperSnowLimit = 0.0f;

    chunk.setBiome(*Biome::plains, 1, 1);
    EXPECT_EQ(chunk.columns[LevelChunk::columnIndex(1, 1)].biome, 1);
    EXPECT_EQ(chunk.biomeStates.count(1), 1u);
    chunk.setBiome(noSnow, 2, 2);
    EXPECT_EQ(chunk.biomeStates.count(201), 0u);

    EXPECT_FALSE(chunk.needsBiomeStateUpdate());
    // The biome object is shared by all tests in the process, so the value is set back to 0 below.
    Biome::plains->snowAccumulation = 0.25f;
    EXPECT_TRUE(chunk.needsBiomeStateUpdate()) << "two layers are due, none laid";
    world.dimension.id = 1;
    EXPECT_FALSE(chunk.needsBiomeStateUpdate()) << "only the overworld lays snow";
    Biome::plains->snowAccumulation = 0.0f;

    // Ids that name no biome become Plains after a load.
    chunk.columns[0].biome = 150;
    // With the table empty, the entry for id 1 can only come from the rebuild.
    chunk.biomeStates.clear();
    chunk.rebuildBiomeStates();
    EXPECT_EQ(chunk.columns[0].biome, 1);
    EXPECT_EQ(&chunk.getBiome(0, 0), Biome::plains);
    EXPECT_EQ(chunk.biomeStates.count(1), 1u);
    // The biome is a local object, so the global table must not keep pointing to it after the
    // test.
    Biome::biomes[201] = nullptr;
}

TEST(LevelChunkTest, TerrainLoadsInBothOrders) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);
    // One tile at (x 3, y 70, z 9) with data 5, sky 12, block 7; heights 200
    // (out of range) and column bytes counting up.
    const auto terrain = [](bool legacy) {
        // The legacy order puts y highest: 17920 + 144 + 3 = 18067, which is odd and uses the high
        // nibble. The current order gives 7366, which is even and uses the low one.
        const int index = legacy ? (70 << 8 | 9 << 4 | 3) : LevelChunk::tileIndex(3, 70, 9);
        std::string bytes(kChunkTileCount + 3 * kChunkTileCount / 2 + 256 + 1024, '\0');
        bytes[index] = 4;
        const char shifted = static_cast<char>((index & 1) != 0 ? 0x50 : 0x05);
        bytes[kChunkTileCount + (index >> 1)] = shifted;
        // Dividing by 5 leaves 0x10 or 0x01, the unit of the nibble in use, so times 12 gives 0xC0
        // or 0x0C.
        bytes[kChunkTileCount + kChunkTileCount / 2 + (index >> 1)] = static_cast<char>(shifted / 5 * 12);
        bytes[kChunkTileCount + kChunkTileCount + (index >> 1)] = static_cast<char>(shifted / 5 * 7);
        for (int i = 0; i < 256; ++i) {
            bytes[kChunkTileCount * 5 / 2 + i] = static_cast<char>(200);
        }
        for (int i = 0; i < 1024; ++i) {
            // The first byte of a column is its biome, kept at 1 so that it names a real one. The
            // other bytes equal their offset, so red of column 1 is 5.
            bytes[kChunkTileCount * 5 / 2 + 256 + i] = static_cast<char>(i % 4 == 0 ? 1 : i);
        }
        return bytes;
    };
    for (const bool legacy : {false, true}) {
        SCOPED_TRACE(legacy ? "legacy" : "current");
        const std::string bytes = terrain(legacy);
        StringByteInput in(bytes);
        legacy ? chunk.loadLegacyTerrain(in) : chunk.loadTerrain(in);
        const ChunkTilePos pos(3, 70, 9);
        EXPECT_EQ(chunk.getTileAndData(pos), FullTile(4, 5));
        EXPECT_EQ(chunk.getBrightness(LightLayer::Sky, pos), 12);
        EXPECT_EQ(chunk.getBrightness(LightLayer::Block, pos), 7);
        // One tile that is not air in the whole chunk shows that the byte did not land at a second
        // position.
        EXPECT_EQ(std::count(chunk.tiles.begin(), chunk.tiles.end(), 0), kChunkTileCount - 1);
        // The byte 200 is read as unsigned and cut to 127. Read as signed it would be -56.
        EXPECT_EQ(chunk.heightMap[17], 127) << "stored heights are kept inside the chunk";
        EXPECT_EQ(chunk.columns[1].red, 5);
        // Both loaders must use up the whole record, including the heights and columns after the
        // nibbles.
        EXPECT_EQ(in.numBytesLeft(), 0);
    }
}

TEST(LevelChunkTest, LoadedTileEntitiesMustBelongToTheChunk) {
    ChunkNeighborhood world;
    LevelChunk& chunk = world.chunk(1, 0);
    // Chests everywhere, so a record is not turned down for its tile unless the test means it to
    // be.
    world.fill({16, 0, 0}, {31, 127, 15}, FullTile(Tile::chest->id));
    world.fill({20, 5, 5}, {20, 5, 5}, kStone);
    struct Case {
        std::string id;
        TilePos pos;
        bool kept;
    };
    // The chunk covers x 16 to 31 and z 0 to 15. Cutting y 300 to a byte gives 300 - 256 = 44, a
    // chest tile, so y must be checked before it is narrowed.
    const Case cases[] = {
        {"Chest", {17, 10, 2}, true},      {"Chest", {31, 127, 15}, true},
        {"Furnace", {30, 127, 15}, false}, // a chest tile carries only a chest: a fresh one
        {"Chest", {20, 5, 5}, false},      // stone carries none
        {"Chest", {1, 10, 2}, false},      // the chunk to the west
        {"Chest", {17, 10, 18}, false},    // the chunk to the south
        {"Chest", {17, 128, 2}, false},    {"Chest", {17, -1, 2}, false},
        {"Chest", {17, 300, 2}, false}, // would alias y 44
        {"Nothing", {18, 10, 2}, false},
    };
    std::string record;
    for (const Case& c : cases) {
        record += tileEntityRecord(c.id, c.pos.x, c.pos.y, c.pos.z);
    }
    StringByteInput in(record);
    chunk.loadTileEntities(in);
    for (const Case& c : cases) {
        SCOPED_TRACE(RecordingListener::text(c.pos));
        // The lookup drops the chunk part of the position. A record wrongly accepted from next
        // door would thus be found here, and comparing the full position tells it from a rightful
        // one.
        const TileEntity* found = chunk.getTileEntity(ChunkTilePos(c.pos));
        // An unknown name gives the end iterator, which the condition below tests before it reads
        // the type.
        const auto named = TileEntity::nameToType.find(c.id);
        EXPECT_EQ(found != nullptr && found->pos == c.pos && named != TileEntity::nameToType.end() &&
                      found->type == named->second,
                  c.kept);
    }
    EXPECT_EQ(chunk.getTileEntity(ChunkTilePos(TilePos(30, 127, 15)))->type, 2);
    // The two accepted chests and the fresh one that took the furnace record's place.
    EXPECT_EQ(chunk.tileEntities.size(), 3u);

    // A damaged record ends the load without harm.
    const std::string garbage = tileEntityRecord("Chest", 18, 11, 2) + std::string("\x0A\xFF\xFF", 3);
    // One whole record comes first, then the start of a compound whose name claims 65535 bytes
    // that do not follow.
    StringByteInput damaged(garbage);
    chunk.loadTileEntities(damaged);
    // The whole record before the damage is kept and joins the three already there, as this load
    // does not clear the chunk.
    EXPECT_EQ(chunk.tileEntities.size(), 4u);
}

TEST(LevelChunkTest, ExtraDataLoadStopsAtTheEndOfItsBytes) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);
    std::string bytes;
    StringByteOutput out(bytes);
    out.writeInt(0x7FFFFFFF); // far more pairs than follow
    // Valid indices run from 0 to 32767, so -1 and 32768 are skipped and 32767 is the last
    // accepted. The pair with value 0 is dropped, as 0 stands for no value.
    const std::pair<int32_t, int16_t> pairs[] = {{5, 7}, {-1, 3}, {32768, 3}, {32767, 9}, {6, 0}};
    for (const auto& [index, value] : pairs) {
        out.writeInt(index);
        out.writeShort(value);
    }
    // Index 8 has no value after it and must not appear in the result.
    out.writeInt(8); // a pair cut short
    StringByteInput in(bytes);
    chunk.loadExtraData(in);
    EXPECT_EQ(chunk.extraData, (std::unordered_map<int32_t, uint16_t>{{5, 7}, {32767, 9}}));
    // Loading is not a change, so there is nothing to write back.
    EXPECT_EQ(chunk.extraDataAge, LevelChunk::kAgeClean);
}

TEST(LevelChunkTest, BiomeStatesLoad) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);
    // An entry from before the load, which must be gone afterwards: the record replaces the table
    // and is not merged into it.
    chunk.biomeStates[9] = 9;
    const std::string bytes("\x03\x01\x04\x02\x05\x03", 6); // three pairs announced, two there
    StringByteInput in(bytes);
    chunk.loadBiomeStates(in);
    // The last byte, id 3, has no level after it, so the load stops there and keeps the two whole
    // pairs.
    EXPECT_EQ(chunk.biomeStates, (std::unordered_map<uint8_t, uint8_t>{{1, 4}, {2, 5}}));
}
