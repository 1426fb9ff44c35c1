#pragma once

#include "client/gui/controls/UIComponent.h"

#include <cstdint>
#include <memory>

class UIControl;

// One tab of a group: pressing it shows its content and hides the contents
// of the group's other tabs. The selected tab is known only from those
// visibility flags.
class TabComponent : public UIComponent {
public:
    // A press selects the tab when its group is not negative.
    void receive(UIViewContext& context, const UIEvent& event) override;
    // Always leaves the context asking for a relayout and a focus move down.
    void select(UIViewContext& context);
    const std::weak_ptr<UIControl>& getContent() const { return tabContent; }

    int32_t tabGroup = 0;
    int32_t tabIndex = 0;
    std::weak_ptr<UIControl> tabContent;
};
