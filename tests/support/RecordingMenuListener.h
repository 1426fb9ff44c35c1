#pragma once

#include "world/item/BaseContainerMenu.h"
#include "world/item/IContainerListener.h"

#include <string>
#include <vector>

// A container listener that writes down every report as one line:
// "refresh <n>", "slot <i> <id>x<count>:<aux>" (" unsynced" when so) or
// "data <id>=<value>".
class RecordingMenuListener : public IContainerListener {
public:
    void refreshContainer(BaseContainerMenu&, const std::vector<ItemInstance>& items) override {
        lines.push_back("refresh " + std::to_string(items.size()));
    }
    void slotChanged(BaseContainerMenu&, int32_t slot, const ItemInstance& item, bool unsent) override {
        lines.push_back("slot " + std::to_string(slot) + " " + std::to_string(item.getId()) + "x" +
                        std::to_string(item.count) + ":" + std::to_string(item.aux) +
                        (unsent ? " unsynced" : ""));
    }
    void setContainerData(BaseContainerMenu&, int32_t property, int32_t value) override {
        lines.push_back("data " + std::to_string(property) + "=" + std::to_string(value));
    }

    // The lines so far, emptied.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }

    std::vector<std::string> lines;
};
