/*
 * Checks meshes and the buffers under them on a GL device: which meshes stay empty, what a move
 * transfers, how quads become indexed triangles and how temporary meshes stream through the
 * context's dynamic vertex ring. A mesh built with the last argument false keeps its own vertex
 * buffer, while a temporary one writes its vertices to the ring when rendered, so the ring is
 * inspected after a render call. Results are read from the context's counters and last draw, from
 * GL buffers or from drawn pixels.
 */
#include "Renderer/Mesh.h"

#include "Renderer/RenderMaterial.h"
#include "support/GLTestEnvironment.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using zge::BufferType;
using zge::MapType;
using zge::Mesh;
using zge::PrimitiveMode;
using zge::VertexField;
using zge::VertexFormat;

VertexFormat positionFormat() {
    VertexFormat format;
    format.enableField(VertexField::POSITION);
    return format;
}

class MeshTest : public GLTestEnvironment {
protected:
    // The base class has to go first: building the material also loads its shader pair, which
    // needs the device. The parent is a default material, so just the two shader paths are set.
    void SetUp() override {
        GLTestEnvironment::SetUp();
        Json::Value definition;
        definition["vertexShader"] = "shaders/position.vertex";
        definition["fragmentShader"] = "shaders/current_color.fragment";
        material = zge::RenderMaterial(definition, zge::RenderMaterial());
        ASSERT_NE(material.shader, nullptr);
    }

    zge::RenderMaterial material;
};

TEST_F(MeshTest, MeshesThatCannotBeDrawnAreEmpty) {
    const std::vector<float> vertices(3 * 8, 0.0f);
    const auto* data = reinterpret_cast<const uint8_t*>(vertices.data());
    // Each of these four differs in one argument from a mesh that could be drawn: too few vertices
    // for a triangle, no primitive mode, no vertex format, no data.
    const Mesh twoVertices(positionFormat(), 2, 0, 0, PrimitiveMode::TriangleList, data, false);
    const Mesh noMode(positionFormat(), 8, 0, 0, PrimitiveMode::None, data, false);
    const Mesh noFormat(VertexFormat::EMPTY, 8, 0, 0, PrimitiveMode::TriangleList, data, false);
    const Mesh noData(positionFormat(), 8, 0, 0, PrimitiveMode::TriangleList, nullptr, false);
    const uint64_t draws = context->getDrawCount();
    const uint64_t drawn = context->getDrawnVertexCount();
    for (const Mesh* mesh : {&twoVertices, &noMode, &noFormat, &noData}) {
        EXPECT_TRUE(mesh->isEmpty());
        EXPECT_EQ(mesh->getVertexFormat(), VertexFormat::EMPTY);
        // Rendering an empty mesh is allowed and must return without a draw; both counters are
        // compared after the loop.
        mesh->render(&material);
    }
    EXPECT_EQ(context->getDrawCount(), draws);
    EXPECT_EQ(context->getDrawnVertexCount(), drawn);

    const Mesh triangles(positionFormat(), 3, 0, 0, PrimitiveMode::TriangleList, data, false);
    EXPECT_FALSE(triangles.isEmpty());
    triangles.render(&material);
    EXPECT_FALSE(context->getLastDraw().indexed);
    EXPECT_EQ(context->getLastDraw().count, 3u);
    EXPECT_EQ(context->getDrawnVertexCount(), drawn + 3);
}

TEST_F(MeshTest, MovingTakesTheBuffers) {
    const std::vector<float> vertices(3 * 4, 0.0f);
    Mesh mesh(positionFormat(), 4, 0, 0, PrimitiveMode::TriangleStrip,
              reinterpret_cast<const uint8_t*>(vertices.data()), false);
    // Read before the move, since the source gives up its buffer.
    const uint32_t buffer = mesh.getVertexBuffer().getBufferObject();
    ASSERT_NE(buffer, 0u);
    Mesh moved(std::move(mesh));
    EXPECT_EQ(moved.getVertexBuffer().getBufferObject(), buffer);
    EXPECT_EQ(moved.getVertexCount(), 4u);
    // The source has to end as a valid empty mesh, not merely lose its buffer.
    EXPECT_TRUE(mesh.isEmpty());
    EXPECT_EQ(mesh.getVertexFormat(), VertexFormat::EMPTY);
}

TEST_F(MeshTest, TemporaryQuadsDrawThroughTheQuadIndexBuffer) {
    const std::vector<float> vertices(3 * 8, 0.0f);
    const Mesh quads(positionFormat(), 8, 0, 0, PrimitiveMode::QuadList,
                     reinterpret_cast<const uint8_t*>(vertices.data()), true);
    const uint64_t drawn = context->getDrawnVertexCount();
    quads.render(&material);
    EXPECT_TRUE(context->getLastDraw().indexed);
    // Eight vertices make two quads, each drawn as two triangles.
    EXPECT_EQ(context->getLastDraw().count, 12u);
    // Six indices for each of the two quads.
    EXPECT_EQ(context->getDrawnVertexCount(), drawn + 12);
    // Two-byte indices are enough for so few vertices.
    EXPECT_EQ(context->getLastDraw().indexSize, 2u);
    EXPECT_EQ(context->dynamicVertexRing.getSize(), zge::RenderContextGL::kDynamicRingSize);
    // Eight vertices of 12 bytes, written from the start of the ring: 96.
    EXPECT_EQ(context->dynamicVertexRing.getWriteOffset(), 8u * 12u);
}

// Meshes of one format share a vertex layout; each draw reads its own
// buffer from its own offset (temporary meshes sit in the ring behind each
// other) with every attribute where the format puts it.
TEST_F(MeshTest, MeshesOfOneFormatEachDrawTheirOwnVertices) {
    // Has to match the format byte for byte: 12 bytes of position, then 4 of colour. The two size
    // checks below guard this, as the vertices are passed on as raw bytes.
    struct Vertex {
        float x, y, z;
        uint8_t r, g, b, a;
    };
    static_assert(sizeof(Vertex) == 16);
    VertexFormat format = positionFormat();
    format.enableField(VertexField::COLOR);
    ASSERT_EQ(format.stride, sizeof(Vertex));
    // A quad over a quarter of the frame, counter-clockwise.
    const auto quad = [](float x0, float y0, uint8_t r, uint8_t g, uint8_t b) {
        const float x1 = x0 + 1.0f;
        const float y1 = y0 + 1.0f;
        return std::vector<Vertex>{{x0, y0, 0.0f, r, g, b, 255},
                                   {x1, y0, 0.0f, r, g, b, 255},
                                   {x1, y1, 0.0f, r, g, b, 255},
                                   {x0, y1, 0.0f, r, g, b, 255}};
    };
    const auto bytes = [](const std::vector<Vertex>& vertices) {
        return reinterpret_cast<const uint8_t*>(vertices.data());
    };
    Json::Value definition;
    definition["vertexShader"] = "shaders/color.vertex";
    definition["fragmentShader"] = "shaders/color.fragment";
    const zge::RenderMaterial colours(definition, zge::RenderMaterial());
    ASSERT_NE(colours.shader, nullptr);

    const std::vector<Vertex> red = quad(-1.0f, -1.0f, 255, 0, 0);
    const std::vector<Vertex> green = quad(0.0f, -1.0f, 0, 255, 0);
    const std::vector<Vertex> blue = quad(-1.0f, 0.0f, 0, 0, 255);
    const std::vector<Vertex> white = quad(0.0f, 0.0f, 255, 255, 255);
    // These two are made before the switch below, so the same static buffers must draw right under
    // both layout paths.
    const Mesh first(format, 4, 0, 0, PrimitiveMode::QuadList, bytes(red), false);
    const Mesh second(format, 4, 0, 0, PrimitiveMode::QuadList, bytes(green), false);
    // The driver here has separate vertex formats; the pointer path is the
    // one of older drivers.
    ASSERT_TRUE(context->hasSeparateVertexFormats());
    for (const bool separate : {true, false}) {
        SCOPED_TRACE(separate ? "separate vertex formats" : "attribute pointers");
        context->setSeparateVertexFormats(separate);
        // Made anew in each pass and drawn one after the other from the ring, so a draw that kept
        // the previous buffer or offset would repeat another quad's colour.
        const Mesh third(format, 4, 0, 0, PrimitiveMode::QuadList, bytes(blue), true);
        const Mesh fourth(format, 4, 0, 0, PrimitiveMode::QuadList, bytes(white), true);
        // Black is none of the four colours, so a quad that fails to draw shows in its sample.
        clear(0.0f, 0.0f, 0.0f, 1.0f);
        for (const Mesh* mesh : {&first, &second, &third, &fourth}) {
            mesh->render(&colours);
        }
        const std::vector<uint8_t> frame = readFrame();
        // A quarter and three quarters of the frame are the centres of the quads, well away from
        // their edges. Low rows are at the bottom, which is why red is found at (low, low).
        const int low = kSize / 4;
        const int high = kSize * 3 / 4;
        EXPECT_EQ(pixelAt(frame, low, low), (std::array<uint8_t, 4>{255, 0, 0, 255}));
        EXPECT_EQ(pixelAt(frame, high, low), (std::array<uint8_t, 4>{0, 255, 0, 255}));
        EXPECT_EQ(pixelAt(frame, low, high), (std::array<uint8_t, 4>{0, 0, 255, 255}));
        EXPECT_EQ(pixelAt(frame, high, high), (std::array<uint8_t, 4>{255, 255, 255, 255}));
    }
}

TEST_F(MeshTest, RingWrapsWithADiscardAndGrowsForOneLargeWrite) {
    // Vertices of 4 bytes (a colour only) make any byte count reachable.
    VertexFormat colorOnly;
    colorOnly.enableField(VertexField::COLOR);
    // 2 MiB of zeros, enough for the largest draw below, which needs 1 MiB + 400 bytes.
    std::vector<uint8_t> bytes(2u << 20, 0);
    zge::BufferGL& ring = context->dynamicVertexRing;
    struct Case {
        uint32_t writtenBefore;
        uint32_t drawBytes;
        uint32_t offsetAfter;
        MapType mode;
    };
    // The ring holds 1048576 bytes. From 1048000, 1000 more would end at 1049000, past the end, so
    // the buffer is discarded and writing restarts at 0, leaving the offset at 1000. 576 more end
    // exactly at 1048576 and still fit, so the end itself is a legal offset; 572 leave 4 bytes
    // free.
    const Case cases[] = {
        {1048000, 1000, 1000, MapType::WriteDiscard},
        {1048000, 576, 1048576, MapType::WriteNoOverwrite},
        {1048000, 572, 1048572, MapType::WriteNoOverwrite},
    };
    for (const Case& c : cases) {
        const Mesh mesh(colorOnly, c.drawBytes / 4, 0, 0, PrimitiveMode::TriangleList, bytes.data(), true);
        mesh.render(&material);
        // Placed by hand between the two renders, so the offset and map mode checked below come
        // from the second one alone.
        ring.setWriteOffset(c.writtenBefore);
        mesh.render(&material);
        EXPECT_EQ(ring.getWriteOffset(), c.offsetAfter) << c.drawBytes;
        EXPECT_EQ(ring.getLastMapType(), c.mode) << c.drawBytes;
    }
    // 1048976 bytes, more than the whole ring: it grows to just this size, with no rounding up,
    // and the one write fills it.
    const uint32_t large = (1u << 20) + 400;
    const Mesh mesh(colorOnly, large / 4, 0, 0, PrimitiveMode::TriangleList, bytes.data(), true);
    mesh.render(&material);
    EXPECT_EQ(ring.getSize(), large);
    EXPECT_EQ(ring.getWriteOffset(), large);
}

TEST_F(MeshTest, BufferTypesStridesAndMapModesAreChecked) {
    zge::BufferGL buffer;
    const uint8_t bytes[12] = {};
    // An index stride is the size of one index, and 3 bytes is no index type. The refused call
    // must leave the object without a buffer.
    EXPECT_TRUE(raises([&] { buffer.createBuffer(*context, 3, bytes, 4, BufferType::Index); },
                       "Bad stride for index buffer: 3"));
    EXPECT_FALSE(buffer.hasBuffer());
    EXPECT_TRUE(raises([&] { buffer.createBuffer(*context, 4, bytes, 3, BufferType::Empty); },
                       "Unknown bufferType: 3"));
    // Twelve bytes hold the 4 * 3 of the update below, so the map mode is the only thing it can be
    // refused for.
    buffer.createDynamicBuffer(*context, 12, BufferType::Vertex, nullptr);
    EXPECT_TRUE(raises([&] { buffer.updateBuffer(*context, 4, bytes, 3, static_cast<MapType>(2)); },
                       "Unknown mapType: 2"));
    // A buffer that was never created has the type Empty, printed as 3, and cannot be bound.
    zge::BufferGL empty;
    EXPECT_TRUE(raises([&] { empty.bindBuffer(*context); }, "Unknown bufferType: 3"));
    const uint8_t indices[] = {0, 1, 2};
    // The object that held a dynamic vertex buffer is created again as an index buffer. One-byte
    // indices are accepted, and the size is stride times count: 1 * 3.
    buffer.createBuffer(*context, 1, indices, 3, BufferType::Index);
    EXPECT_EQ(buffer.getIndexSize(), 1u);
    EXPECT_EQ(buffer.getSize(), 3u);
}

TEST_F(MeshTest, QuadIndexBufferCapacitiesAndIndices) {
    zge::QuadIndexBuffer& quads = zge::QuadIndexBuffer::get();
    quads.getBuffer(*context, 4);
    EXPECT_EQ(quads.getCapacity(), 4u);
    EXPECT_EQ(quads.getIndexSize(), 2u);
    // The argument counts vertices, and the capacity goes up to the next power of two: 5 gives 8.
    quads.getBuffer(*context, 5);
    EXPECT_EQ(quads.getCapacity(), 8u);
    std::vector<uint16_t> indices(12);
    // The copy target is used for reading because binding GL_ELEMENT_ARRAY_BUFFER would change the
    // current vertex array object.
    glBindBuffer(GL_COPY_READ_BUFFER, quads.getBuffer(*context, 8).getBufferObject());
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, 24, indices.data());
    // Each quad is split along the diagonal from its vertex 0 to its vertex 2, and both triangles
    // keep the quad's winding. The second quad repeats the first with 4 added: 1, 2, 0 becomes 5,
    // 6, 4.
    EXPECT_EQ(indices, (std::vector<uint16_t>{1, 2, 0, 0, 2, 3, 5, 6, 4, 4, 6, 7}));
    quads.getBuffer(*context, 40000);
    // 40000 rounds up to 65536, and at that capacity an index takes four bytes.
    EXPECT_EQ(quads.getCapacity(), 65536u);
    EXPECT_EQ(quads.getIndexSize(), 4u);
    quads.onAppSuspended();
    EXPECT_EQ(quads.getCapacity(), 1u);
    // The reset capacity of 1 already covers this request, so nothing is built.
    EXPECT_FALSE(quads.getBuffer(*context, 1).hasBuffer());
    quads.getBuffer(*context, 8);
    glBindBuffer(GL_COPY_READ_BUFFER, quads.getBuffer(*context, 8).getBufferObject());
    std::vector<uint16_t> rebuilt(12);
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, 24, rebuilt.data());
    // Reading the data as 16-bit values gives the old list only if the index size has gone back
    // from four bytes to two.
    EXPECT_EQ(rebuilt, indices);
}

} // namespace
