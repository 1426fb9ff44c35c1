/*
 * Turns a packed item value into an icon. update decodes the value and caches the id, aux value,
 * batch key and material; render rebuilds a stack of one from that cache, so it depends on an
 * earlier update. The foil class shares the decoding and pixel snapping, but draws the item in
 * glint mode and sets up the texture animation from the icon's UV rectangle.
 */
#include "client/gui/controls/renderers/InventoryItemRenderer.h"

#include "Core/Math/Vec2.h"
#include "client/GuiScale.h"
#include "client/gui/controls/UIControl.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"

#include <cmath>

namespace {

// Cuts a GUI coordinate down to a whole pixel and converts it back: at a scale of 4, 10.3 becomes
// pixel 41 and then 10.25.
float _pixel(float value) {
    return static_cast<float>(static_cast<int32_t>(value * guiScale)) * invGuiScale;
}

} // namespace

// 17104899 is 261 * 65536 + 3, so it gives id 261 and aux 3. The aux value is written even when
// the result is null; for -1 it is 65535. A table slot may itself be null, so callers must test
// the result.
const Item* InventoryItemRenderer::decodeItem(int32_t packed, uint16_t& aux) {
    const uint32_t bits = static_cast<uint32_t>(packed);
    aux = static_cast<uint16_t>(bits & 0xFFFFu);
    if (packed == -1) {
        return nullptr;
    }
    const uint32_t id = bits >> 16;
    return id < Item::items.size() ? Item::items[id] : nullptr;
}

std::string InventoryItemRenderer::getTextureName(int) const {
    return textureName;
}

bool InventoryItemRenderer::update(KubrinClient&, const std::shared_ptr<UIControl>& owner) {
    uint16_t newAux = 0;
    const Item* item = decodeItem(owner->getPropertyBag().getInt("#item_id_aux"), newAux);
    int32_t newKey = -1;
    int32_t newId = -1;
    if (item == nullptr) {
        textureName.clear();
        materialName.clear();
    } else {
        const ItemInstance stack(*item, 1, newAux);
        const int mode = ItemRenderer::drawModeOf(stack);
        textureName = mode == ItemRenderer::kItems ? "items-opaque.png" : "terrain-atlas.tga";
        materialName = item->isGlint(&stack) ? "ui_item_foil_stencil" : "ui_item";
        // The shift by one is undone in render, which subtracts it again to get the draw mode.
        newKey = mode + 1;
        newId = item->id;
    }
    // Must be computed before the assignments below overwrite the previous state.
    const bool changed =
        newKey != batchKey || newId != itemId || newAux != aux || owner->x != lastX || owner->y != lastY;
    batchKey = newKey;
    itemId = newId;
    aux = newAux;
    lastX = owner->x;
    lastY = owner->y;
    return changed;
}

void InventoryItemRenderer::render(KubrinClient&, const std::shared_ptr<UIControl>& owner) {
    if (itemId < 0) {
        return;
    }
    const ItemInstance stack(itemId, 1, aux);
    const int mode = batchKey - 1;
    // 0.0625 is 1/16, so a control 16 units wide draws at scale 1.
    float scale = owner->width * 0.0625f;
    float x = 0.0f;
    float y = 0.0f;
    if (mode == ItemRenderer::kBlockTiles) {
        x = _pixel(owner->x);
        y = _pixel(owner->y);
    } else {
        // Everything but block tiles is nudged half a unit left and one down and shrunk to 89
        // percent.
        x = _pixel(owner->x - 0.5f);
        y = _pixel(owner->y + 1.0f);
        scale *= 0.89f;
    }
    ItemRenderer::getInstance()->renderGuiItem(mode, &stack, x, y, 1.0f, scale);
}

std::string InventoryFoilItemRenderer::getTextureName(int unit) const {
    return unit == 1 ? "misc/enchanted_item_glint.png" : std::string();
}

bool InventoryFoilItemRenderer::update(KubrinClient&, const std::shared_ptr<UIControl>& owner) {
    uint16_t newAux = 0;
    const Item* item = decodeItem(owner->getPropertyBag().getInt("#item_id_aux"), newAux);
    bool newGlint = false;
    if (item == nullptr) {
        materialName.clear();
        batchKey = -1;
        itemId = -1;
        u0 = v0 = 0.0f;
        u1 = v1 = 1.0f;
    } else {
        const ItemInstance stack(*item, 1, newAux);
        const TextureUVSet& icon = item->getIcon(newAux, 0, false);
        materialName = "ui_inventory_item_glint";
        batchKey = 0;
        itemId = item->id;
        u0 = icon.u0;
        v0 = icon.v0;
        u1 = icon.u1;
        v1 = icon.v1;
        iconWidth = icon.texelWidth;
        iconHeight = icon.texelHeight;
        newGlint = item->isGlint(&stack);
    }
    aux = newAux;
    const bool changed = newGlint != glint || owner->x != lastX || owner->y != lastY;
    glint = newGlint;
    lastX = owner->x;
    lastY = owner->y;
    return changed;
}

// Each ratio is the inverse of the icon's share of its atlas: a U range of 0.25 to 0.3125 with an
// iconWidth of 256 spans 16 and gives 16. fabs accepts mirrored ranges, and the test avoids
// dividing by zero while the sizes are still 0.
void InventoryFoilItemRenderer::preRenderSetup() {
    const float spanU = std::fabs((u1 - u0) * iconWidth);
    const float spanV = std::fabs((v1 - v0) * iconHeight);
    if (spanU > 0.0f && spanV > 0.0f) {
        setupGlintUVAnimation(Vec2(iconWidth / spanU, iconHeight / spanV));
    }
}

void InventoryFoilItemRenderer::render(KubrinClient&, const std::shared_ptr<UIControl>& owner) {
    if (itemId < 0) {
        return;
    }
    const ItemInstance stack(itemId, 1, aux);
    ItemRenderer::getInstance()->renderGuiItem(ItemRenderer::kGlint, &stack, _pixel(owner->x - 1.0f),
                                               _pixel(owner->y + 0.75f), 1.0f, owner->width * 0.0625f);
}
