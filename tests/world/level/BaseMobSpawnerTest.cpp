/*
 * Drives a mob spawner tick by tick in a small level and checks its countdown, spin, particles,
 * spawning and saved form. The fixture sets up a host level with one player near the spawner and
 * makers that build test mobs, and it records the packets and listener calls that come out. A test
 * usually sets spawnDelay to 0 to force an attempt on the next tick, then looks at the mobs in the
 * chunks, the new delay and the recorded events. The load and save tests pass the state through
 * compound tags, including missing, pending and extreme values.
 */
#include "world/level/BaseMobSpawner.h"

#include "nbt/ListTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/RecordingListener.h"
#include "support/RecordingPacketSender.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityFactory.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr EntityType kMob = 0x1710;
constexpr EntityType kOther = 0x170B;
const TilePos kAt(8, 64, 8);

// A spawner tile entity at (8, 64, 8) of a host level over chunks -1..1,
// with a player standing 3 tiles away; test mobs are the only kinds made and
// may fail their spawn rules on request.
class BaseMobSpawnerTest : public testing::Test {
protected:
    // Leaves each test with a spawner that is ready to count down: its type is set and the player
    // is in range.
    BaseMobSpawnerTest() {
        world.level.packetSender = &sender;
        world.level.addListener(listener);
        for (EntityType type : {kMob, kOther}) {
            // Makers are keyed by the low byte of the type: 0x1710 registers under 0x10 and 0x170B
            // under 0x0B. Types such as 0x7777 or 0x170C have no maker here, which some tests rely
            // on.
            EntityFactory::setTestMaker(type & 0xFF, [this, type](TileSource& r) {
                auto mob = std::make_unique<TestMob>(r, type);
                // The flag is read when a mob is made, so a test can change it between ticks.
                mob->spawnRulesPass = spawnRulesPass;
                return mob;
            });
        }
        auto made = TestPlayer::make(world.level, "bruno", 7);
        // Exactly 3 from the spawner's centre at x 8.5, well inside the default range of 16.
        made->setPos(Vec3(11.5f, 64.0f, 8.5f));
        player = &world.level.addPlayer(std::move(made));
        spawner().setEntityId(kMob);
    }
    // The makers are static and hold a pointer to this fixture, so they must go before it does.
    ~BaseMobSpawnerTest() override { EntityFactory::clearTestMakers(); }

    BaseMobSpawner& spawner() { return *tileEntity.spawner; }
    void tick() { spawner().tick(*world.region); }

    // Looks through all loaded chunks by exact type. The chunks own the mobs, so the pointers last
    // only as long as the mobs stay there.
    std::vector<Entity*> mobs(EntityType type = kMob) {
        std::vector<Entity*> out;
        for (const auto& [pos, chunk] : world.chunks.chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                if (entity->getEntityTypeId() == type) {
                    out.push_back(entity.get());
                }
            }
        }
        return out;
    }
    // The packets belong to the sender's record; these pointers are good while that record stands.
    std::vector<const LevelEventPacket*> levelEvents() {
        std::vector<const LevelEventPacket*> out;
        for (const RecordingPacketSender::Sent* sent : sender.of<LevelEventPacket>()) {
            out.push_back(sent->as<LevelEventPacket>());
        }
        return out;
    }
    // Keeps just the tile event lines of the listener's log, in their order.
    std::vector<std::string> tileEvents() const { return listener.only("event "); }

    ChunkNeighborhood world{{.radius = 1}};
    RecordingPacketSender sender;
    RecordingListener listener;
    MobSpawnerTileEntity tileEntity{kAt};
    Player* player = nullptr;
    bool spawnRulesPass = true;
};

} // namespace

TEST_F(BaseMobSpawnerTest, ItSpinsSmokesAndCountsDownOnlyWithAPlayerInRange) {
    EXPECT_EQ(spawner().spawnDelay, 20);
    tick();
    EXPECT_EQ(spawner().spawnDelay, 19);
    // The spin step is 1000 / (delay + 200) in whole degrees, taken with the delay before it
    // counts down: 1000 / 220 is 4.5, so 4.
    EXPECT_EQ(spawner().spin, 4.0f) << "1000 / 220 whole degrees";
    EXPECT_EQ(spawner().oSpin, 0.0f);
    EXPECT_EQ(listener.particles, 2);
    EXPECT_EQ(listener.lastParticle.type, ParticleType::Flame) << "smoke, then flame";
    const Vec3 at = listener.lastParticle.position;
    // Particles fall somewhere inside the spawner's own tile, from each lower edge up to but not
    // including the upper one.
    EXPECT_TRUE(at.x >= 8.0f && at.x < 9.0f && at.y >= 64.0f && at.y < 65.0f && at.z >= 8.0f && at.z < 9.0f);
    tick();
    EXPECT_EQ(spawner().spin, 8.0f);
    EXPECT_EQ(spawner().oSpin, 4.0f);

    // 24.6 - 8.5 is just over the default range of 16, so this tick must change neither delay,
    // spin nor particles.
    player->setPos(Vec3(24.6f, 64.0f, 8.5f)); // 16.1 from the centre
    tick();
    EXPECT_EQ(spawner().spawnDelay, 18) << "out of range: nothing";
    EXPECT_EQ(spawner().spin, 8.0f);
    EXPECT_EQ(listener.particles, 4);

    // One more block of range takes in the same 16.1, and the countdown goes on from 18 without
    // any reset.
    spawner().requiredPlayerRange = 17;
    tick();
    EXPECT_EQ(spawner().spawnDelay, 17);

    // Without a type the tick does nothing even at a delay of 0. The 12 degrees checked below come
    // from the tick before this line.
    spawner().setEntityId(kEntityTypeNone);
    spawner().spawnDelay = 0;
    tick();
    EXPECT_EQ(spawner().spawnDelay, 0);
    EXPECT_EQ(spawner().spin, 12.0f) << "type 1 never spins";
    EXPECT_EQ(spawner().getDisplayEntity(*world.region), nullptr);
    EXPECT_TRUE(mobs().empty());
}

TEST_F(BaseMobSpawnerTest, AClientCountsDownAndSpinsButNeverSpawns) {
    // A second level of its own, since the fixture's level is a host. It needs its own player,
    // because a client spawner also stands still with nobody in range.
    ChunkNeighborhood client({.radius = 1, .clientLevel = true});
    auto made = TestPlayer::make(client.level, "bruno", 7);
    made->setPos(Vec3(11.5f, 64.0f, 8.5f));
    client.level.addPlayer(std::move(made));
    MobSpawnerTileEntity copy(kAt);
    copy.spawner->setEntityId(kMob);
    // One tick brings the delay to 0, and the other four show that the client stays there without
    // choosing a new delay.
    copy.spawner->spawnDelay = 1;
    for (int i = 0; i < 5; ++i) {
        copy.spawner->tick(*client.region);
    }
    EXPECT_EQ(copy.spawner->spawnDelay, 0);
    // 4 from the first tick and 4 * 5 from the rest make 24.
    EXPECT_EQ(copy.spawner->spin, 24.0f) << "1000 / 201: 4 whole degrees; then 5 each at a delay of 0";
    for (const auto& [pos, chunk] : client.chunks.chunks) {
        EXPECT_TRUE(chunk->entities.empty());
    }
}

TEST_F(BaseMobSpawnerTest, AnAttemptTriesSpawnCountPlacesAndThenWaitsTheFixedDelay) {
    // A delay of 0 makes the next tick an attempt instead of a countdown step.
    spawner().spawnDelay = 0;
    tick();
    const std::vector<Entity*> placed = mobs();
    // The default spawn count is 4, and with the spawn rules passing each try succeeds.
    ASSERT_EQ(placed.size(), 4u);
    for (Entity* mob : placed) {
        // Places lie within the default spawn range of 4 sideways and at most one block up or
        // down.
        EXPECT_LE(std::abs(mob->pos.x - 8.0f), 4.0f);
        EXPECT_LE(std::abs(mob->pos.z - 8.0f), 4.0f);
        EXPECT_GE(mob->pos.y, 63.0f);
        EXPECT_LE(mob->pos.y, 65.0f);
        EXPECT_EQ(static_cast<TestMob*>(mob)->finalized, 1) << "through the level's spawner";
    }
    const std::vector<const LevelEventPacket*> events = levelEvents();
    // One level event for each mob placed, all at the spawner's position.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]->eventId, 2004);
    EXPECT_EQ(events[0]->pos, Vec3(8.0f, 64.0f, 8.0f));
    // Two sizes are packed into one number, each rounded up: 2 * 256 + 1 = 513.
    EXPECT_EQ(events[0]->data, (2 << 8) + 1) << "ceil(1.8) << 8 + ceil(0.6)";
    EXPECT_EQ(spawner().spawnDelay, 200);
    // The tile event goes out once for the whole attempt, not once for each mob.
    EXPECT_EQ(tileEvents(), std::vector<std::string>{"event 8,64,8 1 0"});

    // The spawn count bounds the tries; none at all for 0.
    spawner().spawnDelay = 0;
    spawner().spawnCount = 0;
    tick();
    EXPECT_EQ(mobs().size(), 4u);
    EXPECT_EQ(spawner().spawnDelay, 0) << "no success, no new delay";
    EXPECT_EQ(tileEvents().size(), 1u);
}

TEST_F(BaseMobSpawnerTest, MobsFailingTheirSpawnRulesAreDroppedAndTheSpawnerTriesAgainNextTick) {
    spawnRulesPass = false;
    spawner().spawnDelay = 0;
    // Two ticks, to show that a failed attempt leaves the delay at 0 and the next one tries again
    // at once.
    tick();
    tick();
    EXPECT_TRUE(mobs().empty());
    EXPECT_TRUE(levelEvents().empty());
    EXPECT_EQ(spawner().spawnDelay, 0);
    EXPECT_TRUE(tileEvents().empty());

    // The makers see the new value for the mobs of the next tick, so the same spawner now
    // succeeds.
    spawnRulesPass = true;
    tick();
    EXPECT_EQ(mobs().size(), 4u);
}

TEST_F(BaseMobSpawnerTest, ATypeThatCannotBeMadeKeepsTheDelayAtZero) {
    // The low byte 0x77 has no maker, so no mob can be made for a spawn or for display.
    spawner().setEntityId(0x7777);
    spawner().spawnDelay = 0;
    for (int i = 0; i < 3; ++i) {
        tick();
    }
    EXPECT_EQ(spawner().spawnDelay, 0);
    EXPECT_TRUE(tileEvents().empty());
    // At a delay of 0 each tick turns 1000 / 200 = 5 degrees, and three ticks make 15.
    EXPECT_EQ(spawner().spin, 15.0f) << "it still spins every tick";
    EXPECT_EQ(spawner().getDisplayEntity(*world.region), nullptr);
}

TEST_F(BaseMobSpawnerTest, SixMobsOfItsTypeNearbyMakeItWaitWithoutSpawning) {
    struct Case {
        const char* name;
        int32_t present;
        EntityType type;
        Vec3 where;
        // The number of kMob after one tick, counting those that were there before.
        size_t after;
    };
    // With five present the first success makes six and ends the attempt, so 6 remain instead of
    // 9. Mobs of another type do not count, so all 4 tries succeed. The last case puts six mobs 9
    // blocks away in z, outside the counted box, giving 6 + 4 = 10.
    for (const Case& c : {Case{"six of its type", 6, kMob, Vec3(10.0f, 64.0f, 10.0f), 6},
                          Case{"five of its type", 5, kMob, Vec3(10.0f, 64.0f, 10.0f), 6},
                          Case{"six of another type", 6, kOther, Vec3(10.0f, 64.0f, 10.0f), 4},
                          Case{"six beyond the box", 6, kMob, Vec3(8.0f, 64.0f, -1.0f), 10}}) {
        SCOPED_TRACE(c.name);
        // The mobs of the case before would count towards the limit, so the chunks are emptied
        // first.
        for (const auto& [pos, chunk] : world.chunks.chunks) {
            chunk->entities.clear();
        }
        for (int32_t i = 0; i < c.present; ++i) {
            world.level.addEntity(TestMob::make(*world.region, c.where, c.type));
        }
        // The case before left the delay at 200, and without this the tick would only count down.
        spawner().spawnDelay = 0;
        tick();
        EXPECT_EQ(mobs(kMob).size(), c.after);
        EXPECT_EQ(spawner().spawnDelay, 200) << "a new delay either way";
    }
}

TEST_F(BaseMobSpawnerTest, NewDelaysFallBetweenTheBoundsAndPickAWeightedPotential) {
    spawner().minSpawnDelay = 100;
    spawner().maxSpawnDelay = 110;
    // The delay is drawn, so it is repeated to check the range: the minimum can come up, the
    // maximum cannot.
    for (int i = 0; i < 50; ++i) {
        spawner().delay(*world.region);
        EXPECT_GE(spawner().spawnDelay, 100);
        EXPECT_LT(spawner().spawnDelay, 110);
    }
    spawner().maxSpawnDelay = 90;
    spawner().delay(*world.region);
    EXPECT_EQ(spawner().spawnDelay, 100) << "a maximum at or below the minimum gives the minimum";

    // With weights 0 and 3 the second entry is the only possible pick, which makes the result
    // certain without a seed.
    spawner().spawnPotentials = {SpawnData(0, kOther), SpawnData(3, 0x170C)};
    spawner().delay(*world.region);
    ASSERT_NE(spawner().nextSpawnData, nullptr);
    EXPECT_EQ(spawner().nextSpawnData->type, 0x170C) << "a weight of 0 is never picked";
    EXPECT_EQ(spawner().getEntityId(), 0x170C) << "the pending entry overrides the type";
    // The type set by setEntityId stays untouched beneath the pending entry.
    EXPECT_EQ(spawner().entityId, kMob);

    // Weights of 0 and -5 leave nothing to pick from, and the entry pending from the previous call
    // is cleared as well.
    spawner().spawnPotentials = {SpawnData(0, kOther), SpawnData(-5, kOther)};
    spawner().delay(*world.region);
    EXPECT_EQ(spawner().nextSpawnData, nullptr) << "no weight: no entry";

    // Weights from a save may add up past the int range.
    spawner().spawnPotentials = {SpawnData(INT32_MAX, kOther), SpawnData(INT32_MAX, kMob)};
    spawner().delay(*world.region);
    // The two weights add up to 4294967294, beyond the int32_t maximum of 2147483647. A sum
    // wrapped round to -2 would look like no weight at all and leave no entry.
    ASSERT_NE(spawner().nextSpawnData, nullptr);
}

// Each field gets a value of its own that differs from the others, so a swapped key would show up.
TEST_F(BaseMobSpawnerTest, SavedKeysRoundTripWithTheSpawnDataList) {
    BaseMobSpawner& s = spawner();
    s.spawnDelay = 37;
    s.minSpawnDelay = 150;
    s.maxSpawnDelay = 300;
    s.spawnCount = 2;
    s.maxNearbyEntities = 9;
    s.requiredPlayerRange = 24;
    s.spawnRange = 6;
    SpawnData first(7, kOther);
    first.properties.putString("CustomName", "Bob");
    s.spawnPotentials = {first, SpawnData(3, kMob)};

    CompoundTag tag;
    s.save(tag);
    EXPECT_EQ(tag.getInt("EntityId"), kMob);
    for (const auto& [key, value] : std::vector<std::pair<const char*, int16_t>>{{"Delay", 37},
                                                                                 {"MinSpawnDelay", 150},
                                                                                 {"MaxSpawnDelay", 300},
                                                                                 {"SpawnCount", 2},
                                                                                 {"MaxNearbyEntities", 9},
                                                                                 {"RequiredPlayerRange", 24},
                                                                                 {"SpawnRange", 6}}) {
        // The type of the tag matters as well as its value: the numbers are written as shorts,
        // while EntityId is an int.
        EXPECT_TRUE(tag.contains(key, Tag::Short)) << key;
        EXPECT_EQ(tag.getShort(key), value) << key;
    }
    EXPECT_FALSE(tag.contains("SpawnData")) << "no pending entry";
    const ListTag& list = tag.getList("SpawnPotentials");
    ASSERT_EQ(list.size(), 2);
    const auto& saved = static_cast<const CompoundTag&>(*list.get(0));
    EXPECT_EQ(saved.getInt("Type"), kOther);
    EXPECT_EQ(saved.getInt("Weight"), 7);
    EXPECT_EQ(saved.getCompound("Properties").getString("CustomName"), "Bob");

    MobSpawnerTileEntity other({0, 64, 0});
    BaseMobSpawner& back = *other.spawner;
    // Loads into a spawner at another position, so nothing can come from the one that was saved.
    back.load(tag);
    EXPECT_EQ(back.getEntityId(), kMob);
    EXPECT_EQ(back.spawnDelay, 37);
    EXPECT_EQ(back.minSpawnDelay, 150);
    EXPECT_EQ(back.maxSpawnDelay, 300);
    EXPECT_EQ(back.spawnCount, 2);
    EXPECT_EQ(back.maxNearbyEntities, 9);
    EXPECT_EQ(back.requiredPlayerRange, 24);
    EXPECT_EQ(back.spawnRange, 6);
    ASSERT_EQ(back.spawnPotentials.size(), 2u);
    EXPECT_EQ(back.spawnPotentials[0].type, kOther);
    EXPECT_EQ(back.spawnPotentials[0].properties.getString("CustomName"), "Bob");
    EXPECT_EQ(back.spawnPotentials[1].weight, 3);
    EXPECT_EQ(back.nextSpawnData, nullptr);

    // Without the optional groups the fields keep their values; without a
    // list or an entry there is neither.
    CompoundTag bare;
    bare.putInt("EntityId", kOther);
    // The same spawner is loaded again, so values from the first load are still in its fields.
    back.load(bare);
    EXPECT_EQ(back.getEntityId(), kOther);
    // Delay is not one of the optional groups: when missing it reads as 0, while the bounds and
    // the range keep their 150 and 6.
    EXPECT_EQ(back.spawnDelay, 0);
    EXPECT_EQ(back.minSpawnDelay, 150);
    EXPECT_EQ(back.spawnRange, 6);
    // The two potentials of the previous load are gone, so a missing list clears the old one.
    EXPECT_TRUE(back.spawnPotentials.empty());
    EXPECT_EQ(back.nextSpawnData, nullptr);

    CompoundTag none;
    back.load(none);
    EXPECT_EQ(back.entityId, 0) << "a missing type reads as 0";
}

TEST_F(BaseMobSpawnerTest, APendingEntryKeepsItsTypeOverSaveAndReload) {
    SpawnData pending(1, kOther);
    pending.properties.putString("CustomName", "Ann");
    // Set directly, while entityId still holds kMob, so the checks can tell the two types apart.
    spawner().nextSpawnData = std::make_unique<SpawnData>(pending);
    CompoundTag tag;
    spawner().save(tag);
    // The type written is that of the pending entry, not the field. The properties under
    // "SpawnData" carry no type, so a reload takes it from here.
    EXPECT_EQ(tag.getInt("EntityId"), kOther);
    EXPECT_EQ(tag.getCompound("SpawnData").getString("CustomName"), "Ann") << "the properties alone";
    ASSERT_EQ(tag.getList("SpawnPotentials").size(), 1) << "the pending entry stands in for the list";
    EXPECT_EQ(static_cast<const CompoundTag&>(*tag.getList("SpawnPotentials").get(0)).getInt("Type"), kOther);

    MobSpawnerTileEntity other(kAt);
    other.spawner->load(tag);
    ASSERT_NE(other.spawner->nextSpawnData, nullptr);
    EXPECT_EQ(other.spawner->getEntityId(), kOther) << "the saved type, not 0";
    EXPECT_EQ(other.spawner->nextSpawnData->properties.getString("CustomName"), "Ann");
    // Saving the reloaded spawner gives the same "SpawnData", so repeated saves lose nothing.
    CompoundTag again;
    other.spawner->save(again);
    EXPECT_TRUE(again.getCompound("SpawnData").equals(tag.getCompound("SpawnData")));

    // A whole entry under "SpawnData" is read as one.
    CompoundTag whole;
    whole.putInt("EntityId", kMob);
    // This compound has a type of its own, which wins over the EntityId of kMob beside it.
    whole.putCompound("SpawnData", SpawnData(4, 0x170C).save());
    other.spawner->load(whole);
    EXPECT_EQ(other.spawner->getEntityId(), 0x170C);

    other.spawner->spawnDelay = 0;
    other.spawner->tick(*world.region);
    EXPECT_EQ(mobs(0x170C).size(), 0u) << "no maker for that type here";
}

TEST_F(BaseMobSpawnerTest, ASavedDelayOfMinusOnePicksANewDelayFirstAndLowerOnesReadAsMinusOne) {
    // Covers the mark itself, the value that would make delay + 200 zero, and the lowest short.
    for (int16_t saved : {int16_t{-1}, int16_t{-200}, int16_t{-32768}}) {
        SCOPED_TRACE(saved);
        CompoundTag tag;
        tag.putInt("EntityId", kMob);
        tag.putShort("Delay", saved);
        spawner().load(tag);
        // Limiting the delay on load keeps the spin divisor at 199 or more; a delay of -200 would
        // divide by zero.
        EXPECT_EQ(spawner().spawnDelay, -1);
        tick();
        EXPECT_TRUE(std::isfinite(spawner().spin));
        EXPECT_GE(spawner().spin, 0.0f);
        // A delay of -1 uses the tick to choose a new delay. A delay of 0 would have spawned at
        // once.
        EXPECT_EQ(spawner().spawnDelay, 200) << "a new delay, no spawn";
        EXPECT_TRUE(mobs().empty());
    }
}

TEST_F(BaseMobSpawnerTest, ExtremeSavedCountsAndRangesReadBoundedAndOneAttemptStaysShort) {
    struct Case {
        int16_t count, nearby, range;
        int32_t readCount, readRange;
    };
    // Counts and ranges are held to 0 through 64: 32767 reads as 64 and -32768 as 0, while 64
    // itself and the ordinary 4 pass unchanged.
    for (const Case& c : {Case{32767, 32767, 32767, 64, 64}, Case{-32768, -32768, -32768, 0, 0},
                          Case{64, 6, 64, 64, 64}, Case{4, 6, 4, 4, 4}}) {
        SCOPED_TRACE(c.count);
        CompoundTag tag;
        tag.putInt("EntityId", kMob);
        // Lets the single tick below attempt to spawn right away.
        tag.putShort("Delay", 0);
        tag.putShort("MinSpawnDelay", 200);
        tag.putShort("MaxSpawnDelay", 800);
        tag.putShort("SpawnCount", c.count);
        tag.putShort("MaxNearbyEntities", c.nearby);
        tag.putShort("RequiredPlayerRange", 16);
        tag.putShort("SpawnRange", c.range);
        spawner().load(tag);
        EXPECT_EQ(spawner().spawnCount, c.readCount);
        EXPECT_EQ(spawner().spawnRange, c.readRange);
        // The nearby limit keeps its saved value, even a negative one.
        EXPECT_EQ(spawner().maxNearbyEntities, c.nearby) << "compared only, never counted up to";
        // Mobs of earlier cases stay in the level, so just the increase is measured.
        const size_t before = mobs().size();
        tick();
        // An upper bound only, since a nearby limit can end the attempt before all tries are used.
        EXPECT_LE(mobs().size() - before, static_cast<size_t>(c.readCount));
    }
}

TEST_F(BaseMobSpawnerTest, TheDisplayMobIsMadeOnceAtTheSpawnerAndDroppedWithANewType) {
    // The spawner keeps this mob and hands out the same one until its type changes, as the second
    // call shows.
    Entity* shown = spawner().getDisplayEntity(*world.region);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getEntityTypeId(), kMob);
    EXPECT_EQ(shown->pos, Vec3(8.0f, 64.0f, 8.0f));
    EXPECT_EQ(spawner().getDisplayEntity(*world.region), shown);
    EXPECT_TRUE(mobs().empty()) << "not in the level";
    // Drops the mob behind shown, which must not be used after this line.
    spawner().setEntityId(kOther);
    Entity* again = spawner().getDisplayEntity(*world.region);
    ASSERT_NE(again, nullptr);
    // Compares types instead of pointers, because a new mob may land at the old one's address.
    EXPECT_EQ(again->getEntityTypeId(), kOther);
}
