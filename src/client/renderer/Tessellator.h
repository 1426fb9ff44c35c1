#pragma once

#include "Core/Debug/MemoryTracker.h"
#include "Core/Math/Color.h"
#include "Renderer/HAL/Base/VertexFormat.h"
#include "Renderer/HAL/Enums/FeatureLevel.h"
#include "Renderer/HAL/Enums/PrimitiveMode.h"
#include "Renderer/Matrix.h"
#include "Renderer/Mesh.h"

#include <array>
#include <cstdint>
#include <vector>

class MaterialPtr;

// The immediate-mode vertex builder: begin a batch with a primitive mode,
// set the current colour, normal and texture coordinates, emit vertices,
// optionally add triangle indices, then draw the batch at once or turn it
// into a mesh. Vertices are packed straight into the GPU layout; the batch's
// format is fixed by the attributes set before its first vertex. A
// tessellator belongs to one thread; the shared one to the frame thread.
class Tessellator : public MemoryTracker {
public:
    // The one the renderers share.
    static Tessellator instance;

    Tessellator();

    void begin(zge::PrimitiveMode mode, int reserveVertices = 0);
    void color(const Color& color);
    void color(float r, float g, float b, float a);
    // Each channel 0..255, alpha 255.
    void color(int r, int g, int b);
    void normal(float x, float y, float z);
    void tex(float u, float v);
    void tex1(float u, float v);
    void vertex(float x, float y, float z);
    void vertexUV(float x, float y, float z, float u, float v) {
        tex(u, v);
        vertex(x, y, z);
    }

    // Starts the indices of the batch; all vertices are written before.
    // `count` 0 in the quad mode reserves six per four vertices.
    void beginIndices(int count = 0);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles over the quad from `first`; `flipped` splits it along
    // the other diagonal.
    void quad(uint32_t first, bool flipped);

    // The batch as a mesh: temporary (reading this tessellator's bytes, the
    // batch kept open for the caller to reset) with keepData, else a mesh
    // with its own buffers and the batch reset.
    zge::Mesh end(bool keepData = false);
    // Draws the batch at once through the dynamic ring and resets it.
    void draw(const MaterialPtr& material);
    void resetBatch();
    // resetBatch, and the vertex and index bytes' storage is given back.
    void releaseStorage();

    std::pair<int32_t, int32_t> getStats() const override;

    // The packing of the GPU layout at a feature level.
    static std::array<uint8_t, 4> packNormal(float x, float y, float z, zge::FeatureLevel level);
    static uint16_t packTexCoord(float u, zge::FeatureLevel level);
    static uint32_t packColor(float r, float g, float b, float a);

    bool isActive() const { return active; }
    uint32_t getVertexCount() const { return vertexCount; }
    uint32_t getIndexCount() const { return indexCount; }
    uint32_t getIndexSize() const { return indexSize; }
    const zge::VertexFormat& getVertexFormat() const { return vertexFormat; }
    zge::PrimitiveMode getPrimitiveMode() const { return primitiveMode; }
    const std::vector<uint8_t>& getData() const { return data; }

    // Set directly by renderers around their calls; begin does not reset
    // them.
    glm::vec3 offset{0.0f};
    float scale = 1.0f;
    glm::vec2 stretch{1.0f};
    bool transformEnabled = false;
    zge::Matrix transform;
    bool noColor = false;
    bool keepBatchOpen = false;

private:
    void _enable(zge::VertexField field);
    zge::FeatureLevel _featureLevel() const;
    // The feature level, asked once per batch.
    zge::FeatureLevel _batchLevel() {
        if (!levelKnown) {
            batchLevel = _featureLevel();
            levelKnown = true;
        }
        return batchLevel;
    }

    std::vector<uint8_t> data;
    bool indexMode = false;
    uint32_t indexSize = 0;
    uint32_t indexCount = 0;
    zge::VertexFormat vertexFormat = zge::VertexFormat::EMPTY;
    int reserveVertices = 0;
    glm::vec2 uv0{0.0f};
    glm::vec2 uv1{0.0f};
    uint32_t currentColor = 0;
    std::array<uint8_t, 4> currentNormal{};
    uint32_t vertexCount = 0;
    bool active = false;
    bool levelKnown = false;
    zge::FeatureLevel batchLevel = zge::FeatureLevel::Level_11_0;
    zge::PrimitiveMode primitiveMode = zge::PrimitiveMode::None;
};
