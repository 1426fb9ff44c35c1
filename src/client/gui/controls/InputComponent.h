#pragma once

#include "client/gui/controls/UIComponent.h"
#include "client/gui/controls/UIEvent.h"

#include <cstdint>
#include <vector>

// When a button mapping of a control fires.
enum class MappingCondition : int32_t {
    Always = 0,
    Hover = 1,   // while the control is hovered
    Focus = 2,   // while it holds the focus
    Gesture = 3, // on a press over it, and on the release that follows wherever the pointer is
};

// One element of "button_mappings": a device button (already resolved to
// its id) reported to the controller or the view as another button.
struct ButtonMapping {
    uint16_t fromButtonId = 0xFFFF;
    uint16_t toButtonId = 0xFFFF;
    MappingCondition condition = MappingCondition::Always;
    MappingScope scope = MappingScope::Controller;
    // The pressed value of the last press or release that fired this
    // gesture mapping; 2 before any.
    uint8_t lastGestureState = 2;
};

// Turns the device buttons and the pointer into the control's events: its
// mappings make Button events, the pointer Hover and move events. Each event
// goes to the control's other components first; the ones for the controller
// are also appended to the caller's queue.
class InputComponent : public UIComponent {
public:
    // Once one mapping of the id has fired, every later one of the same id
    // fires too, whatever its condition. False for a gone or invisible owner.
    bool handleButton(UIViewContext& context, UIEventQueue& queue, uint16_t buttonId, bool pressed,
                      float pointerX, float pointerY);
    // Hover follows whether the unclaimed pointer lies on the shown part of
    // the control (edges included, inside every clipping ancestor); the
    // result is whether the pointer is now claimed.
    bool handlePointerMove(UIViewContext& context, UIEventQueue& queue, float x, float y, float dx, float dy,
                           bool claimed);
    // The same test at the focused control's centre: the Hover event is only
    // broadcast, and the movement is a PointerLocation event.
    bool handlePointerLocation(UIViewContext& context, float x, float y, bool claimed);

    std::vector<ButtonMapping> buttonMappings;
    bool focusEnabled = false;
    // The control hears pointer movement even when a control above it has
    // claimed the pointer.
    bool alwaysHandlePointer = false;

private:
    bool _updateHover(UIViewContext& context, UIEventQueue* queue, float x, float y, bool claimed);
};
