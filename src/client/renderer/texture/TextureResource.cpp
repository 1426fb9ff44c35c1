/*
 * Keeps an image beside its GPU texture, creating the texture on the first upload and filling it
 * from the pixels. Binding first consults a table of resource addresses per unit, which release
 * and the destructor keep free of dead entries. Without a render context, uploads and binds do
 * nothing, and the image waits for a later upload.
 */
#include "client/renderer/texture/TextureResource.h"

#include "Core/Debug/Log.h"
#include "Renderer/RenderDevice.h"

#include <array>

namespace {

std::array<const TextureResource*, TextureResource::kCachedUnits> boundTextures{};

zge::RenderContextGL* _context() {
    if (!zge::RenderDevice::hasInstance()) {
        return nullptr;
    }
    return zge::RenderDevice::getInstance()->getRenderContext();
}

} // namespace

TextureResource::~TextureResource() {
    // Clears this address from the table; otherwise a new resource at the same address would pass
    // for bound and its bind would be skipped.
    release();
}

void TextureResource::resetBoundTextures() {
    boundTextures.fill(nullptr);
}

const TextureResource* TextureResource::getBoundTexture(uint32_t unit) {
    return unit < kCachedUnits ? boundTextures[unit] : nullptr;
}

void TextureResource::upload() {
    zge::RenderContextGL* context = _context();
    if (context == nullptr) {
        return;
    }
    const size_t texels =
        static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0));
    zge::TextureDescription description;
    description.width = static_cast<uint32_t>(std::max(image.width, 0));
    description.height = static_cast<uint32_t>(std::max(image.height, 0));
    description.mipCount = 1;
    description.textureWrapping =
        static_cast<uint8_t>(image.wrap ? zge::TextureWrapping::Repeat : zge::TextureWrapping::Clamp);
    description.filtering =
        static_cast<uint8_t>(image.bilinear ? zge::TextureFiltering::Bilinear : zge::TextureFiltering::Point);
    // Size, wrapping and filtering are passed only at creation, so a change to them in the image
    // takes effect after a release.
    if (!texture.isCreated()) {
        texture.createTexture(*context, description);
    }
    // Three bytes such as 10, 20, 30 become 10, 20, 30, 255. With too few bytes for the size, the
    // texture is created but not filled.
    if (image.format == TextureFormat::RGB && image.pixels.size() >= texels * 3) {
        std::vector<uint8_t> rgba(texels * 4);
        for (size_t i = 0; i < texels; ++i) {
            rgba[i * 4] = image.pixels[i * 3];
            rgba[i * 4 + 1] = image.pixels[i * 3 + 1];
            rgba[i * 4 + 2] = image.pixels[i * 3 + 2];
            rgba[i * 4 + 3] = 255;
        }
        texture.updateTexture(*context, rgba.data());
    } else if (image.format == TextureFormat::RGBA && image.pixels.size() >= texels * 4 && texels > 0) {
        texture.updateTexture(*context, image.pixels.data());
    }
}

void TextureResource::loadMipmap(const TextureData& mip) {
    zge::RenderContextGL* context = _context();
    if (context == nullptr) {
        return;
    }
    if (mip.format != TextureFormat::RGBA) {
        Log::write("Functionality for mips and non RGBA textures isn't supported yet", "TextureResource");
        return;
    }
    const int32_t level = mip.mipLevel;
    if (level < 1 || level >= static_cast<int32_t>(zge::TextureBase::kMipmappedLevels)) {
        return;
    }
    texture.convertToMipmapedTexture(*context);
    // Level 2 of a 16-texel side is 4; the minimum of 1 covers levels where the shift reaches 0.
    const uint32_t width = std::max(1u, texture.getDescription().width >> level);
    const uint32_t height = std::max(1u, texture.getDescription().height >> level);
    // The image must hold the level's texels.
    if (mip.pixels.size() < static_cast<size_t>(width) * height * 4) {
        Log::write("mip level " + std::to_string(level) + " is smaller than its level", "TextureResource");
        return;
    }
    texture.updateTextureRegion(*context, mip.pixels.data(), width, height, static_cast<uint32_t>(level));
}

void TextureResource::uploadWithMips() {
    // Goes first because loadMipmap converts the existing texture and takes its size from it.
    upload();
    for (const TextureData& mip : image.mips) {
        loadMipmap(mip);
    }
}

void TextureResource::bind(uint32_t unit) const {
    zge::RenderContextGL* context = _context();
    if (context == nullptr || !texture.isCreated()) {
        return;
    }
    // Units from 8 up are not tracked, so they are bound on each call.
    if (unit < kCachedUnits) {
        if (boundTextures[unit] == this) {
            return;
        }
        boundTextures[unit] = this;
    }
    texture.bindTexture(*context, unit);
}

void TextureResource::release() {
    texture.reset();
    for (const TextureResource*& bound : boundTextures) {
        if (bound == this) {
            bound = nullptr;
        }
    }
}
