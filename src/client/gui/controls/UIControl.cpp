/*
 * Keeps the control tree: parent and child links, hit testing, event delivery, layout passes and
 * searches. Children are held by shared handles and parents by weak ones, so walking upwards locks
 * each link as it goes. The loops that call component code allow for the lists changing under
 * them.
 */
#include "client/gui/controls/UIControl.h"

#include "client/gui/controls/LayoutComponent.h"
#include "client/gui/controls/UIEvent.h"

#include <algorithm>

void UIControl::addChild(std::shared_ptr<UIControl> child) {
    if (child == nullptr) {
        return;
    }
    child->parent = weak_from_this();
    children.push_back(std::move(child));
}

void UIControl::removeChildren(const Predicate& predicate) {
    std::erase_if(children, [&](const std::shared_ptr<UIControl>& child) {
        if (!predicate(child)) {
            return false;
        }
        // Someone else may still hold the removed child, so it must not go on pointing at this
        // parent.
        child->parent.reset();
        return true;
    });
}

PropertyBag& UIControl::getPropertyBag() {
    return *getPropertyBagHandle();
}

const std::shared_ptr<PropertyBag>& UIControl::getPropertyBagHandle() {
    if (propertyBag == nullptr) {
        propertyBag = std::make_shared<PropertyBag>();
    }
    return propertyBag;
}

void UIControl::setPropertyBag(PropertyBag bag) {
    // A new bag replaces the old one instead of overwriting it, so handles given out earlier keep
    // the old values.
    propertyBag = std::make_shared<PropertyBag>(std::move(bag));
}

namespace {

bool _contains(const UIControl& c, float px, float py) {
    return c.x <= px && px <= c.x + c.width && c.y <= py && py <= c.y + c.height;
}

} // namespace

bool UIControl::showsPoint(float px, float py) const {
    if (!_contains(*this, px, py)) {
        return false;
    }
    // Ancestors that don't clip are passed over, but the walk goes on to the root since one higher
    // up may.
    for (std::shared_ptr<UIControl> up = parent.lock(); up != nullptr; up = up->parent.lock()) {
        if (up->clipsChildren && !_contains(*up, px, py)) {
            return false;
        }
    }
    return true;
}

void UIControl::broadcastEvent(UIViewContext& context, const UIComponent* sender, const UIEvent& event) {
    // A receiver may drop the last outside handle on this control.
    const std::shared_ptr<UIControl> keepAlive = weak_from_this().lock();
    // Indexing with a fresh size check each round stays valid if a receiver adds components and
    // the vector reallocates; iterators would not.
    for (size_t i = 0; i < components.size(); ++i) {
        UIComponent* component = components[i].second.get();
        if (component != sender) {
            const UIEvent copy = event;
            component->receive(context, copy);
        }
    }
}

void UIControl::updateChildSizes() {
    // The copy keeps the loop valid, and its children alive, if a size update changes the child
    // list.
    const ControlList snapshot = children;
    for (const std::shared_ptr<UIControl>& child : snapshot) {
        if (LayoutComponent* layout = child->getComponent<LayoutComponent>()) {
            layout->updateSize();
        }
        child->updateChildSizes();
    }
}

UIControl::ControlList UIControl::_walk(const Predicate& predicate, bool visibleOnly) {
    ControlList found;
    ControlList stack{shared_from_this()};
    while (!stack.empty()) {
        std::shared_ptr<UIControl> control = std::move(stack.back());
        stack.pop_back();
        if (visibleOnly && !control->visible) {
            continue;
        }
        if (predicate(control)) {
            found.push_back(control);
        }
        // Children go on top of the stack in order, so the last one is popped first.
        stack.insert(stack.end(), control->children.begin(), control->children.end());
    }
    return found;
}

UIControl::ControlList UIControl::findAll(const Predicate& predicate) {
    return _walk(predicate, false);
}

UIControl::ControlList UIControl::findAllVisible(const Predicate& predicate) {
    return _walk(predicate, true);
}
