/*
 * Keeps one PointerState per touch slot plus press and release marks for the frame. feed records
 * both, and collectActive must run before endFrame, which wipes the marks it relies on.
 */
#include "Input/TouchInput.h"

#include <algorithm>

TouchInputState TouchInput;

void TouchInputState::feed(int8_t button, uint8_t state, int16_t x, int16_t y, int32_t slot) {
    const auto index = static_cast<size_t>(_fold(slot));
    PointerState::feed(slots[index], button, state, x, y, 0, 0);
    if (button > 0) {
        if (state == 1) {
            pressedThisFrame[index] = true;
        } else if (state == 0) {
            releasedThisFrame[index] = true;
        }
    }
}

void TouchInputState::collectActive() {
    activeSlots.clear();
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const auto index = static_cast<size_t>(slot);
        // A touch pressed and released within one frame already has state 0; its release mark
        // still lists it.
        if (slots[index].getButtonState(PointerState::kButtonPrimary) != 0 || releasedThisFrame[index]) {
            activeSlots.push_back(slot);
        }
    }
}

void TouchInputState::endFrame() {
    for (PointerState& slot : slots) {
        slot.endFrame();
    }
    pressedThisFrame.fill(false);
    releasedThisFrame.fill(false);
}

int32_t TouchInputState::_fold(int32_t slot) {
    // Slots out of range share the nearest end, so -3 lands in slot 0.
    return std::clamp(slot, 0, kSlotCount - 1);
}
