/*
 * Drives a MoveInputHandler through a real InputHandler and checks the movement, sneak, jump and
 * flight state it derives. Events queued on a scripted device are delivered by input.tick(), which
 * hold() and stick() call; playerTick() then turns what has arrived into the public fields the
 * tests read. Held buttons and the stick keep their state between calls, so a test that needs a
 * fresh press has to release the button first.
 */
#include "client/input/MoveInputHandler.h"

#include "Input/InputHandler.h"
#include "client/player/LocalPlayer.h"
#include "support/ChunkNeighborhood.h"
#include "support/InputTestDoubles.h"
#include "support/RecordingPacketSender.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One over the square root of two: the share of each axis when two perpendicular unit directions
// are scaled back to length 1.
constexpr float kDiagonal = 0.70710677f;

// The movement input over an engine input handler fed by one scripted
// device, with a local player standing in an empty world.
class MoveInputHandlerTest : public ::testing::Test {
protected:
    // device is declared before input, so its nullptr initialiser runs first and cannot wipe the
    // pointer that the callback stores.
    MoveInputHandlerTest()
        : input(bindings, mappings,
                [this](InputEventQueue& queue, BindingFactory& b, const ButtonIdRegistry& r) {
                    InputHandler::DeviceMapperList list;
                    auto made =
                        std::make_unique<ScriptedDeviceMapper>(queue, b, r, InputMode::MouseAndKeyboard);
                    // Taken before the move, because the list owns the mapper afterwards.
                    device = made.get();
                    list.push_back(std::move(made));
                    return list;
                }) {
        for (const char* name :
             {"button.jump", "button.sneak", "button.sneak_toggle", "button.sprint", "button.up",
              "button.down", "button.left", "button.right", "button.upleft", "button.upright",
              "button.ascend", "button.descend", "button.change_flight_height", "button.fly_down_slow",
              "button.fly_up_slow"}) {
            // hold() looks the ids up again by these names, so a button used in a test has to be
            // in this list.
            input.getButtonIdRegistry().registerButton(name);
        }
        mappings.mappings["play"] = InputMapping();
        input.pushInputMapping("play");
        move = std::make_unique<MoveInputHandler>(input);
        world.level.packetSender = &sender;
        player = std::make_unique<LocalPlayer>(world.level, sender);
    }

    // The buttons go down (or up) in the next input tick, then the player
    // tick runs.
    void hold(const std::vector<const char*>& names, bool down = true) {
        for (const char* name : names) {
            // The events of one call are queued together and delivered by a single input tick. Two
            // calls without a playerTick() between them put two changes before the same player
            // tick.
            device->pending.push_back(
                InputEvent::makeButton(input.getButtonIdRegistry().getButtonId(name), down));
        }
        input.tick();
    }
    // The deflection stays in force for later player ticks until another call replaces it.
    void stick(float x, float y) {
        device->pending.push_back(InputEvent::makeDirection(0, x, y));
        input.tick();
    }
    void playerTick() { move->tick(*player); }

    // Destruction runs in reverse order, so player goes before the sender and world it was built
    // from, and move before the input it was built on.
    StubBindingFactory bindings;
    FakeInputMappingFactory mappings;
    ScriptedDeviceMapper* device = nullptr;
    InputHandler input;
    std::unique_ptr<MoveInputHandler> move;
    ChunkNeighborhood world;
    RecordingPacketSender sender;
    std::unique_ptr<LocalPlayer> player;
};

TEST_F(MoveInputHandlerTest, HeldKeysMoveAtUnitLength) {
    struct Case {
        std::vector<const char*> held;
        float xa, ya;
    };
    // Positive xa is left, positive ya is forward. The held directions add up and the sum is
    // scaled to length 1: up with upleft gives (0, 1) + (1, 1) = (1, 2), of length 2.236068, so
    // about 0.447 and 0.894. Opposite keys sum to zero and stay zero.
    const Case cases[] = {
        {{"button.up"}, 0.0f, 1.0f},
        {{"button.down"}, 0.0f, -1.0f},
        {{"button.left"}, 1.0f, 0.0f},
        {{"button.right"}, -1.0f, 0.0f},
        {{"button.up", "button.left"}, kDiagonal, kDiagonal},
        {{"button.up", "button.down"}, 0.0f, 0.0f},
        {{"button.left", "button.right"}, 0.0f, 0.0f},
        {{"button.upleft"}, kDiagonal, kDiagonal},
        {{"button.upright"}, -kDiagonal, kDiagonal},
        {{"button.up", "button.upleft"}, 1.0f / 2.236068f, 2.0f / 2.236068f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held.front());
        hold(c.held);
        playerTick();
        EXPECT_NEAR(move->xa, c.xa, 1e-5f);
        EXPECT_NEAR(move->ya, c.ya, 1e-5f);
        // Let go, and seen let go by a tick.
        hold(c.held, false);
        playerTick();
    }
}

TEST_F(MoveInputHandlerTest, SneakingScalesTheMovement) {
    hold({"button.up", "button.left", "button.sneak"});
    playerTick();
    EXPECT_TRUE(move->sneaking);
    // The diagonal share times the sneaking factor: 0.7071068 x 0.3 = 0.2121320.
    EXPECT_NEAR(move->xa, 0.2121320f, 1e-5f);
    EXPECT_NEAR(move->ya, 0.2121320f, 1e-5f);

    // The toggle flips the same flag the held button sets.
    hold({"button.sneak"}, false);
    // Releasing sneak has cleared the flag by now, so this press flips it from false to true. Had
    // the flag still been set, the toggle would have turned it off.
    hold({"button.sneak_toggle"});
    playerTick();
    EXPECT_TRUE(move->sneaking);
    hold({"button.sneak_toggle"}, false);
    // Only a press flips the flag. If the release above flipped it too, this second press would
    // switch sneaking on again instead of off.
    hold({"button.sneak_toggle"});
    playerTick();
    EXPECT_FALSE(move->sneaking);
}

TEST_F(MoveInputHandlerTest, TheStickMovesAsItIsAndDecidesForwardByDirection) {
    // This vector is shorter than 1 and comes through unscaled, unlike the keys, which are brought
    // to unit length.
    stick(0.2f, 0.1f);
    playerTick();
    EXPECT_FLOAT_EQ(move->xa, 0.2f);
    EXPECT_FLOAT_EQ(move->ya, 0.1f);
    // The stick wins over keys while it is deflected.
    hold({"button.left"});
    playerTick();
    EXPECT_FLOAT_EQ(move->xa, 0.2f);

    // Forward within 60 degrees makes an auto-jumping player swim up.
    hold({"button.left"}, false);
    player->autoJump = true;
    player->wasInWater = true;
    // The angle from forward has the tangent x / y: 0.6 / 0.5 is about 50 degrees, inside the 60,
    // while 0.9 / 0.3 below is about 72 degrees, outside.
    stick(0.6f, 0.5f);
    playerTick();
    EXPECT_TRUE(move->jumping);
    stick(0.9f, 0.3f);
    playerTick();
    EXPECT_FALSE(move->jumping);
    // The deflection that swam up before does nothing without autoJump, even in water.
    player->autoJump = false;
    stick(0.6f, 0.5f);
    playerTick();
    EXPECT_FALSE(move->jumping);
}

TEST_F(MoveInputHandlerTest, AHeldJumpRepeatsExceptOnTouchAndAlwaysInWater) {
    hold({"button.jump"});
    for (int tick = 0; tick < 3; ++tick) {
        playerTick();
        EXPECT_TRUE(move->jumping) << tick;
    }
    // The button is still held when the mode changes, so it is released, and seen released by a
    // tick, before the fresh press. On touch that press then counts for one player tick, until
    // wasInWater makes the held button repeat again.
    input.setInputMode(InputMode::Touch);
    hold({"button.jump"}, false);
    playerTick();
    EXPECT_FALSE(move->jumping);
    hold({"button.jump"});
    playerTick();
    EXPECT_TRUE(move->jumping);
    playerTick();
    EXPECT_FALSE(move->jumping);
    player->wasInWater = true;
    playerTick();
    EXPECT_TRUE(move->jumping);
    playerTick();
    EXPECT_TRUE(move->jumping);
}

// A slow frame brings several changes of jump or forward before one tick:
// each tick takes one, so a tap within a frame is seen once and a double tap
// (flight, sprint) is two presses.
TEST_F(MoveInputHandlerTest, JumpAndForwardTapsQuickerThanATickAreEachSeen) {
    struct Case {
        const char* button;
        // Lambdas without captures convert to this plain function pointer.
        bool (*pressed)(const MoveInputHandler&);
    };
    const Case cases[] = {
        {"button.jump", [](const MoveInputHandler& m) { return m.jumping; }},
        {"button.up", [](const MoveInputHandler& m) { return m.ya > 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        hold({c.button});
        hold({c.button}, false);
        hold({c.button});
        hold({c.button}, false);
        std::vector<bool> seen;
        // Four changes are waiting: down, up, down, up. The first four ticks take one each and the
        // fifth finds nothing left, so the released state stays.
        for (int tick = 0; tick < 5; ++tick) {
            playerTick();
            seen.push_back(c.pressed(*move));
        }
        EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, false}));
        // Changes a screen's opening cut off are not taken after it.
        hold({c.button});
        hold({c.button}, false);
        // Without this call the next player tick would take the waiting press and report it.
        move->clearMovement();
        playerTick();
        EXPECT_FALSE(c.pressed(*move));
    }
}

TEST_F(MoveInputHandlerTest, FlyingTheSneakButtonSinksAndSneakingStaysButARiderSneaks) {
    player->abilities.flying = true;
    hold({"button.sneak"});
    playerTick();
    // In flight the sneak button means down, so sneaking stays false.
    EXPECT_TRUE(move->flyDown);
    EXPECT_FALSE(move->sneaking);
    EXPECT_TRUE(move->changingHeight);
    hold({"button.sneak"}, false);
    hold({"button.jump"});
    playerTick();
    EXPECT_TRUE(move->flyUp);
    EXPECT_TRUE(move->jumping);
    EXPECT_TRUE(move->changingHeight);
    hold({"button.jump"}, false);
    // The slow buttons have flags of their own, can be held together and leave changingHeight
    // false.
    hold({"button.fly_up_slow", "button.fly_down_slow"});
    playerTick();
    EXPECT_TRUE(move->flyUpSlow);
    EXPECT_TRUE(move->flyDownSlow);
    EXPECT_FALSE(move->changingHeight);

    hold({"button.fly_up_slow", "button.fly_down_slow"}, false);

    // A flyer that boarded a vehicle sneaks with the button, which takes it
    // out again.
    TestEntity cart(world.level);
    // flying is still true here; riding takes precedence over it, so the button sneaks again and
    // changes no height.
    player->riding = &cart;
    hold({"button.sneak"});
    playerTick();
    EXPECT_TRUE(move->sneaking);
    EXPECT_FALSE(move->changingHeight);
    hold({"button.sneak"}, false);
    playerTick();
    EXPECT_FALSE(move->sneaking);
    // cart is a local and dies before the fixture's player, so the player must not keep pointing
    // at it.
    player->riding = nullptr;

    // Walking, the same buttons set the fly flags but change no height.
    player->abilities.flying = false;
    hold({"button.ascend"});
    playerTick();
    EXPECT_TRUE(move->flyUp);
    EXPECT_FALSE(move->changingHeight);
}

TEST_F(MoveInputHandlerTest, ClearMovementKeepsSprintSneakJumpAndTheStick) {
    hold({"button.sprint", "button.sneak", "button.up", "button.upleft", "button.ascend"});
    stick(0.3f, 0.4f);
    playerTick();
    EXPECT_TRUE(move->sprinting);
    // This clears part of the state directly, with no player tick needed. The diagonal upLeftHeld
    // survives although upHeld does not, so callers cannot take every held direction as gone.
    move->clearMovement();
    EXPECT_EQ(move->xa, 0.0f);
    EXPECT_EQ(move->ya, 0.0f);
    EXPECT_FALSE(move->upHeld);
    EXPECT_FALSE(move->ascendHeld);
    EXPECT_FALSE(move->flyUp);
    EXPECT_TRUE(move->sprintHeld);
    EXPECT_TRUE(move->sneakHeld);
    EXPECT_TRUE(move->upLeftHeld);
    EXPECT_FLOAT_EQ(move->stickX, 0.3f);
}

} // namespace
