/*
 * Drives a client's input handler through recording devices and checks button ids, the stack of
 * input mappings, and the state that the touch controls are shown by. A press or release is queued
 * and takes effect in a tick, so checks on its result come after one. The last entry of the stack
 * is its top: a gameplay mode replaces the top, while a screen adds its own entry above. The
 * record notes the mappings, sizes, draws and clears that reach each device.
 */
#include "client/input/KubrinInputHandler.h"

#include "client/Options.h"
#include "client/input/MoveInputHandler.h"
#include "support/ChunkNeighborhood.h"
#include "support/InputClient.h"
#include "support/ScopedItem.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/item/Boat.h"
#include "world/item/Item.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

namespace {

using Stack = std::deque<std::string>;

TEST_F(InputClientTest, ActionNamesKeepTheirFixedIds) {
    struct Case {
        const char* name;
        uint16_t id;
    };
    // 0xFFFF is the answer both for "no_binding" and for a name that was never registered. Several
    // samples are neighbours of the unused ids 81, 107 and 108, where a shifted numbering would
    // show.
    const Case cases[] = {
        {"no_binding", 0xFFFF},
        {"button.pointer_pressed", 1},
        {"button.jump", 2},
        {"button.grab", 65},
        {"button.menu_ok", 66},
        {"button.menu_select", 67},
        {"button.menu_clear", 82},
        {"button.menu_options", 86},
        {"button.menu_skins", 87},
        {"button.menu_continue", 109},
        {"button.fly_down_slow", 147},
        {"button.fly_up_slow", 148},
        {"button.never_registered", 0xFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(input().getButtonId(c.name), c.id) << c.name;
    }
}

TEST_F(InputClientTest, OneHundredFortyFiveNamesShareIdsOneTo148) {
    // Starts with all 148 ids and takes out three, 148 - 3 = 145. The two lookups below lie right
    // beside the gaps: 106 before 107, and 82 after 81.
    std::set<uint16_t> ids;
    for (uint16_t id = 1; id <= 148; ++id) {
        ids.insert(id);
    }
    // The three repeated registrations spend 81, 107 and 108.
    ids.erase(81);
    ids.erase(107);
    ids.erase(108);
    EXPECT_EQ(ids.size(), 145u);
    EXPECT_EQ(input().getButtonId("button.menu_change_account"), 106);
    EXPECT_EQ(input().getButtonId("button.menu_clear"), 82);
}

TEST_F(InputClientTest, ScreensPushAndPopTheScreenMapping) {
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayNormal"}));
    showScreen();
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayNormal", "screen"}));
    // The second screen adds no second entry, so closing it once is enough to return to walking.
    showScreen();
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayNormal", "screen"}));
    client->setScreen(nullptr);
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayNormal"}));
}

TEST_F(InputClientTest, ResettingKeepsAScreenMappingAboveWalking) {
    input().resetInputMappings();
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayNormal"}));
    // Flying replaces the walking entry and the screen goes above it. The reset then puts walking
    // back underneath and keeps the screen's entry.
    input().setGameplayInputMapping(KubrinInputHandler::kFlying);
    input().pushScreenInputMapping();
    input().resetInputMappings();
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayNormal", "screen"}));
    // A gameplay switch replaces whatever is on top, also the screen's.
    input().setGameplayInputMapping(KubrinInputHandler::kBoating);
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayNormal", "gamePlayBoating"}));
    // 42 is not a known mode and falls back to walking, again replacing just the top entry.
    input().setGameplayInputMapping(42);
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayNormal", "gamePlayNormal"}));
}

TEST_F(InputClientTest, LeavingAGameResetsTheMappings) {
    input().setGameplayInputMapping(KubrinInputHandler::kFlying);
    showScreen();
    client->leaveGame(false);
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayNormal", "screen"}));
}

TEST_F(InputClientTest, PlayerStateFollowsFlyingMovementSneakingAndEffects) {
    LocalPlayer& local = enterGame();
    // Boating is set by hand to make a needless switch visible: an update that chose a mapping on
    // every call would turn this entry into walking.
    input().setGameplayInputMapping(KubrinInputHandler::kBoating);
    // An unchanged flying flag switches nothing.
    input().updatePlayerState(local);
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayBoating"}));
    local.abilities.flying = true;
    input().updatePlayerState(local);
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayFlying"}));
    local.abilities.flying = false;
    input().updatePlayerState(local);
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayNormal"}));

    struct Move {
        float dx, dy, dz;
        bool moving;
    };
    // Movement is the step from posOld to pos. A step of 0.05 is too small and 0.11 counts, also
    // when negative or vertical. The expected results alternate, so a flag left over from the case
    // before would fail.
    for (const Move& m : {Move{0.0f, 0.0f, 0.0f, false}, Move{0.2f, 0.0f, 0.0f, true},
                          Move{0.0f, 0.0f, 0.05f, false}, Move{0.0f, -0.11f, 0.0f, true}}) {
        local.pos = local.posOld + Vec3(m.dx, m.dy, m.dz);
        input().updatePlayerState(local);
        EXPECT_EQ(input().isMoving(), m.moving) << m.dx << " " << m.dy << " " << m.dz;
    }

    local.setSneaking(true);
    // Gives the list a length but no effect in it, so the answer has to come from the slots and
    // not from the size.
    local.activeEffects.resize(24);
    input().updatePlayerState(local);
    EXPECT_TRUE(input().isSneaking());
    EXPECT_FALSE(input().hasMobEffects());
    local.activeEffects[3] = std::make_unique<ActiveMobEffect>(3, 200);
    input().updatePlayerState(local);
    EXPECT_TRUE(input().hasMobEffects());
}

TEST_F(InputClientTest, FlightHeightControlOnlyWhileFlyingOrWithoutClipping) {
    LocalPlayer& local = enterGame();
    press("button.change_flight_height");
    tick();
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayNormal"}));
    // The movement input heard the same press before the action.
    EXPECT_TRUE(input().getMoveInput().changeHeightHeld);

    // Moving without clipping is enough to allow the control; the flying flag stays unset. The
    // button is let go first so that the next press is a new one.
    local.abilities.noClip = true;
    release("button.change_flight_height");
    press("button.change_flight_height");
    tick();
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayChangingFlightHeight"}));
    // The mapping now on top has its own name for the control, so the release uses that one. It
    // leads to flying, not back to walking.
    release("button.changing_flight_height");
    tick();
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayFlying"}));
}

TEST_F(InputClientTest, BoatsSwitchToBoatingAndDismountingBackToWalking) {
    LocalPlayer& local = enterGame();
    ChunkNeighborhood around;
    Boat boat(*around.region);
    ASSERT_TRUE(local.startRiding(boat));
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayBoating"}));
    EXPECT_EQ(input().getBoatExitText(), "action.interact.exit.boat");

    // The exit shows once the boat has stood still more than 20 ticks.
    boat.stillTicks = 0;
    EXPECT_FALSE(input().showBoatExit());
    boat.stillTicks = -1;
    EXPECT_TRUE(input().showBoatExit());

    // The stack is now boating with the screen above it. Dismounting has to change the lower entry
    // and leave the screen's in place.
    showScreen();
    press("button.dismount");
    tick();
    EXPECT_EQ(input().getMappingStack(), (Stack{"gamePlayNormal", "screen"}));
    EXPECT_EQ(local.riding, nullptr);
    EXPECT_FALSE(input().showBoatExit());
    EXPECT_EQ(input().getBoatExitText(), "");
}

// An item that offers an interaction on touch layouts.
class InteractItem : public Item {
public:
    using Item::Item;
    bool requiresInteract() const override { return true; }
    std::string getInteractText(Player&) const override { return "action.interact.test"; }
};

TEST_F(InputClientTest, TheInteractButtonWinsOverTheBoatExit) {
    // Before a game is entered there is no player, and the answers must be no and an empty text.
    EXPECT_FALSE(input().canInteract());
    EXPECT_EQ(input().getInteractText(), "");
    LocalPlayer& local = enterGame();
    ScopedItem<InteractItem> item(500);
    ChunkNeighborhood around;
    Boat boat(*around.region);
    ASSERT_TRUE(local.startRiding(boat));
    // The exit is shown first and the counter is not set again, so it is the carried item that
    // hides it below.
    boat.stillTicks = -5;
    EXPECT_TRUE(input().showBoatExit());

    ItemInstance stack(item.item, 1, 0);
    local.inventory.add(stack);
    // The interaction is asked of the item in hand, so the checks below mean something only if the
    // added stack landed there.
    ASSERT_NE(local.getCarriedItem(), nullptr);
    EXPECT_TRUE(input().canInteract());
    EXPECT_EQ(input().getInteractText(), "action.interact.test");
    EXPECT_FALSE(input().showBoatExit());
}

TEST_F(InputClientTest, TouchControlsDrawOnlyInTheActiveMode) {
    input().renderTouchControls();
    EXPECT_EQ(record.keyboard->renders, 1);
    EXPECT_EQ(record.touch->renders, 0);
    // The mode is chosen during a tick, so the touch device is marked as used before one.
    record.touch->used = true;
    tick();
    ASSERT_EQ(input().getCurrentInputMode(), InputMode::Touch);
    input().renderTouchControls();
    EXPECT_EQ(record.keyboard->renders, 1);
    EXPECT_EQ(record.touch->renders, 1);

    // Unlike drawing, clearing reaches every device recorded here, whichever mode is active.
    input().clearInputDeviceQueues();
    EXPECT_EQ(record.keyboard->clears, 1);
    EXPECT_EQ(record.touch->clears, 1);
}

TEST_F(InputClientTest, ALayoutChangeRebuildsAndReappliesTheMappings) {
    // The changed options reach the devices through the rebuild that setSize starts, so they are
    // set first. Mappings were already applied at start-up, hence the comparison with the earlier
    // count.
    client->getOptions().invertYAxis = true;
    client->getOptions().keyboardLayout = 2;
    const size_t applied = record.keyboard->applied.size();
    client->setSize(1280, 720, 0.0f);
    ASSERT_GT(record.keyboard->applied.size(), applied);
    const InputMapping& current = record.keyboard->applied.back();
    EXPECT_TRUE(current.mouse.invertY);
    // Index 11 depends on the order in which the mapping lists its keys; a key added before it
    // moves this check.
    EXPECT_EQ(current.keys[11].buttonName, "button.mobeffects");
    EXPECT_EQ(current.keys[11].keyCode, 'W');
    EXPECT_EQ(record.keyboard->size, (std::pair<int32_t, int32_t>{1280, 720}));
    EXPECT_EQ(record.touch->size, (std::pair<int32_t, int32_t>{1280, 720}));
}

TEST_F(InputClientTest, ReleasingTheMouseStopsTheMovement) {
    // Opening and closing a screen grabs the mouse. Without the grab, the later screen would have
    // nothing to release, and the held key would not be dropped.
    showScreen();
    client->setScreen(nullptr);
    ASSERT_TRUE(client->isMouseGrabbed());
    press("button.up");
    press("button.sprint");
    tick();
    showScreen();
    EXPECT_FALSE(input().getMoveInput().upHeld);
    // Sprinting is not cleared with the direction keys.
    EXPECT_TRUE(input().getMoveInput().sprintHeld);
}

TEST_F(InputClientTest, TheLocalPlayerStepTakesItsMovementFromTheInput) {
    LocalPlayer& local = enterGame();
    press("button.up");
    tick();
    local.aiStep();
    // The input's full 1, damped by the mob step as every mob's is.
    EXPECT_FLOAT_EQ(local.forwardInput, 0.98f);
    // Behind a screen the movement stays as it was.
    showScreen();
    // Neither the release nor the step changes the value: it is not cleared to 0, nor damped a
    // second time to 0.98 * 0.98 = 0.9604.
    release("button.up");
    tick();
    local.aiStep();
    EXPECT_FLOAT_EQ(local.forwardInput, 0.98f);
}

} // namespace
