/*
 * Creates blend, depth-stencil and rasterizer states and textures from descriptions, binds them
 * and reads the outcome back from GL. A state is created first and bound afterwards, and the bind
 * compares its description with the one the context recorded last, so an equal one is skipped
 * unless forced. The context also carries the stencil reference, which a bind picks up. Texture
 * contents are verified through readTexture, which goes by way of a CPU-readable copy.
 */
#include "Renderer/HAL/GL/BlendStateGL.h"
#include "Renderer/HAL/GL/DepthStencilStateGL.h"
#include "Renderer/HAL/GL/RasterizerStateGL.h"
#include "Renderer/HAL/GL/TextureGL.h"
#include "support/GLTestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace zge;

class RenderStatesTest : public GLTestEnvironment {};

TEST_F(RenderStatesTest, EqualDescriptionsAreNotBoundAgain) {
    BlendStateDescription description;
    description.blendEnabled = true;
    BlendStateGL blend;
    blend.createBlendState(*context, description);
    blend.bindBlendState(*context);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // Changed behind the records' back: an equal bind does not notice, a
    // forced one does.
    glDisable(GL_BLEND);
    blend.bindBlendState(*context);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    blend.bindBlendState(*context, true);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(RenderStatesTest, BlendFactorsTakeTheirAlphaForms) {
    BlendStateDescription description;
    description.srcFactor = BlendFactor::OneMinusDestColor;
    description.dstFactor = BlendFactor::SourceColor;
    // 0x05 has bits 0 and 2 set, which enable writing of red and blue and leave green and alpha
    // masked.
    description.colorWriteMask = 0x05;
    BlendStateGL blend;
    blend.createBlendState(*context, description);
    blend.bindBlendState(*context);
    GLint value = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_DST_COLOR);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &value);
    // Alpha has no colour to take a factor from, so a colour factor turns into its alpha
    // counterpart: OneMinusDestColor gives GL_ONE_MINUS_DST_COLOR for RGB and
    // GL_ONE_MINUS_DST_ALPHA here.
    EXPECT_EQ(value, GL_ONE_MINUS_DST_ALPHA);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && !mask[1] && mask[2] && !mask[3]);
}

TEST_F(RenderStatesTest, StencilReferenceOfTheContextIsTakenAtEachBind) {
    DepthStencilStateDescription description;
    description.stencilTestEnabled = true;
    DepthStencilStateGL state;
    state.createDepthStencilState(*context, description);
    state.bindDepthStencilState(*context);
    GLint ref = -1;
    glGetIntegerv(GL_STENCIL_REF, &ref);
    EXPECT_EQ(ref, 0);
    // The state object is unchanged, but the new reference makes the next bind differ from the
    // record, so it is not skipped as equal.
    context->setStencilRef(1);
    state.bindDepthStencilState(*context);
    glGetIntegerv(GL_STENCIL_REF, &ref);
    EXPECT_EQ(ref, 1);
    EXPECT_EQ(context->lastDepthStencilStateDescription.stencilRef, 1);

    description.stencilRef = 5;
    // With this flag the description's own reference, 5, wins over the context's, which is still
    // 1.
    description.overwroteStencilRef = true;
    DepthStencilStateGL own;
    own.createDepthStencilState(*context, description);
    own.bindDepthStencilState(*context);
    // Reads the back face, to show that the reference reaches it as well as the front.
    glGetIntegerv(GL_STENCIL_BACK_REF, &ref);
    EXPECT_EQ(ref, 5);
    EXPECT_TRUE(raises([] { TranslateStencilOp(static_cast<StencilOp>(2)); }, "Unknown stencilOp: 2"));
}

TEST_F(RenderStatesTest, DepthBiasAndCulling) {
    struct Case {
        float bias;
        int units;
        CullMode cull;
        bool culling;
        GLint face;
    };
    // The units drop the fraction towards zero, so -2.5 gives -2 and not -3, while the slope
    // factor keeps the full 2.5. In the last row culling is off, so its face is a filler that is
    // not compared.
    const Case cases[] = {
        {2.5f, 2, CullMode::Back, true, GL_BACK},
        {-2.5f, -2, CullMode::Front, true, GL_FRONT},
        {0.0f, 0, CullMode::None, false, GL_FRONT},
    };
    for (const Case& c : cases) {
        RasterizerStateGL state;
        state.createRasterizerState(*context, RasterizerStateDescription{c.bias, c.cull, false});
        state.bindRasterizerState(*context);
        EXPECT_EQ(RasterizerStateGL::depthBiasUnits(state.getDescription()), c.units);
        EXPECT_EQ(RasterizerStateGL::slopeScaledDepthBias(state.getDescription()), c.bias);
        GLfloat units = 0.0f;
        GLfloat factor = 0.0f;
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
        // With a bias of zero the offset values held by GL are left unchecked.
        if (c.bias != 0.0f) {
            EXPECT_EQ(units, static_cast<float>(c.units));
            EXPECT_EQ(factor, c.bias);
        }
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, c.culling);
        if (c.culling) {
            GLint face = 0;
            glGetIntegerv(GL_CULL_FACE_MODE, &face);
            EXPECT_EQ(face, c.face);
        }
    }
}

// Returns the pixels of a texture, for formats of 4 bytes per pixel. The source need not be
// lockable: its description is reused with cpuAccess set, the whole area is copied into that
// second texture, and the copy is locked.
std::vector<uint8_t> readTexture(RenderContextGL& context, const TextureGL& texture) {
    const TextureDescription& d = texture.getDescription();
    std::vector<uint8_t> pixels(static_cast<size_t>(d.width) * d.height * 4);
    TextureGL copy;
    TextureDescription cpu = d;
    cpu.cpuAccess = true;
    copy.createTexture(context, cpu);
    copy.copyTextureRegion(context, texture, 0, 0, d.width, d.height);
    const uint8_t* bytes = copy.lock(context);
    // The bytes must be taken out before the return, because the locked memory belongs to the
    // local copy.
    std::copy_n(bytes, pixels.size(), pixels.data());
    return pixels;
}

TEST_F(RenderStatesTest, TexturesAreCreatedUpdatedCopiedAndLocked) {
    TextureDescription description;
    description.width = 4;
    description.height = 2;
    TextureGL texture;
    texture.createTexture(*context, description);
    ASSERT_TRUE(texture.isCreated());
    std::vector<uint8_t> pixels(4 * 2 * 4);
    // The 32 bytes hold their own index, so a shifted or swapped pixel shows up in the comparison.
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<uint8_t>(i);
    }
    texture.updateTexture(*context, pixels.data());
    EXPECT_EQ(readTexture(*context, texture), pixels);

    // A CPU-side image copied in at (1, 1)-(3, 2).
    TextureDescription cpuDescription = description;
    cpuDescription.cpuAccess = true;
    TextureGL staging;
    staging.createTexture(*context, cpuDescription);
    uint8_t* locked = staging.lock(*context);
    ASSERT_NE(locked, nullptr);
    std::fill_n(locked, 4 * 2 * 4, 0xEE);
    // Places a region 2 wide and 1 high at (1, 1), which touches pixels 5 and 6 of the 4 by 2
    // image.
    texture.copyTextureRegion(*context, staging, 1, 1, 2, 1);
    const auto copied = readTexture(*context, texture);
    for (int x = 0; x < 4; ++x) {
        const bool inside = x == 1 || x == 2;
        // Row 1 starts at pixel 4. For x = 1 the byte index is (4 + 1) * 4 = 20, which must now be
        // 0xEE, while for x = 0 byte 16 keeps its old value of 16. Row 0 must be untouched.
        EXPECT_EQ(copied[(4 + x) * 4], inside ? 0xEE : pixels[(4 + x) * 4]) << x;
        EXPECT_EQ(copied[x * 4], pixels[x * 4]) << x;
    }
    // This texture was created without cpuAccess, so locking it raises the assertion and yields
    // null.
    EXPECT_TRUE(
        raises([&] { EXPECT_EQ(texture.lock(*context), nullptr); }, "Couldn't lock the texture resource"));

    // Copies share the GL objects.
    TextureGL shared = texture;
    EXPECT_EQ(shared.getTextureObject(), texture.getTextureObject());
    shared.bindTexture(*context, 3);
    GLint bound = 0;
    // GL_TEXTURE_BINDING_2D is answered for the active unit, so unit 3 has to be selected before
    // the query. Unit 0 is selected again at the end for later code.
    glActiveTexture(GL_TEXTURE3);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), texture.getTextureObject());
    glActiveTexture(GL_TEXTURE0);
}

TEST_F(RenderStatesTest, TextureDescriptionsAreChecked) {
    TextureDescription description;
    description.width = 2;
    description.height = 2;
    description.textureWrapping = 2;
    TextureGL texture;
    EXPECT_TRUE(raises([&] { texture.createTexture(*context, description); },
                       "Unknown textureDescription.textureWrapping: 2"));
    // The refused description leaves the texture uncreated, so the same object can be created
    // below with a corrected one.
    EXPECT_FALSE(texture.isCreated());
    EXPECT_TRUE(raises([] { TextureHelper::textureFormatToByteStride(27); }, "Unknown textureFormat: 27"));

    description.textureWrapping = 0;
    description.filtering = static_cast<uint8_t>(TextureFiltering::Bilinear);
    texture.createTexture(*context, description);
    // Bilinear, value 1, has no mipmapped counterpart here, so the conversion raises and the mip
    // count stays at 1.
    EXPECT_TRUE(raises([&] { texture.convertToMipmapedTexture(*context); },
                       "Unsupported filtering level for mip maps, please add the correct filtering case: 1"));
    EXPECT_EQ(texture.getDescription().mipCount, 1u);

    description.filtering = static_cast<uint8_t>(TextureFiltering::Point);
    TextureGL point;
    point.createTexture(*context, description);
    const std::vector<uint8_t> pixels(16, 0x80);
    point.updateTexture(*context, pixels.data());
    // Converting a point-filtered texture raises its mip count from 1 to 5 and changes its
    // filtering to PointMipLinear.
    point.convertToMipmapedTexture(*context);
    const uint32_t object = point.getTextureObject();
    EXPECT_EQ(point.getDescription().mipCount, 5u);
    EXPECT_EQ(point.getDescription().filtering, static_cast<uint8_t>(TextureFiltering::PointMipLinear));
    // A second conversion does nothing: the GL object keeps its name, and the base level still
    // holds the uploaded pixels.
    point.convertToMipmapedTexture(*context);
    EXPECT_EQ(point.getTextureObject(), object);
    EXPECT_EQ(readTexture(*context, point), pixels);
}

} // namespace
