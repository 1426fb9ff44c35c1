#include "Input/TouchMapper.h"

#include "Input/TouchInput.h"

bool TouchMapper::tick() {
    TouchInput.collectActive();
    return !TouchInput.getActiveSlots().empty();
}

void TouchMapper::clearInputDeviceQueue() {
    TouchInput.endFrame();
}
