/*
 * Checks a render context's text measuring, its stencil reference counter and how long its cached
 * meshes live. Each test gets a fresh context built on a started recording client, with font,
 * images and materials made ready beforehand. Teardown runs the other way round, so the context is
 * gone before the client it was built on.
 */
#include "client/gui/KubrinUIRenderContext.h"

#include "client/KubrinClient.h"
#include "client/gui/FontTestSupport.h"
#include "client/gui/controls/RenderBatch.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class KubrinUIRenderContextTest : public FontTestEnvironment {
protected:
    void SetUp() override {
        FontTestEnvironment::SetUp();
        makeFont();
        // The client is started with these images, so the path is set before start().
        images->storagePath = storage.path;
        client = std::make_unique<RecordingClient>(std::make_unique<WidgetClientFactory>(kSheet, *materials),
                                                   nullptr);
        client->start(platformHolder, *images, 854, 480);
        context = std::make_unique<KubrinUIRenderContext>(*client, materials.get());
    }
    void TearDown() override {
        context.reset();
        client.reset();
        I18n::setCurrent(nullptr);
        FontTestEnvironment::TearDown();
    }

    TempFolder storage;
    AppPlatformHolder platformHolder;
    std::unique_ptr<RecordingClient> client;
    std::unique_ptr<KubrinUIRenderContext> context;
};

TEST_F(KubrinUIRenderContextTest, MeasuredTextsAreAtLeastFortyWide) {
    // Two glyphs of 6 units: 12 wide, one line high.
    EXPECT_EQ(context->measureText("AB"), (RectangleArea{0.0f, 40.0f, 0.0f, 10.0f}));
    // The minimum width of forty does not apply to an empty text, which measures zero both ways.
    EXPECT_EQ(context->measureText(""), (RectangleArea{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(KubrinUIRenderContextTest, StencilReferencesNestAndReset) {
    context->increaseStencilRef();
    context->increaseStencilRef();
    EXPECT_EQ(context->getStencilRef(), 2);
    // The reset drops the count from 2 to 0, and the decrease then gives -1: the counter is signed
    // and is not clamped at zero.
    context->resetStencilRef();
    context->decreaseStencilRef();
    EXPECT_EQ(context->getStencilRef(), -1);
}

TEST_F(KubrinUIRenderContextTest, CachedMeshesLiveTenFramesAfterTheirLastUse) {
    RenderBatch batch;
    batch.batchType = RenderBatch::kCachedMesh;
    batch.batchKey = 2;
    batch.names = {"", "", "ui_item"};
    const auto drawBatch = [&] {
        context->beginCachedMesh(batch);
        context->endCachedMesh(batch);
    };
    drawBatch();
    ASSERT_NE(context->findCacheEntry(batch), nullptr);
    EXPECT_EQ(context->getMeshBuildCount(), 1u);
    // Unmarked and with the same element count, the mesh is kept.
    batch.redraw = false;
    // Twenty frames are twice the ten-frame life, so the mesh lasts only because each draw renews
    // it.
    for (int frame = 0; frame < 20; ++frame) {
        drawBatch();
        context->endFrame();
    }
    EXPECT_EQ(context->getMeshBuildCount(), 1u);
    // The frame of the last use was the first of its ten.
    for (int frame = 0; frame < 8; ++frame) {
        context->endFrame();
    }
    EXPECT_NE(context->findCacheEntry(batch), nullptr);
    // The loops leave 1 + 8 = 9 frame ends since the last use; this tenth one removes the entry.
    context->endFrame();
    EXPECT_EQ(context->findCacheEntry(batch), nullptr);
    EXPECT_EQ(context->getCacheSize(), 0u);
}

} // namespace
