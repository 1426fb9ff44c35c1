#pragma once

#include "client/gui/controls/ComponentTypeId.h"
#include "client/gui/controls/PropertyBag.h"
#include "client/gui/controls/UIComponent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct UIEvent;
struct UIViewContext;

// One node of the data-driven UI: a rectangle in GUI units (absolute, y
// down) with a name, a few flags, children, a property bag and the components
// that give it its behaviour. Always held by shared handles; the parent link
// and every link between controls other than parent to child are weak, so a
// tree is freed with its root.
//
// User-interface thread only.
class UIControl : public std::enable_shared_from_this<UIControl> {
public:
    using Predicate = std::function<bool(const std::shared_ptr<UIControl>&)>;
    using ControlList = std::vector<std::shared_ptr<UIControl>>;

    UIControl() = default;
    virtual ~UIControl() = default;
    UIControl(const UIControl&) = delete;
    UIControl& operator=(const UIControl&) = delete;

    // Sets the child's parent to this control and appends it.
    void addChild(std::shared_ptr<UIControl> child);
    // Removes the children the predicate picks; the others keep their order.
    void removeChildren(const Predicate& predicate);
    const ControlList& getChildren() const { return children; }
    const std::weak_ptr<UIControl>& getParent() const { return parent; }

    std::pair<float, float> getPosition() const { return {x, y}; }
    // Whether the point lies in the control's rectangle (edges included) and
    // in that of every ancestor that clips its children: on the part of the
    // control that is drawn.
    bool showsPoint(float px, float py) const;

    // Made empty on first use.
    PropertyBag& getPropertyBag();
    const std::shared_ptr<PropertyBag>& getPropertyBagHandle();
    void setPropertyBag(PropertyBag bag);

    // The first component of class T, or null.
    template <typename T>
    T* getComponent() const {
        const int32_t id = componentTypeId<T>();
        for (const auto& [typeId, component] : components) {
            if (typeId == id) {
                return static_cast<T*>(component.get());
            }
        }
        return nullptr;
    }

    // Attaches a new component of class T, owned by this control. The
    // control must already be held by a shared handle.
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        component->owner = weak_from_this();
        components.emplace_back(componentTypeId<T>(), std::move(component));
        return added;
    }
    size_t getComponentCount() const { return components.size(); }
    UIComponent& getComponentAt(size_t index) const { return *components[index].second; }

    // A copy of the event to every component but `sender` (which may be
    // null), in component order.
    void broadcastEvent(UIViewContext& context, const UIComponent* sender, const UIEvent& event);
    // For each child in order its layout size, then its own children's,
    // recursively.
    void updateChildSizes();

    // The subtree (this control first) in pre-order with the children taken
    // last first, filtered by the predicate.
    ControlList findAll(const Predicate& predicate);
    // The same, with invisible controls neither tested nor descended into.
    ControlList findAllVisible(const Predicate& predicate);

    // A predicate: the control has a component of class T.
    template <typename T>
    static Predicate hasComponent() {
        return [](const std::shared_ptr<UIControl>& c) { return c->getComponent<T>() != nullptr; };
    }
    // A predicate: the control has a component of class T for which `inner`
    // holds.
    template <typename T>
    static Predicate hasComponent(std::function<bool(const T&)> inner) {
        return [inner = std::move(inner)](const std::shared_ptr<UIControl>& c) {
            const T* component = c->getComponent<T>();
            return component != nullptr && inner(*component);
        };
    }

    std::string name = "Undefined";
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    int32_t zOrder = 0;
    bool focused = false;
    bool hovered = false;
    // An invisible control is skipped with its subtree by input, focus and
    // drawing, but still laid out.
    bool visible = true;
    bool clipsChildren = false;

private:
    ControlList _walk(const Predicate& predicate, bool visibleOnly);

    std::weak_ptr<UIControl> parent;
    ControlList children;
    std::vector<std::pair<int32_t, std::unique_ptr<UIComponent>>> components;
    // Shared so that events may keep a bag alive (UIEvent::properties).
    std::shared_ptr<PropertyBag> propertyBag;
};
