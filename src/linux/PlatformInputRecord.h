#pragma once

#include <cstdint>
#include <string>
#include <utility>

// One window input event as the window bridge hands it to the platform,
// which drains it into the engine's input queues on the frame thread. Only
// the fields of `kind` are meaningful.
struct PlatformInputRecord {
    enum class Kind : uint8_t {
        Mouse = 0,
        Touch = 1,
        Key = 2,
        Text = 3,
        // The system's back action; no fields.
        Back = 4,
    };

    Kind kind = Kind::Mouse;
    // Mouse: the position in pixels, or with `relative` the movement. Touch:
    // the position.
    int16_t x = 0;
    int16_t y = 0;
    int32_t relative = 0;
    // Mouse: 0 movement, 1 left, 2 other, 3 wheel. Touch: 0 movement, 1
    // contact.
    uint8_t button = 0;
    // 1 pressed, 0 released; for the wheel the signed delta.
    uint8_t state = 0;
    uint8_t slot = 0; // touch
    uint8_t keyCode = 0;
    int32_t keyState = 0; // 1 pressed, 0 released
    std::string text;     // UTF-8
    int32_t provisional = 0;

    static PlatformInputRecord mouse(int16_t x, int16_t y, bool relative, uint8_t button, uint8_t state) {
        PlatformInputRecord record;
        record.kind = Kind::Mouse;
        record.x = x;
        record.y = y;
        record.relative = relative ? 1 : 0;
        record.button = button;
        record.state = state;
        return record;
    }
    static PlatformInputRecord touch(int16_t x, int16_t y, uint8_t button, uint8_t state, uint8_t slot) {
        PlatformInputRecord record;
        record.kind = Kind::Touch;
        record.x = x;
        record.y = y;
        record.button = button;
        record.state = state;
        record.slot = slot;
        return record;
    }
    static PlatformInputRecord key(uint8_t keyCode, bool pressed) {
        PlatformInputRecord record;
        record.kind = Kind::Key;
        record.keyCode = keyCode;
        record.keyState = pressed ? 1 : 0;
        return record;
    }
    static PlatformInputRecord back() {
        PlatformInputRecord record;
        record.kind = Kind::Back;
        return record;
    }
    static PlatformInputRecord textRecord(std::string text) {
        PlatformInputRecord record;
        record.kind = Kind::Text;
        record.text = std::move(text);
        return record;
    }
};
