#pragma once

#include "Input/InputDeviceMapper.h"

// Stand-in until the device mappers are built: it reports whether its device
// was used, which decides the input mode, and ends its device's queues, but
// binds nothing and makes no events yet.
class TouchMapper : public InputDeviceMapper {
public:
    using InputDeviceMapper::InputDeviceMapper;
    void setMapping(const InputMapping&) override {}
    // Ends TouchInput's frame.
    void clearInputDeviceQueue() override;
    // True when a touch slot is held or was released this frame.
    bool tick() override;
    InputMode getInputMode() const override { return InputMode::Touch; }
};
