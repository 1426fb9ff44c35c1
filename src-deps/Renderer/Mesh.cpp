/*
 * Uploads a vertex and index block into GL buffers once, or streams caller-owned vertices anew for
 * each draw, and issues the draw call for both kinds. The constructor either stores the pointer or
 * runs _load. Later, render binds the vertices, refreshes the two constant buffers, has the
 * material bind its states and program, and then picks a plain or an indexed draw. Temporary
 * meshes share the context's dynamicVertexRing and its write offset, while quad lists without
 * their own index buffer share QuadIndexBuffer.
 */
#include "Renderer/Mesh.h"

#include "Renderer/GlobalConstantBufferManager.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/QuadIndexBuffer.h"
#include "Renderer/RenderDevice.h"
#include "Renderer/RenderMaterial.h"

#include <utility>

zge::Mesh::Mesh(const VertexFormat& format, uint32_t vertices, uint32_t indices, uint8_t bytesPerIndex,
                PrimitiveMode mode, const uint8_t* data, bool temporary)
    : indexCount(indices), vertexCount(vertices), primitiveMode(mode), vertexFormat(format),
      indexSize(bytesPerIndex) {
    if (temporary) {
        temporaryData = data;
    } else if (!_load(data)) {
        // The initialisers have already set the counts, so a refused load must clear them or the
        // mesh would report vertices it has no buffer for.
        reset();
    }
}

// The default member initialisers make this an empty mesh first, so the swap in the assignment
// hands empty buffers to the source.
zge::Mesh::Mesh(Mesh&& other) noexcept {
    *this = std::move(other);
}

zge::Mesh& zge::Mesh::operator=(Mesh&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    // Buffers are swapped while the other fields are taken. After an assignment the source holds
    // this mesh's old buffers until it is reset or destroyed, although its counts are already
    // zero.
    std::swap(vertexBuffer, other.vertexBuffer);
    std::swap(indexBuffer, other.indexBuffer);
    indexCount = std::exchange(other.indexCount, 0);
    vertexCount = std::exchange(other.vertexCount, 0);
    primitiveMode = std::exchange(other.primitiveMode, PrimitiveMode::None);
    vertexFormat = std::exchange(other.vertexFormat, VertexFormat::EMPTY);
    indexSize = std::exchange(other.indexSize, 0);
    temporaryData = std::exchange(other.temporaryData, nullptr);
    return *this;
}

zge::Mesh::~Mesh() {
    reset();
}

void zge::Mesh::reset() {
    vertexBuffer.reset();
    indexBuffer.reset();
    indexCount = 0;
    vertexCount = 0;
    indexSize = 0;
    primitiveMode = PrimitiveMode::None;
    vertexFormat = VertexFormat::EMPTY;
    temporaryData = nullptr;
}

bool zge::Mesh::_load(const uint8_t* data) {
    // Fewer than three vertices are refused whatever the primitive mode. Temporary meshes never
    // come through here, so render repeats the format check.
    if (data == nullptr || vertexCount <= 2 || primitiveMode == PrimitiveMode::None ||
        vertexFormat == VertexFormat::EMPTY) {
        return false;
    }
    RenderDevice* device = RenderDevice::getInstance();
    RenderContextGL* context = device != nullptr ? device->getRenderContext() : nullptr;
    if (context == nullptr) {
        return false;
    }
    vertexBuffer.createBuffer(*context, vertexFormat.stride, data, vertexCount, BufferType::Vertex);
    if (indexCount != 0) {
        // Indices start right behind the vertices: 4 vertices of stride 24 put them at byte 96.
        // The cast widens the product before it is added to the pointer.
        indexBuffer.createBuffer(*context, indexSize,
                                 data + static_cast<size_t>(vertexCount) * vertexFormat.stride, indexCount,
                                 BufferType::Index);
    }
    return true;
}

void zge::Mesh::render(const RenderMaterial* material, uint32_t first, uint32_t count) const {
    GlobalConstantBuffers* constants = GlobalConstantBuffers::getInstance();
    RenderDevice* device = RenderDevice::getInstance();
    RenderContextGL* context = device != nullptr ? device->getRenderContext() : nullptr;
    if (constants == nullptr || context == nullptr || material == nullptr) {
        return;
    }
    const bool hasVertices = vertexBuffer.hasBuffer() && vertexCount != 0;
    if ((!hasVertices && temporaryData == nullptr) || vertexFormat == VertexFormat::EMPTY) {
        return;
    }
    // Indices of a temporary mesh are never uploaded: drawing it indexed
    // would read whatever index buffer is bound, so it is not drawn.
    if (temporaryData != nullptr && indexCount != 0 && primitiveMode != PrimitiveMode::QuadList) {
        return;
    }
    if (temporaryData != nullptr) {
        BufferGL& ring = context->dynamicVertexRing;
        if (!ring.hasBuffer()) {
            ring.createDynamicBuffer(*context, RenderContextGL::kDynamicRingSize, BufferType::Vertex,
                                     nullptr);
        }
        const uint32_t n = count != 0 ? count : vertexCount;
        const uint32_t bytes = n * vertexFormat.stride;
        MapType mode = MapType::WriteNoOverwrite;
        // The sum is taken in 64 bits so that it cannot wrap. With a ring of 1000 bytes and the
        // offset at 900, 200 more bytes give 1100, so writing restarts at 0 and discards the old
        // contents; otherwise the data is appended without overwriting.
        if (static_cast<uint64_t>(ring.getWriteOffset()) + bytes > ring.getSize()) {
            ring.setWriteOffset(0);
            mode = MapType::WriteDiscard;
        }
        ring.updateBuffer(*context, vertexFormat.stride, temporaryData, n, mode);
        ring.bindBuffer(*context);
        // Advanced only after the update and the bind, which both need the offset at the start of
        // this data. The next temporary draw then appends behind it.
        ring.setWriteOffset(ring.getWriteOffset() + bytes);
    } else {
        vertexBuffer.bindBuffer(*context);
    }
    constants->worldConstants.refreshWorldConstants(*context);
    constants->shaderConstants.refreshShaderConstants(*context);
    material->use(*context, vertexFormat);

    // A temporary mesh draws from the start of the ring's new data.
    const uint32_t firstDrawn = temporaryData != nullptr ? 0 : first;
    if (indexCount == 0 && primitiveMode != PrimitiveMode::QuadList) {
        context->setPrimitiveMode(primitiveMode);
        context->draw(count != 0 ? count : vertexCount, firstDrawn);
        return;
    }
    uint32_t n = count;
    if (indexCount != 0 && temporaryData == nullptr) {
        indexBuffer.bindBuffer(*context);
    } else if (primitiveMode == PrimitiveMode::QuadList) {
        // Sized for the whole mesh rather than for `count`, so a draw starting at a later quad is
        // covered too. With a count of 0, 10 vertices give 10 / 4 = 2 quads and 12 indices; the
        // two spare vertices are not drawn.
        QuadIndexBuffer::get().getBuffer(*context, vertexCount).bindBuffer(*context);
        if (count == 0) {
            n = (vertexCount / 4) * 6;
        }
    }
    if (n == 0) {
        n = indexCount;
    }
    // Quads are triangle lists through the shared indices.
    context->setPrimitiveMode(primitiveMode == PrimitiveMode::QuadList ? PrimitiveMode::TriangleList
                                                                       : primitiveMode);
    context->drawIndexed(n, first);
}
