#pragma once

#include "Core/Resources/TextureData.h"
#include "Renderer/HAL/GL/TextureGL.h"
#include "client/renderer/texture/TextureResource.h"
#include "client/renderer/texture/TickingTexture.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AppPlatform;

// The client's texture cache: texture names (image files below the
// package's image folder, such as "terrain-atlas.tga" or "gui/gui.png") to
// images and their GPU textures, loaded on first use or from texture lists
// (partly on the IO worker); the ticking textures animated into the terrain
// atlas; three small dynamic textures; and the release and re-creation of
// every GPU texture across a suspension. Frame thread only, except the
// decoding of list images queued with a callback.
class TextureManager {
public:
    static constexpr const char* kTerrainAtlas = "terrain-atlas.tga";

    explicit TextureManager(AppPlatform& platform);
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // Loads the texture on first use and binds it on the unit. Always true.
    bool bindTexture(const std::string& name, uint32_t unit = 0);
    // The image of that name, loaded on first use.
    const TextureData& getTextureData(const std::string& name);
    TextureResource& getTexture(const std::string& name);
    // The GPU texture of that name, or null; loads nothing.
    const zge::TextureGL* findTexture(const std::string& name) const;
    // Loads (or loads again) one image: with `inPackage` below the package's
    // image folder, else a full path. A missing image is stored empty.
    void loadTexture(const std::string& name, bool inPackage);
    // Loads "images/" + the list's name. Without a callback every image is
    // decoded at once; with one they are decoded on the IO worker and the
    // callback runs when the last pending image of any list is stored.
    void loadTextureList(const std::string& listName, std::function<void()> callback = {});

    void createDynamicTextures();
    TextureResource& getDynamicTexture(int index) { return dynamicTextures[static_cast<size_t>(index)]; }
    void addTickingTexture(std::unique_ptr<TickingTexture> texture);
    // Advances the animations; with `upload` also draws them into the atlas.
    void tick(bool upload);

    // Images of other owners (player skins) to re-upload with the cache.
    void registerTexture(TextureResource& texture);
    void unregisterTexture(TextureResource& texture);
    bool isRegistered(const TextureResource* texture) const {
        return std::find(registeredTextures.begin(), registeredTextures.end(), texture) !=
               registeredTextures.end();
    }

    void unloadAll();
    void reloadAll();

    int32_t getPendingLoads() const { return pendingLoads.load(); }
    bool hasTexture(const std::string& name) const { return textures.count(name) != 0; }
    size_t getTextureCount() const { return textures.size(); }
    const zge::TextureGL& getAtlasCopy() const { return atlasCopy; }

    // "base_mipC.ext" names an extra level (C - '0' + 1) of "base.ext": the
    // level, or 0 for a texture of its own; `base` gets the texture's name.
    static int32_t mipLevelOfName(const std::string& name, std::string* base = nullptr);
    // A name with "|wrap" is the name before its last "|wrap", wrapping.
    static std::string cutWrapSuffix(const std::string& name, bool& wrap);

private:
    void _addTexture(const std::string& name, TextureData image);

    std::atomic<int32_t> pendingLoads{0};
    std::map<std::string, std::unique_ptr<TextureResource>> textures;
    AppPlatform& platform;
    std::vector<std::unique_ptr<TickingTexture>> tickingTextures;
    std::array<TextureResource, 3> dynamicTextures;
    std::vector<TextureResource*> registeredTextures;
    zge::TextureGL atlasCopy;
    // Completions of background loads check it: the manager may be gone.
    std::shared_ptr<TextureManager*> self;
};
