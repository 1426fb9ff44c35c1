#pragma once

#include <memory>

class UIControl;
struct UIEvent;
struct UIViewContext;

// The behaviour of a control: components are owned by exactly one control
// and found on it by their class's component type id. The owner link is weak;
// every operation that needs the owner does nothing once it is gone.
class UIComponent {
public:
    UIComponent() = default;
    virtual ~UIComponent() = default;
    UIComponent(const UIComponent&) = delete;
    UIComponent& operator=(const UIComponent&) = delete;

    // The reaction to an event; nothing by default.
    virtual void receive(UIViewContext& context, const UIEvent& event);

    const std::weak_ptr<UIControl>& getOwner() const { return owner; }
    std::shared_ptr<UIControl> lockOwner() const { return owner.lock(); }

private:
    friend class UIControl;
    std::weak_ptr<UIControl> owner;
};
