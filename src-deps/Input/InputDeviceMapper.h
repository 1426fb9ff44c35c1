#pragma once

#include "Input/InputEvent.h"
#include "Input/InputMode.h"

#include <cstdint>

class BindingFactory;
class ButtonIdRegistry;
class InputRenderContext;
struct InputMapping;

// Turns one device family's platform queue into input events through what
// the current mapping binds. The input handler owns one per family, hands
// each the mapping that becomes current and ticks them once per input frame;
// the game layer clears their queues at the end of each input step, passes
// them the screen size and lets those of the current mode draw.
//
// Frame thread only.
class InputDeviceMapper {
public:
    // All three must outlive the mapper.
    InputDeviceMapper(InputEventQueue& queue, BindingFactory& bindings, const ButtonIdRegistry& registry)
        : queue(queue), bindings(bindings), registry(registry) {}
    virtual ~InputDeviceMapper() = default;
    InputDeviceMapper(const InputDeviceMapper&) = delete;
    InputDeviceMapper& operator=(const InputDeviceMapper&) = delete;

    // Replaces the device's tables with what `mapping` binds.
    virtual void setMapping(const InputMapping& mapping) = 0;
    // The end of an input frame: empties the device's queues.
    virtual void clearInputDeviceQueue() {}
    // Appends this frame's events; true when the device had input.
    virtual bool tick() = 0;
    virtual InputMode getInputMode() const = 0;
    virtual void render(InputRenderContext& context) { (void)context; }
    virtual void setScreenSize(int32_t width, int32_t height) {
        screenWidth = width;
        screenHeight = height;
    }

protected:
    int32_t screenWidth = -1;
    int32_t screenHeight = -1;
    InputEventQueue& queue;
    BindingFactory& bindings;
    const ButtonIdRegistry& registry;
};
