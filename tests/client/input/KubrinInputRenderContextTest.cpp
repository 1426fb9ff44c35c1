/*
 * Checks two effects of a render context that need no drawing: the box measureText() returns
 * around a point and the shader colour left once the context is destroyed.
 */
#include "client/input/KubrinInputRenderContext.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "support/InputClient.h"

#include <gtest/gtest.h>

namespace {

// Without a font every text measures as the 40-unit minimum; GUI scale 3.
TEST_F(InputClientTest, TextButtonsMeasureAroundTheirPoint) {
    KubrinInputRenderContext context(*client);
    // Both boxes are 60 high and centred on the point; empty text is 30 wide, "Use" 150.
    EXPECT_EQ(context.measureText({500.0f, 300.0f}, ""), (RectangleArea{485.0f, 515.0f, 270.0f, 330.0f}));
    EXPECT_EQ(context.measureText({500.0f, 300.0f}, "Use"), (RectangleArea{425.0f, 575.0f, 270.0f, 330.0f}));
}

TEST_F(InputClientTest, APassWithoutControlsStillLeavesTheTouchOpacity) {
    // Starting from zero shows that the context wrote the colour.
    zge::currentShaderColor = glm::vec4(0.0f);
    { KubrinInputRenderContext context(*client); }
    EXPECT_EQ(zge::currentShaderColor, glm::vec4(1.0f, 1.0f, 1.0f, 0.65f));
}

} // namespace
