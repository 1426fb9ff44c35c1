/*
 * Builds the input objects in dependency order, then steers a stack of named mappings that decides
 * which bindings apply at the moment. Gameplay mappings replace the top of the stack, while
 * "screen" is pushed above them and popped again, so code that switches a mapping has to know
 * which of the two is on top. The player tick writes the flags that the inline getters hand out.
 * The interaction queries hold no state of their own: they look at the client's player and level
 * anew on each call, and two private helpers decide what counts as interactable for both the
 * yes-or-no answers and the texts.
 */
#include "client/input/KubrinInputHandler.h"

#include "Core/Resources/I18n.h"
#include "client/KubrinClient.h"
#include "client/input/KubrinBindingFactory.h"
#include "client/input/KubrinInputMappingFactory.h"
#include "client/input/KubrinInputRenderContext.h"
#include "client/input/MoveInputHandler.h"
#include "world/entity/Entity.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/item/Boat.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"

#include <algorithm>

namespace {

// Squared distance a player tick must exceed to count as moving.
constexpr float kMovingThreshold = 0.01f;

} // namespace

// The steps build on one another: the engine's handler takes both factories by reference, the
// button names need the handler's registry, and the action handlers look up ids of names that must
// be registered by then. Moving a step up would dereference an empty pointer or look up a name
// before it has its id.
KubrinInputHandler::KubrinInputHandler(KubrinClient& client, InputHandler::DeviceMapperFactory makeMappers,
                                       InputHandler::Clock clock)
    : client(client) {
    // The binding factory receives this object while it is still being built, when the handler,
    // the movement input and the mapping factory are still null.
    bindingFactory = std::make_unique<KubrinBindingFactory>(*this);
    mappingFactory = std::make_unique<KubrinInputMappingFactory>();
    // Only the factories' references are passed on, so this object has to keep both alive for as
    // long as the handler exists; the member order in the class sees to that on destruction.
    inputHandler =
        std::make_unique<InputHandler>(*bindingFactory, *mappingFactory, std::move(makeMappers), clock);
    // Has to come before the action handlers, because _registerScreenButton looks an id up once
    // and keeps it in its handlers.
    _registerButtons();
    // Before the actions: its handlers of a name run first.
    moveInput = std::make_unique<MoveInputHandler>(*inputHandler);
    // Also pushes "gamePlayNormal", so the mapping stack holds its walking entry by the time the
    // constructor returns.
    _registerActionHandlers();
}

// Defaulted here and not in the header, because the header only forward-declares the factories and
// the movement input, and a unique_ptr needs the complete type to delete its object.
KubrinInputHandler::~KubrinInputHandler() = default;

// Every registration spends an id, also for a name registered before, which
// keeps its first one: "button.menu_select", "button.menu_options" and
// "button.menu_skins" come twice, so the ids run from 1 to 148.
void KubrinInputHandler::_registerButtons() {
    // The position in this list decides the id. Inserting, removing or reordering an entry shifts
    // the ids of the entries after it, and dropping one of the repeated names does so too, since
    // the repeat uses up a number. A new name therefore disturbs the existing ids least at the
    // end.
    static constexpr const char* kNames[] = {"no_binding",
                                             "button.pointer_pressed",
                                             "button.jump",
                                             "button.sneak",
                                             "button.sneak_toggle",
                                             "button.sprint",
                                             "button.up",
                                             "button.down",
                                             "button.left",
                                             "button.right",
                                             "button.upleft",
                                             "button.upright",
                                             "button.ascend",
                                             "button.descend",
                                             "button.pause",
                                             "button.drop",
                                             "button.chat",
                                             "button.console",
                                             "button.set_spawn",
                                             "button.slot1",
                                             "button.slot2",
                                             "button.slot3",
                                             "button.slot4",
                                             "button.slot5",
                                             "button.slot6",
                                             "button.slot7",
                                             "button.slot8",
                                             "button.slot9",
                                             "button.no_clip",
                                             "button.inventory",
                                             "button.show_chunk_map",
                                             "button.decrement_max_culling_steps",
                                             "button.increment_max_culling_steps",
                                             "button.next_avc_stat",
                                             "button.frame_timer_display",
                                             "button.fly_fast",
                                             "button.advanced_culling",
                                             "button.third_person_view",
                                             "button.player_mob_update",
                                             "button.low_memory_warning",
                                             "button.day_cycle_active",
                                             "button.suspend_resume",
                                             "button.game_mode",
                                             "button.new_ui_screens",
                                             "button.reload_ui_definitions",
                                             "button.time_step_forward",
                                             "button.drop_all_items",
                                             "button.render_debug",
                                             "button.memory_stats",
                                             "button.destroy_or_attack",
                                             "button.build_or_interact",
                                             "button.turn_interact",
                                             "button.destroy_or_interact",
                                             "button.build_or_attack",
                                             "button.interact",
                                             "button.inventory_left",
                                             "button.inventory_right",
                                             "button.change_flight_height",
                                             "button.changing_flight_height",
                                             "button.simulate_touch",
                                             "button.hide_gui",
                                             "button.paddle_left",
                                             "button.paddle_right",
                                             "button.dismount",
                                             "button.biome_display",
                                             "button.grab",
                                             "button.menu_ok",
                                             "button.menu_select",
                                             "button.menu_double_select",
                                             "button.menu_secondary_select",
                                             "button.menu_auto_place",
                                             "button.menu_cancel",
                                             "button.menu_inventory_cancel",
                                             "button.menu_inventory_drop",
                                             "button.menu_inventory_drop_all",
                                             "button.menu_up",
                                             "button.menu_down",
                                             "button.menu_left",
                                             "button.menu_right",
                                             "button.menu_tab_left",
                                             "button.menu_tab_right",
                                             "button.menu_select",
                                             "button.menu_clear",
                                             "button.menu_exit",
                                             "button.menu_play",
                                             "button.menu_achievements",
                                             "button.menu_options",
                                             "button.menu_skins",
                                             "button.menu_local_world_create",
                                             "button.menu_local_world_item",
                                             "button.menu_local_world_item_edit",
                                             "button.menu_network_world_item",
                                             "button.menu_network_world_item_remove",
                                             "button.menu_network_add_external",
                                             "button.menu_language",
                                             "button.menu_feedback",
                                             "button.shift",
                                             "button.control",
                                             "button.debug",
                                             "button.render_distance",
                                             "button.decrease_render_distance",
                                             "button.increase_render_distance",
                                             "button.debug_show_chunk_map",
                                             "button.mobeffects",
                                             "button.open_crafting",
                                             "button.controller_select",
                                             "button.menu_change_account",
                                             "button.menu_options",
                                             "button.menu_skins",
                                             "button.menu_continue",
                                             "button.menu_quit",
                                             "button.controller_secondary_select",
                                             "button.scrollbar_skip_track",
                                             "button.cursor_drop_all",
                                             "button.cursor_drop_one",
                                             "button.inventory_take_all_place_all",
                                             "button.inventory_take_half_place_one",
                                             "button.inventory_drop_all",
                                             "button.inventory_drop_one",
                                             "button.inventory_deselect_item",
                                             "button.inventory_auto_place",
                                             "button.inventory_coalesce_stack",
                                             "button.hotbar_take_all_place_all",
                                             "button.hotbar_take_half_place_one",
                                             "button.hotbar_drop_all",
                                             "button.hotbar_drop_one",
                                             "button.hotbar_auto_place",
                                             "button.hotbar_coalesce_stack",
                                             "button.crafting_in_take_all_place_all",
                                             "button.crafting_in_take_half_place_one",
                                             "button.crafting_in_drop_all",
                                             "button.crafting_in_drop_one",
                                             "button.crafting_in_auto_place",
                                             "button.crafting_in_coalesce_stack",
                                             "button.crafting_out_take_one",
                                             "button.crafting_out_drop_all",
                                             "button.crafting_out_drop_one",
                                             "button.crafting_out_auto_place_max",
                                             "button.armor_take_place",
                                             "button.armor_auto_place",
                                             "button.armor_drop_all",
                                             "button.armor_drop_one",
                                             "button.armor_coalesce_stack",
                                             "button.ui_toggle",
                                             "button.reload_ui_toggle",
                                             "button.new_ui_debug",
                                             "button.ui_debug_toggle",
                                             "button.fly_down_slow",
                                             "button.fly_up_slow"};
    // Walks the list strictly in order, repeats included; skipping a name that is already known
    // would close the gap it leaves and move the later ids.
    for (const char* name : kNames) {
        inputHandler->getButtonIdRegistry().registerButton(name);
    }
}

void KubrinInputHandler::tick() {
    // Handlers registered by this class and by the movement input run from inside this call, so
    // they may switch mappings or open and close screens before it returns.
    inputHandler->tick();
}

void KubrinInputHandler::clearInputDeviceQueues() {
    // Goes through the mappers whatever the current input mode is, unlike drawing, so events
    // queued by a device that is not the active one do not linger either.
    for (const std::unique_ptr<InputDeviceMapper>& mapper : inputHandler->getDeviceMappers()) {
        mapper->clearInputDeviceQueue();
    }
}

void KubrinInputHandler::renderTouchControls() {
    // One context is built per call and shared by the mappers drawn in it; it lives on the stack,
    // so it is gone once this method returns.
    KubrinInputRenderContext context(client);
    // Read once before the loop, so that the whole pass draws for one and the same mode.
    const InputMode mode = inputHandler->getInputMode();
    for (const std::unique_ptr<InputDeviceMapper>& mapper : inputHandler->getDeviceMappers()) {
        // More than one mapper may report the active mode, and each that does is drawn, in list
        // order. If none does, nothing is drawn.
        if (mapper->getInputMode() == mode) {
            mapper->render(context);
        }
    }
}

void KubrinInputHandler::onConfigChanged(const Config& changed) {
    // Keeps a copy in the public member, so code that reads it later does not depend on the
    // lifetime of the caller's record.
    config = changed;
    // The areas and the options are brought up to date before the mappings are applied again.
    // Reapplying first would leave the active mapping standing on the previous layout until the
    // next change.
    bindingFactory->_computeAreas(changed);
    mappingFactory->onOptionsChanged(changed);
    // Applies the change to the mapping in use without altering which names are on the stack, so a
    // layout change while a screen is open leaves that screen's mapping current.
    inputHandler->reapplyInputMapping();
    for (const std::unique_ptr<InputDeviceMapper>& mapper : inputHandler->getDeviceMappers()) {
        mapper->setScreenSize(changed.width, changed.height);
    }
}

void KubrinInputHandler::resetInputMappings() {
    // The depth is taken before the pop and serves both tests. Reading it again afterwards would
    // give 1 for a stack of two, and the "screen" entry would not be put back.
    const size_t depth = inputHandler->getMappingStack().size();
    // Two entries or more mean that something lies above the gameplay mapping. For example,
    // "gamePlayFlying", "screen" becomes "gamePlayFlying" here, then "gamePlayNormal", then
    // "gamePlayNormal", "screen". A stack of just "gamePlayFlying" skips both the pop and the push
    // and ends as "gamePlayNormal".
    if (depth >= 2) {
        inputHandler->popInputMapping();
    }
    // Replaces whatever is on top, which is why the entry above had to be removed first; otherwise
    // "screen" would be overwritten and the old gameplay mapping would stay below it.
    setGameplayInputMapping(kNormal);
    if (depth >= 2) {
        // Puts back one entry for the one that was popped, so the depth after the call equals the
        // depth before it.
        inputHandler->pushInputMapping("screen");
    }
}

void KubrinInputHandler::pushScreenInputMapping() {
    inputHandler->pushInputMapping("screen");
}

void KubrinInputHandler::popInputMapping() {
    inputHandler->popInputMapping();
}

// Swaps the top entry in place, so the depth stays the same and no matching pop is needed. Pushing
// instead would let the stack grow with each take-off and landing.
void KubrinInputHandler::setGameplayInputMapping(int32_t kind) {
    switch (kind) {
    case kBoating: inputHandler->setTopInputMapping("gamePlayBoating"); break;
    case kFlying: inputHandler->setTopInputMapping("gamePlayFlying"); break;
    case kChangingFlightHeight: inputHandler->setTopInputMapping("gamePlayChangingFlightHeight"); break;
    // Takes kNormal as well as values outside the four constants, so an unknown kind ends in
    // walking controls.
    default: inputHandler->setTopInputMapping("gamePlayNormal"); break;
    }
}

void KubrinInputHandler::updatePlayerState(Player& player) {
    const bool flying = player.abilities.flying;
    // Acts only on the change, not on the state. While the player keeps flying, the mapping is
    // left alone, so the flight-height mapping set by a button press survives the following ticks.
    // Setting it on each tick would undo that press at once.
    if (flying != wasFlying) {
        setGameplayInputMapping(flying ? kFlying : kNormal);
    }
    // Stored after the comparison; stored earlier, the two values would always match and the
    // mapping would never follow the player.
    wasFlying = flying;
    const float dx = player.pos.x - player.posOld.x;
    const float dy = player.pos.y - player.posOld.y;
    const float dz = player.pos.z - player.posOld.z;
    // Compares squares and so needs no root: the threshold of 0.01 stands for a distance of 0.1 in
    // one tick. A step of 0.08 on both x and z gives 0.0128 and counts as moving, while 0.09 on x
    // alone gives 0.0081 and does not. Height counts as well, so a fall is movement too.
    moving = dx * dx + dy * dy + dz * dz > kMovingThreshold;
    sneaking = player.isSneaking();
    // The container may hold null entries, so its size says nothing about running effects; one
    // entry that is not null is enough, and an empty container gives false.
    mobEffects = std::any_of(player.activeEffects.begin(), player.activeEffects.end(),
                             [](const auto& effect) { return effect != nullptr; });
}

bool KubrinInputHandler::isMovingForward() const {
    return moveInput->ya > 0.0f;
}

// The tests run from the outside in: player, carried stack, the stack's item, and last the item's
// own answer. A caller that gets a pointer may therefore use its item without a further check, as
// getInteractText does.
const ItemInstance* KubrinInputHandler::_getInteractItem() const {
    const Player* player = client.getLocalPlayer();
    if (player == nullptr) {
        return nullptr;
    }
    const ItemInstance* carried = player->getCarriedItem();
    if (carried == nullptr || carried->item == nullptr || !carried->item->requiresInteract()) {
        return nullptr;
    }
    return carried;
}

// Returns a mutable entity from a const method, which works because the client is held by
// reference and constness does not extend through it.
Entity* KubrinInputHandler::_getInteractEntity() const {
    Level* level = client.getLevel();
    Player* player = client.getLocalPlayer();
    if (level == nullptr || player == nullptr) {
        return nullptr;
    }
    const HitResult& hit = level->hitResult;
    // The kind of hit is tested before the entity pointer is used, so an entity pointer in a hit
    // of another kind is ignored.
    if (hit.type != HitResultType::ENTITY || hit.entity == nullptr) {
        return nullptr;
    }
    return hit.entity->canInteractWith(*player) ? hit.entity : nullptr;
}

bool KubrinInputHandler::canInteract() const {
    // Needs a level even when the carried item alone would do, and stops at the item, so the
    // entity is asked only when there is none.
    return client.getLevel() != nullptr && (_getInteractItem() != nullptr || _getInteractEntity() != nullptr);
}

bool KubrinInputHandler::showBoatExit() const {
    // An interaction on offer takes precedence: aiming at a usable entity from a boat, or carrying
    // a usable item, hides the exit until that offer ends.
    if (canInteract()) {
        return false;
    }
    const Player* player = client.getLocalPlayer();
    if (player == nullptr || player->riding == nullptr ||
        player->riding->getEntityTypeId() != kEntityTypeBoat) {
        return false;
    }
    const auto* boat = dynamic_cast<const Boat*>(player->riding);
    // The cast result is checked apart from the type id, so an entity that reports the boat id
    // without being a Boat gives false. Only a negative stillTicks shows the exit; 0 and above
    // hide it.
    return boat != nullptr && boat->stillTicks < 0;
}

std::string KubrinInputHandler::getInteractText() const {
    Player* player = client.getLocalPlayer();
    if (player == nullptr) {
        return "";
    }
    // The item is asked before the entity, so when both are available the text is the item's. This
    // is the same order in which canInteract tests them.
    if (const ItemInstance* item = _getInteractItem()) {
        return item->item->getInteractText(*player);
    }
    if (Entity* entity = _getInteractEntity()) {
        return entity->getInteractText(*player);
    }
    return "";
}

std::string KubrinInputHandler::getBoatExitText() const {
    const Player* player = client.getLocalPlayer();
    // Looks only at whether the player rides a boat. It ignores stillTicks and competing
    // interactions, so a text here does not mean that showBoatExit is true.
    if (player != nullptr && player->riding != nullptr &&
        player->riding->getEntityTypeId() == kEntityTypeBoat) {
        return Boat::getExitText();
    }
    return "";
}
