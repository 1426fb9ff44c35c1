/*
 * Translates the frame's key and text entries into input events: setMapping builds the key code
 * table, tick drains both queues, and clearInputDeviceQueue empties them for the next frame.
 */
#include "Input/KeyboardMapper.h"

#include "Input/ButtonIdRegistry.h"
#include "Input/InputMapping.h"
#include "Input/KeyInput.h"

void KeyboardMapper::setMapping(const InputMapping& mapping) {
    keys.clear();
    for (const KeyboardKeyBinding& binding : mapping.keys) {
        keys.emplace(binding.keyCode, registry.getButtonId(binding.buttonName));
    }
}

bool KeyboardMapper::tick() {
    while (const TextInputEvent* text = TextInput.readNext()) {
        queue.push_back(InputEvent::makeText(text->text, text->provisional != 0));
    }
    bool used = false;
    while (const KeyInputEvent* key = KeyInput.readNext()) {
        used = true;
        // The low byte alone is looked up, so code 0x141 finds the bindings of 0x41, and one code
        // may press several buttons.
        const auto [first, last] = keys.equal_range(key->keyCode & 0xFF);
        for (auto it = first; it != last; ++it) {
            queue.push_back(InputEvent::makeButton(it->second, key->state == 1));
        }
    }
    return used;
}

void KeyboardMapper::clearInputDeviceQueue() {
    KeyInput.endFrame();
    TextInput.endFrame();
}
