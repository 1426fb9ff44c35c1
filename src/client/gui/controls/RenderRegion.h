#pragma once

#include "client/gui/controls/RenderBatch.h"

#include <memory>
#include <vector>

class UIControl;
class UIRenderContext;

// One clip region of a frame's drawing: the drawable controls of the part of
// the tree outside every nested clipping control, their batches, and the
// regions of the clipping controls below it. The root region does not clip.
// Made anew for every frame.
struct RenderRegion {
    explicit RenderRegion(UIRenderContext& context) : context(&context) {}

    // Adds the visible subtree of `control`: a control that clips its
    // children opens a child region (its rectangle, within this region's)
    // and is not drawn itself; any other control with a sprite, text or
    // custom-render component is a drawable of this region.
    void collect(const std::shared_ptr<UIControl>& control);
    // Sorts the drawables (layers ascending, opacity descending within a
    // layer) and groups them into batches, child regions first.
    void buildBatches();
    void clear();

    std::vector<std::shared_ptr<UIControl>> drawables;
    std::vector<RenderBatch> batches;
    std::vector<std::unique_ptr<RenderRegion>> children;
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    bool clips = false;
    UIRenderContext* context;
};
