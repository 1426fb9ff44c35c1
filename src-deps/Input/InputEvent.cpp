#include "Input/InputEvent.h"

#include <algorithm>
#include <cstring>

InputEvent InputEvent::makeButton(int16_t buttonId, bool down) {
    InputEvent event;
    event.type = Type::Button;
    event.button = {buttonId, static_cast<uint8_t>(down ? 1 : 0)};
    return event;
}

InputEvent InputEvent::makePointerLocation(InputMode mode, int16_t x, int16_t y) {
    InputEvent event;
    event.type = Type::PointerLocation;
    event.pointer = {mode, x, y};
    return event;
}

InputEvent InputEvent::makeText(std::string_view text, bool provisional) {
    InputEvent event;
    event.type = Type::Text;
    event.text = {};
    const size_t length = std::min(text.size(), kMaxTextBytes);
    std::memcpy(event.text.text, text.data(), length);
    event.text.text[length] = '\0';
    event.text.provisional = provisional ? 1 : 0;
    return event;
}

InputEvent InputEvent::makeDirection(int32_t directionId, float x, float y) {
    InputEvent event;
    event.type = Type::Direction;
    event.direction = {directionId, x, y};
    return event;
}
