/*
 * Turns the mouse's queued pointer events into events on the handler's queue. setMapping resolves
 * button names to ids up front, so tick only looks up numbers. tick moves MouseInput's read index
 * to the end but leaves the entries in place until clearInputDeviceQueue ends the frame.
 */
#include "Input/MouseMapper.h"

#include "Input/ButtonIdRegistry.h"
#include "Input/InputMapping.h"
#include "Input/PointerState.h"

#include <algorithm>

void MouseMapper::setMapping(const InputMapping& mapping) {
    buttons.clear();
    wheelUp.clear();
    wheelDown.clear();
    for (const MouseButtonBinding& binding : mapping.mouse.buttons) {
        buttons.emplace(binding.mouseButton, registry.getButtonId(binding.buttonName));
    }
    for (const std::string& name : mapping.mouse.wheelUp) {
        wheelUp.push_back(registry.getButtonId(name));
    }
    for (const std::string& name : mapping.mouse.wheelDown) {
        wheelDown.push_back(registry.getButtonId(name));
    }
    // Multiplied into dy: a dy of 10 becomes -10, or stays 10 with invertY.
    verticalSign = mapping.mouse.invertY ? 1 : -1;
}

bool MouseMapper::tick() {
    bool used = false;
    while (const PointerStateEvent* event = MouseInput.readNext()) {
        used = true;
        switch (event->button) {
        case PointerState::kButtonWheel: {
            // The signed delta travels in an unsigned byte, so state 136 reads back as -120.
            const auto d = static_cast<int8_t>(event->state);
            if (d != 0) {
                for (const int16_t id : d > 0 ? wheelUp : wheelDown) {
                    // The wheel has no release, so each bound button goes down and up at once, one
                    // pair per event whatever the size of the delta.
                    queue.push_back(InputEvent::makeButton(id, true));
                    queue.push_back(InputEvent::makeButton(id, false));
                }
            }
            // Each sign is divided by its own limit so that both ends reach exactly 1: 127 gives
            // 1.0 and -128 gives -1.0.
            const float y = d > 0   ? static_cast<float>(d) / 127.0f
                            : d < 0 ? static_cast<float>(d) / 128.0f
                                    : 0.0f;
            queue.push_back(InputEvent::makeDirection(kDirectionWheel, 0.0f, y));
            break;
        }
        case PointerState::kButtonPrimary:
        case PointerState::kButtonOther: {
            const auto [first, last] = buttons.equal_range(event->button);
            for (auto it = first; it != last; ++it) {
                queue.push_back(InputEvent::makeButton(it->second, event->state == 1));
            }
            break;
        }
        case PointerState::kButtonMove:
            // Relative movement is fed with position (0, 0), so a non-zero dx or dy selects the
            // look direction and the position is ignored.
            if (event->dx != 0 || event->dy != 0) {
                // Before the screen size is known, a width of 1.
                const auto width = static_cast<float>(std::max(screenWidth, 1));
                queue.push_back(
                    InputEvent::makeDirection(kDirectionLook, static_cast<float>(event->dx) / width,
                                              static_cast<float>(event->dy * verticalSign) / width));
            } else {
                queue.push_back(
                    InputEvent::makePointerLocation(InputMode::MouseAndKeyboard, event->x, event->y));
            }
            break;
        default: break;
        }
    }
    return used;
}

void MouseMapper::clearInputDeviceQueue() {
    MouseInput.endFrame();
}
