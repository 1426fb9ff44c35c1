/*
 * Applies culling, polygon offset and the scissor switch from a description, and skips a bind when
 * the context's record is equal. Creating a state stores the description and binds it only if the
 * context has had no rasterizer state so far.
 */
#include "Renderer/HAL/GL/RasterizerStateGL.h"

#include "Renderer/HAL/GL/RenderContextGL.h"

#include <epoxy/gl.h>

void zge::RasterizerStateGL::apply(const RasterizerStateDescription& d) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    switch (d.cullMode) {
    case CullMode::None: glDisable(GL_CULL_FACE); break;
    case CullMode::Front:
        glEnable(GL_CULL_FACE);
        // Which winding counts as front is not set here; this only picks the side to drop.
        glCullFace(GL_FRONT);
        break;
    case CullMode::Back:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        break;
    }
    // Only depthBias decides: at 0 the offset is switched off, even if the description holds a
    // slope factor.
    if (d.depthBias != 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(slopeScaledDepthBias(d), static_cast<float>(depthBiasUnits(d)));
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (d.enableScissorTest) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void zge::RasterizerStateGL::createRasterizerState(RenderContextGL& context,
                                                   const RasterizerStateDescription& newDescription) {
    description = newDescription;
    if (!context.rasterizerStateBound) {
        // Forced, as the record may match before GL has been set.
        bindRasterizerState(context, true);
        context.rasterizerStateBound = true;
    }
}

void zge::RasterizerStateGL::bindRasterizerState(RenderContextGL& context, bool force) const {
    if (!force && context.lastRasterizerStateDescription == description) {
        return;
    }
    if (context.hasDevice()) {
        apply(description);
    }
    // Updated without a device too, so later binds compare against it.
    context.lastRasterizerStateDescription = description;
}
