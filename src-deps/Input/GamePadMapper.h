#pragma once

#include "Input/InputDeviceMapper.h"

#include <unordered_map>

// Turns GamePadInput into button events (buttons, triggers past half way),
// stick directions and, for the turn stick, a look direction at a rate of
// 0.45 per second at full deflection.
class GamePadMapper : public InputDeviceMapper {
public:
    // Seconds from a monotonic clock; null means Timing::getTimeS.
    using Clock = double (*)();

    GamePadMapper(InputEventQueue& queue, BindingFactory& bindings, const ButtonIdRegistry& registry,
                  Clock clock = nullptr)
        : InputDeviceMapper(queue, bindings, registry), clock(clock) {}

    void setMapping(const InputMapping& mapping) override;
    // Takes every event off GamePadInput; true when there was one (the turn
    // does not count).
    bool tick() override;
    InputMode getInputMode() const override { return InputMode::GamePad; }

private:
    struct TriggerEntry {
        int16_t buttonId;
        bool pressed;
    };
    struct StickEntry {
        int32_t directionId;
        int32_t xSign;
        int32_t ySign;
        bool turnStick;
    };

    void _onButton(int32_t number, int32_t state);
    void _onTrigger(int32_t index, float value);
    void _onStick(int32_t index, int32_t state, float x, float y);
    void _queueTurn();

    Clock clock;
    std::unordered_multimap<int32_t, int16_t> buttons;
    std::unordered_multimap<int32_t, TriggerEntry> triggers;
    std::unordered_multimap<int32_t, StickEntry> sticks;
    double lastTurnTime = 0.0;
    float turnX = 0.0f;
    float turnY = 0.0f;
    bool turnActive = false;
};
