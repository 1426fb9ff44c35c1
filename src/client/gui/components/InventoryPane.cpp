/*
 * Draws a scrolling grid of item stacks and passes picks on it to the owner's callback. A refresh
 * asks the owner for its list, sets the cell count from it and builds four meshes in content
 * space. Drawing asks for the list again each frame, shifts the cached meshes by the scroll
 * offset, and lays counts, durability bars and the progress bar over them at the cells' screen
 * positions. An accepted pick starts a countdown, and while that is above zero the picked icon is
 * drawn once more as a flash.
 */
#include "client/gui/components/InventoryPane.h"

#include "Renderer/GuiScissor.h"
#include "Renderer/MatrixStack.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/Gui.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/input/KubrinInputHandler.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"

#include <cmath>
#include <optional>
#include <string>

namespace Touch {

namespace {

constexpr const char* kTerrainAtlas = "terrain-atlas.tga";
constexpr const char* kItemAtlas = "items-opaque.png";
constexpr const char* kGlintTexture = "misc/enchanted_item_glint.png";

// trunc(v x scale) x inverse scale: a GUI coordinate on a whole pixel.
float snapToPixel(float v) {
    // With a scale of 3, 10.5 becomes 31.5, is cut to 31 and comes back as about 10.33. Cutting
    // goes toward zero, so negative values move up.
    return std::trunc(v * guiScale) * invGuiScale;
}

// The inverse of the icon's extent in its atlas: an icon spanning 1/16 of the sheet gives 16, so
// its span times the scale is 1. An icon without extent gives 1 instead of a division by zero.
Vec2 glintScale(const TextureUVSet& icon) {
    const float du = std::fabs(icon.u1 - icon.u0);
    const float dv = std::fabs(icon.v1 - icon.v0);
    return {du > 0.0f ? 1.0f / du : 1.0f, dv > 0.0f ? 1.0f / dv : 1.0f};
}

} // namespace

// The callback and the client are held by reference, so both must outlive the pane. No items are
// fetched here; the meshes stay empty until refreshItems runs.
InventoryPane::InventoryPane(IInventoryPaneCallback& callback, KubrinClient& client, const IntRect& area,
                             int32_t paneId, float touchMargin, int32_t itemCount, int32_t cellSize,
                             int32_t itemInset, bool drawShadows, bool drawBackground, bool forceCounts,
                             Clock clock)
    : ScrollingPane(kFlags, area, {0, 0, cellSize, cellSize}, 0, itemCount, {}, clock), paneId(paneId),
      itemInset(itemInset), callback(callback), client(client), itemArea(area), drawShadows(drawShadows),
      drawBackground(drawBackground), forceCounts(forceCounts),
      stencilMaterial(RenderMaterialGroup::common, "ui_item_foil_stencil"),
      glintMaterial(RenderMaterialGroup::common, "ui_inventory_item_glint"),
      itemMaterial(RenderMaterialGroup::common, "ui_item"),
      itemGlintMaterial(RenderMaterialGroup::common, "ui_item_glint"),
      buttonRenderer(std::make_unique<ControllerButtonRenderer>(client)) {
    // The sideways bounds are set afresh from the area, while the upper and lower ones are moved
    // from what the base constructor left. An area at x 10, 100 wide, with a margin of 4 takes the
    // pointer from 6 to 114.
    pointerArea.x0 = static_cast<float>(area.x) - touchMargin;
    pointerArea.x1 = static_cast<float>(area.x + area.width) + touchMargin;
    pointerArea.y0 -= 6.0f;
    pointerArea.y1 += 6.0f;
    // The input mode is read here once; a later change of mode does not alter the flag in this
    // class.
    const KubrinInputHandler* input = client.getInputHandler();
    if (input != nullptr && input->getCurrentInputMode() == InputMode::MouseAndKeyboard) {
        flags |= DraggableScrollBar;
    }
}

// Defined here because destroying the unique_ptr needs the complete ControllerButtonRenderer,
// which the header only declares.
InventoryPane::~InventoryPane() = default;

// The remainder picks the column. With 5 columns of 24, an inset of 2 and an area at x 10, cell 7
// is in column 2 and gives 48 + 2 + 4 + 10 = 64 before snapping. Scrolling is left out, since the
// meshes are shifted as a whole when drawn.
float InventoryPane::iconX(int32_t index) const {
    return snapToPixel(static_cast<float>(cellRect.width * (index % columns) + itemInset + 4 + itemArea.x));
}

// The quotient picks the row: with 5 columns, cell 7 lies in row 1.
float InventoryPane::iconY(int32_t index) const {
    return snapToPixel(static_cast<float>(cellRect.height * (index / columns) + itemInset + 4 + itemArea.y));
}

// Null stands both for an empty cell and for an index outside the list, so callers need a single
// test.
const ItemInstance* InventoryPane::_stackAt(const std::vector<const ItemInstance*>& list,
                                            int32_t index) const {
    // The list of this frame may be shorter than the cells of the last
    // refresh; the cells past its end are empty.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                  : nullptr;
}

void InventoryPane::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    if (buttonId == owner.getInputHandler()->getButtonId("button.menu_ok")) {
        toggleSelected(selected);
    }
}

bool InventoryPane::onSelect(int32_t index, bool /*requested*/) {
    // The owner is told of a pick only after it has allowed the cell, and both answers must be
    // true for a flash.
    if (callback.isAllowed(index) && callback.onItemSelected(*this, index)) {
        // A new pick overwrites the cell and restarts the countdown, so at most one cell flashes
        // at a time.
        flashCell = index;
        flashCountdown = kFlashTicks;
    }
    return false;
}

void InventoryPane::refreshItems() {
    std::vector<const ItemInstance*> list;
    callback.getItems(list, *this);
    // The count is set before tessellating, so that the cells and the meshes come from the same
    // list.
    setNumItems(static_cast<int32_t>(list.size()));
    Tessellator& t = Tessellator::instance;
    for (int32_t pass = 0; pass < 4; ++pass) {
        t.begin(zge::PrimitiveMode::QuadList);
        // The flag stays on while the icons of a pass are added and goes off before end() hands
        // over the mesh, so each pass gives one mesh.
        t.keepBatchOpen = true;
        _tessellateItems(list, pass);
        t.keepBatchOpen = false;
        passMeshes[static_cast<size_t>(pass)] = t.end();
    }
}

// Empty entries add nothing, but the index still follows the place in the list, so they leave gaps
// in the grid instead of moving later icons up. A stack with a count of 0 fades just like one that
// may not be picked.
void InventoryPane::_tessellateItems(const std::vector<const ItemInstance*>& list, int32_t pass) {
    ItemRenderer& renderer = *ItemRenderer::getInstance();
    for (size_t i = 0; i < list.size(); ++i) {
        const ItemInstance* stack = list[i];
        if (stack == nullptr) {
            continue;
        }
        const auto index = static_cast<int32_t>(i);
        // A cell that cannot be picked fades; darkened instead, an icon of
        // ore or coal would show as a black blot.
        const float alpha = callback.isAllowed(index) && stack->count != 0 ? 1.0f : 0.25f;
        renderer.renderGuiItem(pass, stack, iconX(index), iconY(index), 1.0f, 1.0f, alpha);
    }
}

void InventoryPane::onAppSuspended() {
    for (size_t pass = 0; pass < 3; ++pass) {
        passMeshes[pass].reset();
    }
}

void InventoryPane::onAppResumed() {
    // The meshes are rebuilt at once from a newly fetched list, without waiting for the pane to
    // become dirty.
    refreshItems();
}

void InventoryPane::renderBatch(std::vector<GridItem>& items, float /*value*/, float scrollX, float scrollY) {
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    if (drawBackground) {
        // Drawn before the scissor is set, because it reaches past the area: with the default
        // margins by 3 on the left and right and by 4 above and below.
        fill(f(area.x - innerMarginX - 1), f(area.y - innerMarginY),
             f(area.x + area.width + innerMarginX + 1), f(area.y + area.height + innerMarginY),
             Color(0.2f, 0.2f, 0.2f, 1.0f));
    }
    std::vector<const ItemInstance*> list;
    callback.getItems(list, *this);
    const bool gamePad = isGamePadMode(client);
    TextureManager& textures = *client.getTextures();
    Tessellator& t = Tessellator::instance;

    std::optional<zge::ScissorScope> scissor;
    // The scissor rectangle counts y from the bottom of the window, so the lower edge is
    // subtracted from its height. With a scale of 2 and a window 480 high, an area from y 20 to
    // 120 starts at 480 - 240 = 240.
    scissor.emplace(static_cast<int32_t>(f(area.x) * guiScale),
                    client.getHeight() - static_cast<int32_t>(f(area.y + area.height) * guiScale),
                    static_cast<int32_t>(f(area.width) * guiScale),
                    static_cast<int32_t>(f(area.height) * guiScale));

    t.begin(zge::PrimitiveMode::QuadList);
    t.keepBatchOpen = true;
    t.color(Color::WHITE);
    for (const GridItem& item : items) {
        blitRaw(textureAndColorMaterial, item.x, item.y, 200, 46, f(cellRect.width), f(cellRect.height), 16,
                16);
        if (gamePad && item.index == selected && showSelection) {
            buttonRenderer->renderFrame(item.ix, item.iy);
        }
    }
    if (gamePad && selected >= itemCount) {
        // The test of the count keeps itemCount - 1 from indexing the bits with -1.
        if ((flags & MultiSelect) != 0 && itemCount > 0) {
            selectionBits[static_cast<size_t>(itemCount - 1)] = true;
        } else {
            // With 12 cells an index of 14 becomes 11; without cells it becomes -1. The frames of
            // this pass are already laid down, so the change shows from the next one.
            selected = itemCount - 1;
        }
        dirty = true;
    }
    // The quads added above hold only coordinates, so the sheet need not be bound until just
    // before the batch is drawn.
    textures.bindTexture("gui/gui.png", 0);
    t.keepBatchOpen = false;
    t.draw(textureAndColorMaterial);

    bool hasBar = false;
    float barX = 0.0f;
    float barY = 0.0f;
    // Finds the screen place of the progress bar. A progress of 0 still shows an empty bar, while
    // a negative one or an empty cell shows none.
    for (const GridItem& item : items) {
        if (_stackAt(list, item.index) != nullptr && item.index == progressCell && progress >= 0.0f &&
            showSelection) {
            hasBar = true;
            barX = snapToPixel(f(itemInset) + item.x + 4.0f);
            barY = snapToPixel(f(itemInset) + item.y + 4.0f);
            break;
        }
    }

    {
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        // The meshes lie in content space, so this shift alone scrolls them and no rebuild is
        // needed.
        world->translate(Vec3(-scrollX, -scrollY, 0.0f));
        textures.bindTexture(kTerrainAtlas, 0);
        passMeshes[0].render(stencilMaterial.get());
        passMeshes[1].render(stencilMaterial.get());
        textures.bindTexture(kItemAtlas, 0);
        passMeshes[2].render(stencilMaterial.get());
        // Unit 1 takes the glint, so the item atlas stays bound on unit 0.
        textures.bindTexture(kGlintTexture, 1);
        // One scale serves the whole glint mesh. It comes from the first stack that has an item,
        // and stays 1 when there is none.
        Vec2 uvScale(1.0f, 1.0f);
        for (const ItemInstance* stack : list) {
            if (stack != nullptr && stack->item != nullptr) {
                uvScale = glintScale(stack->item->getIcon(stack->aux, 0, false));
                break;
            }
        }
        setupGlintUVAnimation(uvScale);
        passMeshes[3].render(glintMaterial.get());
        // Must run while the scroll shift is in force, because the flash is placed with iconX and
        // iconY. It may also replace the bar's position.
        _renderFlash(items, list, barX, barY, hasBar, scrollX, scrollY);
    }

    if (hasBar) {
        fill(barX, barY - 5.0f, barX + 16.0f, barY - 3.0f, Color(0.37647f, 0.37647f, 0.37647f, 1.0f));
        const Color done = progressColor == 1 ? Color(0.0f, 1.0f, 0.0f, 1.0f)
                                              : Color(71.0f / 255.0f, 101.0f / 255.0f, 67.0f / 255.0f, 1.0f);
        // The fill grows over the 16 units of the track: a progress of 0.25 covers 4. Nothing
        // clamps it here, so the owner keeps it at 1 or below.
        fill(barX, barY - 5.0f, barX + progress * 16.0f, barY - 3.0f, done);
    }

    const Player* player = client.getLocalPlayer();
    Font* font = client.getFont();
    if (player != nullptr && player->gameType == 0 && font != nullptr) {
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        world->scale(Vec3(2.0f * invGuiScale, 2.0f * invGuiScale, 1.0f));
        Gui& gui = *client.getGui();
        // At 2 screen pixels a font pixel, in the cell's bottom right corner
        // as the hot bar and the inventory draw them, inside the cell's
        // frame.
        const float perUnit = guiScale * 0.5f;
        const auto right = static_cast<float>(cellRect.width - 2);
        const auto bottom = static_cast<float>(cellRect.height - 2);
        for (const GridItem& item : items) {
            const ItemInstance* stack = _stackAt(list, item.index);
            if (stack == nullptr) {
                continue;
            }
            char text[4];
            // Formatted here just to measure it; the width is what aligns the count to the right.
            const size_t length = Gui::itemCountToText(text, stack->count);
            const auto textWidth = static_cast<float>(font->width(std::string(text, length)));
            // With a scale of 4, perUnit is 2: a cell at x 10, 24 wide, has its right edge at 10 +
            // 22 = 32, which is 64 in text units, and a text 6 wide starts at 58.
            const float textX = std::trunc((item.x + right) * perUnit) - textWidth;
            const float textY = std::trunc((item.y + bottom) * perUnit) - 8.0f;
            gui.renderSlotText(stack, textX, textY, forceCounts);
        }
    }

    if (showDurability) {
        ItemRenderer& renderer = *ItemRenderer::getInstance();
        for (const GridItem& item : items) {
            const ItemInstance* stack = _stackAt(list, item.index);
            if (stack != nullptr && stack->isDamaged()) {
                renderer.renderDurabilityBar(stack, item.x + 5.0f, item.y + 5.0f);
            }
        }
    }

    // Ended before the shadows, which reach past the area by the inner margin and would be cut off
    // at its sides.
    scissor.reset();

    if (drawShadows) {
        const float left = f(area.x - innerMarginX);
        const float right = f(area.x + area.width + innerMarginX);
        const Color shade(0.0f, 0.0f, 0.0f, 0.6f);
        fillGradient(left, f(area.y), right, f(area.y + 20), shade, Color::TRANSPARENT);
        fillGradient(left, f(area.y + area.height - 20), right, f(area.y + area.height), Color::TRANSPARENT,
                     shade);
    }

    // A sum of zero falls back to an offset of 1; the default margins give an x offset of 2 and
    // end offsets of -4 and 4.
    const int32_t barOffsetX = extraBarOffsetX + innerMarginX;
    verticalBar.xOffset = barOffsetX == 0 ? 1.0f : f(barOffsetX);
    const int32_t s = extraBarOffsetY + innerMarginY;
    verticalBar.startOffset = s == 0 ? -1.0f : f(-s);
    verticalBar.endOffset = s == 0 ? 1.0f : f(s);
}

// Draws the picked icon again over its cached one. Nothing appears when its cell is not among the
// given items or is now empty. The countdown is only read here.
void InventoryPane::_renderFlash(const std::vector<GridItem>& items,
                                 const std::vector<const ItemInstance*>& list, float& barX, float& barY,
                                 bool& hasBar, float scrollX, float scrollY) {
    if (flashCountdown <= 0) {
        return;
    }
    for (const GridItem& item : items) {
        const ItemInstance* stack = _stackAt(list, item.index);
        if (item.index != flashCell || stack == nullptr) {
            continue;
        }
        TextureManager& textures = *client.getTextures();
        Tessellator& t = Tessellator::instance;
        t.begin(zge::PrimitiveMode::QuadList);
        t.keepBatchOpen = true;
        textures.bindTexture(stack->tile != nullptr ? kTerrainAtlas : kItemAtlas, 0);
        const float x = iconX(item.index);
        const float y = iconY(item.index);
        // The value rises as the countdown runs out: 150/255, about 0.59, at 7 and 240/255, about
        // 0.94, at 1.
        ItemRenderer::getInstance()->renderGuiItem(
            4, stack, x, y, static_cast<float>(255 - 15 * flashCountdown) / 255.0f, 1.0f);
        if (item.index == progressCell && progress >= 0.0f) {
            // The icon lies in content space; the bar is drawn on the screen.
            hasBar = true;
            barX = x - scrollX;
            barY = y - scrollY;
        }
        t.keepBatchOpen = false;
        if (stack->item != nullptr && stack->item->isGlint(stack)) {
            textures.bindTexture(kGlintTexture, 1);
            setupGlintUVAnimation(Vec2(static_cast<float>(columns), static_cast<float>(rows)));
            t.draw(itemGlintMaterial);
        } else {
            t.draw(itemMaterial);
        }
        return;
    }
}

} // namespace Touch
