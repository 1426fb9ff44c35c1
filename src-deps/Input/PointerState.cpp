/*
 * Records a pointer's events for one frame beside the state that outlives it: feed updates both,
 * readNext steps through the events, and endFrame drops them.
 */
#include "Input/PointerState.h"

PointerState MouseInput;

void PointerState::feed(PointerState& pointer, int8_t button, uint8_t state, int16_t x, int16_t y, int16_t dx,
                        int16_t dy) {
    pointer.events.push_back({x, y, dx, dy, button, state});
    if (button >= kButtonPrimary && button <= kButtonWheel) {
        pointer.buttonStates[button - 1] = state;
    }
    if (button != kButtonWheel) {
        pointer.x = x;
        pointer.y = y;
    }
}

uint8_t PointerState::getButtonState(int32_t button) const {
    if (button < kButtonPrimary || button > kButtonWheel) {
        return 0;
    }
    return buttonStates[button - 1];
}

const PointerStateEvent* PointerState::readNext() {
    if (static_cast<int64_t>(readIndex) + 1 >= static_cast<int64_t>(events.size())) {
        return nullptr;
    }
    ++readIndex;
    return &events[static_cast<size_t>(readIndex)];
}

void PointerState::endFrame() {
    events.clear();
    readIndex = -1;
    // No release event follows a wheel delta, so without this reset the last one would still be
    // reported in later frames.
    buttonStates[kButtonWheel - 1] = 0;
}
