/*
 * Builds the input mappings for menus, walking, flying, height changes and boating, and hands them
 * out by name. Small helpers make the key, mouse, touch, pad and chord parts, and assemble joins
 * them into the templates that the constructor stores. A lookup copies a template into the cache
 * on first use and writes the player's look options into that copy. An options change empties the
 * cache, stores the new values and then refills it with the key lists of the chosen layout.
 * Templates stay as constructed, so option values must be set before a mapping is copied from
 * them.
 */
#include "client/input/KubrinInputMappingFactory.h"

#include "client/Config.h"
#include "client/Options.h"

#include <utility>

namespace {

// These names are the lookup keys of both templates and cache. kScreen is also compared in
// _cachedMapping, where it exempts the menu mapping from the look options.
constexpr const char* kScreen = "screen";
constexpr const char* kNormal = "gamePlayNormal";
constexpr const char* kFlying = "gamePlayFlying";
constexpr const char* kChangingHeight = "gamePlayChangingFlightHeight";
constexpr const char* kBoating = "gamePlayBoating";

// Windows virtual-key numbers.
constexpr int32_t kKeyTab = 0x09;
constexpr int32_t kKeyEnter = 0x0D;
constexpr int32_t kKeyShift = 0x10;
constexpr int32_t kKeyCtrl = 0x11;
constexpr int32_t kKeyEsc = 0x1B;
constexpr int32_t kKeySpace = 0x20;
constexpr int32_t kKeyLeft = 0x25;
constexpr int32_t kKeyUp = 0x26;
constexpr int32_t kKeyRight = 0x27;
constexpr int32_t kKeyDown = 0x28;
constexpr int32_t kKeyF1 = 0x70;
constexpr int32_t kKeyF3 = 0x72;
constexpr int32_t kKeyF5 = 0x74;

// Windows numbers its letter keys by their upper-case character codes, so key('E') gives 0x45.
// Pass capitals only: a lower-case letter has a different code and would name another key.
constexpr int32_t key(char letter) {
    return static_cast<int32_t>(letter);
}

// Game-pad buttons and triggers.
constexpr int32_t kPadA = 0;
constexpr int32_t kPadB = 1;
constexpr int32_t kPadX = 2;
constexpr int32_t kPadY = 3;
constexpr int32_t kPadUp = 4;
constexpr int32_t kPadDown = 5;
constexpr int32_t kPadLeft = 6;
constexpr int32_t kPadRight = 7;
constexpr int32_t kPadLeftStick = 8;
constexpr int32_t kPadRightStick = 9;
constexpr int32_t kPadLeftShoulder = 10;
constexpr int32_t kPadRightShoulder = 11;
constexpr int32_t kPadStart = 12;
constexpr int32_t kPadBack = 13;
// Triggers are numbered from 0 again, so kTriggerLeft equals kPadA. What tells them apart is the
// list they go into, triggers or buttons.
constexpr int32_t kTriggerLeft = 0;
constexpr int32_t kTriggerRight = 1;

// Scales 0 to 255 channels to 0 to 1 without clamping: 192 becomes about 0.753 and an alpha of 127
// about 0.498.
constexpr Color rgba(int r, int g, int b, int a) {
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f);
}

// Pressed and normal tints of the touch controls.
struct Tints {
    Color pressed;
    Color normal;
};
// kP1 turns from white to grey while pressed. kP2 (grey) and kP3 (white) hold the same tint twice,
// so a press does not change their colour.
constexpr Tints kP1{rgba(192, 192, 192, 127), rgba(255, 255, 255, 127)};
constexpr Tints kP2{rgba(192, 192, 192, 127), rgba(192, 192, 192, 127)};
constexpr Tints kP3{rgba(255, 255, 255, 127), rgba(255, 255, 255, 127)};

struct Glyph {
    int32_t u = 0;
    int32_t v = 0;
    int32_t width = 0;
    int32_t height = 0;
};
// A zero-size picture, for controls that need an area but no glyph of their own.
constexpr Glyph kNoGlyph{0, 0, 0, 0};

// The movement pictures are 26 by 26 cells, which is why their u values step by 26 (0, 26, 52, 78,
// 104) and their rows by 26 (107, 133). The builders below that declare a local named pad hide
// this function in their own scope.
Glyph pad(int32_t u, int32_t v) {
    return Glyph{u, v, 26, 26};
}

// Strings are taken by value and moved into the binding. The defaults suit an ordinary control; as
// they are positional, setting passThrough means spelling out the tints and the phase mask as
// well.
TouchGlyphButtonBinding glyphButton(std::string button, std::string area, std::string enabled, Glyph glyph,
                                    Tints tints = kP1, int32_t phaseMask = 3, bool passThrough = false) {
    TouchGlyphButtonBinding made;
    made.buttonName = std::move(button);
    made.areaBinding = std::move(area);
    made.enabledBinding = std::move(enabled);
    made.pressedColor = tints.pressed;
    made.normalColor = tints.normal;
    made.u = glyph.u;
    made.v = glyph.v;
    made.width = glyph.width;
    made.height = glyph.height;
    made.passThrough = passThrough;
    made.phaseMask = phaseMask;
    return made;
}

// Each text button uses the same anchor point, picture and tints; only the button, its enabling
// condition, its text and the phase mask vary. Two of them in one layout therefore share a
// position.
TouchTextButtonBinding textButton(std::string button, std::string enabled, std::string text,
                                  int32_t phaseMask) {
    TouchTextButtonBinding made;
    made.buttonName = std::move(button);
    made.pointBinding = "binding.point.interact";
    made.enabledBinding = std::move(enabled);
    made.textBinding = std::move(text);
    made.pressedColor = kP1.pressed;
    made.normalColor = kP1.normal;
    made.u = 0;
    made.v = 164;
    made.width = 118;
    made.height = 20;
    made.phaseMask = phaseMask;
    return made;
}

void addTurnInteract(TouchInputMapping& touch) {
    touch.turnInteract.turnButton = "button.turn_interact";
    touch.turnInteract.tapButton = "button.build_or_attack";
    touch.turnInteract.holdButton = "button.destroy_or_interact";
    touch.turnInteract.areaBinding = "binding.area.turn_interact";
    // _cachedMapping checks this flag before it writes the player's sensitivity, so a layout that
    // fills turnInteract without setting it would keep its initial sensitivity.
    touch.hasTurnInteract = true;
    // This assignment replaces the whole list, so pass-through names added before the call would
    // be lost.
    touch.passthroughButtons = {"button.pointer_pressed"};
}

// Pause, chat, the interact text and the turn/interact area of every play
// touch layout but the boat's.
TouchInputMapping sharedPlayTouch() {
    TouchInputMapping touch;
    touch.glyphButtons.push_back(
        glyphButton("button.pause", "binding.area.pause", "binding.bool.true", {200, 64, 18, 18}, kP1, 2));
    touch.glyphButtons.push_back(
        glyphButton("button.chat", "binding.area.chat", "binding.bool.true", {200, 82, 18, 18}, kP1, 2));
    touch.textButtons.push_back(
        textButton("button.interact", "binding.bool.can_interact", "binding.string.interact_text", 2));
    addTurnInteract(touch);
    return touch;
}

// The picture row runs up, left, down, right at u 0, 26, 52, 78, which differs from the order of
// the entries here.
void addDirections(TouchInputMapping& touch) {
    touch.glyphButtons.push_back(
        glyphButton("button.left", "binding.area.move_left", "binding.bool.true", pad(26, 107)));
    touch.glyphButtons.push_back(
        glyphButton("button.right", "binding.area.move_right", "binding.bool.true", pad(78, 107)));
    touch.glyphButtons.push_back(
        glyphButton("button.down", "binding.area.move_down", "binding.bool.true", pad(52, 107)));
    touch.glyphButtons.push_back(
        glyphButton("button.up", "binding.area.move_up", "binding.bool.true", pad(0, 107)));
}

// Unlike the four straight directions, the diagonals are tied to is_moving_forward rather than to
// a constant true.
void addDiagonals(TouchInputMapping& touch) {
    touch.glyphButtons.push_back(glyphButton("button.upleft", "binding.area.move_up_left",
                                             "binding.bool.is_moving_forward", pad(0, 133)));
    touch.glyphButtons.push_back(glyphButton("button.upright", "binding.area.move_up_right",
                                             "binding.bool.is_moving_forward", pad(26, 133)));
}

// Leaves hasTurnInteract unset and adds no glyphs or texts, so menus get just the two pass-through
// buttons.
TouchInputMapping menuTouch() {
    TouchInputMapping touch;
    touch.passthroughButtons = {"button.pointer_pressed", "button.menu_select"};
    return touch;
}

TouchInputMapping walkingTouch() {
    TouchInputMapping touch = sharedPlayTouch();
    addDirections(touch);
    touch.glyphButtons.push_back(
        glyphButton("button.jump", "binding.area.jump", "binding.bool.true", pad(104, 107)));
    addDiagonals(touch);
    // Two entries share one button and one area. Their enabling bindings, sneaking and
    // not_sneaking, select which picture and tint apply, so the pair has to be changed together.
    touch.glyphButtons.push_back(glyphButton("button.sneak_toggle", "binding.area.sneak",
                                             "binding.bool.sneaking", {218, 64, 18, 18}, kP2, 2));
    touch.glyphButtons.push_back(glyphButton("button.sneak_toggle", "binding.area.sneak",
                                             "binding.bool.not_sneaking", {218, 82, 18, 18}, kP3, 2));
    // This control has no glyph here; it contributes an area and a button, enabled by its own
    // binding.
    touch.glyphButtons.push_back(glyphButton("button.mobeffects", "binding.area.mobeffects",
                                             "binding.bool.mobeffects", kNoGlyph, kP3, 2));
    return touch;
}

// The area that holds jump while walking holds the flight-height control here, and the sneak and
// mob-effect controls are left out.
TouchInputMapping flyingTouch() {
    TouchInputMapping touch = sharedPlayTouch();
    addDirections(touch);
    touch.glyphButtons.push_back(
        glyphButton("button.change_flight_height", "binding.area.jump", "binding.bool.true", pad(104, 133)));
    addDiagonals(touch);
    return touch;
}

TouchInputMapping changingHeightTouch() {
    TouchInputMapping touch = sharedPlayTouch();
    // The one glyph button built with passThrough true. It has no picture, and the tints and mask
    // are the defaults, written out just to reach the last parameter.
    touch.glyphButtons.push_back(glyphButton("button.changing_flight_height",
                                             "binding.area.changing_flight_height", "binding.bool.true",
                                             kNoGlyph, kP1, 3, true));
    // Descend and ascend take over the areas of the down and up arrows; this layout does not call
    // addDirections, so those areas are not bound twice.
    touch.glyphButtons.push_back(
        glyphButton("button.descend", "binding.area.move_down", "binding.bool.true", pad(78, 133)));
    touch.glyphButtons.push_back(
        glyphButton("button.ascend", "binding.area.move_up", "binding.bool.true", pad(52, 133)));
    // Keeps the flight-height picture of flyingTouch, at the same u and v, in the same area, but
    // bound to no_binding so that this entry triggers no action of its own.
    touch.glyphButtons.push_back(
        glyphButton("no_binding", "binding.area.jump", "binding.bool.true", pad(104, 133)));
    return touch;
}

// Does not start from sharedPlayTouch: pause and chat use phase mask 3 here instead of 2, and a
// dismount text button joins the interact one. Both text buttons sit at the same point, each with
// its own enabling binding.
TouchInputMapping boatingTouch() {
    TouchInputMapping touch;
    touch.glyphButtons.push_back(
        glyphButton("button.pause", "binding.area.pause", "binding.bool.true", {200, 64, 18, 18}, kP1, 3));
    touch.glyphButtons.push_back(
        glyphButton("button.chat", "binding.area.chat", "binding.bool.true", {200, 82, 18, 18}, kP1, 3));
    touch.textButtons.push_back(
        textButton("button.dismount", "binding.bool.show_boat_exit", "binding.string.boat_exit_text", 2));
    touch.textButtons.push_back(
        textButton("button.interact", "binding.bool.can_interact", "binding.string.interact_text", 2));
    touch.glyphButtons.push_back(
        glyphButton("button.paddle_left", "binding.area.paddle_left", "binding.bool.true", pad(0, 107)));
    touch.glyphButtons.push_back(
        glyphButton("button.paddle_right", "binding.area.paddle_right", "binding.bool.true", pad(0, 107)));
    // The margins around the paddles take their touches away from the
    // pass-through control and the turn/interact area.
    touch.glyphButtons.push_back(
        glyphButton("no_binding", "binding.area.paddle_left_border", "binding.bool.true", kNoGlyph));
    touch.glyphButtons.push_back(
        glyphButton("no_binding", "binding.area.paddle_right_border", "binding.bool.true", kNoGlyph));
    addTurnInteract(touch);
    return touch;
}

// One physical button may feed several names: mouse button 1 raises both pointer_pressed and
// menu_select, and button 2 the secondary select.
MouseInputMapping menuMouse() {
    MouseInputMapping mouse;
    mouse.buttons = {
        {"button.pointer_pressed", 1}, {"button.menu_select", 1}, {"button.menu_secondary_select", 2}};
    return mouse;
}

// The wheel steps through the inventory with the same button names as the shoulder buttons of the
// play pads.
MouseInputMapping playMouse() {
    MouseInputMapping mouse;
    mouse.buttons = {
        {"button.destroy_or_attack", 1}, {"button.pointer_pressed", 1}, {"button.build_or_interact", 2}};
    mouse.wheelUp = {"button.inventory_left"};
    mouse.wheelDown = {"button.inventory_right"};
    return mouse;
}

// Entries may share a pad button or a name. X serves both menu_clear and controller_select, each
// shoulder button serves an inventory and a tab action, and B and Back both cancel.
GamePadInputMapping menuPad() {
    GamePadInputMapping pad;
    pad.buttons = {{"button.menu_ok", kPadA},
                   {"button.menu_cancel", kPadB},
                   {"button.menu_cancel", kPadBack},
                   {"button.menu_clear", kPadX},
                   {"button.controller_select", kPadX},
                   {"button.controller_secondary_select", kPadY},
                   {"button.menu_up", kPadUp},
                   {"button.menu_down", kPadDown},
                   {"button.menu_left", kPadLeft},
                   {"button.menu_right", kPadRight},
                   {"button.inventory_left", kPadLeftShoulder},
                   {"button.menu_tab_left", kPadLeftShoulder},
                   {"button.inventory_right", kPadRightShoulder},
                   {"button.menu_tab_right", kPadRightShoulder}};
    pad.sticks = {{0, 0, false, false}, {1, 1, false, false}};
    // The turn stick is number 1, the same number _cachedMapping tests when it applies inverted
    // look; change both together.
    pad.turnStickIndex = 1;
    return pad;
}

// Triggers, sticks and the turn stick of every play pad.
void addPlaySticks(GamePadInputMapping& pad) {
    // The triggers raise the names that playMouse gives to buttons 2 and 1, so pad and mouse reach
    // the same actions.
    pad.triggers = {{"button.build_or_interact", kTriggerLeft}, {"button.destroy_or_attack", kTriggerRight}};
    pad.sticks = {{0, 0, true, false}, {1, 1, false, false}};
    pad.turnStickIndex = 1;
}

// Base list for walkingPad and flyingPad, which append to it. Anything added here also reaches the
// height-changing mapping, since that uses walkingPad.
GamePadInputMapping sharedPlayPad() {
    GamePadInputMapping pad;
    pad.buttons = {{"button.jump", kPadA},
                   {"button.drop", kPadB},
                   {"button.open_crafting", kPadX},
                   {"button.inventory", kPadY},
                   {"button.inventory_left", kPadLeftShoulder},
                   {"button.inventory_right", kPadRightShoulder},
                   {"button.third_person_view", kPadLeftStick},
                   {"button.pause", kPadStart},
                   {"button.mobeffects", kPadUp}};
    addPlaySticks(pad);
    return pad;
}

GamePadInputMapping walkingPad() {
    GamePadInputMapping pad = sharedPlayPad();
    pad.buttons.push_back({"button.sneak_toggle", kPadRightStick});
    return pad;
}

// The right stick button raises sneak here, not the sneak_toggle of walking. Up already carries
// mobeffects from the shared list, so in flight it raises both that and fly_up_slow.
GamePadInputMapping flyingPad() {
    GamePadInputMapping pad = sharedPlayPad();
    pad.buttons.push_back({"button.sneak", kPadRightStick});
    pad.buttons.push_back({"button.fly_down_slow", kPadDown});
    pad.buttons.push_back({"button.fly_up_slow", kPadUp});
    return pad;
}

// Built separately because A dismounts here instead of jumping, and the drop, crafting, mob-effect
// and sneak entries do not apply.
GamePadInputMapping boatingPad() {
    GamePadInputMapping pad;
    pad.buttons = {{"button.dismount", kPadA},
                   {"button.inventory", kPadY},
                   {"button.inventory_left", kPadLeftShoulder},
                   {"button.inventory_right", kPadRightShoulder},
                   {"button.third_person_view", kPadLeftStick},
                   {"button.pause", kPadStart}};
    addPlaySticks(pad);
    return pad;
}

// Chords are made of button names, not keys, so they follow the layout: the drop-all chord is
// Ctrl+Q on QWERTY and Ctrl+A on AZERTY. Two chords lead to menu_auto_place, one for each select
// button.
std::vector<ChordBinding> menuChords() {
    return {{"button.menu_auto_place", {"button.shift", "button.menu_select"}},
            {"button.menu_auto_place", {"button.shift", "button.menu_secondary_select"}},
            {"button.menu_inventory_drop_all", {"button.control", "button.menu_inventory_drop"}}};
}

// With the gameplay keys, F3+F lowers the render distance and Shift+F3+F raises it; the second
// chord contains both buttons of the first.
std::vector<ChordBinding> playChords() {
    return {{"button.decrease_render_distance", {"button.debug", "button.render_distance"}},
            {"button.increase_render_distance", {"button.shift", "button.debug", "button.render_distance"}},
            {"button.show_chunk_map", {"button.debug", "button.debug_show_chunk_map"}}};
}

// The hot-bar digits, Shift and Ctrl start every key list.
std::vector<KeyboardKeyBinding> commonKeys() {
    std::vector<KeyboardKeyBinding> keys;
    for (int32_t slot = 1; slot <= 9; ++slot) {
        // Digit keys have the codes of their characters, so slot 1 gives 0x31 and slot 9 gives
        // 0x39. Slots count from 1 in the button names.
        keys.push_back({"button.slot" + std::to_string(slot), 0x30 + slot});
    }
    keys.push_back({"button.shift", kKeyShift});
    keys.push_back({"button.control", kKeyCtrl});
    return keys;
}

// Takes each part by value and moves it in. Temporaries are thus not copied, while a named list
// such as gameplayKeys is copied and can be passed again.
InputMapping assemble(std::vector<KeyboardKeyBinding> keys, MouseInputMapping mouse, TouchInputMapping touch,
                      GamePadInputMapping pad, std::vector<DoublePressBinding> doublePresses,
                      std::vector<ChordBinding> chords) {
    InputMapping mapping;
    mapping.keys = std::move(keys);
    mapping.mouse = std::move(mouse);
    mapping.touch = std::move(touch);
    mapping.gamePad = std::move(pad);
    mapping.doublePresses = std::move(doublePresses);
    mapping.chords = std::move(chords);
    return mapping;
}

} // namespace

std::vector<KeyboardKeyBinding> KubrinInputMappingFactory::buildScreenKeys(int32_t layout) {
    std::vector<KeyboardKeyBinding> keys = commonKeys();
    keys.push_back({"button.menu_ok", kKeyEnter});
    keys.push_back({"button.menu_cancel", kKeyEsc});
    keys.push_back({"button.menu_inventory_cancel", key('E')});
    keys.push_back({"button.menu_up", kKeyUp});
    keys.push_back({"button.menu_down", kKeyDown});
    keys.push_back({"button.menu_left", kKeyLeft});
    keys.push_back({"button.menu_right", kKeyRight});
    // Tab is a second key for menu_right, next to the right arrow.
    keys.push_back({"button.menu_right", kKeyTab});
    keys.push_back({"button.menu_select", kKeySpace});
    // AZERTY has A where QWERTY has Q, so the drop key keeps its physical place. Any other layout
    // value, even one out of range, gets Q.
    keys.push_back({"button.menu_inventory_drop", layout == kAzerty ? key('A') : key('Q')});
    return keys;
}

// Keys that move between layouts are chosen in the switch, and the rest are common to all. A key
// may appear under several names: Shift is both shift and sneak, Ctrl both control and sprint.
std::vector<KeyboardKeyBinding> KubrinInputMappingFactory::buildGameplayKeys(int32_t layout) {
    std::vector<KeyboardKeyBinding> keys = commonKeys();
    switch (layout) {
    case kQwerty:
    // QWERTZ shares this case because W, A and Q sit in the same places as on QWERTY.
    case kQwertz:
        keys.push_back({"button.mobeffects", key('Z')});
        keys.push_back({"button.drop", key('Q')});
        keys.push_back({"button.up", key('W')});
        keys.push_back({"button.left", key('A')});
        break;
    // AZERTY swaps both pairs, W with Z and A with Q, compared with the QWERTY case.
    case kAzerty:
        keys.push_back({"button.mobeffects", key('W')});
        keys.push_back({"button.drop", key('A')});
        keys.push_back({"button.up", key('Z')});
        keys.push_back({"button.left", key('Q')});
        break;
    // Here only W and Z trade places; A and Q stay as on QWERTY.
    case kQzerty:
        keys.push_back({"button.mobeffects", key('W')});
        keys.push_back({"button.drop", key('Q')});
        keys.push_back({"button.up", key('Z')});
        keys.push_back({"button.left", key('A')});
        break;
    // For a value such as 7 the list has 25 entries instead of 29: 11 common ones and the 14
    // below.
    default: break;
    }
    keys.push_back({"button.inventory", key('E')});
    keys.push_back({"button.chat", key('T')});
    keys.push_back({"button.build_or_interact", key('U')});
    keys.push_back({"button.down", key('S')});
    keys.push_back({"button.right", key('D')});
    keys.push_back({"button.render_distance", key('F')});
    keys.push_back({"button.destroy_or_attack", key('X')});
    keys.push_back({"button.hide_gui", kKeyF1});
    keys.push_back({"button.jump", kKeySpace});
    keys.push_back({"button.sprint", kKeyCtrl});
    keys.push_back({"button.pause", kKeyEsc});
    keys.push_back({"button.sneak", kKeyShift});
    keys.push_back({"button.third_person_view", kKeyF5});
    keys.push_back({"button.debug", kKeyF3});
    return keys;
}

std::vector<KeyboardKeyBinding> KubrinInputMappingFactory::buildBoatingKeys(int32_t layout) {
    std::vector<KeyboardKeyBinding> keys = commonKeys();
    keys.push_back({"button.pause", kKeyEsc});
    keys.push_back({"button.dismount", kKeySpace});
    keys.push_back({"button.inventory", key('E')});
    keys.push_back({"button.third_person_view", kKeyF5});
    keys.push_back({"button.paddle_right", key('D')});
    // For layouts 0 to 3 this is the same letter that buildGameplayKeys gives to button.left, so
    // the left hand stays where it was on foot.
    keys.push_back({"button.paddle_left", layout == kAzerty ? key('Q') : key('A')});
    return keys;
}

KubrinInputMappingFactory::KubrinInputMappingFactory() {
    // Eight buckets at a load factor of 1 hold the five mappings without a rehash.
    cache.rehash(8);
    cache.max_load_factor(1.0f);
    // The three gameplay templates below take copies of this one list.
    const std::vector<KeyboardKeyBinding> gameplayKeys = buildGameplayKeys(kQwerty);
    // Only the menu template has a double press, which turns two menu_select presses into
    // menu_double_select. The play templates pass an empty list.
    templates.emplace(kScreen,
                      assemble(buildScreenKeys(kQwerty), menuMouse(), menuTouch(), menuPad(),
                               {{"button.menu_double_select", "button.menu_select", 250}}, menuChords()));
    templates.emplace(kNormal,
                      assemble(gameplayKeys, playMouse(), walkingTouch(), walkingPad(), {}, playChords()));
    templates.emplace(kFlying,
                      assemble(gameplayKeys, playMouse(), flyingTouch(), flyingPad(), {}, playChords()));
    // Combines its own touch layout with the walking pad, so sneak_toggle applies here and the
    // slow fly buttons of flyingPad do not.
    templates.emplace(kChangingHeight, assemble(gameplayKeys, playMouse(), changingHeightTouch(),
                                                walkingPad(), {}, playChords()));
    templates.emplace(kBoating, assemble(buildBoatingKeys(kQwerty), playMouse(), boatingTouch(), boatingPad(),
                                         {}, playChords()));
}

// Before the first options change, a lookup yields QWERTY keys, no inversion and a sensitivity of
// 0.
const InputMapping* KubrinInputMappingFactory::getMapping(const std::string& name) {
    return _cachedMapping(name);
}

// A cached entry is returned untouched, so later changes to the option fields reach it only after
// the cache has been cleared. An unknown name gives null and adds nothing to the cache.
InputMapping* KubrinInputMappingFactory::_cachedMapping(const std::string& name) {
    if (const auto cached = cache.find(name); cached != cache.end()) {
        return &cached->second;
    }
    const auto made = templates.find(name);
    if (made == templates.end()) {
        return nullptr;
    }
    // The template is copied, so the edits below never alter it. An unordered_map keeps its
    // elements in place when it grows, so pointers given out earlier survive further insertions.
    InputMapping& mapping = cache.emplace(name, made->second).first->second;
    if (name != kScreen) {
        mapping.mouse.invertY = invertY;
        for (GamePadStickBinding& stick : mapping.gamePad.sticks) {
            // Only the turn stick is inverted; the movement stick keeps its setting.
            if (stick.stick == 1) {
                stick.invertY = invertY;
            }
        }
        if (mapping.touch.hasTurnInteract) {
            mapping.touch.turnInteract.sensitivity = sensitivity;
        }
    }
    return &mapping;
}

// The order matters: clear first, then store the values, then refill. Refilling before the clear
// would find the old entries and leave their inversion and sensitivity as they were.
void KubrinInputMappingFactory::onOptionsChanged(const Config& config) {
    cache.clear();
    cache.rehash(8);
    // Without options the previous values stay in force, yet the cache is still rebuilt and
    // earlier pointers still end.
    if (const Options* options = config.options) {
        invertY = options->invertYAxis;
        sensitivity = options->sensitivity;
        keyboardLayout = options->keyboardLayout;
    }
    _buildTemplates();
}

// Writes to the cached copies, not to templates: each _cachedMapping call creates the entry with
// the look options, and its QWERTY keys are then replaced.
void KubrinInputMappingFactory::_buildTemplates() {
    const std::vector<KeyboardKeyBinding> screenKeys = buildScreenKeys(keyboardLayout);
    const std::vector<KeyboardKeyBinding> gameplayKeys = buildGameplayKeys(keyboardLayout);
    const std::vector<KeyboardKeyBinding> boatingKeys = buildBoatingKeys(keyboardLayout);
    // The result is dereferenced without a null check, so each name used in this method needs a
    // template from the constructor.
    _cachedMapping(kScreen)->keys = screenKeys;
    for (const char* name : {kNormal, kFlying, kChangingHeight}) {
        _cachedMapping(name)->keys = gameplayKeys;
    }
    _cachedMapping(kBoating)->keys = boatingKeys;
}
