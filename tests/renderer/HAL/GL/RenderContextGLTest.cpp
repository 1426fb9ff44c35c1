/*
 * Checks the GL render context against what GL itself reports: framebuffer attachments, viewport,
 * scissor box and enabled states. The tests drive the context supplied by the fixture and read the
 * result back through glGet calls. One test takes the context and then the device singleton apart
 * in that order and installs a new device at the end. The shader profile test needs no GL at all.
 */
#include "Renderer/HAL/GL/RenderContextGL.h"

#include "Renderer/HAL/Base/ShaderProgramBase.h"
#include "support/GLTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class RenderContextGLTest : public GLTestEnvironment {};

TEST_F(RenderContextGLTest, DeviceHasAFrameWithDepthAndStencil) {
    EXPECT_EQ(context->getFeatureLevel(), zge::FeatureLevel::Level_11_0);
    ASSERT_NE(context->getFramebuffer(), 0u);
    glBindFramebuffer(GL_FRAMEBUFFER, context->getFramebuffer());
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    GLint depthBits = 0;
    GLint stencilBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    EXPECT_EQ(depthBits, 24);
    EXPECT_EQ(stencilBits, 8);
    // The records' initial states are what GL has.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(RenderContextGLTest, ResizeRoundsToWholePixelsAndKeepsSizeAndScale) {
    // 800.5 rounds up to 801 and 600.4 down to 600, while the unrounded size stays readable. The
    // scale of 2 is stored but does not multiply the framebuffer size.
    context->createWindowSizeDependentResources(800.5f, 600.4f, 2.0f, 2.0f);
    EXPECT_EQ(context->getFramebufferWidth(), 801);
    EXPECT_EQ(context->getFramebufferHeight(), 600);
    EXPECT_FLOAT_EQ(context->getRenderTargetWidth(), 800.5f);
    EXPECT_FLOAT_EQ(context->getCompositionScaleX(), 2.0f);
    GLint width = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, context->getFramebuffer());
    // Despite its name, width receives the name of the object attached as colour buffer, and 0
    // would mean that nothing is attached.
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &width);
    EXPECT_NE(width, 0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 801);
    EXPECT_EQ(viewport[3], 600);
    context->swapBuffers();
    context->trim();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderContextGLTest, ScissorFromBottomLeftPixels) {
    context->createWindowSizeDependentResources(800.0f, 600.0f, 1.0f, 1.0f);
    context->setScissorRect(10, 20, 100, 50);
    // The call takes x, y, width and height from the bottom left, whereas the stored rectangle
    // holds left, top, right and bottom from the top. With a height of 600 the top is 600 - 20 -
    // 50 = 530 and the bottom 600 - 20 = 580.
    EXPECT_EQ(context->getScissorRect(), (zge::ScissorRect{10, 530, 110, 580}));
    // GL counts from the bottom again: the same pixels.
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 10);
    EXPECT_EQ(box[1], 20);
    EXPECT_EQ(box[2], 100);
    EXPECT_EQ(box[3], 50);
}

TEST_F(RenderContextGLTest, ResetBindingCacheDropsTheRingAndPrograms) {
    context->dynamicVertexRing.createDynamicBuffer(*context, 64, zge::BufferType::Vertex, nullptr);
    // Just a non-null marker to see the reset clear it. It does not point to a program and must
    // not be dereferenced.
    context->lastVertexProgram = reinterpret_cast<const zge::ShaderProgramGL*>(context);
    context->resetBindingCache();
    EXPECT_FALSE(context->dynamicVertexRing.hasBuffer());
    EXPECT_EQ(context->dynamicVertexRing.getSize(), 0u);
    EXPECT_EQ(context->lastVertexProgram, nullptr);
}

TEST_F(RenderContextGLTest, MissingContextAndSingletonsAreAsserted) {
    zge::RenderDevice* device = zge::RenderDevice::getInstance();
    EXPECT_TRUE(raises([] { zge::RenderDevice device; },
                       "You attempted to create a singleton where one already exists"));
    device->destroyRenderContext();
    // The assertion is reported and the call still returns, with null, so both are checked at
    // once.
    EXPECT_TRUE(raises([&] { EXPECT_EQ(device->getRenderContext(), nullptr); },
                       "Immediate context doesn't exist anymore!"));
    // From here on the local device pointer dangles and must not be used.
    zge::RenderDevice::destroyInstance();
    EXPECT_TRUE(raises([] { EXPECT_EQ(zge::RenderDevice::getInstance(), nullptr); },
                       "The singleton instance doesn't exist"));
    // Puts a device back, so that code running after this test finds an instance again.
    zge::RenderDevice::setInstance(std::make_unique<zge::RenderDevice>());
}

TEST(ShaderProfileTest, ProfilesByFeatureLevel) {
    using zge::FeatureLevel;
    using zge::ShaderType;
    // The 9.x levels use the 4_0 profile with a level suffix, and from 10.0 on the profile has no
    // suffix. Level 11.1 shares ps_5_0.
    EXPECT_EQ(zge::getShaderProfile(ShaderType::Vertex, FeatureLevel::Level_9_1), "vs_4_0_level_9_1");
    EXPECT_EQ(zge::getShaderProfile(ShaderType::Fragment, FeatureLevel::Level_9_3), "ps_4_0_level_9_3");
    EXPECT_EQ(zge::getShaderProfile(ShaderType::Fragment, FeatureLevel::Level_10_0), "ps_4_0");
    EXPECT_EQ(zge::getShaderProfile(ShaderType::Fragment, FeatureLevel::Level_10_1), "ps_4_1");
    EXPECT_EQ(zge::getShaderProfile(ShaderType::Fragment, FeatureLevel::Level_11_1), "ps_5_0");
}

} // namespace
