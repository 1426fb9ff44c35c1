#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "Renderer/Mesh.h"
#include "client/gui/components/ScrollingPane.h"
#include "client/renderer/entity/EntityShaderManager.h"
#include "client/renderer/renderer/MaterialPtr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ControllerButtonRenderer;
class ItemInstance;

namespace Touch {

class InventoryPane;

// What an item pane's owner (a container screen) tells it.
class IInventoryPaneCallback {
public:
    virtual ~IInventoryPaneCallback() = default;
    // The user picked the cell; true when something happened (the pane then
    // flashes it).
    virtual bool onItemSelected(InventoryPane& pane, int32_t index) = 0;
    // Whether the cell may be picked; also full or faded icons.
    virtual bool isAllowed(int32_t index) = 0;
    // One entry per cell, null for an empty one; the pane's item count
    // becomes its length.
    virtual void getItems(std::vector<const ItemInstance*>& out, InventoryPane& pane) = 0;
};

// The scrolling grid of item stacks of the container screens: per cell a
// slot background, the icon, the count (in survival play) and the
// durability, a flash on the cell just picked and an optional progress bar.
// All icons are tessellated once into four cached meshes (the item
// renderer's passes: blocks, flat tile icons, item icons, glints), rebuilt
// only when the pane is dirty and released while the app is suspended.
//
// Frame thread only.
class InventoryPane : public ScrollingPane, public EntityShaderManager, public AppPlatformListener {
public:
    static constexpr uint32_t kFlags = LockHorizontal | ScrollBars | NoHoldSelect;
    static constexpr int32_t kFlashTicks = 7;

    // Cells of cellSize, as many columns as fit the area; the pointer area
    // widened by the touch margin sideways and by 6 up and down. Built in
    // mouse mode the pane keeps a draggable scroll bar.
    InventoryPane(IInventoryPaneCallback& callback, KubrinClient& client, const IntRect& area, int32_t paneId,
                  float touchMargin, int32_t itemCount, int32_t cellSize, int32_t itemInset, bool drawShadows,
                  bool drawBackground, bool forceCounts, Clock clock = nullptr);
    ~InventoryPane() override;

    // "button.menu_ok" picks the selected cell.
    void handleButtonPress(KubrinClient& client, uint16_t buttonId) override;
    void renderBatch(std::vector<GridItem>& items, float value, float scrollX, float scrollY) override;
    // A pick the owner allows and accepts flashes the cell. Always false:
    // picks never change the pane's own selection.
    bool onSelect(int32_t index, bool requested) override;
    // Fetches the items, then tessellates the four passes into their meshes.
    void refreshItems() override;

    void onAppSuspended() override;
    void onAppResumed() override;

    // Where the icon of cell i lies in content space, snapped to whole
    // screen pixels.
    float iconX(int32_t index) const;
    float iconY(int32_t index) const;
    const zge::Mesh& getPassMesh(int32_t pass) const { return passMeshes[static_cast<size_t>(pass & 3)]; }

    int32_t paneId;
    int32_t innerMarginX = 2;
    int32_t innerMarginY = 4;
    // 1 green, anything else dark green.
    int32_t progressColor = 1;
    int32_t progressCell = -1;
    // Negative hides the bar.
    float progress = 0.0f;
    int32_t extraBarOffsetX = 0;
    int32_t extraBarOffsetY = 0;
    int32_t flashCell = -1;
    // Decreased by the owner once per tick.
    int32_t flashCountdown = -1;
    int32_t itemInset;
    bool showDurability = true;
    int32_t verticalTouchMargin = 6;

private:
    void _tessellateItems(const std::vector<const ItemInstance*>& list, int32_t pass);
    void _renderFlash(const std::vector<GridItem>& items, const std::vector<const ItemInstance*>& list,
                      float& barX, float& barY, bool& hasBar, float scrollX, float scrollY);
    const ItemInstance* _stackAt(const std::vector<const ItemInstance*>& list, int32_t index) const;

    IInventoryPaneCallback& callback;
    KubrinClient& client;
    IntRect itemArea;
    std::array<zge::Mesh, 4> passMeshes;
    bool drawShadows;
    bool drawBackground;
    bool forceCounts;
    MaterialPtr stencilMaterial;
    MaterialPtr glintMaterial;
    MaterialPtr itemMaterial;
    MaterialPtr itemGlintMaterial;
    std::unique_ptr<ControllerButtonRenderer> buttonRenderer;
};

} // namespace Touch
