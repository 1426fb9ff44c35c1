#pragma once

#include "Core/Platform/AppPlatform.h"
#include "linux/DesktopImagePicker.h"

#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <string>

class PlatformInput_Linux;

// The Linux platform: packaged data from the repository's data/ folder,
// writable data under the user's XDG data folder, PNG decoding through
// libpng, the machine's memory, processor and locale, the device id file and
// the network check. Without a window the window-bound operations (graphics
// texts, the mouse grab, the keyboard) answer as a headless machine does;
// the window host attaches its input and hands over the window's metrics.
//
// Threads: as AppPlatform. createUUID and isNetworkEnabled may be called
// from any thread.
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

    // Whether the machine is online, and not over mobile broadband.
    struct NetworkState {
        bool connected = false;
        bool notMobileBroadband = false;
    };
    // A check that finds no connection profile answers nothing: the last
    // answer stays.
    using NetworkCheck = std::function<bool(NetworkState& state)>;
    // Milliseconds between the end of one network check and the next.
    static constexpr uint64_t kNetworkCheckIntervalMs = 30000;

    explicit AppPlatform_Linux(Settings settings = {});
    ~AppPlatform_Linux() override;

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
    bool placeStatusAboveHotbar() const override { return true; }
    std::string getGraphicsVendor() const override { return graphicsVendor; }
    std::string getGraphicsRenderer() const override { return graphicsRenderer; }
    std::string getGraphicsVersion() const override { return graphicsVersion; }
    std::string getGraphicsExtensions() const override { return {}; }
    // The window's graphics texts, once its context exists.
    void setGraphics(std::string version, std::string renderer, std::string vendor);

    // The window's input: the mouse grab and the keyboard reach it from
    // then on. Null detaches it; it must outlive the platform or be detached.
    void attachInput(PlatformInput_Linux* input) { this->input = input; }
    void grabMouse() override;
    void releaseMouse() override;
    void showKeyboard(const std::string& text, int32_t maxLength, bool limited) override;
    void hideKeyboard() override;
    void updateTextBoxText(const std::string& text) override;

    // The window's size in pixels (before a window: the display's).
    int32_t getScreenWidth() const override { return screenWidth; }
    int32_t getScreenHeight() const override { return screenHeight; }
    void setScreenSize(int32_t width, int32_t height);
    float getPixelsPerMillimeter() const override { return pixelsPerMillimeter; }
    // The display's dots per inch (the mean of both axes), made render
    // pixels: times render scale / window pixel scale.
    void setDisplayMetrics(float horizontalDpi, float verticalDpi, float renderScaleX,
                           float compositionScaleX);
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    void setScales(float x, float y) {
        scaleX = x;
        scaleY = y;
    }

    // Connected, and with `requireWifi` not over mobile broadband; as the
    // last finished check found.
    bool isNetworkEnabled(bool requireWifi) const override;
    // KUBRIN_REPORT_HOST.
    std::string getReportHost() const override;
    // KUBRIN_FACILITATOR.
    std::string getNatFacilitator() const override;
    // KUBRIN_FEEDBACK_URL.
    std::string getFeedbackAddress() const override;
    // KUBRIN_GAME_PORT.
    std::string getGamePort() const override;
    // Opens a web link through the desktop (SDL's opener; no window needed)
    // and does not wait for it. Under KUBRIN_LOOPBACK_ONLY only http and
    // https links to this machine open; others are refused with a log line.
    void openUri(const std::wstring& address) override;
    // Replaces the desktop opener (tests); it answers whether it opened.
    void setUriOpener(std::function<bool(const std::string&)> opener) { uriOpener = std::move(opener); }
    // True for an http or https address whose host is "localhost" or in
    // 127.0.0.0/8.
    static bool isLocalLink(const std::string& address);
    // Once per frame: starts a check on a thread of its own when the next
    // one is due and none runs. The first is due at once.
    void tickNetwork(uint64_t nowMs);
    // Replaces the check (tests); the default looks for a default route.
    void setNetworkCheck(NetworkCheck check) { networkCheck = std::move(check); }
    // Waits for a running check to finish.
    void waitForNetworkCheck();
    // True when /proc/net/route's text has a default route over an interface
    // other than the loopback one.
    static bool hasDefaultRoute(const std::string& routeTable);
    // The desktop's file chooser, else the prompt set below, else a pick
    // cancelled at once; the answer comes from tickImagePick.
    void pickImage(ImagePickingCallback& callback) override;
    // Once per frame: hands a finished pick to its callback.
    void tickImagePick() { imagePicker.deliver(); }
    DesktopImagePicker& getImagePicker() { return imagePicker; }
    std::string getStoragePath() const override { return storagePath; }

    std::string getApplicationId() const override { return "com.lumeno.kubrin"; }
    // MemAvailable of /proc/meminfo, in bytes.
    int64_t getAvailableMemory() const override;
    // The first line of the storage path + kDeviceIdFile; when the file
    // cannot be read, a new identifier, written to it (without a line end).
    // The first call decides the first-launch flag: true when the file had
    // to be made.
    std::string getDeviceId() const override;
    // 32 lower-case hexadecimal digits of a new random identifier.
    std::string createUUID() override;
    // True until the first getDeviceId call finds the device id file.
    bool isFirstLaunch() const override { return firstLaunch; }
    bool shouldSendHardwareInfo() const override { return firstLaunch; }
    bool isTablet() const override { return false; }
    // The data-driven screens where there are any, with the alternative
    // game-pad glyphs.
    bool useDataDrivenScreens() const override { return true; }
    bool useAlternateControllerGlyphs() const override { return true; }

    static constexpr const char* kDeviceIdFile = "/games/com.lumeno/kubrinmobi/deviceid.txt";

private:
    void _fillHardwareInformation();

    std::string assetRoot;
    std::string storagePath;
    std::string locale;
    std::string graphicsVersion;
    std::string graphicsRenderer;
    std::string graphicsVendor;
    PlatformInput_Linux* input = nullptr;
    int32_t screenWidth = 854;
    int32_t screenHeight = 480;
    float pixelsPerMillimeter = 10.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    mutable bool firstLaunch = true;
    mutable bool firstLaunchKnown = false;

    std::function<bool(const std::string&)> uriOpener;
    NetworkCheck networkCheck;
    mutable std::mutex networkMutex;
    NetworkState network;            // guarded by networkMutex
    uint64_t nextNetworkCheckMs = 0; // guarded by networkMutex
    std::future<void> runningCheck;
    DesktopImagePicker imagePicker;
};
