/*
 * Checks that a Slider keeps its fraction and the option behind it in step, whether it is moved by
 * pointer or by stick, and that the Spinner picks the right glyph for a time. A pointer drag
 * begins with pointerPressed, is followed in tick() from the environment's pointer position and
 * ends with pointerReleased. Float sliders write the option while they move, and a stepped slider
 * dragged by the pointer writes on release. Listeners on the client's options record how often a
 * value really changed.
 */
#include "client/gui/components/Slider.h"
#include "client/gui/components/Spinner.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SliderTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient();
        setMode(InputMode::Touch);
    }

    // A 110-wide slider at (20, 10): the thumb travels 100 units.
    static void place(Slider& slider) {
        slider.x = 20;
        slider.y = 10;
        slider.width = 110;
        slider.height = 20;
    }

    // The pointer at screen x (GUI scale 1), held down.
    static void pointerAt(int x, bool down = true) { setPointer(static_cast<float>(x), 15.0f, down); }
};

TEST_F(SliderTest, AFloatSliderFollowsThePointerClampedToItsTrack) {
    Options& options = client->getOptions();
    std::vector<float> heard;
    // The listener holds a reference to the local vector, so it has to be removed under the same
    // key before the test returns. The checks in between are non-fatal, so the removal is reached
    // even when one fails.
    options.addFloatListener(this, &Options::Option::music, [&](float v) { heard.push_back(v); });
    Slider slider(*client, &Options::Option::music, 0.0f, 1.0f);
    place(slider);
    EXPECT_FLOAT_EQ(slider.getFraction(), 1.0f); // music starts at 1

    slider.pointerPressed(*client, 5, 15); // outside: no drag
    EXPECT_FALSE(slider.isDragging());
    slider.pointerPressed(*client, 40, 15);
    // The fraction is (pointer - 20) / 110, held within 0 and 1: 75 gives 55 / 110 = 0.5 and 42
    // gives 22 / 110 = 0.2, while 0 and 400 lie beyond the ends.
    const struct {
        int pointer;
        float fraction;
    } moves[] = {{75, 0.5f}, {0, 0.0f}, {400, 1.0f}, {42, 0.2f}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.pointer);
        pointerAt(move.pointer);
        slider.tick(*client);
        EXPECT_NEAR(slider.getFraction(), move.fraction, 1e-6f);
        EXPECT_NEAR(options.getFloatValue(&Options::Option::music), move.fraction, 1e-6f);
    }
    // Ticks without a change tell nobody.
    slider.tick(*client);
    // Four moves, four notices: neither the press at 40 nor the repeated tick added one.
    EXPECT_EQ(heard.size(), 4u);
    slider.pointerReleased(*client, 42, 15);
    // The pointer is still reported as down here, but after the release the slider no longer
    // follows it.
    pointerAt(100);
    slider.tick(*client);
    EXPECT_NEAR(slider.getFraction(), 0.2f, 1e-6f);
    options.removeListeners(this);
}

TEST_F(SliderTest, AFloatSliderMapsItsRangeOntoTheOption) {
    client->getOptions().setFloat(&Options::Option::sensitivity, 0.75f);
    Slider slider(*client, &Options::Option::sensitivity, 0.5f, 1.5f);
    place(slider);
    // 0.75 lies a quarter of the way from 0.5 to 1.5.
    EXPECT_FLOAT_EQ(slider.getFraction(), 0.25f);
    slider.pointerPressed(*client, 40, 15);
    pointerAt(20 + 88);
    slider.tick(*client);
    // The pointer is 88 / 110 = 0.8 along, and the range is 1 wide, so the option becomes 0.5 +
    // 0.8 = 1.3.
    EXPECT_FLOAT_EQ(client->getOptions().getFloatValue(&Options::Option::sensitivity), 0.5f + 0.8f);
}

TEST_F(SliderTest, AStepsSliderShowsThePointerAndSnapsOnRelease) {
    Options& options = client->getOptions();
    std::vector<int32_t> heard;
    options.addIntListener(this, &Options::Option::difficulty, [&](int32_t v) { heard.push_back(v); });
    Slider slider(*client, &Options::Option::difficulty, options.getValueList(&Options::Option::difficulty));
    place(slider);
    EXPECT_EQ(slider.getStepIndex(), 1); // difficulty 1 of 0..3
    EXPECT_FLOAT_EQ(slider.getFraction(), 1.0f / 3.0f);

    slider.pointerPressed(*client, 40, 15);
    pointerAt(20 + 88);
    slider.tick(*client);
    EXPECT_FLOAT_EQ(slider.getFraction(), 0.8f); // between steps while held
    EXPECT_TRUE(heard.empty());
    slider.pointerReleased(*client, 100, 15);
    // Of the steps at 0, 1/3, 2/3 and 1, the one at 2/3 is nearest, both to the 0.8 shown and to
    // the release point at 80 / 110 = 0.73.
    EXPECT_EQ(slider.getStepIndex(), 2);
    EXPECT_FLOAT_EQ(slider.getFraction(), 2.0f / 3.0f);
    EXPECT_EQ(options.getIntValue(&Options::Option::difficulty), 2);
    EXPECT_EQ(heard, std::vector<int32_t>{2});

    // A value missing from the list starts at the first step; another
    // option reads as 0.
    Slider unknown(*client, &Options::Option::guiScale, {5, 6, 7});
    EXPECT_EQ(unknown.getStepIndex(), 0);
    options.removeListeners(this);
}

TEST_F(SliderTest, TheStickMovesStepsOncePerPushAndSpeedsUpFloats) {
    setMode(InputMode::GamePad);
    Options& options = client->getOptions();
    Slider stepped(*client, &Options::Option::difficulty, options.getValueList(&Options::Option::difficulty));
    place(stepped);
    // The stick moves the slider that is highlighted, so the flag stands in for the focus a screen
    // would give.
    stepped.highlighted = true;
    setSticks(-1.0f, 0.0f, 0.0f, 0.0f);
    stepped.tick(*client);
    stepped.tick(*client); // still left: no second step
    EXPECT_EQ(stepped.getStepIndex(), 0);
    EXPECT_EQ(options.getIntValue(&Options::Option::difficulty), 0);
    stepped.tick(*client);
    EXPECT_EQ(stepped.getStepIndex(), 0);
    // Centring the stick for a tick ends the push, so that the next deflection counts as a new
    // one.
    setSticks(0.0f, 0.0f, 0.0f, 0.0f);
    stepped.tick(*client);
    setSticks(-1.0f, 0.0f, 0.0f, 0.0f);
    stepped.tick(*client); // clamped at the first step
    EXPECT_EQ(stepped.getStepIndex(), 0);
    // The stick with the larger x deflection counts.
    setSticks(0.1f, 0.0f, 0.9f, 0.0f);
    // No centred tick comes before this one: swinging from left to right is a new push by itself.
    stepped.tick(*client);
    EXPECT_EQ(stepped.getStepIndex(), 1);

    options.setFloat(&Options::Option::music, 0.0f);
    Slider slider(*client, &Options::Option::music, 0.0f, 1.0f);
    place(slider);
    slider.highlighted = true;
    setSticks(1.0f, 0.0f, 0.0f, 0.0f);
    float last = 0.0f;
    // The speed grows by 0.17 a tick and reaches its cap at tick 11, where 1.87 is cut to 1.8.
    // Over 14 ticks the slider moves 0.04 x 16.55 = 0.66, so it never meets the end of its track,
    // which would spoil the distances checked.
    for (int tick = 1; tick <= 14; ++tick) {
        slider.tick(*client);
        const float speed = std::min(0.17f * static_cast<float>(tick), 1.8f);
        EXPECT_NEAR(slider.getStickSpeed(), speed, 1e-5f);
        EXPECT_NEAR(slider.getFraction() - last, 0.04f * speed, 1e-5f);
        last = slider.getFraction();
    }
    // Turning round starts from rest.
    setSticks(-1.0f, 0.0f, 0.0f, 0.0f);
    slider.tick(*client);
    // The speed of 1.8 built up to the right is dropped at once; otherwise the slider would keep
    // moving right for some ticks.
    EXPECT_NEAR(slider.getStickSpeed(), -0.17f, 1e-6f);
    EXPECT_NEAR(options.getFloatValue(&Options::Option::music), slider.getFraction(), 1e-6f);
    // Highlighted in game-pad mode, the pointer is ignored.
    slider.pointerPressed(*client, 40, 15);
    setSticks(0.0f, 0.0f, 0.0f, 0.0f);
    // Followed, this pointer would pull the fraction to 0, so an unchanged value shows that it was
    // ignored.
    pointerAt(20);
    const float held = slider.getFraction();
    slider.tick(*client);
    EXPECT_EQ(slider.getFraction(), held);
}

TEST_F(SliderTest, TheSpinnerTurnsFiveAndAHalfTimesASecond) {
    // The glyph number is seconds x 5.5 cut towards zero and folded into four: 0.19 gives 1.045,
    // so 1, and 0.73 gives 4.015, which is back at 0. Before zero, -0.1 gives -0.55 and is cut to
    // 0, while -0.2 gives -1.1, cut to -1, which folds to 3.
    const struct {
        double seconds;
        const char* glyph;
    } cases[] = {{0.0, "-"}, {0.19, "\\"}, {0.37, "|"}, {0.55, "/"}, {0.73, "-"}, {-0.1, "-"}, {-0.2, "/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_STREQ(Spinner::glyphAt(c.seconds), c.glyph);
    }
}

} // namespace
