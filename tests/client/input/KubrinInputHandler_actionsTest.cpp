/*
 * Drives the input handler through button events and checks what comes of them in the screens, the
 * HUD, the options, the level and the player. Tests that press buttons or queue events call tick()
 * before looking at results, while tap() is used on its own for a complete press. Outcomes are
 * read either from the live objects reached through the client or from two shared notes, record
 * and screenLog, which tests clear between steps when earlier entries would get in the way.
 * Actions on a player or level first need enterGame(), and showScreen() puts up a screen that
 * writes down what it receives.
 */
#include "client/input/KubrinInputHandler.h"

#include "Core/Platform/AppPlatformListener.h"
#include "client/Options.h"
#include "client/gui/Gui.h"
#include "client/gui/screens/ChatScreen.h"
#include "client/gui/screens/MobEffectsScreen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/gui/screens/ScreenView.h"
#include "client/renderer/GameRenderer.h"
#include "client/renderer/LevelRenderer.h"
#include "support/InputClient.h"
#include "support/ScopedItem.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Inherits Item's constructors and differs only in answering isFood() with true, which the
// moving-with-food test needs.
class FoodItem : public Item {
public:
    using Item::Item;
    bool isFood() const override { return true; }
};

// Adds inventory helpers and two items to the client fixture. gtest builds a new fixture object
// for each test, so stacks and recorded calls do not carry over through its members.
class GameActionsTest : public InputClientTest {
protected:
    // A stack of `count` in the first free slot, shown by the next free
    // hot-bar entry.
    void give(Item& item, int count) {
        ItemInstance stack(item, count, 0);
        // ASSERT_TRUE needs a function returning void and leaves only give() when it fails, so the
        // calling test runs on and shows the lost stack in its counts.
        ASSERT_TRUE(player->inventory.add(stack));
    }
    // Skips slots 0 to 8, the hot-bar entries that show stacks held further on, so that a stack is
    // counted once. Empty slots give null and add nothing.
    int32_t countInRealSlots() {
        int32_t total = 0;
        for (int32_t slot = 9; slot < player->inventory.getContainerSize(); ++slot) {
            if (const ItemInstance* stack = player->inventory.getItem(slot)) {
                total += stack->count;
            }
        }
        return total;
    }

    ScopedItem<Item> stone{501};
    ScopedItem<FoodItem> bread{502};
};

TEST_F(GameActionsTest, ScreenActionsOpenOnlyWithoutAScreen) {
    LocalPlayer& local = enterGame();
    tap("button.pause");
    tap("button.inventory");
    tap("button.open_crafting");
    EXPECT_EQ(record.shown, (Log{"pause", "inventory", "crafting 1"}));
    // With game type 1 the crafting action opens nothing, so the count stays at the three screens
    // noted above.
    local.gameType = 1;
    tap("button.open_crafting");
    EXPECT_EQ(record.shown.size(), 3u);

    showScreen();
    record.shown.clear();
    for (const char* name : {"button.pause", "button.inventory", "button.chat", "button.console"}) {
        tap(name);
    }
    EXPECT_TRUE(record.shown.empty());
    // Chat and console would replace the current screen instead of appearing in record.shown, so
    // the empty list alone does not prove that they stayed shut. The noting screen must still be
    // in place too.
    EXPECT_NE(dynamic_cast<InputNotingScreen*>(client->getScreen()), nullptr);
}

TEST_F(GameActionsTest, ChatCommandsAndEffectsBecomeTheScreen) {
    LocalPlayer& local = enterGame();
    tap("button.chat");
    auto* chat = dynamic_cast<ChatScreen*>(client->getScreen());
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(chat->startWithSlash);
    // Chat and console open only while no screen is up, so the first chat has to go before the
    // next tap.
    client->setScreen(nullptr);
    tap("button.console");
    chat = dynamic_cast<ChatScreen*>(client->getScreen());
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->startWithSlash);
    client->setScreen(nullptr);

    // No effect, no list.
    tap("button.mobeffects");
    EXPECT_EQ(client->getScreen(), nullptr);
    // Indexing does not grow a vector, so it is sized before entry 1 is filled. One filled entry,
    // at the index matching the effect's first argument, is enough for the list to open.
    local.activeEffects.resize(24);
    local.activeEffects[1] = std::make_unique<ActiveMobEffect>(1, 100);
    tap("button.mobeffects");
    EXPECT_NE(dynamic_cast<MobEffectsScreen*>(client->getScreen()), nullptr);
}

TEST_F(GameActionsTest, MenuButtonsPointerTextAndSticksReachTheOpenScreen) {
    showScreen();
    press("button.menu_select");
    press("button.menu_ok");
    queue(InputEvent::makeText("é", true));
    queue(InputEvent::makePointerLocation(InputMode::MouseAndKeyboard, 40, 30));
    queue(InputEvent::makeDirection(1, 0.5f, -0.25f));
    queue(InputEvent::makeDirection(2, 0.0f, 3.0f));
    tick();
    release("button.menu_select");
    press("button.pointer_pressed");
    tick();
    // Order is part of the check: events reach the screen as they were queued, across both ticks.
    // Buttons arrive as numbers, menu_select as 67 on press and release alike, while
    // pointer_pressed becomes a pointer event instead of a numbered press.
    EXPECT_EQ(screenLog,
              (Log{"press 67", "press 66", "text é provisional", "at 40,30", "direction 1 0.500000 -0.250000",
                   "direction 2 0.000000 3.000000", "release 67", "pointer down"}));
    EXPECT_TRUE(input().isPointerHeld());
    // The pointer position goes to the HUD and the renderer as well as to the screen.
    EXPECT_EQ(client->getGui()->pointerX, 40);
    EXPECT_EQ(client->getGameRenderer()->pointerY, 30);
    // Looking behind a screen turns nothing.
    EXPECT_EQ(client->getGameRenderer()->lookDeltaX, 0.0f);

    screenLog.clear();
    release("button.pointer_pressed");
    tick();
    EXPECT_EQ(screenLog, (Log{"pointer up"}));
    EXPECT_FALSE(input().isPointerHeld());
}

TEST_F(GameActionsTest, LookingWithoutAScreenAccumulates) {
    queue(InputEvent::makeDirection(1, 1.0f, 0.5f));
    // Both movements fall in the same tick and must add up, 1.0 + 2.0 = 3.0, instead of the later
    // one replacing the earlier.
    queue(InputEvent::makeDirection(1, 2.0f, 0.0f));
    tick();
    EXPECT_FLOAT_EQ(client->getGameRenderer()->lookDeltaX, 3.0f);
    EXPECT_FLOAT_EQ(client->getGameRenderer()->lookDeltaY, 0.5f);
}

TEST_F(GameActionsTest, InputModeChangesReachTheScreenAndTheHud) {
    showScreen();
    // Marking a device as used takes effect at the next tick, which switches the input mode. The
    // HUD then shows eight slots for touch and nine for the keyboard, the count that slot keys and
    // scrolling depend on.
    record.touch->used = true;
    tick();
    EXPECT_EQ(screenLog, (Log{"mode Touch"}));
    EXPECT_EQ(client->getGui()->slotCount, 8);
    record.keyboard->used = true;
    tick();
    EXPECT_EQ(client->getGui()->slotCount, 9);
}

TEST_F(GameActionsTest, HotBarSlotsAndScrolling) {
    LocalPlayer& local = enterGame();
    tap("button.slot4");
    EXPECT_EQ(local.inventory.selectedSlot, 3);
    tap("button.slot9");
    EXPECT_EQ(local.inventory.selectedSlot, 8);
    // Button numbers start at 1 and slots at 0, so slot9 selected 8. One step right from there
    // wraps to 0, and one step left wraps back to 8.
    tap("button.inventory_right");
    EXPECT_EQ(local.inventory.selectedSlot, 0);
    tap("button.inventory_left");
    EXPECT_EQ(local.inventory.selectedSlot, 8);

    // Eight slots on touch: the ninth key selects nothing.
    client->getGui()->slotCount = 8;
    tap("button.slot2");
    tap("button.slot9");
    EXPECT_EQ(local.inventory.selectedSlot, 1);
    // From 1 the two steps go to 0 and then wrap to 7, the last of eight slots.
    tap("button.inventory_left");
    tap("button.inventory_left");
    EXPECT_EQ(local.inventory.selectedSlot, 7);

    // A screen that does not allow it keeps the selection; one that does not.
    showScreen(false);
    tap("button.slot1");
    EXPECT_EQ(local.inventory.selectedSlot, 7);
    // Passing true puts up a screen that lets slot keys through, so the selection moves from 7 to
    // 0.
    showScreen(true);
    tap("button.slot1");
    EXPECT_EQ(local.inventory.selectedSlot, 0);
}

TEST_F(GameActionsTest, DropTakesOneInSurvivalAndNothingInCreative) {
    LocalPlayer& local = enterGame();
    give(*stone, 5);
    tap("button.drop");
    EXPECT_EQ(countInRealSlots(), 4);
    tap("button.drop");
    EXPECT_EQ(countInRealSlots(), 3);

    local.gameType = 1;
    // Game type 1 must leave the count at 3, where a survival drop would bring it to 2.
    tap("button.drop");
    EXPECT_EQ(countInRealSlots(), 3);
}

TEST_F(GameActionsTest, DropAllEmptiesEverySlotFromNineOnWhole) {
    LocalPlayer& local = enterGame();
    give(*stone, 5);
    give(*bread, 3);
    ItemInstance more(*stone, 7, 0);
    // Placed directly at slot 30 instead of through add(), so that dropping is also tried on a
    // stack give() did not put on the hot bar. The total is then 5 + 3 + 7 = 15.
    local.inventory.setItem(30, &more);
    ASSERT_EQ(countInRealSlots(), 15);
    tap("button.drop_all_items");
    EXPECT_EQ(countInRealSlots(), 0);
}

TEST_F(GameActionsTest, BuildActionsStoreTheirFirstAndHeldIntentions) {
    enterGame();
    // answer is what the recorded build action replies to the press, first the value it is
    // offered, and stored the intention the client keeps afterwards. A false answer keeps the
    // first value, so 12 stays 12. A true answer swaps it for the held one, so 12 becomes 10.
    struct Case {
        const char* button;
        bool answer;
        int32_t first;
        int32_t stored;
    };
    const Case cases[] = {
        {"button.destroy_or_attack", true, 12, 10}, {"button.destroy_or_attack", false, 12, 12},
        {"button.build_or_interact", true, 48, 17}, {"button.build_or_interact", false, 48, 48},
        {"button.build_or_attack", true, 40, 9},    {"button.destroy_or_interact", true, 20, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        record.buildActions.clear();
        record.buildAnswers = {c.answer};
        press(c.button);
        tick();
        EXPECT_EQ(record.buildActions, (std::vector<int32_t>{c.first}));
        EXPECT_EQ(client->getBuildActionIntention(), std::optional<int32_t>(c.stored));
        release(c.button);
        tick();
        // Letting go leaves no intention, which differs from a stored 0. It also gives the next
        // case a clean start.
        EXPECT_EQ(client->getBuildActionIntention(), std::nullopt);
    }

    // Interacting applies 16 once and stores nothing of its own.
    client->_setBuildActionIntention(2);
    record.buildActions.clear();
    press("button.interact");
    tick();
    EXPECT_EQ(record.buildActions, (std::vector<int32_t>{16}));
    EXPECT_EQ(client->getBuildActionIntention(), std::optional<int32_t>(2));
}

TEST_F(GameActionsTest, MovingWithFoodNeitherDestroysNorUses) {
    LocalPlayer& local = enterGame();
    give(*bread, 1);
    // Movement is judged from the step between posOld and pos, here 0.3 along x, and is taken in
    // when updatePlayerState() runs. Changing the positions alone would not be enough.
    local.pos = local.posOld + Vec3(0.3f, 0.0f, 0.0f);
    input().updatePlayerState(local);
    ASSERT_TRUE(input().isMoving());
    press("button.destroy_or_interact");
    tick();
    // The build action is still called, but with 0 in place of the usual 20.
    EXPECT_EQ(record.buildActions, (std::vector<int32_t>{0}));
    EXPECT_EQ(client->getBuildActionIntention(), std::optional<int32_t>(0));
    release("button.destroy_or_interact");
    tick();

    // Standing still it destroys or interacts again.
    local.posOld = local.pos;
    input().updatePlayerState(local);
    press("button.destroy_or_interact");
    tick();
    // The record was not cleared, so the 0 from the moving press stays in front of the new 20.
    EXPECT_EQ(record.buildActions, (std::vector<int32_t>{0, 20}));
}

TEST_F(GameActionsTest, TurnInteractHoldsTheHudFlag) {
    press("button.turn_interact");
    tick();
    EXPECT_TRUE(client->getGui()->turnInteract);
    release("button.turn_interact");
    tick();
    EXPECT_FALSE(client->getGui()->turnInteract);
}

TEST_F(GameActionsTest, ViewAndDebuggingOptions) {
    Options& options = client->getOptions();
    const int32_t camera = options.cameraMode;
    tap("button.third_person_view");
    // The camera has three modes and the button cycles through them, so two more taps lead back to
    // the starting one.
    EXPECT_EQ(options.cameraMode, (camera + 1) % 3);
    tap("button.third_person_view");
    tap("button.third_person_view");
    EXPECT_EQ(options.cameraMode, camera);

    const bool hidden = options.hideGui;
    tap("button.hide_gui");
    EXPECT_EQ(options.hideGui, !hidden);
    tap("button.render_debug");
    EXPECT_TRUE(options.renderDebug);

    // Culling steps change only while the chunk map shows.
    LevelRenderer& renderer = *client->getLevelRenderer();
    const int32_t steps = renderer.maxCullingSteps;
    tap("button.increment_max_culling_steps");
    EXPECT_EQ(renderer.maxCullingSteps, steps);
    tap("button.show_chunk_map");
    EXPECT_TRUE(options.devShowChunkMap);
    // A second Options object built on the same storage folder reads the setting back, which shows
    // that the toggle was saved at once and not merely changed in memory.
    Options saved(storage.path + KubrinClient::kStorageFolder);
    EXPECT_TRUE(saved.devShowChunkMap);
    tap("button.increment_max_culling_steps");
    tap("button.increment_max_culling_steps");
    tap("button.decrement_max_culling_steps");
    // Two steps up and one down leave one more than at the start. The tap made before the map was
    // shown does not count.
    EXPECT_EQ(renderer.maxCullingSteps, steps + 1);
    const bool advanced = renderer.advancedCulling;
    tap("button.advanced_culling");
    EXPECT_EQ(renderer.advancedCulling, !advanced);

    const bool dataDriven = client->getScreenChooser()->dataDrivenToggle;
    tap("button.new_ui_screens");
    EXPECT_EQ(client->getScreenChooser()->dataDrivenToggle, !dataDriven);
    const bool overlay = ScreenView::debugOverlay;
    tap("button.new_ui_debug");
    EXPECT_EQ(ScreenView::debugOverlay, !overlay);
    // This flag is static and outlives the fixture, so it is put back by hand for later tests.
    // EXPECT_EQ does not leave the test on failure, so the line is reached either way.
    ScreenView::debugOverlay = overlay;
}

TEST_F(GameActionsTest, RenderDistanceStepsThroughItsAllowedValues) {
    Options& options = client->getOptions();
    const std::vector<int32_t> values = options.getValueList(&Options::Option::renderDistance);
    ASSERT_GE(values.size(), 2u);
    std::vector<int32_t> heard;
    // The listener holds a reference to the local vector and is registered under this. It has to
    // be removed before the test ends, or a later change could write to a vector that is gone.
    options.addIntListener(this, &Options::Option::renderDistance,
                           [&heard](int32_t v) { heard.push_back(v); });
    options.setInt(&Options::Option::renderDistance, values.front());
    heard.clear();
    client->decreaseRenderDistance();
    EXPECT_EQ(options.renderDistance, values.front());
    client->increaseRenderDistance();
    EXPECT_EQ(options.renderDistance, values[1]);
    client->increaseRenderDistance();
    client->decreaseRenderDistance();
    EXPECT_EQ(options.renderDistance, values[1]);
    options.setInt(&Options::Option::renderDistance, values.back());
    // Setting the option may itself notify the listener, so the notes are cleared before the step
    // that should stay silent.
    heard.clear();
    client->increaseRenderDistance();
    EXPECT_TRUE(heard.empty());
    options.removeListeners(this);
}

TEST_F(GameActionsTest, WorldDebuggingActions) {
    LocalPlayer& local = enterGame();
    Level& level = *client->getLevel();
    // The clock wraps at 153600. A step of 1000 from 153000 reaches 154000, which leaves 400.
    level.setTime(153600 - 600);
    tap("button.time_step_forward");
    EXPECT_EQ(level.getTime(), 400);

    level.getLevelData().dayCycleStopTime = -1;
    tap("button.day_cycle_active");
    EXPECT_EQ(level.getLevelData().dayCycleStopTime, 400);
    // The clock is moved on so that the jump back shows: restarting the cycle sets the stop time
    // to -1 again and resumes from the stored 400, not from 9000.
    level.setTime(9000);
    tap("button.day_cycle_active");
    EXPECT_EQ(level.getLevelData().dayCycleStopTime, -1);
    EXPECT_EQ(level.getTime(), 400);

    tap("button.no_clip");
    EXPECT_TRUE(local.abilities.noClip);
    tap("button.player_mob_update");
    EXPECT_FALSE(local.tickWorldEnabled);

    local.setPlayerGameType(0);
    // Cleared first, so that finding it set below proves the switch to game type 1 did it.
    level.getLevelData().hasBeenLoadedInCreative = false;
    tap("button.game_mode");
    EXPECT_EQ(local.gameType, 1);
    EXPECT_TRUE(local.abilities.instabuild);
    EXPECT_TRUE(level.getLevelData().hasBeenLoadedInCreative);
    tap("button.game_mode");
    EXPECT_EQ(local.gameType, 0);
}

TEST_F(GameActionsTest, TheSpawnPointIsOneBelowThePlayerTruncated) {
    // Coordinates are cut towards zero, not rounded down, so -0.5 becomes 0 and 3.7 becomes 3. The
    // height is cut before one is taken off: 0.2 becomes 0 and then -1, whereas subtracting first
    // would give -0.8 and end at 0.
    EXPECT_EQ(KubrinClient::spawnPointBelow(Vec3(-0.5f, 64.9f, 3.7f)), TilePos(0, 63, 3));
    EXPECT_EQ(KubrinClient::spawnPointBelow(Vec3(-1.5f, 0.2f, -3.9f)), TilePos(-1, -1, -3));
}

// Writes platform events into a log owned by the caller, so that their order can be compared. It
// keeps a reference, so the log must outlive it.
class NotedListener : public AppPlatformListener {
public:
    explicit NotedListener(Log& log) : log(log) {}
    void onLowMemory() override { log.push_back("low memory"); }
    void onAppSuspended() override { log.push_back("suspended"); }
    void onAppResumed() override { log.push_back("resumed"); }
    Log& log;
};

TEST_F(GameActionsTest, PlatformEventsOnDemand) {
    Log log;
    NotedListener listener(log);
    tap("button.low_memory_warning");
    EXPECT_EQ(log, (Log{"low memory"}));
    log.clear();
    tap("button.suspend_resume");
    // Suspending on demand also raises the low-memory event, between the other two.
    EXPECT_EQ(log, (Log{"suspended", "low memory", "resumed"}));
}

} // namespace
