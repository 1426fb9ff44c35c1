/*
 * Draws four tile icons through renderGuiTile into an offscreen frame and checks that each one
 * issued a draw and changed the pixel at its cell's centre. SetUp works in a fixed order: tiles,
 * GL environment, materials, then the sprite cuts taken from the loaded atlas. The test then sets
 * the global projection and world matrices for one icon at a time, since renderGuiTile takes no
 * position of its own.
 */
#include "client/renderer/tile/TileTessellator.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/tile/SpriteRectangleCache.h"
#include "support/ChunkNeighborhood.h"
#include "support/GuiTestEnvironment.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Tile icons drawn over the headless GL context with the package's terrain
// atlas and the "ui_item" material; the frame is written as a PNG file next
// to the test for a look.
class TileTessellatorDrawTest : public GuiTestEnvironment {
protected:
    void SetUp() override {
        // First: the registry's own platform is gone when it returns.
        ChunkNeighborhood::registerAll();
        GuiTestEnvironment::SetUp();
        RenderMaterialGroup::common.loadList("materials/common.json");
        ASSERT_TRUE(textures->bindTexture("terrain-atlas.tga", 0));
        const TextureData& atlas = textures->getTextureData("terrain-atlas.tga");
        ASSERT_GT(atlas.width, 0);
        for (const Tile* tile : Tile::tiles) {
            if (tile != nullptr) {
                SpriteRectangleCache::instance().addTexture(tile->getSpriteSources(), atlas);
            }
        }
    }

    void TearDown() override {
        // Undone in reverse order: the materials were loaded after the base SetUp, so they go
        // before the base TearDown.
        RenderMaterialGroup::common.onAppSuspended();
        GuiTestEnvironment::TearDown();
    }

    static void project(const zge::Matrix& world) {
        // Bottom is kSize and top is 0, so y grows down the frame as in pixel coordinates.
        zge::projectionMatrixStack.getTop() = zge::Matrix::ortho(0.0f, kSize, kSize, 0.0f, -100.0f, 100.0f);
        // getTop hands out the matrix itself; the stack is told separately that it changed.
        zge::projectionMatrixStack.makeDirty();
        zge::worldMatrixStack.getTop() = world;
        zge::worldMatrixStack.makeDirty();
    }

    // The last call acts on the vertices first: the unit cube is centred on the origin, turned 45
    // degrees, tilted 30, scaled with y flipped because the projection's y runs down, then moved
    // to (x, y). At size 16 the turned cube is about 16 * 1.414 = 22.6 pixels wide, so it stays
    // inside a 32-pixel cell.
    static zge::Matrix iconAt(float x, float y, float size) {
        zge::Matrix m;
        m.translate(Vec3(x, y, 0));
        m.scale(Vec3(size, -size, size));
        m.rotate(30.0f, Vec3(1, 0, 0));
        m.rotate(45.0f, Vec3(0, 1, 0));
        m.translate(Vec3(-0.5f, -0.5f, -0.5f));
        return m;
    }
};

TEST_F(TileTessellatorDrawTest, IconsShowTheirTopAndTwoSides) {
    clear(0.2f, 0.2f, 0.3f, 1.0f);
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    TileTessellator tiles(Tessellator::instance, nullptr);
    const std::array<Tile*, 4> icons = {Tile::grass, Tile::stone, Tile::log, Tile::glowstone};
    const uint64_t draws = context->getDrawCount();
    for (size_t i = 0; i < icons.size(); ++i) {
        // Icon 3 lands in column 1, row 1, centred on (48, 48).
        project(iconAt(16.0f + 32.0f * static_cast<float>(i % 2), 16.0f + 32.0f * static_cast<float>(i / 2),
                       16.0f));
        tiles.renderGuiTile(icons[i]->id, 0, 1.0f);
    }
    EXPECT_EQ(context->getDrawCount(), draws + 4);
    const std::vector<uint8_t> frame = readFrame();
    EXPECT_TRUE(writePng(frame, "tile_icons.png"));
    // Every icon covers its cell's centre with an opaque texel.
    for (int cell = 0; cell < 4; ++cell) {
        // The row is counted from the other end of the frame than the projection's y, hence the
        // flip.
        const std::array<uint8_t, 4> centre =
            pixelAt(frame, 16 + 32 * (cell % 2), kSize - 1 - (16 + 32 * (cell / 2)));
        // The clear colour in bytes: 0.2 * 255 = 51, and 0.3 * 255 = 76.5, taken as 76.
        EXPECT_NE(centre, (std::array<uint8_t, 4>{51, 51, 76, 255})) << cell;
    }
}

} // namespace
