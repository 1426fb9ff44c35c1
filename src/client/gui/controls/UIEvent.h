#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class PropertyBag;

enum class UIEventType : int32_t {
    None = 0,
    Button = 1,
    Hover = 2,
    PointerMove = 4,
    HoldTimer = 5,
    PointerLocation = 6,
    InputModeChanged = 7,
    LayoutChanged = 8,
    Scroll = 9,
};

// Whether a mapped button goes to the screen's controller or to the view.
enum class MappingScope : int32_t {
    Controller = 0,
    View = 1,
};

// One event of the control tree, a small value. Which fields a kind uses:
// Button: buttonId (the mapping's target), pressed (1 down, 0 up),
// properties, x, y (the pointer), scope. Hover: properties, hovered.
// PointerMove: x, y, dx, dy. HoldTimer: moved. PointerLocation: x, y.
// InputModeChanged: mode. Scroll: dx, dy. The others are zero.
struct UIEvent {
    UIEventType type = UIEventType::None;
    uint16_t buttonId = 0;
    uint8_t pressed = 0;
    uint8_t hovered = 0;
    uint8_t moved = 0;
    MappingScope scope = MappingScope::Controller;
    int32_t mode = 0;
    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    // The property bag of the control that made the event; kept alive by the
    // event, so a controller may read it even when the tree changed meanwhile.
    std::shared_ptr<PropertyBag> properties;
};

// Events in the order they were made.
using UIEventQueue = std::vector<UIEvent>;
