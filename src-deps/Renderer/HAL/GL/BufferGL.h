#pragma once

#include "Renderer/HAL/Enums/BufferType.h"

#include <cstdint>

namespace zge {

class RenderContextGL;

// One GL buffer object used as vertex or index buffer. Movable; owns the
// buffer object.
class BufferGL {
public:
    BufferGL() = default;
    ~BufferGL();
    BufferGL(BufferGL&& other) noexcept;
    BufferGL& operator=(BufferGL&& other) noexcept;
    BufferGL(const BufferGL&) = delete;
    BufferGL& operator=(const BufferGL&) = delete;

    // A buffer of stride x count bytes that draws read and nobody maps,
    // filled from `data` (left undefined when null).
    void createBuffer(RenderContextGL& context, uint32_t stride, const void* data, uint32_t count,
                      BufferType type);
    // A buffer of `size` bytes that is written through updateBuffer.
    void createDynamicBuffer(RenderContextGL& context, uint32_t size, BufferType type, const void* data);
    // Writes stride x count bytes at the write offset; a buffer smaller than
    // that is made anew with exactly that size and the data.
    void updateBuffer(RenderContextGL& context, uint32_t stride, const void* data, uint32_t count,
                      MapType mapType);
    // Makes this the vertex or index buffer of the next draw, from the write
    // offset.
    void bindBuffer(RenderContextGL& context) const;
    void reset();

    BufferType getBufferType() const { return bufferType; }
    uint32_t getStride() const { return stride; }
    uint32_t getCount() const { return count; }
    uint32_t getSize() const { return size; }
    uint32_t getWriteOffset() const { return writeOffset; }
    void setWriteOffset(uint32_t offset) { writeOffset = offset; }
    uint32_t getBufferObject() const { return buffer; }
    bool hasBuffer() const { return bufferType != BufferType::Empty; }
    // Index size in bytes chosen for an index buffer (1, 2 or 4).
    uint32_t getIndexSize() const { return indexSize; }
    // The map mode of the last update (tests).
    MapType getLastMapType() const { return lastMapType; }

private:
    bool _chooseIndexSize(uint32_t indexStride);
    void _release();

    BufferType bufferType = BufferType::Empty;
    uint32_t stride = 0;
    uint32_t count = 0;
    uint32_t size = 0;
    uint32_t buffer = 0;
    uint32_t indexSize = 0;
    uint32_t writeOffset = 0;
    MapType lastMapType = MapType::Write;
};

} // namespace zge
