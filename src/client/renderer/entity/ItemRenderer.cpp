#include "client/renderer/entity/ItemRenderer.h"

#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/EntityShaderManager.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <memory>

ItemRenderer* ItemRenderer::getInstance() {
    static const std::unique_ptr<ItemRenderer> instance = std::make_unique<ItemRenderer>();
    return instance.get();
}

ItemRenderer::ItemRenderer()
    : fillGradientMaterial(RenderMaterialGroup::common, "ui_fill_gradient"),
      textureAndColorMaterial(RenderMaterialGroup::common, "ui_texture_and_color"),
      itemGlintMaterial(RenderMaterialGroup::common, "ui_item_glint") {}

int32_t ItemRenderer::drawModeOf(const ItemInstance& stack) {
    if (isBlockShaped(stack)) {
        return kBlockTiles;
    }
    return stack.tile != nullptr ? kFlatTiles : kItems;
}

bool ItemRenderer::isBlockShaped(const ItemInstance& stack) {
    if (stack.tile == nullptr) {
        return false;
    }
    switch (stack.tile->renderShape) {
    case 0:
    case 10:
    case 11:
    case 13:
    case 21:
    case 22:
    case 26:
    case 31:
    case 32:
    case 43:
    case 67:
    case 68: return true;
    default: return false;
    }
}

void ItemRenderer::renderGuiItem(int32_t mode, const ItemInstance* stack, float x, float y, float brightness,
                                 float scale) {
    if (stack == nullptr || stack->item == nullptr) {
        return;
    }
    const bool glint = stack->item->isGlint(stack);
    bool draw = false;
    if (isBlockShaped(*stack)) {
        draw = mode == 0 || mode == 4;
    } else {
        draw = mode == 4 || (mode == 1 && stack->tile != nullptr) || (mode == 2 && stack->tile == nullptr) ||
               (mode == 3 && glint);
    }
    if (!draw) {
        return;
    }
    const int32_t tint = stack->tile != nullptr ? stack->tile->getColor(stack->aux) : -1;
    _renderGuiIcon(x, y, stack->item->getIcon(stack->aux, 0, true), brightness, tint, scale, glint);
}

void ItemRenderer::_renderGuiIcon(float x, float y, const TextureUVSet& icon, float brightness, int32_t tint,
                                  float scale, bool glint) {
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    if (tint == -1) {
        t.color(brightness, brightness, brightness, 1.0f);
    } else {
        const auto channel = [&](int shift) {
            return std::clamp(static_cast<float>((tint >> shift) & 0xFF) / 255.0f * brightness, 0.0f, 1.0f);
        };
        t.color(channel(16), channel(8), channel(0), 1.0f);
    }
    const float r = (scale - 1.0f) * 8.0f;
    t.vertexUV(x - r, y + 16.0f + r, 0.0f, icon.u0, icon.v1);
    t.vertexUV(x + 16.0f + r, y + 16.0f + r, 0.0f, icon.u1, icon.v1);
    t.vertexUV(x + 16.0f + r, y - r, 0.0f, icon.u1, icon.v0);
    t.vertexUV(x - r, y - r, 0.0f, icon.u0, icon.v0);
    // The glint texture on unit 1 is the caller's, with the atlas.
    if (glint) {
        EntityShaderManager::setupGlintUVAnimation(icon);
        t.draw(itemGlintMaterial);
    } else {
        t.draw(textureAndColorMaterial);
    }
}

void ItemRenderer::renderDurabilityBar(const ItemInstance* stack, float x, float y) {
    if (stack == nullptr || stack->count == 0 || stack->item == nullptr) {
        return;
    }
    const int32_t maxDamage = stack->item->getMaxDamage();
    const int32_t damage = stack->aux;
    if (maxDamage <= 0 || damage < 1) {
        return;
    }
    const auto g = static_cast<int32_t>(
        std::floor(255.5f - static_cast<float>(damage) * 255.0f / static_cast<float>(maxDamage)));
    const auto w = static_cast<int32_t>(
        std::floor(13.5f - static_cast<float>(damage) * 13.0f / static_cast<float>(maxDamage)));
    const float left = x + 2.0f;
    const float top = y + 13.0f;
    _fillBar(left, top, 13.0f, 0x000000);
    _fillBar(left, top, 12.0f, (((255 - g) / 4) << 16) | (63 << 8));
    _fillBar(left, top, static_cast<float>(std::max(w, 0)), ((255 - g) << 16) | (g << 8));
}

void ItemRenderer::_fillBar(float x, float y, float width, int32_t rgb) {
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    t.color((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    t.vertex(x, y, 0.0f);
    t.vertex(x, y + 1.0f, 0.0f);
    t.vertex(x + width, y + 1.0f, 0.0f);
    t.vertex(x + width, y, 0.0f);
    t.draw(fillGradientMaterial);
}
