/*
 * Holds the shared pointer and stick state in static members: the setters record what the pointer
 * did, and the stick queries turn raw deflections into a direction or an active flag.
 */
#include "client/gui/screens/ScreenInputState.h"

#include <cmath>

int16_t ScreenInputState::pointerX = 0;
int16_t ScreenInputState::pointerY = 0;
bool ScreenInputState::pointerDown = false;
int16_t ScreenInputState::pressX = 0;
int16_t ScreenInputState::pressY = 0;
int16_t ScreenInputState::releaseX = 0;
int16_t ScreenInputState::releaseY = 0;
bool ScreenInputState::pointerPressedSincePoll = false;
uint32_t ScreenInputState::pointerPresses = 0;
float ScreenInputState::stick1X = 0.0f;
float ScreenInputState::stick1Y = 0.0f;
float ScreenInputState::stick2X = 0.0f;
float ScreenInputState::stick2Y = 0.0f;
int32_t ScreenInputState::lastDirectionChangeMs = 0;
int32_t ScreenInputState::lastDirectionRepeatMs = 0;

namespace {

// Returns false and leaves `x` and `y` alone for a stick other than 1 or 2.
bool stickAxes(int32_t stick, float& x, float& y) {
    if (stick == 1) {
        x = ScreenInputState::stick1X;
        y = ScreenInputState::stick1Y;
        return true;
    }
    if (stick == 2) {
        x = ScreenInputState::stick2X;
        y = ScreenInputState::stick2Y;
        return true;
    }
    return false;
}

} // namespace

void ScreenInputState::setPointerLocation(int16_t x, int16_t y) {
    pointerX = x;
    pointerY = y;
}

// Takes the press or release position from the last stored location, so setPointerLocation must
// run first for the same event.
void ScreenInputState::setPointerButton(bool pressed) {
    pointerDown = pressed;
    if (pressed) {
        pointerPressedSincePoll = true;
        ++pointerPresses;
        pressX = pointerX;
        pressY = pointerY;
    } else {
        releaseX = pointerX;
        releaseY = pointerY;
    }
}

// For example, (0.5, -0.4) gives 4, since the horizontal axis dominates.
int32_t ScreenInputState::getStickDirection(int32_t stick) {
    float x = 0.0f;
    float y = 0.0f;
    if (!stickAxes(stick, x, y)) {
        return 0;
    }
    if (std::fabs(x) >= std::fabs(y)) {
        return x >= 0.3f ? 4 : x <= -0.3f ? 3 : 0;
    }
    return y >= 0.3f ? 1 : y <= -0.3f ? 2 : 0;
}

// The comparison is strict: exactly 0.3f yields a direction above but is not active here.
bool ScreenInputState::isStickActive(int32_t stick) {
    float x = 0.0f;
    float y = 0.0f;
    return stickAxes(stick, x, y) && (std::fabs(x) > 0.3f || std::fabs(y) > 0.3f);
}
