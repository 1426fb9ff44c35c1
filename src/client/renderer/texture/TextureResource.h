#pragma once

#include "Core/Resources/TextureData.h"
#include "Renderer/HAL/GL/TextureGL.h"

#include <cstdint>

// One image and the GPU texture made from it: the client's side of a
// TextureData. Binding goes through a process-wide cache of what each of the
// first 8 fragment texture units holds, so that binding the same texture
// again costs nothing. Not copyable (the cache knows it by address).
// Frame thread only.
class TextureResource {
public:
    static constexpr uint32_t kCachedUnits = 8;

    TextureResource() = default;
    explicit TextureResource(TextureData image) : image(std::move(image)) {}
    ~TextureResource();
    TextureResource(const TextureResource&) = delete;
    TextureResource& operator=(const TextureResource&) = delete;

    // Creates the GPU texture if needed and uploads the image (RGB widened
    // to RGBA), point- or bilinear-filtered, clamped or repeating as the
    // image's flags say.
    void upload();
    // Uploads an extra mip level (an RGBA image a level's size) into the
    // texture, making it mip-mapped.
    void loadMipmap(const TextureData& mip);
    // Uploads the image and then its mip levels.
    void uploadWithMips();
    void bind(uint32_t unit) const;
    // Releases the GPU texture; the image stays.
    void release();

    bool isCreated() const { return texture.isCreated(); }

    TextureData image;
    zge::TextureGL texture;

    // Forgets what every unit holds (after the textures were released).
    static void resetBoundTextures();
    // What the unit holds through this cache, or null.
    static const TextureResource* getBoundTexture(uint32_t unit);
};
