#pragma once

#include "Input/InputDeviceMapper.h"

// Stand-in until the device mappers are built: it reports whether its device
// was used, which decides the input mode, and ends its device's queues, but
// binds nothing and makes no events yet.
class KeyboardMapper : public InputDeviceMapper {
public:
    using InputDeviceMapper::InputDeviceMapper;
    void setMapping(const InputMapping&) override {}
    // Ends KeyInput and TextInput.
    void clearInputDeviceQueue() override;
    // True when a key was pressed or released this frame (text does not count).
    bool tick() override;
    InputMode getInputMode() const override { return InputMode::MouseAndKeyboard; }
};
