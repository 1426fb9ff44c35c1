#pragma once

#include "Core/Platform/ImagePickingCallback.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AppPlatform;
class Options;
class TextureManager;
struct SkinPack;

// One skin the player may wear.
struct Skin {
    // 0: the user's own picture (a custom skin); 1 and 2: built in.
    static constexpr int32_t kCustom = 0;

    SkinPack* pack = nullptr;
    // The pack's name, "_" and the skin's name; the options store it.
    std::string id;
    std::string titleKey;
    // Below the package's image folder; for custom skins the custom file.
    std::string texturePath;
    // 1: the model with slim arms.
    int32_t slim = 0;
    int32_t type = 1;

    bool isCustom() const { return type == kCustom; }
};

struct SkinPack {
    std::string name;
    std::string titleKey;
    std::vector<std::unique_ptr<Skin>> skins;
    // Listed packs show as one entry of the skin picker each.
    int32_t listed = 0;
};

// Every skin the local player may wear: the standard pack (two variants of
// the user's own picture, the custom skin, and two built-in skins) and the
// packs that come with the game; the selected skin and the custom variant
// used last, both kept in the options; and the import of a picked picture
// as the custom skin file.
//
// Frame thread only; the platform delivers picks there.
class SkinRepository : public ImagePickingCallback {
public:
    static constexpr int32_t kSlimArms = 1;
    // A picture file larger than this is not read.
    static constexpr int64_t kMaxImageFileBytes = 1 << 20;

    // `platform` null: the process-wide platform.
    SkinRepository(Options& options, TextureManager* textures, std::string customSkinPath, uint64_t clientId,
                   AppPlatform* platform = nullptr);
    ~SkinRepository() override;
    SkinRepository(const SkinRepository&) = delete;
    SkinRepository& operator=(const SkinRepository&) = delete;

    // The skin of that id; the standard Wren skin when there is none.
    const Skin& getSkin(const std::string& id) const;
    // 0 Custom, 1 CustomSlim, 2 Wren, any other Rowan.
    const Skin& getStandardSkin(int32_t kind) const;
    // Selects the skin (the default standard skin instead of a custom one
    // whose file is not a valid skin picture), stores its id and saves the
    // options.
    void setSelectedSkin(const Skin& skin);
    const Skin& getSelectedSkin() const { return *selectedSkin; }
    // Remembers a custom skin as the variant used last, in the options too
    // (saved); other skins are ignored.
    void setLastCustomSkin(const Skin& skin);
    const Skin& getLastCustomSkin() const { return *lastCustomSkin; }
    const std::vector<std::unique_ptr<SkinPack>>& getPacks() const { return packs; }
    std::string getCustomSkinPath() const { return customSkinPath; }

    // A PNG file of at most kMaxImageFileBytes that loads as a picture 64
    // wide and 32 or 64 high.
    virtual bool isValidSkinImage(const std::string& path) const;
    // Replaces the custom skin file with the file at `path` when that is a
    // valid skin picture: written beside it and renamed over it, so the old
    // file stays whole when anything fails. False then, and when the picture
    // is not valid.
    bool importCustomSkin(const std::string& path);

    // Opens the platform's image picker unless a pick is running; the
    // completion hears whether a picture was imported (not on a cancel).
    // False when a pick was running.
    bool pickCustomSkin(std::function<void(bool imported)> completion);
    bool isPicking() const { return picking; }

    void onImagePicked(const std::string& path) override;
    void onImagePickCanceled() override;

private:
    const Skin& _defaultStandardSkin() const;
    void _addPack(std::unique_ptr<SkinPack> pack);

    Options& options;
    TextureManager* textures;
    AppPlatform* platform;
    uint64_t clientId;
    std::string customSkinPath;
    std::vector<std::unique_ptr<SkinPack>> packs;
    const Skin* selectedSkin = nullptr;
    const Skin* lastCustomSkin = nullptr;
    bool picking = false;
    std::function<void(bool)> pickCompletion;
};
