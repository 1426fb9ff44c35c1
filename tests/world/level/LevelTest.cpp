/*
 * Checks a host level's observable behaviour: what it sends to players, tells listeners, writes to
 * storage and keeps in its own books. Most cases open a level through the fixture, join players,
 * wait with pumpUntil until the chunks around them are ready, and then act on the level. Ticks
 * queue work and runJobs carries it out, so a check on spawning, saving or light has to follow
 * both, in that order. Sent packets collect in a shared recorder, which some cases clear after
 * their setup so that counts and positions start from zero. The small entity, player and tile
 * classes record calls or hold chosen values, and tests keep references to objects whose ownership
 * has passed to the level.
 */
#include "world/level/Level.h"

#include "nbt/CompoundTag.h"
#include "nbt/FloatTag.h"
#include "nbt/ListTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/HostLevelTest.h"
#include "support/RecordingListener.h"
#include "support/ScopedTile.h"
#include "support/TestEntity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/player/Player.h"
#include "world/level/LightLayer.h"
#include "world/level/PortalForcer.h"
#include "world/level/Spawner.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/ChunkJobQueue.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/saveddata/SavedDataStorage.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the spawning rounds the level's job runs.
class CountingSpawner : public Spawner {
public:
    explicit CountingSpawner(Level& level) : Spawner(level) {}
    // Replaces the base round, so nothing is spawned. The call is made for a player, hence a test
    // that expects one round must have exactly one player joined.
    void tick(Player&) override { ++rounds; }
    int rounds = 0;
};

// Says when it is destroyed.
class WatchedEntity : public TestEntity {
public:
    // The flag belongs to the caller and must outlive the entity, because the destructor writes
    // through the stored pointer.
    WatchedEntity(TileSource& region, EntityType type, bool& destroyed)
        : TestEntity(region, type), destroyed(&destroyed) {
        bbWidth = 0.5f;
        bbHeight = 0.5f;
    }
    ~WatchedEntity() override { *destroyed = true; }
    bool* destroyed;
};

// Hands over ownership, so a test that wants to look at the entity later takes a reference before
// moving it into the level. The flag then tells whether the level still keeps it.
std::unique_ptr<WatchedEntity> watched(TileSource& region, EntityType type, const Vec3& feet,
                                       bool& destroyed) {
    auto entity = std::make_unique<WatchedEntity>(region, type, destroyed);
    entity->setPos(feet);
    return entity;
}

} // namespace

using LevelTest = HostLevelTest;

// The upper 32 bits of an id are the start count the level opened with, the lower 32 count up from
// 1. The first opening uses -1, which is 0xFFFFFFFF, and leaves -2 behind; the second uses that
// -2, which is 0xFFFFFFFE. Ids of two sessions therefore can't meet.
TEST_F(LevelTest, EachOpeningHandsOutIdsFromAFreshUpperHalf) {
    Level& first = open();
    EXPECT_EQ(static_cast<uint64_t>(first.getNewUniqueID()), 0xFFFFFFFF00000001ull);
    EXPECT_EQ(first.getLevelData().worldStartCount, -2);
    // The lowered count has to reach the stored level data, because the next opening takes its
    // upper half from there. A count that stayed in memory would hand out the same ids again.
    ASSERT_TRUE(first.saveGameData().isOk());
    EXPECT_EQ(world.levelData->worldStartCount, -2);

    Level& second = open();
    EXPECT_EQ(static_cast<uint64_t>(second.getNewUniqueID()), 0xFFFFFFFE00000001ull);
    EXPECT_EQ(second.getLevelData().worldStartCount, -3);
}

TEST_F(LevelTest, TheClockWrapsAndGoesOutEvery256Ticks) {
    Level& host = open();
    host.levelData.time = 5000;
    host.tick();
    auto times = sender.of<SetTimePacket>();
    ASSERT_EQ(times.size(), 1u) << "5001 - 0 is at least 256";
    EXPECT_EQ(times[0]->as<SetTimePacket>()->time, 5001);
    EXPECT_TRUE(times[0]->as<SetTimePacket>()->started);
    // Brings the time from 5001 to 5256, a distance of 255 from the last one sent and so one short
    // of a packet. The tick after the loop reaches 5257 and the full 256.
    for (int i = 0; i < 255; ++i) {
        host.tick();
    }
    EXPECT_EQ(sender.of<SetTimePacket>().size(), 1u);
    host.tick();
    times = sender.of<SetTimePacket>();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[1]->as<SetTimePacket>()->time, 5257);

    // At the end of the moon cycle the stored time wraps; the packet due
    // then carries the old time + 1, and the distance to the last one sent
    // is taken across the wrap.
    host.levelData.time = 153599;
    // Puts the last sent time at 153299, so the next tick's 153600 is 301 away and a packet is due
    // in the same tick as the wrap.
    host.lastSentTime = 153599 - 300;
    // A stop time makes the packet report the clock as not started, though this tick still moves
    // the stored time on.
    host.levelData.dayCycleStopTime = 6000;
    host.tick();
    EXPECT_EQ(host.getTime(), 0);
    times = sender.of<SetTimePacket>();
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[2]->as<SetTimePacket>()->time, 153600);
    EXPECT_FALSE(times[2]->as<SetTimePacket>()->started);
    // The time sent last was 153600, which is 0 after the wrap. Taken as a plain difference, the
    // new small time would look more than 256 away and bring out another packet.
    host.tick();
    EXPECT_EQ(sender.of<SetTimePacket>().size(), 3u);

    // Setting wraps as ticking does, and in both directions: -1 becomes 153600 - 1, so the stored
    // time stays within 0 to 153599.
    host.setTime(-1);
    EXPECT_EQ(host.getTime(), 153599);
}

TEST_F(LevelTest, EventsReachTheListenersAndOnlyAHostBroadcasts) {
    ChunkNeighborhood world;
    Level& host = world.level;
    RecordingPacketSender packets;
    host.packetSender = &packets;
    RecordingListener first("first");
    RecordingListener second("second");
    std::vector<std::string> journal;
    first.journal = &journal;
    second.journal = &journal;
    host.addListener(first);
    host.addListener(second);

    // A local event goes to the listeners in the order they were added, which the shared journal
    // shows because both write into the same list.
    host.levelEvent(2001, Vec3(1, 2, 3), 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"first: level event 2001 1,2,3 7",
                                                 "second: level event 2001 1,2,3 7"}));

    // The 42 is the network id that must come back as the excluded peer of the second broadcast.
    TestPlayer except(host, "except", 42);
    host.broadcastLevelEvent(1000, Vec3(), 1, nullptr);
    host.broadcastLevelEvent(1000, Vec3(), 2, &except);
    // A splash is sent as event 2002 with the effect in the low bits and the flag as bit 24: 5 |
    // 0x1000000 is 16777221.
    host.broadcastPotionSplash(Vec3(), 5, true);
    ASSERT_EQ(packets.sent.size(), 3u);
    EXPECT_EQ(packets.sent[0].how, RecordingPacketSender::How::All);
    EXPECT_EQ(packets.sent[1].how, RecordingPacketSender::How::AllExcept);
    EXPECT_EQ(packets.sent[1].peer, RakNet::RakNetGUID(42));
    EXPECT_EQ(packets.sent[2].as<LevelEventPacket>()->eventId, 2002);
    EXPECT_EQ(packets.sent[2].as<LevelEventPacket>()->data, 5 | 0x1000000);
    EXPECT_TRUE(journal.size() == 2) << "broadcasts are not played locally";

    // Constructed as a client, this level has to swallow level events, entity events and time
    // alike, even with a sender attached.
    TestLevel client(true);
    RecordingPacketSender clientPackets;
    client.packetSender = &clientPackets;
    client.broadcastLevelEvent(1000, Vec3(), 1, nullptr);
    client.sendTime(10);
    TestEntity entity(client);
    client.broadcastEntityEvent(entity, 3);
    EXPECT_TRUE(clientPackets.sent.empty());
}

TEST_F(LevelTest, ParticlesStopAtTheFirstListenerThatMakesOneAndSoundsPlayAtTheFeet) {
    ChunkNeighborhood world;
    Level& level = world.level;
    RecordingListener first("first");
    RecordingListener second("second");
    level.addListener(first);
    level.addListener(second);
    // Both listeners make nothing, so the level goes on to the next one and ends with null.
    EXPECT_EQ(level.addParticle(ParticleType::Smoke, Vec3(), Vec3(), 0), nullptr);
    EXPECT_EQ(first.particles, 1);
    EXPECT_EQ(second.particles, 1);

    // The test compares this pointer with the result of addParticle and never reads a particle
    // through it, so the address of any live object will do.
    auto* made = reinterpret_cast<Particle*>(&first);
    first.particleToMake = made;
    EXPECT_EQ(level.addParticle(ParticleType::Smoke, Vec3(), Vec3(), 0), made);
    EXPECT_EQ(second.particles, 1) << "not asked once the first made one";

    TestEntity entity(*world.region);
    // The position of an entity lies heightOffset above its feet, so y 10 with an offset of 1.5
    // puts the sound at 8.5.
    entity.heightOffset = 1.5f;
    entity.setPos(Vec3(1, 10, 2));
    level.playSound(entity, "mob.test", 1.0f, 1.0f);
    EXPECT_EQ(first.only("sound"), (std::vector<std::string>{"sound mob.test 1,8.5,2"}));
}

TEST_F(LevelTest, TileEffects) {
    ChunkNeighborhood world;
    Level& level = world.level;
    TileSource& region = *world.region;
    RecordingPacketSender packets;
    level.packetSender = &packets;
    RecordingListener listener;
    level.addListener(listener);

    // A fire on the chosen face goes out with a fizz; any other tile stays.
    const TilePos block(8, 64, 8);
    world.fill(block.above(), block.above(), FullTile(Tile::fire->id, 0));
    world.fill(block.relative(4), block.relative(4), FullTile(Tile::stone->id, 0));
    // Face 4 leads to the stone, which has to stay without a sound. Asking for this side first
    // also shows that the fire above is not put out by a call for another face.
    level.extinguishFire(region, block.x, block.y, block.z, 4);
    EXPECT_EQ(region.getTile(block.relative(4)), Tile::stone->id);
    EXPECT_TRUE(listener.only("sound").empty());
    // Face 1 is the neighbour above, at 8,65,8. The fizz comes from the middle of the fire's tile,
    // not from the block that was hit.
    level.extinguishFire(region, block.x, block.y, block.z, 1);
    EXPECT_EQ(region.getTile(block.above()), 0);
    EXPECT_EQ(listener.only("sound"), (std::vector<std::string>{"sound random.fizz 8.5,65.5,8.5"}));

    // Breaking: the event to every player, then air; nothing for air.
    world.fill(block, block, FullTile(Tile::stone->id, 1));
    EXPECT_TRUE(level.destroyTile(region, block));
    EXPECT_EQ(region.getTile(block), 0);
    ASSERT_EQ(packets.of<LevelEventPacket>().size(), 1u);
    const LevelEventPacket& broken = *packets.of<LevelEventPacket>()[0]->as<LevelEventPacket>();
    EXPECT_EQ(broken.eventId, Level::kEventDestroyTile);
    // The event packs the tile's data in steps of 4096, while the terrain particle further down
    // packs it in steps of 256. The two values must not be exchanged: data 1 adds 4096 here, data
    // 2 adds 512 there.
    EXPECT_EQ(broken.data, Tile::stone->id + 1 * 4096);
    EXPECT_FLOAT_EQ(broken.pos.y, 64.5f);
    // The first call left air, so a second one reports that there was nothing to break.
    EXPECT_FALSE(level.destroyTile(region, block));

    // Destroy effects: the break sound at the tile's centre and 48 terrain
    // particles; nothing for air.
    RecordingSoundPlayer& sounds = RecordingSoundPlayer::shared();
    // The sound player is shared by the whole process and may still hold sounds of earlier work,
    // which would spoil the count of one.
    sounds.sounds.clear();
    world.fill(block, block, FullTile(Tile::stone->id, 2));
    level.addDestroyEffects(region, block.x, block.y, block.z);
    ASSERT_EQ(sounds.sounds.size(), 1u);
    EXPECT_EQ(sounds.sounds[0].name, Tile::stone->soundType->breakSound);
    EXPECT_FLOAT_EQ(sounds.sounds[0].volume, (Tile::stone->soundType->volume + 1.0f) * 0.5f);
    EXPECT_EQ(listener.particles, 48);
    EXPECT_EQ(listener.lastParticle.type, ParticleType::Terrain);
    EXPECT_EQ(listener.lastParticle.data, Tile::stone->id + 2 * 256);
    // Nothing was placed at this position, so the particle count must stay at the 48 of the stone.
    level.addDestroyEffects(region, 0, 64, 0);
    EXPECT_EQ(listener.particles, 48);
}

TEST_F(LevelTest, LocalDifficultyFactor) {
    Level& host = open();
    struct Case {
        int32_t difficulty;
        int32_t time;
        float factor;
    };
    // The sums in the notes become the factor as (sum - 2) / 2, held between 0 and 1. So 3.75
    // gives 0.875, 3.25 gives 0.625, 4.5 would give 1.25 and ends at 1, and 1.3125 falls below 2
    // and gives 0. Difficulty 0 multiplies its sum to 0.
    const Case cases[] = {
        {0, 0, 0.0f},         {3, 0, 0.875f}, // hard, full moon, time 0: (0.75 + 0 + 0.5 + 0) * 3 = 3.75
        {3, 19200 * 4, 1.0f},                 // hard, new moon: (0.75 + 0.25 + 0.5) * 3 = 4.5
        {2, 100, 0.625f},                     // (0.75 + 0.25 + 0.375 + 0.25) * 2 = 3.25
        {1, 100, 0.0f},                       // easy halves b: 1.3125
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " at " << c.time);
        host.difficulty = c.difficulty;
        host.levelData.time = c.time;
        EXPECT_FLOAT_EQ(host.getLocalDifficultyFactor(0), c.factor);
    }
}

TEST_F(LevelTest, SpawningRunsEveryTwentiethTickWithPlayersAndSavingIsPostedAnyway) {
    Level& host = open();
    auto spawner = std::make_unique<CountingSpawner>(host);
    // The level takes over the spawner two lines down, so the count is read through a reference
    // made before the move.
    CountingSpawner& rounds = *spawner;
    host.spawner = std::move(spawner);
    // The counter is static and outlives a level. Without the reset, ticks counted by an earlier
    // level would shift the twentieth tick.
    Level::spawnTickCounter = 0;

    for (int i = 0; i < 40; ++i) {
        host.tick();
        runJobs();
    }
    EXPECT_EQ(Level::spawnTickCounter, 0) << "no player: the counter stands still";
    EXPECT_EQ(rounds.rounds, 0);
    // Without a runJobs after this tick the save job is still queued, which makes the pending flag
    // visible before the job clears it.
    host.tick();
    EXPECT_TRUE(Level::saveJobPending);
    runJobs();
    EXPECT_FALSE(Level::saveJobPending) << "the save job ends at once without players";

    join("a", 1, Vec3(8, 64, 8));
    // Brings the counter from 0 to 19. The jobs run here as well, so a round that was posted a
    // tick early would be seen.
    for (int i = 0; i < 19; ++i) {
        host.tick();
    }
    runJobs();
    EXPECT_EQ(rounds.rounds, 0);
    // The twentieth tick posts the round and runJobs executes it; with one player that makes one
    // call of the counting spawner.
    host.tick();
    runJobs();
    EXPECT_EQ(rounds.rounds, 1);
}

TEST_F(LevelTest, TheIncrementalSaverStoresOneAgedChunkAJob) {
    Level& host = open();
    Player& player = join("a", 1, Vec3(8, 64, 8), 0, 64);
    pumpUntil([&] { return readyAround(player); });
    RecordingChunkStorage& chunks = *storage->chunkStorages.at(0);
    // Past their first tick; the chunk tick ages them by one before the saver
    // looks.
    for (LevelChunk* chunk : player.viewArea->grid.cells) {
        if (chunk != nullptr) {
            chunk->firstTickPhase = 2;
            // The tick adds one before the saver looks, so the chunks stand at kSaveAge - 1 when
            // they are judged, one short of being due.
            chunk->terrainAge = Level::kSaveAge - 2;
        }
    }
    host.tick();
    runJobs();
    EXPECT_TRUE(chunks.savedLive.empty()) << "59 ticks is not old enough";

    for (LevelChunk* chunk : player.viewArea->grid.cells) {
        if (chunk != nullptr) {
            // One below the limit this time, so the tick's ageing brings the entities to exactly
            // kSaveAge, the first age that counts as old enough.
            chunk->entitiesAge = Level::kSaveAge - 1;
        }
    }
    host.tick();
    runJobs();
    // All the chunks of the view were given the same age, yet one job stores a single chunk. This
    // spreads the writing over many ticks.
    EXPECT_EQ(chunks.savedLive.size(), 1u);
}

TEST_F(LevelTest, SaveAllDirtyChunksAndSuspending) {
    Level& host = open();
    Player& player = join("a", 1, Vec3(8, 64, 8));
    pumpUntil([&] { return readyAround(player); });
    RecordingChunkStorage& chunks = *storage->chunkStorages.at(0);
    Dimension& overworld = *host.getDimension(0);
    // Loading and decorating leave ages of their own behind, so all six parts of all stored chunks
    // are set to clean first. After that the three chunks picked below are the only ones with
    // something to save.
    for (auto& [pos, stored] : overworld.getChunkSource().getStoredChunks()) {
        LevelChunk& chunk = *stored.chunk;
        for (int32_t* age : {&chunk.terrainAge, &chunk.tileEntitiesAge, &chunk.entitiesAge,
                             &chunk.tickQueueAge, &chunk.extraDataAge, &chunk.biomeStatesAge}) {
            *age = LevelChunk::kAgeClean;
        }
    }
    LevelChunk& changed = *overworld.getTileSource().getChunk(0, 0);
    LevelChunk& biomesOnly = *overworld.getTileSource().getChunk(1, 0);
    LevelChunk& ticksOnly = *overworld.getTileSource().getChunk(0, 1);
    // Any age other than kAgeClean marks a part as changed, 0 included. Terrain and the tick queue
    // are parts that make a chunk worth saving.
    changed.terrainAge = 0;
    biomesOnly.biomeStatesAge = 0;
    biomesOnly.extraDataAge = 5;
    ticksOnly.tickQueueAge = 3;

    host.saveAllDirtyChunks();
    std::vector<ChunkPos> saved = chunks.savedLive;
    // The order of saving follows the container that holds the chunks, so the positions are sorted
    // by x and then z before they are compared.
    std::sort(saved.begin(), saved.end(),
              [](ChunkPos a, ChunkPos b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    EXPECT_EQ(saved, (std::vector<ChunkPos>{{0, 0}, {0, 1}}))
        << "biome states and extra data alone are not enough";

    chunks.savedLive.clear();
    // Terrain is dirtied again because the save above set the ages back to clean. The chunk at 0,1
    // shows the same: its tick queue was not touched again, and suspending must not store it a
    // second time.
    changed.terrainAge = 0;
    const int32_t saves = world.levelDataSaves;
    // Suspending must leave everything written by the time it returns: the level data once, the
    // changed chunks, the biome data, and one wait for the writes of discarded chunks.
    host.onAppSuspended();
    EXPECT_EQ(world.levelDataSaves, saves + 1);
    EXPECT_EQ(chunks.savedLive, (std::vector<ChunkPos>{{0, 0}}));
    EXPECT_EQ(chunks.discardWaits, 1);
    EXPECT_TRUE(world.records.contains("BiomeData"));
}

TEST_F(LevelTest, AFailedSaveReachesItsCaller) {
    Level& host = open();
    // The storage's own message must come through both ways of saving, since it is what tells the
    // caller that the disk is full.
    world.failingWrites = StorageStatus::ioError("level.dat_new: No space left on device");
    const StorageStatus gameData = host.saveGameData();
    EXPECT_FALSE(gameData.isOk());
    EXPECT_NE(gameData.message().find("No space left on device"), std::string::npos) << gameData.message();
    const StorageStatus full = host.saveToDisk();
    EXPECT_FALSE(full.isOk());
    EXPECT_NE(full.message().find("No space left on device"), std::string::npos) << full.message();

    // A failure must not stick to the level: once the storage accepts writes again, the same two
    // calls succeed.
    world.failingWrites.reset();
    EXPECT_TRUE(host.saveGameData().isOk());
    EXPECT_TRUE(host.saveToDisk().isOk());
}

TEST_F(LevelTest, DestroyingTheLevelDropsItsJobsAndLeavesNoChunk) {
    // The count of chunks must start at zero, otherwise the zero after the destruction would say
    // nothing about this level.
    ASSERT_EQ(chunksInUse(), 0);
    Level& host = open();
    Player& player = join("a", 1, Vec3(8, 64, 8), 0, 64);
    // The view's loads and the level's jobs still queued.
    host.tick();
    host.levelData.time = 1234;
    // A precondition: chunks of the view must still be loading, so that the destruction has
    // unfinished work to drop.
    EXPECT_FALSE(readyAround(player));
    EXPECT_TRUE(Level::saveJobPending);
    // From here on the references to the level and its player dangle. The checks below use static
    // members and the world's storage for that reason.
    level.reset();
    EXPECT_FALSE(Level::saveJobPending);
    EXPECT_EQ(chunksInUse(), 0);
    EXPECT_EQ(world.levelData->time, 1234) << "destruction saves first";
    runJobs(); // nothing is left that refers to the level
}

TEST_F(LevelTest, TheLightJobDrainsTheQueueAndTheTickRestoresTheBudget) {
    Level& host = open();
    Player& player = join("a", 1, Vec3(8, 64, 8));
    pumpUntil([&] { return readyAround(player); });
    TileSource& region = host.getDimension(0)->getTileSource();
    // With an empty queue no job may be posted, or the pending flag would stay set with nothing to
    // do.
    host.updateLights();
    EXPECT_FALSE(host.lightJobPending) << "nothing waits";

    // With no budget left an update cannot be done on the spot and goes to the queue instead.
    host.immediateLightBudget = 0;
    for (int i = 0; i < 130; ++i) {
        // Gives 130 different positions, three tiles apart along each axis, so that the queue
        // holds one entry per call. For i = 129 the position is 27,76,3.
        const TilePos apart(i % 10 * 3, 70 + i / 10 % 10 * 3, i / 100 * 3);
        host.updateLight(region, LightLayer::Block, apart, apart);
    }
    ASSERT_EQ(host.lightUpdateQueue.size(), 130u);
    host.updateLights();
    EXPECT_TRUE(host.lightJobPending);
    runJobs();
    EXPECT_TRUE(host.lightUpdateQueue.empty()) << "the job runs again within the frame until done";
    EXPECT_FALSE(host.lightJobPending);
    host.tick();
    EXPECT_EQ(host.immediateLightBudget, Level::kImmediateLightBudget);
}

TEST_F(LevelTest, SavedObjectsAreRegisteredAndComeBack) {
    Level& first = open();
    SavedDataStorage& saved = first.getSavedDataStorage();
    EXPECT_TRUE(saved.objects.contains("villages"));
    EXPECT_TRUE(saved.objects.contains("portals"));
    // The Nether registers its saved object when the dimension is created, not when the level
    // opens, unlike the villages and portals checked above.
    first.createDimension(1);
    EXPECT_TRUE(saved.objects.contains("Nether"));
    TileSource& nether = first.getDimension(1)->getTileSource();
    nether.setTileAndData(0, 70, 0, FullTile(Tile::portal->id, 1), 0);
    first.getPortalForcer().addPortalRecord(nether, 0, 70, 0, 1, 0);
    ASSERT_TRUE(first.saveGameData().isOk());
    const std::unique_ptr<CompoundTag> portals = world.savedData("portals");
    ASSERT_NE(portals, nullptr);
    EXPECT_EQ(portals->getList("PortalRecords").size(), 1);

    Level& second = open();
    // Records are kept per dimension id. The portal was added in the Nether, so it must come back
    // under 1 and leave the list of 0 empty.
    EXPECT_EQ(second.getPortalForcer().records[1].size(), 1u);
    EXPECT_TRUE(second.getPortalForcer().records[0].empty());
}

TEST_F(LevelTest, PlayersJoinAndLeaveThePlayerList) {
    Level& host = open();
    RecordingListener listener;
    host.addListener(listener);
    // Joining has to fill three places: the players the level owns, the list keyed by client id,
    // and the packet that tells the clients.
    Player& player = join("tova", 7, Vec3(8, 64, 8));
    ASSERT_EQ(host.playerList.size(), 1u);
    EXPECT_EQ(host.playerList.at(player.clientUUID).name, "tova");
    EXPECT_NE(host.playerList.at(player.clientUUID).id, -1);
    auto lists = sender.of<PlayerListPacket>();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->as<PlayerListPacket>()->kind, PlayerListPacket::Add);
    EXPECT_EQ(host.getPlayer("tova"), &player);

    // Marks the player as removed; the following tick takes it out of the lists and sends the
    // removal. The reference must not be used after that tick.
    player.remove();
    host.tick();
    EXPECT_TRUE(host.players.empty());
    EXPECT_TRUE(host.playerList.empty());
    lists = sender.of<PlayerListPacket>();
    ASSERT_EQ(lists.size(), 2u);
    const PlayerListPacket& removal = *lists[1]->as<PlayerListPacket>();
    EXPECT_EQ(removal.kind, PlayerListPacket::Remove);
    EXPECT_FALSE(removal.batchable);
    EXPECT_EQ(listener.only("entity"), (std::vector<std::string>{"entity added", "entity removed"}));
}

TEST_F(LevelTest, AnEarlierPlayerLeavesWhileLaterOnesStay) {
    Level& host = open();
    // Far apart, so that the first one's view holds chunks of its own that
    // go with it.
    Player& first = join("first", 1, Vec3(8, 64, 8));
    Player& second = join("second", 2, Vec3(2008, 64, 8));
    Player& third = join("third", 3, Vec3(-2008, 64, 8));
    pumpUntil([&] { return readyAround(first) && readyAround(second) && readyAround(third); });
    // Taken while all three views are loaded, so a lower count after the first player has left
    // means that its chunks were released.
    const int32_t before = chunksInUse();

    first.remove();
    host.tick();
    ASSERT_EQ(host.players.size(), 2u);
    // The remaining players move up and keep their order. A list that filled the gap with its last
    // entry would have the third player here.
    EXPECT_EQ(host.players[0].get(), &second);
    EXPECT_EQ(host.players[1].get(), &third);
    EXPECT_EQ(host.getPlayer("first"), nullptr);
    EXPECT_LT(chunksInUse(), before) << "the first player's view went with it";

    // Now the last entry leaves, after the first one did earlier, so both ends of the list are
    // covered.
    third.remove();
    host.tick();
    runJobs();
    ASSERT_EQ(host.players.size(), 1u);
    EXPECT_EQ(host.players[0].get(), &second);
    EXPECT_TRUE(readyAround(second));
}

TEST_F(LevelTest, EntitiesAreRefusedOrRemovedAsTheirBooksSay) {
    Level& host = open();
    Player& player = join("a", 1, Vec3(8, 64, 8));
    pumpUntil([&] { return readyAround(player); });
    TileSource& region = host.getDimension(0)->getTileSource();

    bool kept = false;
    auto first = watched(region, 0x10D, Vec3(4, 65, 4), kept);
    // The id is set before adding, and the level keeps it. Fixing it lets a later case claim the
    // same one.
    first->uniqueId = 77;
    Entity& added = *first;
    ASSERT_TRUE(host.addEntity(std::move(first)));
    EXPECT_EQ(host.getEntity(77, false), &added);
    // An id of -1 stands for no entity and must find nothing.
    EXPECT_EQ(host.getEntity(-1, true), nullptr);

    // Refused and destroyed: a taken id, a missing chunk, a monster on
    // peaceful in survival.
    struct Case {
        const char* what;
        EntityType type;
        Vec3 feet;
        EntityUniqueID id;
    };
    // Every row breaks one rule and keeps the others: the rows with id -1 cannot collide with 77,
    // and the far one uses the type that was accepted before.
    const Case refusals[] = {{"taken id", 0x10D, Vec3(5, 65, 5), 77},
                             {"no chunk", 0x10D, Vec3(5000, 65, 5), -1},
                             {"monster on peaceful", 0xB20, Vec3(5, 65, 5), -1}};
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.what);
        bool destroyed = false;
        auto entity = watched(region, c.type, c.feet, destroyed);
        entity->uniqueId = c.id;
        EXPECT_FALSE(host.addEntity(std::move(entity)));
        // addEntity owns the entity from the call on, so a refusal destroys it. A caller must not
        // keep a reference unless the result was true.
        EXPECT_TRUE(destroyed);
    }
    // The refused entity with the same id must not have pushed out the one already registered.
    EXPECT_FALSE(kept);

    // removeEntity keeps the entity until the end of the tick.
    LevelChunk& chunk = *region.getChunkAt(TilePos(4, 65, 4));
    // The chunk gives up ownership first and the level then takes the handle. The lookup by id
    // fails from that moment, while the object lives on until the tick ends, so pointers held
    // during the tick stay valid.
    std::unique_ptr<Entity> handle = chunk.removeEntity(added);
    host.removeEntity(handle);
    EXPECT_EQ(host.getEntity(77, true), nullptr);
    EXPECT_FALSE(kept);
    host.tick();
    EXPECT_TRUE(kept);

    // forceRemoveEntity destroys at once.
    bool gone = false;
    auto other = watched(region, 0x10D, Vec3(6, 65, 6), gone);
    Entity& forced = *other;
    ASSERT_TRUE(host.addEntity(std::move(other)));
    host.forceRemoveEntity(forced);
    EXPECT_TRUE(gone);
}

TEST_F(LevelTest, ChangeDimensionRequestsForNoDimensionAreDropped) {
    Level& host = open();
    Player& player = join("a", 1, Vec3(8, 64, 8));
    // Ids outside the known dimensions give null, on either side of the range. The requests below
    // must be refused for the same reason instead of reaching a dimension that isn't there.
    EXPECT_EQ(host.createDimension(2), nullptr);
    EXPECT_EQ(host.createDimension(-1), nullptr);
    EXPECT_FALSE(host.requestPlayerChangeDimension(
        player, std::make_unique<ChangeDimensionRequest>(ChangeDimensionRequest::throughPortal(0, 2))));
    auto fromPacket = std::make_unique<ChangeDimensionRequest>();
    fromPacket->to = 255;
    EXPECT_FALSE(host.requestPlayerChangeDimension(player, std::move(fromPacket)));
    // A refused request has to leave no trace: the player's state, the list of requests and the
    // list of dimensions stay as they were. Otherwise the player would wait for a trip that never
    // ends.
    EXPECT_EQ(player.dimensionChangeState, Player::kNoChange);
    EXPECT_TRUE(host.changeDimensionRequests.empty());
    EXPECT_EQ(host.dimensions.size(), 1u);
}

TEST_F(LevelTest, APortalTripTakesThePlayerToAPortalInTheNether) {
    Level& host = open();
    Player& player = join("a", 1, Vec3(100.5f, 64, 100.5f));
    pumpUntil([&] { return readyAround(player); });

    ASSERT_TRUE(host.requestPlayerChangeDimension(
        player, std::make_unique<ChangeDimensionRequest>(ChangeDimensionRequest::throughPortal(0, 1))));
    EXPECT_FALSE(host.requestPlayerChangeDimension(
        player, std::make_unique<ChangeDimensionRequest>(ChangeDimensionRequest::throughPortal(0, 1))))
        << "one request at a time";
    // The player counts as being in the new dimension as soon as the request is accepted, although
    // the trip is still open and its area not yet loaded.
    EXPECT_EQ(player.getDimensionId(), 1);
    // The way into the Nether divides by 8: 100.5 / 8 is 12.56, and the whole number 12 is used.
    EXPECT_FLOAT_EQ(player.getPos().x, 12.0f);
    const auto changes = sender.of<ChangeDimensionPacket>();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]->as<ChangeDimensionPacket>()->dimension, 1);
    EXPECT_EQ(changes[0]->peer, player.owner);
    EXPECT_EQ(sender.of<TelemetryEventPacket>().size(), 1u);

    // Finishing takes both ticks and loaded chunks, so the level is ticked inside the condition
    // until its list of requests is empty.
    pumpUntil([&] {
        host.tick();
        return host.changeDimensionRequests.empty();
    });
    EXPECT_EQ(player.dimensionChangeState, Player::kNoChange);
    EXPECT_EQ(sender.of<MovePlayerPacket>().size(), 1u);
    // The world began without portals, so the single record is the one at the end of this trip.
    ASSERT_EQ(host.getPortalForcer().records[1].size(), 1u);
    const TilePos feet(player.getPos());
    // The player is put at the portal, which may lie a little away from the computed 12,12; up to
    // 16 tiles in x and z are accepted.
    EXPECT_LE(std::abs(feet.x - 12), 16);
    EXPECT_LE(std::abs(feet.z - 12), 16);
}

namespace {

// Counts its ticks and runs a chosen step in each.
class Ticker : public TestEntity {
public:
    using TestEntity::TestEntity;
    void tick() override {
        ++ticks;
        // Removing itself in the middle of its own tick changes the list the level is walking
        // through at that moment.
        if (removeSelf) {
            remove();
        }
    }
    int32_t ticks = 0;
    bool removeSelf = false;
};

// A player that notes the level's calls after a death.
class MortalPlayer : public TestPlayer {
public:
    using TestPlayer::TestPlayer;
    // This and the next override note the call and do nothing else, so the player stays where the
    // test put it and the order of the calls can be compared.
    void updateSpawnVec() override { calls.push_back("updateSpawnVec"); }
    void moveToSpawnPosition() override { calls.push_back("moveToSpawnPosition"); }
    bool isSneaking() const override { return sneaking; }
    bool isInvisible() const override { return invisible; }
    float getArmorCoverPercentage() const override { return armorCover; }
    int32_t getArmorTypeHash() const override { return armorHash; }
    std::vector<std::string> calls;
    bool sneaking = false;
    bool invisible = false;
    float armorCover = 0.0f;
    // At 0 no armour packet is expected for the player; a test gives one player another value to
    // see its armour announced.
    int32_t armorHash = 0;
};

} // namespace

TEST_F(LevelTest, AGlobalEntityRemovedDuringItsTickLeavesAndTheOthersTickOnce) {
    Level& host = open();
    Player& player = join("a", 1, Vec3(8, 64, 8));
    pumpUntil([&] { return readyAround(player); });
    TileSource& region = host.getDimension(0)->getTileSource();
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 3; ++i) {
        auto ticker = std::make_unique<Ticker>(region, 0x41);
        ticker->setPos(Vec3(4.0f + static_cast<float>(i), 65, 4));
        tickers.push_back(ticker.get());
        ASSERT_TRUE(host.addGlobalEntity(std::move(ticker)));
    }
    tickers[0]->removeSelf = true;
    host.tick();
    // The last entry fills the gap of the removed one: 0,1,2 becomes 2,1. The entry moved into the
    // slot just visited must still get its tick, and none may get two, which the loop below
    // counts.
    EXPECT_EQ(host.globalEntities, (std::vector<Entity*>{tickers[2], tickers[1]}));
    for (Ticker* ticker : tickers) {
        EXPECT_EQ(ticker->ticks, 1);
    }
}

namespace {

// A saved local player at `feet` with the given extra keys.
CompoundTag savedPlayer(const Vec3& feet, const std::function<void(CompoundTag&)>& extra) {
    CompoundTag saved;
    auto pos = std::make_unique<ListTag>();
    for (float v : {feet.x, feet.y, feet.z}) {
        pos->add(std::make_unique<FloatTag>(v));
    }
    saved.put("Pos", std::move(pos));
    extra(saved);
    return saved;
}

} // namespace

TEST_F(LevelTest, LoadPlayerReadsThePositionAndTheDimension) {
    struct Case {
        const char* what;
        std::function<void(CompoundTag&)> dimension;
        DimensionId expected;
    };
    // The last two rows fall back to the overworld: 7 names no dimension, and a string is not read
    // as a number even when it says 1.
    const Case cases[] = {
        {"the nether", [](CompoundTag& t) { t.putInt("DimensionId", 1); }, 1},
        {"an unknown dimension", [](CompoundTag& t) { t.putInt("DimensionId", 7); }, 0},
        {"a dimension of another kind", [](CompoundTag& t) { t.putString("DimensionId", "1"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening anew for each row keeps the player of the row before out of the lists whose size
        // is checked.
        Level& host = open();
        const CompoundTag saved = savedPlayer(Vec3(40.5f, 70.0f, -20.5f), c.dimension);
        storage->savePlayerTag("", &saved);
        Player& player = host.loadPlayer(TestPlayer::make(host, "me", 1, true));
        EXPECT_EQ(host.players.size(), 1u);
        EXPECT_TRUE(host.playerList.contains(player.clientUUID));
        EXPECT_EQ(player.getDimensionId(), c.expected);
        // The saved position is kept even where the dimension was replaced by the overworld; the
        // fallback concerns the dimension alone.
        EXPECT_EQ(player.getPos(), Vec3(40.5f, 70.0f, -20.5f));
        ASSERT_NE(player.region, nullptr);
        EXPECT_EQ(player.region->dimension->id, c.expected);
        EXPECT_EQ(player.respawnPosition, host.getLevelData().spawn);
    }

    // Without a record: a respawn in the overworld.
    world.players.clear();
    Level& fresh = open();
    Player& player = fresh.loadPlayer(TestPlayer::make(fresh, "me", 1, true));
    EXPECT_EQ(player.getDimensionId(), 0);
    EXPECT_NE(player.region, nullptr);
}

// A record whose position is not one of the world is read all the same, but
// the player starts at the spawn and the host is told which record it was;
// nothing is loaded around the saved position.
TEST_F(LevelTest, LoadPlayerStartsAtTheSpawnWhenTheSavedPositionIsOutsideTheWorld) {
    // Floats near 3e7 are 2 apart, so adding half a body's width changes nothing and the box
    // collapses. 8388610 lies 2 above 8388608, which is 2 to the power of 23. A value that is not
    // a number fails every ordered comparison, so a check that asks only whether it is beyond a
    // limit would let it pass.
    const struct {
        const char* what;
        Vec3 feet;
    } cases[] = {
        {"far in x", Vec3(1e12f, 70.0f, 0.0f)},
        {"far in z", Vec3(0.0f, 70.0f, -3e38f)},
        {"where a body has no width", Vec3(3e7f, 70.0f, 5.0f)},
        {"just beyond the last coordinate", Vec3(8388610.0f, 70.0f, 5.0f)},
        {"not a number", Vec3(std::numeric_limits<float>::quiet_NaN(), 70.0f, 0.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Level& host = open();
        // The saved dimension is the Nether on purpose: a start at the spawn must replace it too.
        // The seed has nothing to do with the position and shows that the reading went on.
        const CompoundTag saved = savedPlayer(c.feet, [](CompoundTag& t) {
            t.putInt("DimensionId", 1);
            t.putInt("EnchantmentSeed", 4321);
        });
        storage->savePlayerTag("", &saved);
        (void)host.takeLoadNotices();
        // Notices from the opening were taken just before, so the list read after this call holds
        // what this load reported.
        Player& player = host.loadPlayer(TestPlayer::make(host, "me", 1, true));
        const TilePos spawn = host.getLevelData().spawn;
        EXPECT_EQ(player.getDimensionId(), 0) << "the spawn is in the overworld";
        // Less than one tile from the spawn in x and z; the height is left open.
        EXPECT_LT(std::abs(player.getPos().x - static_cast<float>(spawn.x)), 1.0f);
        EXPECT_LT(std::abs(player.getPos().z - static_cast<float>(spawn.z)), 1.0f);
        EXPECT_EQ(player.enchantmentSeed, 4321) << "the rest of the record is read";
        ASSERT_NE(player.region, nullptr);
        EXPECT_EQ(player.region->dimension->id, 0);
        const std::vector<std::string> notices = host.takeLoadNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("\"~local_player\""), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("the player starts at the spawn"), std::string::npos) << notices[0];
        EXPECT_TRUE(host.takeLoadNotices().empty()) << "taken once";
    }
}

TEST_F(LevelTest, LoadPlayerRidesOnlyAMountTheLevelAccepted) {
    // Both mount types share this low byte, 0x172A and 0xB2A alike, so the same saved id can stand
    // for either and the test maker decides which one is built.
    constexpr int32_t kMountSaveId = 0x2A;
    for (EntityType mountType : {0x172A, 0xB2A}) {
        SCOPED_TRACE(mountType);
        // The maker refers to the loop's variable, so it must not be called after its round has
        // ended.
        EntityFactory::setTestMaker(kMountSaveId,
                                    [&](TileSource& r) { return std::make_unique<TestMob>(r, mountType); });
        Level& host = open();
        const Vec3 feet(8.5f, 70.0f, 8.5f);
        // The level refuses an entity where no chunk is loaded. The scout gets the chunks at the
        // feet ready, so a refusal of the mount can come from its type alone.
        Player& scout = join("scout", 9, feet);
        pumpUntil([&] { return readyAround(scout); });
        const CompoundTag saved = savedPlayer(feet, [&](CompoundTag& t) {
            t.put("Riding", std::make_unique<CompoundTag>(savedPlayer(
                                feet, [](CompoundTag& mount) { mount.putInt("id", kMountSaveId); })));
        });
        storage->savePlayerTag("", &saved);
        Player& player = host.loadPlayer(TestPlayer::make(host, "me", 1, true));
        if (mountType == 0x172A) {
            ASSERT_NE(player.riding, nullptr);
            EXPECT_EQ(player.riding->getEntityTypeId(), mountType);
        } else {
            EXPECT_EQ(player.riding, nullptr) << "a monster on peaceful is refused and destroyed";
        }
        EntityFactory::clearTestMakers();
    }
}

TEST_F(LevelTest, NearestPlayersAreSoughtInTheirOwnDimension) {
    Level& host = open();
    // Dimension and position are set before the player is handed over. The reference returned
    // stays good because the level owns the player for the rest of the test.
    auto add = [&](const char* name, uint64_t guid, const Vec3& at, DimensionId dimension) -> MortalPlayer& {
        auto player = std::make_unique<MortalPlayer>(host, name, guid);
        player->dimensionId = dimension;
        player->setPos(at);
        return static_cast<MortalPlayer&>(host.addPlayer(std::move(player)));
    };
    MortalPlayer& nether = add("nether", 1, Vec3(1, 64, 0), 1);
    MortalPlayer& near = add("near", 2, Vec3(5, 64, 0), 0);
    MortalPlayer& far = add("far", 3, Vec3(20, 64, 0), 0);

    // A negative reach means no limit. The player in the Nether is nearer, 1 against 5, and must
    // not be chosen for dimension 0.
    EXPECT_EQ(host.getNearestPlayer(0, 0, 64, 0, -1.0f), &near);
    EXPECT_EQ(host.getNearestPlayer(1, 0, 64, 0, -1.0f), &nether);
    EXPECT_EQ(host.getNearestPlayer(0, 0, 64, 0, 0.0f), nullptr);
    EXPECT_EQ(host.getNearestPlayer(0, 0, 64, 0, 5.0f), nullptr) << "strictly within";
    EXPECT_EQ(host.getNearestPlayer(2, 0, 64, 0, -1.0f), nullptr);

    // Sneaking shortens the reach to 0.8; invisibility to max(cover, 0.1) * 0.7.
    near.sneaking = true;
    // The sneaking player is 5 away. A reach of 6 shrinks to 4.8 and misses, 6.5 shrinks to 5.2
    // and finds it.
    EXPECT_EQ(host.getNearestAttackablePlayer(0, 0, 64, 0, 6.0f), nullptr);
    EXPECT_EQ(host.getNearestAttackablePlayer(0, 0, 64, 0, 6.5f), &near);
    near.sneaking = false;
    near.invisible = true;
    near.armorCover = 0.5f;
    // With half the armour showing the factor is 0.5 * 0.7 = 0.35, so a reach of 15 becomes 5.25
    // and 14 becomes 4.9, on either side of the distance 5.
    EXPECT_EQ(host.getNearestAttackablePlayer(0, 0, 64, 0, 15.0f), &near);
    EXPECT_EQ(host.getNearestAttackablePlayer(0, 0, 64, 0, 14.0f), nullptr);
    // An invulnerable player is passed over and not taken as the answer, so the search goes on to
    // the farther one.
    near.abilities.invulnerable = true;
    EXPECT_EQ(host.getNearestAttackablePlayer(0, 0, 64, 0, -1.0f), &far);
    // A player at its lowest health is no target either, which leaves nobody in the dimension.
    far.getAttribute(SharedAttributes::health).resetToMinValue();
    EXPECT_EQ(host.getNearestAttackablePlayer(0, 0, 64, 0, -1.0f), nullptr);
}

TEST_F(LevelTest, EntitiesOfTypeComeFromTheChunkRangeAndPlayersOnlyForThePlayerType) {
    Level& host = open();
    Player& player = join("a", 1, Vec3(8, 64, 8));
    pumpUntil([&] { return readyAround(player); });
    TileSource& region = host.getDimension(0)->getTileSource();
    // Chunk columns -1 to 1 for a box from x 0 to 16.
    for (float x : {-3.0f, 20.0f, 40.0f}) {
        ASSERT_TRUE(host.addEntity(TestMob::make(region, Vec3(x, 64, 8))));
    }
    const AABB box(Vec3(-20, 0, 0), Vec3(16, 128, 16));
    struct Case {
        EntityType type;
        size_t expected;
    };
    for (const Case& c :
         {Case{0x1710, 1}, Case{kEntityTypePlayer, 1}, Case{kEntityTypeMob, 2}, Case{0x800, 0}}) {
        SCOPED_TRACE(c.type);
        // A fresh list per row, so that the size cannot include matches of the row before.
        std::vector<Entity*> out;
        host.getEntitiesOfType(0, c.type, box, out);
        EXPECT_EQ(out.size(), c.expected);
    }
    std::vector<Entity*> out;
    // The box now begins at x 0. Finding nothing shows that an entity from a searched chunk is
    // still tested against the box itself.
    host.getEntitiesOfType(0, 0x1710, AABB(Vec3(0, 0, 0), Vec3(16, 128, 16)), out);
    EXPECT_TRUE(out.empty()) << "the mob at x -3 lies outside the box";
    host.getEntitiesOfType(1, kEntityTypePlayer, box, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(LevelTest, ADeathIsToldToEveryoneAndThePlayerRespawnsInTheOverworld) {
    Level& host = open();
    auto dying = std::make_unique<MortalPlayer>(host, "tova", 1);
    // Starts away from 0, so that the reset by the death can be seen.
    dying->preparedDimensionId = 1;
    MortalPlayer& player = static_cast<MortalPlayer&>(host.addPlayer(std::move(dying)));
    // Joining sends packets of its own; they are dropped so that what remains comes from the
    // death.
    sender.sent.clear();
    EntityDamageSource cause(EntityDamageSource::kCauseExplosion);
    host.onPlayerDeath(player, cause);
    const auto texts = sender.of<TextPacket>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->how, RecordingPacketSender::How::All);
    const TextPacket& text = *texts[0]->as<TextPacket>();
    EXPECT_EQ(text.type, 2);
    EXPECT_EQ(text.source, "");
    // The message is a key and the name a parameter, so each client can put the text together in
    // its own language.
    EXPECT_EQ(text.message, "death.attack.explosion");
    EXPECT_EQ(text.parameters, std::vector<std::string>{"tova"});
    EXPECT_EQ(player.preparedDimensionId, 0);
    // The order matters: the spawn is brought up to date before the player is moved to it.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"updateSpawnVec", "moveToSpawnPosition"}));
}

TEST_F(LevelTest, ARespawnInAnotherDimensionSaysGoodbyeThenWaitsForTheAreaAndTheClient) {
    Level& host = open();
    auto traveller = std::make_unique<MortalPlayer>(host, "t", 1);
    traveller->viewRadius = 32;
    traveller->setPos(Vec3(8, 64, 8));
    MortalPlayer& player = static_cast<MortalPlayer&>(host.addPlayer(std::move(traveller)));
    // This player was built by hand and needs its region prepared here, before anything can load
    // around it.
    player.prepareRegion(host.createDimension(0)->getChunkSource());
    Player& left = join("left", 2, Vec3(8, 64, 8), 0);
    auto armoured = std::make_unique<MortalPlayer>(host, "there", 3);
    armoured->dimensionId = 1;
    // Only this player has armour, so exactly one armour packet is expected when the two meet.
    armoured->armorHash = 5;
    armoured->setPos(Vec3(8, 64, 8));
    MortalPlayer& there = static_cast<MortalPlayer&>(host.addPlayer(std::move(armoured)));
    pumpUntil([&] { return readyAround(player); });
    TileSource& region = host.getDimension(0)->getTileSource();
    auto mob = TestMob::make(region, Vec3(4, 64, 4));
    const Entity& entity = *mob;
    ASSERT_TRUE(host.addEntity(std::move(mob)));
    // The checks below address packets by index, so the list has to start with the first one the
    // request sends.
    sender.sent.clear();

    auto request = std::make_unique<ChangeDimensionRequest>();
    request->from = 0;
    request->to = 1;
    request->position = Vec3(8, 64, 8);
    request->sendPacket = true;
    request->respawn = true;
    // The farewell happens inside this call. No tick lies between it and the packets checked next.
    ASSERT_TRUE(host.requestPlayerChangeDimension(player, std::move(request)));

    // Leaving: the players of the old dimension forget each other, this
    // player forgets its entities and is told where it goes.
    ASSERT_GE(sender.sent.size(), 4u);
    const RemovePlayerPacket* toThis = sender.sent[0].as<RemovePlayerPacket>();
    ASSERT_NE(toThis, nullptr);
    EXPECT_EQ(sender.sent[0].peer, player.owner);
    EXPECT_EQ(toThis->uuid, left.clientUUID);
    const RemovePlayerPacket* toOther = sender.sent[1].as<RemovePlayerPacket>();
    ASSERT_NE(toOther, nullptr);
    EXPECT_EQ(sender.sent[1].peer, left.owner);
    EXPECT_EQ(toOther->uuid, player.clientUUID);
    const RemoveEntityPacket* forgotten = sender.sent[2].as<RemoveEntityPacket>();
    ASSERT_NE(forgotten, nullptr);
    // Entities are told by their unique id and players by their client id, so the client gets a
    // different packet for each kind.
    EXPECT_EQ(forgotten->id, entity.uniqueId);
    const ChangeDimensionPacket* change = sender.sent[3].as<ChangeDimensionPacket>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->dimension, 1);
    EXPECT_TRUE(change->respawn);
    EXPECT_TRUE(sender.of<TelemetryEventPacket>().empty()) << "no portal";
    // The new dimension is already set while the state stays at changing; the two together mean
    // that the player is under way.
    EXPECT_EQ(player.dimensionChangeState, Player::kChanging);
    EXPECT_EQ(player.getDimensionId(), 1);

    // Arriving waits for the area, then the players of the new dimension
    // meet (armour included); then the respawn waits for the client.
    pumpUntil([&] {
        // The armour packet is the sign that the area is ready and the players have met, hence the
        // loop waits for it and not for the end of the request.
        host.tick();
        return !sender.of<MobArmorEquipmentPacket>().empty();
    });
    const auto armour = sender.of<MobArmorEquipmentPacket>();
    ASSERT_EQ(armour.size(), 1u);
    EXPECT_EQ(armour[0]->peer, player.owner);
    EXPECT_EQ(armour[0]->as<MobArmorEquipmentPacket>()->id, there.uniqueId);
    // Further ticks alone must not finish a respawn: the request stays open and no position is
    // sent while respawnReady is false.
    for (int i = 0; i < 3; ++i) {
        host.tick();
    }
    EXPECT_EQ(host.changeDimensionRequests.size(), 1u);
    EXPECT_EQ(player.dimensionChangeState, Player::kChanging);
    EXPECT_TRUE(sender.of<MovePlayerPacket>().empty());

    // Set by the test in place of the client's answer. One tick then completes the request and
    // sends the position once.
    player.respawnReady = true;
    host.tick();
    EXPECT_TRUE(host.changeDimensionRequests.empty());
    EXPECT_EQ(player.dimensionChangeState, Player::kNoChange);
    EXPECT_EQ(sender.of<MovePlayerPacket>().size(), 1u);
}

namespace {

// Water whose every tile pushes along +x.
class CurrentTile : public Tile {
public:
    explicit CurrentTile(int id) : Tile(id, *Material::water) {}
    // Adds to the flow and does not replace it, so several tiles in the box sum up.
    void handleEntityInside(TileSource&, int, int, int, Entity&, Vec3& flow) const override {
        flow += Vec3(1.0f, 0.0f, 0.0f);
    }
};

} // namespace

TEST(LevelWaterTest, WaterIsFoundInTheBoxAndItsFlowPushesTheEntity) {
    ChunkNeighborhood world;
    // The tile occupies its spare id for as long as this object lives, which has to cover both the
    // filling and the checks.
    ScopedTile<CurrentTile> current(ScopedTileSlot::spareId());
    world.fill({4, 64, 4}, {4, 64, 4}, FullTile(Tile::stillWater->id, 0));
    world.fill({10, 64, 10}, {11, 64, 10}, FullTile(static_cast<TileID>(current->id), 0));
    TestEntity entity(*world.region, 0x41);
    // A motion that isn't zero shows that still water leaves it alone instead of clearing it.
    entity.lerpMotion(Vec3(0.0f, 0.1f, 0.0f));

    // Still water adds no flow: found, motion kept.
    EXPECT_TRUE(
        world.level.checkAndHandleWater(AABB(Vec3(4.2f, 64.2f, 4.2f), Vec3(4.8f, 65.5f, 4.8f)), entity));
    EXPECT_EQ(entity.getMotion(), Vec3(0.0f, 0.1f, 0.0f));
    EXPECT_FALSE(
        world.level.checkAndHandleWater(AABB(Vec3(6.2f, 64.2f, 6.2f), Vec3(6.8f, 65.5f, 6.8f)), entity));
    EXPECT_FALSE(world.level.checkAndHandleWater(AABB(Vec3(90, 64, 4), Vec3(91, 65, 5)), entity))
        << "a box over unloaded chunks";
    // Two pushing tiles: the sum is normalised before it is scaled.
    EXPECT_TRUE(
        world.level.checkAndHandleWater(AABB(Vec3(10.2f, 64.2f, 10.2f), Vec3(11.8f, 65.5f, 10.8f)), entity));
    // The two tiles add up to a flow of 2 along x, which is normalised to 1 and scaled to 0.014.
    // Without the normalising it would be 0.028, and deeper water would push harder.
    EXPECT_FLOAT_EQ(entity.getMotion().x, 0.014f);
}

TEST_F(LevelTest, SnowCoverFollowsTheSnowLevelsAfterEveryChunkCaughtUp) {
    // A biome whose cover can lie half way into another level of snow, where
    // a tick's melting leaves the level as it is.
    Biome* snowy = nullptr;
    float cover = 0.0f;
    for (Biome* biome : Biome::biomes) {
        for (int32_t level = 0; biome != nullptr && snowy == nullptr && level < 8; ++level) {
            // The middle of a level lies 1/16 from both of its borders: level 3 gives 0.4375
            // between 0.375 and 0.5. A small loss in one tick therefore cannot change the level.
            const float middle = (static_cast<float>(level) + 0.5f) / 8.0f;
            // The level must differ from the present one, or the chunk would already match and the
            // test could not fail. It must also lie within the biome's own limits.
            if (level != biome->getSnowLevel() && middle >= biome->lowerSnowLimit &&
                middle <= biome->upperSnowLimit) {
                snowy = biome;
                cover = middle;
            }
        }
    }
    ASSERT_NE(snowy, nullptr);
    const auto id = static_cast<uint8_t>(snowy->id);
    // The biomes are shared by all tests in the process. The destructor puts the snow back even
    // when an assertion leaves the test early. The saved value is read through the reference,
    // which is declared first and so is bound first.
    struct Restore {
        Biome& biome;
        float snow = biome.getSnowAccumulation();
        ~Restore() { biome.snowAccumulation = snow; }
    } restore{*snowy};

    Level& host = open();
    Player& player = join("a", 1, Vec3(8, 64, 8), 0, 64);
    // The region loaded: no chunk becomes ready any more, which would make
    // the cover look again anyway.
    ChunkJobQueue& jobs = ChunkJobQueue::instance();
    // Being ready around the player is not enough, as other chunks may still be in work; both
    // counts of the queue must be down to zero.
    pumpUntil([&] { return readyAround(player) && jobs.queuedCount() == 0 && jobs.waitingCount() == 0; });
    runJobs();
    LevelChunk* chunk = player.region->getChunk(ChunkPos(0, 0));
    ASSERT_NE(chunk, nullptr);
    // Only this chunk keeps a state for the biome, and it is caught up.
    for (const auto& [pos, other] : host.readyChunks) {
        // Drops the state everywhere, so that no other chunk lags behind and causes the look this
        // test wants to see without help.
        other->biomeStates.erase(id);
    }
    chunk->biomeStates[id] = static_cast<uint8_t>(snowy->getSnowLevel());
    // Lets the level find everything caught up. From then on it has a reason to look again only if
    // the snow level itself moves.
    host.tick();
    host.tick();
    // Written straight into the field, so nothing tells the level about it; the next tick has to
    // notice by itself.
    snowy->snowAccumulation = cover;
    host.tick();
    EXPECT_EQ(chunk->biomeStates[id], snowy->getSnowLevel())
        << "the level moved after the cover had caught up";
}

TEST_F(LevelTest, AChunkTheChainTellsOfAgainIsNotAnnouncedAgain) {
    // Each decoration job queued for a chunk tells the level when it is
    // done, whichever job decorated it.
    Level& host = open();
    Player& player = join("a", 1, Vec3(8, 64, 8));
    ChunkJobQueue& jobs = ChunkJobQueue::instance();
    pumpUntil([&] { return readyAround(player) && jobs.queuedCount() == 0 && jobs.waitingCount() == 0; });
    runJobs();
    LevelChunk* chunk = player.region->getChunk(ChunkPos(0, 0));
    ASSERT_NE(chunk, nullptr);
    // The repeated calls are meaningful only for a chunk that is already finished.
    ASSERT_EQ(chunk->getState(), ChunkState::PostProcessed);
    RecordingListener listener;
    // Added after the chunk was announced the first time, so anything it hears comes from the two
    // repeats below.
    host.addListener(listener);
    host.onChunkReady(*chunk);
    host.onChunkReady(*chunk);
    EXPECT_TRUE(listener.only("chunk loaded").empty());
    // The repeats must also leave the entry as it was, with the same chunk under its position.
    EXPECT_EQ(host.readyChunks.at(ChunkPos(0, 0)), chunk);
    // The listener is a local object and goes before the fixture's level does, so it has to be
    // taken out here.
    host.removeListener(listener);
}
