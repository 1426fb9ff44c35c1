#pragma once

#include "Renderer/HAL/Base/StateDescriptions.h"

namespace zge {

class RenderContextGL;

// A depth and stencil set-up, applied when bound. A description without its
// own stencil reference takes the context's current one at each bind.
class DepthStencilStateGL {
public:
    void createDepthStencilState(RenderContextGL& context, const DepthStencilStateDescription& description);
    // Skipped when the context's last bound description, reference included,
    // equals this one's and `force` is false.
    void bindDepthStencilState(RenderContextGL& context, bool force = false) const;
    const DepthStencilStateDescription& getDescription() const { return description; }

    static void apply(const DepthStencilStateDescription& description);

private:
    DepthStencilStateDescription description;
};

// The GL stencil operation; another value raises "Unknown stencilOp: " and
// keeps.
unsigned TranslateStencilOp(StencilOp operation);

} // namespace zge
