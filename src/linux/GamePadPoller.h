#pragma once

#include <array>
#include <cstdint>
#include <memory>

// The state of one game pad in XInput's terms: button bits, trigger bytes
// and stick axes with y pointing up.
struct GamePadState {
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0; // 0 to 255
    uint8_t rightTrigger = 0;
    int16_t thumbLX = 0; // -32768 to 32767
    int16_t thumbLY = 0;
    int16_t thumbRX = 0;
    int16_t thumbRY = 0;
};

// Where the poller reads the first game pad from.
class GamePadStateSource {
public:
    virtual ~GamePadStateSource() = default;
    // False when there is no game pad to read.
    virtual bool read(GamePadState& state) = 0;
};

// Once per frame, reads the first game pad and queues its changes on
// GamePadInput: buttons that went down or up, triggers while pulled and
// once when let go, sticks outside their dead zones every frame and once
// when they come back. Without a game pad nothing is queued and the last
// states stay as they were.
//
// Frame thread only.
class GamePadPoller {
public:
    static constexpr uint16_t kButtonDpadUp = 0x0001;
    static constexpr uint16_t kButtonDpadDown = 0x0002;
    static constexpr uint16_t kButtonDpadLeft = 0x0004;
    static constexpr uint16_t kButtonDpadRight = 0x0008;
    static constexpr uint16_t kButtonStart = 0x0010;
    static constexpr uint16_t kButtonBack = 0x0020;
    static constexpr uint16_t kButtonLeftThumb = 0x0040;
    static constexpr uint16_t kButtonRightThumb = 0x0080;
    static constexpr uint16_t kButtonLeftShoulder = 0x0100;
    static constexpr uint16_t kButtonRightShoulder = 0x0200;
    static constexpr uint16_t kButtonA = 0x1000;
    static constexpr uint16_t kButtonB = 0x2000;
    static constexpr uint16_t kButtonX = 0x4000;
    static constexpr uint16_t kButtonY = 0x8000;

    // The recommended dead zones of the two sticks, in axis units.
    static constexpr int32_t kLeftStickDeadZone = 7849;
    static constexpr int32_t kRightStickDeadZone = 8689;

    // A null source never has a game pad.
    explicit GamePadPoller(std::unique_ptr<GamePadStateSource> source);

    void poll();

    // -1 to 1, zero inside the dead zone (a fraction of full deflection) and
    // rescaled to reach 1 at full deflection.
    static float applyDeadZone(int16_t axis, float deadZone);

private:
    struct ButtonEntry {
        uint16_t bit;
        int32_t number; // the game-pad button number of the mappings
    };

    void _queueButton(const ButtonEntry& entry, uint16_t buttons);
    void _queueTrigger(int32_t index, uint8_t byte, float& last);
    void _queueStick(int32_t index, int16_t axisX, int16_t axisY, float deadZone, bool& active);

    std::unique_ptr<GamePadStateSource> source;
    std::array<ButtonEntry, 14> buttonTable;
    uint16_t lastButtons = 0;
    float lastLeftTrigger = 0.0f;
    float lastRightTrigger = 0.0f;
    bool leftStickActive = false;
    bool rightStickActive = false;
};
