#pragma once

#include "Input/PointerState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The touch slots: one pointer state per slot, the press and release flags of
// the current input frame, and the slots the touch mapper looks at.
//
// Frame thread only.
class TouchInputState {
public:
    static constexpr int32_t kSlotCount = 12;

    // Slot numbers above the last slot share the last slot (below 0, the
    // first). Every button but movement marks the slot pressed (state 1) or
    // released (state 0) for this frame.
    void feed(int8_t button, uint8_t state, int16_t x, int16_t y, int32_t slot);
    // The active slots become, in ascending order, those held (button 1 down)
    // or released this frame.
    void collectActive();
    // The end of an input frame: every slot's events emptied, its read index
    // -1, its wheel state 0, both flags cleared.
    void endFrame();

    PointerState& getSlot(int32_t slot) { return slots[static_cast<size_t>(_fold(slot))]; }
    const PointerState& getSlot(int32_t slot) const { return slots[static_cast<size_t>(_fold(slot))]; }
    bool isPressedThisFrame(int32_t slot) const { return pressedThisFrame[static_cast<size_t>(_fold(slot))]; }
    bool isReleasedThisFrame(int32_t slot) const {
        return releasedThisFrame[static_cast<size_t>(_fold(slot))];
    }
    // As of the last collectActive.
    const std::vector<int32_t>& getActiveSlots() const { return activeSlots; }

private:
    static int32_t _fold(int32_t slot);

    std::array<PointerState, kSlotCount> slots;
    std::array<bool, kSlotCount> pressedThisFrame = {};
    std::array<bool, kSlotCount> releasedThisFrame = {};
    std::vector<int32_t> activeSlots;
};

extern TouchInputState TouchInput;
