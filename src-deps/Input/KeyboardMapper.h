#pragma once

#include "Input/InputDeviceMapper.h"

#include <unordered_map>

// Turns KeyInput into button events through the mapping's keys, and
// TextInput into text events.
class KeyboardMapper : public InputDeviceMapper {
public:
    using InputDeviceMapper::InputDeviceMapper;
    void setMapping(const InputMapping& mapping) override;
    // Ends KeyInput and TextInput.
    void clearInputDeviceQueue() override;
    // True when a key was pressed or released this frame, bound or not (text
    // does not count).
    bool tick() override;
    InputMode getInputMode() const override { return InputMode::MouseAndKeyboard; }

private:
    std::unordered_multimap<int32_t, int16_t> keys;
};
