#pragma once

#include <cstdint>

// Press-and-hold moving of the container screens. A tap (a press shorter
// than the 200 ms delay) moves one item. Held longer on a stack of two or
// more, the cell's bar fills over count x 10 + 700 ms; releasing part way
// moves that share of the stack, and a full bar moves the whole stack at
// once.
//
// The values stay between frames: a release handled between two frames
// uses the hold of the last frame. User-interface thread only.
class ContainerHold {
public:
    static constexpr int32_t kDelayMs = 200;

    // What one frame's hold step gives.
    struct Step {
        // The bar on the held cell, 0 or more.
        float bar = 0.0f;
        // The bar is full: the move runs now.
        bool moveNow = false;
    };

    // How long the bar takes to fill for a stack of count.
    static int32_t spanFor(int32_t count);
    // (held - 200) / span; negative during the delay.
    static float fraction(int32_t heldMs, int32_t spanMs);
    // The fraction as a whole percentage, 0 to 100.
    static int32_t percentOf(float fraction);
    // Items a move takes from a stack of count: count x percent / 100, and 1
    // for a non-empty stack when that is 0 or the hold was shorter than the
    // delay.
    static int32_t amount(int32_t count, int32_t percent, int32_t heldMs);

    explicit ContainerHold(int32_t initialPercent = 0) : percent(initialPercent) {}

    // One frame holding a stack of count for heldMs: records the held time
    // and the percentage.
    Step step(int32_t heldMs, int32_t count) { return stepOver(heldMs, spanFor(count)); }
    // The same over a span the screen fixes.
    Step stepOver(int32_t heldMs, int32_t spanMs);
    // The amount of a move from a stack of count with the recorded hold.
    int32_t amountFor(int32_t count) const { return amount(count, percent, heldMs); }

    // The game-pad OK press.
    void press(int64_t nowMs) { pressMs = nowMs; }
    void release() { pressMs = -1; }
    bool isPressed() const { return pressMs >= 0; }
    // How long the OK press has been held, -1 without one.
    int32_t pressHeldMs(int64_t nowMs) const;

    // Milliseconds the cell has been held, -1 when none.
    int32_t heldMs = -1;
    int32_t percent;
    // When the game-pad OK press began, -1 when it is not pressed.
    int64_t pressMs = -1;
};
