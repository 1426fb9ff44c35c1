/*
 * Turns Button and Hover events into two flags and from these shows one of three linked controls,
 * asking for a relayout after either kind of event.
 */
#include "client/gui/controls/ButtonComponent.h"

#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/UIEvent.h"
#include "client/gui/controls/UIViewContext.h"

namespace {

void _show(const std::weak_ptr<UIControl>& link, bool visible) {
    if (const std::shared_ptr<UIControl> control = link.lock()) {
        control->visible = visible;
    }
}

} // namespace

void ButtonComponent::receive(UIViewContext& context, const UIEvent& event) {
    if (event.type == UIEventType::Button) {
        if (event.pressed == 1) {
            pressed = true;
        } else if (event.pressed == 0) {
            pressed = false;
        }
    } else if (event.type == UIEventType::Hover) {
        hovered = event.hovered != 0;
        if (!hovered) {
            // Without this, a button left while held down would keep its pressed look until the
            // release.
            pressed = false;
        }
    } else {
        // Other events change neither flag, so they must not cost a relayout.
        return;
    }
    updateState();
    context.dirty = UIViewContext::kRelayout;
}

void ButtonComponent::updateState() {
    if (lockOwner() == nullptr) {
        return;
    }
    // The press wins over the hover, so a hovered and pressed button shows just its pressed
    // control.
    if (pressed) {
        _show(pressedControl, true);
        _show(hoverControl, false);
        _show(defaultControl, false);
    } else {
        _show(pressedControl, false);
        _show(hoverControl, hovered);
        _show(defaultControl, !hovered);
    }
}
