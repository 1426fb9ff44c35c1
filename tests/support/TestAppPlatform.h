#pragma once

#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/TextureData.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A platform for tests whose assets lie under `assetRoot` (by default the
// repository's data folder; "" leaves asset paths as they are given), with
// fixed answers everywhere else. Images asked for in the images folder are
// imageFolder + name, others the name itself; PNG decoding only records the
// path it was given. Header-only, so that the core tests, which link no
// support library, can use it too. Being a platform, it is the process-wide
// one while it lives.
class TestAppPlatform : public AppPlatform {
public:
    explicit TestAppPlatform(std::string assetRoot = repositoryAssetRoot())
        : assetRoot(std::move(assetRoot)), imageFolder(this->assetRoot + "images/") {}

    // $KUBRIN_ASSET_ROOT, else the data folder of the repository these
    // tests belong to (as the build names it: a compiler cache may make
    // __FILE__ relative to the build folder); ends in "/".
    static std::string repositoryAssetRoot() {
        const char* root = std::getenv("KUBRIN_ASSET_ROOT");
        if (root != nullptr && *root != '\0') {
            return std::string(root) + "/";
        }
#ifdef KUBRIN_ASSET_DIR
        return std::string(KUBRIN_ASSET_DIR) + "/";
#else
        return (std::filesystem::path(__FILE__).parent_path() / "../../data").lexically_normal().string() +
               "/";
#endif
    }

    // A file a test put in `files` first; then, unless `filesOnly`, the
    // asset root's.
    std::string readAssetFile(const std::string& path) const override {
        const auto found = files.find(path);
        if (found != files.end()) {
            return found->second;
        }
        return filesOnly ? std::string() : AppPlatform::readAssetFile(assetRoot + path);
    }

    std::string getAssetRoot() const override { return assetRoot; }
    std::string getImagePath(const std::string& name, bool inImagesFolder) const override {
        return inImagesFolder ? imageFolder + name : name;
    }
    void loadPNG(TextureData&, const std::string& path, bool) const override { pngPaths.push_back(path); }
    void handleDeviceLost() override {}
    std::string getLocale() const override { return "en_US"; }
    std::string getGraphicsVendor() const override { return {}; }
    std::string getGraphicsRenderer() const override { return {}; }
    std::string getGraphicsVersion() const override { return {}; }
    std::string getGraphicsExtensions() const override { return {}; }
    // Counts the request and cancels it at once.
    void pickImage(ImagePickingCallback& callback) override {
        ++pickRequests;
        callback.onImagePickCanceled();
    }
    std::string getStoragePath() const override { return "storage"; }
    std::string getApplicationId() const override { return "test"; }
    std::string getDeviceId() const override { return "device"; }
    std::string createUUID() override { return std::string(32, '0'); }
    bool isFirstLaunch() const override { return false; }
    bool shouldSendHardwareInfo() const override { return false; }
    bool isTablet() const override { return false; }
    bool isNetworkEnabled(bool /*requireWifi*/) const override { return networkAvailable; }
    std::string getFeedbackAddress() const override { return feedbackAddress; }
    // Writes the link down.
    void openUri(const std::wstring& address) override { openedUris.push_back(address); }

    bool networkAvailable = true;
    std::string feedbackAddress;
    std::vector<std::wstring> openedUris;
    // Asset files by path, read ahead of the asset root.
    std::map<std::string, std::string> files;
    bool filesOnly = false;

    std::string assetRoot;
    std::string imageFolder;
    mutable std::vector<std::string> pngPaths;
    int pickRequests = 0;
};
