/*
 * Draws one terrain layer of a chunk and checks that the draw call covers just the index range
 * stored for that layer. The mesh comes straight from a tessellator instead of a chunk build, so
 * the range is written by hand. The last draw recorded by the context is then read back, once for
 * a mesh small enough for 16-bit indices and once for one that needs 32 bits.
 */
#include "client/renderer/RenderChunk.h"

#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "support/GLTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class RenderChunkDrawTest : public GLTestEnvironment {
protected:
    // The materials' programs are made over this test's constant buffers.
    void TearDown() override {
        // Has to come before the base TearDown, while what the programs were made over still
        // exists.
        RenderMaterialGroup::graphicsMode.onAppSuspended();
        GLTestEnvironment::TearDown();
    }
};

// A mesh of `quads` quads from the tessellator, as a chunk build leaves it.
zge::Mesh quadMesh(Tessellator& tessellator, int quads) {
    tessellator.begin(zge::PrimitiveMode::QuadList);
    for (int q = 0; q < quads; ++q) {
        for (int corner = 0; corner < 4; ++corner) {
            tessellator.color(1.0f, 1.0f, 1.0f, 1.0f);
            tessellator.tex(0.0f, 0.0f);
            tessellator.tex1(0.0f, 0.0f);
            tessellator.vertex(static_cast<float>(corner & 1), static_cast<float>(corner >> 1), 0.0f);
        }
    }
    return tessellator.end();
}

TEST_F(RenderChunkDrawTest, ALayerDrawsItsIndexRangeWithIndicesWideEnough) {
    RenderMaterialGroup::graphicsMode.loadList("materials/fancy.json");
    RenderChunk::initMaterials();
    Tessellator tessellator;
    struct Case {
        int quads;
        uint32_t indexSize;
    };
    // Past 65 535 vertices the indices are 32 bits wide.
    for (const Case& c : {Case{1000, 2}, Case{17000, 4}}) {
        RenderChunk chunk(TilePos(0, 0, 0));
        chunk.mesh = quadMesh(tessellator, c.quads);
        ASSERT_EQ(chunk.mesh.getVertexCount(), static_cast<uint32_t>(c.quads * 4));
        // A range is first index and count, here the last ten quads at 6 indices a quad: 60
        // indices from 5940 for 1000 quads, from 101940 for 17000. A draw that started at 0 or
        // took the whole mesh would fail.
        chunk.layerRanges[0] = {6 * (c.quads - 10), 60};
        const MaterialPtr& material = chunk.getMaterial(TerrainLayer::Opaque, 0.0, false);
        ASSERT_NE(material.get(), nullptr);
        chunk.renderLayer(TerrainLayer::Opaque, material);
        const auto& draw = context->getLastDraw();
        EXPECT_TRUE(draw.indexed) << c.quads;
        EXPECT_EQ(draw.count, 60u) << c.quads;
        EXPECT_EQ(draw.first, static_cast<uint32_t>(6 * (c.quads - 10))) << c.quads;
        EXPECT_EQ(draw.indexSize, c.indexSize) << c.quads;
    }
}

} // namespace
