#pragma once

#include "client/gui/controls/UIComponent.h"

#include <memory>

class UIControl;

// A button's three looks: the default control shown while idle, the hover
// control while hovered, the pressed control while pressed. Button events of
// the control's own mappings press and release it; losing the hover cancels
// a press.
class ButtonComponent : public UIComponent {
public:
    void receive(UIViewContext& context, const UIEvent& event) override;
    // Shows the state controls that match pressed and hovered; links that
    // lead nowhere are skipped.
    void updateState();

    std::weak_ptr<UIControl> defaultControl;
    std::weak_ptr<UIControl> hoverControl;
    std::weak_ptr<UIControl> pressedControl;
    bool pressed = false;
    bool hovered = false;
};
