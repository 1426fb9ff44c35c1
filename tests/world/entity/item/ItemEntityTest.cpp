/*
 * Covers dropped stacks: when a player may take one, how it takes damage, how it moves, when it
 * despawns, and what its save data and add packet hold. The fixture provides a seeded host level
 * with a stone floor, a sound recorder and one player. Items made by drop() belong to the test and
 * are not added to the level, so time passes for them one tick() call at a time and a pickup is a
 * direct playerTouch. Removal is read from the removed flag, which leaves the object usable for
 * further checks.
 */
#include "world/entity/item/ItemEntity.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const EntityDamageSource kHit(EntityDamageSource::kCauseAttack);

// A host level with a stone floor at y 63 under chunks -1..1, a player of
// the level standing on it at (8.5, 64, 8.5) and the sounds played.
class ItemEntityTest : public testing::Test {
protected:
    void SetUp() override {
        EntityRandom::seedForTests(72);
        world.level.addListener(effects);
        world.fill({-16, 63, -16}, {31, 63, 31}, FullTile(Tile::stone->id, 0));
        auto made = TestPlayer::make(world.level, "bruno", 7);
        made->setPos(Vec3(8.5f, 64.0f, 8.5f));
        // The level takes ownership; the pointer stays usable as long as the player is in it.
        player = &static_cast<TestPlayer&>(world.level.addPlayer(std::move(made)));
    }
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // The caller owns the result and has to tick it. Both delays can be overwritten afterwards, as
    // the countdown test does.
    std::unique_ptr<ItemEntity> drop(const Vec3& at, int count = 1) {
        return std::make_unique<ItemEntity>(*world.region, at.x, at.y, at.z,
                                            ItemInstance(*Tile::stone, count, 0));
    }

    ChunkNeighborhood world{{.radius = 1}};
    EffectsListener effects;
    TestPlayer* player = nullptr;
};

} // namespace

// The two delays count down side by side, so the longer one decides: delays of 0 and 40 give tick
// 40, not 0, and 40 with 40 gives 40, not 80.
TEST_F(ItemEntityTest, BothCountdownsMustRunOutBeforeAPlayerTakesTheStack) {
    struct Case {
        const char* creator;
        int32_t pickupDelay;
        int32_t throwDelay;
        int32_t takenAtTick;
    };
    for (const Case& c : {Case{"a player's throw", 40, 40, 40}, Case{"a tile's drop", 10, 10, 10},
                          Case{"a mob's throw", 0, 40, 40}, Case{"a tile's own drop", 0, 10, 10},
                          Case{"a spilled container", 0, 0, 0}}) {
        SCOPED_TRACE(c.creator);
        auto item = drop(player->pos);
        item->pickupDelay = c.pickupDelay;
        item->throwDelay = c.throwDelay;
        int32_t tick = 0;
        for (; tick < 100; ++tick) {
            // Touching before ticking makes tick the number of countdown steps already done, so a
            // stack without delays is taken at 0. If it were never taken, the loop would end at
            // 100 and both checks below would fail.
            item->playerTouch(*player);
            if (item->removed) {
                break;
            }
            item->tick();
        }
        EXPECT_EQ(tick, c.takenAtTick);
        EXPECT_TRUE(item->removed) << "taken";
    }
}

// The largest delay is a marker and not a long wait: 5999 ticks leave it unchanged, and a touch
// after that is still refused. Ageing goes on regardless, so the 6000th tick removes the stack.
TEST_F(ItemEntityTest, APickupDelayOf65535NeverRunsOutAndTheStackDespawnsAt6000) {
    auto item = drop(Vec3(20.5f, 64.0f, 20.5f));
    item->pickupDelay = ItemEntity::kNeverPickUp;
    for (int32_t tick = 1; tick < 6000; ++tick) {
        item->tick();
        // ASSERT stops at the first bad tick instead of reporting thousands of failures.
        ASSERT_FALSE(item->removed) << tick;
    }
    EXPECT_EQ(item->pickupDelay, ItemEntity::kNeverPickUp);
    // Moved to the player once the long wait is over; until then the stack lies well away from it.
    item->setPos(player->pos);
    item->playerTouch(*player);
    EXPECT_FALSE(item->removed);
    item->tick();
    EXPECT_TRUE(item->removed) << "age 6000";
}

TEST_F(ItemEntityTest, NoPickupOnAClientOrByADeadPlayerOrIntoAFullInventory) {
    auto item = drop(player->pos);
    player->getAttribute(SharedAttributes::health).resetToMinValue();
    item->playerTouch(*player);
    EXPECT_FALSE(item->removed) << "a dead player";
    // Without reviving the player, the next refusal could come from its death instead of the full
    // inventory.
    player->getAttribute(SharedAttributes::health).resetToMaxValue();

    // Full stacks of another tile in every slot leave neither an empty slot nor a stack that stone
    // could join.
    for (int32_t slot = 0; slot < player->inventory.getContainerSize(); ++slot) {
        ItemInstance dirt(*Tile::dirt, 64, 0);
        player->inventory.setItem(slot, &dirt);
    }
    item->playerTouch(*player);
    EXPECT_FALSE(item->removed) << "no room";

    ChunkNeighborhood client({.radius = 0, .clientLevel = true});
    ItemEntity copy(*client.region, 8.5f, 64.0f, 8.5f, ItemInstance(*Tile::stone, 1, 0));
    copy.playerTouch(*player);
    EXPECT_FALSE(copy.removed);
}

// Hits add up against a health of 5, and the one that uses it up removes the stack: 4 leaves 1,
// then 1 finishes it. Even that last hit returns false, so callers must look at removed or
// hurtMarked to learn that something happened.
TEST_F(ItemEntityTest, HealthFiveFallsToAnyDamageAndHurtIsNeverReportedAsTaken) {
    struct Case {
        const char* name;
        std::vector<int32_t> hits;
    };
    for (const Case& c : {Case{"five hits of 1", {1, 1, 1, 1, 1}}, Case{"lava's 4, then burning", {4, 1}},
                          Case{"one hit of 5", {5}}}) {
        SCOPED_TRACE(c.name);
        auto item = drop(player->pos);
        for (size_t i = 0; i < c.hits.size(); ++i) {
            // Checked before each hit, so a stack that goes too early fails here and not just at
            // the end.
            EXPECT_FALSE(item->removed);
            EXPECT_FALSE(item->hurt(kHit, c.hits[i]));
        }
        EXPECT_TRUE(item->removed);
        EXPECT_TRUE(item->hurtMarked);
    }
    // Burning ignores fire immunity.
    auto item = drop(player->pos);
    // The immunity flag does not shield a stack from burn(): five calls of 1 use up the health of
    // 5.
    item->fireImmune = true;
    for (int32_t i = 0; i < 5; ++i) {
        item->burn(1);
    }
    EXPECT_TRUE(item->removed);
}

TEST_F(ItemEntityTest, LavaThrowsTheStackUpWithAFizz) {
    const TilePos at(4, 64, 4);
    world.fill(at, at, FullTile(Tile::stillLava->id, 0));
    auto item = drop(Vec3(4.5f, 64.2f, 4.5f));
    // With the starting motion cleared, any upward speed after the tick must come from the lava.
    item->motion = Vec3();
    item->tick();
    EXPECT_GT(item->motion.y, 0.0f);
    // The ASSERT also guards sounds[0] below. The pitch is checked as a range because it varies
    // from one fizz to the next.
    ASSERT_EQ(effects.soundNames(), std::vector<std::string>{"random.fizz"});
    EXPECT_FLOAT_EQ(effects.sounds[0].volume, 0.4f);
    EXPECT_GE(effects.sounds[0].pitch, 2.0f);
    EXPECT_LE(effects.sounds[0].pitch, 2.4f);
}

TEST_F(ItemEntityTest, StacksNeverMergeAndSlideFurtherOnSlipperyTiles) {
    // Two stacks of the same item, 0.2 apart, would be the first candidates for merging; after 40
    // ticks both still exist with their own counts.
    auto left = drop(Vec3(4.5f, 64.2f, 4.5f), 3);
    auto right = drop(Vec3(4.7f, 64.2f, 4.5f), 5);
    for (int32_t i = 0; i < 40; ++i) {
        left->tick();
        right->tick();
    }
    EXPECT_FALSE(left->removed);
    EXPECT_FALSE(right->removed);
    EXPECT_EQ(left->item.count, 3);
    EXPECT_EQ(right->item.count, 5);

    // Each call relays the whole floor, drops a new item with the same sideways push and returns
    // how far it got in 60 ticks, so the tile underfoot is the one thing that differs.
    auto slide = [&](const Tile& floor) {
        world.fill({-16, 63, -16}, {31, 63, 31}, FullTile(floor.id, 0));
        auto item = drop(Vec3(8.5f, 64.125f, 8.5f)); // the box on the floor
        item->motion = Vec3(0.3f, 0.0f, 0.0f);
        for (int32_t i = 0; i < 60; ++i) {
            item->tick();
        }
        return item->pos.x - 8.5f;
    };
    const float onStone = slide(*Tile::stone);
    const float onIce = slide(*Tile::ice);
    EXPECT_GT(onIce, onStone * 2.0f) << onStone << " " << onIce;
}

// Health is written as a short that holds the sign-extended low byte, and loading takes that byte
// as unsigned again: 200 is stored as -56 and comes back as 200, 128 as -128 and back. The values
// on both sides of 127 guard that conversion. Health 0 loads without removing the stack.
TEST_F(ItemEntityTest, SaveKeepsHealthAsTheLowByteAndAgeAndOwner) {
    for (const int32_t health : {0, 5, 127, 128, 200, 255}) {
        SCOPED_TRACE(health);
        auto item = drop(player->pos, 7);
        item->health = health;
        item->age = 1234;
        item->setOwner(*player);
        CompoundTag tag;
        item->addAdditionalSaveData(tag);
        EXPECT_TRUE(tag.contains("Health", Tag::Short));
        EXPECT_EQ(tag.getShort("Health"), static_cast<int8_t>(health)) << "200 is stored as -56";
        EXPECT_EQ(tag.getInt64("OwnerID"), player->uniqueId);

        ItemEntity loaded(*world.region);
        loaded.readAdditionalSaveData(tag);
        EXPECT_EQ(loaded.health, health);
        EXPECT_EQ(loaded.age, 1234);
        EXPECT_EQ(loaded.item.count, 7);
        EXPECT_EQ(loaded.getSourceUniqueId(), player->uniqueId);
        EXPECT_FALSE(loaded.removed);
        EXPECT_EQ(loaded.pickupDelay, 0) << "not saved";
    }
}

// Three ways to end up without a stack: an empty one passed to the constructor, a tag with no
// Item, and an Item with a count of 0. Each sets removed straight away, with no tick needed.
TEST_F(ItemEntityTest, ANullStackRemovesTheEntityAtConstructionAndOnLoad) {
    ItemEntity empty(*world.region, 8.5f, 64.0f, 8.5f, ItemInstance());
    EXPECT_TRUE(empty.removed);

    CompoundTag noItem;
    ItemEntity missing(*world.region);
    missing.readAdditionalSaveData(noItem);
    EXPECT_TRUE(missing.removed);

    CompoundTag unknown;
    auto stack = std::make_unique<CompoundTag>();
    stack->putShort("id", 4000 - 4096);
    stack->putByte("Count", 0);
    unknown.putCompound("Item", std::move(stack));
    ItemEntity invalid(*world.region);
    invalid.readAdditionalSaveData(unknown);
    EXPECT_TRUE(invalid.removed);
}

TEST_F(ItemEntityTest, AStackSavedAt5999DespawnsOnItsFirstTickAfterLoading) {
    CompoundTag tag;
    auto item = drop(player->pos);
    item->age = 5999;
    item->addAdditionalSaveData(tag);
    ItemEntity loaded(*world.region);
    loaded.readAdditionalSaveData(tag);
    // Away from the player and above the floor, so age is what ends it: 5999 plus this one tick
    // reaches 6000.
    loaded.setPos(Vec3(20.5f, 64.0f, 20.5f));
    EXPECT_FALSE(loaded.removed);
    loaded.tick();
    EXPECT_TRUE(loaded.removed);
}

TEST_F(ItemEntityTest, TheAddPacketCarriesTheStackAndItsMotion) {
    auto item = drop(Vec3(4.5f, 64.125f, 4.5f), 9);
    const std::unique_ptr<Packet> packet = item->getAddPacket();
    // The cast gives null for any other packet type, which the ASSERT catches before the fields
    // are read. The pointer looks into packet, which has to outlive it.
    const auto* add = dynamic_cast<const AddItemEntityPacket*>(packet.get());
    ASSERT_NE(add, nullptr);
    // The item was not added to a level, yet the packet must already carry a real id.
    EXPECT_NE(add->id, -1);
    EXPECT_EQ(add->id, item->uniqueId);
    EXPECT_EQ(add->pos, item->pos);
    EXPECT_EQ(add->motion, item->motion);
    // No tick has run, so this is the upward speed the constructor gave the item.
    EXPECT_FLOAT_EQ(add->motion.y, 0.2f);
    EXPECT_EQ(add->item.count, 9);
}
