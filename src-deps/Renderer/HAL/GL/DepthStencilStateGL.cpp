/*
 * Applies depth and stencil descriptions to GL and skips a bind when the context's record already
 * matches. The stencil reference may come from the description or from the context, so it is
 * settled at bind time, before the comparison. Creating a state stores its description and also
 * binds it if the context has had no depth-stencil state yet.
 */
#include "Renderer/HAL/GL/DepthStencilStateGL.h"

#include "Renderer/Assert.h"
#include "Renderer/HAL/GL/RenderContextGL.h"

#include <epoxy/gl.h>

#include <string>

namespace {

GLenum _comparison(zge::ComparisonFunc func) {
    switch (func) {
    case zge::ComparisonFunc::Equal: return GL_EQUAL;
    case zge::ComparisonFunc::NotEqual: return GL_NOTEQUAL;
    case zge::ComparisonFunc::Always: return GL_ALWAYS;
    case zge::ComparisonFunc::Less: return GL_LESS;
    case zge::ComparisonFunc::Greater: return GL_GREATER;
    case zge::ComparisonFunc::GreaterEqual: return GL_GEQUAL;
    case zge::ComparisonFunc::LessEqual: return GL_LEQUAL;
    }
    return GL_ALWAYS;
}

// The read mask is cut to the eight bits of a stencil value: 0x1FF becomes 0xFF. Both faces get
// the same reference and mask and differ only in comparison and operations.
void _applyFace(GLenum face, const zge::StencilFaceDescription& d, int32_t ref, uint32_t readMask) {
    glStencilFuncSeparate(face, _comparison(d.stencilFunc), ref, readMask & 0xFFu);
    glStencilOpSeparate(face, zge::TranslateStencilOp(d.stencilFailOp),
                        zge::TranslateStencilOp(d.stencilDepthFailOp),
                        zge::TranslateStencilOp(d.stencilPassOp));
}

} // namespace

unsigned zge::TranslateStencilOp(StencilOp operation) {
    switch (operation) {
    case StencilOp::Keep: return GL_KEEP;
    case StencilOp::Replace: return GL_REPLACE;
    }
    // Keep is 1 and Replace is 3, so a cast from 2, for example, ends up here.
    ZGE_ASSERT(false, "Unknown stencilOp: " + std::to_string(static_cast<int>(operation)));
    return GL_KEEP;
}

void zge::DepthStencilStateGL::apply(const DepthStencilStateDescription& d) {
    // In GL a disabled depth test also stops depth writes, whatever the depth mask says.
    if (d.depthTestEnabled) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Only the exact value 1 turns depth writing on; other non-zero values leave it off.
    glDepthMask(d.depthWriteMask == 1 ? GL_TRUE : GL_FALSE);
    glDepthFunc(_comparison(d.depthFunc));
    if (d.stencilTestEnabled) {
        glEnable(GL_STENCIL_TEST);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
    _applyFace(GL_FRONT, d.frontFace, d.stencilRef, d.stencilReadMask);
    _applyFace(GL_BACK, d.backFace, d.stencilRef, d.stencilReadMask);
    glStencilMask(d.stencilWriteMask & 0xFFu);
}

void zge::DepthStencilStateGL::createDepthStencilState(RenderContextGL& context,
                                                       const DepthStencilStateDescription& newDescription) {
    description = newDescription;
    if (!context.depthStencilStateBound) {
        // Forced, since the default record might equal this description although GL has not been
        // set yet.
        bindDepthStencilState(context, true);
        context.depthStencilStateBound = true;
    }
}

void zge::DepthStencilStateGL::bindDepthStencilState(RenderContextGL& context, bool force) const {
    // The reference is filled into a copy, so the stored description stays open and the next bind
    // asks the context again. If the context's reference goes from 1 to 2 between two binds, the
    // copies differ and the second bind is applied.
    DepthStencilStateDescription bound = description;
    if (!bound.overwroteStencilRef) {
        bound.stencilRef = context.getStencilRef();
    }
    if (!force && context.lastDepthStencilStateDescription == bound) {
        return;
    }
    if (context.hasDevice()) {
        apply(bound);
    }
    context.lastDepthStencilStateDescription = bound;
}
