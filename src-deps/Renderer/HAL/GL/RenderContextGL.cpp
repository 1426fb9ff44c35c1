/*
 * Turns recorded draw settings into OpenGL calls for one surface. createDeviceResources comes
 * first, since it stores the surface and decides whether the device flag is on;
 * createWindowSizeDependentResources then sizes the target and the viewport. Vertex and index
 * sources are only noted by their setters, and the draw methods bring the vertex array up to date
 * through _applyVertexSource just before the GL call. Each InputLayoutGL carries its own record of
 * what was last applied, because GL keeps those bindings per vertex array.
 */
#include "Renderer/HAL/GL/RenderContextGL.h"

#include "Core/Debug/Log.h"
#include "Renderer/HAL/GL/BlendStateGL.h"
#include "Renderer/HAL/GL/DepthStencilStateGL.h"
#include "Renderer/HAL/GL/GLCheck.h"
#include "Renderer/HAL/GL/GLSurface.h"
#include "Renderer/HAL/GL/RasterizerStateGL.h"

#include <epoxy/gl.h>

#include <cmath>
#include <string>

zge::RenderContextGL::RenderContextGL() = default;

zge::RenderContextGL::~RenderContextGL() {
    if (device) {
        for (auto& [key, layout] : inputLayoutCache) {
            glDeleteVertexArrays(1, &layout->vertexArray);
        }
        _releaseTarget();
    }
    // Clearing the map frees the layout records, so the loop above must already have read the
    // vertex array names from them.
    inputLayoutCache.clear();
    dynamicVertexRing.reset();
}

void zge::RenderContextGL::createDeviceResources(GLSurface& newSurface) {
    surface = &newSurface;
    // The order of the test matters: epoxy reads the version from the current context, so it is
    // asked only once makeCurrent has succeeded. The version is ten times the major number plus
    // the minor one, so 3.2 gives 32 and is refused.
    if (!surface->makeCurrent() || epoxy_gl_version() < 33) {
        Log::write("no OpenGL 3.3 context: drawing is off", "RenderContextGL");
        device = false;
        featureLevel = FeatureLevel::Level_9_1;
        return;
    }
    device = true;
    featureLevel = FeatureLevel::Level_11_0;
    // Depth from 0 to 1 as the engine's projections write it, where the
    // driver can.
    if (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control")) {
        // By GL's default a clip-space z of 0 would land at depth 0.5, since z runs from -1 to 1.
        // The lower-left origin is the default one, so only the depth mapping changes.
        glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    }
    separateVertexFormats =
        epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_vertex_attrib_binding");
    glFrontFace(GL_CCW);
    // The GL defaults differ from the records' initial values: make them true.
    BlendStateGL::apply(lastBlendStateDescription);
    DepthStencilStateGL::apply(lastDepthStencilStateDescription);
    RasterizerStateGL::apply(lastRasterizerStateDescription);
    checkGLError("createDeviceResources");
}

// Zeroing each name lets this run again with nothing to free, and leaves framebuffer at 0, which
// bindFramebuffer takes as the default framebuffer.
void zge::RenderContextGL::_releaseTarget() {
    if (framebuffer != 0) {
        glDeleteFramebuffers(1, &framebuffer);
        framebuffer = 0;
    }
    if (colorBuffer != 0) {
        glDeleteRenderbuffers(1, &colorBuffer);
        colorBuffer = 0;
    }
    if (depthStencilBuffer != 0) {
        glDeleteRenderbuffers(1, &depthStencilBuffer);
        depthStencilBuffer = 0;
    }
}

void zge::RenderContextGL::createWindowSizeDependentResources(float width, float height, float scaleX,
                                                              float scaleY) {
    renderTargetWidth = width;
    renderTargetHeight = height;
    compositionScaleX = scaleX;
    compositionScaleY = scaleY;
    // A height of 719.6 gives a target of 720 pixels, while renderTargetHeight keeps 719.6 for the
    // scissor arithmetic.
    framebufferWidth = static_cast<int32_t>(std::lround(width));
    framebufferHeight = static_cast<int32_t>(std::lround(height));
    viewport = Viewport{0.0f, 0.0f, width, height, 0.0f, 1.0f};
    // The sizes and the viewport are recorded by now, so the getters answer without a device. What
    // follows needs GL and a surface that is not null.
    if (!device) {
        return;
    }
    // Framebuffer 0 is bound before the old target is deleted and stays bound when no target is
    // made below.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _releaseTarget();
    glFlush();
    // Both rounded sizes must be positive: a height of 0.4 rounds to 0, and no renderbuffers are
    // made until a later call brings a usable size.
    if (!surface->hasDefaultFramebuffer() && framebufferWidth > 0 && framebufferHeight > 0) {
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, framebufferWidth, framebufferHeight);
        glGenRenderbuffers(1, &depthStencilBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, framebufferWidth, framebufferHeight);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        // One packed renderbuffer serves depth and stencil, so a single name is attached and later
        // freed for both.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencilBuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::write("the frame's framebuffer is incomplete", "RenderContextGL");
        }
    }
    setViewport(viewport);
    checkGLError("createWindowSizeDependentResources");
}

void zge::RenderContextGL::bindFramebuffer() {
    if (device) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
}

// glClear obeys the scissor test and the write masks. They are read back from GL, opened for the
// chosen buffers only, and restored after one combined clear.
void zge::RenderContextGL::clearFrame(bool color, const std::array<float, 4>& rgba, bool depth,
                                      float depthValue, bool stencil, int32_t stencilValue) {
    ++clearCount;
    if (!device || (!color && !depth && !stencil)) {
        return;
    }
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean depthMask = GL_TRUE;
    GLint stencilMask = 0xFF;
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepth(depthValue);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (stencil) {
        glStencilMask(0xFF);
        glClearStencil(stencilValue);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
    glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    glDepthMask(depthMask);
    glStencilMask(static_cast<GLuint>(stencilMask));
    if (scissor == GL_TRUE) {
        glEnable(GL_SCISSOR_TEST);
    }
}

void zge::RenderContextGL::setViewport(const Viewport& newViewport) {
    viewport = newViewport;
    if (device) {
        // The position is cut toward zero and the size is rounded: x = 10.7 with width = 99.6
        // becomes 10 and 100.
        glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
                   static_cast<GLsizei>(std::lround(viewport.width)),
                   static_cast<GLsizei>(std::lround(viewport.height)));
        glDepthRange(viewport.minDepth, viewport.maxDepth);
    }
}

void zge::RenderContextGL::swapBuffers() {
    if (device && surface != nullptr) {
        surface->swapBuffers();
    }
}

void zge::RenderContextGL::trim() {
    if (device) {
        glFlush();
    }
}

void zge::RenderContextGL::initDefaultStates() {
    // The flags go down first, so no state counts as bound when the create calls receive this
    // context.
    blendStateBound = false;
    depthStencilStateBound = false;
    rasterizerStateBound = false;
    BlendStateGL blend;
    blend.createBlendState(*this, BlendStateDescription{});
    DepthStencilStateGL depthStencil;
    depthStencil.createDepthStencilState(*this, DepthStencilStateDescription{});
    RasterizerStateGL rasterizer;
    rasterizer.createRasterizerState(*this, RasterizerStateDescription{});
    resetBindingCache();
}

// The record flips y and the GL call flips it back. With a target 720 high, y = 100 and height =
// 50 record top = 720 - 150 = 570 and bottom = 720 - 100 = 620; GL then gets y = 720 - 620 = 100
// and height = 620 - 570 = 50.
void zge::RenderContextGL::setScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    const float targetHeight = renderTargetHeight;
    scissorRect.left = x;
    scissorRect.right = x + width;
    scissorRect.top = static_cast<int32_t>(targetHeight - static_cast<float>(y + height));
    scissorRect.bottom = static_cast<int32_t>(targetHeight - static_cast<float>(y));
    if (device) {
        // GL counts from the bottom-left again.
        glScissor(scissorRect.left, static_cast<GLint>(targetHeight) - scissorRect.bottom,
                  scissorRect.right - scissorRect.left, scissorRect.bottom - scissorRect.top);
    }
}

// With both programs forgotten, the next ShaderGL::bindShader calls useProgram again. boundProgram
// is kept, so an unchanged program still costs no GL call.
void zge::RenderContextGL::resetBindingCache() {
    dynamicVertexRing.reset();
    lastVertexProgram = nullptr;
    lastFragmentProgram = nullptr;
}

void zge::RenderContextGL::setSeparateVertexFormats(bool separate) {
    separateVertexFormats =
        separate && device &&
        (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_vertex_attrib_binding"));
    // Resetting buffer and stride makes the source look changed, so the early return in
    // _applyVertexSource does not keep attributes set up by the other path.
    for (auto& [key, layout] : inputLayoutCache) {
        layout->formatsSet = false;
        layout->sourceBuffer = 0;
        layout->sourceStride = 0;
    }
}

void zge::RenderContextGL::setVertexSource(uint32_t buffer, uint32_t stride, uint32_t offset) {
    vertexBuffer = buffer;
    vertexStride = stride;
    vertexOffset = offset;
}

void zge::RenderContextGL::setIndexSource(uint32_t buffer, uint32_t size, uint32_t offset) {
    indexBuffer = buffer;
    indexSize = size;
    indexOffset = offset;
}

// The vertex array is bound here and not at the draw, so what the draw sets afterwards lands in
// this layout's array. The context does not own the layout through this pointer; it must stay
// alive while draws use it.
void zge::RenderContextGL::setInputLayout(InputLayoutGL* layout) {
    inputLayout = layout;
    ++inputLayoutSets;
    if (device && layout != nullptr) {
        glBindVertexArray(layout->vertexArray);
    }
}

// ShaderGL restores the program from this record after its own glUseProgram calls, so other
// program changes must come through here to keep it true.
void zge::RenderContextGL::useProgram(uint32_t program) {
    if (program != boundProgram) {
        boundProgram = program;
        if (device) {
            glUseProgram(program);
        }
    }
}

namespace {

GLenum _topology(zge::PrimitiveMode mode) {
    switch (mode) {
    case zge::PrimitiveMode::TriangleStrip: return GL_TRIANGLE_STRIP;
    case zge::PrimitiveMode::LineList: return GL_LINES;
    case zge::PrimitiveMode::LineStrip: return GL_LINE_STRIP;
    default: return GL_TRIANGLES;
    }
}

// Size is in bytes; any value other than 1 or 4 is read as 16-bit indices.
GLenum _indexType(uint32_t size) {
    switch (size) {
    case 1: return GL_UNSIGNED_BYTE;
    case 4: return GL_UNSIGNED_INT;
    default: return GL_UNSIGNED_SHORT;
    }
}

struct AttributeFormat {
    GLint size;
    GLenum type;
};

// The flag turns normals and texture coordinates in opposite directions: true means signed bytes
// and unsigned shorts, false means unsigned bytes and signed shorts. As the callers normalize
// them, 65535 or 32767 respectively reads as a texture coordinate of 1.0.
AttributeFormat _attributeFormat(zge::VertexField field, bool signedNormals) {
    switch (field) {
    case zge::VertexField::POSITION: return {3, GL_FLOAT};
    case zge::VertexField::COLOR: return {4, GL_UNSIGNED_BYTE};
    case zge::VertexField::NORMAL:
        return {4, static_cast<GLenum>(signedNormals ? GL_BYTE : GL_UNSIGNED_BYTE)};
    case zge::VertexField::TEXCOORD_0:
    case zge::VertexField::TEXCOORD_1: break;
    }
    return {2, static_cast<GLenum>(signedNormals ? GL_UNSIGNED_SHORT : GL_SHORT)};
}

} // namespace

// Both draws call this only after checking that inputLayout is not null, and rely on
// setInputLayout having bound its vertex array.
void zge::RenderContextGL::_applyVertexSource() {
    InputLayoutGL& layout = *inputLayout;
    if (layout.sourceBuffer == vertexBuffer && layout.sourceOffset == vertexOffset &&
        layout.sourceStride == vertexStride) {
        return;
    }
    layout.sourceBuffer = vertexBuffer;
    layout.sourceOffset = vertexOffset;
    layout.sourceStride = vertexStride;
    // This is the level the layout was created under, so a later setFeatureLevel leaves cached
    // layouts as they are.
    const bool signedNormals = isAtLeast10_0(layout.featureLevel);
    if (separateVertexFormats) {
        if (!layout.formatsSet) {
            for (uint32_t i = 0; i < layout.attributeCount; ++i) {
                const InputLayoutGL::Attribute& a = layout.attributes[i];
                const AttributeFormat format = _attributeFormat(a.field, signedNormals);
                const GLboolean normalized = a.field == VertexField::POSITION ? GL_FALSE : GL_TRUE;
                glVertexAttribFormat(a.location, format.size, format.type, normalized, a.offset);
                glVertexAttribBinding(a.location, 0);
            }
            layout.formatsSet = true;
        }
        // Attribute offsets count from the start of a vertex here, so the buffer offset is given
        // separately. The pointer path below adds them: 1024 and 12 make 1036.
        glBindVertexBuffer(0, vertexBuffer, static_cast<GLintptr>(vertexOffset),
                           static_cast<GLsizei>(vertexStride));
        return;
    }
    // glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER, so this has to come
    // before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    for (uint32_t i = 0; i < layout.attributeCount; ++i) {
        const InputLayoutGL::Attribute& a = layout.attributes[i];
        const auto* pointer = reinterpret_cast<const void*>(static_cast<uintptr_t>(vertexOffset + a.offset));
        const AttributeFormat format = _attributeFormat(a.field, signedNormals);
        const GLboolean normalized = a.field == VertexField::POSITION ? GL_FALSE : GL_TRUE;
        glVertexAttribPointer(a.location, format.size, format.type, normalized,
                              static_cast<GLsizei>(vertexStride), pointer);
    }
}

void zge::RenderContextGL::draw(uint32_t vertexCount, uint32_t firstVertex) {
    ++drawCount;
    lastDraw = DrawRecord{false, vertexCount, firstVertex, 0};
    // The request is recorded before this test, so skipped draws show in drawCount but not in
    // drawnVertices. Program 0 is also what a ShaderGL that failed to link binds.
    if (!device || inputLayout == nullptr || boundProgram == 0 || vertexCount == 0) {
        return;
    }
    _applyVertexSource();
    drawnVertices += vertexCount;
    glDrawArrays(_topology(primitiveMode), static_cast<GLint>(firstVertex),
                 static_cast<GLsizei>(vertexCount));
}

void zge::RenderContextGL::drawIndexed(uint32_t indexCount, uint32_t firstIndex) {
    ++drawCount;
    lastDraw = DrawRecord{true, indexCount, firstIndex, indexSize};
    if (!device || inputLayout == nullptr || boundProgram == 0 || indexCount == 0 || indexBuffer == 0) {
        return;
    }
    _applyVertexSource();
    drawnVertices += indexCount;
    // The element buffer binding is part of the vertex array, so it is compared per layout and not
    // per context.
    if (inputLayout->elementBuffer != indexBuffer) {
        inputLayout->elementBuffer = indexBuffer;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    }
    // GL wants bytes: an indexOffset of 256 with firstIndex = 6 and 2-byte indices gives 256 + 12
    // = 268. Widening before the multiplication keeps the product from wrapping at 32 bits on
    // 64-bit builds.
    const uintptr_t offset = indexOffset + static_cast<uintptr_t>(firstIndex) * indexSize;
    glDrawElements(_topology(primitiveMode), static_cast<GLsizei>(indexCount), _indexType(indexSize),
                   reinterpret_cast<const void*>(offset));
}
