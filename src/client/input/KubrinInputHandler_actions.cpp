// The game's action handlers: what each action button does when it goes
// down or up, and what text, pointer, direction and input-mode events do.

#include "client/input/KubrinInputHandler.h"

#include "Core/Platform/AppPlatform.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/Gui.h"
#include "client/gui/controls/UIDefRepository.h"
#include "client/gui/screens/AbstractScreen.h"
#include "client/gui/screens/Screen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/gui/screens/ScreenInputState.h"
#include "client/gui/screens/ScreenView.h"
#include "client/input/KubrinInputMappingFactory.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/GameRenderer.h"
#include "client/renderer/LevelRenderer.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/level/Level.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Added to the level's time on each press and then wrapped at kDayLength: from 153000 a step gives
// 154000, which becomes 400.
constexpr int32_t kTimeStep = 1000;
constexpr int32_t kDayLength = 153600;
constexpr int32_t kTicksPerStatStep = 100;
// The camera mode runs through 0, 1 and 2 and then returns to 0, as the remainder is taken after
// adding one.
constexpr int32_t kThirdPersonModes = 3;

// The client's own platform wins, and the shared instance is only the fallback. That one may be
// null as well, so the callers test the result before using it.
AppPlatform* platformOf(KubrinClient& client) {
    return client.getPlatform() != nullptr ? client.getPlatform() : AppPlatform::instance();
}

} // namespace

// Called once, from the constructor: a second call would add the handlers again and, for example,
// flip each toggle twice per press. The handlers outlive this call, so they capture the client
// pointer, this object or plain values, and look up the player, level and screen when they run,
// since those come and go during the program.
void KubrinInputHandler::_registerActionHandlers() {
    InputHandler& input = *inputHandler;
    // A pointer that the handlers can copy. Capturing a local variable by reference would leave
    // them with a dangling one after this method returns.
    KubrinClient* owner = &client;
    // This helper and the next hold a reference to the engine's handler, which is fine because
    // they are used only within this method and are not stored.
    const auto down = [&input](const char* name, InputHandler::ButtonHandler handler) {
        input.registerButtonDownHandler(name, std::move(handler));
    };
    const auto up = [&input](const char* name, InputHandler::ButtonHandler handler) {
        input.registerButtonUpHandler(name, std::move(handler));
    };
    // Copied into the handlers that use it; it carries just the client pointer, so the question is
    // answered at the time of the press.
    const auto noScreen = [owner] { return owner->getScreen() == nullptr; };

    // 1. Button down.
    down("button.pointer_pressed", [owner] {
        // The hotbar hears the press before the screen does, and only in a game with a player and
        // a Gui.
        if (owner->getLocalPlayer() != nullptr && owner->getGui() != nullptr) {
            owner->getGui()->handleHotbarPointerPress();
        }
        // Holds a share of the screen for the length of the handler, so a screen that closes
        // itself on this press is not destroyed while its own method is still running.
        const std::shared_ptr<AbstractScreen> screen = owner->shareScreen();
        if (screen != nullptr) {
            screen->handlePointerButton(true);
        }
        // The cast gives null both for no screen and for a screen of another type than Screen, so
        // the shared pointer state is written here in both cases.
        if (dynamic_cast<Screen*>(screen.get()) == nullptr) {
            ScreenInputState::setPointerButton(true);
        }
    });
    down("button.pause", [owner, noScreen] {
        if (noScreen() && owner->getScreenChooser() != nullptr) {
            owner->getScreenChooser()->showPauseScreen();
        }
    });
    down("button.chat", [owner] { owner->openChatScreen(); });
    down("button.console", [owner] { owner->openCommandScreen(); });
    down("button.inventory", [owner, noScreen] {
        if (noScreen() && owner->getScreenChooser() != nullptr) {
            owner->getScreenChooser()->showInventoryScreen();
        }
    });
    down("button.open_crafting", [owner, noScreen] {
        const Player* player = owner->getLocalPlayer();
        // Opens only for game type 0 and only when no screen is up, so a press inside a screen
        // cannot stack a second one.
        if (noScreen() && player != nullptr && player->gameType == 0 &&
            owner->getScreenChooser() != nullptr) {
            owner->getScreenChooser()->showCraftingScreen(1);
        }
    });
    down("button.drop", [owner] { owner->dropSelectedItem(); });
    // Registers "button.slot1" to "button.slot9". The slot number is captured by value, so each
    // handler keeps its own and passes it on counted from 1.
    for (int32_t slot = 1; slot <= 9; ++slot) {
        const std::string name = "button.slot" + std::to_string(slot);
        input.registerButtonDownHandler(name, [owner, slot] { owner->selectHotbarSlot(slot); });
    }
    down("button.no_clip", [owner] {
        if (Player* player = owner->getLocalPlayer()) {
            player->abilities.noClip = !player->abilities.noClip;
        }
    });
    down("button.set_spawn", [owner] { owner->setSpawnAtPlayer(); });
    down("button.show_chunk_map", [owner] {
        Options& options = owner->getOptions();
        options.devShowChunkMap = !options.devShowChunkMap;
        // Written out at once, so the choice outlasts the session; the camera mode and render
        // debug toggles below change their options without saving here.
        options.save();
    });
    down("button.decrement_max_culling_steps", [owner] {
        // The culling steps move only while the chunk map is switched on. Neither direction
        // applies a limit of its own at this point.
        if (owner->getOptions().devShowChunkMap && owner->getLevelRenderer() != nullptr) {
            --owner->getLevelRenderer()->maxCullingSteps;
        }
    });
    down("button.increment_max_culling_steps", [owner] {
        if (owner->getOptions().devShowChunkMap && owner->getLevelRenderer() != nullptr) {
            ++owner->getLevelRenderer()->maxCullingSteps;
        }
    });
    // A press does nothing by itself; the work for this name is done by its release handler.
    down("button.next_avc_stat", [] {});
    down("button.frame_timer_display", [] {});
    down("button.fly_fast", [] {});
    down("button.mobeffects", [owner] { owner->openMobEffectsScreen(); });
    down("button.advanced_culling", [owner] {
        if (LevelRenderer* renderer = owner->getLevelRenderer()) {
            renderer->advancedCulling = !renderer->advancedCulling;
        }
    });
    down("button.third_person_view", [owner] {
        Options& options = owner->getOptions();
        options.cameraMode = (options.cameraMode + 1) % kThirdPersonModes;
    });
    down("button.player_mob_update", [owner] {
        if (Player* player = owner->getLocalPlayer()) {
            player->tickWorldEnabled = !player->tickWorldEnabled;
        }
    });
    down("button.low_memory_warning", [owner] {
        if (AppPlatform* platform = platformOf(*owner)) {
            platform->_fireLowMemory();
        }
    });
    down("button.day_cycle_active", [owner] { owner->toggleDayCycle(); });
    down("button.suspend_resume", [owner] {
        if (AppPlatform* platform = platformOf(*owner)) {
            // Both notifications go out within one press, suspend first, so listeners pass through
            // a full cycle and end in the resumed state.
            platform->_fireAppSuspended();
            platform->_fireAppResumed();
        }
    });
    down("button.game_mode", [owner] {
        Player* player = owner->getLocalPlayer();
        if (player == nullptr) {
            return;
        }
        // Type 0 becomes 1, and any other type becomes 0, so a player of type 2 also lands on 0
        // and not on 1.
        const int32_t type = player->gameType == 0 ? 1 : 0;
        player->changeGameType(type);
        // Runs only when leaving type 0. Switching back does not clear the level's flag here, so
        // one visit leaves its mark on the level data.
        if (type != 0) {
            if (Level* level = owner->getLevel()) {
                level->getLevelData().hasBeenLoadedInCreative = true;
            }
            TelemetryEvents::setCheevos(*player, false);
        }
    });
    down("button.new_ui_screens", [owner] {
        if (ScreenChooser* chooser = owner->getScreenChooser()) {
            chooser->dataDrivenToggle = !chooser->dataDrivenToggle;
        }
    });
    down("button.new_ui_debug", [] { ScreenView::debugOverlay = !ScreenView::debugOverlay; });
    down("button.reload_ui_definitions",
         [] { UIDefRepository::instance().loadDefinitions("ui/_ui_defs.json"); });
    down("button.time_step_forward", [owner] {
        if (Level* level = owner->getLevel()) {
            // The remainder also discards whole days: whatever the time was, the result of a
            // non-negative time lies below kDayLength.
            level->setTime((level->getTime() + kTimeStep) % kDayLength);
        }
    });
    down("button.drop_all_items", [owner] { owner->dropAllItems(); });
    down("button.render_debug", [owner] {
        Options& options = owner->getOptions();
        options.renderDebug = !options.renderDebug;
    });
    down("button.memory_stats", [] {});
    // This name and the similar ones below each have a release handler that calls stopBuildAction;
    // a new one needs the same, or its action would not be ended by letting go.
    down("button.destroy_or_attack", [owner] { owner->startBuildAction(12, 10); });
    down("button.build_or_interact", [owner] { owner->startBuildAction(48, 17); });
    down("button.turn_interact", [owner] {
        if (Gui* gui = owner->getGui()) {
            // Stays set from press to release, so the Gui can read it as a held state; the release
            // handler clears it.
            gui->turnInteract = true;
        }
    });
    down("button.destroy_or_interact", [owner] { owner->destroyOrInteract(); });
    down("button.build_or_attack", [owner] { owner->startBuildAction(40, 9); });
    // The result is dropped on purpose, as nothing here depends on it.
    down("button.interact", [owner] { (void)owner->handleBuildAction(16); });
    down("button.inventory_left", [owner] { owner->scrollHotbar(-1); });
    down("button.inventory_right", [owner] { owner->scrollHotbar(1); });
    down("button.simulate_touch", [owner] {
        if (AppPlatform* platform = platformOf(*owner)) {
            platform->toggleTouchEmulation();
        }
    });
    down("button.hide_gui", [owner] { owner->getOptions().toggle(&Options::Option::hidegui, 0); });
    down("button.paddle_left", [owner] {
        // The cast covers two cases at once: no player, and a player that is not a LocalPlayer.
        // Index 0 stands for the left paddle and 1 for the right, and the release handlers must
        // use the same numbers.
        if (auto* player = dynamic_cast<LocalPlayer*>(owner->getLocalPlayer())) {
            player->onInputPressed(0);
        }
    });
    down("button.paddle_right", [owner] {
        if (auto* player = dynamic_cast<LocalPlayer*>(owner->getLocalPlayer())) {
            player->onInputPressed(1);
        }
    });
    down("button.dismount", [owner] {
        if (Player* player = owner->getLocalPlayer()) {
            player->stopRiding(true);
        }
    });
    down("button.biome_display", [] {});
    down("button.decrease_render_distance", [owner] { owner->decreaseRenderDistance(); });
    down("button.increase_render_distance", [owner] { owner->increaseRenderDistance(); });

    // 2. Button up.
    up("button.pointer_pressed", [owner] { owner->onPointerReleased(); });
    up("button.next_avc_stat", [owner] {
        if (Level* level = owner->getLevel()) {
            // Runs 100 level ticks in a row inside the event handler, so input and drawing on this
            // thread wait until they are done.
            for (int32_t i = 0; i < kTicksPerStatStep; ++i) {
                level->tick();
            }
        }
    });
    up("button.destroy_or_attack", [owner] { owner->stopBuildAction(); });
    up("button.build_or_interact", [owner] { owner->stopBuildAction(); });
    up("button.turn_interact", [owner] {
        if (Gui* gui = owner->getGui()) {
            gui->turnInteract = false;
        }
    });
    up("button.destroy_or_interact", [owner] { owner->stopBuildAction(); });
    up("button.build_or_attack", [owner] { owner->stopBuildAction(); });
    up("button.interact", [owner] { owner->stopBuildAction(); });
    up("button.paddle_left", [owner] {
        if (auto* player = dynamic_cast<LocalPlayer*>(owner->getLocalPlayer())) {
            player->onInputReleased(0);
        }
    });
    up("button.paddle_right", [owner] {
        if (auto* player = dynamic_cast<LocalPlayer*>(owner->getLocalPlayer())) {
            player->onInputReleased(1);
        }
    });

    // 3. Text, pointer, directions, input mode.
    input.registerTextHandler([owner](const std::string& text, bool provisional) {
        if (const std::shared_ptr<AbstractScreen> screen = owner->shareScreen()) {
            screen->handleTextChar(text, provisional);
        }
    });
    // Captures this object in addition to the client, because the invert setting is read from the
    // mapping factory. The look movement is worked out first, then the new position is handed to
    // the renderer, the Gui, the client and the screen.
    input.registerPointerLocationHandler([this, owner](int16_t x, int16_t y) {
        const std::shared_ptr<AbstractScreen> screen = owner->shareScreen();
        GameRenderer* renderer = owner->getGameRenderer();
        // Held by the game, the mouse reports movement only. A position made
        // while a screen was closing, before the hold began, turns the view
        // as the held mouse would: with no screen left, or once the back
        // press queued before it has closed the screen.
        const bool closing = screen != nullptr && owner->getQueuedBackPresses() > 0;
        // With no screen the mouse must be grabbed, while during closing that is not asked. Other
        // input modes skip this, so a touch position does not turn the view here.
        if ((closing || (screen == nullptr && owner->isMouseGrabbed())) && renderer != nullptr &&
            owner->getInputMode() == InputMode::MouseAndKeyboard) {
            // At least 1, so a window without width cannot cause a division by zero.
            const auto width = static_cast<float>(std::max(owner->getWidth(), 1));
            const float sign = getMappingFactory().getInvertY() ? 1.0f : -1.0f;
            // Both axes are divided by the width, so equal pixel distances turn the view equally
            // whatever the window's shape. At a width of 800, a move from x 400 to 440 gives 0.05,
            // and 20 down gives -0.025, or 0.025 with the y axis inverted.
            const float dx = static_cast<float>(x - owner->getMouseX()) / width;
            const float dy = static_cast<float>(y - owner->getMouseY()) * sign / width;
            if (closing) {
                // Handed to the client and not to the renderer, since a screen is still open at
                // this moment.
                owner->addLookWhileClosing(dx, dy);
            } else {
                // Added and not assigned, because several positions can arrive before the sum is
                // used.
                renderer->lookDeltaX += dx;
                renderer->lookDeltaY += dy;
            }
        }
        if (renderer != nullptr) {
            renderer->pointerX = x;
            renderer->pointerY = y;
        }
        if (Gui* gui = owner->getGui()) {
            gui->pointerX = x;
            gui->pointerY = y;
        }
        // Has to follow the look calculation, which measures from the client's previous position;
        // stored earlier, the differences would come out as zero.
        owner->setMousePosition(x, y);
        if (screen != nullptr) {
            screen->handlePointerLocation(x, y);
        }
        if (dynamic_cast<Screen*>(screen.get()) == nullptr) {
            ScreenInputState::setPointerLocation(x, y);
        }
    });
    input.registerDirectionHandler(0, [owner](float x, float y) {
        if (const std::shared_ptr<AbstractScreen> screen = owner->shareScreen()) {
            screen->handleDirection(0, x, y);
        }
    });
    // The one direction input of the three that has a use without a screen: it turns the view. An
    // open screen takes it instead, so the view stays still behind it.
    input.registerDirectionHandler(1, [owner](float x, float y) {
        if (const std::shared_ptr<AbstractScreen> screen = owner->shareScreen()) {
            screen->handleDirection(1, x, y);
        } else if (GameRenderer* renderer = owner->getGameRenderer()) {
            renderer->lookDeltaX += x;
            renderer->lookDeltaY += y;
        }
    });
    input.registerDirectionHandler(2, [owner](float x, float y) {
        if (const std::shared_ptr<AbstractScreen> screen = owner->shareScreen()) {
            screen->handleDirection(2, x, y);
        }
    });
    input.registerInputModeHandler([owner](InputMode mode) { owner->onInputModeChanged(mode); });

    // 4. The pointer's held flag and the flight height.
    down("button.pointer_pressed", [this] { pointerHeld = true; });
    // A second press for the same mapping change is harmless, since it replaces the top with the
    // same name. Without flight or no-clip the press is ignored.
    down("button.change_flight_height", [this, owner] {
        const Player* player = owner->getLocalPlayer();
        if (player != nullptr && (player->abilities.flying || player->abilities.noClip)) {
            setGameplayInputMapping(kChangingFlightHeight);
        }
    });
    // Registered after the client's release handler for the same name, so the flag still reads as
    // held while that one runs.
    up("button.pointer_pressed", [this] { pointerHeld = false; });
    up("button.changing_flight_height", [this, owner] {
        const Player* player = owner->getLocalPlayer();
        // Tested again on release, because flight may have ended while the button was held. In
        // that case updatePlayerState switches to walking, and going back to the flying mapping
        // here would undo it.
        if (player != nullptr && (player->abilities.flying || player->abilities.noClip)) {
            setGameplayInputMapping(kFlying);
        }
    });

    // 5. What the open screen hears.
    for (const char* name :
         {"button.menu_ok", "button.menu_select", "button.menu_double_select", "button.menu_secondary_select",
          "button.menu_auto_place", "button.menu_cancel", "button.menu_inventory_cancel",
          "button.menu_inventory_drop", "button.menu_inventory_drop_all", "button.menu_up",
          "button.menu_down", "button.menu_left", "button.menu_right", "button.menu_tab_left",
          "button.menu_tab_right", "button.menu_clear", "button.menu_exit", "button.controller_select",
          "button.controller_secondary_select"}) {
        // Each name may stand in the list only once, since each call adds its own pair of handlers
        // and a repeat would tell the screen twice about one press.
        _registerScreenButton(name);
    }

    // 6.
    input.pushInputMapping("gamePlayNormal");
}

// Looks the id up now and the screen later, at each event. The name must therefore be in the
// registry already, while screens may change freely afterwards.
void KubrinInputHandler::_registerScreenButton(const std::string& name) {
    const uint16_t id = getButtonId(name);
    KubrinClient* owner = &client;
    inputHandler->registerButtonDownHandler(name, [owner, id] {
        // With no screen open the event is dropped. The share taken here keeps the screen alive
        // until its handler returns, even if the press closes it.
        if (const std::shared_ptr<AbstractScreen> screen = owner->shareScreen()) {
            screen->handleButtonPress(*owner, id);
        }
    });
    // Asks for the current screen anew, so if a press opens another screen, the release goes to
    // that one. A screen can thus receive a release without having seen the press.
    inputHandler->registerButtonUpHandler(name, [owner, id] {
        if (const std::shared_ptr<AbstractScreen> screen = owner->shareScreen()) {
            screen->handleButtonRelease(*owner, id);
        }
    });
}
