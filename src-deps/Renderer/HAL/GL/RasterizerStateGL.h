#pragma once

#include "Renderer/HAL/Base/StateDescriptions.h"

namespace zge {

class RenderContextGL;

// Culling, depth bias and the scissor switch, applied when bound.
class RasterizerStateGL {
public:
    void createRasterizerState(RenderContextGL& context, const RasterizerStateDescription& description);
    void bindRasterizerState(RenderContextGL& context, bool force = false) const;
    const RasterizerStateDescription& getDescription() const { return description; }

    // The bias in depth units (the description's bias cut toward zero) and
    // the slope-scaled bias (the description's bias itself).
    static int32_t depthBiasUnits(const RasterizerStateDescription& description) {
        return static_cast<int32_t>(description.depthBias);
    }
    static float slopeScaledDepthBias(const RasterizerStateDescription& description) {
        return description.depthBias;
    }
    static void apply(const RasterizerStateDescription& description);

private:
    RasterizerStateDescription description;
};

} // namespace zge
