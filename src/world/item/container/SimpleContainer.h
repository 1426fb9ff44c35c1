#pragma once

#include "world/item/container/Container.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

class ContainerChangeListener;

// Eight owned slots of at most 64 items with change listeners (the
// villager's pack). setItem, removeItem and clearSlot take a slot the
// caller keeps within 0 to 7.
class SimpleContainer : public Container {
public:
    static constexpr int32_t kSize = 8;
    static constexpr int32_t kMaxStackSize = 64;

    explicit SimpleContainer(std::string name) : name(std::move(name)) {}

    ItemInstance* getItem(int32_t slot) override;
    // Takes a copy of the stack (cut to 64), frees the old one and tells
    // the listeners.
    void setItem(int32_t slot, ItemInstance* stack) override;
    void removeItem(int32_t slot, int32_t count) override;
    std::string getName() const override { return name; }
    int32_t getContainerSize() const override { return size; }
    int32_t getMaxStackSize() const override { return kMaxStackSize; }

    virtual void addListener(ContainerChangeListener* listener) { listeners.insert(listener); }
    virtual void removeListener(ContainerChangeListener* listener) { listeners.erase(listener); }
    // Frees the slot without telling the listeners.
    virtual void clearSlot(int32_t slot);

    // Offers the stack (without its user data) to the slots in order: the
    // first empty slot takes the rest, a slot of the same item (whatever
    // its aux) what fits. The part that did not fit, or null.
    std::unique_ptr<ItemInstance> addItem(const ItemInstance& stack);

    std::string name;
    int32_t size = kSize;
    std::array<std::unique_ptr<ItemInstance>, kSize> items;
    std::set<ContainerChangeListener*> listeners; // not owned

private:
    void _setChanged();
};
