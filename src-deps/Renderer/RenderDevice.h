#pragma once

#include "Renderer/HAL/Enums/VertexField.h"
#include "Renderer/HAL/GL/RenderContextGL.h"
#include "Renderer/Singleton.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace zge {

// The ordered (field, attribute location) pairs one vertex program reads.
using ShaderInputList = std::vector<std::pair<VertexField, uint32_t>>;

// The process-wide render device: the registry of vertex programs' input
// lists and the one immediate render context.
class RenderDevice : public Singleton<RenderDevice> {
public:
    RenderDevice();
    ~RenderDevice();

    // The immediate context. After it was torn down the assertion
    // "Immediate context doesn't exist anymore!" is raised and the result is
    // null.
    RenderContextGL* getRenderContext();
    const RenderContextGL* getRenderContextAsConst() const;
    // Destroys the immediate context (the device is being torn down).
    void destroyRenderContext();

    // The id of an equal list already registered, else the list's new id.
    int32_t registerShaderInputs(const ShaderInputList& inputs);
    // The list of that id, or null for an id outside the registry.
    const ShaderInputList* getShaderInputs(int32_t id) const;

    // True while a render device exists whose context has a GL device: GL
    // objects may be made and deleted.
    static bool isGLAvailable();

private:
    std::vector<ShaderInputList> shaderInputRegistry;
    std::unique_ptr<RenderContextGL> immediateContext;
};

} // namespace zge
