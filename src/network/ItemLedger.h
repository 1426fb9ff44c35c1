#pragma once

#include "world/item/ItemInstance.h"

#include <cstdint>
#include <vector>

// The host's account of a joined player's items while its client moves them:
// a client sets one slot at a time, so a move from one slot to another comes
// as two edits. What an edit takes out of a slot goes loose (the cursor of
// the move); what an edit puts into a slot must come from the loose items.
// The slots plus the loose items never hold more of a kind than before,
// unless the host itself credits a menu's own result.
//
// Ids, stack sizes and tags are the host's: a stack put down carries the
// tag of the loose stack it came from, never the client's. Two stacks are of
// one kind when they name one item type and, unless the item wears, one
// aux; a worn item's damage may only grow by an edit.
//
// Main thread only.
class ItemLedger {
public:
    // The most loose entries kept (one per kind, aux and tag); past it the
    // oldest is set aside for its owner to have back (takeAll).
    static constexpr size_t kMaxLoose = 128;

    static bool sameKind(const ItemInstance& a, const ItemInstance& b);

    enum class Edit {
        Taken,
        // What it needs is not loose (yet: its other half may follow); a
        // slot of another kind has already let go of what it held.
        Waits,
        // More than a stack.
        Refused,
    };
    // Makes `slot` hold `wanted` when that balances, or, for `creative`, in
    // any case (a creative player takes what it likes; never a tag). A taken
    // slot may still differ from `wanted` (its tag, a damage the client
    // lowered): the caller sends it back.
    Edit apply(ItemInstance& slot, const ItemInstance& wanted, bool creative);

    // Puts a stack of the host's loose (a menu's result, what a slot lost).
    void release(const ItemInstance& stack);
    // Takes up to `count` of the kind of `like` from the loose items into
    // `out` (a stack of one tag, the one of `like` first); the number taken.
    int32_t take(const ItemInstance& like, int32_t count, ItemInstance& out);
    // The loose items of the kind of `like`.
    int32_t count(const ItemInstance& like) const;
    // The loose items a recipe's ingredient takes (its id, and its aux
    // unless that is -1, any).
    int32_t countFor(const ItemInstance& ingredient) const;
    // Removes `n` of them; false, removing nothing, when fewer are loose.
    bool spendFor(const ItemInstance& ingredient, int32_t n);
    // Everything loose, and what was set aside, as stacks of at most their
    // kind's stack size; the ledger is empty after.
    std::vector<ItemInstance> takeAll();
    bool empty() const { return loose.empty() && setAside.empty(); }
    // What was set aside alone, as takeAll gives it.
    std::vector<ItemInstance> takeSetAside();

    // One entry per kind, aux and tag; the stack's own count is unused.
    struct Loose {
        ItemInstance stack;
        int32_t count = 0;
    };
    std::vector<Loose> loose;
    // Entries pushed out of `loose` when it was full.
    std::vector<Loose> setAside;

private:
    // `exact`: the same aux and tag too.
    Loose* _find(const ItemInstance& like, bool exact);
    void _drain(Loose& entry, int32_t n);
};
