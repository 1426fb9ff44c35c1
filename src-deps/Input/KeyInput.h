#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The keyboard's queues of the current input frame: key presses and releases
// with engine key codes (Windows virtual-key numbers), and typed texts. A
// mapper reads them with the read index; the entries stay until the frame
// ends. The keyboard's end of frame ends both queues.
//
// Frame thread only.

struct KeyInputEvent {
    int32_t state = 0;   // 1 pressed, 0 released
    int32_t keyCode = 0; // 0 to 255
};

struct KeyInputQueue {
    std::vector<KeyInputEvent> events;
    int32_t readIndex = -1;

    void append(int32_t state, int32_t keyCode) { events.push_back({state, keyCode}); }
    // The next unread entry, advancing the read index; null when all were
    // read.
    const KeyInputEvent* readNext();
    // Empties the queue; the next read starts at the next frame's first entry.
    void endFrame();
};

struct TextInputEvent {
    std::string text; // UTF-8
    int32_t provisional = 0;
};

struct TextInputQueue {
    std::vector<TextInputEvent> events;
    int32_t readIndex = -1;

    void queueText(std::string text, int32_t provisional) {
        events.push_back({std::move(text), provisional});
    }
    const TextInputEvent* readNext();
    void endFrame();
};

extern KeyInputQueue KeyInput;
extern TextInputQueue TextInput;
