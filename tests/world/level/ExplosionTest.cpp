/*
 * Checks an explosion's two stages. explode casts the rays that collect tiles in toBlow, and hurts
 * and pushes the entities near; finalizeExplosion then clears those tiles, drops items, lights
 * fires and makes the sound and the particles. Tests build an Explosion by hand in a small
 * ChunkNeighborhood, so they can seed its random, set fire or fill toBlow between the steps, and
 * read the outcome from the tiles, the mobs' hurt fields and a RecordingListener. The last test
 * goes through Level::explode on a hosted level and replays the packet it sends on a client's
 * level, where finalizeExplosion runs without explode.
 */
#include "world/level/Explosion.h"

#include "support/ChunkNeighborhood.h"
#include "support/HostLevelTest.h"
#include "support/RecordingListener.h"
#include "support/TestEntity.h"
#include "world/entity/item/ItemEntity.h"
#include "world/level/Level.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The middle of tile (8, 64, 8), half a tile from each of its faces, so rounding leaves no doubt
// which tile the centre lies in.
const Vec3 kCentre(8.5f, 64.5f, 8.5f);

// An explosive entity with a chosen owner.
class Bomb : public TestEntity {
public:
    // Owner and type are answered as given, without a lookup, so a case can pair an owner's type
    // with an id that the test gives to no entity.
    Bomb(TileSource& region, EntityType type, EntityUniqueID owner, EntityType ownerType)
        : TestEntity(region, type), owner(owner), ownerType(ownerType) {}
    EntityUniqueID getSourceUniqueId() const override { return owner; }
    EntityType getSourceEntityType() const override { return ownerType; }
    EntityUniqueID owner;
    EntityType ownerType;
};

// A mob of box 0.6 x 1.8 with its feet at `feet`, added to the world.
TestMob& addMob(ChunkNeighborhood& world, const Vec3& feet) {
    auto mob = TestMob::make(*world.region, feet);
    // Taken before the move, which leaves mob null. The level owns the mob from then on, so the
    // reference lasts only as long as the level keeps it.
    TestMob& added = *mob;
    EXPECT_TRUE(world.level.addEntity(std::move(mob)));
    return added;
}

// Goes through the entity lists of the neighborhood's chunks, so a drop counts in whichever of
// them it lies.
int32_t itemEntities(ChunkNeighborhood& world) {
    int32_t n = 0;
    for (const auto& [pos, chunk] : world.chunks.chunks) {
        for (const std::unique_ptr<Entity>& entity : chunk->entities) {
            n += entity->getEntityTypeId() == ItemEntity::kType ? 1 : 0;
        }
    }
    return n;
}

// Measures to the tiles' centres, not their nearest edges. An empty toBlow gives 0, which fails
// the lower bound in the test that uses this.
float farthest(const Explosion& explosion) {
    float far = 0.0f;
    for (const TilePos& t : explosion.toBlow) {
        far = std::max(far, (t.center() - Vec3(explosion.x, explosion.y, explosion.z)).length());
    }
    return far;
}

} // namespace

TEST(ExplosionTest, RaysThroughAirReachAboutSevenTilesAndDrawOnceEach) {
    ChunkNeighborhood world;
    Explosion explosion(*world.region, nullptr, kCentre.x, kCentre.y, kCentre.z, 4.0f);
    // Seeded after construction and right before explode, so that the draws can be counted against
    // a second generator with the same seed.
    explosion.random.setSeed(5);
    explosion.explode();
    EXPECT_GT(farthest(explosion), 6.0f);
    EXPECT_LT(farthest(explosion), 7.5f);
    EXPECT_TRUE(explosion.toBlow.contains(TilePos(kCentre)));

    // Skips 1352 draws, one for each ray, and compares the next one: a ray more or less, or a
    // second draw in a ray, would leave the two generators at different places in the sequence.
    Random expected(5);
    for (int i = 0; i < 1352; ++i) {
        expected._genRandInt32();
    }
    EXPECT_EQ(explosion.random._genRandInt32(), expected._genRandInt32()) << "one draw per ray";
}

TEST(ExplosionTest, BedrockAndObsidianStopTheRays) {
    for (int which = 0; which < 2; ++which) {
        ChunkNeighborhood world; // fills the registries
        const Tile* wall = which == 0 ? Tile::bedrock : Tile::obsidian;
        SCOPED_TRACE(static_cast<int>(wall->id));
        // A shell around a 3 x 3 x 3 pocket of air.
        world.fill({5, 61, 5}, {11, 67, 11}, FullTile(wall->id, 0));
        world.fill({7, 63, 7}, {9, 65, 9}, FullTile::AIR);
        Explosion explosion(*world.region, nullptr, kCentre.x, kCentre.y, kCentre.z, 4.0f);
        // The walls are two tiles thick (5 to 6 and 10 to 11 along x). No seed is set here, so the
        // bound below must hold whatever the rays draw. toBlow takes in air tiles too, which is
        // why it is not empty.
        explosion.explode();
        EXPECT_FALSE(explosion.toBlow.empty());
        for (const TilePos& t : explosion.toBlow) {
            EXPECT_TRUE(t.x >= 7 && t.x <= 9 && t.y >= 63 && t.y <= 65 && t.z >= 7 && t.z <= 9)
                << t.x << "," << t.y << "," << t.z;
        }
    }
}

TEST(ExplosionTest, EntitiesTakeDamageByImpactAndArePushedAway) {
    // The farthest mob stands at z 8.5 + 16.5 = 25, in the next chunk along z, which must exist to
    // hold it.
    ChunkNeighborhood world({.radius = 2});
    // Feet at the centre: no direction to push in.
    TestMob& centre = addMob(world, kCentre);
    // Halfway out: 4 tiles of a reach of 8, so its impact i is 1 - 4 / 8 = 0.5.
    TestMob& half = addMob(world, kCentre + Vec3(4.0f, 0.0f, 0.0f));
    TestMob& beyond = addMob(world, kCentre + Vec3(0.0f, 0.0f, 16.5f));
    Explosion explosion(*world.region, nullptr, kCentre.x, kCentre.y, kCentre.z, 4.0f);
    explosion.explode();

    // P = 8: int((i * i + i) / 2 * 8 * P + 1).
    EXPECT_EQ(centre.hurtDamage, 65);
    EXPECT_EQ(centre.hurtCause, 10);
    EXPECT_EQ(centre.getMotion(), Vec3());
    // Scaling a push of length 0 to length 1 would divide by zero and leave NaN in the motion.
    EXPECT_FALSE(std::isnan(centre.getMotion().x) || std::isnan(centre.getMotion().y));
    EXPECT_EQ(half.hurtDamage, static_cast<int32_t>((0.25f + 0.5f) / 2.0f * 64.0f + 1.0f));
    EXPECT_NEAR(half.getMotion().x, 0.5f, 1e-3f);
    EXPECT_EQ(half.getMotion().y, 0.0f);
    // -1 is what hurtCause holds while nothing has hurt the mob.
    EXPECT_EQ(beyond.hurtCause, -1);
    // explode works with twice the power. finalizeExplosion picks its big particle by the power,
    // so it has to find the 4 given at construction.
    EXPECT_FLOAT_EQ(explosion.power, 4.0f) << "the doubling is undone";
}

TEST(ExplosionTest, TheDamageSourceFollowsTheExploderAndItsOwner) {
    struct Case {
        const char* what;
        EntityType type;
        EntityType ownerType;
        int32_t cause;
    };
    // Cause 10 is also what a blast without an exploder gives, as in the test above. An owner type
    // of 1 counts as no owner, while 0 still counts as one; a mob that blows up gives 11 even with
    // owner type 1.
    const Case cases[] = {{"a mob blowing up", 0x1721, 1, 11},
                          {"a thing without owner", 0x41, 1, 10},
                          {"a thing whose owner is gone", 0x41, 0x100, 11},
                          {"a thing whose owner left no type", 0x41, 0, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChunkNeighborhood world;
        TestMob& victim = addMob(world, kCentre + Vec3(1.0f, 0.0f, 0.0f));
        // The bomb stays on the stack and is not added to the level. The explosion gets a plain
        // pointer to it, so it must outlive explode.
        Bomb bomb(*world.region, c.type, 99, c.ownerType);
        Explosion explosion(*world.region, &bomb, kCentre.x, kCentre.y, kCentre.z, 2.0f);
        explosion.explode();
        EXPECT_EQ(victim.hurtCause, c.cause);
    }
}

TEST(ExplosionTest, PowerZeroDoesNothing) {
    ChunkNeighborhood world;
    RecordingListener listener;
    world.level.addListener(listener);
    TestMob& victim = addMob(world, kCentre);
    Explosion explosion(*world.region, nullptr, kCentre.x, kCentre.y, kCentre.z, 0.0f);
    // Both stages run, as either could leave a trace: the first a hurt or pushed mob, the second a
    // sound or a particle.
    explosion.explode();
    explosion.finalizeExplosion();
    EXPECT_TRUE(explosion.toBlow.empty());
    EXPECT_EQ(victim.hurtCause, -1);
    EXPECT_EQ(victim.getMotion(), Vec3());
    EXPECT_TRUE(listener.only("sound").empty());
    EXPECT_EQ(listener.particles, 0);
}

TEST(ExplosionTest, FinalizingBreaksTheTilesAndOnlyASurvivalHostDrops) {
    struct Case {
        const char* what;
        bool client;
        int32_t gameType;
        bool drops;
    };
    const Case cases[] = {
        {"survival host", false, 0, true}, {"creative host", false, 1, false}, {"client", true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChunkNeighborhood world({.clientLevel = c.client});
        world.level.getLevelData().gameType = c.gameType;
        RecordingListener listener;
        world.level.addListener(listener);
        world.fill({4, 60, 4}, {12, 68, 12}, FullTile(Tile::dirt->id, 0));
        Explosion explosion(*world.region, nullptr, kCentre.x, kCentre.y, kCentre.z, 4.0f);
        explosion.random.setSeed(3);
        explosion.explode();
        // The loop over toBlow further down would pass on an empty set, so a blast that broke
        // little has to stop the test here.
        ASSERT_GT(explosion.toBlow.size(), 20u);
        // The lowest x, y and z may come from three different tiles. Starting at INT32_MAX lets
        // the first tile set all three.
        TilePos lowest(INT32_MAX, INT32_MAX, INT32_MAX);
        for (const TilePos& t : explosion.toBlow) {
            lowest = TilePos(std::min(lowest.x, t.x), std::min(lowest.y, t.y), std::min(lowest.z, t.z));
        }
        explosion.finalizeExplosion();

        for (const TilePos& t : explosion.toBlow) {
            EXPECT_EQ(world.region->getTile(t), 0);
        }
        // The area reported as changed begins one tile outside the broken ones: a lowest corner of
        // (5, 61, 5) gives (4, 60, 4).
        EXPECT_EQ(listener.lastArea, TilePos(lowest.x - 1, lowest.y - 1, lowest.z - 1));
        EXPECT_EQ(itemEntities(world) > 0, c.drops);
        EXPECT_EQ(listener.only("sound random.explode").size(), 1u);
        EXPECT_GT(listener.particles, 1);
    }
}

TEST(ExplosionTest, TheBigParticleDependsOnThePower) {
    for (float power : {1.5f, 2.0f}) {
        ChunkNeighborhood world;
        RecordingListener listener;
        world.level.addListener(listener);
        Explosion explosion(*world.region, nullptr, kCentre.x, kCentre.y, kCentre.z, power);
        // Without explode toBlow is empty, so the one particle counted is the big one. A power of
        // exactly 2 already gets the seed kind.
        explosion.finalizeExplosion();
        ASSERT_EQ(listener.particles, 1);
        EXPECT_EQ(listener.lastParticle.type,
                  power < 2.0f ? ParticleType::HugeExplosion : ParticleType::HugeExplosionSeed);
    }
}

TEST(ExplosionTest, FiresOnlyLightOnAirAboveSolidTiles) {
    ChunkNeighborhood world;
    // A floor the rays do not break, with its top right under the centre's tile at y 63, so the
    // air tiles above it are places for fire.
    world.fill({-16, 62, -16}, {31, 62, 31}, FullTile(Tile::obsidian->id, 0));
    Explosion explosion(*world.region, nullptr, kCentre.x, 63.5f, kCentre.z, 4.0f);
    explosion.fire = true;
    explosion.explode();
    int32_t candidates = 0;
    for (const TilePos& t : explosion.toBlow) {
        // Counted before finalizeExplosion, which puts fire into some of these tiles so that they
        // would no longer read as air.
        candidates += world.region->getTile(t) == 0 && Tile::solid[world.region->getTile(t.below())] ? 1 : 0;
    }
    explosion.finalizeExplosion();

    int32_t fires = 0;
    for (const TilePos& t : explosion.toBlow) {
        if (world.region->getTile(t) == Tile::fire->id) {
            ++fires;
            EXPECT_EQ(world.region->getTile(t.below()), Tile::obsidian->id);
        }
    }
    EXPECT_GT(fires, 0);
    EXPECT_LT(fires, candidates) << "about one in three";
}

TEST(ExplosionTest, AParticleAtTheCentreFliesNowhere) {
    ChunkNeighborhood world;
    RecordingListener listener;
    world.level.addListener(listener);
    // The corner of the centre's tile is the centre itself.
    Explosion explosion(*world.region, nullptr, 8.0f, 64.0f, 8.0f, 4.0f);
    // Put in by hand, without explode, so that this tile alone adds particles to the big one.
    explosion.toBlow.insert(TilePos(8, 64, 8));
    // The particles expected below rest on a first draw whose low three bits are 0. Seeds are
    // tried from 0 up until one gives it, and the explosion's generator, started from that seed,
    // repeats the draw.
    uint32_t seed = 0;
    while ((Random(seed)._genRandInt32() & 7u) != 0) {
        ++seed;
    }
    explosion.random.setSeed(seed);
    explosion.finalizeExplosion();
    // The big particle, which comes with an empty toBlow too, and two for the tile.
    ASSERT_EQ(listener.particles, 3);
    EXPECT_EQ(listener.lastParticle.type, ParticleType::Smoke);
    EXPECT_EQ(listener.lastParticle.direction, Vec3());
}

using LevelExplodeTest = HostLevelTest;

TEST_F(LevelExplodeTest, TheHostSendsTheTilesToTheDimensionAndAClientAppliesThem) {
    Level& host = open();
    Player& here = join("here", 1, Vec3(8, 64, 8));
    Player& away = join("away", 2, Vec3(8, 64, 8), 1);
    pumpUntil([&] { return readyAround(here); });
    TileSource& region = host.getDimension(0)->getTileSource();

    // The victim is hurt on behalf of the bomb's owner, who is in the level.
    auto owner = TestMob::make(region, Vec3(20, 70, 20));
    const EntityUniqueID ownerId = host.getNewUniqueID();
    // Set before the mob goes into the level, so that it is there under the id the bomb names.
    owner->uniqueId = ownerId;
    ASSERT_TRUE(host.addEntity(std::move(owner)));
    auto victim = TestMob::make(region, Vec3(9, 70, 8));
    TestMob& hurt = *victim;
    ASSERT_TRUE(host.addEntity(std::move(victim)));
    Bomb bomb(region, 0x41, ownerId, 0x1721);
    // Drops what joining and loading sent, leaving the packets of the explosion to be looked at.
    sender.sent.clear();
    host.explode(region, &bomb, 8.5f, 70.5f, 8.5f, 3.0f, false);
    EXPECT_EQ(hurt.hurtCause, 11);

    const auto packets = sender.of<ExplodePacket>();
    ASSERT_EQ(packets.size(), 1u);
    // With a single packet, addressed to the player in dimension 0, the one at the same place in
    // dimension 1 got none.
    EXPECT_EQ(packets[0]->peer, here.owner);
    (void)away;
    const ExplodePacket& packet = *packets[0]->as<ExplodePacket>();
    EXPECT_EQ(packet.power, 3.0f);
    EXPECT_FALSE(packet.tiles.empty());

    // A client's level computes nothing; its handler applies the tiles.
    ChunkNeighborhood client({.clientLevel = true});
    client.fill({0, 60, 0}, {16, 80, 16}, FullTile(Tile::dirt->id, 0));
    client.level.explode(*client.region, nullptr, 8.5f, 70.5f, 8.5f, 3.0f, false);
    EXPECT_EQ(client.region->getTile(TilePos(8, 70, 8)), Tile::dirt->id);
    Explosion received(*client.region, nullptr, packet.pos.x, packet.pos.y, packet.pos.z, packet.power);
    // The tiles come from the packet and explode is not called, so the client breaks what the
    // host's rays hit instead of drawing rays of its own.
    received.toBlow.insert(packet.tiles.begin(), packet.tiles.end());
    received.finalizeExplosion();
    for (const TilePos& t : packet.tiles) {
        EXPECT_EQ(client.region->getTile(t), 0);
    }
    EXPECT_EQ(itemEntities(client), 0);
}
