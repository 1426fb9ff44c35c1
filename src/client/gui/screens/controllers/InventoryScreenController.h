#pragma once

#include "client/gui/screens/controllers/KubrinScreenController.h"
#include "client/gui/screens/models/KubrinScreenModel.h"
#include "world/item/ItemInstance.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The controller of the data-driven inventory, crafting and stone-cutter
// views: a carried (cursor) stack that is taken, placed, split, spread by
// dragging, dropped or gathered; press and hold to take part of a stack;
// quick moves, crafting and armour; the bindings of the four cell
// collections and the single values. While the view is open the hot bar is
// container slots 9 to 17. However the view goes, the carried and grid
// stacks go back to the inventory (or are dropped at the player).
//
// User-interface thread only.
class InventoryScreenController : public KubrinScreenController {
public:
    enum Action : int32_t {
        CursorDropAll,
        CursorDropOne,
        InventoryTakeAllPlaceAll,
        InventoryTakeHalfPlaceOne,
        InventoryAutoPlace,
        InventoryDropAll,
        InventoryDropOne,
        InventoryDeselect,
        InventoryCoalesce,
        HotbarTakeAllPlaceAll,
        HotbarTakeHalfPlaceOne,
        HotbarAutoPlace,
        HotbarDropAll,
        HotbarDropOne,
        HotbarCoalesce,
        CraftingInTakeAllPlaceAll,
        CraftingInTakeHalfPlaceOne,
        CraftingInAutoPlace,
        CraftingInDropAll,
        CraftingInDropOne,
        CraftingInCoalesce,
        CraftingOutTakeOne,
        CraftingOutAutoPlaceMax,
        CraftingOutDropAll,
        CraftingOutDropOne,
        ArmorTakePlace,
        ArmorAutoPlace,
        ArmorDropAll,
        ArmorDropOne,
        ArmorCoalesce,
        kActionCount,
    };
    static constexpr float kHoldDelay = 0.3f;
    static constexpr float kHoldDuration = 1.5f;

    explicit InventoryScreenController(std::shared_ptr<KubrinScreenModel> model);
    ~InventoryScreenController() override;

    ScreenControllerResult handleEvent(const UIEvent& event) override;
    void bind(const std::string& bindingName, const std::string& propertyName, PropertyBag& bag) override;
    void bindCollection(const std::string& collectionName, int32_t index, const std::string& bindingName,
                        const std::string& propertyName, PropertyBag& bag) override;
    void onOpen() override;
    // Drops the carried stack and every grid stack at the player.
    void onExit(ScreenControllerResult& result, const UIEvent& event) override;

    // Location 0 gives index + 9, 1 and 4 the index; others are logged and
    // keep the index.
    int32_t _indexFromCollectionAndInventoryLocation(int32_t index, int32_t location) const;
    // The action of a button id; -1 for none.
    int32_t _actionOf(uint16_t buttonId) const;
    void _runAction(int32_t action, int32_t cell);
    void _coalesce(int32_t location, int32_t cell);
    void _takeHeldAmount();
    void _addToDrag(int32_t cell, int32_t location);
    bool _hasCursor() const { return !cursorStack.isNull() && cursorStack.count > 0; }

    std::array<uint16_t, kActionCount> buttonIds{};
    int32_t pressedButton = -1;
    int32_t pressedLocation = KubrinScreenModel::NoContainer;
    int32_t pressedCell = -1;
    int32_t heldCount = 0;
    int32_t holdAmount = 0;
    bool holdTicked = false;
    // The carried stack; the null stack when nothing is carried.
    ItemInstance cursorStack;
    bool pressActive = false;
    bool dragging = false;
    int32_t cursorCell = -1;
    int32_t cursorCountAtDrag = 0;
    std::vector<KubrinScreenModel::DraggedCell> draggedCells;
    int32_t originLocation = KubrinScreenModel::NoContainer;
    int32_t originCell = -1;
};
