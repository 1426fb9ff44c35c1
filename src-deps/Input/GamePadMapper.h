#pragma once

#include "Input/InputDeviceMapper.h"

// Stand-in until the device mappers are built: it reports whether its device
// was used, which decides the input mode, and ends its device's queues, but
// binds nothing and makes no events yet.
class GamePadMapper : public InputDeviceMapper {
public:
    using InputDeviceMapper::InputDeviceMapper;
    void setMapping(const InputMapping&) override {}
    // Takes every event off GamePadInput; true when there was one.
    bool tick() override;
    InputMode getInputMode() const override { return InputMode::GamePad; }
};
