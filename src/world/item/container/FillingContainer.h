#pragma once

#include "world/item/container/Container.h"

#include <cstdint>
#include <memory>
#include <vector>

class ListTag;
class Player;

// A container whose slots fill in order and whose first entries are links
// (the hot bar) into the others. Entry i below the link count shows the
// slot links[i] names; a value below the link count (-1, or i itself) means
// no link, and the item entries at those indexes are never read. Entries
// from the link count on are the real slots, each an owned stack or none.
//
// A link is valid when it names a real slot that holds a stack. With an
// owner whose game type is not survival the container is creative: it
// accepts every stack without storing it and keeps no links.
//
// Saved form: a list of compounds in index order, a marker for every link
// entry ("id" 255, "Count" 255, "Damage" the link, "Slot" the entry), then
// every real slot's stack compound with its byte "Slot".
class FillingContainer : public Container {
public:
    // The largest stack any slot holds; the items' own limits apply too.
    static constexpr int32_t kMaxStackSize = 254;
    // Loaded slots from here on are dropped without a trace.
    static constexpr int32_t kFirstDiscardedSlot = 96;
    static constexpr int32_t kLinkMarkerId = 255;
    static constexpr int32_t kLinkMarkerCount = 255;

    FillingContainer(Player* owner, int32_t entries, int32_t linkCount);
    ~FillingContainer() override;

    // Container.
    ItemInstance* getItem(int32_t slot) override;
    // A copy of the stack, or none for null; entries below the link count
    // are written but never read.
    void setItem(int32_t slot, ItemInstance* stack) override;
    void removeItem(int32_t slot, int32_t count) override;
    std::string getName() const override { return "Inventory"; }
    int32_t getContainerSize() const override { return static_cast<int32_t>(items.size()); }
    int32_t getMaxStackSize() const override { return kMaxStackSize; }

    // Places the stack; true when all of it was placed. A partly placed
    // stack keeps the rest as its count.
    virtual bool add(ItemInstance& stack);
    virtual bool canAdd(const ItemInstance* stack);
    // Frees the slot (a link entry: the slot it links to, and the link).
    virtual void clearSlot(int32_t slot);
    // Where dropped stacks go: nowhere here.
    virtual void doDrop(ItemInstance*, bool) {}

    bool isCreative() const;
    // The stack hot-bar entry i shows; null without a link.
    ItemInstance* getLinked(int32_t i);
    // True when the link changed.
    bool linkSlot(int32_t i, int32_t slot);
    // The first hot-bar entry whose valid link shows an equal stack; -1.
    int32_t getLinkedSlotForItem(const ItemInstance& stack);
    // The first hot-bar entry showing this very slot's stack (for an empty
    // slot, the first entry without a valid link); -1.
    int32_t getLinkForSlot(int32_t slot);
    // Hot-bar entries first, so that linked stacks fill in hot-bar order.
    int32_t findStackableSlot(const ItemInstance& stack);
    int32_t findFreeSlot();
    int32_t findSlotWithId(int32_t id);
    int32_t findSlotWithIdNonEmpty(int32_t id);
    int32_t findMatchingSlot(const ItemInstance& stack);
    // Places what fits into one slot; the count that did not.
    int32_t addResource(ItemInstance& stack);
    // Gives a newly filled slot a hot-bar entry when one is free.
    bool linkEmptySlot(int32_t slot);
    // Moves the valid links from `from` on down over the invalid ones.
    void compactLinks(int32_t from);
    // Takes one item of the id.
    bool removeResource(int32_t id);
    // Takes the stack's count from the slots that match; what could not be
    // taken.
    int32_t removeMatching(const ItemInstance& stack, bool exact);
    // Takes a recipe's ingredient as crafting does: sandstone of any kind is
    // taken from the plain kind first.
    void removeIngredient(const ItemInstance& ingredient);
    void dropSlot(int32_t slot, bool onlyClear, bool all, bool randomly);
    // Every real slot, whole and thrown randomly.
    void dropAll(bool onlyClear);
    int32_t getEmptySlotsCount() const;
    // The first real slot becomes a copy of the stack, or empty for null
    // (the carried item of another player on a client).
    void replaceFirstSlot(const ItemInstance* stack);
    void releaseSlot(int32_t slot);
    // Links back to none (each entry its own index), every real slot that
    // shows a stack freed; resized to n entries unless n is negative.
    void clearInventory(int32_t n);
    std::unique_ptr<ListTag> save() const;
    // The saved form back; see the class comment. Stacks that cannot be
    // placed are dropped (survival, up to slot 95) or ignored.
    void load(const ListTag& list);

    std::vector<int32_t> links;
    std::vector<std::unique_ptr<ItemInstance>> items;
    Player* player; // not owned; may be null

protected:
    int32_t _linkCount() const { return static_cast<int32_t>(links.size()); }
    bool _isValidLink(int32_t value);
    static bool _isEmpty(const ItemInstance* stack);
};
