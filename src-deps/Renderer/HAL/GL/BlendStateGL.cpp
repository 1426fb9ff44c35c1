/*
 * Turns a blend description into GL calls and leaves those calls out when the context already has
 * an equal description bound. The comparison uses the record kept on the context, shared by all
 * blend states, and not the GL state itself. Calling apply directly changes GL without touching
 * that record, so a later bind may be skipped as already done.
 */
#include "Renderer/HAL/GL/BlendStateGL.h"

#include "Renderer/HAL/GL/RenderContextGL.h"

#include <epoxy/gl.h>

namespace {

GLenum _colorFactor(zge::BlendFactor factor) {
    switch (factor) {
    case zge::BlendFactor::DestColor: return GL_DST_COLOR;
    case zge::BlendFactor::SourceColor: return GL_SRC_COLOR;
    case zge::BlendFactor::Zero: return GL_ZERO;
    case zge::BlendFactor::One: return GL_ONE;
    case zge::BlendFactor::OneMinusDestColor: return GL_ONE_MINUS_DST_COLOR;
    case zge::BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case zge::BlendFactor::SourceAlpha: return GL_SRC_ALPHA;
    case zge::BlendFactor::DestAlpha: return GL_DST_ALPHA;
    case zge::BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return GL_ONE;
}

// The alpha channel reads the colour factors' alpha forms.
GLenum _alphaFactor(zge::BlendFactor factor) {
    switch (factor) {
    case zge::BlendFactor::DestColor: return GL_DST_ALPHA;
    case zge::BlendFactor::SourceColor: return GL_SRC_ALPHA;
    case zge::BlendFactor::OneMinusDestColor: return GL_ONE_MINUS_DST_ALPHA;
    case zge::BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_ALPHA;
    // Zero, One and the alpha factors mean the same for both channels, so they share the colour
    // mapping.
    default: return _colorFactor(factor);
    }
}

} // namespace

void zge::BlendStateGL::apply(const BlendStateDescription& description) {
    if (description.blendEnabled) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    glBlendFuncSeparate(_colorFactor(description.srcFactor), _colorFactor(description.dstFactor),
                        _alphaFactor(description.srcFactor), _alphaFactor(description.dstFactor));
    glBlendEquation(GL_FUNC_ADD);
    const uint8_t mask = description.colorWriteMask;
    // Bits 0 to 3 stand for red, green, blue and alpha. A mask of 7 writes the colour and leaves
    // the target's alpha as it was.
    glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
}

void zge::BlendStateGL::createBlendState(RenderContextGL& context,
                                         const BlendStateDescription& newDescription) {
    description = newDescription;
    // Forced, because the context's record could equal this description before any blend call has
    // reached GL.
    if (!context.blendStateBound) {
        bindBlendState(context, true);
        context.blendStateBound = true;
    }
}

void zge::BlendStateGL::bindBlendState(RenderContextGL& context, bool force) const {
    if (!force && context.lastBlendStateDescription == description) {
        return;
    }
    if (context.hasDevice()) {
        apply(description);
    }
    // Recorded without a device too, so the skipping works the same there.
    context.lastBlendStateDescription = description;
}
