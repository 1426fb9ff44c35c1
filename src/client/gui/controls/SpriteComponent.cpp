/*
 * Draws the owner's rectangle with one image call, or with nine when a border size is set.
 * Position and size are read from the owner at each call, so layout must have placed it before;
 * without an owner nothing is drawn.
 */
#include "client/gui/controls/SpriteComponent.h"

#include "client/gui/UIRenderContext.h"
#include "client/gui/controls/UIControl.h"

void SpriteComponent::render(UIRenderContext& context) {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (owner == nullptr) {
        return;
    }
    context.setColor(color);
    context.setAlpha(alpha);
    const float x = owner->x, y = owner->y, w = owner->width, h = owner->height;
    const float s = nineSliceSize;
    if (s <= 0.0f) {
        context.drawImage(texture, {x, y}, {w, h}, {u, v}, {uvWidth, uvHeight});
        return;
    }
    // Corners map s texels to s units in both axes, edges stretch along one axis and the centre
    // along both. For a 100 x 40 control with s = 8, the side edges are 8 x 24 and the centre is
    // 84 x 24. The middle pieces need a control and a source of at least 2 * s each way.
    const float uw = uvWidth, uh = uvHeight;
    // Corners, then the edges, then the centre.
    context.drawImage(texture, {x, y}, {s, s}, {u, v}, {s, s});
    context.drawImage(texture, {x, y + h - s}, {s, s}, {u, v + uh - s}, {s, s});
    context.drawImage(texture, {x + w - s, y}, {s, s}, {u + uw - s, v}, {s, s});
    context.drawImage(texture, {x + w - s, y + h - s}, {s, s}, {u + uw - s, v + uh - s}, {s, s});
    context.drawImage(texture, {x, y + s}, {s, h - 2 * s}, {u, v + s}, {s, uh - 2 * s});
    context.drawImage(texture, {x + w - s, y + s}, {s, h - 2 * s}, {u + uw - s, v + s}, {s, uh - 2 * s});
    context.drawImage(texture, {x + s, y}, {w - 2 * s, s}, {u + s, v}, {uw - 2 * s, s});
    context.drawImage(texture, {x + s, y + h - s}, {w - 2 * s, s}, {u + s, v + uh - s}, {uw - 2 * s, s});
    context.drawImage(texture, {x + s, y + s}, {w - 2 * s, h - 2 * s}, {u + s, v + s},
                      {uw - 2 * s, uh - 2 * s});
}
