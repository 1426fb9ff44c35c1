#pragma once

#include "Core/Math/Color.h"
#include "Renderer/Mesh.h"
#include "client/gui/UIRenderContext.h"
#include "client/renderer/renderer/MaterialPtr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Font;
class KubrinClient;
class RenderMaterialGroup;
class ScreenRenderer;
class TextureManager;

// The game's UI render context, made by the client's frame renderer. Texts
// are drawn with the client's font, images as one quad batch of the shared
// tessellator per flush with "ui_textured_and_glcolor" tinted by the current
// shader colour, rectangles through the shared screen renderer. A cached
// batch collects what its custom renderers emit into one mesh, rebuilt when
// the batch comes marked for redraw or with another element count, and kept
// ten frames after its last use.
//
// User-interface thread only; lives as long as the client.
class KubrinUIRenderContext : public UIRenderContext {
public:
    // The key of a cached batch: two are equal when the layer, the batch type,
    // the batch key, the alpha and the three names are.
    struct BatchKey {
        int32_t layer = 0;
        int32_t batchType = 0;
        int32_t batchKey = 0;
        float alpha = 0.0f;
        std::array<std::string, 3> names;

        bool operator==(const BatchKey& other) const;
        static BatchKey of(const RenderBatch& batch);
    };
    // The exclusive or of the 64-bit FNV-1a hashes of the layer's, the
    // alpha's (four zero bytes for an alpha equal to 0), the batch type's and
    // the batch key's four bytes and of each name's bytes.
    struct BatchKeyHash {
        size_t operator()(const BatchKey& key) const;
    };
    struct CacheEntry {
        std::array<std::string, 3> names;
        MaterialPtr material;
        int32_t elementCount = 0;
        zge::Mesh mesh;
        int32_t timeToLive = 10;
    };

    static constexpr int32_t kCacheFrames = 10;

    // Materials come from `group` (null: the common group).
    explicit KubrinUIRenderContext(KubrinClient& client, RenderMaterialGroup* group = nullptr);
    ~KubrinUIRenderContext() override;

    void setColor(const Color& color) override { this->color = color; }
    void setAlpha(float alpha) override { this->alpha = alpha; }
    RectangleArea measureText(const std::string& text) override;
    void drawText(const RectangleArea& rect, const std::string& text, int alignment, int fontSize) override;
    void drawTextWithShadow(const RectangleArea& rect, const std::string& text, int alignment,
                            int fontSize) override;
    void flushText() override;
    void drawImage(const std::string& texture, const Point& position, const Point& size, const Point& uv,
                   const Point& uvSize) override;
    void flushImages() override;
    void beginCachedMesh(const RenderBatch& batch) override;
    void endCachedMesh(const RenderBatch& batch) override;
    void drawRectangle(const RectangleArea& rect, int thickness) override;
    void fillRectangle(const RectangleArea& rect) override;
    void increaseStencilRef() override;
    void decreaseStencilRef() override;
    void resetStencilRef() override;
    void fillRectangleStencil(const RectangleArea& rect) override;
    void endFrame() override;
    bool updateCustom(UIComponent& component) override;
    void renderCustom(UIComponent& component) override;

    int32_t getStencilRef() const { return stencilRef; }
    size_t getCacheSize() const { return cache.size(); }
    const CacheEntry* findCacheEntry(const RenderBatch& batch) const;
    // How many cached meshes were rebuilt, for tests and benchmarks.
    uint64_t getMeshBuildCount() const { return meshBuilds; }

private:
    struct TextRequest {
        RectangleArea rect;
        std::string text;
        Color color;
        float alpha;
        bool shadow;
        int alignment;
        int fontSize;
    };
    struct ImageRequest {
        std::string texture;
        Point position, size, uv, uvSize;
        Color color;
        float alpha;
    };

    void _queueText(const RectangleArea& rect, const std::string& text, int alignment, int fontSize,
                    bool shadow);
    void _bindTexture(const std::string& name, uint32_t unit);
    Color _drawColor() const { return {color.r, color.g, color.b, alpha}; }
    void _applyStencilRef() const;
    bool _needsRebuild(const RenderBatch& batch, const CacheEntry& entry) const;

    KubrinClient& client;
    Font& font;
    TextureManager& textures;
    RenderMaterialGroup& group;
    std::unique_ptr<ScreenRenderer> ownScreen;
    ScreenRenderer& screen;
    Color color = Color::TRANSPARENT;
    float alpha = 1.0f;
    std::vector<TextRequest> textQueue;
    std::vector<ImageRequest> imageQueue;
    std::unordered_map<BatchKey, CacheEntry, BatchKeyHash> cache;
    MaterialPtr material;
    std::array<std::string, 2> lastBound;
    int32_t textureWidth = 256;
    int32_t textureHeight = 256;
    int32_t stencilRef = 0;
    uint64_t meshBuilds = 0;
};
