#include "Input/MouseMapper.h"

#include "Input/PointerState.h"

bool MouseMapper::tick() {
    bool used = false;
    while (MouseInput.readNext() != nullptr) {
        used = true;
    }
    return used;
}

void MouseMapper::clearInputDeviceQueue() {
    MouseInput.endFrame();
}
