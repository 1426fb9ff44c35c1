/*
 * Translates device buttons and pointer positions into events for the owning control. An event is
 * broadcast to the control's components, and Button events and the Hover events of real pointer
 * moves are also queued. The hovered flag that the pointer methods keep on the control decides
 * which Hover and Gesture mappings fire, so a button press is judged by the last pointer position
 * handled. The claimed flag goes in and comes back out, which lets one control take the pointer
 * from others.
 */
#include "client/gui/controls/InputComponent.h"

#include "client/gui/controls/UIControl.h"

bool InputComponent::handleButton(UIViewContext& context, UIEventQueue& queue, uint16_t buttonId,
                                  bool pressed, float pointerX, float pointerY) {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner == nullptr || !owner->visible) {
        return false;
    }
    bool fired = false;
    const uint8_t state = pressed ? 1 : 0;
    for (size_t i = 0; i < buttonMappings.size(); ++i) {
        ButtonMapping& mapping = buttonMappings[i];
        if (mapping.fromButtonId != buttonId) {
            continue;
        }
        switch (mapping.condition) {
        case MappingCondition::Hover: fired = fired || owner->hovered; break;
        case MappingCondition::Focus: fired = fired || owner->focused; break;
        case MappingCondition::Gesture:
            // The stored state lets a release outside fire once: a press while hovered stores 1,
            // the release elsewhere sees that 1, fires and stores 0, and a further release
            // elsewhere finds 0 and does nothing.
            if (owner->hovered || (mapping.lastGestureState == 1 && !pressed)) {
                fired = true;
                mapping.lastGestureState = state;
            }
            break;
        default: fired = true; break;
        }
        if (fired) {
            UIEvent event;
            event.type = UIEventType::Button;
            event.buttonId = mapping.toButtonId;
            event.pressed = state;
            event.properties = owner->getPropertyBagHandle();
            event.x = pointerX;
            event.y = pointerY;
            event.scope = mapping.scope;
            // The broadcast has to come before the push, which moves the event away.
            owner->broadcastEvent(context, this, event);
            queue.push_back(std::move(event));
        }
    }
    return fired;
}

// The owner must exist, as both callers check. An event arises just when the hover state flips,
// and the flag is set before the broadcast so that listeners reading the control see the new
// state.
bool InputComponent::_updateHover(UIViewContext& context, UIEventQueue* queue, float x, float y,
                                  bool claimed) {
    const std::shared_ptr<UIControl> owner = lockOwner();
    // A control clipped away by an ancestor is not there for the pointer:
    // rows scrolled out of a list must not take it from what lies beside.
    const bool inside = !claimed && owner->visible && owner->showsPoint(x, y);
    if (inside != owner->hovered) {
        owner->hovered = inside;
        UIEvent event;
        event.type = UIEventType::Hover;
        event.properties = owner->getPropertyBagHandle();
        event.hovered = inside ? 1 : 0;
        owner->broadcastEvent(context, this, event);
        if (queue != nullptr) {
            queue->push_back(std::move(event));
        }
    }
    return inside;
}

bool InputComponent::handlePointerMove(UIViewContext& context, UIEventQueue& queue, float x, float y,
                                       float dx, float dy, bool claimed) {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner == nullptr) {
        return claimed;
    }
    const bool inside = _updateHover(context, &queue, x, y, claimed);
    // This tests the claim as it came in, so the control that takes the pointer now still hears
    // the move. The next one, called with claimed true, loses its hover and hears the move just
    // with alwaysHandlePointer.
    if (!claimed || alwaysHandlePointer) {
        UIEvent event;
        event.type = UIEventType::PointerMove;
        event.x = x;
        event.y = y;
        event.dx = dx;
        event.dy = dy;
        owner->broadcastEvent(context, this, event);
    }
    return claimed || inside;
}

bool InputComponent::handlePointerLocation(UIViewContext& context, float x, float y, bool claimed) {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner == nullptr) {
        return claimed;
    }
    // The null queue keeps this hover change from the caller's queue.
    const bool inside = _updateHover(context, nullptr, x, y, claimed);
    if (!claimed || alwaysHandlePointer) {
        UIEvent event;
        event.type = UIEventType::PointerLocation;
        event.x = x;
        event.y = y;
        owner->broadcastEvent(context, this, event);
    }
    return claimed || inside;
}
