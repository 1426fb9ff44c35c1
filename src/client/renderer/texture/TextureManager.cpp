/*
 * Names map to owned textures; a miss loads the image through the platform and uploads it, while
 * list images may be decoded on a worker and stored later by a completion. A tick advances the
 * animations, writes their frames into a CPU-accessible copy of the atlas and copies just those
 * rectangles on to the real atlas. Images stay in memory after their upload, which lets unloadAll
 * drop the GPU textures and reloadAll build them again. A mip image belongs to its base texture,
 * so the base has to be stored first.
 */
#include "client/renderer/texture/TextureManager.h"

#include "Core/Debug/Log.h"
#include "Core/Platform/AppPlatform.h"
#include "Core/Threading/WorkerPool.h"
#include "Renderer/RenderDevice.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

zge::RenderContextGL* _context() {
    if (!zge::RenderDevice::hasInstance()) {
        return nullptr;
    }
    return zge::RenderDevice::getInstance()->getRenderContext();
}

// Turns an atlas coordinate into a texel index. Starts are truncated, while ends pass 0.49 so that
// 143.98 still becomes 144. The clamp and the finite test come before the cast because converting
// a NaN or an out-of-range double to int is undefined.
int _texel(float value, float size, float round = 0.0f) {
    const double v = static_cast<double>(value) * size + round;
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1.0e9, 1.0e9)) : 0;
}

} // namespace

TextureManager::TextureManager(AppPlatform& owner)
    : platform(owner), self(std::make_shared<TextureManager*>(this)) {
    // Loading the atlas here gives the copy its size and contents; the whole picture is copied
    // once, and later ticks overwrite only the animated rectangles.
    TextureResource& atlas = getTexture(kTerrainAtlas);
    zge::RenderContextGL* context = _context();
    if (context != nullptr) {
        zge::TextureDescription description = atlas.texture.getDescription();
        description.width = static_cast<uint32_t>(std::max(atlas.image.width, 0));
        description.height = static_cast<uint32_t>(std::max(atlas.image.height, 0));
        description.cpuAccess = true;
        atlasCopy.createTexture(*context, description);
        atlasCopy.copyTextureRegion(*context, atlas.texture, 0, 0, description.width, description.height);
    }
}

TextureManager::~TextureManager() {
    // Runs while the registered pointers are still needed, so their textures must be alive or
    // unregistered by now. Clearing the shared pointer afterwards makes late load completions
    // return without touching the manager.
    unloadAll();
    *self = nullptr;
    textures.clear();
    tickingTextures.clear();
    atlasCopy.reset();
}

// For "stone_mip0.tga" the dot is at 10 and "_mip" at 5, which gives level 1 and the base
// "stone.tga". The base is written only when the pattern matches.
int32_t TextureManager::mipLevelOfName(const std::string& name, std::string* base) {
    const size_t dot = name.find_last_of('.');
    // "_mip" stands just before the one character before the dot.
    if (dot == std::string::npos || dot < 5 || name.compare(dot - 5, 4, "_mip") != 0) {
        return 0;
    }
    if (base != nullptr) {
        *base = name.substr(0, dot - 5) + name.substr(dot);
    }
    return name[dot - 1] - '0' + 1;
}

std::string TextureManager::cutWrapSuffix(const std::string& name, bool& wrap) {
    // Whatever follows the last "|wrap" is cut off with it.
    const size_t suffix = name.rfind("|wrap");
    wrap = suffix != std::string::npos;
    return wrap ? name.substr(0, suffix) : name;
}

// Storing a name again destroys the old resource, so references to it from getTexture end there,
// and mip levels added to it are gone until they are loaded again.
void TextureManager::_addTexture(const std::string& name, TextureData image) {
    std::string baseName;
    const int32_t level = mipLevelOfName(name, &baseName);
    if (level != 0) {
        auto base = textures.find(baseName);
        if (base == textures.end()) {
            Log::write("mip level " + name + " comes before its texture " + baseName, "TextureManager");
            return;
        }
        image.mipLevel = level;
        // The upload comes first because the next line moves the image away; it is kept so that
        // reloadAll can send the level again.
        base->second->loadMipmap(image);
        base->second->image.mips.push_back(std::move(image));
        return;
    }
    auto texture = std::make_unique<TextureResource>(std::move(image));
    texture->uploadWithMips();
    textures.insert_or_assign(name, std::move(texture));
}

void TextureManager::loadTexture(const std::string& name, bool inPackage) {
    TextureData image = platform.loadTexture(name, inPackage);
    image.bilinear = false;
    _addTexture(name, std::move(image));
}

// The reference stays valid while other names are added, but not once this name is loaded again. A
// failed load still leaves an entry, so later calls do not try again.
TextureResource& TextureManager::getTexture(const std::string& name) {
    auto found = textures.find(name);
    if (found == textures.end()) {
        loadTexture(name, true);
        found = textures.find(name);
    }
    if (found == textures.end()) {
        // A mip name without its base stores nothing: give an empty texture.
        found = textures.emplace(name, std::make_unique<TextureResource>()).first;
    }
    return *found->second;
}

bool TextureManager::bindTexture(const std::string& name, uint32_t unit) {
    getTexture(name).bind(unit);
    return true;
}

const TextureData& TextureManager::getTextureData(const std::string& name) {
    return getTexture(name).image;
}

const zge::TextureGL* TextureManager::findTexture(const std::string& name) const {
    const auto found = textures.find(name);
    return found != textures.end() ? &found->second->texture : nullptr;
}

// The callback is run only by the completion of a queued image: a list that cannot be parsed, or
// that names no image, never calls it.
void TextureManager::loadTextureList(const std::string& listName, std::function<void()> callback) {
    const std::string text = platform.readAssetFile("images/" + listName);
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &root, &errors) ||
        !root.isObject()) {
        return;
    }
    const bool bilinear = root["bilinear"].isBool() && root["bilinear"].asBool();
    const Json::Value& names = root["textures"];
    if (!names.isArray()) {
        return;
    }
    WorkerPool* pool = WorkerPool::instance();
    for (const Json::Value& entry : names) {
        if (!entry.isString()) {
            continue;
        }
        bool wrap = false;
        const std::string name = cutWrapSuffix(entry.asString(), wrap);
        auto image = std::make_shared<TextureData>();
        image->bilinear = bilinear;
        image->wrap = wrap;
        if (!callback || pool == nullptr) {
            platform.loadImage(*image, name, true);
            _addTexture(name, std::move(*image));
            continue;
        }
        // Counted before queueing, and across lists: with 3 and 2 images pending, only the fifth
        // completion reaches 0, and it runs the callback of its own list.
        ++pendingLoads;
        // The job holds the platform rather than the manager, which may be destroyed while the
        // worker is decoding; the platform has to outlive queued jobs.
        const AppPlatform* source = &platform;
        pool->pickWorker(WorkerRole::IO)
            .queue(
                [image, name, source] {
                    // Touches only its own image; the loader keeps the flags.
                    source->loadImage(*image, name, true);
                    return true;
                },
                [image, name, callback, weak = std::weak_ptr<TextureManager*>(self)] {
                    // The lock fails once the manager's members are gone, and the inner pointer is
                    // null from its destructor on.
                    const auto owner = weak.lock();
                    if (!owner || *owner == nullptr) {
                        return;
                    }
                    TextureManager& manager = **owner;
                    manager._addTexture(name, std::move(*image));
                    if (--manager.pendingLoads == 0) {
                        callback();
                    }
                },
                1);
    }
}

// Replaces the images only; the GPU textures appear with the next upload, such as the one in
// reloadAll.
void TextureManager::createDynamicTextures() {
    const std::array<std::pair<int32_t, int32_t>, 3> sizes = {{{16, 16}, {64, 64}, {16, 256}}};
    for (size_t i = 0; i < sizes.size(); ++i) {
        dynamicTextures[i].release();
        dynamicTextures[i].image = TextureData(sizes[i].first, sizes[i].second, true);
    }
}

void TextureManager::addTickingTexture(std::unique_ptr<TickingTexture> texture) {
    tickingTextures.push_back(std::move(texture));
}

void TextureManager::tick(bool upload) {
    // Animations advance even without an upload, so they keep their pace while nothing is drawn
    // into the atlas.
    for (auto& ticking : tickingTextures) {
        ticking->tick();
    }
    if (!upload) {
        return;
    }
    TextureResource& atlas = getTexture(kTerrainAtlas);
    zge::RenderContextGL* context = _context();
    if (context == nullptr || !atlasCopy.isCreated()) {
        return;
    }
    uint8_t* texels = atlasCopy.lock(*context);
    if (texels == nullptr) {
        return;
    }
    const int atlasWidth = static_cast<int>(atlasCopy.getDescription().width);
    const int atlasHeight = static_cast<int>(atlasCopy.getDescription().height);
    // Writes one texel, leaving out what lies outside the atlas.
    const auto put = [&](int column, int row, const uint8_t* texel) {
        if (column >= 0 && row >= 0 && column < atlasWidth && row < atlasHeight) {
            std::memcpy(texels + (static_cast<size_t>(row) * atlasWidth + column) * 4, texel, 4);
        }
    };
    for (const auto& ticking : tickingTextures) {
        const TextureUVSet& uv = ticking->uvs;
        const float W = uv.texelWidth;
        const float H = uv.texelHeight;
        if (ticking->replicate == 1) {
            size_t frame = 0;
            // The frame index runs on across rows, so a rectangle 16 texels wide maps exactly.
            // With W = 512, u0 = 0.25 and u1 = 0.28125 give columns 128 to 143.
            for (int r = _texel(uv.v0, H); r < _texel(uv.v1, H, 0.49f); ++r) {
                for (int c = _texel(uv.u0, W); c < _texel(uv.u1, W, 0.49f); ++c) {
                    // The frame holds 16 x 16 texels; a larger rectangle gets
                    // no more than that.
                    if (frame < 256) {
                        put(c, r, ticking->pixels.data() + frame * 4);
                    }
                    ++frame;
                }
            }
        } else if (ticking->replicate == 2) {
            // Twice the item's height: 16 texels give 32 rows, and row 16 starts again at frame
            // row 0. The width is fixed at 32 columns, and the cap of 4096 rows bounds the loop
            // for odd rectangles.
            const int rows = 2 * _texel(std::fabs(uv.v1 - uv.v0), H, 0.49f);
            const int row0 = _texel(uv.v0, H);
            const int column0 = _texel(uv.u0, W);
            for (int j = 0; j < std::min(rows, 4096); ++j) {
                const uint8_t* frameRow = ticking->pixels.data() + static_cast<size_t>(j % 16) * 16 * 4;
                for (int k = 0; k < 32; ++k) {
                    put(column0 + k, row0 + j, frameRow + static_cast<size_t>(k % 16) * 4);
                }
            }
        }
    }
    // The written texels must be handed back before the copy can serve as a source below.
    atlasCopy.unlock(*context);
    if (tickingTextures.empty() || !atlas.isCreated()) {
        return;
    }
    for (const auto& ticking : tickingTextures) {
        const TextureUVSet& uv = ticking->uvs;
        const int scale = ticking->replicate == 2 ? 2 : 1;
        const int x = _texel(uv.u0, uv.texelWidth);
        const int y = _texel(uv.v0, uv.texelHeight);
        const int width = _texel(std::fabs(uv.u1 - uv.u0), uv.texelWidth, 0.49f) * scale;
        const int height = _texel(std::fabs(uv.v1 - uv.v0), uv.texelHeight, 0.49f) * scale;
        // Negative values must not reach the casts, where -1 would become 4294967295.
        if (x >= 0 && y >= 0 && width > 0 && height > 0) {
            atlas.texture.copyTextureRegion(*context, atlasCopy, static_cast<uint32_t>(x),
                                            static_cast<uint32_t>(y), static_cast<uint32_t>(width),
                                            static_cast<uint32_t>(height));
        }
    }
}

void TextureManager::registerTexture(TextureResource& texture) {
    // Only the address is kept: the owner must unregister the texture before destroying it, or
    // unloadAll and reloadAll would follow a dangling pointer.
    registeredTextures.push_back(&texture);
}

void TextureManager::unregisterTexture(TextureResource& texture) {
    std::erase(registeredTextures, &texture);
}

void TextureManager::unloadAll() {
    for (auto& [name, texture] : textures) {
        texture->release();
    }
    for (TextureResource* texture : registeredTextures) {
        texture->release();
    }
    for (TextureResource& texture : dynamicTextures) {
        texture.release();
    }
    // Each release clears its own units; this also clears units held by resources outside the
    // three groups.
    TextureResource::resetBoundTextures();
}

// Released textures are created anew from their kept images, base level first and then the mips.
void TextureManager::reloadAll() {
    for (auto& [name, texture] : textures) {
        texture->uploadWithMips();
    }
    for (TextureResource& texture : dynamicTextures) {
        texture.uploadWithMips();
    }
    for (TextureResource* texture : registeredTextures) {
        texture->uploadWithMips();
    }
}
