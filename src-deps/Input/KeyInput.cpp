/*
 * Holds the frame's key and text queues, whose readers share one cursor routine and whose endFrame
 * calls drop the entries together with the cursor.
 */
#include "Input/KeyInput.h"

KeyInputQueue KeyInput;
TextInputQueue TextInput;

namespace {

template <typename Entry>
const Entry* readNextOf(const std::vector<Entry>& events, int32_t& readIndex) {
    // Compared in 64 bits so that adding 1 cannot overflow; a fresh, empty queue gives -1 + 1 >=
    // 0, hence null.
    if (static_cast<int64_t>(readIndex) + 1 >= static_cast<int64_t>(events.size())) {
        return nullptr;
    }
    ++readIndex;
    return &events[static_cast<size_t>(readIndex)];
}

} // namespace

const KeyInputEvent* KeyInputQueue::readNext() {
    return readNextOf(events, readIndex);
}

void KeyInputQueue::endFrame() {
    events.clear();
    readIndex = -1;
}

const TextInputEvent* TextInputQueue::readNext() {
    return readNextOf(events, readIndex);
}

void TextInputQueue::endFrame() {
    events.clear();
    readIndex = -1;
}
