#include "client/renderer/entity/ItemRenderer.h"

#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/Tile.h"

ItemRenderer& ItemRenderer::getInstance() {
    static ItemRenderer renderer;
    return renderer;
}

ItemRenderer::ItemRenderer() : material(RenderMaterialGroup::common, "ui_item") {}

bool ItemRenderer::isBlockShape(int shape) {
    switch (shape) {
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

int ItemRenderer::drawModeOf(const ItemInstance& stack) {
    if (stack.tile == nullptr) {
        return kItems;
    }
    return isBlockShape(stack.tile->renderShape) ? kBlockTiles : kFlatTiles;
}

void ItemRenderer::renderGuiItem(int mode, const ItemInstance* stack, float x, float y, float alpha,
                                 float scale) {
    if (stack == nullptr || stack->item == nullptr) {
        return;
    }
    if (mode == kGlint) {
        if (!stack->item->isGlint(stack)) {
            return;
        }
    } else if (mode != kAll && mode != drawModeOf(*stack)) {
        return;
    }
    const TextureUVSet& icon = stack->item->getIcon(stack->aux, 0, false);
    const float size = 16.0f * scale;
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    t.color(1.0f, 1.0f, 1.0f, alpha);
    t.vertexUV(x, y + size, 0.0f, icon.u0, icon.v1);
    t.vertexUV(x + size, y + size, 0.0f, icon.u1, icon.v1);
    t.vertexUV(x + size, y, 0.0f, icon.u1, icon.v0);
    t.vertexUV(x, y, 0.0f, icon.u0, icon.v0);
    t.draw(material);
}
