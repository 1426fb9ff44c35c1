/*
 * Turns the per-slot touch state into pointers and lets the on-screen controls act on them. tick
 * depends on the press and release flags of the shared TouchInput, so it has to run before
 * clearInputDeviceQueue, which ends that frame and wipes them.
 */
#include "Input/TouchMapper.h"

#include "Input/InputMapping.h"
#include "Input/TouchInput.h"

void TouchMapper::setMapping(const InputMapping& mapping) {
    controls.clear();
    const TouchInputMapping& touch = mapping.touch;
    for (const TouchGlyphButtonBinding& binding : touch.glyphButtons) {
        controls.addGlyphButton(binding);
    }
    for (const TouchTextButtonBinding& binding : touch.textButtons) {
        controls.addTextButton(binding);
    }
    for (const std::string& name : touch.passthroughButtons) {
        controls.addGuiPassthrough("binding.area.gui_passthrough", name);
    }
    if (touch.hasTurnInteract) {
        controls.addTurnInteract(touch.turnInteract);
    }
}

bool TouchMapper::tick() {
    TouchInput.collectActive();
    std::vector<TouchPointer>& pointers = controls.getPointers();
    pointers.clear();
    for (const int32_t slot : TouchInput.getActiveSlots()) {
        const PointerState& state = TouchInput.getSlot(slot);
        const bool pressedNow = TouchInput.isPressedThisFrame(slot);
        // A tap that goes down and up within one frame is no longer held here, so its press flag
        // is what still earns it a pointer.
        if (state.getButtonState(PointerState::kButtonPrimary) != 0 || pressedNow) {
            pointers.push_back({slot, !pressedNow, static_cast<float>(state.x), static_cast<float>(state.y),
                                TouchPointer::kFree});
        }
    }
    controls.handlePointers();
    // A slot that was only released gets no pointer but still counts, so the frame of the last
    // lift-off returns true.
    return !TouchInput.getActiveSlots().empty();
}

void TouchMapper::clearInputDeviceQueue() {
    TouchInput.endFrame();
}

void TouchMapper::render(InputRenderContext& context) {
    controls.render(context);
}

void TouchMapper::setScreenSize(int32_t width, int32_t height) {
    InputDeviceMapper::setScreenSize(width, height);
    controls.setScreenSize(width, height);
}
