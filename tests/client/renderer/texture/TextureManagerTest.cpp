/*
 * Runs the texture manager on small TGA files written to a temporary folder, with a real GL
 * context for the uploads. A list file names images; the manager loads them, directly or through
 * the worker pool, stores them by name and creates their GL textures. Ticking textures are drawn
 * into a CPU copy of the atlas and into the GPU atlas. The atlas image must exist before a manager
 * is built, and the worker pool must outlive the manager that queues loads on it.
 */
#include "client/renderer/texture/TextureManager.h"

#include "Core/Threading/WorkerPool.h"
#include "Core/Timing/Timing.h"
#include "support/GLTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

// An uncompressed 32-bit TGA, top row first, every texel `rgba`.
void writeTga(const std::string& path, int width, int height, std::array<uint8_t, 4> rgba) {
    // The header is 18 bytes, zero unless set below. Width and height are stored low byte first.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    // 0x28 declares eight alpha bits and a top-left origin; without the origin bit the rows would
    // be read bottom up.
    bytes[17] = 0x28;
    for (int i = 0; i < width * height; ++i) {
        // TGA stores blue, green, red, alpha, so the first and third channels change places.
        bytes += static_cast<char>(rgba[2]);
        bytes += static_cast<char>(rgba[1]);
        bytes += static_cast<char>(rgba[0]);
        bytes += static_cast<char>(rgba[3]);
    }
    // An output stream does not create missing folders, and names such as gui/gui.tga need one.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

class TextureManagerTest : public GLTestEnvironment {
protected:
    void SetUp() override {
        GLTestEnvironment::SetUp();
        // Written before any test builds its manager, which has the atlas from construction on.
        writeTga(folder / "terrain-atlas.tga", 32, 32, {10, 20, 30, 255});
        std::filesystem::create_directories(folder / "images");
        images = std::make_unique<TestAppPlatform>(folder.path + "/");
        // The pictures lie in the folder itself, not in its images folder.
        images->imageFolder = folder.path + "/";
    }
    void TearDown() override {
        images.reset();
        // The bound texture slots are shared by all tests, so they are cleared while the GL
        // environment still exists.
        TextureResource::resetBoundTextures();
        GLTestEnvironment::TearDown();
    }

    TempFolder folder;
    std::unique_ptr<TestAppPlatform> images;
};

TEST_F(TextureManagerTest, ListsWrapSuffixesAndMipLevels) {
    writeTga(folder / "gui/gui.tga", 4, 4, {255, 0, 0, 255});
    writeTga(folder / "gui/gui_mip0.tga", 2, 2, {0, 255, 0, 255});
    writeTga(folder / "water.tga", 2, 2, {0, 0, 255, 255});
    // The 7 is not a string and must be skipped without losing the rest of the list.
    std::ofstream(folder / "images/startup.images")
        << R"({"textures": ["gui/gui.tga", "gui/gui_mip0.tga", "water.tga|wrap", 7]})";
    std::ofstream(folder / "images/background.images") << R"({"bilinear": true, "textures": ["gui/bg.tga"]})";
    writeTga(folder / "gui/bg.tga", 2, 2, {0, 0, 255, 255});
    TextureManager manager(*images);
    EXPECT_TRUE(manager.hasTexture("terrain-atlas.tga"));
    EXPECT_EQ(manager.getAtlasCopy().getDescription().width, 32u);
    manager.loadTextureList("startup.images");
    manager.loadTextureList("background.images");
    // A list that does not exist is tolerated, and what is already loaded stays.
    manager.loadTextureList("missing.images");
    EXPECT_TRUE(manager.getTextureData("gui/bg.tga").bilinear);
    ASSERT_TRUE(manager.hasTexture("water.tga"));
    // The wrap suffix is cut before the name is stored, so lookups use the plain file name.
    EXPECT_FALSE(manager.hasTexture("water.tga|wrap"));
    // The _mip0 image does not get an entry of its own. It is attached to gui.tga as level 1, half
    // the size of the 4 by 4 base.
    EXPECT_FALSE(manager.hasTexture("gui/gui_mip0.tga"));
    const TextureData& water = manager.getTextureData("water.tga");
    EXPECT_TRUE(water.wrap);
    EXPECT_FALSE(water.bilinear);
    const TextureData& gui = manager.getTextureData("gui/gui.tga");
    ASSERT_EQ(gui.mips.size(), 1u);
    EXPECT_EQ(gui.mips[0].mipLevel, 1);
    EXPECT_EQ(manager.findTexture("gui/gui.tga")->getDescription().mipCount, 5u);
    EXPECT_EQ(manager.findTexture("nothing.png"), nullptr);

    // The number in the name counts from the first reduced level: _mip0 is level 1, _mip3 is level
    // 4, and 0 means no such suffix.
    EXPECT_EQ(TextureManager::mipLevelOfName("terrain-atlas_mip3.tga"), 4);
    EXPECT_EQ(TextureManager::mipLevelOfName("a.png"), 0);
    bool wrap = false;
    // Only the suffix at the very end is cut; the same text inside the name stays.
    EXPECT_EQ(TextureManager::cutWrapSuffix("a|wrap.png|wrap", wrap), "a|wrap.png");
    EXPECT_TRUE(wrap);
}

TEST_F(TextureManagerTest, MissingImagesAreStoredEmptyAndBindsAreCached) {
    TextureManager manager(*images);
    // Binding a missing image succeeds and leaves an empty entry, so the disk is not tried again
    // on each bind.
    EXPECT_TRUE(manager.bindTexture("missing.tga", 0));
    ASSERT_TRUE(manager.hasTexture("missing.tga"));
    EXPECT_TRUE(manager.getTextureData("missing.tga").isEmpty());
    // Written now: a second bind finds the entry and does not load again.
    writeTga(folder / "missing.tga", 2, 2, {1, 2, 3, 4});
    manager.bindTexture("missing.tga", 0);
    EXPECT_TRUE(manager.getTextureData("missing.tga").isEmpty());

    manager.bindTexture("terrain-atlas.tga", 1);
    const TextureResource* atlas = TextureResource::getBoundTexture(1);
    ASSERT_NE(atlas, nullptr);
    // Unloading drops the GL texture and the bound slot but keeps the entry. After reloadAll the
    // same object is created again, so the pointer taken above is still valid.
    manager.unloadAll();
    EXPECT_EQ(TextureResource::getBoundTexture(1), nullptr);
    EXPECT_EQ(manager.findTexture("terrain-atlas.tga")->isCreated(), false);
    manager.reloadAll();
    EXPECT_TRUE(manager.findTexture("terrain-atlas.tga")->isCreated());
    manager.bindTexture("terrain-atlas.tga", 1);
    EXPECT_EQ(TextureResource::getBoundTexture(1), atlas);

    manager.createDynamicTextures();
    EXPECT_EQ(manager.getDynamicTexture(2).image.height, 256);
    EXPECT_TRUE(manager.getDynamicTexture(0).image.bilinear);
}

// Fills its whole frame with 200 plus the tick count, so a byte in the atlas tells which tick was
// drawn there.
class CountingTexture : public TickingTexture {
public:
    using TickingTexture::TickingTexture;
    void tick() override {
        ++ticks;
        pixels.fill(static_cast<uint8_t>(200 + ticks));
    }
    int ticks = 0;
};

TEST_F(TextureManagerTest, TickingTexturesAreDrawnIntoTheAtlas) {
    TextureManager manager(*images);
    // On a 32 by 32 atlas these coordinates cover columns 16 to 31 and rows 0 to 15.
    TextureUVSet uv;
    uv.u0 = 0.5f;
    uv.v0 = 0.0f;
    uv.u1 = 1.0f;
    uv.v1 = 0.5f;
    uv.texelWidth = 32;
    uv.texelHeight = 32;
    auto owned = std::make_unique<CountingTexture>(uv, 1);
    // The manager takes ownership below, so this pointer is good only as long as the manager
    // lives.
    CountingTexture* ticking = owned.get();
    manager.addTickingTexture(std::move(owned));
    // With false the texture still ticks but the atlas is left alone. The second tick is the first
    // one drawn, hence 202 and not 201.
    manager.tick(false);
    EXPECT_EQ(ticking->ticks, 1);
    zge::TextureGL& copy = const_cast<zge::TextureGL&>(manager.getAtlasCopy());
    const uint8_t* texels = copy.lock(*context);
    EXPECT_EQ(texels[(0 * 32 + 16) * 4], 10);
    manager.tick(true);
    // Mode 1 writes the first 256 frame texels into the 16 x 16 rectangle.
    EXPECT_EQ(texels[(0 * 32 + 16) * 4], 202);
    // This is the last texel inside the rectangle; the next two lie just below it and just left of
    // it and must keep the atlas colour.
    EXPECT_EQ(texels[(15 * 32 + 31) * 4], 202);
    EXPECT_EQ(texels[(16 * 32 + 16) * 4], 10);
    EXPECT_EQ(texels[(0 * 32 + 15) * 4], 10);

    // And into the GPU atlas.
    zge::TextureGL readback;
    zge::TextureDescription description = copy.getDescription();
    readback.createTexture(*context, description);
    // Copying the GPU atlas into a second texture checks the upload itself, apart from the CPU
    // copy read above.
    readback.copyTextureRegion(*context, *manager.findTexture("terrain-atlas.tga"), 0, 0, 32, 32);
    const uint8_t* atlas = readback.lock(*context);
    EXPECT_EQ(atlas[(3 * 32 + 20) * 4], 202);
    EXPECT_EQ(atlas[(3 * 32 + 2) * 4], 10);
}

TEST_F(TextureManagerTest, BackgroundListsCallBackOnceAllAreStored) {
    for (const char* name : {"a.tga", "b.tga", "c.tga"}) {
        writeTga(folder / name, 2, 2, {9, 9, 9, 255});
    }
    std::ofstream(folder / "images/ingame.images") << R"({"textures": ["a.tga", "b.tga", "c.tga|wrap"]})";
    std::ofstream(folder / "images/empty.images") << R"({"textures": []})";
    WorkerPool::init(2);
    {
        TextureManager manager(*images);
        int calls = 0;
        // An empty list does not call back. If it did, calls would leave 0 early and the wait
        // below would end before the second list was stored.
        manager.loadTextureList("empty.images", [&] { ++calls; });
        manager.loadTextureList("ingame.images", [&] { ++calls; });
        EXPECT_EQ(manager.getPendingLoads(), 3);
        const double deadline = Timing::getTimeS() + 20.0;
        while (calls == 0 && Timing::getTimeS() < deadline) {
            // Finished loads are completed on this thread, so the queue has to be pumped here or
            // the callback would not arrive. The deadline turns a hang into a failure.
            WorkerPool::instance()->processMainThread();
            std::this_thread::yield();
        }
        ASSERT_EQ(calls, 1) << "the list did not finish loading in time";
        EXPECT_EQ(manager.getPendingLoads(), 0);
        EXPECT_EQ(manager.getTextureData("b.tga").width, 2);
        EXPECT_TRUE(manager.getTextureData("c.tga").wrap);
        EXPECT_TRUE(manager.findTexture("a.tga")->isCreated());
        // A load still queued when the manager goes is dropped with it.
        manager.loadTextureList("ingame.images", [&] { ++calls; });
    }
    // Shut down after the inner block, so the manager is gone before the pool it queued loads on.
    WorkerPool::shutdown();
}

} // namespace
