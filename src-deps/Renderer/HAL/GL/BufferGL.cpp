/*
 * Owns one GL buffer object and keeps its type, stride, count and write offset beside it. Storage
 * is allocated by one of the create methods, refilled by mapping it in updateBuffer, and handed to
 * the context by bindBuffer for the next draw. Updating and binding use the same write offset, so
 * a caller that appends data sets the offset before the update and leaves it until the bind.
 * Without a device the bookkeeping still runs and only the GL calls are left out.
 */
#include "Renderer/HAL/GL/BufferGL.h"

#include "Renderer/Assert.h"
#include "Renderer/HAL/GL/GLCheck.h"
#include "Renderer/HAL/GL/RenderContextGL.h"
#include "Renderer/RenderDevice.h"

#include <epoxy/gl.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

// Empty is refused as well, so the create methods return before they touch the buffer they hold.
bool _knownType(zge::BufferType type) {
    if (type == zge::BufferType::Vertex || type == zge::BufferType::Index) {
        return true;
    }
    ZGE_ASSERT(false, "Unknown bufferType: " + std::to_string(static_cast<int>(type)));
    return false;
}

} // namespace

zge::BufferGL::~BufferGL() {
    _release();
}

zge::BufferGL::BufferGL(BufferGL&& other) noexcept {
    *this = std::move(other);
}

zge::BufferGL& zge::BufferGL::operator=(BufferGL&& other) noexcept {
    // Swapping passes the old GL buffer to the other object, whose destructor then deletes it. In
    // the move constructor this object starts with its default values, so the source ends up
    // empty.
    std::swap(bufferType, other.bufferType);
    std::swap(stride, other.stride);
    std::swap(count, other.count);
    std::swap(size, other.size);
    std::swap(buffer, other.buffer);
    std::swap(indexSize, other.indexSize);
    std::swap(writeOffset, other.writeOffset);
    std::swap(lastMapType, other.lastMapType);
    return *this;
}

// Accepts one, two or four bytes an index. A refused stride leaves indexSize unchanged, and the
// callers return before changing anything else.
bool zge::BufferGL::_chooseIndexSize(uint32_t indexStride) {
    if (indexStride == 1 || indexStride == 2 || indexStride == 4) {
        indexSize = indexStride;
        return true;
    }
    ZGE_ASSERT(false, "Bad stride for index buffer: " + std::to_string(indexStride));
    return false;
}

void zge::BufferGL::_release() {
    if (buffer != 0) {
        // The name is forgotten either way, but the delete call needs a usable GL.
        if (RenderDevice::isGLAvailable()) {
            glDeleteBuffers(1, &buffer);
        }
        buffer = 0;
    }
}

void zge::BufferGL::createBuffer(RenderContextGL& context, uint32_t newStride, const void* data,
                                 uint32_t newCount, BufferType type) {
    if (!_knownType(type)) {
        return;
    }
    // Checked before the release, so a refused stride leaves the present buffer and its contents
    // in place.
    if (type == BufferType::Index && !_chooseIndexSize(newStride)) {
        return;
    }
    _release();
    const uint64_t bytes = static_cast<uint64_t>(newStride) * newCount;
    if (context.hasDevice()) {
        glGenBuffers(1, &buffer);
        // Created through a neutral target: binding the element target would
        // change the bound vertex array's index buffer.
        glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
        checkGLError("createBuffer");
    }
    size = static_cast<uint32_t>(bytes);
    stride = newStride;
    count = newCount;
    bufferType = type;
    writeOffset = 0;
}

void zge::BufferGL::createDynamicBuffer(RenderContextGL& context, uint32_t newSize, BufferType type,
                                        const void* data) {
    if (!_knownType(type)) {
        return;
    }
    _release();
    if (context.hasDevice()) {
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
        glBufferData(GL_COPY_WRITE_BUFFER, newSize, data, GL_DYNAMIC_DRAW);
        checkGLError("createDynamicBuffer");
    }
    size = newSize;
    // Only the byte size is known here; the next updateBuffer sets stride and count.
    stride = 0;
    count = 0;
    bufferType = type;
    writeOffset = 0;
}

void zge::BufferGL::updateBuffer(RenderContextGL& context, uint32_t newStride, const void* data,
                                 uint32_t newCount, MapType mapType) {
    if (bufferType == BufferType::Index && !_chooseIndexSize(newStride)) {
        return;
    }
    GLbitfield access = 0;
    // Read asks for write access too, because the data is copied into the mapping in each mode.
    // WriteDiscard invalidates the whole buffer, so bytes outside the written range are lost as
    // well. WriteNoOverwrite does not wait for queued draws, so the caller must point the write
    // offset at bytes that no pending draw reads.
    switch (mapType) {
    case MapType::Read: access = GL_MAP_READ_BIT | GL_MAP_WRITE_BIT; break;
    case MapType::Write: access = GL_MAP_WRITE_BIT; break;
    case MapType::WriteDiscard: access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT; break;
    case MapType::WriteNoOverwrite: access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT; break;
    default: ZGE_ASSERT(false, "Unknown mapType: " + std::to_string(static_cast<int>(mapType))); return;
    }
    lastMapType = mapType;
    const uint64_t bytes = static_cast<uint64_t>(newStride) * newCount;
    // For example, 20 elements of 16 bytes need 320 bytes; a buffer of 256 is replaced by one of
    // 320 and the write offset goes back to 0.
    if (size < bytes) {
        // Made anew around the data, which then starts at offset 0.
        const BufferType type = bufferType;
        createDynamicBuffer(context, static_cast<uint32_t>(bytes), type, data);
    } else if (bytes > 0 && writeOffset + bytes <= size && context.hasDevice()) {
        glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
        void* mapped =
            glMapBufferRange(GL_COPY_WRITE_BUFFER, writeOffset, static_cast<GLsizeiptr>(bytes), access);
        checkGLError("updateBuffer");
        if (mapped != nullptr) {
            std::memcpy(mapped, data, bytes);
            glUnmapBuffer(GL_COPY_WRITE_BUFFER);
        }
    }
    // Set after the branch, because createDynamicBuffer clears both.
    stride = newStride;
    count = newCount;
}

void zge::BufferGL::bindBuffer(RenderContextGL& context) const {
    // An index buffer passes the checked index size where a vertex buffer passes its stride. An
    // Empty buffer has nothing to bind and raises.
    switch (bufferType) {
    case BufferType::Vertex: context.setVertexSource(buffer, stride, writeOffset); break;
    case BufferType::Index: context.setIndexSource(buffer, indexSize, writeOffset); break;
    default: ZGE_ASSERT(false, "Unknown bufferType: " + std::to_string(static_cast<int>(bufferType))); break;
    }
}

void zge::BufferGL::reset() {
    _release();
    stride = 0;
    count = 0;
    size = 0;
    writeOffset = 0;
    // With the type Empty, hasBuffer is false and binding raises until a create method has run
    // again.
    bufferType = BufferType::Empty;
}
