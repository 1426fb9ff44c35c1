#pragma once

#include <cstdint>
#include <string>
#include <utility>

class Options;
class TextureManager;

// One skin the player may wear.
struct SkinRecord {
    std::string id;
    std::string nameKey;
    // The image, below the package's image folder.
    std::string texturePath;
    // 1 is slim arms.
    int32_t armType = 0;
    // 0 custom, 1 standard.
    int32_t kind = 1;
};

// The skins the player may wear and the custom skin file.
//
// Stand-in until the skin repository exists: the selected skin only, a
// standard one at first, and what the client made it with; no custom skin
// image is accepted yet.
//
// Frame thread only.
class SkinRepository {
public:
    static constexpr int32_t kSlimArms = 1;

    SkinRepository() = default;
    SkinRepository(Options* options, TextureManager* textures, std::string customSkinPath, uint64_t clientId)
        : options(options), textures(textures), customSkinPath(std::move(customSkinPath)),
          clientId(clientId) {}
    virtual ~SkinRepository() = default;

    // Whether the file holds an image usable as a skin.
    virtual bool isValidSkinImage(const std::string& path) const {
        (void)path;
        return false;
    }

    const SkinRecord& getSelectedSkin() const { return selected; }
    void setSelectedSkin(SkinRecord skin) { selected = std::move(skin); }

    Options* options = nullptr;
    TextureManager* textures = nullptr;
    std::string customSkinPath;
    uint64_t clientId = 0;

private:
    SkinRecord selected{"Standard_Rowan", "skin.name.rowan", "mob/rowan.png", 0, 1};
};
