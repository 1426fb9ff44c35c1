#pragma once

#include "world/item/ItemInstance.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Inventory;
class KubrinClient;
class Player;
class Recipe;

// What the data-driven controllers read and change of the game: the
// screens to open, the version and skin texts, and the local player's
// inventory, armour and a crafting grid of the model's own.
//
// Inventory cells are named by a container kind and an index. Kinds 0 (main
// inventory) and 4 (hot bar) index container slots below the link count
// (the model adds it); kind 1 is the grid, 3 the armour slots. Stacks in
// hand are values: an empty one is the null stack. The grid's stacks belong
// to the model until `returnItems` gives them back.
//
// User-interface thread only.
class KubrinScreenModel {
public:
    enum ContainerKind : int32_t {
        MainInventory = 0,
        CraftingGrid = 1,
        CraftingResult = 2,
        Armor = 3,
        Hotbar = 4,
        Cursor = 5,
        NoContainer = 6,
    };
    // _moveIntoRange flags.
    static constexpr int32_t kMerge = 1;
    static constexpr int32_t kReverse = 2;
    static constexpr int32_t kGather = 4;
    static constexpr int32_t kOnlyNotFull = 8;
    static constexpr int32_t kOnlyFull = 16;
    // Take modes.
    static constexpr int32_t kTakeAll = 0;
    static constexpr int32_t kTakeHalf = 1;
    static constexpr int32_t kTakeOne = 2;
    // Place mode for the whole held stack; any other places one.
    static constexpr int32_t kPlaceAll = 1;

    // A cell a drag went over: its index (as the controller names it), the
    // count there when the drag reached it, and its kind.
    struct DraggedCell {
        int32_t index = 0;
        int32_t count = 0;
        int32_t kind = 0;
    };

    explicit KubrinScreenModel(KubrinClient& client);
    virtual ~KubrinScreenModel();

    // Menus.
    void closeScreen();
    void showOptionsScreen(int32_t mode);
    // The platform's feedback page, when it names one.
    bool hasFeedbackLink() const;
    void openFeedbackLink();
    std::string getVersionString() const;
    std::string getDevelopmentVersionString() const { return {}; }
    std::string getSkinName() const;

    // Cells. `_getSlotItem` turns a kind 0 or 4 index into its container
    // slot; null for an empty cell or another kind.
    ItemInstance* _getSlotItem(int32_t& index, int32_t kind);
    int32_t getItemCount(int32_t index, int32_t kind);
    ItemInstance* getHotbarItem(int32_t index);
    // `index` is the container slot for kinds 0 and 4.
    void _setSlotItem(int32_t index, int32_t kind, const ItemInstance& item);
    void _clearSlot(int32_t index, int32_t kind);

    // Stacks; each returns what is in hand afterwards.
    ItemInstance takeItems(int32_t index, int32_t mode, int32_t kind);
    ItemInstance takeItemCount(int32_t index, int32_t count, int32_t kind);
    ItemInstance placeItems(int32_t index, int32_t mode, ItemInstance held, int32_t kind);
    void quickMove(int32_t index, int32_t kind);
    // Each cell gets amount / cells more than it had when the drag reached
    // it, never past the stack limit; the hand keeps the rest.
    ItemInstance distributeItems(const std::vector<DraggedCell>& cells, const ItemInstance& held,
                                 int32_t amount);
    ItemInstance collectMatching(ItemInstance held);
    ItemInstance takeArmor(int32_t index);
    void quickMoveArmor(int32_t index);
    ItemInstance placeArmor(int32_t index, ItemInstance held);
    // Kind 0 counts `index` from the first main-inventory cell.
    void dropItems(int32_t index, int32_t kind, bool single);
    void _dropStack(const ItemInstance& stack);
    ItemInstance craftToHand(ItemInstance held);
    void craftAll();
    void resetHotbarLinks();
    void moveLinkedItemsToHotbar();
    void _updateCraftingResult();
    ItemInstance _moveIntoRange(ItemInstance held, int32_t kind, int32_t flags);
    bool _craft(ItemInstance& held, bool toInventory);
    // The carried stack and every grid stack go into the inventory; what
    // does not fit is dropped at the player. Both are empty afterwards.
    void returnItems(ItemInstance& carried);

    // Whether the recipe's first result is a stone or sand tile of the stone
    // cutter (not the lapis block, furnace, stone cutter, stained clay nor
    // the slab of aux 2).
    static bool isStoneResult(const Recipe& recipe);

    // The local player; null without one.
    Player* getPlayer() const;

    KubrinClient& client;
    std::array<ItemInstance, 9> craftingGrid;
    ItemInstance craftingResult;
    // 0 the 2 by 2 grid without table recipes, 1 the crafting table, 2 the
    // stone cutter.
    int32_t craftingKind = 0;

private:
    Inventory* _inventory() const;
    int32_t _linkCount() const;
    // The stack object of a cell in the range walk: container slot for kinds
    // 0 and 4, grid index for 1.
    ItemInstance* _rangeCell(int32_t index, int32_t kind);
};
