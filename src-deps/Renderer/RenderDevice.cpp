/*
 * Owns the render context and hands out ids for shader input lists. An id is the list's position
 * in the registry, which only grows until the device is destroyed, so ids stay valid.
 */
#include "Renderer/RenderDevice.h"

zge::RenderDevice::RenderDevice() : immediateContext(std::make_unique<RenderContextGL>()) {}

zge::RenderDevice::~RenderDevice() {
    immediateContext.reset();
    shaderInputRegistry.clear();
}

zge::RenderContextGL* zge::RenderDevice::getRenderContext() {
    ZGE_ASSERT(immediateContext != nullptr, "Immediate context doesn't exist anymore!");
    return immediateContext.get();
}

const zge::RenderContextGL* zge::RenderDevice::getRenderContextAsConst() const {
    ZGE_ASSERT(immediateContext != nullptr, "Immediate context doesn't exist anymore!");
    return immediateContext.get();
}

void zge::RenderDevice::destroyRenderContext() {
    immediateContext.reset();
}

int32_t zge::RenderDevice::registerShaderInputs(const ShaderInputList& inputs) {
    // Equal means the same pairs in the same order; a reordered list gets its own id.
    for (size_t i = 0; i < shaderInputRegistry.size(); ++i) {
        if (shaderInputRegistry[i] == inputs) {
            return static_cast<int32_t>(i);
        }
    }
    shaderInputRegistry.push_back(inputs);
    return static_cast<int32_t>(shaderInputRegistry.size() - 1);
}

const zge::ShaderInputList* zge::RenderDevice::getShaderInputs(int32_t id) const {
    if (id < 0 || static_cast<size_t>(id) >= shaderInputRegistry.size()) {
        return nullptr;
    }
    // Points into the vector, so a later registration that reallocates it leaves this pointer
    // dangling.
    return &shaderInputRegistry[static_cast<size_t>(id)];
}

bool zge::RenderDevice::isGLAvailable() {
    if (!hasInstance()) {
        return false;
    }
    const RenderDevice* device = getInstance();
    // Reads the member directly, since getRenderContext would raise its assertion once the context
    // is gone.
    return device->immediateContext != nullptr && device->immediateContext->hasDevice();
}
