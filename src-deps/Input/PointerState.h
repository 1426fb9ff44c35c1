#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One pointer event as the platform drained it.
struct PointerStateEvent {
    int16_t x = 0;
    int16_t y = 0;
    int16_t dx = 0; // relative movement
    int16_t dy = 0;
    // 0 movement, 1 left or primary, 2 other, 3 wheel.
    int8_t button = 0;
    // 1 pressed, 0 released; for the wheel the signed delta (-128 to 127).
    uint8_t state = 0;
};

// The state of one pointer (the mouse, or one touch slot) and the events of
// the current input frame, which stay until the frame ends so that a mapper
// can read them with its read index.
//
// Frame thread only.
struct PointerState {
    static constexpr int8_t kButtonMove = 0;
    static constexpr int8_t kButtonPrimary = 1;
    static constexpr int8_t kButtonOther = 2;
    static constexpr int8_t kButtonWheel = 3;

    // The last entry read; -1 when nothing was read this frame.
    int32_t readIndex = -1;
    int16_t x = 0;
    int16_t y = 0;
    // The last state of buttons 1 to 3 (for the wheel the last delta).
    uint8_t buttonStates[3] = {};
    std::vector<PointerStateEvent> events;

    // Appends the event. Buttons 1 to 3 take `state`; every button but the
    // wheel moves the position to (x, y).
    static void feed(PointerState& pointer, int8_t button, uint8_t state, int16_t x, int16_t y, int16_t dx,
                     int16_t dy);

    // The last state of button 1 to 3; 0 for any other number.
    uint8_t getButtonState(int32_t button) const;
    // The next unread event, advancing the read index; null when all were
    // read.
    const PointerStateEvent* readNext();
    // The end of an input frame: events emptied, read index -1, wheel state
    // 0. The position and the other buttons stay.
    void endFrame();
};

// The mouse. Relative movement is fed with position (0, 0), so x and y read
// (0, 0) after it until the next absolute position.
extern PointerState MouseInput;
