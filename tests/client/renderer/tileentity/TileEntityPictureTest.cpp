// Two chests, one of them large and opening, a sign with text, a skull and
// an enchanting table's book, drawn through the tile-entity dispatcher into
// a PNG file next to the test for a look.

#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"

#include "Renderer/MatrixStack.h"
#include "client/gui/Font.h"
#include "support/EntityRenderEnvironment.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/EnchantingTableEntity.h"
#include "world/level/tile/entity/SignTileEntity.h"
#include "world/level/tile/entity/SkullTileEntity.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The framebuffer, viewport, projection aspect and PNG all use these two sizes, so changing them
// here keeps the parts in step. The pixel counts the test asks for were set against this size.
constexpr int kWidth = 640;
constexpr int kHeight = 400;

class TileEntityPictureTest : public EntityRenderEnvironment {
protected:
    void SetUp() override {
        EntityRenderEnvironment::SetUp();
        context->createWindowSizeDependentResources(kWidth, kHeight, 1.0f, 1.0f);
    }
    // The dispatcher is a singleton and outlives the test. Its font pointer refers to a local of
    // the test body that is already gone here, and the textures and region belong to the fixture,
    // so the pointers are dropped before the base class tears down.
    void TearDown() override {
        TileEntityRenderDispatcher& tiles = TileEntityRenderDispatcher::getInstance();
        tiles.textures = nullptr;
        tiles.region = nullptr;
        tiles.font = nullptr;
        TileEntityRenderDispatcher::cameraOffset = Vec3();
        EntityRenderEnvironment::TearDown();
    }

    void clearPicture() {
        context->bindFramebuffer();
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_SCISSOR_TEST);
        // glClear obeys the scissor test and the write masks, so both are reset first; state left
        // by an earlier draw would otherwise keep part of the old picture.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        // As bytes this sky is about 115, 153, 204. drawnIn compares red and blue with those
        // numbers, so the two must change together.
        glClearColor(0.45f, 0.6f, 0.8f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        context->initDefaultStates();
        // The top matrices are overwritten, not pushed, so the stack depth stays as it was and the
        // test can check it after drawing. Writing through getTop needs the makeDirty call that
        // follows.
        zge::projectionMatrixStack.getTop() =
            zge::Matrix::perspective(60.0f, static_cast<float>(kWidth) / kHeight, 0.05f, 100.0f);
        zge::projectionMatrixStack.makeDirty();
        zge::Matrix view;
        // Only the 25 degree downward tilt goes in the view. The camera's place comes from
        // cameraOffset, which the dispatcher subtracts from each tile's corner.
        view.rotate(25.0f, Vec3(1.0f, 0.0f, 0.0f));
        zge::worldMatrixStack.getTop() = view;
        zge::worldMatrixStack.makeDirty();
    }

    std::vector<uint8_t> readPicture() const {
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, context->getFramebuffer());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // OpenGL returns the bottom row first and PNG wants the top row first, so output row 0 is
    // taken from input row 399. Returns false if libpng cannot write the file.
    static bool writePicture(const std::vector<uint8_t>& frame, const std::string& path) {
        std::vector<uint8_t> topFirst(frame.size());
        const size_t row = static_cast<size_t>(kWidth) * 4;
        for (int y = 0; y < kHeight; ++y) {
            std::copy_n(frame.data() + static_cast<size_t>(kHeight - 1 - y) * row, row,
                        topFirst.data() + static_cast<size_t>(y) * row);
        }
        png_image image{};
        // libpng's simplified API wants a zeroed struct with the version set. The row stride of 0
        // passed below means tightly packed rows.
        image.version = PNG_IMAGE_VERSION;
        image.width = kWidth;
        image.height = kHeight;
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&image, path.c_str(), 0, topFirst.data(), 0, nullptr) != 0;
    }

    // Pixels unlike the sky in the column range; dark ones (text) apart.
    static int drawnIn(const std::vector<uint8_t>& frame, int x0, int x1, bool darkOnly = false) {
        // Counts over the half-open columns x0 to x1, so neighbouring ranges share no pixel.
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = x0; x < x1; ++x) {
                const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
                // The bytes promote to int, so the differences may go negative before abs. The
                // tolerance of 8 allows for rounding.
                const bool sky = std::abs(frame[i] - 115) <= 8 && std::abs(frame[i + 2] - 204) <= 8;
                const bool dark = frame[i] < 40 && frame[i + 1] < 40 && frame[i + 2] < 40;
                if (darkOnly ? dark : !sky) {
                    ++count;
                }
            }
        }
        return count;
    }

    void place(const TilePos& pos, TileID id, int data) {
        world->fill(pos, pos, FullTile(id, static_cast<uint8_t>(data)));
    }
};

TEST_F(TileEntityPictureTest, ChestsSignSkullAndBook) {
    world->recalcHeightmaps();
    world->settleLight();
    Font font("font/default8.png", *textures, RenderMaterialGroup::common);
    TileEntityRenderDispatcher& tiles = TileEntityRenderDispatcher::getInstance();
    tiles.textures = textures.get();
    tiles.region = world->region.get();
    tiles.font = &font;

    // All face the camera, which looks along -z from z 13.
    const TilePos single(2, 64, 8), leadHalf(4, 64, 8), otherHalf(5, 64, 8), signAt(7, 64, 8),
        skullAt(9, 64, 8), tableAt(11, 64, 8);
    place(single, Tile::chest->id, 3);
    place(leadHalf, Tile::chest->id, 3);
    place(otherHalf, Tile::chest->id, 3);
    place(signAt, 63, 0);
    place(skullAt, Tile::skull->id, 1);

    ChestTileEntity chest(single);
    ChestTileEntity lead(leadHalf);
    ChestTileEntity other(otherHalf);
    // The link is set from both sides, and the flag marks the half that draws the large chest. The
    // other half is still sent through the dispatcher below but adds nothing.
    lead.pairWith(&other, true);
    other.pairWith(&lead, false);
    // With the previous and current values equal, any partial tick gives 0.6. The lid then stands
    // at 1 - 0.4^3 = 0.936 of a quarter turn, about 84 degrees.
    lead.openness = lead.oOpenness = 0.6f;
    SignTileEntity sign(signAt);
    sign.lines = {"Kubrin", "chests and", "skulls", "here"};
    sign.selectedLine = 1;
    SkullTileEntity skull(skullAt);
    skull.skullType = 4;
    // Rotation counts sixteenths of a turn from facing -z, so 8 turns the face to +z, towards the
    // camera.
    skull.rotation = 8;
    EnchantingTableEntity table(tableAt);
    table.open = table.oOpen = 1.0f;
    table.flip = table.oFlip = 0.4f;
    table.rot = table.oRot = 1.5707964f;
    table.time = 30;

    clearPicture();
    TileEntityRenderDispatcher::cameraOffset = Vec3(7.0f, 66.5f, 15.0f);
    const MaterialPtr none;
    for (TileEntity* each : std::vector<TileEntity*>{&chest, &lead, &other, &sign, &skull, &table}) {
        tiles.renderAtCameraOffset(*each, 0.0f, none);
    }
    // A depth of 1 shows that the renderers popped whatever they pushed.
    EXPECT_EQ(zge::worldMatrixStack.size(), 1u);
    const std::vector<uint8_t> frame = readPicture();
    EXPECT_TRUE(writePicture(frame, "tile_entities.png"));
    // Each half was given a pointer to the other, so the link is undone while both still exist.
    other.unpair();
    lead.unpair();

    // Something in every fifth of the frame; black text on the sign.
    for (int fifth = 0; fifth < 5; ++fifth) {
        // A fifth is 128 columns by 400 rows, 51200 pixels, of which more than 600 must differ
        // from the sky.
        EXPECT_GT(drawnIn(frame, fifth * kWidth / 5, (fifth + 1) * kWidth / 5), 600) << fifth;
    }
    EXPECT_GT(drawnIn(frame, 0, kWidth, true), 30);
}

} // namespace
