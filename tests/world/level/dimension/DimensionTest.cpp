/*
 * Checks what a dimension sets up and passes on: its chunk source chain, light and fog values,
 * batched packets, entities in limbo and lookups by id. Levels are built on an in-memory world
 * that outlives them, which lets a test save one level and read its state back in another. Packets
 * are caught by a recording sender, so the tests can check their order and receivers. Where chunks
 * matter, a player joins and the test pumps until the area around that player is ready.
 */
#include "world/level/dimension/Dimension.h"

#include "nbt/CompoundTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "support/HostLevelTest.h"
#include "support/TestEntity.h"
#include "world/level/MultiPlayerLevel.h"
#include "world/level/PortalForcer.h"
#include "world/level/chunk/MainChunkSource.h"
#include "world/level/chunk/NetworkChunkSource.h"
#include "world/level/chunk/WorldLimitChunkSource.h"
#include "world/level/dimension/HellDimension.h"
#include "world/level/levelgen/FlatLevelSource.h"
#include "world/level/levelgen/HellRandomLevelSource.h"
#include "world/level/levelgen/RandomLevelSource.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

// A sheep as saved; the entity factory makes one again.
constexpr EntityType kSheep = 0x170D;

// The entity exists only long enough to be saved; the caller gets the tag alone, as for an entity
// that has left its level.
std::unique_ptr<CompoundTag> savedEntityAt(Level& level, const Vec3& feet) {
    TestEntity entity(level, kSheep);
    entity.setPos(feet);
    auto tag = std::make_unique<CompoundTag>();
    entity.save(*tag);
    return tag;
}

// The links of a chain from its top down.
std::vector<const std::type_info*> chainOf(const ChunkSource& top) {
    std::vector<const std::type_info*> links;
    for (const ChunkSource* link = &top; link != nullptr; link = link->parent) {
        // typeid on the dereferenced link gives its dynamic type. The type_info objects live as
        // long as the program, so the pointers stay valid after the chain is gone.
        links.push_back(&typeid(*link));
    }
    return links;
}

} // namespace

using DimensionTest = HostLevelTest;

TEST_F(DimensionTest, OnlyIdsZeroAndOneAreDimensions) {
    Level& host = open();
    EXPECT_EQ(Dimension::createNew(2, host), nullptr);
    EXPECT_EQ(Dimension::createNew(-1, host), nullptr);
    EXPECT_STREQ(Dimension::nameFor(2), "Undefined");
    EXPECT_STREQ(Dimension::nameFor(1), "Nether");
    EXPECT_EQ(host.createDimension(0)->getName(), "Overworld");
    Dimension& nether = *host.createDimension(1);
    EXPECT_EQ(nether.getName(), "Nether");
    // These flags set the nether apart; the last check makes sure that the overworld does not
    // share them.
    EXPECT_TRUE(nether.noSky);
    EXPECT_TRUE(nether.evaporatesWater);
    EXPECT_FALSE(nether.allowsSleeping());
    EXPECT_FALSE(host.getDimension(0)->noSky);
}

TEST_F(DimensionTest, TheChainFollowsTheGeneratorType) {
    struct Case {
        const char* what;
        GeneratorType generator;
        DimensionId id;
        bool client;
        std::vector<const std::type_info*> chain;
    };
    // Chains are listed from the top down. A limited world adds its limit above the cache or, on a
    // client, above the network source; the nether has its own generator whatever the world's
    // type.
    const Case cases[] = {
        {"infinite",
         GeneratorType::Infinite,
         0,
         false,
         {&typeid(MainChunkSource), &typeid(RecordingChunkStorage), &typeid(RandomLevelSource)}},
        {"limited",
         GeneratorType::Limited,
         0,
         false,
         {&typeid(WorldLimitChunkSource), &typeid(MainChunkSource), &typeid(RecordingChunkStorage),
          &typeid(RandomLevelSource)}},
        {"flat",
         GeneratorType::Flat,
         0,
         false,
         {&typeid(MainChunkSource), &typeid(RecordingChunkStorage), &typeid(FlatLevelSource)}},
        {"nether of a flat world",
         GeneratorType::Flat,
         1,
         false,
         {&typeid(MainChunkSource), &typeid(RecordingChunkStorage), &typeid(HellRandomLevelSource)}},
        {"nether of a limited world",
         GeneratorType::Limited,
         1,
         false,
         {&typeid(WorldLimitChunkSource), &typeid(MainChunkSource), &typeid(RecordingChunkStorage),
          &typeid(HellRandomLevelSource)}},
        {"client", GeneratorType::Infinite, 0, true, {&typeid(NetworkChunkSource)}},
        {"client of a limited world",
         GeneratorType::Limited,
         0,
         true,
         {&typeid(WorldLimitChunkSource), &typeid(NetworkChunkSource)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelSettings settings;
        settings.generator = c.generator;
        settings.spawnPos = TilePos(40, 64, -40);
        // The world is shared by the cases, so level data left by an earlier one could override
        // this case's generator and spawn.
        world.levelData.reset();
        std::unique_ptr<Level> made;
        if (c.client) {
            made = std::make_unique<MultiPlayerLevel>(sounds, "temp", settings);
        } else {
            made = std::make_unique<ServerLevel>(sounds, std::make_unique<MemoryLevelStorage>(world), "World",
                                                 settings);
        }
        Dimension& dimension = *made->createDimension(c.id);
        const auto links = chainOf(dimension.getChunkSource());
        // The loop below indexes both lists with one counter, so a difference in length has to end
        // the test here.
        ASSERT_EQ(links.size(), c.chain.size());
        for (size_t i = 0; i < links.size(); ++i) {
            // Compares the type_info objects and not their addresses, since the language does not
            // promise one address per type.
            EXPECT_EQ(*links[i], *c.chain[i]) << i;
        }
        // The cast succeeds only where the limit is the top link, so the other chains skip this
        // block.
        if (auto* limit = dynamic_cast<WorldLimitChunkSource*>(&dimension.getChunkSource())) {
            // Both dimensions are confined around the world's origin.
            EXPECT_TRUE(limit->isInside(ChunkPos(TilePos(40, 0, -40))));
            // Block 40 is in chunk 2, which puts the limit at -6 to 9 on x. Nine chunks further is
            // block 184 in chunk 11, outside it.
            EXPECT_FALSE(limit->isInside(ChunkPos(TilePos(40 + 16 * 9, 0, -40))));
        }
        EXPECT_TRUE(dimension.getTileSource().publicSource);
        EXPECT_FALSE(dimension.getTileSource().allowUnpopulatedChunks);
    }
}

// The fog darkens below a height of 1 / factor: a flat world's ground, a
// few tiles up, is not the void's edge.
TEST_F(DimensionTest, TheVoidFogFactorSparesAFlatWorldsGround) {
    struct Case {
        GeneratorType generator;
        DimensionId id;
        bool client;
        float factor;
    };
    // 0.03125 is 1/32, so the fog starts below height 32; with 1.0 it starts below height 1. Just
    // the overworld of a flat world gets 1.0, on the host and on a client alike.
    const Case cases[] = {
        {GeneratorType::Infinite, 0, false, 0.03125f}, {GeneratorType::Limited, 0, false, 0.03125f},
        {GeneratorType::Flat, 0, false, 1.0f},         {GeneratorType::Flat, 0, true, 1.0f},
        {GeneratorType::Flat, 1, false, 0.03125f},     {GeneratorType::Infinite, 0, true, 0.03125f},
    };
    for (const Case& c : cases) {
        // Folds the case into one number for the failure message: the generator times 10, plus the
        // dimension id, plus 100 for a client.
        SCOPED_TRACE(static_cast<int>(c.generator) * 10 + c.id + (c.client ? 100 : 0));
        LevelSettings settings;
        settings.generator = c.generator;
        // As in the chain test, old level data must not decide the generator in place of the
        // settings.
        world.levelData.reset();
        std::unique_ptr<Level> made;
        if (c.client) {
            made = std::make_unique<MultiPlayerLevel>(sounds, "temp", settings);
        } else {
            made = std::make_unique<ServerLevel>(sounds, std::make_unique<MemoryLevelStorage>(world), "World",
                                                 settings);
        }
        EXPECT_EQ(made->createDimension(c.id)->getVoidFogFactor(), c.factor);
    }
}

TEST_F(DimensionTest, TheLightRamp) {
    Level& host = open();
    const Dimension& overworld = *host.createDimension(0);
    const Dimension& nether = *host.createDimension(1);
    EXPECT_FLOAT_EQ(overworld.brightnessRamp[0], 0.0f);
    EXPECT_FLOAT_EQ(overworld.brightnessRamp[15], 1.0f);
    EXPECT_NEAR(overworld.brightnessRamp[8], 0.22f, 0.01f);
    EXPECT_FLOAT_EQ(nether.brightnessRamp[0], 0.1f);
    EXPECT_FLOAT_EQ(nether.brightnessRamp[15], 1.0f);
    // Neighbouring levels must differ, so a flat stretch in the ramp fails as well as a falling
    // one.
    for (size_t i = 1; i < 16; ++i) {
        EXPECT_LT(overworld.brightnessRamp[i - 1], overworld.brightnessRamp[i]);
    }
    EXPECT_FLOAT_EQ(overworld.getTimeOfDay(4800, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(overworld.getTimeOfDay(14400, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(nether.getTimeOfDay(4800, 0.0f), 0.5f);
}

TEST_F(DimensionTest, TileChangesAreBatchedAndFlushedMovesFirst) {
    Level& host = open();
    // One player in each dimension: packets flushed by the overworld must reach the first, with id
    // 1, and not the second.
    join("here", 1, Vec3(8, 64, 8));
    join("there", 2, Vec3(8, 64, 8), 1);
    Dimension& overworld = *host.getDimension(0);
    Dimension& nether = *host.getDimension(1);

    // Joining sends packets of its own, which would hide whether the flush sent something.
    sender.sent.clear();
    overworld.flushPendingPackets();
    EXPECT_TRUE(sender.sent.empty()) << "nothing pending, nothing sent";

    // A change with id 255 stands for the tile now there; a change seen
    // through the other dimension's source is not this dimension's.
    Player& here = *host.getPlayer("here");
    // The tile below can only be set and read back once its chunk is there.
    pumpUntil([&] { return readyAround(here); });
    TileSource& region = overworld.getTileSource();
    region.setTileAndData(3, 70, 3, FullTile(Tile::stone->id, 0), 0);
    overworld.onTileChanged(region, TilePos(3, 70, 3), FullTile(255, 0), FullTile::AIR, 0x13);
    // Same position, but reported by the nether's source; if the overworld took it, the pending
    // list would hold more than the one entry.
    overworld.onTileChanged(nether.getTileSource(), TilePos(3, 70, 3), FullTile(1, 0), FullTile::AIR, 3);
    ASSERT_EQ(overworld.pendingBlocks.entries.size(), 1u);
    // The pending entry holds the stone's id and not 255: the id was looked up when the change was
    // reported.
    EXPECT_EQ(overworld.pendingBlocks.entries[0].id, Tile::stone->id);
    EXPECT_EQ(overworld.pendingBlocks.entries[0].flags, 0x13);

    TestEntity moving(host);
    moving.motion = Vec3(0, 1, 0);
    // This has to come before the move is queued, because it gives the entity the id that the move
    // packet carries.
    overworld.queueEntityMotion(moving);
    EXPECT_NE(moving.uniqueId, -1) << "an entity without an id gets one";
    overworld.queueMoveEntity(MoveEntityData{moving.uniqueId, Vec3(1, 2, 3), 0, 0, 0});

    sender.sent.clear();
    overworld.flushPendingPackets();
    ASSERT_EQ(sender.sent.size(), 3u) << "to the one player in the overworld";
    // Queued as tile, motion, move, but sent as move, motion, tile: the flush sets the order.
    EXPECT_NE(sender.sent[0].as<MoveEntityPacket>(), nullptr);
    EXPECT_NE(sender.sent[1].as<SetEntityMotionPacket>(), nullptr);
    EXPECT_NE(sender.sent[2].as<UpdateBlockPacket>(), nullptr);
    for (const auto& s : sender.sent) {
        EXPECT_EQ(s.peer, RakNet::RakNetGUID(1));
    }
    EXPECT_TRUE(overworld.pendingBlocks.entries.empty());
    sender.sent.clear();
    // The first flush emptied the queues, so a second one has nothing to send.
    overworld.flushPendingPackets();
    EXPECT_TRUE(sender.sent.empty());

    // Tile events go out at once, to the dimension's players but the one
    // left out.
    overworld.onTileEvent(region, 1, 2, 3, 4, 5);
    ASSERT_EQ(sender.of<TileEventPacket>().size(), 1u);
    TileEventPacket packet;
    // The player left out is the only one in the overworld, so the count stays at 1.
    overworld.sendPacketForDimension(packet, &here);
    EXPECT_EQ(sender.of<TileEventPacket>().size(), 1u);
}

TEST_F(DimensionTest, EntitiesArrivingWhereNothingIsLoadedWaitInLimboForTheirChunk) {
    Level& host = open();
    Dimension& overworld = *host.createDimension(0);
    Dimension& nether = *host.createDimension(1);
    const Vec3 far(1000.5f, 64, 1000.5f);
    // No player is near, so the chunk is not loaded and the entity waits under its chunk: 1000.5 /
    // 16 = 62.5 gives 62 on both axes.
    overworld.transferEntity(far, savedEntityAt(host, far));
    ASSERT_EQ(overworld.limboEntities.size(), 1u);
    EXPECT_EQ(overworld.limboEntities.begin()->first, ChunkPos(62, 62));
    // Limbo entities are part of the dimension's saved data, so adding one has to mark it as
    // changed.
    EXPECT_TRUE(overworld.isDirty());

    // Saved with the level and read back.
    ASSERT_TRUE(host.saveGameData().isOk());
    const std::unique_ptr<CompoundTag> saved = world.savedData("Overworld");
    ASSERT_NE(saved, nullptr);
    const ListTag& limbo = saved->getList("LimboEntities");
    ASSERT_EQ(limbo.size(), 1);
    // A new level on the same world: what its overworld holds in limbo can only come from the
    // saved data.
    Level& reopened = open();
    Dimension& again = *reopened.createDimension(0);
    ASSERT_EQ(again.limboEntities.size(), 1u);
    ASSERT_EQ(again.limboEntities.begin()->second.size(), 1u);

    // A chunk entering a view in the nether releases nothing here; the
    // chunk entering the overworld view does.
    Player& visitor = join("v", 3, far, 1);
    pumpUntil([&] { return readyAround(visitor); });
    EXPECT_EQ(again.limboEntities.size(), 1u);
    Player& player = join("p", 4, far);
    pumpUntil([&] { return readyAround(player); });
    EXPECT_TRUE(again.limboEntities.empty());
    // The entity has moved from limbo into the index by id, once and with the type it was saved
    // with.
    ASSERT_EQ(again.entitiesById.size(), 1u);
    const Entity& arrived = *again.entitiesById.begin()->second;
    EXPECT_EQ(arrived.getEntityTypeId(), kSheep);
    EXPECT_EQ(reopened.getPortalForcer().records[0].size(), 1u) << "placed at a portal built for it";
    (void)nether;
}

TEST_F(DimensionTest, LimboLoadSkipsWhatIsNotACompound) {
    Level& host = open();
    Dimension& overworld = *host.createDimension(0);
    CompoundTag tag;
    auto list = std::make_unique<ListTag>();
    auto entry = std::make_unique<CompoundTag>();
    // The names and nesting follow the saved form: a list of chunks, each with its position and a
    // list of entity tags.
    entry->putInt("ChunkX", 2);
    entry->putInt("ChunkZ", -3);
    auto entities = std::make_unique<ListTag>();
    entities->add(std::make_unique<CompoundTag>());
    // A stray number among the entities, and below another one among the chunks, so both levels of
    // the list are checked for skipping.
    entities->add(std::make_unique<IntTag>(5));
    entry->put("EntityTagList", std::move(entities));
    list->add(std::move(entry));
    list->add(std::make_unique<IntTag>(1));
    tag.put("LimboEntities", std::move(list));
    overworld.load(tag);
    ASSERT_EQ(overworld.limboEntities.size(), 1u);
    // at() throws if the chunk is filed under another position, so the check covers the negative z
    // as well.
    EXPECT_EQ(overworld.limboEntities.at(ChunkPos(2, -3)).size(), 1u);
}

TEST_F(DimensionTest, GetEntityFindsIndexedEntitiesThenPlayers) {
    Level& host = open();
    Dimension& overworld = *host.createDimension(0);
    TestEntity indexed(host);
    // Indexed by hand under 5, so the lookup goes by the map's key and not by an id held in the
    // entity.
    overworld.entitiesById[5] = &indexed;
    EXPECT_EQ(overworld.getEntity(5, false), &indexed);
    // A removed entity stays in the index, but is returned only when the second argument asks for
    // removed ones too.
    indexed.removed = true;
    EXPECT_EQ(overworld.getEntity(5, false), nullptr);
    EXPECT_EQ(overworld.getEntity(5, true), &indexed);
    // The map holds a plain pointer to a local entity, so it is cleared before the join lets the
    // level work with the index.
    overworld.entitiesById.clear();

    Player& player = join("p", 1, Vec3(8, 64, 8));
    EXPECT_EQ(overworld.getEntity(player.uniqueId, false), &player);
    // An id that neither the index nor the players know gives null.
    EXPECT_EQ(overworld.getEntity(12345, false), nullptr);
}
