/*
 * Drives a fishing hook through its life: the cast from the angler's eyes, floating, the cycle of
 * wait, approach and nibble, the catch, and the ways it ends. The stages hand over through
 * counters, with a finished wait starting the approach, a finished approach the nibble, and a
 * finished nibble clearing the wait. Some tests call one stage with the counters set by hand, and
 * others run the whole tick. Hook and angler are tied both ways by unique ids, which must be
 * cleared when the hook goes. Host and client levels are both used, as reeling in has an effect on
 * the host alone.
 */
#include "world/entity/projectile/FishingHook.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/ItemTestEnvironment.h"
#include "support/RecordingPacketSender.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/projectile/FishReward.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/ItemEnchantSet.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr FullTile kStone{1, 0};
constexpr FullTile kWater{9, 0};

// A host level whose packets are kept: stone at y 60 under chunks -1..1, a
// pool of still water from y 61 to 63 in x and z 0 to 15, and a player of
// the level on the bank at (8.5, 64, -2.5) holding a fishing rod.
class FishingHookTest : public testing::Test {
protected:
    void SetUp() override {
        // Seeded before entities are made, so the draws they take from the shared generator repeat
        // from run to run; TearDown lifts the seeding again for other tests.
        EntityRandom::seedForTests(88);
        ItemTestEnvironment::registerItems();
        world.level.packetSender = &sender;
        world.level.addListener(effects);
        world.fill({-16, 60, -16}, {31, 63, 31}, kStone);
        world.fill({0, 61, 0}, {15, 63, 15}, kWater);
        world.recalcHeightmaps();
        auto made = TestPlayer::make(world.level, "bruno", 7);
        made->region = world.region.get();
        made->setPos(Vec3(8.5f, 64.0f, -2.5f));
        player = &static_cast<TestPlayer&>(world.level.addPlayer(std::move(made)));
        hold(ItemInstance(FishingHook::kFishingRodItem, 1, 0));
    }
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // The stack goes into the slot 20 past the links, link 0 is pointed at that slot, and slot 0
    // is selected. All three steps are needed for it to be the item in hand. The local copy is
    // there because setItem takes a pointer to a stack that is not const.
    void hold(const ItemInstance& stack) {
        ItemInstance copy = stack;
        player->inventory.setItem(Inventory::kLinkCount + 20, &copy);
        player->inventory.linkSlot(0, Inventory::kLinkCount + 20);
        player->inventory.selectedSlot = 0;
    }
    ItemInstance rodWith(int32_t lure, int32_t luck) {
        ItemInstance rod(FishingHook::kFishingRodItem, 1, 0);
        ItemEnchantSet set(4096);
        set.addEnchant({FishingHook::kEnchantLure, lure});
        set.addEnchant({FishingHook::kEnchantLuck, luck});
        rod.applyEnchants(set);
        return rod;
    }
    // A hook of the player's, not yet added, at `at` and at rest.
    std::unique_ptr<FishingHook> hookAt(const Vec3& at) {
        // With no rod passed, the lure and luck levels stay 0 until a test sets them. The
        // constructor places the hook at the angler's eyes and throws it, so position and motion
        // are both overwritten afterwards.
        auto hook = std::make_unique<FishingHook>(*world.region, player->getOrCreateUniqueID(), nullptr);
        hook->setPos(at);
        hook->motion = Vec3();
        return hook;
    }
    std::vector<ItemEntity*> drops() {
        std::vector<ItemEntity*> out;
        for (Entity* e :
             world.region->getEntities(nullptr, AABB(-16.0f, 0.0f, -16.0f, 32.0f, 128.0f, 32.0f))) {
            // The removed flag is not checked, so a test that needs a fresh count must also take
            // old drops out of the level. The box spans chunks -1 to 1 in x and z.
            if (auto* item = dynamic_cast<ItemEntity*>(e)) {
                out.push_back(item);
            }
        }
        return out;
    }

    EffectsListener effects;
    ChunkNeighborhood world{{.radius = 1}};
    RecordingPacketSender sender;
    // Owned by the level once addPlayer has taken it; this pointer only borrows.
    TestPlayer* player = nullptr;
};

} // namespace

TEST_F(FishingHookTest, TheCastLeavesTheEyesAtOneAndAHalfWithTheRodsEnchantments) {
    player->yRot = 0.0f;
    player->xRot = 0.0f;
    const ItemInstance rod = rodWith(2, 1);
    FishingHook hook(*world.region, player->getOrCreateUniqueID(), &rod);
    EXPECT_EQ(hook.getOwner(), player);
    EXPECT_EQ(hook.getLureLevel(), 2);
    EXPECT_EQ(hook.getLuckLevel(), 1);
    EXPECT_EQ(hook.rendererId, 26);
    EXPECT_NEAR(hook.pos.y, player->pos.y + player->getHeadHeight() - 0.1f, 1e-4f);
    // At a yaw of 0 the angler looks along +z, so the hand offset of 0.16 falls on x alone and
    // nearly the whole speed of 1.5 lands in z.
    EXPECT_NEAR(hook.pos.x, 8.5f - 0.16f, 1e-4f);
    EXPECT_NEAR(hook.motion.length(), 1.5f, 0.05f) << "the direction made a unit vector, times 1.5";
    EXPECT_GT(hook.motion.z, 1.4f);

    // The constructor that takes just a region serves hooks that come from a save or the network:
    // no owner, shown as -1, and no levels.
    FishingHook loaded(*world.region);
    EXPECT_EQ(loaded.getOwnerId(), -1);
    EXPECT_EQ(loaded.getLureLevel(), 0);
}

TEST_F(FishingHookTest, ItFallsInAirAndFloatsUpInWater) {
    struct Case {
        const char* name;
        Vec3 at;
        float motionY;
    };
    // Deep water: min(-0.04 * 0.7 + 0.05, (1.01 - 0.1) * 0.15) with drag.
    for (const Case& c : {Case{"air", {4.5f, 70.5f, 4.5f}, -0.04f * 0.92f},
                          Case{"deep water", {4.5f, 61.5f, 4.5f}, (-0.04f * 0.7f + 0.05f) * 0.92f}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<FishingHook> hook = hookAt(c.at);
        // Called on its own from rest, so the result is one step's change. In air that is -0.04 *
        // 0.92 = -0.0368. In deep water the smaller of 0.022 and 0.1365 counts, and 0.022 * 0.92 =
        // 0.02024 points up.
        hook->floatHook();
        EXPECT_NEAR(hook->motion.y, c.motionY, 1e-6f);
    }
    std::unique_ptr<FishingHook> bobbing = hookAt({4.5f, 66.0f, 4.5f});
    for (int i = 0; i < 200; ++i) {
        bobbing->tick();
    }
    // The angler holds a rod about 8 blocks away, so the hook keeps ticking. The water's top is at
    // y 64, and the bounds around it leave room for bobbing.
    EXPECT_FALSE(bobbing->removed);
    EXPECT_GT(bobbing->pos.y, 63.0f);
    EXPECT_LT(bobbing->pos.y, 64.2f) << "rests at the surface";
    // Strictly between 0 and 1 means partly under water, which tells floating apart from lying on
    // the bottom or hanging in the air.
    EXPECT_GT(bobbing->getWaterFraction(), 0.0f);
    EXPECT_LT(bobbing->getWaterFraction(), 1.0f);
    EXPECT_FLOAT_EQ(hookAt({4.5f, 62.0f, 4.5f})->getWaterFraction(), 1.0f);
    EXPECT_FLOAT_EQ(hookAt({4.5f, 70.0f, 4.5f})->getWaterFraction(), 0.0f);
}

TEST_F(FishingHookTest, TheWaitShortensWithLure) {
    struct Case {
        int32_t lure;
        int32_t least;
        int32_t most;
    };
    // Three levels of lure take 300 off the longest wait, 880 to 580, but the shortest drops by
    // just 80, to 20.
    for (const Case& c : {Case{0, 100, 880}, Case{3, 20, 580}}) {
        SCOPED_TRACE(c.lure);
        std::unique_ptr<FishingHook> hook = hookAt({4.5f, 63.8f, 4.5f});
        hook->entityData.set<int8_t>(FishingHook::kDataLure, static_cast<int8_t>(c.lure));
        std::set<int32_t> waits;
        for (int i = 0; i < 600; ++i) {
            // A wait of 0 makes tickLure draw a new one and return false. Without this reset the
            // next call would count the old wait down instead of drawing. The set then collects
            // every value drawn, and its first and last elements are the extremes.
            hook->waitTime = 0;
            EXPECT_FALSE(hook->tickLure());
            waits.insert(hook->waitTime);
            EXPECT_EQ(hook->waitTime % 20, 0);
        }
        EXPECT_EQ(*waits.begin(), c.least);
        EXPECT_EQ(*waits.rbegin(), c.most);
    }
}

TEST_F(FishingHookTest, OceansSpeedTheBiteAndWithoutSkyItDropsToNoneAboutHalfTheTime) {
    // Plains everywhere but the ocean column at (2, 2).
    LevelChunk& chunk = world.chunk(0, 0);
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            // The open hook floats in column (4, 4) and the other in (2, 2), so the biome is what
            // sets their speeds apart.
            chunk.setBiome(x == 2 && z == 2 ? *Biome::getBiome(0) : *Biome::plains, x, z);
        }
    }
    std::unique_ptr<FishingHook> open = hookAt({4.5f, 63.8f, 4.5f});
    std::unique_ptr<FishingHook> ocean = hookAt({2.5f, 63.8f, 2.5f});
    // The roof covers columns 8 to 12, which takes the sky from column (10, 10) but not from the
    // other two hooks. The heightmaps have to be redone after the fill, or they would still
    // describe the open pool.
    world.fill({8, 70, 8}, {12, 70, 12}, kStone);
    world.recalcHeightmaps();
    std::unique_ptr<FishingHook> covered = hookAt({10.5f, 63.8f, 10.5f});
    int32_t none = 0;
    int32_t fast = 0;
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(open->getBiteSpeed(), 1);
        const int32_t speed = covered->getBiteSpeed();
        EXPECT_TRUE(speed == 0 || speed == 1) << speed;
        none += speed == 0 ? 1 : 0;
        const int32_t atSea = ocean->getBiteSpeed();
        EXPECT_TRUE(atSea == 1 || atSea == 2) << atSea;
        fast += atSea == 2 ? 1 : 0;
    }
    // Of 400 rolls about 200 should be 0 under the roof and about 100 should be 2 at sea. The
    // limits allow 60 and 40 either way, wide enough for chance but too narrow for another ratio
    // such as a third for the first.
    EXPECT_GT(none, 140);
    EXPECT_LT(none, 260);
    EXPECT_GT(fast, 60) << "a quarter of the time";
    EXPECT_LT(fast, 140);

    covered->waitTime = 100;
    // tickLure counts down by this stored speed, so setting it by hand takes the roll out of the
    // check.
    covered->biteSpeed = 0;
    covered->tickLure();
    EXPECT_EQ(covered->waitTime, 100) << "a speed of 0 holds the wait";
}

TEST_F(FishingHookTest, TheFishApproachesBitesAndNibbles) {
    std::unique_ptr<FishingHook> hook = hookAt({4.5f, 63.8f, 4.5f});
    hook->biteSpeed = 1;
    // At speed 1 the counter goes from 30 to 29 before the offset is written, hence 29 / 10 = 2.9.
    // The check takes the length of the offset, so the exact heading does not matter.
    hook->approachTime = 30;
    hook->fishHeading = 90.0f;
    EXPECT_TRUE(hook->tickApproach());
    EXPECT_EQ(hook->approachTime, 29);
    const float dx = hook->entityData.getFloat(FishingHook::kDataFishX);
    const float dz = hook->entityData.getFloat(FishingHook::kDataFishZ);
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 2.9f, 1e-3f) << "the trail is approach time / 10 away";

    // The last step of the approach uses up the counter and starts a nibble of 10 to 29 ticks in
    // the same call.
    hook->approachTime = 1;
    EXPECT_TRUE(hook->tickApproach());
    EXPECT_GE(hook->nibbleTime, 10);
    EXPECT_LE(hook->nibbleTime, 29);

    hook->nibbleTime = 1;
    // Set to a value other than 0 so that the clearing at the nibble's end can be seen. With no
    // nibble left, the next tickNibble returns false and leaves the tick to the other stages.
    hook->waitTime = 7;
    const float before = hook->motion.y;
    EXPECT_TRUE(hook->tickNibble());
    EXPECT_EQ(hook->nibbleTime, 0);
    EXPECT_EQ(hook->waitTime, 0) << "the nibble's end clears the cycle";
    EXPECT_LE(hook->motion.y, before) << "the bobber is tugged down";
    EXPECT_FALSE(hook->tickNibble());

    // One tick of wait at speed 1 runs out at once, so this call returns true and picks both the
    // approach time, 20 to 79, and a heading in degrees from 0 up to but not including 360.
    hook->waitTime = 1;
    hook->biteSpeed = 1;
    EXPECT_TRUE(hook->tickLure());
    EXPECT_GE(hook->approachTime, 20) << "the lure ends in an approach";
    EXPECT_LE(hook->approachTime, 79);
    EXPECT_GE(hook->fishHeading, 0.0f);
    EXPECT_LT(hook->fishHeading, 360.0f);
}

// The whole cycle on a floating hook: waits with splashes, the approach,
// a bite and a nibble, then a new wait.
TEST_F(FishingHookTest, AFloatingHookRunsTheCycleOverAndOver) {
    std::unique_ptr<FishingHook> hook = hookAt({4.5f, 64.5f, 4.5f});
    int32_t bites = 0;
    int32_t approaching = 0;
    int32_t splashes = 0;
    // At speed 1 the longest cycle is about 880 + 79 + 29 = 988 ticks, so 4000 ticks have room for
    // four, well above the two bites asked for.
    for (int i = 0; i < 4000 && !hook->removed; ++i) {
        // Read before the tick so that a bite counts once, on the step from 0 to a positive nibble
        // time, and not on each tick of the nibble.
        const int32_t nibble = hook->nibbleTime;
        const float offset = hook->entityData.getFloat(FishingHook::kDataFishX);
        hook->tick();
        bites += nibble == 0 && hook->nibbleTime > 0 ? 1 : 0;
        approaching += hook->approachTime > 0 ? 1 : 0;
        // While a wait is running, a changed x offset stands for a splash, since the approach
        // writes the same field but runs after the wait is over.
        splashes +=
            hook->waitTime > 0 && hook->entityData.getFloat(FishingHook::kDataFishX) != offset ? 1 : 0;
    }
    EXPECT_FALSE(hook->removed);
    EXPECT_GE(bites, 2);
    // Two approaches of at least 20 ticks each already come to 40.
    EXPECT_GT(approaching, 40);
    EXPECT_GT(splashes, 0);
}

TEST_F(FishingHookTest, AClientShowsTheTrailTheBiteAndTheSplash) {
    ChunkNeighborhood client({.radius = 0, .clientLevel = true});
    EffectsListener seen;
    client.level.addListener(seen);
    client.fill({0, 61, 0}, {15, 63, 15}, kWater);
    FishingHook hook(*client.region);
    hook.setPos(4.5f, 63.8f, 4.5f);
    constexpr auto kWake = static_cast<ParticleType>(19);

    hook.handleEntityEvent(FishingHook::kEventFishTrail);
    EXPECT_EQ(seen.count(kWake), 2);
    seen.clear();
    hook.handleEntityEvent(FishingHook::kEventBite);
    EXPECT_EQ(seen.soundNames(), std::vector<std::string>{"random.splash"});
    EXPECT_EQ(seen.count(kWake), 1);
    EXPECT_EQ(seen.count(ParticleType::Bubble), 1);
    seen.clear();
    hook.entityData.set<float>(FishingHook::kDataFishX, 2.0f);
    hook.handleEntityEvent(FishingHook::kEventLureSplash);
    EXPECT_EQ(seen.count(ParticleType::Splash), 1);
    // An offset of 20 puts the splash at x 24.5, past the pool's edge at 16, while 2 puts it at
    // 6.5, over water. The effects are not cleared in between, so a count still at 1 means the
    // second event added nothing.
    hook.entityData.set<float>(FishingHook::kDataFishX, 20.0f);
    hook.handleEntityEvent(FishingHook::kEventLureSplash);
    EXPECT_EQ(seen.count(ParticleType::Splash), 1) << "none where the offset leaves the water";

    auto made = TestPlayer::make(client.level, "tova", 9);
    made->region = client.region.get();
    Player& angler = client.level.addPlayer(std::move(made));
    // The owner must be in the entity data before postNetworkSpawn, which looks the angler up by
    // it and writes the hook's id there.
    hook.entityData.set<int64_t>(FishingHook::kDataOwner, angler.getOrCreateUniqueID());
    hook.postNetworkSpawn();
    EXPECT_EQ(angler.fishingHookId, hook.uniqueId) << "the client's angler knows its hook";
    // Rules out that the two ids matched merely because both were still at the unset value.
    EXPECT_NE(hook.uniqueId, -1);
}

TEST_F(FishingHookTest, ReelingInPaysThreeForAPullOneForACatchAndTwoWhileLoose) {
    struct Case {
        const char* name;
        bool hooked;
        int32_t nibble;
        bool loose;
        int32_t wear;
        size_t drops;
    };
    for (const Case& c : {Case{"pull", true, 0, false, 3, 0}, Case{"catch", false, 5, false, 1, 1},
                          Case{"loose catch", false, 5, true, 2, 1}, Case{"nothing", false, 0, false, 0, 0},
                          Case{"loose nothing", false, 0, true, 2, 0}}) {
        SCOPED_TRACE(c.name);
        // Drops of the case before would be counted again, so they are marked removed and also
        // taken out of the level.
        for (ItemEntity* item : drops()) {
            item->remove();
            world.level.forceRemoveEntity(*item);
        }
        std::unique_ptr<FishingHook> hook = hookAt({8.5f, 63.8f, 8.5f});
        TestMob* mob = nullptr;
        if (c.hooked) {
            auto made = TestMob::make(*world.region, {8.5f, 63.0f, 8.5f});
            mob = made.get();
            ASSERT_TRUE(world.level.addEntity(std::move(made)));
            // Hooked by id directly, without a flight, so that the case depends on retrieve alone.
            hook->hookedEntity = mob->getOrCreateUniqueID();
        }
        hook->nibbleTime = c.nibble;
        hook->loose = c.loose;
        // The angler is shared by all the cases and the score adds up, so each case is measured
        // from its own start.
        const int32_t score = player->score;
        EXPECT_EQ(hook->retrieve(*player), c.wear);
        EXPECT_TRUE(hook->removed);
        EXPECT_EQ(drops().size(), c.drops);
        if (c.drops > 0) {
            EXPECT_GE(player->score - score, 1);
            EXPECT_LE(player->score - score, 5);
            const ItemEntity& caught = *drops().front();
            EXPECT_GT(caught.item.count, 0);
            // The hook is at z 8.5 and the angler at z -2.5, so a throw toward the angler has a
            // negative z.
            EXPECT_LT(caught.motion.z, 0.0f) << "thrown toward the angler";
            EXPECT_EQ(caught.pickupDelay, 0);
        } else {
            EXPECT_EQ(player->score, score);
        }
        if (mob != nullptr) {
            // (angler - mob) * 0.1, lifted by the fourth root of its length times 0.08.
            const Vec3 d = (player->pos - mob->pos) * 0.1f;
            // From (8.5, 63, 8.5) to the angler the pull is about (0, 0.1, -1.1), with a length
            // near 1.105. Its fourth root, 1.025, times 0.08 adds about 0.082, so the mob rises at
            // about 0.182.
            EXPECT_FLOAT_EQ(mob->motion.z, d.z);
            EXPECT_FLOAT_EQ(mob->motion.y, d.y + std::sqrt(std::sqrt(d.length())) * 0.08f);
            mob->remove();
        }
    }

    ChunkNeighborhood client({.radius = 0, .clientLevel = true});
    FishingHook copy(*client.region);
    // A nibble is under way, so a host would pay out a catch here; the client returns a wear of 0
    // and keeps its hook.
    copy.nibbleTime = 5;
    EXPECT_EQ(copy.retrieve(*player), 0);
    EXPECT_FALSE(copy.removed) << "reeling in on a client does nothing";
}

TEST_F(FishingHookTest, AStruckMobIsHookedAndTakesANoDamageHit) {
    auto made = TestMob::make(*world.region, {8.5f, 64.0f, 8.5f});
    TestMob& mob = *made;
    ASSERT_TRUE(world.level.addEntity(std::move(made)));
    std::unique_ptr<FishingHook> hook = hookAt({8.5f, 65.0f, 6.5f});
    hook->motion = Vec3(0.0f, 0.0f, 1.5f);
    // findHit sweeps one step of motion, z 6.5 to 8.0, and changes state as well as returning a
    // result. A struck mob is remembered by id and hurt for 0, which still records the cause,
    // while a sweep that meets nothing sets `loose`.
    const HitResult hit = hook->findHit();
    ASSERT_EQ(hit.type, HitResultType::ENTITY);
    EXPECT_EQ(hit.entity, &mob);
    EXPECT_EQ(hook->hookedEntity, mob.uniqueId);
    EXPECT_EQ(mob.hurtDamage, 0);
    EXPECT_EQ(mob.hurtCause, EntityDamageSource::kCauseProjectile);
    EXPECT_FALSE(hook->loose);

    std::unique_ptr<FishingHook> past = hookAt({8.5f, 70.0f, 6.5f});
    past->motion = Vec3(0.0f, 0.0f, 1.5f);
    EXPECT_FALSE(past->findHit().isHit());
    EXPECT_TRUE(past->loose);
}

TEST_F(FishingHookTest, TheHookGivesUpOnAnAnglerWhoLeavesOrPutsTheRodAway) {
    struct Case {
        const char* name;
        bool rod;
        Vec3 angler;
        bool gone;
    };
    // The hook sits at (8.5, 64.5, 8.5). The first angler is about 11 blocks away and the last 33
    // blocks along z, so distance alone decides between those two.
    for (const Case& c : {Case{"holding the rod nearby", true, {8.5f, 64.0f, -2.5f}, false},
                          Case{"another item", false, {8.5f, 64.0f, -2.5f}, true},
                          Case{"33 blocks away", true, {8.5f, 64.0f, 8.5f + 33.0f}, true}}) {
        SCOPED_TRACE(c.name);
        hold(c.rod ? ItemInstance(FishingHook::kFishingRodItem, 1, 0) : ItemInstance(280, 1, 0));
        player->setPos(c.angler);
        auto made = hookAt({8.5f, 64.5f, 8.5f});
        // Taken before the move empties `made`; the level owns the hook from then on.
        FishingHook& hook = *made;
        ASSERT_TRUE(world.level.addEntity(std::move(made)));
        player->fishingHookId = hook.uniqueId;
        hook.tick();
        EXPECT_EQ(hook.removed, c.gone);
        EXPECT_EQ(player->fishingHookId, c.gone ? -1 : hook.uniqueId);
        hook.remove();
    }

    // A loaded hook keeps its rod's levels but not its angler.
    FishingHook cast(*world.region);
    cast.entityData.set<int8_t>(FishingHook::kDataLure, 3);
    cast.entityData.set<int8_t>(FishingHook::kDataLuck, 2);
    CompoundTag tag;
    cast.addAdditionalSaveData(tag);
    FishingHook loaded(*world.region);
    loaded.readAdditionalSaveData(tag);
    EXPECT_EQ(loaded.getLureLevel(), 3);
    EXPECT_EQ(loaded.getLuckLevel(), 2);
    loaded.setPos(4.5f, 64.5f, 4.5f);
    // The owner is not saved, so the loaded hook finds no angler and removes itself on its first
    // tick.
    loaded.tick();
    EXPECT_TRUE(loaded.removed) << "no angler";
}

// An old hook destroyed after its angler cast a new one leaves the new one's
// id alone.
TEST_F(FishingHookTest, DestroyingAHookClearsOnlyItsOwnIdAtTheAngler) {
    auto old = hookAt({4.5f, 64.5f, 4.5f});
    // The old hook needs an id of its own for its destructor to compare with the one the angler
    // holds.
    old->getOrCreateUniqueID();
    auto current = hookAt({5.5f, 64.5f, 5.5f});
    player->fishingHookId = current->getOrCreateUniqueID();
    old.reset();
    EXPECT_EQ(player->fishingHookId, current->uniqueId);
    current.reset();
    EXPECT_EQ(player->fishingHookId, -1);
}

TEST_F(FishingHookTest, LuckMakesJunkRarerAndLureAndLuckWidenTreasure) {
    const FishReward::Tables& tables = FishReward::getTables();
    // pickReward returns a pointer into the shared tables, so the address tells which list it came
    // from. A null or foreign pointer gives -1 and fails the case.
    const auto listOf = [&](const FishReward* entry) {
        const auto in = [entry](const std::vector<FishReward>& list) {
            return entry >= list.data() && entry < list.data() + list.size();
        };
        return in(tables.junk) ? 0 : in(tables.treasure) ? 1 : in(tables.fish) ? 2 : -1;
    };
    struct Case {
        int32_t luck;
        int32_t lure;
        float x;
        int32_t list;
    };
    // Junk below 0.1 - luck / 40, then a treasure band (luck + lure) / 100 + 0.05 wide.
    for (const Case& c : {Case{0, 0, 0.05f, 0}, Case{0, 0, 0.12f, 1}, Case{0, 0, 0.16f, 2},
                          Case{3, 0, 0.05f, 1}, Case{3, 0, 0.02f, 0}, Case{3, 0, 0.10f, 1},
                          Case{3, 0, 0.11f, 2}, Case{0, 3, 0.17f, 1}, Case{0, 3, 0.19f, 2}}) {
        // With luck 3, junk ends at 0.1 - 0.075 = 0.025 and the treasure band is 0.08 wide, up to
        // 0.105: 0.02 is junk, 0.10 is treasure and 0.11 is fish. With lure 3, junk still ends at
        // 0.1 and treasure at 0.18.
        SCOPED_TRACE(testing::Message() << c.luck << " " << c.lure << " " << c.x);
        // A generator whose first float lies within 0.004 of x.
        uint32_t seed = 1;
        // The tightest cases lie 0.005 from a boundary, so a tolerance of 0.004 cannot push a draw
        // into the next list.
        while (std::abs(Random(seed).nextFloat() - c.x) > 0.004f) {
            ++seed;
        }
        std::unique_ptr<FishingHook> hook = hookAt({4.5f, 63.8f, 4.5f});
        hook->entityData.set<int8_t>(FishingHook::kDataLuck, static_cast<int8_t>(c.luck));
        hook->entityData.set<int8_t>(FishingHook::kDataLure, static_cast<int8_t>(c.lure));
        Random random(seed);
        // The hook draws from this generator instead of its own, so the first float, found by the
        // seed search, decides the list.
        hook->catchRandom = &random;
        EXPECT_EQ(listOf(hook->pickReward()), c.list);
    }
}
