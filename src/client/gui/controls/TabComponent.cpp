/*
 * Switches tab contents by setting visibility flags across the tree: a press leads to select(),
 * which searches from the context's root for tabs of the same group.
 */
#include "client/gui/controls/TabComponent.h"

#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/UIEvent.h"
#include "client/gui/controls/UIViewContext.h"

void TabComponent::receive(UIViewContext& context, const UIEvent& event) {
    // The group's sign is tested only here; select() called directly accepts a negative group.
    if (event.type == UIEventType::Button && event.pressed == 1 && tabGroup >= 0) {
        select(context);
    }
}

void TabComponent::select(UIViewContext& context) {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner != nullptr && context.root != nullptr) {
        const int32_t group = tabGroup;
        const UIControl::ControlList tabs = context.root->findAll(UIControl::hasComponent<TabComponent>(
            [group](const TabComponent& t) { return t.tabGroup == group; }));
        for (const std::shared_ptr<UIControl>& tab : tabs) {
            // Tabs whose content is unset or already destroyed are skipped.
            if (const std::shared_ptr<UIControl> content =
                    tab->getComponent<TabComponent>()->tabContent.lock()) {
                content->visible = tab == owner;
            }
        }
    }
    // Set even when no owner or root was found, replacing the earlier value.
    context.dirty = UIViewContext::kRelayoutAndFocusDown;
}
