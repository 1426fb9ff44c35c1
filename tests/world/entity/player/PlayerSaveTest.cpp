/*
 * Saves a player into a compound tag, reads it into another player, and then gives the reader tags
 * that are incomplete, mistyped or out of range. A value that is missing or cannot be used falls
 * back either to what the player already had or to a fixed value, depending on the key. Some state
 * is not read but worked out afterwards, such as the experience requirement from the level and the
 * creative abilities from the game type.
 */
#include "world/entity/player/Player.h"

#include "nbt/CompoundTag.h"
#include "nbt/FloatTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "support/PlayerWorld.h"
#include "support/TestEntity.h"
#include "world/entity/ai/attributes/AttributeInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kCobblestone = 4;

// RideID is not in the list because it is written only while the player rides.
const char* const kPlayerKeys[] = {"Inventory",    "Sleeping",        "SleepTimer",  "BedPositionX",
                                   "BedPositionY", "BedPositionZ",    "SpawnX",      "SpawnY",
                                   "SpawnZ",       "EnchantmentSeed", "PlayerLevel", "PlayerLevelProgress",
                                   "DimensionId",  "abilities"};

} // namespace

TEST(PlayerSaveTest, WritesThePlayerKeysAndReadsThemBack) {
    PlayerWorld host;
    Player& player = *host.player;
    // The stack lands in slot 9 and is linked to hot-bar entry 0, which is why the loaded player
    // is asked for item 0.
    ItemInstance cobble(kCobblestone, 12, 0);
    ASSERT_TRUE(player.inventory.add(cobble));
    player.respawnPosition = TilePos(3, 70, -4);
    player.enchantmentSeed = 1234;
    player.preparedDimensionId = 1;
    player.abilities.flySpeed = 0.07f;
    player.addLevels(3);

    CompoundTag tag;
    player.addAdditionalSaveData(tag);
    for (const char* key : kPlayerKeys) {
        EXPECT_TRUE(tag.contains(key)) << key;
    }
    EXPECT_FALSE(tag.contains("RideID")) << "not riding";
    // The types matter as well as the names, since the reader passes over a value of the wrong
    // type, as an int flySpeed shows in the next test.
    EXPECT_TRUE(tag.contains("Inventory", Tag::List));
    EXPECT_TRUE(tag.contains("SleepTimer", Tag::Short));
    EXPECT_TRUE(tag.contains("PlayerLevelProgress", Tag::Float));
    const CompoundTag& saved = tag.getCompound("abilities");
    for (const char* flag : {"invulnerable", "flying", "mayfly", "instabuild"}) {
        EXPECT_TRUE(saved.contains(flag, Tag::Byte)) << flag;
    }
    EXPECT_TRUE(saved.contains("flySpeed", Tag::Float));
    EXPECT_TRUE(saved.contains("walkSpeed", Tag::Float));
    EXPECT_EQ(tag.getInt("PlayerLevel"), 3);

    PlayerWorld other;
    Player& loaded = *other.player;
    loaded.readAdditionalSaveData(tag);
    EXPECT_EQ(loaded.inventory.getItem(0)->count, 12);
    EXPECT_EQ(loaded.respawnPosition, TilePos(3, 70, -4));
    EXPECT_EQ(loaded.enchantmentSeed, 1234);
    EXPECT_EQ(loaded.getLevel(), 3);
    // Level 3 needs 7 + 3 * 2 = 13.
    EXPECT_EQ(loaded.getXpNeededForNextLevel(), 13) << "the requirement follows the loaded level";
    EXPECT_EQ(loaded.getDimensionId(), 1);
    EXPECT_FLOAT_EQ(loaded.abilities.flySpeed, 0.07f);
    EXPECT_FALSE(loaded.sleeping);

    // Riding writes the vehicle's id, which comes back pending.
    TestEntity boat(*host.world.region, 0x5A);
    ASSERT_TRUE(player.startRiding(boat));
    CompoundTag riding;
    player.addAdditionalSaveData(riding);
    EXPECT_EQ(riding.getInt64("RideID"), boat.uniqueId);
    // Reading restores only the id. The vehicle itself is looked for later, when tickWorld handles
    // the pending ride.
    loaded.readAdditionalSaveData(riding);
    EXPECT_EQ(loaded.pendingRideId, boat.uniqueId);
}

TEST(PlayerSaveTest, MissingOrMistypedKeysKeepTheStatedFallbacks) {
    PlayerWorld host(false, 1);
    Player& player = *host.player;
    // These values show what is kept and what is reset: without its keys the respawn position
    // stays, while a bed that lacks one coordinate goes back to 0, 0, 0.
    player.respawnPosition = TilePos(1, 2, 3);
    player.bedPosition = TilePos(5, 5, 5);
    player.abilities.flySpeed = 0.2f;
    player.abilities.walkSpeed = 0.3f;

    CompoundTag tag;
    tag.putByte("Sleeping", 1);
    tag.putShort("SleepTimer", 50);
    tag.putInt("BedPositionX", 9);
    tag.putInt("BedPositionY", 9);
    // No "BedPositionZ": awake, without a bed.
    tag.putInt("DimensionId", 2);
    auto abilities = std::make_unique<CompoundTag>();
    abilities->putByte("invulnerable", 0);
    abilities->putInt("flySpeed", 1);
    tag.putCompound("abilities", std::move(abilities));
    // Remembered before reading, since the 2 in the tag must leave it unchanged.
    const int32_t dimension = player.getDimensionId();
    player.readAdditionalSaveData(tag);
    EXPECT_FALSE(player.sleeping);
    EXPECT_EQ(player.bedPosition, TilePos(0, 0, 0));
    EXPECT_EQ(player.respawnPosition, TilePos(1, 2, 3));
    EXPECT_EQ(player.getDimensionId(), dimension) << "only 0 or 1 is taken";
    EXPECT_FLOAT_EQ(player.abilities.flySpeed, 0.2f) << "an int flySpeed leaves both speeds";
    EXPECT_FLOAT_EQ(player.abilities.walkSpeed, 0.3f);
    EXPECT_TRUE(player.abilities.invulnerable) << "the creative rule is applied last";
    EXPECT_TRUE(player.abilities.mayfly);
}

TEST(PlayerSaveTest, ASavedSleeperGoesBackToBedWithAFreshTimer) {
    PlayerWorld client(true);
    Player& player = *client.player;
    CompoundTag tag;
    tag.putByte("Sleeping", 1);
    tag.putShort("SleepTimer", 50);
    tag.putInt("BedPositionX", 4);
    tag.putInt("BedPositionY", 64);
    tag.putInt("BedPositionZ", 6);
    player.readAdditionalSaveData(tag);
    EXPECT_TRUE(player.sleeping);
    // The saved 50 is not taken over; sleep starts again from 0.
    EXPECT_EQ(player.sleepTimer, 0);
    EXPECT_EQ(player.bedPosition, TilePos(4, 64, 6));
    // The sleeping state and the bed are held twice, in the fields and in entityData. Loading has
    // to set both, or the two would disagree.
    EXPECT_TRUE(player.entityData.getFlag(Player::kDataPlayerFlags, Player::kPlayerFlagSleeping));
    EXPECT_EQ(player.entityData.getPos(Player::kDataBedPosition), TilePos(4, 64, 6));
}

TEST(PlayerSaveTest, ALoadedLevelAndProgressAreKeptInRangeSoThatExperienceEnds) {
    struct Case {
        int32_t level;
        float progress;
        int32_t expectedLevel;
        float expectedProgress;
    };
    // Levels are kept within 0 to 24791 and progress within 0 to 1. Infinity and 1.5 become 1, but
    // NaN becomes 0: it compares false with every number, so a plain range check can let it
    // through.
    const Case cases[] = {
        {20, 0.5f, 20, 0.5f},
        {2000000000, 0.5f, 24791, 0.5f},
        {-5, 0.0f, 0, 0.0f},
        {3, std::numeric_limits<float>::infinity(), 3, 1.0f},
        {3, std::numeric_limits<float>::quiet_NaN(), 3, 0.0f},
        {3, 1.5f, 3, 1.0f},
    };
    for (const Case& c : cases) {
        PlayerWorld host;
        Player& player = *host.player;
        CompoundTag tag;
        tag.putInt("PlayerLevel", c.level);
        tag.putFloat("PlayerLevelProgress", c.progress);
        player.readAdditionalSaveData(tag);
        EXPECT_EQ(player.getLevel(), c.expectedLevel) << c.level;
        EXPECT_FLOAT_EQ(player.getAttribute(Player::experienceAttribute).getCurrentValue(),
                        c.expectedProgress)
            << c.progress;
        // The requirement belongs to the corrected level, not the one in the tag: -5 ends up with
        // the 7 of level 0.
        EXPECT_EQ(player.getXpNeededForNextLevel(), Player::xpNeededForLevel(c.expectedLevel));
        // The call has to return at all, which is why level and progress must be in range before
        // points are turned into levels.
        player.addExperience(1000000);
        EXPECT_GE(player.getLevel(), c.expectedLevel);
        const float progress = player.getAttribute(Player::experienceAttribute).getCurrentValue();
        // NaN fails both comparisons, so this catches it too.
        EXPECT_TRUE(progress >= 0.0f && progress <= 1.0f) << progress;
    }
}
