/*
 * Tests the input handler from device mapper to registered handler. Most tests use three scripted
 * mappers: they put events in a mapper's pending list, call tick, and look at what the handlers
 * logged, at the current input mode or at the mappings the mappers were given. Pushing or
 * replacing a mapping can release held buttons, and such releases, like the replacements made by
 * the chord and double-press trackers, arrive with a later tick. The last test runs the standard
 * mappers over the global platform queues instead.
 */
#include "Input/InputHandler.h"

#include "Input/GamePadInput.h"
#include "Input/KeyInput.h"
#include "Input/TouchInput.h"
#include "support/InputTestDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Binds each button to a key of its own, counting up from 65: {button.a, button.b} gives a on 65
// and b on 66. The list is taken by value so the names can be moved out.
InputMapping keysMapping(std::vector<std::string> buttons) {
    InputMapping mapping;
    int32_t key = 65;
    for (std::string& button : buttons) {
        mapping.keys.push_back({std::move(button), key++});
    }
    return mapping;
}

// A handler over three scripted mappers (keyboard, game pad, touch, in that
// order) and a clock that stands still; "down:x" and "up:x" log the handlers
// of the buttons a test listens to.
class InputHandlerTest : public testing::Test {
protected:
    InputHandlerTest()
        : handler(
              bindings, factory,
              [this](InputEventQueue& queue, BindingFactory& b, const ButtonIdRegistry& registry) {
                  InputHandler::DeviceMapperList list;
                  for (InputMode mode : {InputMode::MouseAndKeyboard, InputMode::GamePad, InputMode::Touch}) {
                      auto mapper = std::make_unique<ScriptedDeviceMapper>(queue, b, registry, mode);
                      // The raw pointer is taken before the move, which leaves mapper null. The
                      // handler owns the mapper from then on, so the pointer is good for as long
                      // as handler lives.
                      mappers.push_back(mapper.get());
                      list.push_back(std::move(mapper));
                  }
                  return list;
              },
              &ManualClock::read) {
        ManualClock::nowS = 100.0;
        // Names are registered before a test adds its handlers, since a handler for an unknown
        // name is tied to the no-button id.
        for (const char* name :
             {"button.a", "button.b", "button.c", "button.d", "button.double", "button.chord"}) {
            handler.getButtonIdRegistry().registerButton(name);
        }
    }

    ScriptedDeviceMapper& keys() { return *mappers[0]; }
    ScriptedDeviceMapper& pad() { return *mappers[1]; }
    ScriptedDeviceMapper& touch() { return *mappers[2]; }

    int16_t id(const std::string& name) { return handler.getButtonIdRegistry().getButtonId(name); }

    void listen(const std::string& name) {
        // substr(7) cuts the prefix "button." from the name, so button.a logs down:a. The name is
        // captured by copy because the handlers run after listen has returned.
        handler.registerButtonDownHandler(name, [this, name] { log.push_back("down:" + name.substr(7)); });
        handler.registerButtonUpHandler(name, [this, name] { log.push_back("up:" + name.substr(7)); });
    }

    // Queues button events through the keyboard mapper's next tick.
    void send(const std::string& name, bool down) {
        keys().pending.push_back(InputEvent::makeButton(id(name), down));
    }

    std::vector<std::string> tickLog() {
        log.clear();
        handler.tick();
        return log;
    }

    StubBindingFactory bindings;
    FakeInputMappingFactory factory;
    // Declared before handler, whose constructor calls the lambda that fills this list; in the
    // other order the list would not exist yet.
    std::vector<ScriptedDeviceMapper*> mappers;
    InputHandler handler;
    std::vector<std::string> log;
};

TEST_F(InputHandlerTest, TheModeFollowsTheLastFamilyInMapperOrderThatHadInput) {
    std::vector<InputMode> changes;
    handler.registerInputModeHandler([&](InputMode mode) { changes.push_back(mode); });
    struct Frame {
        bool keys, pad, touch;
        InputMode expected;
    };
    const Frame frames[] = {
        {false, false, false, InputMode::MouseAndKeyboard}, // no input: the initial mode stays
        {true, false, false, InputMode::MouseAndKeyboard},  // already current: no change reported
        {true, true, false, InputMode::GamePad},
        {false, true, true, InputMode::Touch},
        {false, false, false, InputMode::Touch},
        {true, false, false, InputMode::MouseAndKeyboard}, // one frame of another family switches
    };
    for (const Frame& frame : frames) {
        // With several families used in one frame the later mapper wins: keys and pad give
        // GamePad, pad and touch give Touch.
        keys().used = frame.keys;
        pad().used = frame.pad;
        touch().used = frame.touch;
        handler.tick();
        EXPECT_EQ(handler.getInputMode(), frame.expected);
    }
    // Six frames give three reports: a frame that leaves the mode as it was calls no handler.
    EXPECT_THAT(changes, ElementsAre(InputMode::GamePad, InputMode::Touch, InputMode::MouseAndKeyboard));
}

TEST_F(InputHandlerTest, EachButtonReachesTheHandlersOncePressedAndOnceReleasedPerTick) {
    listen("button.a");
    send("button.a", true);
    send("button.a", true);
    EXPECT_THAT(tickLog(), ElementsAre("down:a"));
    EXPECT_EQ(handler.getHeldButtons().count(id("button.a")), 1u);

    send("button.a", false);
    send("button.a", true);
    send("button.a", false);
    send("button.a", true);
    // a was held from the tick before. Of up, down, up, down one release and one press are
    // delivered, and a ends up held, matching its last event.
    EXPECT_THAT(tickLog(), ElementsAre("up:a", "down:a"));
    EXPECT_EQ(handler.getHeldButtons().count(id("button.a")), 1u);
}

TEST_F(InputHandlerTest, PointerLocationsArriveOnlyFromTheCurrentFamily) {
    std::vector<std::pair<int16_t, int16_t>> seen;
    handler.registerPointerLocationHandler([&](int16_t x, int16_t y) { seen.emplace_back(x, y); });
    // Both locations come through the keyboard mapper; the family named in the event decides, and
    // Touch is not the current mode.
    keys().pending.push_back(InputEvent::makePointerLocation(InputMode::Touch, 1, 2));
    keys().pending.push_back(InputEvent::makePointerLocation(InputMode::MouseAndKeyboard, 3, 4));
    handler.tick();
    EXPECT_THAT(seen, ElementsAre(std::make_pair(int16_t{3}, int16_t{4})));
}

TEST_F(InputHandlerTest, TextIsCutToFourBytesAndDirectionsGoByTheirId) {
    std::vector<std::pair<std::string, bool>> texts;
    std::vector<float> wheel;
    handler.registerTextHandler(
        [&](const std::string& text, bool provisional) { texts.emplace_back(text, provisional); });
    handler.registerDirectionHandler(kDirectionWheel, [&](float x, float y) {
        wheel.push_back(x);
        wheel.push_back(y);
    });
    handler.registerDirectionHandler(kDirectionLook, [&](float, float) { FAIL() << "look handler called"; });
    keys().pending.push_back(InputEvent::makeText("h\xc3\xa9llo", false));
    keys().pending.push_back(InputEvent::makeText("x", true));
    keys().pending.push_back(InputEvent::makeDirection(kDirectionWheel, 0.0f, 0.5f));
    handler.tick();
    // The accented e takes two bytes, so four bytes hold h, that letter and one l. The limit
    // counts bytes and not characters.
    EXPECT_THAT(texts, ElementsAre(std::make_pair(std::string("h\xc3\xa9l"), false),
                                   std::make_pair(std::string("x"), true)));
    EXPECT_THAT(wheel, ElementsAre(0.0f, 0.5f));
}

TEST_F(InputHandlerTest, PushingAMappingReleasesHeldButtonsItDoesNotProduceOnTheNextTick) {
    listen("button.a");
    listen("button.b");
    factory.mappings["walk"] = keysMapping({"button.a", "button.b"});
    factory.mappings["menu"] = keysMapping({"button.b"});

    // Held before any mapping: the first push has nothing below it to release against.
    send("button.a", true);
    send("button.b", true);
    handler.tick();
    handler.pushInputMapping("walk");
    EXPECT_THAT(tickLog(), IsEmpty());

    handler.pushInputMapping("menu");
    // The held set changes at once, while the handlers hear of the release only in the next tick.
    // b stays held since menu binds it too.
    EXPECT_EQ(handler.getHeldButtons().count(id("button.a")), 0u);
    EXPECT_THAT(tickLog(), ElementsAre("up:a"));
    EXPECT_EQ(handler.getHeldButtons().count(id("button.b")), 1u);

    // Popping releases nothing, and gives the mappers the mapping below.
    send("button.c", true);
    handler.tick();
    handler.popInputMapping();
    EXPECT_THAT(tickLog(), IsEmpty());
    // Two keys are the mark of walk, so the pop handed the lower mapping to the mappers again.
    EXPECT_EQ(keys().applied.back().keys.size(), 2u);
}

TEST_F(InputHandlerTest, ReplacingTheTopReleasesWhatTheOldTopProducedAndTheNewOneDoesNot) {
    listen("button.a");
    listen("button.c");
    InputMapping boat;
    // The same button as in screen but on another device: releases go by the button produced, not
    // by the input that produces it.
    boat.gamePad.buttons.push_back({"button.a", 0});
    factory.mappings["walk"] = keysMapping({"button.d"});
    factory.mappings["screen"] = keysMapping({"button.a", "button.c"});
    factory.mappings["boat"] = boat;
    handler.pushInputMapping("walk");
    handler.pushInputMapping("screen");
    send("button.a", true);
    send("button.c", true);
    tickLog();

    // The boat still produces a, through the pad.
    handler.setTopInputMapping("boat");
    EXPECT_THAT(tickLog(), ElementsAre("up:c"));

    // A reapply reads the old top from the factory as well, so only what the
    // mapping below binds could be released.
    factory.mappings["boat"].gamePad.buttons.clear();
    handler.reapplyInputMapping();
    EXPECT_THAT(tickLog(), IsEmpty());
    EXPECT_TRUE(pad().applied.back().gamePad.buttons.empty());
}

TEST_F(InputHandlerTest, UnknownMappingsAndPoppingTheLastMappingChangeNothing) {
    factory.mappings["walk"] = keysMapping({"button.a"});
    handler.pushInputMapping("walk");
    // The count after the one valid push; neither an unknown name nor a pop of the only entry may
    // add to it.
    const size_t applied = keys().applied.size();
    handler.pushInputMapping("nowhere");
    handler.setTopInputMapping("nowhere");
    handler.popInputMapping();
    EXPECT_EQ(keys().applied.size(), applied);

    // The stack still holds one mapping: a reapply finds it.
    handler.reapplyInputMapping();
    EXPECT_EQ(keys().applied.size(), applied + 1);
}

TEST_F(InputHandlerTest, AHandlerRegisteredBeforeItsNameIsBoundToTheNoButtonId) {
    std::vector<std::string> calls;
    handler.registerButtonDownHandler("button.late", [&] { calls.push_back("late"); });
    handler.getButtonIdRegistry().registerButton("button.late");
    send("button.late", true);
    handler.tick();
    EXPECT_THAT(calls, IsEmpty());
    // Registering the name later gave it an id but did not move the handler, which still answers
    // to kNoButton.
    keys().pending.push_back(InputEvent::makeButton(ButtonIdRegistry::kNoButton, true));
    handler.tick();
    EXPECT_THAT(calls, ElementsAre("late"));
}

TEST_F(InputHandlerTest, AHandlerRegisteredDuringDeliveryRunsFromTheNextEvent) {
    std::vector<std::string> calls;
    handler.registerButtonDownHandler("button.a", [&] {
        calls.push_back("first");
        handler.registerButtonDownHandler("button.a", [&] { calls.push_back("added"); });
    });
    send("button.a", true);
    handler.tick();
    EXPECT_THAT(calls, ElementsAre("first"));
    send("button.a", false);
    send("button.a", true);
    handler.tick();
    // The second press runs first and the handler added by the first press; the one added during
    // this press waits for another event.
    EXPECT_THAT(calls, ElementsAre("first", "first", "added"));
}

TEST_F(InputHandlerTest, TrackerReplacementsReachTheHandlersOneTickLater) {
    for (const char* name : {"button.a", "button.c", "button.d", "button.double", "button.chord"}) {
        listen(name);
    }
    InputMapping mapping;
    mapping.doublePresses.push_back({"button.double", "button.a", 250});
    mapping.chords.push_back({"button.chord", {"button.c", "button.d"}});
    factory.mappings["menu"] = mapping;
    handler.pushInputMapping("menu");

    send("button.a", true);
    send("button.a", false);
    EXPECT_THAT(tickLog(), ElementsAre("down:a", "up:a"));
    // 0.2 s after the first press is inside the 250 ms interval, so the next press is swallowed
    // and its replacement is queued during that tick.
    ManualClock::nowS += 0.2;
    send("button.a", true);
    EXPECT_THAT(tickLog(), IsEmpty());
    EXPECT_THAT(tickLog(), ElementsAre("down:double"));

    send("button.c", true);
    send("button.d", true);
    // c alone completes nothing and passes; d completes the chord and is swallowed, and the result
    // waits for the following tick.
    EXPECT_THAT(tickLog(), ElementsAre("down:c"));
    EXPECT_THAT(tickLog(), ElementsAre("down:chord"));
}

// The standard mappers over the platform queues: text alone keeps the mode,
// any key (bound or not) switches to the keyboard, touch wins over the
// keyboard in the same frame.
TEST(InputHandlerStandardMappersTest, TheModeFollowsThePlatformQueues) {
    resetInputQueues();
    StubBindingFactory bindings;
    FakeInputMappingFactory factory;
    // Without a mapper factory or clock the handler builds its own mappers. No mapping is pushed
    // in this test, so the mode changes come from raw input alone.
    InputHandler handler(bindings, factory);
    // Ends the frame for each mapper: entries already read are dropped, and the next tick starts
    // on new input.
    const auto endInputStep = [&] {
        for (const auto& mapper : handler.getDeviceMappers()) {
            mapper->clearInputDeviceQueue();
        }
    };

    GamePadInput.push_back(GamePadEvent::button(0, true));
    handler.tick();
    endInputStep();
    EXPECT_EQ(handler.getInputMode(), InputMode::GamePad);
    EXPECT_TRUE(GamePadInput.empty());

    TextInput.queueText("a", 0);
    handler.tick();
    endInputStep();
    EXPECT_EQ(handler.getInputMode(), InputMode::GamePad);

    KeyInput.append(1, 200);
    handler.tick();
    endInputStep();
    EXPECT_EQ(handler.getInputMode(), InputMode::MouseAndKeyboard);

    KeyInput.append(0, 200);
    TouchInput.feed(1, 1, 10, 10, 0);
    handler.tick();
    endInputStep();
    EXPECT_EQ(handler.getInputMode(), InputMode::Touch);
    EXPECT_TRUE(KeyInput.events.empty());
    // Slot 0 was not lifted and the queues are globals, so they are reset again for whatever test
    // runs next.
    resetInputQueues();
}

} // namespace
