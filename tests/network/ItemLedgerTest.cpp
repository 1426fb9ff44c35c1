/*
 * Plays out the slot edits a client may ask for and checks what the host's slots and the ledger's
 * loose items come to. An edit that empties or shrinks a slot lets its items loose in the ledger,
 * and one that fills a slot is paid from there. Fixed scripts pin down single rules, random edits
 * are held to the totals at the start, and a last test fills the ledger past its size and empties
 * it again.
 */
#include "network/ItemLedger.h"

#include "support/ItemTestEnvironment.h"
#include "world/item/Item.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Edit = ItemLedger::Edit;

class ItemLedgerTest : public ::testing::Test {
protected:
    // Runs once, ahead of every test body. The stacks are built inside the bodies because they
    // dereference tile and item pointers such as Tile::dirt.
    static void SetUpTestSuite() { ItemTestEnvironment::registerItems(); }
};

ItemInstance dirt(int count) {
    return ItemInstance(*Tile::dirt, count, 0);
}

// The tag cases compare stacks by their user data, which setCustomName() fills; a sword made
// without a name gets no such call.
ItemInstance sword(int wear = 0, const std::string& name = "") {
    ItemInstance made(*Item::swordDiamond, 1, wear);
    if (!name.empty()) {
        made.setCustomName(name);
    }
    return made;
}

// Two slots and what the client asks of them, in order.
TEST_F(ItemLedgerTest, EditsTakeOnlyWhatCameLoose) {
    struct Step {
        int slot;
        ItemInstance wanted;
        // The answer apply() has to give. In survival, too little loose gives Waits, while a count
        // beyond a stack, such as 255 diamonds, gives Refused.
        Edit edit;
    };
    struct Case {
        const char* what;
        std::array<ItemInstance, 2> slots;
        std::vector<Step> steps;
        // Runs once, after the last step, so it sees only the final slots and ledger.
        std::function<void(const std::array<ItemInstance, 2>&, const ItemLedger&)> check;
        bool creative = false;
    };
    // Aux and tag are left out of the comparison; cases that turn on them look at the fields
    // themselves.
    auto holds = [](const ItemInstance& stack, const Tile* tile, int count) {
        return stack.tile == tile && stack.count == count;
    };
    const std::vector<Case> cases = {
        {"a move from one slot to another",
         {dirt(5), ItemInstance()},
         {{0, ItemInstance(), Edit::Taken}, {1, dirt(5), Edit::Taken}},
         [&](const auto& s, const ItemLedger& l) {
             // Emptying slot 0 lets 5 dirt loose and filling slot 1 uses up all 5, so the ledger
             // has to end with nothing.
             EXPECT_TRUE(s[0].isNull());
             EXPECT_TRUE(holds(s[1], Tile::dirt, 5));
             EXPECT_TRUE(l.loose.empty());
         }},
        {"a split",
         {dirt(10), ItemInstance()},
         {{0, dirt(6), Edit::Taken}, {1, dirt(4), Edit::Taken}},
         [&](const auto& s, const ItemLedger& l) {
             // Going from 10 to 6 lets 4 loose, just what slot 1 then asks for.
             EXPECT_TRUE(holds(s[0], Tile::dirt, 6));
             EXPECT_TRUE(holds(s[1], Tile::dirt, 4));
             EXPECT_TRUE(l.loose.empty());
         }},
        {"the put before the take",
         {dirt(5), ItemInstance()},
         {{1, dirt(5), Edit::Waits}, {0, ItemInstance(), Edit::Taken}, {1, dirt(5), Edit::Taken}},
         [&](const auto& s, const ItemLedger&) { EXPECT_TRUE(holds(s[1], Tile::dirt, 5)); }},
        {"a swap of two kinds",
         {dirt(5), ItemInstance(*Tile::stone, 3, 0)},
         {{0, ItemInstance(*Tile::stone, 3, 0), Edit::Waits},
          {1, dirt(5), Edit::Taken},
          {0, ItemInstance(*Tile::stone, 3, 0), Edit::Taken}},
         [&](const auto& s, const ItemLedger& l) {
             // The first edit waits, as the 3 stone still lie in slot 1, yet it must already have
             // let slot 0's 5 dirt loose: the second edit is paid with them. That one frees the
             // stone, so the first succeeds when asked again.
             EXPECT_TRUE(holds(s[0], Tile::stone, 3));
             EXPECT_TRUE(holds(s[1], Tile::dirt, 5));
             EXPECT_TRUE(l.loose.empty());
         }},
        {"more than came loose",
         {dirt(5), ItemInstance()},
         {{0, ItemInstance(), Edit::Taken}, {1, dirt(6), Edit::Waits}},
         [&](const auto& s, const ItemLedger& l) {
             // With 6 asked and 5 loose there is no part payment: the slot stays empty and all 5
             // stay loose. The 1 in dirt(1) plays no part, since count() goes by kind.
             EXPECT_TRUE(s[1].isNull());
             EXPECT_EQ(l.count(dirt(1)), 5);
         }},
        {"another kind than came loose",
         {dirt(5), ItemInstance()},
         {{0, ItemInstance(), Edit::Taken}, {1, ItemInstance(*Tile::stone, 5, 0), Edit::Waits}},
         [&](const auto& s, const ItemLedger&) { EXPECT_TRUE(s[1].isNull()); }},
        {"another aux is another kind",
         {ItemInstance(*Tile::wool, 2, 3), ItemInstance()},
         {{0, ItemInstance(), Edit::Taken}, {1, ItemInstance(*Tile::wool, 2, 4), Edit::Waits}},
         [&](const auto& s, const ItemLedger&) { EXPECT_TRUE(s[1].isNull()); }},
        {"a stack grown from nothing",
         {dirt(5), ItemInstance()},
         {{0, dirt(64), Edit::Waits}},
         [&](const auto& s, const ItemLedger&) { EXPECT_TRUE(holds(s[0], Tile::dirt, 5)); }},
        {"more than a stack",
         {ItemInstance(), ItemInstance()},
         {{0, ItemInstance(*Item::diamond, 255, 0), Edit::Refused}},
         [&](const auto& s, const ItemLedger&) { EXPECT_TRUE(s[0].isNull()); }},
        {"the tag is the host's, never the client's",
         {sword(), ItemInstance()},
         {{0, ItemInstance(), Edit::Taken}, {1, sword(0, "Sharp"), Edit::Taken}},
         [&](const auto& s, const ItemLedger&) {
             // The named sword is matched with the plain one that came loose, and the plain one is
             // what lands in the slot.
             EXPECT_EQ(s[1].item, Item::swordDiamond);
             EXPECT_FALSE(s[1].hasUserData());
         }},
        {"a tagged stack keeps its tag",
         {sword(0, "Old"), ItemInstance()},
         {{0, ItemInstance(), Edit::Taken}, {1, sword(), Edit::Taken}},
         [&](const auto& s, const ItemLedger&) { EXPECT_TRUE(s[1].userDataEquals(sword(0, "Old"))); }},
        {"wear only grows",
         {sword(10), ItemInstance()},
         {{0, sword(0), Edit::Taken}, {1, ItemInstance(), Edit::Taken}, {0, sword(20), Edit::Taken}},
         [&](const auto& s, const ItemLedger&) { EXPECT_EQ(s[0].aux, 20); }},
        {"a creative player takes anything, without its tag",
         {ItemInstance(), ItemInstance()},
         {{0, sword(0, "Sharp"), Edit::Taken}, {1, ItemInstance(*Item::diamond, 255, 0), Edit::Taken}},
         [&](const auto& s, const ItemLedger&) {
             // Nothing is loose here, so only the creative flag lets these edits through. It also
             // changes how a large count is met: 255 diamonds are cut to 64 where a survival
             // player is refused.
             EXPECT_EQ(s[0].item, Item::swordDiamond);
             EXPECT_FALSE(s[0].hasUserData());
             EXPECT_EQ(s[1].count, 64) << "a stack at most";
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemLedger ledger;
        // apply() changes the slot it is handed, so each case works on a copy of its constant
        // start.
        std::array<ItemInstance, 2> slots = c.slots;
        for (const Step& step : c.steps) {
            EXPECT_EQ(ledger.apply(slots[static_cast<size_t>(step.slot)], step.wanted, c.creative), step.edit)
                << "slot " << step.slot;
        }
        c.check(slots, ledger);
    }
}

// Whatever a client asks, in any order, the slots and the loose items
// never hold more of a kind than at the start.
TEST_F(ItemLedgerTest, NoSequenceOfEditsMakesItems) {
    // Each kind needs an id of its own, because totals() files its sums under getId() and two
    // kinds with one id would overwrite each other.
    const std::vector<ItemInstance> kinds = {dirt(1), ItemInstance(*Tile::stone, 1, 0),
                                             ItemInstance(*Item::diamond, 1, 0), sword()};
    // The fixed seed gives the same edits on every run, so a failing step can be reached again.
    std::mt19937 random(98);
    for (int round = 0; round < 50; ++round) {
        std::vector<ItemInstance> slots(6);
        slots[0] = dirt(40);
        slots[1] = ItemInstance(*Item::diamond, 3, 0);
        slots[2] = sword(5);
        // Slots are captured by reference, so each call sums them as they are at that moment.
        auto totals = [&](const ItemLedger& ledger) {
            std::map<int, int> out;
            for (const ItemInstance& kind : kinds) {
                int n = ledger.count(kind);
                for (const ItemInstance& slot : slots) {
                    // Wear does not set kinds apart here: the sword worn by 5 in slot 2 is to
                    // count towards the unworn one in kinds.
                    n += ItemLedger::sameKind(slot, kind) ? slot.count : 0;
                }
                out[kind.getId()] = n;
            }
            return out;
        };
        ItemLedger ledger;
        // The ledger is still empty, so these are the slots alone: 40 dirt, 3 diamonds, 1 sword
        // and 0 stone. Kinds with none get an entry too, which is why at() below finds every id.
        const std::map<int, int> start = totals(ledger);
        for (int step = 0; step < 200; ++step) {
            ItemInstance wanted = kinds[random() % kinds.size()];
            // From 0 to 69, so the edits include asking for none and asking for more than 64.
            wanted.count = static_cast<uint8_t>(random() % 70);
            (void)ledger.apply(slots[random() % slots.size()], wanted, false);
            const std::map<int, int> now = totals(ledger);
            for (const auto& [id, n] : now) {
                // The bound is one-sided: it catches items that were made, not items that were
                // lost.
                ASSERT_LE(n, start.at(id)) << "item " << id << " at step " << step;
            }
        }
    }
}

// A full ledger sets its oldest entry aside instead of forgetting it: all
// that ever came loose comes back out, in stacks of at most a stack.
TEST_F(ItemLedgerTest, EverythingLooseComesBackOutAlsoPastTheLedgersSize) {
    ItemLedger ledger;
    for (size_t i = 0; i < ItemLedger::kMaxLoose + 5; ++i) {
        ItemInstance named = dirt(2);
        // A different name on each keeps the stacks from merging, so every release needs an entry
        // of its own and the last five go past the limit.
        named.setCustomName("dirt " + std::to_string(i));
        ledger.release(named);
    }
    // These three come to 129 plain dirt, which takes at least three stacks when none may exceed
    // 64.
    ledger.release(dirt(64));
    ledger.release(dirt(64));
    ledger.release(dirt(1));
    int32_t named = 0;
    int32_t plain = 0;
    for (const ItemInstance& stack : ledger.takeAll()) {
        EXPECT_LE(stack.count, 64);
        (stack.hasCustomName() ? named : plain) += stack.count;
    }
    // Two dirt under each name, those set aside included.
    EXPECT_EQ(named, 2 * static_cast<int32_t>(ItemLedger::kMaxLoose + 5));
    EXPECT_EQ(plain, 129);
    EXPECT_TRUE(ledger.empty());
}

} // namespace
