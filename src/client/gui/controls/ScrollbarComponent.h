#pragma once

#include "client/gui/controls/UIComponent.h"

#include <cstdint>
#include <memory>

class UIControl;

// The track of a scroll bar. Its box (a child of the track, dragged in the
// box's drag direction) sets how far the other children of the track's
// parent are scrolled; the track itself spans the visible area. A press of
// the track button centres the box on the pointer, Scroll events move it,
// and after every layout the box's height shows the visible fraction.
class ScrollbarComponent : public UIComponent {
public:
    void receive(UIViewContext& context, const UIEvent& event) override;
    // Moves the container's other children to the box's position.
    void scrollContent();
    // Box height = track height x the visible fraction, limited to 0.1..1.
    void updateBoxSize();

    std::weak_ptr<UIControl> box;
    uint16_t trackButtonId = 0xFFFF;

private:
    void _moveBox(float dx, float dy, bool relative);
};

// The box of a scroll bar: while it is dragged the content follows, and
// when the drag ends the content stands where the box does.
class ScrollbarBoxComponent : public UIComponent {
public:
    void receive(UIViewContext& context, const UIEvent& event) override;

    std::weak_ptr<UIControl> track;
};
