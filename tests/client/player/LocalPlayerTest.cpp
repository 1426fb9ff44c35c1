/*
 * Drives a LocalPlayer through loading, movement, items, screens, damage and boats, and checks
 * what it changes and what it reports. The fixture builds a small world with a player in it; tests
 * then feed it real key events through the client, write its movement input directly, or call its
 * methods. Results are read from the player's fields, the recorded packets, the telemetry log, the
 * session events and the list of shown screens. These logs outlive a rebuilt player, so a test
 * that builds several clears them in between. A client copy leaves decisions to its host, hence
 * the many paired cases.
 */
#include "client/player/LocalPlayer.h"

#include "client/Options.h"
#include "client/gui/screens/InBedScreen.h"
#include "client/input/MoveInputHandler.h"
#include "client/online/SnoopClient.h"
#include "support/ChunkNeighborhood.h"
#include "support/InputClient.h"
#include "support/RecordingPacketSender.h"
#include "support/ScopedItem.h"
#include "support/TelemetryLog.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/item/Boat.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/FoodItem.h"
#include "world/item/Item.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/EnchantingTableEntity.h"
#include "world/level/tile/entity/SignTileEntity.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A screen that a hurt closes.
class HurtClosedScreen : public InputNotingScreen {
public:
    using InputNotingScreen::InputNotingScreen;
    bool closeOnPlayerHurt() const override { return true; }
};

// A local player of the input test client in a neighbourhood of chunks (a
// host's or a client copy), standing on stone at y 63 unless the test wants
// air, its packets recorded. An open screen keeps the input from recomputing
// the movement, so the tests write the movement themselves.
class LocalPlayerTest : public InputClientTest {
protected:
    void SetUp() override {
        InputClientTest::SetUp();
        // The log is shared by the whole process, so events of an earlier test would show up in
        // this one's counts.
        TelemetryEvents::localLog().clear();
    }
    // The player goes before the world because its region pointer and its level belong to the
    // world.
    void TearDown() override {
        local.reset();
        world.reset();
        InputClientTest::TearDown();
    }

    // Replaces player and world, so a test may call it once per case; references to the previous
    // player dangle afterwards. Recorded packets and telemetry are kept. Without a screen the
    // client recomputes the movement from the keys, which keys() needs; with one, values written
    // into moves() stay, which step() needs.
    LocalPlayer& make(bool clientCopy = false, bool ground = true, int radius = 1, bool screen = true) {
        local.reset();
        // With no key remembered as down, the next hold() of a pressed key sends a fresh press.
        held.clear();
        world = std::make_unique<ChunkNeighborhood>(
            ChunkNeighborhood::Options{.radius = radius, .clientLevel = clientCopy});
        world->level.packetSender = &sender;
        if (ground) {
            // Stone fills y 0 to 62, so its top face is at y 63. The span of x and z from -16 to
            // 31 is the 3 by 3 chunks around the player's, whatever the radius.
            world->fill(TilePos(-16, 0, -16), TilePos(31, 62, 31), FullTile(Tile::stone->id));
        }
        local = std::make_unique<LocalPlayer>(world->level, sender, 0, client.get());
        // Borrowed from the neighbourhood, which stays the owner.
        local->region = world->region.get();
        // The position is that of the eyes, so the eye height is added to set the feet on the
        // stone at 63.
        local->setPos(Vec3(8.5f, 63.0f + Player::kEyeHeight, 8.5f));
        // No movement is left over from the placement for the first tick to see.
        local->posOld = local->pos;
        local->onGround = ground;
        // Past the first chunk tick, which would spawn and decorate.
        for (int x = -radius; x <= radius; ++x) {
            for (int z = -radius; z <= radius; ++z) {
                world->chunk(x, z).firstTickPhase = 2;
            }
        }
        if (screen) {
            showScreen();
        } else {
            client->setScreen(nullptr);
        }
        return *local;
    }
    // One movement step from held keys: forward ("button.up") and jump.
    void keys(bool forward, bool jump = false) {
        // The buttons are queued first, tick() lets the client turn them into movement input, and
        // aiStep() then acts on it. In another order the player would step on the input of the
        // previous call. One call is thus one tick of a double-tap window.
        hold("button.up", forward);
        hold("button.jump", jump);
        tick();
        local->aiStep();
    }
    void hold(const std::string& name, bool down) {
        // Sends an event only on a change, so a key held over several calls is pressed once. An
        // unknown name starts as up in the map, and releasing it sends nothing.
        if (held[name] != down) {
            down ? press(name) : release(name);
            held[name] = down;
        }
    }
    MoveInput& moves() { return input().getMoveInput(); }
    // One movement step with forward at `forward` and jump as given.
    // One movement step of a player standing on the ground (the empty test
    // world has none, so the step itself lets it fall).
    void step(float forward, bool jump = false) {
        moves().ya = forward;
        moves().jumping = jump;
        // Set again before each step, since the step may have let the player fall; without it the
        // next one would run as if in the air.
        local->onGround = true;
        local->aiStep();
    }
    // Picks the recorded packets of type P in sending order. The pointers lead into the recorded
    // packets, so they must not be used after sender.sent is cleared.
    template <typename P>
    std::vector<const P*> sent() const {
        std::vector<const P*> found;
        for (const auto& packet : sender.sent) {
            if (const P* typed = packet.template as<P>()) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // `key` of the logged events of that name.
    std::vector<double> telemetry(const std::string& name, const std::string& key = "Type") const {
        if (local != nullptr) {
            // Pending events are flushed before reading. A test may have destroyed the player
            // already, and then the log is read as it stands.
            TelemetryLog::flush(*local);
        }
        return TelemetryLog::values(name, key);
    }

    std::map<std::string, bool> held;
    // Declared ahead of the world and the player, which hold references to it, so it is destroyed
    // after them.
    RecordingPacketSender sender;
    std::unique_ptr<ChunkNeighborhood> world;
    std::unique_ptr<LocalPlayer> local;
};

// Loading progress and readiness are separate: with radius 4, which is 9 by 9 or 81 chunks,
// progress reaches 1 in three cases, but just the placed host player gets to kReady.
TEST_F(LocalPlayerTest, LoadsItsSurroundingsThenStartsOnlyOnAHostThatPlacedIt) {
    const struct {
        const char* name;
        int radius;
        bool clientCopy;
        bool placed;
        int32_t state;
        float progress;
    } cases[] = {
        {"a few chunks loaded", 1, false, true, LocalPlayer::kWaitingForWorld, 18.0f / 114.0f},
        {"all loaded and placed", 4, false, true, LocalPlayer::kReady, 1.0f},
        {"all loaded, not placed yet", 4, false, false, LocalPlayer::kWaitingForWorld, 1.0f},
        {"a client copy waits for its host", 4, true, true, LocalPlayer::kWaitingForWorld, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalPlayer& player = make(c.clientCopy, true, c.radius);
        EXPECT_EQ(player.loadingState, LocalPlayer::kWaitingForWorld);
        // Set before the tick that is to notice it; make() leaves the player waiting either way.
        player.respawnReady = c.placed;
        (void)player.tickWorld(1);
        EXPECT_EQ(player.loadingState, c.state);
        EXPECT_FLOAT_EQ(player.loadingProgress, c.progress);
        EXPECT_EQ(player.ready, c.state == LocalPlayer::kReady);
    }
}

TEST_F(LocalPlayerTest, SprintsOnADoubleTapOfForwardWithinSevenTicks) {
    LocalPlayer& player = make(false, true, 1, false);
    // The key-driven tests pass no screen to make(), as an open one would keep these presses from
    // becoming movement.
    keys(true);
    EXPECT_FALSE(player.isSprinting()) << "the first tap opens the window";
    keys(false);
    keys(true);
    EXPECT_TRUE(player.isSprinting());
    // The sprint has just begun, so its timer still has the full length.
    EXPECT_EQ(player.sprintTime, LocalPlayer::kSprintTicks);
    keys(false);
    EXPECT_FALSE(player.isSprinting()) << "releasing forward stops it at once";

    // A tap eight ticks after the last one only opens the window again.
    for (int i = 0; i < 8; ++i) {
        keys(false);
    }
    keys(true);
    EXPECT_FALSE(player.isSprinting());
    keys(false);
    keys(true);
    EXPECT_TRUE(player.isSprinting());
}

TEST_F(LocalPlayerTest, HoldingSprintNeedsFullForwardAndHungerAboveSix) {
    LocalPlayer& player = make();
    // Stays set through the steps below, since the open screen keeps the input from overwriting
    // it. Forward and hunger are then what decides.
    moves().sprinting = true;
    step(0.7f);
    EXPECT_FALSE(player.isSprinting()) << "forward below 0.8";
    step(1.0f);
    EXPECT_TRUE(player.isSprinting());

    // Exactly 6 is already too little: the limit is exclusive.
    player.getAttribute(Player::hungerAttribute).setCurrentValue(6.0f);
    step(1.0f);
    EXPECT_FALSE(player.isSprinting()) << "a running sprint stops";
    // A step without forward ends the previous attempt, so the next one tests starting a sprint
    // rather than continuing one.
    step(0.0f);
    step(1.0f);
    EXPECT_FALSE(player.isSprinting()) << "and none starts";
    player.abilities.mayfly = true;
    step(1.0f);
    EXPECT_TRUE(player.isSprinting()) << "a player that may fly sprints hungry";
}

TEST_F(LocalPlayerTest, FliesOnTwoJumpPressesWithinSevenTicksWhenItMayFly) {
    // Built without ground, so landing cannot end the flight between the presses.
    LocalPlayer& player = make(false, false, 1, false);
    // Not allowed to fly: nothing.
    keys(false, true);
    keys(false, false);
    keys(false, true);
    EXPECT_FALSE(player.abilities.flying);

    // The press made just before, while flying was forbidden, must not have opened a window.
    // Otherwise the press two ticks later would switch flight on and the check after the pause
    // would find the player flying.
    player.abilities.mayfly = true;
    keys(false, false);
    keys(false, true);
    // Seven released ticks between two presses put them eight ticks apart, one more than the
    // window holds.
    for (int i = 0; i < 7; ++i) {
        keys(false, false);
    }
    keys(false, true);
    EXPECT_FALSE(player.abilities.flying) << "eight ticks apart: the window had closed";
    keys(false, false);
    keys(false, true);
    EXPECT_TRUE(player.abilities.flying);
    keys(false, false);
    // Four presses two ticks apart make two toggles, not three: the second switches flight on, the
    // third merely opens a window, the fourth switches it off.
    keys(false, true);
    EXPECT_TRUE(player.abilities.flying) << "the toggle closed the window: this press opens it";
    keys(false, false);
    keys(false, true);
    EXPECT_FALSE(player.abilities.flying);
}

// A slow frame runs its ticks after reading its input, the later ones
// catching up on time before the press: a double tap read in two frames in a
// row still counts, one with a whole slow frame between its presses does not.
TEST_F(LocalPlayerTest, DoubleTapsReadInConsecutiveSlowFramesStillCount) {
    const struct {
        const char* name;
        const char* button;
        bool ground;
    } cases[] = {{"flight", "button.jump", false}, {"sprint", "button.up", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reads the state that belongs to the case, since the same presses are run for flight and
        // for sprinting.
        const auto started = [&](LocalPlayer& player) {
            return c.ground ? player.isSprinting() : player.abilities.flying;
        };
        // The events wait for the frame; each of its ten ticks reads input
        // (the first finds them) and steps the player.
        const auto slowFrame = [&](LocalPlayer& player, std::vector<bool> presses) {
            for (const bool down : presses) {
                down ? press(c.button) : release(c.button);
            }
            for (int i = 0; i < 10; ++i) {
                // Passes the tick's index and the last index of the frame, 0 to 9, which tells the
                // client how far this tick lags behind.
                client->tick(i, 9);
                player.onGround = c.ground;
                player.aiStep();
            }
        };
        for (const bool frameBetween : {false, true}) {
            SCOPED_TRACE(frameBetween ? "a frame between" : "frames in a row");
            LocalPlayer& player = make(false, c.ground, 1, false);
            // Needed for the flight case; the sprint case reads another flag.
            player.abilities.mayfly = true;
            slowFrame(player, {true});
            if (frameBetween) {
                slowFrame(player, {false});
                slowFrame(player, {true});
            } else {
                // Release and second press arrive together, so the button's up state lasts for no
                // step of its own and the press must still count as new.
                slowFrame(player, {false, true});
            }
            // The two flags must be opposite: started without a frame between, not started with
            // one.
            EXPECT_NE(started(player), frameBetween);
        }
    }
}

TEST_F(LocalPlayerTest, AutoJumpsOneTileStepsOnly) {
    const struct {
        const char* name;
        std::vector<std::pair<int, FullTile>> ahead; // y and tile in the column at z 9
        bool sneaking;
        bool jumps;
    } cases[] = {
        {"a one-tile step", {{63, FullTile(Tile::stone->id)}}, false, true},
        {"a step of a tile and a half",
         {{63, FullTile(Tile::stone->id)}, {64, FullTile(Tile::stoneSlab->id)}},
         false,
         false},
        {"a slab", {{63, FullTile(Tile::stoneSlab->id)}}, false, false},
        {"a two-tile wall", {{63, FullTile(Tile::stone->id)}, {64, FullTile(Tile::stone->id)}}, false, false},
        {"a step while sneaking", {{63, FullTile(Tile::stone->id)}}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new world, so the tiles of the previous one are gone.
        LocalPlayer& player = make();
        for (const auto& [y, tile] : c.ahead) {
            world->fill(TilePos(8, y, 9), TilePos(8, y, 9), tile);
        }
        player.autoJump = true;
        player.yRot = 0.0f; // facing +z
        player.setSneaking(c.sneaking);
        // The player stands at z 8.5 in tile 8, so this small step pushes it toward the column at
        // z 9.
        player.move(0.0f, 0.0f, 0.1f);
        // A counter of 1 means a jump is due but not yet pressed; the input follows on a later
        // move.
        EXPECT_EQ(player.autoJumpCounter, c.jumps ? 1 : 0);
    }

    // Walking away from the step, or with auto-jump off, does not jump.
    LocalPlayer& player = make();
    world->fill(TilePos(8, 63, 9), TilePos(8, 63, 9), FullTile(Tile::stone->id));
    player.autoJump = true;
    // The movement still goes toward the step, so it is the facing alone that prevents the jump
    // here.
    player.yRot = 180.0f;
    player.move(0.0f, 0.0f, 0.1f);
    EXPECT_EQ(player.autoJumpCounter, 0) << "looking the other way";
    player.yRot = 0.0f;
    player.autoJump = false;
    player.move(0.0f, 0.0f, 0.1f);
    EXPECT_EQ(player.autoJumpCounter, 0);
    // The due jump presses the jump input once.
    player.autoJump = true;
    player.move(0.0f, 0.0f, 0.1f);
    ASSERT_EQ(player.autoJumpCounter, 1);
    // Cleared first, so that a true value afterwards can come from nothing but the due jump. The
    // move by zero shows that no further push against the step is needed.
    moves().jumping = false;
    player.move(0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(moves().jumping);
}

TEST_F(LocalPlayerTest, AClientCopySendsMovementOnlyWhenItChanged) {
    LocalPlayer& player = make(true);
    // Written by hand, because a client copy does not become ready from its own loading.
    player.loadingState = LocalPlayer::kReady;
    player.ready = true;
    player.tick();
    // The recorder is not emptied in this test, so the sizes checked are running totals: 1, 2,
    // then 3.
    ASSERT_EQ(sent<MovePlayerPacket>().size(), 1u) << "nothing was sent before";
    EXPECT_EQ(sent<MovePlayerPacket>()[0]->mode, MovePlayerPacket::Normal);
    player.tick();
    EXPECT_EQ(sent<MovePlayerPacket>().size(), 1u) << "standing still";

    player.yRot += 10.0f;
    player.tick();
    EXPECT_EQ(sent<MovePlayerPacket>().size(), 2u) << "turned";

    player.respawnReady = true;
    player.respawn();
    player.tick();
    // The respawn brings the third packet; its mode tells a forced position from ordinary
    // movement.
    ASSERT_EQ(sent<MovePlayerPacket>().size(), 3u);
    EXPECT_EQ(sent<MovePlayerPacket>().back()->mode, MovePlayerPacket::Reset) << "a respawn forces one";

    // Not ready: no tick, no packets.
    player.loadingState = LocalPlayer::kWaitingAfterDimensionChange;
    player.yRot += 10.0f;
    player.tick();
    EXPECT_EQ(sent<MovePlayerPacket>().size(), 3u);
}

TEST_F(LocalPlayerTest, CarriedItemAndArmourAreSentOnChange) {
    LocalPlayer& player = make(true);
    player.loadingState = LocalPlayer::kReady;
    player.tick();
    EXPECT_TRUE(sent<PlayerEquipmentPacket>().empty()) << "nothing carried";
    EXPECT_TRUE(sent<MobArmorEquipmentPacket>().empty());

    // Registers the item for this scope; it has to outlive the stacks that refer to it.
    ScopedItem<Item> swordItem{267};
    ScopedItem<Item> helmetItem{306};
    ItemInstance sword(swordItem.item, 1, 0);
    ASSERT_TRUE(player.inventory.add(sword));
    ASSERT_NE(player.getCarriedItem(), nullptr);
    // The second tick must add nothing: one packet after two ticks proves that sending follows the
    // change and not the tick.
    player.tick();
    player.tick();
    ASSERT_EQ(sent<PlayerEquipmentPacket>().size(), 1u);
    EXPECT_EQ(sent<PlayerEquipmentPacket>()[0]->item.getId(), 267);
    EXPECT_EQ(sent<PlayerEquipmentPacket>()[0]->selectedSlot, 0);

    ItemInstance helmet(helmetItem.item, 1, 0);
    player.setArmor(0, &helmet);
    player.tick();
    player.tick();
    // The armour container's; the sword's inventory slot went as container 0.
    std::vector<const ContainerSetSlotPacket*> worn;
    for (const ContainerSetSlotPacket* slot : sent<ContainerSetSlotPacket>()) {
        if (slot->containerId != 0) {
            worn.push_back(slot);
        }
    }
    ASSERT_EQ(worn.size(), 1u);
    EXPECT_EQ(worn[0]->containerId, 120);
    EXPECT_EQ(worn[0]->slot, 0);
    EXPECT_EQ(worn[0]->item.getId(), 306);
    ASSERT_EQ(sent<MobArmorEquipmentPacket>().size(), 1u);
    EXPECT_EQ(sent<MobArmorEquipmentPacket>()[0]->armor[0].getId(), 306);
    // Just the helmet appears, so carrying the sword was not reported as a use.
    EXPECT_EQ(telemetry("ItemUsed"), std::vector<double>{306}) << "the equip report";
}

TEST_F(LocalPlayerTest, EatingShowsParticlesAndCompletesThroughTheHostOnAClientCopy) {
    ScopedItem<FoodItem> breadItem(297, 5, false, 0.6f);
    for (const bool clientCopy : {true, false}) {
        SCOPED_TRACE(clientCopy ? "client copy" : "host");
        LocalPlayer& player = make(clientCopy);
        player.loadingState = LocalPlayer::kReady;
        ItemInstance bread(breadItem.item, 2, 0);
        player.inventory.add(bread);
        // Leaves room for the bread, so that the host case can show hunger rising above 10.
        player.getAttribute(Player::hungerAttribute).setCurrentValue(10.0f);
        player.startUsingItem(*player.getCarriedItem(), 32);
        // As many ticks as the use was started with, so the last one is where eating completes.
        for (int i = 0; i < 32; ++i) {
            player.tick();
        }
        const auto events = sent<EntityEventPacket>();
        if (clientCopy) {
            // The copy sends a single event for the finished meal and leaves the effects to the
            // host, while a host player finishes the meal itself and sends none.
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0]->event, 9);
            EXPECT_TRUE(telemetry("ItemUsed").empty()) << "the host completes it";
        } else {
            EXPECT_TRUE(events.empty());
            EXPECT_FALSE(player.isUsingItem());
            EXPECT_GT(player.getAttribute(Player::hungerAttribute).getCurrentValue(), 10.0f);
            EXPECT_EQ(telemetry("ItemUsed"), std::vector<double>{297});
        }
        // make() keeps both logs, so without this the host pass would find the client copy's
        // event.
        sender.sent.clear();
        TelemetryEvents::localLog().clear();
    }
}

TEST_F(LocalPlayerTest, CreativePlayersOpenNoContainerScreens) {
    LocalPlayer& player = make();
    player.openCrafting(1);
    player.openCrafting(0);
    player.openStonecutter(0, 0, 0);
    // The number shown is the screen's own kind, not the argument: 1 opens kind 2, 0 opens kind 0,
    // and the stonecutter is kind 3.
    EXPECT_EQ(record.shown, (std::vector<std::string>{"crafting 2", "crafting 0", "crafting 3"}));
    record.shown.clear();
    // Game type 1 is creative; the same calls must now show nothing.
    player.setPlayerGameType(1);
    player.openCrafting(1);
    player.openStonecutter(0, 0, 0);
    EXPECT_TRUE(record.shown.empty());
}

TEST_F(LocalPlayerTest, ReportsItsGameAndWhatItDoes) {
    SnoopClient& snoop = *client->getSnoopClient();
    // Emptied before the player is built, because building it already reports the start of a
    // session.
    snoop.events.clear();
    LocalPlayer& player = make();
    ASSERT_EQ(snoop.events.size(), 1u);
    const SnoopClient::Event& start = snoop.events[0];
    EXPECT_EQ(start.name, "GameSessionStart");
    ASSERT_EQ(start.properties.size(), 6u);
    EXPECT_EQ(start.properties[0], (std::pair<std::string, std::string>{"gameMode", "survival"}));
    EXPECT_EQ(start.properties[1].first, "gameSession");
    // Kept to check at the end that start and completion carry the same id.
    const std::string gameId = start.properties[1].second;
    EXPECT_FALSE(gameId.empty());
    EXPECT_EQ(start.properties[2], (std::pair<std::string, std::string>{"gameType", "local"}));
    EXPECT_EQ(start.properties[3], (std::pair<std::string, std::string>{"worldType", "Overworld"}));
    EXPECT_EQ(start.properties[4], (std::pair<std::string, std::string>{"isModded", "false"}));

    // 65 seconds of play: one heartbeat at 60, the end with 65.
    client->getOptions().serverVisible = false;
    // At 20 ticks a second this is 1300 ticks. The heartbeat comes at tick 1200, and the five
    // seconds after it appear only in the final play time.
    for (int i = 0; i < 65 * 20; ++i) {
        (void)player.tickWorld(static_cast<uint64_t>(i));
    }
    ASSERT_EQ(snoop.events.size(), 2u);
    EXPECT_EQ(snoop.events[1].name, "GameSessionHeartbeat");
    EXPECT_EQ(snoop.events[1].properties[0],
              (std::pair<std::string, std::string>{"playTimeInSeconds", "60"}));
    EXPECT_TRUE(telemetry("EndOfDay").empty()) << "the level's time stands still";

    // Travel, in metres to the hundredth.
    player.addMovementExhaustion(0.001f, 0.0f, 0.0f);
    // The distance is sqrt(0.09 + 0.16) = 0.5. The 0.001 moved before it rounds to nothing and
    // must leave no entry of its own.
    player.addMovementExhaustion(0.3f, 0.0f, 0.4f);
    EXPECT_EQ(telemetry("PlayerTravelled", "MetersTravelled"), std::vector<double>{0.5});
    // The iron set.
    ScopedItem<Item> helmet{306};
    ScopedItem<Item> chestplate{307};
    ScopedItem<Item> leggings{308};
    ScopedItem<Item> boots{309};
    const Item* set[] = {&helmet.item, &chestplate.item, &leggings.item, &boots.item};
    // Pieces go on one at a time, and a single award must result: not one per piece, and none
    // before the set is complete.
    for (int32_t slot = 0; slot < 4; ++slot) {
        ItemInstance piece(*set[slot], 1, 0);
        player.setArmor(slot, &piece);
    }
    EXPECT_EQ(telemetry("AwardAchievement", "AchievementID"), std::vector<double>{21});

    // Destroying the player is what reports the end of the session.
    local.reset();
    ASSERT_EQ(snoop.events.size(), 3u);
    const SnoopClient::Event& end = snoop.events[2];
    EXPECT_EQ(end.name, "GameSessionComplete");
    ASSERT_EQ(end.properties.size(), 5u);
    EXPECT_EQ(end.properties[0], (std::pair<std::string, std::string>{"playTimeInSeconds", "65"}));
    EXPECT_EQ(end.properties[1], (std::pair<std::string, std::string>{"gameSession", gameId}));
    EXPECT_EQ(end.properties[2], (std::pair<std::string, std::string>{"publishedWorld", "off"}));
    EXPECT_EQ(end.properties[4], (std::pair<std::string, std::string>{"difficulty", "PEACEFUL"}));
    EXPECT_TRUE(snoop.getSessionId(nullptr).empty()) << "the next game makes a new id";

    // A joined game is never published.
    snoop.events.clear();
    // The visibility option is still off here, yet a joined game must report "na" instead of
    // "off".
    make(true);
    local.reset();
    ASSERT_EQ(snoop.events.size(), 2u);
    EXPECT_EQ(snoop.events[0].properties[2],
              (std::pair<std::string, std::string>{"gameType", "multiplayer"}));
    EXPECT_EQ(snoop.events[1].properties[2], (std::pair<std::string, std::string>{"publishedWorld", "na"}));
}

} // namespace

namespace {

TEST_F(LocalPlayerTest, TheTableSignAndBedScreensOpenAndCloseAsThePlayerDoes) {
    LocalPlayer& player = make(true);
    EnchantingTableEntity table(TilePos(1, 63, 1));
    SignTileEntity sign(TilePos(2, 63, 2));
    player.openEnchanter(table);
    player.openTextEdit(sign);
    EXPECT_EQ(record.shown, (std::vector<std::string>{"enchanting", "text edit"}));
    record.shown.clear();
    player.setPlayerGameType(1);
    player.openEnchanter(table);
    EXPECT_TRUE(record.shown.empty()) << "none in creative";

    // Waking on a client copy tells the host and closes the in-bed screen.
    ASSERT_EQ(player.startSleepInBed(8, 63, 8), SleepStatus::Ok);
    client->setScreen(std::make_shared<InBedScreen>());
    // Going to bed may have sent packets of its own; from here on only the waking is counted.
    sender.sent.clear();
    player.stopSleeping(true, false);
    EXPECT_EQ(client->getScreen(), nullptr);
    const auto actions = sent<PlayerActionPacket>();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->action, PlayerActionPacket::StopSleeping);
    EXPECT_EQ(actions[0]->id, player.uniqueId);
    EXPECT_EQ(player.getControllingPlayer(), player.uniqueId);

    // A player not in bed does not wake (as loading one that was awake
    // asks): no screen closes, nothing is sent.
    showScreen();
    sender.sent.clear();
    player.stopSleeping(true, true);
    // The same call as before, but without a sleeping player: the screen is still there and no
    // action was sent.
    EXPECT_NE(client->getScreen(), nullptr);
    EXPECT_TRUE(sent<PlayerActionPacket>().empty());
    // Woken with another screen open (a notice about the world): it stays.
    ASSERT_EQ(player.startSleepInBed(8, 63, 8), SleepStatus::Ok);
    showScreen();
    player.stopSleeping(true, false);
    // Waking itself took place, so the screen stayed because it is not the in-bed one and not
    // because the call was ignored.
    EXPECT_FALSE(player.isSleeping());
    EXPECT_NE(client->getScreen(), nullptr);
}

TEST_F(LocalPlayerTest, AHurtClosesOnlyTheScreensThatAskForItWithTheirContainer) {
    LocalPlayer& player = make(true);
    showScreen();
    player.actuallyHurt(1, EntityDamageSource(EntityDamageSource::kCauseAttack));
    EXPECT_NE(client->getScreen(), nullptr) << "an ordinary screen stays";

    client->setScreen(std::make_shared<HurtClosedScreen>(screenLog));
    player.actuallyHurt(1, EntityDamageSource(EntityDamageSource::kCauseAttack));
    EXPECT_EQ(client->getScreen(), nullptr);

    client->setScreen(std::make_shared<HurtClosedScreen>(screenLog));
    // Gives the player an open container with an id that the close packet can be matched against.
    player.containerMenu = std::make_unique<InventoryMenu>(player.inventory);
    player.containerMenu->containerId = 3;
    sender.sent.clear();
    // Taken before the hit, as closing the screen must not replace the damage.
    const float before = player.getHealth();
    player.actuallyHurt(2, EntityDamageSource(EntityDamageSource::kCauseAttack));
    EXPECT_EQ(client->getScreen(), nullptr);
    EXPECT_EQ(player.containerMenu, nullptr);
    const auto closed = sent<ContainerClosePacket>();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]->containerId, 3);
    EXPECT_LT(player.getHealth(), before) << "then hurt as a mob";
}

TEST_F(LocalPlayerTest, TheVoidHurtsTheHostsPlayerAndADeathAboveItsRespawnPointMovesTheSpawnAside) {
    LocalPlayer& copy = make(true);
    // Full health is read once from the client copy and serves as the starting value of the host
    // players too.
    const float full = copy.getHealth();
    copy.outOfWorld();
    EXPECT_EQ(copy.getHealth(), full) << "the host decides on a client copy";
    EXPECT_FALSE(copy.removed);

    for (const bool aboveRespawn : {true, false}) {
        SCOPED_TRACE(aboveRespawn ? "above its respawn point" : "elsewhere");
        LocalPlayer& player = make(false);
        // The first point lies in the column the player stands in at 8.5, the second 32 tiles away
        // on both axes.
        player.respawnPosition = aboveRespawn ? TilePos(8, 63, 8) : TilePos(40, 63, 40);
        player.outOfWorld();
        EXPECT_EQ(player.getHealth(), full - 4.0f);
        EXPECT_FALSE(player.spawnOffsetPending) << "alive";
        // A hit takes 4, so a player with 20 health dies on the fifth: one above and four here.
        // The bound of five keeps a player that takes no damage from looping forever.
        for (int i = 0; i < 5 && player.getHealth() > 0.0f; ++i) {
            // A hurt player is briefly immune; without the reset the following hits would not
            // land.
            player.invulnerableTime = 0;
            player.outOfWorld();
        }
        EXPECT_LE(player.getHealth(), 0.0f);
        EXPECT_EQ(player.spawnOffsetPending, aboveRespawn);
    }
}

TEST_F(LocalPlayerTest, AClientCopySendsItsChangedInventorySlotsAsContainerZero) {
    for (const bool clientCopy : {true, false}) {
        SCOPED_TRACE(clientCopy ? "client copy" : "host");
        LocalPlayer& player = make(clientCopy);
        player.loadingState = LocalPlayer::kReady;
        // Lets the first tick send what it has to send, so that the packets counted later come
        // from the changed slot.
        player.tick();
        sender.sent.clear();
        ItemInstance stone(*Tile::stone, 5, 0);
        // The inventory index is counted from kFirstSlot and the packet's slot from 0, so
        // kFirstSlot + 2 must arrive as slot 2.
        player.inventory.setItem(InventoryMenu::kFirstSlot + 2, &stone);
        player.tick();
        const auto slots = sent<ContainerSetSlotPacket>();
        if (!clientCopy) {
            EXPECT_TRUE(slots.empty());
            continue;
        }
        ASSERT_EQ(slots.size(), 1u);
        EXPECT_EQ(slots[0]->containerId, 0);
        EXPECT_EQ(slots[0]->slot, 2);
        EXPECT_EQ(slots[0]->item.count, 5);
        sender.sent.clear();
        player.tick();
        EXPECT_TRUE(sent<ContainerSetSlotPacket>().empty()) << "only on change";
    }
}

TEST_F(LocalPlayerTest, TheRowingButtonsOrTheGamePadsMovementRowTheBoat) {
    LocalPlayer& player = make();
    player.loadingState = LocalPlayer::kReady;
    // Lives on the stack of this test while the player belongs to the fixture and outlives it,
    // hence the dismount at the end.
    Boat boat(*world->region);
    boat.setPos(player.getPos());
    ASSERT_TRUE(player.startRiding(boat));

    // A fresh press starts a stroke; held, it eases to 0.55; released after
    // the stroke, it fades by 0.1 a tick.
    player.onInputPressed(0);
    player.rideTick();
    EXPECT_FLOAT_EQ(boat.paddleStrength[0], 1.0f);
    EXPECT_EQ(boat.paddleTicks[0], 0);
    EXPECT_FLOAT_EQ(boat.paddleStrength[1], 0.0f);
    EXPECT_TRUE(player.moving);
    for (int i = 0; i < 12; ++i) {
        player.rideTick();
    }
    // After the stroke the strength rests at 0.55 for as long as the button is down, so more ticks
    // would not change it.
    EXPECT_FLOAT_EQ(boat.paddleStrength[0], 0.55f) << "held";
    player.onInputReleased(0);
    player.rideTick();
    EXPECT_FLOAT_EQ(boat.paddleStrength[0], 0.45f);
    // Five fades from 0.45 would end at -0.05; the strength must stop at 0, which also ends the
    // moving state.
    for (int i = 0; i < 5; ++i) {
        player.rideTick();
    }
    EXPECT_FLOAT_EQ(boat.paddleStrength[0], 0.0f);
    EXPECT_FALSE(player.moving);
    player.onInputPressed(5); // not a paddle
    EXPECT_EQ(player.paddleDown, 0);

    // A game pad rows from the movement: full forward rows both, a full
    // strafe one of them.
    input().setCurrentInputMode(InputMode::GamePad);
    const struct {
        float strafe, forward, left, right;
    } cases[] = {{0.0f, 1.0f, 1.0f, 1.0f},
                 {1.0f, 0.0f, 0.0f, 1.0f},
                 {-1.0f, 0.0f, 1.0f, 0.0f},
                 {0.0f, 0.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.strafe) + " " + std::to_string(c.forward));
        moves().xa = c.strafe;
        moves().ya = c.forward;
        // One tick is enough, although the boat carries its strengths over from the case before: a
        // paddle drops from 1 to 0 at once, without the fade of a released button.
        player.rideTick();
        EXPECT_FLOAT_EQ(boat.paddleStrength[0], c.left);
        EXPECT_FLOAT_EQ(boat.paddleStrength[1], c.right);
        EXPECT_EQ(player.moving, c.left > 0.0f || c.right > 0.0f);
    }
    // Separates the player from the boat before the boat goes out of scope.
    player.stopRiding(false);
}

} // namespace
