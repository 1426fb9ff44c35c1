/*
 * Checks the tables of bindings that the factory builds for menus and for four kinds of movement,
 * covering keys, mouse, gamepad and touch. Tests look a mapping up by name and compare its
 * entries, often by position, so the order of bindings matters as well as their content. Options
 * reach the factory through onOptionsChanged(), and mappings are looked up again after such a call
 * instead of being kept from before. A factory that has received no options already holds usable
 * defaults, which several tests read directly.
 */
#include "client/input/KubrinInputMappingFactory.h"

#include "client/Config.h"
#include "client/Options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The menu mapping \"screen\" is left out because look options must reach these four and not that
// one.
const char* const kPlayMappings[] = {"gamePlayNormal", "gamePlayFlying", "gamePlayChangingFlightHeight",
                                     "gamePlayBoating"};

// The key bound to the button (the first when there are several); -1 for none.
int32_t keyOf(const InputMapping& mapping, const std::string& button) {
    for (const KeyboardKeyBinding& key : mapping.keys) {
        if (key.buttonName == button) {
            return key.keyCode;
        }
    }
    return -1;
}

// Collects names in binding order, because one pad button can trigger several actions: while
// flying, button 4 gives both button.mobeffects and button.fly_up_slow. An unbound button gives an
// empty list.
std::vector<std::string> padButtons(const InputMapping& mapping, int32_t button) {
    std::vector<std::string> names;
    for (const GamePadButtonBinding& binding : mapping.gamePad.buttons) {
        if (binding.button == button) {
            names.push_back(binding.buttonName);
        }
    }
    return names;
}

Config configWith(Options& options) {
    Config config;
    // Only the address is stored, so the Options object must still exist when the factory reads
    // the config.
    config.options = &options;
    return config;
}

TEST(KubrinInputMappingFactoryTest, KnowsFiveMappingsBeforeAndAfterOptionChanges) {
    KubrinInputMappingFactory factory;
    Options options;
    // The first pass looks at what the constructor built and the second at what onOptionsChanged()
    // left, so a rebuild that lost a mapping would show.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_NE(factory.getMapping("screen"), nullptr);
        for (const char* name : kPlayMappings) {
            EXPECT_NE(factory.getMapping(name), nullptr) << name;
        }
        // An unknown name gives null and not some fallback mapping.
        EXPECT_EQ(factory.getMapping("gamePlaySwimming"), nullptr);
        EXPECT_EQ(factory.getMapping(""), nullptr);
        factory.onOptionsChanged(configWith(options));
    }
}

TEST(KubrinInputMappingFactoryTest, StartsWithQwertyKeysAndNeitherInversionNorSensitivity) {
    KubrinInputMappingFactory factory;
    // No options have been passed in yet, so these are the factory's own starting values, with a
    // touch sensitivity of 0 until options arrive.
    const InputMapping& walking = *factory.getMapping("gamePlayNormal");
    EXPECT_EQ(keyOf(walking, "button.up"), 'W');
    EXPECT_EQ(keyOf(walking, "button.left"), 'A');
    EXPECT_FALSE(walking.mouse.invertY);
    EXPECT_EQ(walking.touch.turnInteract.sensitivity, 0.0f);
    // Every key list begins with the nine digits, Shift and Ctrl.
    for (const char* name : {"screen", "gamePlayNormal", "gamePlayBoating"}) {
        const InputMapping& mapping = *factory.getMapping(name);
        // Guards the fixed positions read below, up to index 10.
        ASSERT_GE(mapping.keys.size(), 11u);
        for (int32_t slot = 1; slot <= 9; ++slot) {
            EXPECT_EQ(mapping.keys[static_cast<size_t>(slot - 1)].buttonName,
                      "button.slot" + std::to_string(slot));
            // Digit keys use their character codes, so slot 4 sits at index 3 with code 0x34, the
            // character '4'.
            EXPECT_EQ(mapping.keys[static_cast<size_t>(slot - 1)].keyCode, 0x30 + slot);
        }
        EXPECT_EQ(mapping.keys[9].buttonName, "button.shift");
        EXPECT_EQ(mapping.keys[10].buttonName, "button.control");
    }
}

TEST(KubrinInputMappingFactoryTest, KeyboardLayoutsMoveTheLetterKeys) {
    // A row names the layout option and the letter expected for six actions. The first four are
    // checked in the walking, flying and height mappings, menuDrop in the menu mapping and
    // paddleLeft in the boating one. Layouts 0 and 1 give the same letters.
    struct Case {
        int32_t layout;
        int32_t mobEffects, drop, up, left, menuDrop, paddleLeft;
    };
    const Case cases[] = {
        {0, 'Z', 'Q', 'W', 'A', 'Q', 'A'},
        {1, 'Z', 'Q', 'W', 'A', 'Q', 'A'},
        {2, 'W', 'A', 'Z', 'Q', 'A', 'Q'},
        {3, 'W', 'Q', 'Z', 'A', 'Q', 'A'},
        // Outside the table the four layout keys are left out.
        {7, -1, -1, -1, -1, 'Q', 'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // A new factory for each row keeps one layout's keys from hiding a fault in the next.
        KubrinInputMappingFactory factory;
        Options options;
        options.keyboardLayout = c.layout;
        factory.onOptionsChanged(configWith(options));
        // The number is reported as given, so 7 comes back as 7 although the table has no such
        // layout.
        EXPECT_EQ(factory.getKeyboardLayout(), c.layout);
        for (const char* name : {"gamePlayNormal", "gamePlayFlying", "gamePlayChangingFlightHeight"}) {
            const InputMapping& mapping = *factory.getMapping(name);
            EXPECT_EQ(keyOf(mapping, "button.mobeffects"), c.mobEffects);
            EXPECT_EQ(keyOf(mapping, "button.drop"), c.drop);
            EXPECT_EQ(keyOf(mapping, "button.up"), c.up);
            EXPECT_EQ(keyOf(mapping, "button.left"), c.left);
            // Down and jump do not depend on the layout, so they are expected even for layout 7,
            // where up and left are missing.
            EXPECT_EQ(keyOf(mapping, "button.down"), 'S');
            EXPECT_EQ(keyOf(mapping, "button.jump"), 0x20);
        }
        EXPECT_EQ(keyOf(*factory.getMapping("screen"), "button.menu_inventory_drop"), c.menuDrop);
        EXPECT_EQ(keyOf(*factory.getMapping("gamePlayBoating"), "button.paddle_left"), c.paddleLeft);
        EXPECT_EQ(keyOf(*factory.getMapping("gamePlayBoating"), "button.paddle_right"), 'D');
    }
}

TEST(KubrinInputMappingFactoryTest, LookOptionsReachEveryMappingButTheScreens) {
    KubrinInputMappingFactory factory;
    Options options;
    options.invertYAxis = true;
    options.sensitivity = 0.75f;
    factory.onOptionsChanged(configWith(options));
    for (const char* name : kPlayMappings) {
        SCOPED_TRACE(name);
        const InputMapping& mapping = *factory.getMapping(name);
        EXPECT_TRUE(mapping.mouse.invertY);
        // The checks below index both sticks, so the test must stop here if one is absent.
        ASSERT_EQ(mapping.gamePad.sticks.size(), 2u);
        // The movement stick is mirrored sideways whatever the options; the
        // look stick follows the inversion.
        EXPECT_TRUE(mapping.gamePad.sticks[0].invertX);
        EXPECT_FALSE(mapping.gamePad.sticks[0].invertY);
        EXPECT_TRUE(mapping.gamePad.sticks[1].invertY);
        ASSERT_TRUE(mapping.touch.hasTurnInteract);
        // The option is carried over unscaled. An exact comparison works because 0.75 has an exact
        // binary form.
        EXPECT_EQ(mapping.touch.turnInteract.sensitivity, 0.75f);
    }
    const InputMapping& screen = *factory.getMapping("screen");
    EXPECT_FALSE(screen.mouse.invertY);
    // Neither menu stick is mirrored, not even the sideways mirroring that the movement stick has
    // in play.
    for (const GamePadStickBinding& stick : screen.gamePad.sticks) {
        EXPECT_FALSE(stick.invertX);
        EXPECT_FALSE(stick.invertY);
    }
    EXPECT_FALSE(screen.touch.hasTurnInteract);

    // Switching the option off again shows that inversion follows the current options and does not
    // stick once set.
    options.invertYAxis = false;
    factory.onOptionsChanged(configWith(options));
    EXPECT_FALSE(factory.getMapping("gamePlayNormal")->mouse.invertY);
}

TEST(KubrinInputMappingFactoryTest, ScreenMappingServesTheMenus) {
    KubrinInputMappingFactory factory;
    const InputMapping& screen = *factory.getMapping("screen");
    // These entries follow the eleven shared keys, so the first is at index 11 and the full list
    // has 21. Comparing by position matters because button.menu_right appears twice with different
    // codes, and keyOf() would find only the first.
    const std::vector<KeyboardKeyBinding> expected{{"button.menu_ok", 0x0D},
                                                   {"button.menu_cancel", 0x1B},
                                                   {"button.menu_inventory_cancel", 'E'},
                                                   {"button.menu_up", 0x26},
                                                   {"button.menu_down", 0x28},
                                                   {"button.menu_left", 0x25},
                                                   {"button.menu_right", 0x27},
                                                   {"button.menu_right", 0x09},
                                                   {"button.menu_select", 0x20},
                                                   {"button.menu_inventory_drop", 'Q'}};
    ASSERT_EQ(screen.keys.size(), 11 + expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(screen.keys[11 + i].buttonName, expected[i].buttonName);
        EXPECT_EQ(screen.keys[11 + i].keyCode, expected[i].keyCode);
    }
    ASSERT_EQ(screen.doublePresses.size(), 1u);
    // A double press is reported under a name of its own and is built from presses of
    // button.menu_select with an interval of 250 ms.
    EXPECT_EQ(screen.doublePresses[0].doublePressButton, "button.menu_double_select");
    EXPECT_EQ(screen.doublePresses[0].button, "button.menu_select");
    EXPECT_EQ(screen.doublePresses[0].intervalMs, 250);
    ASSERT_EQ(screen.chords.size(), 3u);
    EXPECT_EQ(screen.chords[2].resultButton, "button.menu_inventory_drop_all");
    // The chord joins two buttons that have keys of their own above: button.control from the
    // shared eleven and the drop button from the end of the menu list.
    EXPECT_EQ(screen.chords[2].components,
              (std::vector<std::string>{"button.control", "button.menu_inventory_drop"}));
    EXPECT_EQ(screen.touch.passthroughButtons,
              (std::vector<std::string>{"button.pointer_pressed", "button.menu_select"}));
    EXPECT_TRUE(screen.touch.glyphButtons.empty());
    // Two pad buttons, 1 and 13, lead to the same cancel action.
    EXPECT_EQ(padButtons(screen, 1), (std::vector<std::string>{"button.menu_cancel"}));
    EXPECT_EQ(padButtons(screen, 13), (std::vector<std::string>{"button.menu_cancel"}));
    EXPECT_EQ(padButtons(screen, 2),
              (std::vector<std::string>{"button.menu_clear", "button.controller_select"}));
    EXPECT_EQ(padButtons(screen, 10),
              (std::vector<std::string>{"button.inventory_left", "button.menu_tab_left"}));
    // Menus bind neither triggers nor the mouse wheel, both of which have actions in play.
    EXPECT_TRUE(screen.gamePad.triggers.empty());
    EXPECT_EQ(screen.gamePad.turnStickIndex, 1);
    ASSERT_EQ(screen.mouse.buttons.size(), 3u);
    EXPECT_EQ(screen.mouse.buttons[2].buttonName, "button.menu_secondary_select");
    EXPECT_EQ(screen.mouse.buttons[2].mouseButton, 2);
    EXPECT_TRUE(screen.mouse.wheelUp.empty());
}

TEST(KubrinInputMappingFactoryTest, PlayPadsDifferByMovement) {
    KubrinInputMappingFactory factory;
    const InputMapping& walking = *factory.getMapping("gamePlayNormal");
    const InputMapping& flying = *factory.getMapping("gamePlayFlying");
    const InputMapping& height = *factory.getMapping("gamePlayChangingFlightHeight");
    const InputMapping& boating = *factory.getMapping("gamePlayBoating");
    // Pad button 9 toggles sneaking on foot but is plain button.sneak while flying, so the two
    // mappings cannot share one pad table.
    EXPECT_EQ(padButtons(walking, 9), (std::vector<std::string>{"button.sneak_toggle"}));
    EXPECT_EQ(padButtons(flying, 9), (std::vector<std::string>{"button.sneak"}));
    // The d-pad up both opens the effects and rises slowly while flying.
    EXPECT_EQ(padButtons(flying, 4), (std::vector<std::string>{"button.mobeffects", "button.fly_up_slow"}));
    EXPECT_EQ(padButtons(flying, 5), (std::vector<std::string>{"button.fly_down_slow"}));
    // Changing height uses the walking pad.
    EXPECT_EQ(padButtons(height, 9), (std::vector<std::string>{"button.sneak_toggle"}));
    // Pad button 5 lowers the player only in the flying mapping. The height mapping leaves it
    // unbound, as its walking pad does.
    EXPECT_TRUE(padButtons(height, 5).empty());
    // In a boat, pad button 0 gets the player out and pad button 1 does nothing.
    EXPECT_EQ(padButtons(boating, 0), (std::vector<std::string>{"button.dismount"}));
    EXPECT_TRUE(padButtons(boating, 1).empty());
    // The part that movement does not change. Pointers are listed so that the loop reads the
    // factory's mappings without copying them.
    for (const InputMapping* mapping : {&walking, &flying, &height, &boating}) {
        ASSERT_EQ(mapping->gamePad.triggers.size(), 2u);
        EXPECT_EQ(mapping->gamePad.triggers[0].buttonName, "button.build_or_interact");
        EXPECT_EQ(mapping->gamePad.triggers[0].trigger, 0);
        EXPECT_EQ(mapping->gamePad.triggers[1].buttonName, "button.destroy_or_attack");
        EXPECT_EQ(mapping->gamePad.triggers[1].trigger, 1);
        EXPECT_TRUE(mapping->doublePresses.empty());
        ASSERT_EQ(mapping->chords.size(), 3u);
        // The chord needs three buttons together, two modifiers and button.render_distance.
        EXPECT_EQ(mapping->chords[1].components,
                  (std::vector<std::string>{"button.shift", "button.debug", "button.render_distance"}));
        // Wheel up steps left along the hot bar and wheel down steps right, through the same two
        // buttons that other devices can use.
        EXPECT_EQ(mapping->mouse.wheelUp, (std::vector<std::string>{"button.inventory_left"}));
        EXPECT_EQ(mapping->mouse.wheelDown, (std::vector<std::string>{"button.inventory_right"}));
    }
}

TEST(KubrinInputMappingFactoryTest, TouchLayoutsPerMovement) {
    KubrinInputMappingFactory factory;
    // Reduces a touch layout to its button names in order. Positions matter because the checks
    // further down pick glyphs by index, such as 0 for pause and 9 for the first sneak toggle.
    const auto names = [](const InputMapping& mapping) {
        std::vector<std::string> found;
        for (const TouchGlyphButtonBinding& glyph : mapping.touch.glyphButtons) {
            found.push_back(glyph.buttonName);
        }
        return found;
    };
    // Sneaking has two glyphs in a row, at 9 and 10, with one button name. Their enabled bindings
    // tell them apart, and the one at 9 is tied to button.sneaking being on.
    EXPECT_EQ(
        names(*factory.getMapping("gamePlayNormal")),
        (std::vector<std::string>{"button.pause", "button.chat", "button.left", "button.right", "button.down",
                                  "button.up", "button.jump", "button.upleft", "button.upright",
                                  "button.sneak_toggle", "button.sneak_toggle", "button.mobeffects"}));
    EXPECT_EQ(names(*factory.getMapping("gamePlayFlying")),
              (std::vector<std::string>{"button.pause", "button.chat", "button.left", "button.right",
                                        "button.down", "button.up", "button.change_flight_height",
                                        "button.upleft", "button.upright"}));
    // Up, down and jump give way to descend and ascend here. The last glyph carries no_binding, so
    // it takes a place in the layout without naming an action.
    EXPECT_EQ(names(*factory.getMapping("gamePlayChangingFlightHeight")),
              (std::vector<std::string>{"button.pause", "button.chat", "button.changing_flight_height",
                                        "button.descend", "button.ascend", "no_binding"}));
    EXPECT_EQ(names(*factory.getMapping("gamePlayBoating")),
              (std::vector<std::string>{"button.pause", "button.chat", "button.paddle_left",
                                        "button.paddle_right", "no_binding", "no_binding"}));

    const TouchInputMapping& walking = factory.getMapping("gamePlayNormal")->touch;
    const TouchGlyphButtonBinding& pause = walking.glyphButtons[0];
    EXPECT_EQ(pause.phaseMask, 2);
    EXPECT_EQ((std::vector<int32_t>{pause.u, pause.v, pause.width, pause.height}),
              (std::vector<int32_t>{200, 64, 18, 18}));
    // Colours given out of 255 are stored as fractions of 1, so 192 becomes about 0.753 and 127
    // about 0.498. EXPECT_FLOAT_EQ allows for the rounding in that division.
    EXPECT_FLOAT_EQ(pause.pressedColor.r, 192.0f / 255.0f);
    EXPECT_FLOAT_EQ(pause.normalColor.r, 1.0f);
    EXPECT_FLOAT_EQ(pause.normalColor.a, 127.0f / 255.0f);
    const TouchGlyphButtonBinding& sneaking = walking.glyphButtons[9];
    EXPECT_EQ(sneaking.enabledBinding, "binding.bool.sneaking");
    // While sneaking, the resting glyph is tinted with the same 192 that pause shows only when
    // pressed.
    EXPECT_FLOAT_EQ(sneaking.normalColor.r, 192.0f / 255.0f);
    // The effects entry is bound like the other glyphs but has no width.
    EXPECT_EQ(walking.glyphButtons[11].width, 0);
    ASSERT_EQ(walking.textButtons.size(), 1u);
    EXPECT_EQ(walking.textButtons[0].textBinding, "binding.string.interact_text");
    // One touch area serves two actions: holding gives destroy_or_interact and tapping gives
    // build_or_attack.
    EXPECT_EQ(walking.turnInteract.holdButton, "button.destroy_or_interact");
    EXPECT_EQ(walking.turnInteract.tapButton, "button.build_or_attack");
    // Play lets only the pointer press through, while the menu mapping adds button.menu_select to
    // that list.
    EXPECT_EQ(walking.passthroughButtons, (std::vector<std::string>{"button.pointer_pressed"}));

    const TouchInputMapping& height = factory.getMapping("gamePlayChangingFlightHeight")->touch;
    // Index 2 is button.changing_flight_height, which passes touches through. Index 3,
    // button.descend, keeps them.
    EXPECT_TRUE(height.glyphButtons[2].passThrough);
    EXPECT_FALSE(height.glyphButtons[3].passThrough);

    const TouchInputMapping& boating = factory.getMapping("gamePlayBoating")->touch;
    ASSERT_EQ(boating.textButtons.size(), 2u);
    EXPECT_EQ(boating.textButtons[0].buttonName, "button.dismount");
    // The exit button is enabled by its own binding, so the mapping can list it permanently while
    // the game decides when it is available.
    EXPECT_EQ(boating.textButtons[0].enabledBinding, "binding.bool.show_boat_exit");
    // Pause has mask 3 here and 2 while walking, although both layouts start with the same button,
    // so the mask has to be set per mapping.
    EXPECT_EQ(boating.glyphButtons[0].phaseMask, 3);
    EXPECT_TRUE(boating.hasTurnInteract);
}

} // namespace
