/*
 * Drives GameMode through breaking, placing, using and attacking in a small test level, and reads
 * the outcome from tiles, health, GameMode's fields and recorded packets, sounds and vibrations.
 * The fixture joins one PlayerWorld to one GameMode, and its subclasses choose between client and
 * host and between game types. Each call to continueDestroyBlock or continueBuildBlock stands for
 * one tick with the button held. Progress, delays and the selected tile carry over between calls,
 * so their number and order matter.
 */
#include "game/GameMode.h"

#include "game/Vibration.h"
#include "support/PlayerWorld.h"
#include "support/ScopedItem.h"
#include "support/ScopedTile.h"
#include "support/TestLevel.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/item/Item.h"
#include "world/level/Level.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A tile that breaks at a set share per tick and counts its uses.
class TimedTile : public Tile {
public:
    TimedTile(int id, float speed) : Tile(id, *Material::stone), speed(speed) {}
    float getDestroyProgress(Player&) const override { return speed; }
    // Counts every call, even when usable is false and the tile reports that nothing was done. The
    // counter is mutable because use is const.
    bool use(Player&, int, int, int) const override {
        ++uses;
        return usable;
    }
    float speed;
    bool usable = false;
    mutable int uses = 0;
};

// Keeps the requested durations in order instead of running a motor, so a test can check both how
// often and how long.
class CountingVibration : public Vibration {
public:
    void vibrate(int32_t ms) override { calls.push_back(ms); }
    std::vector<int32_t> calls;
};

class GameModeTest : public testing::Test {
protected:
    explicit GameModeTest(bool client = true, int32_t gameType = 0)
        : world(client, gameType), mode(world.sender, &world.world.level, sounds, vibration) {
        world.player->onGround = true;
    }

    TileSource& region() { return *world.world.region; }
    Player& player() { return *world.player; }
    // Counts over everything sent since the record was last cleared, so the numbers grow through a
    // test and are not per call.
    int actions(int32_t action) const {
        int n = 0;
        for (const RecordingPacketSender::Sent* sent : world.sender.of<PlayerActionPacket>()) {
            n += sent->as<PlayerActionPacket>()->action == action ? 1 : 0;
        }
        return n;
    }
    int removals() const { return static_cast<int>(world.sender.of<RemoveBlockPacket>().size()); }

    // The mode is built from the world, the sounds and the vibration, so these must stay declared
    // before it. Members are constructed in this order and destroyed in reverse, which keeps them
    // alive as long as the mode.
    PlayerWorld world;
    RecordingSoundPlayer sounds;
    CountingVibration vibration;
    GameMode mode;
};

class CreativeGameModeTest : public GameModeTest {
protected:
    CreativeGameModeTest() : GameModeTest(true, 1) {}
};

class HostGameModeTest : public GameModeTest {
protected:
    HostGameModeTest() : GameModeTest(false, 0) {}
};

TEST_F(GameModeTest, AQuarterPerTickBreaksOnTheFourthTickThenTheNextTileWaitsFive) {
    ScopedTile<TimedTile> tile(ScopedTileSlot::spareId(), 0.25f);
    region().setTileAndData(8, 64, 8, FullTile(static_cast<TileID>(tile->id)), 3);
    region().setTileAndData(9, 64, 8, FullTile(static_cast<TileID>(tile->id)), 3);

    mode.continueDestroyBlock(player(), 8, 64, 8, 1);
    EXPECT_EQ(actions(PlayerActionPacket::StartDestroyBlock), 1) << "the first call selects it";
    EXPECT_EQ(mode.destroyProgress, 0.0f);
    // Progress goes to 0.25, 0.5 and 0.75, so the tile still stands. The selecting call before
    // this loop added nothing, which is why breaking takes five calls in all.
    for (int i = 0; i < 3; ++i) {
        mode.continueDestroyBlock(player(), 8, 64, 8, 1);
    }
    EXPECT_EQ(region().getTile(8, 64, 8), tile->id);
    ASSERT_EQ(sounds.sounds.size(), 1u) << "the step sound on the first of the four";
    EXPECT_FLOAT_EQ(sounds.sounds[0].x, 8.5f);
    EXPECT_FLOAT_EQ(sounds.sounds[0].volume, (tile->soundType->volume + 1.0f) * 0.125f);
    EXPECT_FLOAT_EQ(sounds.sounds[0].pitch, tile->soundType->pitch * 0.5f);
    // The fourth quarter brings progress to 1, which removes the tile, sends one removal and one
    // stop, and vibrates once.
    mode.continueDestroyBlock(player(), 8, 64, 8, 1);
    EXPECT_EQ(region().getTile(8, 64, 8), 0);
    EXPECT_EQ(removals(), 1);
    EXPECT_EQ(actions(PlayerActionPacket::StopDestroyBlock), 1);
    EXPECT_EQ(vibration.calls, std::vector<int32_t>{24});

    // The wait set by the break uses up these five calls without selecting the new tile. The sixth
    // call is the first to select it.
    for (int i = 0; i < 5; ++i) {
        mode.continueDestroyBlock(player(), 9, 64, 8, 1);
    }
    EXPECT_EQ(actions(PlayerActionPacket::StartDestroyBlock), 1) << "five ticks of waiting";
    mode.continueDestroyBlock(player(), 9, 64, 8, 1);
    EXPECT_EQ(actions(PlayerActionPacket::StartDestroyBlock), 2);
}

TEST_F(GameModeTest, HasteAndMiningFatigueScaleTheSpeed) {
    struct Case {
        int32_t effect; // 0: none
        int32_t amplifier;
        float expected;
    };
    // Each effect level multiplies the speed again, and amplifier 0 is the first level. Effect 3
    // has a factor of 1.2, so amplifier 1 gives 0.5 * 1.2 * 1.2 = 0.72. Effect 4 has 0.7, so
    // amplifier 1 gives 0.5 * 0.7 * 0.7 = 0.245.
    const std::vector<Case> cases = {{0, 0, 0.5f}, {3, 0, 0.6f}, {4, 1, 0.245f}, {3, 1, 0.72f}};
    ScopedTile<TimedTile> tile(ScopedTileSlot::spareId(), 0.5f);
    region().setTileAndData(8, 64, 8, FullTile(static_cast<TileID>(tile->id)), 3);
    for (const Case& c : cases) {
        // Removes both effects, so that the one from the previous case does not multiply into this
        // one.
        for (int32_t id : {3, 4}) {
            player().removeEffect(id);
        }
        if (c.effect != 0) {
            player().addEffect(ActiveMobEffect(c.effect, 1000, c.amplifier));
        }
        // Presents the tile as already selected, with no progress and no wait. The single call
        // below then adds exactly one tick of progress instead of spending itself on selecting.
        mode.destroyingBlock = TilePos(8, 64, 8);
        mode.destroyProgress = 0.0f;
        mode.destroyDelay = 0;
        mode.continueDestroyBlock(player(), 8, 64, 8, 1);
        EXPECT_NEAR(mode.destroyProgress, c.expected, 1e-5f)
            << "effect " << c.effect << " amplifier " << c.amplifier;
    }
}

TEST_F(GameModeTest, AStopKeepsTheTileSelectedAndAStartOnlySendsWhileNothingProgressed) {
    ScopedTile<TimedTile> tile(ScopedTileSlot::spareId(), 0.25f);
    region().setTileAndData(8, 64, 8, FullTile(static_cast<TileID>(tile->id)), 3);
    mode.startDestroyBlock(player(), 8, 64, 8, 1);
    // This call selects the tile and sends the second start, after the one from startDestroyBlock.
    // Only the next call adds progress.
    mode.continueDestroyBlock(player(), 8, 64, 8, 1);
    mode.continueDestroyBlock(player(), 8, 64, 8, 1);
    EXPECT_GT(mode.destroyProgress, 0.0f);
    mode.startDestroyBlock(player(), 8, 64, 8, 1);
    EXPECT_EQ(actions(PlayerActionPacket::StartDestroyBlock), 2) << "a start while progressing sends nothing";

    mode.stopDestroyBlock(player());
    EXPECT_EQ(actions(PlayerActionPacket::AbortDestroyBlock), 1);
    EXPECT_EQ(mode.destroyProgress, 0.0f);
    // The selection outlives the stop, so the next call adds 0.25 at once. Had it been cleared,
    // that call would only select the tile again and progress would stay at zero.
    EXPECT_EQ(mode.destroyingBlock, TilePos(8, 64, 8));
    mode.continueDestroyBlock(player(), 8, 64, 8, 1);
    EXPECT_FLOAT_EQ(mode.destroyProgress, 0.25f) << "the same tile goes on from zero without a new start";
}

TEST_F(GameModeTest, ABowCannotStartBreaking) {
    ScopedItem<Item> item(261);
    // Item::bow is a static shared with other tests. It has to be put back before the scoped item
    // goes away, or it would be left pointing at a destroyed object.
    Item* const registered = Item::bow;
    Item::bow = &*item;
    // One tick is enough for full progress, so a tile left standing is not explained by slow
    // breaking.
    ScopedTile<TimedTile> tile(ScopedTileSlot::spareId(), 1.0f);
    region().setTileAndData(8, 64, 8, FullTile(static_cast<TileID>(tile->id)), 3);
    ItemInstance bow(*Item::bow);
    player().inventory.setItem(9, &bow);
    player().inventory.linkSlot(0, 9);
    mode.startDestroyBlock(player(), 8, 64, 8, 1);
    Item::bow = registered;
    EXPECT_TRUE(world.sender.sent.empty());
    EXPECT_EQ(region().getTile(8, 64, 8), tile->id);
}

TEST_F(GameModeTest, TheNoBreakingRuleLeavesOnlyLeavesAndPlants) {
    world.world.level.adventureSettings.immutableWorld = true;
    struct Case {
        const Tile* tile;
        bool breaks;
    };
    const std::vector<Case> cases = {
        {Tile::leaves, true}, {Tile::leaves2, true}, {Tile::flower1, true}, {Tile::stone, false}};
    int x = 0;
    for (const Case& c : cases) {
        ASSERT_NE(c.tile, nullptr);
        region().setTileAndData(x, 64, 0, FullTile(static_cast<TileID>(c.tile->id)), 3);
        // Drops the packets of the previous case, so removals() counts this one alone.
        world.sender.sent.clear();
        EXPECT_EQ(mode.destroyBlock(player(), x, 64, 0, 1), c.breaks) << c.tile->descriptionId;
        EXPECT_EQ(region().getTile(x, 64, 0) == 0, c.breaks) << c.tile->descriptionId;
        EXPECT_EQ(removals(), c.breaks ? 1 : 0) << c.tile->descriptionId << ": no packets when refused";
        ++x;
    }
}

TEST_F(CreativeGameModeTest, HoldingTheButtonBreaksATileEveryFiveTicks) {
    for (int x = 0; x < 8; ++x) {
        region().setTileAndData(x, 64, 0, FullTile(static_cast<TileID>(Tile::stone->id)), 3);
    }
    mode.startDestroyBlock(player(), 0, 64, 0, 1);
    EXPECT_EQ(region().getTile(0, 64, 0), 0) << "at once";
    // x is the next tile still standing. The press takes tile 0, then tile 1 breaks on tick 5 and
    // tile 2 on tick 10, which leaves x at 3.
    int x = 1;
    for (int tick = 1; tick <= 10; ++tick) {
        mode.continueDestroyBlock(player(), x, 64, 0, 1);
        if (region().getTile(x, 64, 0) == 0) {
            EXPECT_EQ(tick % 5, 0) << "broke on tick " << tick;
            ++x;
        }
    }
    EXPECT_EQ(x, 3) << "two more in ten ticks";
    EXPECT_EQ(removals(), 3);
}

// The repeats place: the tile is worked by the press only, so that a
// screen it opens does not open again under the held button.
TEST_F(GameModeTest, AHeldBuildRepeatsEveryFourTicksWithoutWorkingTheTile) {
    ScopedTile<TimedTile> tile(ScopedTileSlot::spareId(), 0.0f);
    // The tile accepts the use, so the press is answered by the tile itself and returns true.
    tile->usable = true;
    region().setTileAndData(8, 64, 8, FullTile(static_cast<TileID>(tile->id)), 3);
    EXPECT_TRUE(mode.startBuildBlock(player(), 8, 64, 8, 1));
    for (int tick = 1; tick <= 8; ++tick) {
        mode.continueBuildBlock(player(), 8, 64, 8, 1);
    }
    EXPECT_EQ(tile->uses, 1) << "the press only";
    EXPECT_EQ(world.sender.of<UseItemPacket>().size(), 3u) << "the first tick, then ticks 4 and 8";

    // Held with a block, the repeats place it.
    ItemInstance dirt(*Tile::dirt, 3, 0);
    player().inventory.setItem(9, &dirt);
    player().inventory.linkSlot(0, 9);
    world.world.level.hitResult = HitResult(TilePos(8, 64, 8), 1, Vec3(8.5f, 65.0f, 8.5f));
    // Four calls cover one full repeat interval, so one repeat must fall among them.
    for (int tick = 1; tick <= 4; ++tick) {
        mode.continueBuildBlock(player(), 8, 64, 8, 1);
    }
    EXPECT_EQ(region().getTile(8, 65, 8), Tile::dirt->id);
    EXPECT_EQ(tile->uses, 1);
}

TEST_F(CreativeGameModeTest, PlacingKeepsTheStack) {
    region().setTileAndData(8, 64, 8, FullTile(static_cast<TileID>(Tile::stone->id)), 3);
    ItemInstance dirt(*Tile::dirt, 3, 0);
    // Slot 9 holds the stack and is linked to slot 0, which makes it the selected item checked
    // below.
    player().inventory.setItem(9, &dirt);
    player().inventory.linkSlot(0, 9);
    // Face 1 is the top of the tile: the hit lies at height 65, and the dirt goes into the cell
    // above, at (8, 65, 8).
    world.world.level.hitResult = HitResult(TilePos(8, 64, 8), 1, Vec3(8.5f, 65.0f, 8.5f));
    EXPECT_TRUE(mode.buildBlock(player(), 8, 64, 8, 1));
    EXPECT_EQ(region().getTile(8, 65, 8), Tile::dirt->id);
    ASSERT_NE(player().getSelectedItem(), nullptr);
    EXPECT_EQ(player().getSelectedItem()->count, 3);
    EXPECT_EQ(player().getSelectedItem()->aux, 0);
}

TEST_F(GameModeTest, TheBarrierRefusesEveryUseButTheClientStillReportsIt) {
    ASSERT_NE(Tile::invisible, nullptr);
    region().setTileAndData(8, 64, 8, FullTile(static_cast<TileID>(Tile::invisible->id)), 3);
    ItemInstance dirt(*Tile::dirt, 3, 0);
    EXPECT_FALSE(mode.useItemOn(player(), &dirt, TilePos(8, 64, 8), 1, Vec3(8.5f, 65.0f, 8.5f)));
    // A full stack and an empty cell above show that nothing was placed, although the packet was
    // sent.
    EXPECT_EQ(dirt.count, 3);
    EXPECT_EQ(region().getTile(8, 65, 8), 0);
    ASSERT_EQ(world.sender.sent.size(), 1u);
    EXPECT_NE(world.sender.sent[0].as<UseItemPacket>(), nullptr);
}

TEST_F(GameModeTest, PickRangeFollowsTheInputModeThenTheGameType) {
    PlayerWorld creative(true, 1);
    struct Case {
        const Player* player;
        int32_t input;
        float reach;
    };
    // A gamepad gives 5.6 even to the creative player, who reaches 12 under input 2, so the input
    // mode is decided before the game type. With no player at all the reach is 12 here, as for
    // creative.
    const std::vector<Case> cases = {
        {&player(), GameMode::kInputMouseAndKeyboard, 5.7f},
        {creative.player.get(), GameMode::kInputGamePad, 5.6f},
        {&player(), 2, 5.0f},
        {creative.player.get(), 2, 12.0f},
        {nullptr, 0, 12.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(mode.getPickRange(c.player, c.input), c.reach) << "input " << c.input;
    }
}

TEST_F(HostGameModeTest, TheLevelsRulesProtectPlayersFromAttacks) {
    auto other = TestPlayer::make(world.world.level, "tova", 8);
    // The region is borrowed from the world, which outlives this second player. The position puts
    // them one block from where tiles are placed in the other tests.
    other->region = world.world.region.get();
    other->setPos(Vec3(9.0f, 65.0f, 8.0f));
    const float before = other->getHealth();
    world.world.level.adventureSettings.noPvP = true;
    mode.attack(player(), *other);
    EXPECT_EQ(other->getHealth(), before);
    // The same attack with only the rule changed. Without this second half, the test would also
    // pass if attack never hurt anyone.
    world.world.level.adventureSettings.noPvP = false;
    mode.attack(player(), *other);
    EXPECT_LT(other->getHealth(), before);
}

} // namespace
