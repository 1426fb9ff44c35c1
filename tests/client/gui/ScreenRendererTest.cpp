/*
 * Draws with a real ScreenRenderer into a small off-screen frame, reads the pixels back and
 * compares single ones with colours worked out by hand. The fixture builds the renderer on the
 * environment's materials and starts each test from opaque black, so an untouched pixel equals
 * kBlack. Texture tests bind a sheet whose colours spell out their own coordinates, so a pixel
 * tells which texel it shows. The shader colour and the world matrix stack are globals in zge that
 * the renderer shares with the tests, so the order of tinting and drawing matters.
 */
#include "client/gui/ScreenRenderer.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/gui/FontTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Rgba = std::array<uint8_t, 4>;

constexpr Rgba kBlack{0, 0, 0, 255};

class ScreenRendererTest : public FontTestEnvironment {
protected:
    void SetUp() override {
        // The base must be set up first, because the renderer is constructed from its materials.
        FontTestEnvironment::SetUp();
        screen = std::make_unique<ScreenRenderer>(*materials);
        clear(0.0f, 0.0f, 0.0f, 1.0f);
    }
    void TearDown() override {
        // The renderer goes before the base tears down the materials it was built on.
        screen.reset();
        FontTestEnvironment::TearDown();
    }

    // Top-down screen coordinates.
    Rgba at(const std::vector<uint8_t>& frame, int x, int y) const {
        // Rows read back from GL start at the bottom, so row 0 of the screen is row kSize - 1 of
        // the frame.
        return pixelAt(frame, x, kSize - 1 - y);
    }

    // A 256 by 256 sheet whose texel (x, y) is (x, y, 0, 255), bound on
    // unit 0.
    void bindCoordinateSheet() {
        TextureData image = blankImage(256, 256);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                setPixel(image, x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
            }
        }
        // The image has to be registered under its name before bindTexture asks for that name.
        images->images["gui/coordinates.png"] = std::move(image);
        textures->bindTexture("gui/coordinates.png", 0);
    }

    std::unique_ptr<ScreenRenderer> screen;
};

TEST_F(ScreenRendererTest, MaterialsAreLookedUpInOrder) {
    // The two arrays run in parallel: handle i must carry name i, so an entry added to one needs
    // its partner at the same place in the other.
    const MaterialPtr* handles[] = {&screen->texturedMaterial,           &screen->fillColorMaterial,
                                    &screen->fillGradientMaterial,       &screen->textureAndColorMaterial,
                                    &screen->texturedAndGlColorMaterial, &screen->fillStencilMaterial};
    const char* names[] = {"ui_textured",          "ui_fill_color",           "ui_fill_gradient",
                           "ui_texture_and_color", "ui_textured_and_glcolor", "ui_fill_stencil"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(handles[i]->getName(), names[i]);
        EXPECT_NE(handles[i]->get(), nullptr) << names[i];
    }
}

TEST_F(ScreenRendererTest, FillLeavesTheShaderColourSet) {
    screen->fill(4.0f, 4.0f, 12.0f, 8.0f, Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(zge::currentShaderColor, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    // Alpha 0 still sets the colour, and blends to nothing.
    screen->fill(20.0f, 4.0f, 24.0f, 8.0f, Color(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(zge::currentShaderColor, glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
    const std::vector<uint8_t> frame = readFrame();
    // The right and bottom edges are exclusive: the fill from (4, 4) to (12, 8) covers columns 4
    // to 11 and rows 4 to 7. The last pixel inside and its neighbours outside pin this down.
    EXPECT_EQ(at(frame, 4, 4), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(frame, 11, 7), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(frame, 12, 7), kBlack);
    EXPECT_EQ(at(frame, 11, 8), kBlack);
    EXPECT_EQ(at(frame, 21, 5), kBlack);
}

TEST_F(ScreenRendererTest, RectangleOutlineCoversItsEdgeRowsAndColumns) {
    screen->drawRectangle(0, 0, 10, 10, Color(1.0f, 1.0f, 1.0f, 1.0f), 1);
    const std::vector<uint8_t> frame = readFrame();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(at(frame, i, 0)[0], 255) << i;
        EXPECT_EQ(at(frame, i, 9)[0], 255) << i;
        EXPECT_EQ(at(frame, 0, i)[0], 255) << i;
        EXPECT_EQ(at(frame, 9, i)[0], 255) << i;
    }
    // With a line width of 1 the interior, 1 to 8 both ways, stays unpainted, and column 10 is
    // already outside.
    EXPECT_EQ(at(frame, 1, 1), kBlack);
    EXPECT_EQ(at(frame, 8, 8), kBlack);
    EXPECT_EQ(at(frame, 10, 5), kBlack);
}

TEST_F(ScreenRendererTest, BlitMapsTexelsOfA256Sheet) {
    bindCoordinateSheet();
    // One to one: texels (16, 32)..(31, 47).
    screen->blit(0, 0, 16, 32, 16, 16);
    // uh 20 stretched over 24 rows.
    screen->blit(32, 0, 100, 0, 8, 24, 0, 20);
    const std::vector<uint8_t> frame = readFrame();
    EXPECT_EQ(at(frame, 0, 0), (Rgba{16, 32, 0, 255}));
    // The first blit gives no source size and maps one to one: pixel 15 shows texel 16 + 15 = 31
    // across and 32 + 15 = 47 down.
    EXPECT_EQ(at(frame, 15, 15), (Rgba{31, 47, 0, 255}));
    EXPECT_EQ(at(frame, 16, 0), kBlack);
    EXPECT_EQ(at(frame, 32, 0), (Rgba{100, 0, 0, 255}));
    // The source width of 0 stands for the drawn width of 8, so column 7 shows texel 100 + 7. Down
    // the rows, 23.5 * 20 / 24 is 19.6, hence texel 19.
    EXPECT_EQ(at(frame, 39, 23), (Rgba{107, 19, 0, 255}));
    EXPECT_EQ(at(frame, 32, 12)[1], 10); // row 12.5 of 24 shows texel 12.5 * 20 / 24
}

TEST_F(ScreenRendererTest, BlitRectAndTheTintedUnitQuad) {
    bindCoordinateSheet();
    // This is drawn before the tint is set, so the whole sheet appears in its own colours.
    screen->blitRect({0, 0, 32, 32});
    // The unit quad, made 16 big at (48, 16), mirrored left to right and
    // tinted by the shader colour.
    zge::currentShaderColor = {1.0f, 0.5f, 1.0f, 1.0f};
    {
        // The translation comes before the scale, so that 48 and 16 count in screen units and are
        // not multiplied by 16. The block ends the reference's life before the frame is read.
        zge::MatrixStack::Ref top = zge::worldMatrixStack.push();
        top->translate({48.0f, 16.0f, 0.0f});
        top->scale({16.0f, 16.0f, 1.0f});
        screen->drawUnitQuad(0.0f, 0.5f, 0.0f, 0.5f);
    }
    const std::vector<uint8_t> frame = readFrame();
    writePng(frame, "screen_renderer_blit_test.png");
    // The sheet's 256 texels shrink to 32 pixels, 8 to each. Pixel centre 0.5 samples 0.5 * 8 = 4,
    // and 31.5 samples 252.
    EXPECT_EQ(at(frame, 0, 0), (Rgba{4, 4, 0, 255}));
    EXPECT_EQ(at(frame, 31, 31), (Rgba{252, 252, 0, 255}));
    // Left edge of the quad shows u1 (texel 128), the right edge u0.
    const Rgba left = at(frame, 40, 20);
    const Rgba right = at(frame, 55, 20);
    EXPECT_GT(left[0], 120);
    EXPECT_LT(right[0], 8);
    EXPECT_NEAR(left[1], right[1], 1);
    // The texture range ends at 0.5, so green is below 128 untinted and below 64 once halved.
    EXPECT_LT(left[1], 64); // tinted by green 0.5
}

TEST_F(ScreenRendererTest, GradientRunsFromTopToBottom) {
    screen->fillGradient(0.0f, 0.0f, 16.0f, 32.0f, Color(1.0f, 0.0f, 0.0f, 1.0f),
                         Color(0.0f, 0.0f, 1.0f, 1.0f));
    const std::vector<uint8_t> frame = readFrame();
    // Colours are taken at pixel centres, so the end rows are not quite pure: row 0 is 0.5 / 32 of
    // the way down, which leaves red near 251.
    EXPECT_GT(at(frame, 8, 0)[0], 245);
    EXPECT_LT(at(frame, 8, 0)[2], 10);
    EXPECT_LT(at(frame, 8, 31)[0], 10);
    EXPECT_GT(at(frame, 8, 31)[2], 245);
    // Row 16 lies at 16.5 / 32, just past the middle: red is about 124 and blue about 131, hence
    // the tolerance of 10.
    EXPECT_NEAR(at(frame, 8, 16)[0], at(frame, 8, 16)[2], 10);
}

TEST_F(ScreenRendererTest, FillStencilWritesOnlyTheStencil) {
    // A grey that would show up against the black frame if the call wrote any colour.
    zge::currentShaderColor = {0.5f, 0.5f, 0.5f, 1.0f};
    context->setStencilRef(3);
    screen->fillStencil(0.0f, 0.0f, 8.0f, 8.0f);
    EXPECT_EQ(zge::currentShaderColor, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    const std::vector<uint8_t> frame = readFrame();
    EXPECT_EQ(at(frame, 2, 2), kBlack);
    uint8_t inside = 0, outside = 0;
    // This reads GL directly instead of going through at(), so the row has to be flipped by hand.
    glReadPixels(2, kSize - 1 - 2, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &inside);
    glReadPixels(20, kSize - 1 - 2, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &outside);
    EXPECT_EQ(inside, 3);
    EXPECT_EQ(outside, 0);
}

TEST_F(ScreenRendererTest, CentredStringStartsHalfItsWidthLeft) {
    // Ink 6 columns: "A" is 7 wide and starts at 10 - 3.
    images->images[kSheet] = sheet(6);
    images->files["images/font/glyph_sizes.bin"] = glyphSizes;
    Font sevenWide(kSheet, *textures, *materials);
    ASSERT_EQ(sevenWide.width("A"), 7);
    screen->drawCenteredString(sevenWide, "A", 10, 4, Color::WHITE);
    const std::vector<uint8_t> frame = readFrame();
    EXPECT_EQ(at(frame, 6, 5), kBlack);
    // Half of 7 rounds down to 3, so the ink fills columns 7 to 12. The shadow is the same glyph
    // one pixel further right and down, which makes column 13 the first to show it alone.
    EXPECT_EQ(at(frame, 7, 5), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(frame, 12, 5), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(frame, 13, 6), (Rgba{64, 64, 64, 255})); // the shadow
}

} // namespace
