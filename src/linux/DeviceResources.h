#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zge {
class RenderContextGL;
}

// Ties the render context to the game window: the window's logical size
// and pixel scale, the reduced render scale some graphics adapters get, the
// adapter's description and vendor, and the long and short side of the
// display the window opened on. The window host forwards the window's size
// and scale changes here; the platform reads the texts, the display sides
// and the render scale.
//
// Frame thread only.
class DeviceResources {
public:
    // A row of the reduced render scales: adapters whose description holds
    // `pattern` (case-sensitive) render at `scale` on displays at least this
    // large.
    struct RenderScale {
        const char* pattern;
        float scale;
        int32_t minLongSide;
        int32_t minShortSide;
    };

    // The first row whose pattern the description holds; null for none.
    static const RenderScale* findRenderScale(std::string_view description);
    // Multiplies both scales by the row's scale when there is a row with a
    // scale other than 0 and the display reaches its minimum sides.
    static void applyRenderScale(const RenderScale* entry, int32_t longSide, int32_t shortSide, float& scaleX,
                                 float& scaleY);
    // The name of a PCI vendor id ("Intel", "AMD", ...); the id in decimal
    // for other vendors.
    static std::string vendorName(uint32_t vendorId);
    // The name of a feature level of the engine ("DirectX 11", ...); the
    // GL back end reports its version text in its place.
    static std::string featureLevelName(uint32_t level);

    // The context must have its device; it outlives this.
    explicit DeviceResources(zge::RenderContextGL& context);

    // The adapter as the window's GL context names it, and the display.
    // `vendorId` 0 means no PCI id is known: `vendorText` names the vendor.
    void setAdapter(const std::string& description, uint32_t vendorId, const std::string& vendorText,
                    int32_t displayWidth, int32_t displayHeight);
    // The window, first or again: its size in window units and its pixels
    // per window unit. Takes the scale (reduced for the adapter) as the
    // render context's and rebuilds the frame's target.
    void setWindow(float logicalWidth, float logicalHeight, float compositionScaleX, float compositionScaleY);
    // A new pixel scale: rebuilds when the reduced scale changed.
    void setCompositionScale(float compositionScaleX, float compositionScaleY);
    // A new window size: rebuilds when it changed.
    void setLogicalSize(float width, float height);
    // The frame's target at logical size x render scale, at least 1 x 1
    // pixel; nothing before the first setWindow.
    void createWindowSizeDependentResources();
    // Binds the frame's target and clears colour (to black), depth and
    // stencil with every write mask open, then puts the context's states back
    // to their defaults: the start of every frame the game draws.
    void beginFrame();

    const std::string& getAdapterDescription() const { return adapterDescription; }
    const std::string& getVendorName() const { return vendor; }
    int32_t getDisplayLongSide() const { return displayLongSide; }
    int32_t getDisplayShortSide() const { return displayShortSide; }
    const RenderScale* getRenderScale() const { return renderScale; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    float getLogicalWidth() const { return logicalWidth; }
    float getLogicalHeight() const { return logicalHeight; }
    float getOutputWidth() const { return outputWidth; }
    float getOutputHeight() const { return outputHeight; }
    bool hasWindow() const { return windowSet; }

private:
    zge::RenderContextGL& context;
    bool windowSet = false;
    float logicalWidth = 0.0f;
    float logicalHeight = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float outputWidth = 0.0f;
    float outputHeight = 0.0f;
    const RenderScale* renderScale = nullptr;
    std::string adapterDescription;
    std::string vendor;
    int32_t displayLongSide = 0;
    int32_t displayShortSide = 0;
};
