#pragma once

#include "Renderer/HAL/Base/ConstantBufferContainerBase.h"

#include <cstddef>
#include <cstdint>

namespace zge {

class RenderContextGL;

// A constant buffer as a GL uniform buffer: the shadow copy of the base,
// uploaded whole.
class ConstantBufferContainerGL : public ConstantBufferContainerBase {
public:
    static constexpr uint32_t kVertexStage = 1;
    static constexpr uint32_t kFragmentStage = 2;

    ~ConstantBufferContainerGL() override;

    // Makes the uniform buffer. A second call raises "Don't reallocate
    // constant buffers, this is probably unintended" and makes it anew.
    void createConstantBuffer(RenderContextGL& context);
    // The writable bytes of the whole buffer (null without a device), then
    // the end of the update; misuse raises the assertions of the pair.
    uint8_t* beginConstantBufferUpdate(RenderContextGL& context);
    void endConstantBufferUpdate(RenderContextGL& context);
    // Uploads the shadow copy when a constant is dirty, then counts every
    // constant clean.
    void sync(RenderContextGL& context);
    // Binds the buffer at the binding point for the stages of the mask,
    // unless the context's slot holds it already.
    void bindConstantBuffer(RenderContextGL& context, uint32_t slot, uint32_t stageMask) const;

    bool isCreated() const { return created; }
    uint32_t getBufferObject() const { return buffer; }
    // Uploads so far (tests and benchmarks).
    uint64_t getUploadCount() const { return uploads; }

private:
    uint32_t buffer = 0;
    // Bytes the driver allocated for the buffer at its creation.
    size_t capacity = 0;
    bool created = false;
    uint64_t uploads = 0;
};

} // namespace zge
