#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "Renderer/HAL/GL/BufferGL.h"

#include <cstdint>

namespace zge {

class RenderContextGL;

// The one index buffer that every quad-list mesh without indices of its own
// is drawn through: quads of four vertices as two triangles each. It grows
// by doubling to the largest vertex count drawn so far and is rebuilt after
// a suspension. Frame thread only.
class QuadIndexBuffer : public AppPlatformListener {
public:
    // The shared instance, made (and registered with the platform) on first
    // use.
    static QuadIndexBuffer& get();

    // The buffer covering `vertexCount` vertices; its index size is
    // getIndexSize().
    BufferGL& getBuffer(RenderContextGL& context, uint32_t vertexCount);
    uint32_t getCapacity() const { return capacity; }
    uint32_t getIndexSize() const { return indexSize; }

    void onAppSuspended() override { reset(); }
    void reset();

private:
    BufferGL buffer;
    uint32_t capacity = 1;
    uint32_t indexSize = 0;
};

} // namespace zge
