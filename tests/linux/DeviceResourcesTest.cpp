#include "linux/DeviceResources.h"

#include "Renderer/HAL/GL/RenderContextGL.h"

#include <gtest/gtest.h>

#include <string>

TEST(DeviceResourcesTest, VendorAndFeatureLevelNames) {
    const std::pair<uint32_t, std::string> vendors[] = {
        {0x8086, "Intel"},          {0x8087, "Intel"},      {0x163C, "Intel"},
        {0x16E5, "Intel"},          {0x1002, "AMD"},        {0x1022, "AMD"},
        {0x10DE, "nVidia"},         {0x0A5C, "Broadcom"},   {0x1166, "Broadcom"},
        {0x14E4, "Broadcom"},       {0x1010, "VideoLogic"}, {0x1099, "Samsung"},
        {0x10C3, "Samsung"},        {0x1249, "Samsung"},    {0x5143, "Qualcomm"},
        {0x4D4F4351, "Qualcomm"},   {0x1234, "4660"},       {0, "0"},
        {0xFFFFFFFF, "4294967295"},
    };
    for (const auto& [id, name] : vendors) {
        EXPECT_EQ(DeviceResources::vendorName(id), name) << id;
    }
    const std::pair<uint32_t, std::string> levels[] = {
        {0x9100, "DirectX 9.1"},  {0x9200, "DirectX 9.2"},  {0x9300, "DirectX 9.3"},
        {0xA000, "DirectX 10"},   {0xA100, "DirectX 10.1"}, {0xB000, "DirectX 11"},
        {0xB100, "DirectX 11.1"}, {0xC000, "DirectX"},      {0, "DirectX"},
    };
    for (const auto& [level, name] : levels) {
        EXPECT_EQ(DeviceResources::featureLevelName(level), name) << level;
    }
}

TEST(DeviceResourcesTest, RenderScaleByAdapterAndDisplay) {
    struct Case {
        const char* description;
        int32_t longSide;
        int32_t shortSide;
        float scale; // of a composition scale of 1.5
    };
    const Case cases[] = {
        {"Qualcomm Adreno 302 (TM)", 1280, 720, 0.75f}, // half
        {"Qualcomm Adreno 302 (TM)", 1024, 600, 1.5f},  // the display is too small
        {"Qualcomm Adreno 302 (TM)", 1280, 719, 1.5f},  // both sides count
        {"Adreno 320", 1920, 1080, 1.0f},               // two thirds
        {"Adreno 320", 1280, 720, 1.5f},
        {"Adreno 430", 2560, 1440, 1.5f}, // a row of scale 1
        {"adreno 302", 1920, 1080, 1.5f}, // the match is case-sensitive
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 3840, 2160, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.description) + " " + std::to_string(c.longSide));
        float x = 1.5f;
        float y = 1.5f;
        DeviceResources::applyRenderScale(DeviceResources::findRenderScale(c.description), c.longSide,
                                          c.shortSide, x, y);
        EXPECT_FLOAT_EQ(x, c.scale);
        EXPECT_FLOAT_EQ(y, c.scale);
    }
    EXPECT_EQ(DeviceResources::findRenderScale("Mesa Intel(R) UHD Graphics"), nullptr);
    EXPECT_STREQ(DeviceResources::findRenderScale("Adreno 225 and Adreno 430")->pattern, "Adreno 225");
}

// The window's size and scale reach the render context: its frame is the
// logical size times the (reduced) scale, at least one pixel a side; a
// change of either rebuilds it, an equal one does not.
TEST(DeviceResourcesTest, TheFrameFollowsTheWindow) {
    zge::RenderContextGL context; // no device: the sizes are recorded only
    DeviceResources device(context);
    device.setAdapter("Adreno 302", 0x5143, "ignored", 720, 1280);
    EXPECT_EQ(device.getVendorName(), "Qualcomm");
    EXPECT_EQ(device.getDisplayLongSide(), 1280);
    EXPECT_EQ(device.getDisplayShortSide(), 720);

    device.setLogicalSize(100.0f, 100.0f);
    EXPECT_FALSE(device.hasWindow());
    EXPECT_EQ(context.getFramebufferWidth(), 0) << "nothing is built before the window";

    device.setWindow(640.0f, 360.0f, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(device.getScaleX(), 1.0f);
    EXPECT_EQ(context.getFramebufferWidth(), 640);
    EXPECT_EQ(context.getFramebufferHeight(), 360);
    EXPECT_FLOAT_EQ(context.getCompositionScaleX(), 1.0f);

    device.setCompositionScale(3.0f, 3.0f);
    EXPECT_EQ(context.getFramebufferWidth(), 960);
    device.setLogicalSize(0.0f, 0.0f);
    EXPECT_EQ(context.getFramebufferWidth(), 1);
    EXPECT_EQ(context.getFramebufferHeight(), 1);

    DeviceResources other(context);
    other.setAdapter("GeForce", 0, "NVIDIA Corporation", 0, 0);
    EXPECT_EQ(other.getVendorName(), "NVIDIA Corporation") << "without a PCI id the GL vendor names it";
    other.setWindow(1365.6f, 700.0f, 1.5f, 1.5f);
    EXPECT_FLOAT_EQ(other.getOutputWidth(), 1365.6f * 1.5f);
    EXPECT_EQ(context.getFramebufferWidth(), 2048);
}
