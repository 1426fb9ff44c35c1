#pragma once

#include <cstdint>

// The pointer and stick state that screens and their widgets poll: the
// pointer in screen pixels with its button, and the deflections (-1..1) of
// the two game-pad sticks as last given to the screens. The screen
// operations write them, and the pointer's part is kept while a data-driven
// view or no screen is open too, so that a classic screen opened next starts
// from where the pointer really is; every classic screen reads them when it
// polls. The two direction timestamps (milliseconds of the screens' clock)
// are shared by both sticks and every screen.
//
// Frame thread only.
struct ScreenInputState {
    static int16_t pointerX;
    static int16_t pointerY;
    static bool pointerDown;
    // Where the pointer was at the last press and at the last release: a
    // poll takes a click where it was made, wherever the pointer went after.
    static int16_t pressX;
    static int16_t pressY;
    static int16_t releaseX;
    static int16_t releaseY;
    // Set by every press and cleared by the screen's poll: a press and its
    // release between two polls still make a click.
    static bool pointerPressedSincePoll;
    // Counts every press. A widget that polls on its own keeps the count it
    // last saw: a new count with the button up is a press and its release
    // between two of its polls.
    static uint32_t pointerPresses;
    static float stick1X;
    static float stick1Y;
    static float stick2X;
    static float stick2Y;
    static int32_t lastDirectionChangeMs;
    static int32_t lastDirectionRepeatMs;

    static void setPointerLocation(int16_t x, int16_t y);
    static void setPointerButton(bool pressed);

    // By the stick's dominant axis: horizontal when |x| >= |y|, giving 4
    // (right) for x >= 0.3 and 3 (left) for x <= -0.3; else 1 (up) for
    // y >= 0.3 and 2 (down) for y <= -0.3; 0 otherwise and for sticks other
    // than 1 and 2.
    static int32_t getStickDirection(int32_t stick);
    // Either axis beyond 0.3; false for other sticks.
    static bool isStickActive(int32_t stick);
};
