/*
 * Checks the GUI paths of TileTessellator on vertices rather than pixels: flat icons, tiles held
 * in the hand, and the cache of ready meshes. The icon and in-hand tests read the tessellator's
 * batch directly, while the mesh test runs on the GL fixture because it builds zge::Mesh objects.
 * Each test registers the tiles itself before it touches a Tile pointer, so it doesn't depend on
 * another test having run.
 */
#include "client/renderer/tile/TileTessellator.h"

#include "client/renderer/Tessellator.h"
#include "support/GLTestEnvironment.h"
#include "support/TessellatorVertices.h"
#include "support/TileTestEnvironment.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// What renderGuiTile emits, read from the batch before it would be drawn.
std::vector<TessellatorVertex> _icon(TileID id, uint8_t data, float brightness) {
    Tessellator tessellator;
    TileTessellator tiles(tessellator, nullptr);
    tessellator.begin(zge::PrimitiveMode::QuadList);
    // With the batch held open, renderGuiTile adds its vertices and leaves them there for reading.
    // The flag is cleared again before the vertices are taken.
    tessellator.keepBatchOpen = true;
    tiles.renderGuiTile(id, data, brightness);
    tessellator.keepBatchOpen = false;
    return tessellatorVertices(tessellator);
}

TEST(TileTessellatorGuiTest, CubeIconsShowThreeShadedFaces) {
    TileTestEnvironment::registerTiles();
    const std::vector<TessellatorVertex> stone = _icon(Tile::stone->id, 0, 1.0f);
    // Three faces of four vertices in the order up, south, west, so indices 0, 4 and 8 below are
    // the first vertex of each face.
    ASSERT_EQ(stone.size(), 12u);
    EXPECT_EQ(stone[0].r, 255);      // up
    EXPECT_EQ(stone[4].r, 127);      // south, 0.5
    EXPECT_NEAR(stone[8].r, 186, 1); // west, 0.73
    EXPECT_EQ(stone[0].y, 1.0f);     // the up face at the origin's cell
    EXPECT_EQ(stone[4].z, 1.0f);     // south
    EXPECT_EQ(stone[8].x, 0.0f);     // west
    const std::vector<TessellatorVertex> glowing = _icon(Tile::glowstone->id, 0, 0.5f);
    ASSERT_EQ(glowing.size(), 12u);
    for (const TessellatorVertex& vertex : glowing) {
        // 0.5 * 255 = 127.5, cut to 127 on all three faces: glowstone takes the brightness but no
        // shade per face.
        EXPECT_EQ(vertex.r, 127);
    }
    // The chest's icon is a cube as well; shapes without a GUI form draw
    // nothing.
    EXPECT_EQ(_icon(Tile::chest->id, 0, 1.0f).size(), 12u);
    EXPECT_TRUE(_icon(Tile::torch->id, 0, 1.0f).empty());
    EXPECT_TRUE(_icon(Tile::woodDoor->id, 0, 1.0f).empty());
    EXPECT_TRUE(_icon(0, 0, 1.0f).empty());
}

TEST(TileTessellatorGuiTest, InHandTilesAreCentredWithNormals) {
    TileTestEnvironment::registerTiles();
    Tessellator tessellator;
    TileTessellator tiles(tessellator, nullptr);
    tiles.tessellateInGui(Tile::stone->id, 0);
    const std::vector<TessellatorVertex> v = tessellatorVertices(tessellator);
    ASSERT_EQ(v.size(), 24u);
    for (const TessellatorVertex& vertex : v) {
        // A full cube moved by half a cell has each coordinate at exactly -0.5 or 0.5.
        EXPECT_EQ(std::abs(vertex.x), 0.5f);
        EXPECT_EQ(std::abs(vertex.y), 0.5f);
        EXPECT_TRUE(vertex.hasNormal);
    }
    // The down face takes vertices 0 to 3; 127 is a full-length component in a signed byte.
    EXPECT_EQ(v[4].ny, 127); // the up face
    // The normals flag and the offset outlive the call, so they must be back at their defaults or
    // the next mesh built with these objects would be shifted or carry normals.
    EXPECT_FALSE(tiles.emitNormals);
    EXPECT_EQ(tessellator.offset, glm::vec3(0.0f));
    // The in-hand vertices are still in the batch; dropping them lets the count below start from
    // zero.
    tessellator.resetBatch();
    // Empty ids and shapes without a GUI form add nothing.
    tiles.tessellateInGui(0, 0);
    tiles.tessellateInGui(Tile::torch->id, 0);
    EXPECT_EQ(tessellator.getVertexCount(), 0u);
}

class TileTessellatorGuiMeshTest : public GLTestEnvironment {};

TEST_F(TileTessellatorGuiMeshTest, MeshesAreCachedByIdAndLowData) {
    TileTestEnvironment::registerTiles();
    Tessellator tessellator;
    TileTessellator tiles(tessellator, nullptr);
    const zge::Mesh& first = tiles.getGuiTileMesh(Tile::wool->id, 3);
    EXPECT_EQ(first.getVertexCount(), 24u);
    EXPECT_EQ(&tiles.getGuiTileMesh(Tile::wool->id, 3), &first);
    // 3 | 16 is 19, which differs from 3 only in bit 4, and that bit isn't part of the key.
    // Comparing addresses shows that the same mesh came back, not an equal copy.
    EXPECT_EQ(&tiles.getGuiTileMesh(Tile::wool->id, 3 | 16), &first);
    EXPECT_NE(&tiles.getGuiTileMesh(Tile::wool->id, 4), &first);
    // Counted before the torch is asked for, so only the wool meshes for data 3 and 4 are in it.
    EXPECT_EQ(tiles.guiMeshCount(), 2u);
    EXPECT_TRUE(tiles.getGuiTileMesh(Tile::torch->id, 0).isEmpty());
    tiles.clearGuiMeshCache();
    EXPECT_EQ(tiles.guiMeshCount(), 0u);
    // The cache owns its meshes, so the reference taken earlier isn't used after the clear; the
    // mesh is requested again and rebuilt.
    EXPECT_EQ(tiles.getGuiTileMesh(Tile::wool->id, 3).getVertexCount(), 24u);
}

} // namespace
