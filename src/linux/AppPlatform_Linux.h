#pragma once

#include "Core/Platform/AppPlatform.h"

#include <string>

// The Linux platform without a window: packaged data from the repository's
// data/ folder, writable data under the user's XDG data folder, PNG decoding
// through libpng, and the machine's memory, processor and locale. The
// window-bound operations (graphics strings, device loss, the image picker)
// answer as a headless machine does until the window host takes them over.
//
// Threads: as AppPlatform. createUUID may be called from any thread.
class AppPlatform_Linux : public AppPlatform {
public:
    struct Settings {
        // Empty: the environment variable KUBRIN_ASSET_ROOT, else the nearest
        // "data" folder above the executable, else "data" in the current
        // folder.
        std::string assetRoot;
        // Empty: the environment variable KUBRIN_STORAGE, else
        // $XDG_DATA_HOME/kubrin, else ~/.local/share/kubrin.
        std::string storageRoot;
    };

    explicit AppPlatform_Linux(Settings settings = {});

    // The asset root as the default rules find it, ending in "/".
    static std::string resolveAssetRoot(const std::string& setting);
    // The nearest folder named "data" in `start` or above it, ending in "/";
    // empty when there is none.
    static std::string findDataFolderAbove(const std::string& start);
    // The storage root as the default rules find it, without a trailing "/".
    static std::string resolveStoragePath(const std::string& setting);
    // "language_REGION" from LC_ALL, LC_MESSAGES or LANG (the first one set),
    // without encoding or modifier; "en_US" when none names a language.
    static std::string localeFromEnvironment();

    std::string getAssetRoot() const override { return assetRoot; }
    // With `inImagesFolder`: the asset root + "images/" + name.
    std::string getImagePath(const std::string& name, bool inImagesFolder) const override;
    void loadPNG(TextureData& image, const std::string& path, bool inImagesFolder) const override;
    // The same for a PNG file's bytes. A picture wider or higher than
    // kMaxImageSide, or declaring more rows than its compressed bytes can
    // give, is refused before anything is allocated.
    static void decodePNG(TextureData& image, const uint8_t* bytes, size_t size);
    // Reads `path` below the asset root.
    std::string readAssetFile(const std::string& path) const override;

    void handleDeviceLost() override {}
    std::string getLocale() const override { return locale; }
    std::string getGraphicsVendor() const override { return {}; }
    std::string getGraphicsRenderer() const override { return {}; }
    std::string getGraphicsVersion() const override { return {}; }
    std::string getGraphicsExtensions() const override { return {}; }
    // There is nothing to pick from: the callback hears at once that no
    // image was picked.
    void pickImage(ImagePickedCallback callback) override;
    std::string getStoragePath() const override { return storagePath; }

    std::string getApplicationId() const override { return "com.lumeno.kubrin"; }
    // MemAvailable of /proc/meminfo, in bytes.
    int64_t getAvailableMemory() const override;
    // 32 hexadecimal digits derived from the machine id, the same on every
    // run; the machine id itself is not exposed.
    std::string getDeviceId() const override;
    std::string createUUID() override;
    // True when the storage root did not exist when the platform started.
    bool isFirstLaunch() const override { return firstLaunch; }
    bool shouldSendHardwareInfo() const override { return false; }
    bool isTablet() const override { return false; }

private:
    void _fillHardwareInformation();

    std::string assetRoot;
    std::string storagePath;
    std::string locale;
    bool firstLaunch = false;
};
