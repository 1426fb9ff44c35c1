/*
 * Carries window input from whichever thread reports it to the engine's queues on the frame
 * thread. Records wait in one list under inputMutex; _pumpInput drains it in order through
 * _processInputEvent and then polls the game pad. A key or text at the front can stop the drain
 * until an input tick has taken the click before it.
 */
#include "linux/PlatformInput_Linux.h"

#include "Input/KeyInput.h"
#include "Input/PointerState.h"
#include "Input/TouchInput.h"
#include "linux/SdlGamePadStateSource.h"

#include <utility>

// hid is the last member declared, so the list, its mutex and the back handler already exist when
// its constructor is handed *this.
PlatformInput_Linux::PlatformInput_Linux(std::unique_ptr<GamePadStateSource> pad)
    : hid(*this, pad != nullptr ? std::move(pad) : std::make_unique<SdlGamePadStateSource>()) {}

void PlatformInput_Linux::_pushInputEvent(PlatformInputRecord record) {
    const std::lock_guard<std::mutex> lock(inputMutex);
    inputEvents.push_back(std::move(record));
}

bool PlatformInput_Linux::_clickAwaitsTheInputTick() {
    // Movement and wheel events do not count, so moving the mouse never holds back a key.
    for (const PointerStateEvent& event : MouseInput.events) {
        if (event.button == PointerState::kButtonPrimary || event.button == PointerState::kButtonOther) {
            return true;
        }
    }
    for (int32_t slot = 0; slot < TouchInputState::kSlotCount; ++slot) {
        if (TouchInput.isPressedThisFrame(slot) || TouchInput.isReleasedThisFrame(slot)) {
            return true;
        }
    }
    return false;
}

bool PlatformInput_Linux::_processInputEvent() {
    PlatformInputRecord record;
    {
        const std::lock_guard<std::mutex> lock(inputMutex);
        if (inputEvents.empty()) {
            return false;
        }
        const PlatformInputRecord::Kind kind = inputEvents.front().kind;
        // Only the front is looked at, so a held key holds everything behind it too: of click, E,
        // movement, the click is fed and the other two stay for a later call.
        if ((kind == PlatformInputRecord::Kind::Key || kind == PlatformInputRecord::Kind::Text) &&
            _clickAwaitsTheInputTick()) {
            return false;
        }
        // Moved out so that the lock ends before the record is fed: a back handler that pushes a
        // record would otherwise lock inputMutex twice on one thread.
        record = std::move(inputEvents.front());
        inputEvents.pop_front();
    }
    switch (record.kind) {
    case PlatformInputRecord::Kind::Mouse: {
        const auto button = static_cast<int8_t>(record.button);
        if (record.relative != 0) {
            PointerState::feed(MouseInput, button, record.state, 0, 0, record.x, record.y);
        } else {
            PointerState::feed(MouseInput, button, record.state, record.x, record.y, 0, 0);
        }
        break;
    }
    case PlatformInputRecord::Kind::Touch:
        TouchInput.feed(static_cast<int8_t>(record.button), record.state, record.x, record.y, record.slot);
        break;
    case PlatformInputRecord::Kind::Key: KeyInput.append(record.keyState, record.keyCode); break;
    case PlatformInputRecord::Kind::Text:
        TextInput.queueText(std::move(record.text), record.provisional);
        break;
    case PlatformInputRecord::Kind::Back:
        if (backHandler) {
            backHandler();
        }
        break;
    default: break;
    }
    return true;
}

void PlatformInput_Linux::_pumpInput() {
    // False means empty or held back; held records stay in the list for the next frame, and the
    // pad is polled either way.
    while (_processInputEvent()) {
    }
    hid.getPoller().poll();
}

void PlatformInput_Linux::toggleTouchEmulation() {
    hid.setTouchEmulation(!hid.isTouchEmulation());
    if (hid.isTouchEmulation()) {
        hid.releaseMouse();
    } else {
        hid.grabMouse();
    }
}
