/*
 * Builds and hands out a shared index buffer that turns groups of four vertices into two
 * triangles. A request above the current capacity doubles it until it fits and refills the whole
 * buffer; smaller requests return the buffer as it is. Resetting frees the buffer and makes the
 * next larger request rebuild it.
 */
#include "Renderer/QuadIndexBuffer.h"

#include <memory>
#include <vector>

zge::QuadIndexBuffer& zge::QuadIndexBuffer::get() {
    static const std::unique_ptr<QuadIndexBuffer> instance = std::make_unique<QuadIndexBuffer>();
    return *instance;
}

namespace {

template <typename Index>
std::vector<Index> _quadIndices(uint32_t capacity) {
    std::vector<Index> indices;
    indices.reserve(static_cast<size_t>(capacity / 4) * 6);
    for (uint32_t v = 0; v + 4 <= capacity; v += 4) {
        // The first quad gives 1, 2, 0 and 0, 2, 3: both triangles share the edge 0-2 and wind the
        // same way.
        for (uint32_t i : {v + 1, v + 2, v, v, v + 2, v + 3}) {
            indices.push_back(static_cast<Index>(i));
        }
    }
    return indices;
}

} // namespace

zge::BufferGL& zge::QuadIndexBuffer::getBuffer(RenderContextGL& context, uint32_t vertexCount) {
    if (capacity < vertexCount) {
        while (capacity < vertexCount) {
            capacity *= 2;
        }
        // Capacity is a power of two, so 32768 is the largest that uses two-byte indices.
        indexSize = capacity < 65536 ? 2 : 4;
        const uint32_t count = (capacity / 4) * 6;
        if (indexSize == 2) {
            const auto indices = _quadIndices<uint16_t>(capacity);
            buffer.createDynamicBuffer(context, count * 2, BufferType::Index, nullptr);
            buffer.updateBuffer(context, 2, indices.data(), count, MapType::WriteDiscard);
        } else {
            const auto indices = _quadIndices<uint32_t>(capacity);
            buffer.createDynamicBuffer(context, count * 4, BufferType::Index, nullptr);
            buffer.updateBuffer(context, 4, indices.data(), count, MapType::WriteDiscard);
        }
    }
    return buffer;
}

void zge::QuadIndexBuffer::reset() {
    buffer.reset();
    // One rather than zero, because doubling zero would never end the growth loop.
    capacity = 1;
    indexSize = 0;
}
