/*
 * Drives chunk ticks by hand and checks what they do: populate the chunk, run scheduled and random
 * ticks, tick entities and tile entities, age its parts and read stored entities. Most tests build
 * a TickWorld, whose spawner, chain top, entities and tiles write down the calls they get instead
 * of doing real work. A test sets chunk fields directly, calls tick or randomTick, and compares
 * the records. The tests at the end open a host level with joined players, so the chunk is reached
 * through the level's own tick. Static state, such as the random tick value, outlives a test and
 * has to be set or cleared by its user.
 */
#include "world/level/chunk/LevelChunk.h"

#include "nbt/CompoundTag.h"
#include "nbt/FloatTag.h"
#include "nbt/ListTag.h"
#include "nbt/Tag.h"
#include "support/ChunkNeighborhood.h"
#include "support/HostLevelTest.h"
#include "support/ScopedTile.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "util/StringByteOutput.h"
#include "world/entity/LightningBolt.h"
#include "world/level/Spawner.h"
#include "world/level/Weather.h"
#include "world/level/biome/Biome.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/SetEntityDataPacket.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/TopSnowTile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

const FullTile kStone(1, 0);

// Writes down the chunks it populates.
class RecordingSpawner : public Spawner {
public:
    explicit RecordingSpawner(Level& level) : Spawner(level) {}
    // Nothing is spawned. The two numbers are the chunk's corner in blocks, not its chunk
    // position, so chunk (1, 0) is written down as {16, 0}.
    void spawnForChunk(TileSource&, int32_t x0, int32_t z0, Random&) override {
        corners.emplace_back(x0, z0);
    }
    std::vector<std::pair<int32_t, int32_t>> corners;
};

// A chain top that writes down the chunks whose structure mobs it places.
class RecordingMobSource : public ChunkSource {
public:
    RecordingMobSource(Level& level, Dimension& dimension) : ChunkSource(&level, &dimension) {}
    void postProcessMobsAt(TileSource&, int32_t x, int32_t z, Random&) override {
        corners.emplace_back(x, z);
    }
    std::vector<std::pair<int32_t, int32_t>> corners;
};

// Counts its ticks and motion sends.
class CountingEntity : public TestEntity {
public:
    explicit CountingEntity(TileSource& region) : TestEntity(region, 0x10D) {}
    // The base tick is not called, so the entity neither moves nor changes by itself, and the
    // count is the number of calls made from outside.
    void tick() override { ++ticks; }
    void sendMotionPacketIfNeeded() override { ++motionSends; }
    int ticks = 0;
    int motionSends = 0;
};

// Stands in for a working tile entity: its tick touches neither the region nor the chunk, so a
// changed age in a test comes from the chunk's own tick.
class CountingTileEntity : public TileEntity {
public:
    explicit CountingTileEntity(const TilePos& pos) : TileEntity(1, pos) {}
    void tick(TileSource&) override { ++ticks; }
    int ticks = 0;
};

// Keeps the entity data packets it is given.
class DataPacketSender : public PacketSender {
public:
    void sendTo(const RakNet::RakNetGUID&, Packet&) override {}
    // Packets of other kinds pass without a trace. A match is stored as a copy because the
    // reference belongs to the caller, and the test reads the packet after the tick has returned.
    void send(Packet& packet) override {
        if (const auto* data = dynamic_cast<const SetEntityDataPacket*>(&packet)) {
            sent.push_back(*data);
        }
    }
    void sendBroadcastExcept(const RakNet::RakNetGUID&, Packet&) override {}
    std::vector<SetEntityDataPacket> sent;
};

// A 3 by 3 neighbourhood of ready chunks with a player reading through its
// source; the level's spawner and the dimension's chain top record what
// they are asked.
class TickWorld {
public:
    explicit TickWorld(bool client = false)
        : world({.radius = 1, .clientLevel = client}), player(world.level, "p", 1) {
        auto recordingSpawner = std::make_unique<RecordingSpawner>(world.level);
        // The plain pointer is taken before ownership moves into the level; it stays good as long
        // as the level keeps this spawner. The chain top below is handled the same way.
        spawner = recordingSpawner.get();
        world.level.spawner = std::move(recordingSpawner);
        auto top = std::make_unique<RecordingMobSource>(world.level, world.dimension);
        mobs = top.get();
        world.dimension.chunkSource = std::move(top);
        // The dimension's tile source is lent the region that the neighbourhood owns as well, so
        // that code going through the dimension and code going through the player see the same
        // chunks. The destructor has to take the loan back.
        world.dimension.tileSource.reset(world.region.get());
        player.region = world.region.get();
    }
    // Without the release, the dimension and the neighbourhood would both delete the region.
    ~TickWorld() {
        (void)world.dimension.tileSource.release();
        // Removed entities handed over by a chunk are destroyed here, while the region and level
        // they were built on still exist: the body of a destructor runs before its members go.
        world.level.pendingDeletion.clear();
    }

    // The centre chunk, past its first tick, every age clean.
    LevelChunk& ticking() {
        LevelChunk& chunk = world.chunk(0, 0);
        // Phase 0 is a chunk that may still need populating, 1 one loaded from storage, 2 one
        // whose first tick is done. Starting at 2 makes the next tick an ordinary one.
        chunk.firstTickPhase = 2;
        chunk.setAllAges(LevelChunk::kAgeClean);
        return chunk;
    }

    template <class T = CountingEntity>
    T& addEntity(LevelChunk& chunk, const Vec3& feet) {
        // The chunk takes ownership, and the reference handed back stays good while the chunk
        // holds the entity or the level has it pending deletion, since just the owning pointer
        // moves between them.
        auto entity = std::make_unique<T>(*world.region);
        entity->setPos(feet);
        T& added = *entity;
        chunk.addEntity(std::move(entity));
        return added;
    }

    // Declared before the player, which is constructed from its level and must be destroyed before
    // it.
    ChunkNeighborhood world;
    TestPlayer player;
    RecordingSpawner* spawner;
    RecordingMobSource* mobs;
};

// Writes the compounds back to back, with no count in front and nothing between them. This is the
// form the tests put into a chunk's deferredEntityBytes, where the reader finds each start by
// reading the one before.
std::string rootCompounds(const std::vector<const CompoundTag*>& tags) {
    std::string bytes;
    StringByteOutput out(bytes);
    for (const CompoundTag* tag : tags) {
        Tag::writeRootCompound(tag, out);
    }
    return bytes;
}

// A sheep as saved, made again as one by the entity factory.
std::unique_ptr<CompoundTag> savedEntityAt(TileSource& region, const Vec3& feet) {
    // This entity lives just long enough to write its tag and never enters a chunk, so what later
    // appears in the chunk was made by reading the bytes.
    TestEntity entity(region, 0x170D);
    entity.setPos(feet);
    auto tag = std::make_unique<CompoundTag>();
    entity.save(*tag);
    return tag;
}

} // namespace

TEST(LevelChunkTickTest, TheFirstTickPopulatesWithTheNeighbourhoodAndRunsTheDueTicksAtOnce) {
    TickWorld tw;
    ScopedTile<RecordingTile> ticked(ScopedTileSlot::spareId(), *Material::stone);
    LevelChunk& centre = tw.world.chunk(0, 0);
    tw.world.fill({3, 20, 3}, {4, 20, 3}, FullTile(ticked->id, 0));
    // With delays of 2 and 100, the tick at 5 is past the first and well short of the second, so
    // one call is expected.
    centre.tickQueue.add(*tw.world.region, {3, 20, 3}, ticked->id, 2);
    centre.tickQueue.add(*tw.world.region, {4, 20, 3}, ticked->id, 100);
    // Cleaned after the setup, so that the ages checked below can be put down to the tick and not
    // to the filling or scheduling.
    centre.setAllAges(LevelChunk::kAgeClean);

    centre.tick(tw.player, 5);
    EXPECT_EQ(tw.spawner->corners, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
    EXPECT_EQ(tw.mobs->corners, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
    for (int32_t age : {centre.biomeStatesAge, centre.terrainAge, centre.tileEntitiesAge, centre.extraDataAge,
                        centre.entitiesAge, centre.tickQueueAge}) {
        EXPECT_EQ(age, LevelChunk::kAgeSaveNow);
    }
    EXPECT_EQ(ticked->calls, std::vector<std::string>{"tick 3,20,3"}) << "only the tick that was due";
    EXPECT_EQ(centre.firstTickPhase, 2);
    EXPECT_EQ(centre.lastTick, 5u);

    // Later ticks leave the ages that ask for a save alone.
    centre.tick(tw.player, 6);
    EXPECT_EQ(centre.terrainAge, LevelChunk::kAgeSaveNow);
    EXPECT_EQ(centre.tickQueueAge, LevelChunk::kAgeSaveNow);

    // A chunk at the edge (its +x neighbours are missing) is not populated
    // yet and waits for them; one loaded from storage is never populated,
    // and its first tick is done.
    LevelChunk& edge = tw.world.chunk(1, 0);
    edge.setAllAges(LevelChunk::kAgeClean);
    edge.tick(tw.player, 7);
    LevelChunk& loaded = tw.world.chunk(-1, -1);
    // This corner chunk lacks neighbours too, at x -2 and z -2, yet it goes to phase 2 at once:
    // waiting for neighbours concerns phase 0, and phase 1 skips the populating they are needed
    // for.
    loaded.firstTickPhase = 1;
    loaded.tick(tw.player, 7);
    EXPECT_EQ(tw.spawner->corners.size(), 1u);
    EXPECT_EQ(edge.firstTickPhase, 0);
    EXPECT_EQ(loaded.firstTickPhase, 2);
    EXPECT_EQ(edge.terrainAge, LevelChunk::kAgeClean) << "the first tick ages nothing";

    // Its neighbours there, its next tick populates it.
    for (int32_t z = -1; z <= 1; ++z) {
        // The neighbourhood reaches from -1 to 1, so the three chunks at x 2 are what the edge
        // chunk at (1, 0) lacks for a full 3 by 3.
        tw.world.chunks.addChunk(ChunkPos(2, z), ChunkState::PostProcessed);
    }
    edge.tick(tw.player, 8);
    EXPECT_EQ(tw.spawner->corners, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {16, 0}}));
    EXPECT_EQ(edge.firstTickPhase, 2);
}

TEST(LevelChunkTickTest, AnOrdinaryTickRunsAtMostAHundredScheduledTicksAndAgesTheChunk) {
    TickWorld tw;
    ScopedTile<RecordingTile> ticked(ScopedTileSlot::spareId(), *Material::stone);
    LevelChunk& chunk = tw.ticking();
    tw.world.fill({5, 30, 5}, {5, 30, 5}, FullTile(ticked->id, 0));
    // All 150 entries name the same position and tile, and the queue keeps every one; the totals
    // below would not come out if it merged duplicates.
    for (int i = 0; i < 150; ++i) {
        chunk.tickQueue.add(*tw.world.region, {5, 30, 5}, ticked->id, 1);
    }
    chunk.terrainAge = 7;
    // The chunk becomes the owner on the next line; the reference is for reading the count while
    // the chunk lives.
    CountingTileEntity& furnace = *new CountingTileEntity({2, 2, 2});
    chunk.addTileEntity(std::unique_ptr<TileEntity>(&furnace));
    // Put back to clean after the add, so the expected value starts from a known age whatever
    // adding a tile entity does to it.
    chunk.tileEntitiesAge = LevelChunk::kAgeClean;

    chunk.tick(tw.player, 10);
    EXPECT_EQ(ticked->calls.size(), 100u);
    EXPECT_EQ(chunk.tickQueueAge, 1) << "marked by the ticks, then aged";
    EXPECT_EQ(chunk.terrainAge, 8);
    EXPECT_EQ(chunk.tileEntitiesAge, LevelChunk::kAgeClean + 1) << "a clean age counts up below zero";
    EXPECT_EQ(furnace.ticks, 1);
    EXPECT_EQ(chunk.lastTick, 10u);

    // The 50 entries over the limit stayed in the queue and run now: 100 + 50 = 150, with none
    // lost.
    chunk.tick(tw.player, 11);
    EXPECT_EQ(ticked->calls.size(), 150u);
    EXPECT_EQ(furnace.ticks, 2);
}

TEST(LevelChunkTickTest, TheEntityPassHandsRemovedEntitiesToTheLevelAndTicksEveryOtherOnce) {
    TickWorld tw;
    DataPacketSender sender;
    // Its address serves as a network handler that is not null, which is what turns the sending
    // on; the number itself is never read.
    int handler = 0;
    tw.world.level.netHandler = &handler;
    tw.world.level.packetSender = &sender;
    LevelChunk& chunk = tw.ticking();
    // Added in the order a, b, c, d, rider, global, so they hold slots 0 to 5. Removing b at slot
    // 1 moves global there from slot 5, and the pass has to deal with the moved entity as well:
    // its motion count of 1 below shows it was neither skipped nor done twice.
    CountingEntity& a = tw.addEntity(chunk, {1, 64, 1});
    CountingEntity& b = tw.addEntity(chunk, {2, 64, 2});
    CountingEntity& c = tw.addEntity(chunk, {3, 64, 3});
    CountingEntity& d = tw.addEntity(chunk, {4, 64, 4});
    CountingEntity& rider = tw.addEntity(chunk, {5, 64, 5});
    CountingEntity& global = tw.addEntity(chunk, {6, 64, 6});
    b.remove();
    // The counting tick of a does nothing for its riders, so the rider's single tick must come
    // from outside that override; a count of 2 would mean it was ticked both as a rider and as an
    // entity of the chunk.
    rider.startRiding(a);
    global.isGlobal = true;
    // What every entity defined counts as sent; c then changes two values.
    for (CountingEntity* entity : {&a, &b, &c, &d, &rider, &global}) {
        entity->entityData.packDirty();
    }
    // Two changes on one entity should travel in one packet with two items, while the entities
    // without changes send none.
    c.entityData.set<int16_t>(Entity::kDataAir, 200);
    c.entityData.set<int8_t>(Entity::kDataSilent, 1);

    chunk.tick(tw.player, 3);
    EXPECT_EQ(a.ticks, 1);
    EXPECT_EQ(c.ticks, 1);
    EXPECT_EQ(d.ticks, 1);
    EXPECT_EQ(rider.ticks, 1) << "riders are ticked by their vehicle";
    EXPECT_EQ(global.ticks, 0) << "the level ticks global entities";
    ASSERT_EQ(chunk.entities.size(), 5u);
    EXPECT_EQ(chunk.entities[1].get(), &global) << "the last entity took the removed one's slot";
    ASSERT_EQ(tw.world.level.pendingDeletion.size(), 1u);
    EXPECT_EQ(tw.world.level.pendingDeletion[0].get(), &b);

    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_NE(c.uniqueId, -1) << "given an id for its packet";
    EXPECT_EQ(sender.sent[0].id, c.uniqueId);
    ASSERT_EQ(sender.sent[0].items.size(), 2u);
    EXPECT_EQ(sender.sent[0].items[0]->id, Entity::kDataAir);
    EXPECT_EQ(sender.sent[0].items[1]->id, Entity::kDataSilent);
    EXPECT_FALSE(c.entityData.isDirty());
    for (CountingEntity* entity : {&a, &c, &d, &rider, &global}) {
        EXPECT_EQ(entity->motionSends, 1);
    }

    // Without a network handler nothing is sent.
    tw.world.level.netHandler = nullptr;
    // The change to d would be sent if a handler were set. Ticking itself goes on without one,
    // which is why a reaches 2 ticks while its motion count stays at 1.
    d.entityData.set<int16_t>(Entity::kDataAir, 1);
    chunk.tick(tw.player, 4);
    EXPECT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(a.motionSends, 1);
    EXPECT_EQ(a.ticks, 2);
}

TEST(LevelChunkTickTest, AClientLevelTicksOnlyTheTileEntitiesAndAges) {
    TickWorld tw(true);
    ScopedTile<RecordingTile> ticked(ScopedTileSlot::spareId(), *Material::stone);
    LevelChunk& chunk = tw.ticking();
    tw.world.fill({5, 30, 5}, {5, 30, 5}, FullTile(ticked->id, 0));
    // Due by tick 5, so a level that is not a client would run it; here it must remain in the
    // queue.
    chunk.tickQueue.add(*tw.world.region, {5, 30, 5}, ticked->id, 1);
    CountingEntity& entity = tw.addEntity(chunk, {1, 64, 1});
    CountingTileEntity& furnace = *new CountingTileEntity({2, 2, 2});
    chunk.addTileEntity(std::unique_ptr<TileEntity>(&furnace));
    chunk.terrainAge = 0;

    chunk.tick(tw.player, 5);
    EXPECT_TRUE(ticked->calls.empty());
    EXPECT_FALSE(chunk.tickQueue.isEmpty());
    EXPECT_EQ(entity.ticks, 0);
    EXPECT_EQ(furnace.ticks, 1);
    EXPECT_EQ(chunk.terrainAge, 1);
}

TEST(LevelChunkTickTest, RandomTicksDrawTheirPositionsFromTheSharedSequence) {
    TickWorld tw;
    ScopedTile<RecordingTile> ticked(ScopedTileSlot::spareId(), *Material::stone);
    Tile::shouldTick[ticked->id] = 1;
    LevelChunk& chunk = tw.ticking();
    // The fill covers all 16 by 128 by 16 positions that the masks below can yield, so every draw
    // lands on the recording tile and leaves an entry.
    tw.world.fill({0, 0, 0}, {15, 127, 15}, FullTile(ticked->id, 0));
    tw.world.recalcHeightmaps();
    EXPECT_EQ(LevelChunk::kRandomTickSeed, 42184323u);
    // The value is static and carried on by each random tick, so the sequence can be foretold only
    // after setting it here.
    LevelChunk::randomTickValue = LevelChunk::kRandomTickSeed;

    uint32_t v = LevelChunk::kRandomTickSeed;
    // Unsigned arithmetic wraps at 2^32, which the sequence relies on. From the seed 42184323 the
    // first draw is 1140457192; the second would be 4435275799 and wraps to 140308503.
    auto next = [&v] { return v = v * 3u + 1013904223u; };
    next(); // the ice and snow column
    std::vector<std::string> expected;
    for (int i = 0; i < LevelChunk::kRandomTicks; ++i) {
        // The shifts bind tighter than the masks. For 140308503, the first value used here, x is
        // 35077125 & 15 = 5, y is 535 & 127 = 23 and z is 137020 & 15 = 12, so the first entry is
        // "tick 5,23,12".
        const uint32_t value = next();
        expected.push_back("tick " + RecordingTile::text(static_cast<int>(value >> 2 & 15),
                                                         static_cast<int>(value >> 18 & 127),
                                                         static_cast<int>(value >> 10 & 15)));
    }
    chunk.randomTick(tw.player);
    EXPECT_EQ(ticked->calls, expected);
    // Equal values mean that exactly kRandomTicks + 1 draws were made; one more or less would
    // shift the positions of every later random tick.
    EXPECT_EQ(LevelChunk::randomTickValue, v);
}

TEST(LevelChunkTickTest, StormsStrikeLightningAtTheRainHeight) {
    TickWorld tw;
    LevelChunk& chunk = tw.ticking();
    tw.world.fill({-16, 0, -16}, {31, 10, 31}, kStone);
    tw.world.recalcHeightmaps();
    Weather& weather = tw.world.dimension.getWeather();

    for (int i = 0; i < 2000; ++i) {
        chunk.randomTick(tw.player);
    }
    EXPECT_TRUE(tw.world.level.globalEntities.empty()) << "no lightning without a storm";

    weather.lightning = weather.oLightning = 1.0f;
    // Strikes are rare and left to chance, so the loop has a generous bound and stops at the first
    // bolt, which is why exactly one is expected. Its height of 11 is the first free block above
    // stone that ends at y 10.
    for (int i = 0; i < 60000 && tw.world.level.globalEntities.empty(); ++i) {
        chunk.randomTick(tw.player);
    }
    ASSERT_EQ(tw.world.level.globalEntities.size(), 1u);
    Entity& bolt = *tw.world.level.globalEntities[0];
    EXPECT_EQ(bolt.getEntityTypeId(), LightningBolt::kType);
    EXPECT_TRUE(bolt.isGlobal);
    EXPECT_EQ(bolt.getPos().y, 11.0f);
    EXPECT_GE(bolt.getPos().x, 0.0f);
    EXPECT_LT(bolt.getPos().x, 16.0f);
    // A random tick puts the bolt into the level but does not tick global entities, so the test
    // does it by hand.
    bolt.tick();
    EXPECT_EQ(weather.flash, 2) << "the bolt flashes the sky";
}

TEST(LevelChunkTickTest, ColdRainFreezesWaterAndLaysSnow) {
    TickWorld tw;
    Biome cold(220, Biome::kKindPlains);
    cold.temperature = 0.0f;
    cold.upperSnowLimit = 0.5f;
    LevelChunk& chunk = tw.ticking();
    tw.world.fill({-16, 0, -16}, {31, 10, 31}, kStone);
    // Water fills the half with x below 8 and stone remains in the other, giving one surface to
    // freeze at y 10 and dry ground to take snow at y 11.
    tw.world.fill({0, 10, 0}, {7, 10, 15}, FullTile(Tile::stillWater->id, 0));
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            chunk.setBiome(cold, x, z);
        }
    }
    tw.world.recalcHeightmaps();
    Weather& weather = tw.world.dimension.getWeather();
    weather.rain = weather.oRain = 1.0f;

    bool froze = false;
    bool snowed = false;
    for (int i = 0; i < 20000 && !(froze && snowed); ++i) {
        chunk.randomTick(tw.player);
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                // Both flags keep their value once set, so the freezing and the snow may come in
                // different rounds, in either order.
                froze = froze || tw.world.region->getTile({x, 10, z}) == Tile::ice->id;
                snowed = snowed || tw.world.region->getTile({x, 11, z}) == TopSnowTile::kId;
            }
        }
    }
    // The table is static while the biome is a local of this test, so the entry is cleared before
    // the biome goes out of scope.
    Biome::biomes[220] = nullptr;
    EXPECT_TRUE(froze);
    EXPECT_TRUE(snowed);
}

class LevelChunkHostTickTest : public HostLevelTest {};

TEST_F(LevelChunkHostTickTest, AChunkNearTwoPlayersTicksOncePerLevelTick) {
    LevelSettings settings;
    settings.generator = GeneratorType::Flat;
    Level& host = open(settings);
    Player& first = join("a", 1, Vec3(8, 64, 8));
    Player& second = join("b", 2, Vec3(9, 64, 9));
    pumpUntil([&] { return readyAround(first) && readyAround(second); });
    for (int i = 0; i < 3; ++i) {
        host.tick();
    }
    LevelChunk& chunk = *host.getDimension(0)->getTileSource().getChunk(0, 0);
    EXPECT_EQ(chunk.firstTickPhase, 2);
    // Both players stand in chunk (0, 0). One tick of the chunk takes the age from 0 to 1; a tick
    // for each player would take it to 2.
    chunk.terrainAge = 0;
    host.tick();
    EXPECT_EQ(chunk.terrainAge, 1);
    EXPECT_EQ(chunk.lastTick, static_cast<uint64_t>(host.getLevelData().currentTick));
}

TEST_F(LevelChunkHostTickTest, StoredEntitiesAreReadOnTheNextTickWithTheirRiders) {
    LevelSettings settings;
    settings.generator = GeneratorType::Flat;
    Level& host = open(settings);
    Player& player = join("a", 1, Vec3(8, 64, 8));
    pumpUntil([&] { return readyAround(player); });
    host.tick();
    TileSource& source = host.getDimension(0)->getTileSource();
    LevelChunk& chunk = *source.getChunk(0, 0);

    // An entity of the level rides the first stored one by its link; the
    // second stored one rides the entity nested under "Riding".
    auto waiting = std::make_unique<TestEntity>(source, 0x10D);
    waiting->setPos({9, 64, 9});
    Entity& rider = *waiting;
    ASSERT_TRUE(host.addEntity(std::move(waiting)));
    std::unique_ptr<CompoundTag> carrier = savedEntityAt(source, {1, 64, 1});
    auto links = std::make_unique<ListTag>();
    auto link = std::make_unique<CompoundTag>();
    // The link finds its rider by unique id, so the rider has to be in the level before this is
    // written.
    link->putInt64("entityID", rider.uniqueId);
    links->add(std::move(link));
    carrier->put("LinksTag", std::move(links));
    std::unique_ptr<CompoundTag> riding = savedEntityAt(source, {2, 64, 2});
    riding->put("Riding", savedEntityAt(source, {3, 64, 3}));
    // Bytes that make no compound end the reading.
    chunk.deferredEntityBytes = rootCompounds({carrier.get(), riding.get()}) + "\x0a\x05";
    chunk.terrainAge = 3;

    host.tick();
    EXPECT_TRUE(chunk.deferredEntityBytes.empty());
    ASSERT_EQ(chunk.entities.size(), 4u) << "the rider, the carrier, the riding one and its vehicle";
    // Slot 0 is the rider that was there before. The stored ones follow in reading order, with a
    // nested vehicle right after the entity that rides it.
    EXPECT_EQ(rider.riding, chunk.entities[1].get());
    EXPECT_EQ(chunk.entities[1]->getPos(), Vec3(1, 64, 1));
    EXPECT_EQ(chunk.entities[2]->riding, chunk.entities[3].get());
    EXPECT_EQ(chunk.entities[3]->getPos(), Vec3(3, 64, 3));
    EXPECT_EQ(chunk.terrainAge, 3) << "nothing else happens in that tick";
    EXPECT_EQ(chunk.lastTick, static_cast<uint64_t>(host.getLevelData().currentTick));

    host.tick();
    EXPECT_EQ(chunk.terrainAge, 4);
}

// A stored entity whose position is no position of the world is dropped,
// and the level is told how many of the chunk's were and which chunk, as it
// is told of a player's record like it; the others are read.
TEST_F(LevelChunkHostTickTest, StoredEntitiesOutsideTheWorldAreDroppedAndCounted) {
    LevelSettings settings;
    settings.generator = GeneratorType::Flat;
    Level& host = open(settings);
    Player& player = join("a", 1, Vec3(8, 64, 8));
    pumpUntil([&] { return readyAround(player); });
    // After this tick the notices gathered so far are taken away, so the single notice expected
    // later can come from nothing but the reading below.
    host.tick();
    (void)host.takeLoadNotices();
    TileSource& source = host.getDimension(0)->getTileSource();
    LevelChunk& chunk = *source.getChunk(0, 0);
    const size_t before = chunk.entities.size();
    // Starts from a valid saved entity and replaces its position alone, so the position is the one
    // reason there can be for dropping it.
    const auto placedAt = [&](float x) {
        std::unique_ptr<CompoundTag> tag = savedEntityAt(source, {1, 64, 1});
        auto pos = std::make_unique<ListTag>();
        for (const float v : {x, 64.0f, 1.0f}) {
            pos->add(std::make_unique<FloatTag>(v));
        }
        tag->put("Pos", std::move(pos));
        return tag;
    };
    std::unique_ptr<CompoundTag> far = placedAt(1e12f);
    // NaN compares false with everything, so a check that merely asks whether a coordinate is too
    // large or too small would let it through.
    std::unique_ptr<CompoundTag> nowhere = placedAt(std::numeric_limits<float>::quiet_NaN());
    std::unique_ptr<CompoundTag> kept = savedEntityAt(source, {3, 64, 3});
    // The good entity sits between the two bad ones: dropping the first must not end the reading,
    // and the bad one after it must still be counted.
    chunk.deferredEntityBytes = rootCompounds({far.get(), kept.get(), nowhere.get()});

    host.tick();
    EXPECT_EQ(chunk.entities.size(), before + 1) << "the one in the world is read";
    const std::vector<std::string> notices = host.takeLoadNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("2 saved entities of the chunk (0, 0) held positions outside the world"),
              std::string::npos)
        << notices[0];
    EXPECT_NE(notices[0].find("1e+12"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("were dropped"), std::string::npos) << notices[0];
}
