#pragma once

#include "Renderer/HAL/Base/InputLayoutKey.h"
#include "Renderer/HAL/Base/StateDescriptions.h"
#include "Renderer/HAL/Enums/FeatureLevel.h"
#include "Renderer/HAL/Enums/PrimitiveMode.h"
#include "Renderer/HAL/GL/BufferGL.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace zge {

class GLSurface;
class ShaderProgramGL;

// A vertex-array object made for one input layout key: which attribute
// locations read which fields, and the buffers last pointed at.
struct InputLayoutGL {
    struct Attribute {
        uint32_t location = 0;
        VertexField field = VertexField::POSITION;
        uint8_t offset = 0;
    };
    uint32_t vertexArray = 0;
    FeatureLevel featureLevel = FeatureLevel::Level_11_0;
    std::array<Attribute, kVertexFieldCount> attributes{};
    uint32_t attributeCount = 0;
    // The attributes' formats and binding 0 are set (with separate vertex
    // formats, once per vertex array).
    bool formatsSet = false;
    // What the attribute pointers and the element binding were last set to.
    uint32_t sourceBuffer = 0;
    uint32_t sourceOffset = 0;
    uint32_t sourceStride = 0;
    uint32_t elementBuffer = 0;
};

// Scissor rectangle in pixels with the origin at the top-left of the target.
struct ScissorRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const ScissorRect&) const = default;
};

struct Viewport {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float minDepth = 0.0f;
    float maxDepth = 1.0f;
};

// The one immediate render context of the GL back end. It owns the frame's
// target (the surface's default framebuffer, or a framebuffer of its own
// with a depth-stencil buffer for an offscreen surface), remembers what is
// bound so that equal binds are skipped, and owns the dynamic vertex ring
// and the input-layout cache.
//
// Without a device (before createDeviceResources, or on a machine without
// GL) the context keeps its records but makes no GL call, so that data files
// can be parsed headless. Frame thread only.
class RenderContextGL {
public:
    static constexpr int kConstantBufferSlots = 15;
    static constexpr uint32_t kDynamicRingSize = 0x100000;

    RenderContextGL();
    ~RenderContextGL();
    RenderContextGL(const RenderContextGL&) = delete;
    RenderContextGL& operator=(const RenderContextGL&) = delete;

    // Takes the surface's context (the surface outlives this context) and
    // sets the GL state the default state records describe. Without an
    // OpenGL 3.3 context there is no device and the feature level stays 9_1.
    void createDeviceResources(GLSurface& surface);
    // (Re)creates the frame's target at the nearest whole pixel size and sets
    // the viewport over it.
    void createWindowSizeDependentResources(float width, float height, float scaleX, float scaleY);
    void swapBuffers();
    // Nothing to give back under GL: a flush.
    void trim();
    void initDefaultStates();
    // x, y, width, height in pixels with the origin at the bottom-left.
    void setScissorRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void resetBindingCache();

    bool hasDevice() const { return device; }
    // The attribute formats live in the vertex array and a draw changes only
    // its buffer binding (GL 4.3 or ARB_vertex_attrib_binding).
    bool hasSeparateVertexFormats() const { return separateVertexFormats; }
    // Tests take the attribute-pointer path with false; every cached layout
    // sets its attributes again at its next draw.
    void setSeparateVertexFormats(bool separate);
    FeatureLevel getFeatureLevel() const { return featureLevel; }
    // Tests check the lower tiers' formats with this; the device stays.
    void setFeatureLevel(FeatureLevel level) { featureLevel = level; }
    float getRenderTargetWidth() const { return renderTargetWidth; }
    float getRenderTargetHeight() const { return renderTargetHeight; }
    float getCompositionScaleX() const { return compositionScaleX; }
    float getCompositionScaleY() const { return compositionScaleY; }
    // The frame's target size in whole pixels.
    int32_t getFramebufferWidth() const { return framebufferWidth; }
    int32_t getFramebufferHeight() const { return framebufferHeight; }
    uint32_t getFramebuffer() const { return framebuffer; }
    // Binds the frame's target again (the frame renderer does at its start).
    void bindFramebuffer();
    // Clears the chosen buffers of the bound target whatever the write masks
    // and the scissor are, and leaves those as they were. Counted also
    // without a device.
    void clearFrame(bool color, const std::array<float, 4>& rgba, bool depth, float depthValue, bool stencil,
                    int32_t stencilValue);
    uint64_t getClearCount() const { return clearCount; }
    const Viewport& getViewport() const { return viewport; }
    void setViewport(const Viewport& newViewport);
    // The scissor rectangle last set, top-left origin.
    const ScissorRect& getScissorRect() const { return scissorRect; }

    // The stencil reference used by depth-stencil states without their own.
    int32_t getStencilRef() const { return stencilRef; }
    void setStencilRef(int32_t ref) { stencilRef = ref; }

    // Draw set-up, recorded by the buffers and the input layouts and applied
    // at the draw.
    void setVertexSource(uint32_t buffer, uint32_t stride, uint32_t offset);
    void setIndexSource(uint32_t buffer, uint32_t indexSize, uint32_t offset);
    void setInputLayout(InputLayoutGL* layout);
    void setPrimitiveMode(PrimitiveMode mode) { primitiveMode = mode; }
    // Non-indexed and indexed draws; nothing is drawn without a device or an
    // input layout.
    void draw(uint32_t vertexCount, uint32_t firstVertex);
    void drawIndexed(uint32_t indexCount, uint32_t firstIndex);
    // What the last draw asked for, the draws so far, and the vertices the
    // draws that reached GL asked for: the count of a plain draw, the index
    // count of an indexed one (tests and benchmarks).
    struct DrawRecord {
        bool indexed = false;
        uint32_t count = 0;
        uint32_t first = 0;
        uint32_t indexSize = 0;
    };
    const DrawRecord& getLastDraw() const { return lastDraw; }
    uint64_t getDrawCount() const { return drawCount; }
    uint64_t getDrawnVertexCount() const { return drawnVertices; }
    uint64_t getInputLayoutSetCount() const { return inputLayoutSets; }

    // Makes `program` the bound one unless it is already.
    void useProgram(uint32_t program);
    uint32_t getBoundProgram() const { return boundProgram; }

    // Bind records of the state layer.
    BlendStateDescription lastBlendStateDescription;
    DepthStencilStateDescription lastDepthStencilStateDescription;
    RasterizerStateDescription lastRasterizerStateDescription;
    bool blendStateBound = false;
    bool depthStencilStateBound = false;
    bool rasterizerStateBound = false;
    InputLayoutKey lastInputLayoutKey{VertexFormat::EMPTY, 0};
    const ShaderProgramGL* lastVertexProgram = nullptr;
    const ShaderProgramGL* lastFragmentProgram = nullptr;
    BufferGL dynamicVertexRing;
    std::map<InputLayoutKey, std::unique_ptr<InputLayoutGL>> inputLayoutCache;
    // Uniform buffer bound on each binding point, per stage. GL shares the
    // binding points between the stages, so a buffer bound for one stage is
    // bound for both.
    std::array<uint32_t, kConstantBufferSlots> vertexConstantBuffers{};
    std::array<uint32_t, kConstantBufferSlots> fragmentConstantBuffers{};

private:
    void _releaseTarget();
    void _applyVertexSource();

    GLSurface* surface = nullptr;
    bool device = false;
    bool separateVertexFormats = false;
    FeatureLevel featureLevel = FeatureLevel::Level_9_1;
    float renderTargetWidth = 0.0f;
    float renderTargetHeight = 0.0f;
    float compositionScaleX = 0.0f;
    float compositionScaleY = 0.0f;
    int32_t framebufferWidth = 0;
    int32_t framebufferHeight = 0;
    uint32_t framebuffer = 0;
    uint32_t colorBuffer = 0;
    uint32_t depthStencilBuffer = 0;
    Viewport viewport;
    ScissorRect scissorRect;
    int32_t stencilRef = 0;

    uint32_t vertexBuffer = 0;
    uint32_t vertexStride = 0;
    uint32_t vertexOffset = 0;
    uint32_t indexBuffer = 0;
    uint32_t indexSize = 2;
    uint32_t indexOffset = 0;
    InputLayoutGL* inputLayout = nullptr;
    PrimitiveMode primitiveMode = PrimitiveMode::TriangleList;
    uint32_t boundProgram = 0;
    DrawRecord lastDraw;
    uint64_t drawCount = 0;
    uint64_t drawnVertices = 0;
    uint64_t clearCount = 0;
    uint64_t inputLayoutSets = 0;
};

} // namespace zge
