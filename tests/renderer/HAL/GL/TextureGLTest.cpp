/*
 * Checks that making, updating, copying into or mip-mapping a texture leaves GL's 2D texture
 * binding as it was. Each upload is a callback run between two readings of the binding, once for
 * each of two texture units.
 */
#include "Renderer/HAL/GL/TextureGL.h"
#include "support/GLTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace zge;

class TextureGLTest : public GLTestEnvironment {
protected:
    static TextureDescription square(bool cpuAccess = false) {
        TextureDescription description;
        description.width = 4;
        description.height = 4;
        description.cpuAccess = cpuAccess;
        return description;
    }

    // GL answers for the active unit, so the result depends on the unit that bindTexture selected
    // last.
    static GLint boundName() {
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return name;
    }
};

// The renderer skips a bind of the texture it recorded as bound last: an
// upload that left another texture bound would have the next draws sample
// the uploaded one.
TEST_F(TextureGLTest, UploadsLeaveTheDrawnTextureBound) {
    // 64 bytes: 4 by 4 texels of 4 bytes each.
    const std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    TextureGL drawn;
    drawn.createTexture(*context, square());
    TextureGL other;
    other.createTexture(*context, square());
    TextureGL inMemory;
    inMemory.createTexture(*context, square(true));
    inMemory.updateTexture(*context, pixels.data());

    const std::vector<std::pair<std::string, std::function<void()>>> uploads = {
        {"made",
         [&] {
             // Destroyed when the callback returns, before the binding is read again, so the check
             // covers its end of life too.
             TextureGL made;
             made.createTexture(*context, square());
         }},
        {"updated", [&] { other.updateTexture(*context, pixels.data()); }},
        {"copied from memory", [&] { other.copyTextureRegion(*context, inMemory, 0, 0, 4, 4); }},
        {"copied from the device", [&] { other.copyTextureRegion(*context, drawn, 0, 0, 4, 4); }},
        {"mip-mapped", [&] { other.convertToMipmapedTexture(*context); }},
    };
    for (uint32_t unit : {0u, 2u}) {
        for (const auto& [name, upload] : uploads) {
            drawn.bindTexture(*context, unit);
            const GLint before = boundName();
            // With nothing bound, the comparison below could pass without proving anything.
            ASSERT_NE(before, 0);
            upload();
            EXPECT_EQ(boundName(), before) << name << " on unit " << unit;
        }
    }
    // The active unit is context state and would otherwise stay at 2.
    glActiveTexture(GL_TEXTURE0);
}

} // namespace
