#pragma once

#include "Input/InputDeviceMapper.h"
#include "Input/TouchControls.h"

// Hands the frame's touches to the on-screen controls the mapping lays out.
class TouchMapper : public InputDeviceMapper {
public:
    TouchMapper(InputEventQueue& queue, BindingFactory& bindings, const ButtonIdRegistry& registry,
                TouchClock clock = nullptr)
        : InputDeviceMapper(queue, bindings, registry), controls(queue, bindings, registry) {
        controls.setClock(clock);
    }

    // Rebuilds the controls: glyph buttons, text buttons, pass-through
    // controls, then the turn/interact control.
    void setMapping(const InputMapping& mapping) override;
    // Ends TouchInput's frame.
    void clearInputDeviceQueue() override;
    // True when a touch slot is held or was released this frame.
    bool tick() override;
    InputMode getInputMode() const override { return InputMode::Touch; }
    void render(InputRenderContext& context) override;
    void setScreenSize(int32_t width, int32_t height) override;

    TouchControlSet& getControls() { return controls; }

private:
    TouchControlSet controls;
};
