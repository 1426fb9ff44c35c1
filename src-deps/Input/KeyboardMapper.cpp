#include "Input/KeyboardMapper.h"

#include "Input/KeyInput.h"

bool KeyboardMapper::tick() {
    while (TextInput.readNext() != nullptr) {
    }
    bool used = false;
    while (KeyInput.readNext() != nullptr) {
        used = true;
    }
    return used;
}

void KeyboardMapper::clearInputDeviceQueue() {
    KeyInput.endFrame();
    TextInput.endFrame();
}
