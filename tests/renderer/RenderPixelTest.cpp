#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/GuiScissor.h"
#include "Renderer/HAL/GL/ShaderGL.h"
#include "Renderer/Mesh.h"
#include "Renderer/RenderMaterial.h"
#include "support/GLTestEnvironment.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <array>

namespace {

using Pixel = std::array<uint8_t, 4>;

// Draws through the whole engine path and reads the frame back: a
// full-screen quad with a material that fills in the current colour, a
// scissored quad inside it, and a quad the culling hides. The frame is
// written to render_pixel_test.png.
class RenderPixelTest : public GLTestEnvironment {
protected:
    static zge::RenderMaterial fillMaterial(const char* state) {
        Json::Value definition;
        definition["vertexShader"] = "shaders/position.vertex";
        definition["fragmentShader"] = "shaders/current_color.fragment";
        definition["states"].append("DisableDepthTest");
        if (state != nullptr) {
            definition["states"].append(state);
        }
        return zge::RenderMaterial(definition, zge::RenderMaterial());
    }

    void drawFullScreenQuad(const zge::RenderMaterial& material) {
        // Counter-clockwise on screen, in clip space (every matrix is the
        // identity).
        static const float corners[] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
        zge::VertexFormat format;
        format.enableField(zge::VertexField::POSITION);
        const zge::Mesh quad(format, 4, 0, 0, zge::PrimitiveMode::QuadList,
                             reinterpret_cast<const uint8_t*>(corners), true);
        quad.render(&material);
    }
};

TEST_F(RenderPixelTest, FullScreenQuadScissorAndCulling) {
    clear(0.0f, 0.0f, 0.0f, 1.0f);
    const zge::RenderMaterial fill = fillMaterial(nullptr);
    ASSERT_NE(fill.shader, nullptr);
    ASSERT_TRUE(fill.shader->isLinked());
    zge::currentShaderColor = {1.0f, 0.0f, 0.0f, 1.0f};
    drawFullScreenQuad(fill);
    const auto red = readFrame();
    EXPECT_EQ(pixelAt(red, 0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(red, 63, 63), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(red, 31, 17), (Pixel{255, 0, 0, 255}));

    {
        // Pixels 8..23 across, 40..55 up from the bottom.
        const zge::ScissorScope scope(8, 40, 16, 16);
        zge::currentShaderColor = {0.0f, 1.0f, 0.0f, 1.0f};
        drawFullScreenQuad(fill);
    }
    EXPECT_FALSE(zge::guiScissor.enabled);
    // Inverted culling hides the quad's counter-clockwise face.
    zge::currentShaderColor = {0.0f, 0.0f, 1.0f, 1.0f};
    drawFullScreenQuad(fillMaterial("InvertCulling"));

    const auto frame = readFrame();
    EXPECT_TRUE(writePng(frame, "render_pixel_test.png"));
    EXPECT_EQ(pixelAt(frame, 8, 40), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(frame, 23, 55), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(frame, 7, 40), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(frame, 24, 55), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(frame, 8, 39), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(frame, 60, 5), (Pixel{255, 0, 0, 255}));
}

} // namespace
