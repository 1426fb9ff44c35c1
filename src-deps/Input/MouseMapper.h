#pragma once

#include "Input/InputDeviceMapper.h"

#include <map>
#include <vector>

// Turns MouseInput into button events (buttons and wheel steps), wheel and
// look directions and pointer locations.
class MouseMapper : public InputDeviceMapper {
public:
    using InputDeviceMapper::InputDeviceMapper;
    void setMapping(const InputMapping& mapping) override;
    // Ends MouseInput's frame.
    void clearInputDeviceQueue() override;
    // True when the mouse had an event this frame. Relative movement is
    // divided by the screen width on both axes.
    bool tick() override;
    InputMode getInputMode() const override { return InputMode::MouseAndKeyboard; }

private:
    // The buttons of one mouse button in the mapping's order: "pointer
    // pressed" reaches the screen of the press before an action of the same
    // press may open the next one.
    std::multimap<int32_t, int16_t> buttons;
    std::vector<int16_t> wheelUp;
    std::vector<int16_t> wheelDown;
    int32_t verticalSign = -1;
};
