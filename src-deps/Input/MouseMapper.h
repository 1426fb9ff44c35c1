#pragma once

#include "Input/InputDeviceMapper.h"

// Stand-in until the device mappers are built: it reports whether its device
// was used, which decides the input mode, and ends its device's queues, but
// binds nothing and makes no events yet.
class MouseMapper : public InputDeviceMapper {
public:
    using InputDeviceMapper::InputDeviceMapper;
    void setMapping(const InputMapping&) override {}
    // Ends MouseInput's frame.
    void clearInputDeviceQueue() override;
    // True when the mouse had an event this frame.
    bool tick() override;
    InputMode getInputMode() const override { return InputMode::MouseAndKeyboard; }
};
