#pragma once

#include "Renderer/HAL/Base/VertexFormat.h"
#include "Renderer/HAL/Enums/PrimitiveMode.h"
#include "Renderer/HAL/GL/BufferGL.h"

#include <cstdint>

namespace zge {

class RenderMaterial;

// What every renderer draws through. A mesh either owns GPU buffers built
// once from a block of vertices followed by indices, or, when temporary,
// points at caller-owned vertices that each draw streams through the render
// context's dynamic ring. Movable, not copyable.
class Mesh {
public:
    Mesh() = default;
    // `data` holds vertexCount vertices of the format, then indexCount
    // indices of indexSize bytes. A temporary mesh keeps the pointer (the
    // caller keeps the data alive while the mesh is drawn); any other mesh
    // copies the data into its buffers and is empty when that fails.
    Mesh(const VertexFormat& format, uint32_t vertexCount, uint32_t indexCount, uint8_t indexSize,
         PrimitiveMode mode, const uint8_t* data, bool temporary);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    void reset();
    // Draws with the material (nothing without one): `first` is the first
    // vertex, or the first index of an indexed draw; `count` vertices or
    // indices, 0 for all.
    void render(const RenderMaterial* material, uint32_t first = 0, uint32_t count = 0) const;

    bool isEmpty() const { return vertexCount == 0 && temporaryData == nullptr; }
    bool isTemporary() const { return temporaryData != nullptr; }
    uint32_t getVertexCount() const { return vertexCount; }
    uint32_t getIndexCount() const { return indexCount; }
    uint8_t getIndexSize() const { return indexSize; }
    PrimitiveMode getPrimitiveMode() const { return primitiveMode; }
    const VertexFormat& getVertexFormat() const { return vertexFormat; }
    const BufferGL& getVertexBuffer() const { return vertexBuffer; }
    const BufferGL& getIndexBuffer() const { return indexBuffer; }

private:
    bool _load(const uint8_t* data);

    uint32_t indexCount = 0;
    uint32_t vertexCount = 0;
    PrimitiveMode primitiveMode = PrimitiveMode::None;
    VertexFormat vertexFormat = VertexFormat::EMPTY;
    uint8_t indexSize = 0;
    BufferGL vertexBuffer;
    BufferGL indexBuffer;
    const uint8_t* temporaryData = nullptr;
};

} // namespace zge
