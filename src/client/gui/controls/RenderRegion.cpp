/*
 * Turns a control tree into clip regions and batches for one frame. collect() walks the visible
 * tree, filing drawable controls here and opening a child region at each clipping control;
 * buildBatches() then sorts and groups what was collected, so it must run after it. Batches hold
 * bare component pointers, while the drawables list holds shared pointers to the controls. Both
 * steps append, so clear() is needed before a region is filled again.
 */
#include "client/gui/controls/RenderRegion.h"

#include "client/gui/UIRenderContext.h"
#include "client/gui/controls/CustomRenderComponent.h"
#include "client/gui/controls/SpriteComponent.h"
#include "client/gui/controls/TextComponent.h"
#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/renderers/UICustomRenderer.h"

#include <algorithm>

namespace {

float _opacity(const UIControl& control) {
    // A control with both a text and a sprite is sorted by its text's alpha; one with only a
    // custom renderer counts as opaque.
    if (const TextComponent* text = control.getComponent<TextComponent>()) {
        return text->alpha;
    }
    if (const SpriteComponent* sprite = control.getComponent<SpriteComponent>()) {
        return sprite->alpha;
    }
    return 1.0f;
}

bool _sameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

void RenderRegion::collect(const std::shared_ptr<UIControl>& control) {
    // An invisible control hides its whole subtree, whatever the flags of its descendants.
    if (!control->visible) {
        return;
    }
    if (control->clipsChildren) {
        auto region = std::make_unique<RenderRegion>(*context);
        region->clips = true;
        region->x0 = control->x;
        region->y0 = control->y;
        region->x1 = control->x + control->width;
        region->y1 = control->y + control->height;
        // A region that does not clip has no meaningful rectangle, and intersecting with its zeros
        // would cut everything away. Otherwise the child is narrowed to the overlap: x from 80 to
        // 150 inside 0 to 100 becomes 80 to 100. Rectangles that do not overlap leave the upper
        // bound below the lower one.
        if (clips) {
            region->x0 = std::max(region->x0, x0);
            region->y0 = std::max(region->y0, y0);
            region->x1 = std::min(region->x1, x1);
            region->y1 = std::min(region->y1, y1);
        }
        for (const std::shared_ptr<UIControl>& child : control->getChildren()) {
            region->collect(child);
        }
        children.push_back(std::move(region));
        // The children already went into the new region; going on would collect them a second time
        // here.
        return;
    }
    if (control->getComponent<SpriteComponent>() != nullptr ||
        control->getComponent<TextComponent>() != nullptr ||
        control->getComponent<CustomRenderComponent>() != nullptr) {
        drawables.push_back(control);
    }
    for (const std::shared_ptr<UIControl>& child : control->getChildren()) {
        collect(child);
    }
}

void RenderRegion::buildBatches() {
    // Batches are created in the order their first member is met, so this sort also fixes the
    // batch order: lower layers first, and more opaque controls first within a layer. Controls
    // equal in both have no guaranteed order, since std::sort is not stable.
    std::sort(drawables.begin(), drawables.end(),
              [](const std::shared_ptr<UIControl>& a, const std::shared_ptr<UIControl>& b) {
                  if (a->zOrder != b->zOrder) {
                      return a->zOrder < b->zOrder;
                  }
                  return _opacity(*a) > _opacity(*b);
              });
    for (const std::unique_ptr<RenderRegion>& child : children) {
        child->buildBatches();
    }
    for (const std::shared_ptr<UIControl>& control : drawables) {
        const int32_t layer = control->zOrder;
        if (TextComponent* text = control->getComponent<TextComponent>()) {
            // Layer and alpha are the whole key for a text, compared exactly.
            auto found = std::find_if(batches.begin(), batches.end(), [&](const RenderBatch& batch) {
                return batch.layer == layer && batch.alpha == text->alpha;
            });
            if (found == batches.end()) {
                RenderBatch& batch = batches.emplace_back();
                batch.layer = layer;
                batch.alpha = text->alpha;
                // emplace_back may move the vector's storage, which invalidates the iterator from
                // the search, so it is taken anew.
                found = batches.end() - 1;
            }
            found->texts.push_back(text);
        }
        if (SpriteComponent* sprite = control->getComponent<SpriteComponent>()) {
            // Two sprites of one layer, texture and colour with alphas 1.0 and 0.5 still land in
            // two batches.
            auto found = std::find_if(batches.begin(), batches.end(), [&](const RenderBatch& batch) {
                return batch.layer == layer && batch.alpha == sprite->alpha &&
                       batch.names[0] == sprite->texture && _sameColor(batch.color, sprite->color);
            });
            if (found == batches.end()) {
                RenderBatch& batch = batches.emplace_back();
                batch.layer = layer;
                batch.alpha = sprite->alpha;
                batch.names[0] = sprite->texture;
                batch.color = sprite->color;
                found = batches.end() - 1;
            }
            found->sprites.push_back(sprite);
        }
        if (CustomRenderComponent* custom = control->getComponent<CustomRenderComponent>()) {
            // Runs before the checks below, so a custom component is updated even when it ends up
            // in no batch.
            const bool redraw = context->updateCustom(*custom);
            const std::shared_ptr<UICustomRenderer>& renderer = custom->getRenderer();
            if (renderer == nullptr) {
                continue;
            }
            const int32_t key = renderer->getBatchKey();
            // A key of -1 keeps the renderer out of the batches. Leaving the iteration is enough
            // here, as the control's text and sprite were handled above.
            if (key == -1) {
                continue;
            }
            const int32_t type = renderer->getBatchType();
            const std::array<std::string, 3> names = {
                renderer->getTextureName(0), renderer->getTextureName(1), renderer->getMaterialName()};
            auto found = std::find_if(batches.begin(), batches.end(), [&](const RenderBatch& batch) {
                return batch.layer == layer && batch.batchType == type && batch.batchKey == key &&
                       batch.names == names;
            });
            if (found == batches.end()) {
                RenderBatch& batch = batches.emplace_back();
                batch.layer = layer;
                batch.batchType = type;
                batch.batchKey = key;
                batch.names = names;
                batch.alpha = 1.0f;
                found = batches.end() - 1;
            }
            if (redraw) {
                found->redraw = true;
            }
            found->customComponents.push_back(custom);
        }
    }
}

void RenderRegion::clear() {
    // The batches go first because they point at components of the controls that the drawables
    // list holds. The rectangle and the clip flag stay as they are.
    batches.clear();
    drawables.clear();
    children.clear();
}
