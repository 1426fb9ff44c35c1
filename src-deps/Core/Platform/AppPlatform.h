#pragma once

#include "Core/Platform/HardwareInformation.h"
#include "Core/Platform/ImagePickingCallback.h"
#include "Core/Resources/TextureData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class AppPlatformListener;

// The host interface: where the packaged data lie, image decoding, the
// on-screen keyboard and the mouse capture, device, locale and graphics
// information, memory and network state, storage paths and identifiers.
//
// One platform per process: the constructor makes it the process-wide
// platform (`instance`), the destructor clears that again. The base gives
// most operations a constant default and implements the portable ones (TGA
// decoding, whole-file asset reads, folder listing, the image loader); the
// implementation provides the pure virtual ones.
//
// Threads: the listener registry, the flags and the broadcasts belong to the
// user-interface thread. The file and image operations keep no state; any
// thread may call them.
class AppPlatform {
public:
    // Listeners by ascending priority; equal priorities in registration order.
    using ListenerRegistry = std::multimap<float, AppPlatformListener*>;

    AppPlatform();
    virtual ~AppPlatform();
    AppPlatform(const AppPlatform&) = delete;
    AppPlatform& operator=(const AppPlatform&) = delete;

    // The process-wide platform, or null before one exists.
    static AppPlatform* instance();

    // Listener registry. The registry does not own the listeners. A listener
    // added again moves to its new priority.
    void addListener(AppPlatformListener& listener, float priority);
    // Erases the listener's entry; nothing happens when it is not there.
    void removeListener(AppPlatformListener& listener);
    const ListenerRegistry& getListeners() const { return listeners; }

    // Broadcasts. A listener must not register or unregister while one runs.
    // Low memory, in ascending priority.
    void _fireLowMemory();
    // Suspension in descending priority (the exact reverse of the registry),
    // then low memory in ascending priority.
    void _fireAppSuspended();
    // Resumption in ascending priority.
    void _fireAppResumed();
    // The window became visible: focus gained in ascending priority, then the
    // mouse counts as grabbed.
    void _fireAppFocusGained();
    // The window was hidden: focus lost in ascending priority.
    void _fireAppFocusLost();

    // Prefix of the packaged data files, ending in "/".
    virtual std::string getAssetRoot() const = 0;
    // Full path of an image: with `inImagesFolder` the name lies in the
    // package's images folder, otherwise it comes back unchanged.
    virtual std::string getImagePath(const std::string& name, bool inImagesFolder) const = 0;
    // Decodes a PNG file into `image` (RGB for three-channel files, RGBA
    // otherwise); `image` is left alone when the file cannot be decoded.
    virtual void loadPNG(TextureData& image, const std::string& path, bool inImagesFolder) const = 0;
    // Decodes a TGA file with its own channel count: RGB for three channels,
    // RGBA for four (one- and two-channel files are expanded to RGBA).
    // `image` is left alone when the file cannot be opened or decoded.
    virtual void loadTGA(TextureData& image, const std::string& path) const;
    // The same for a TGA file's bytes. A picture wider or higher than
    // kMaxImageSide, or declaring more pixels than its bytes can hold, is
    // refused before anything is allocated.
    static void decodeTGA(TextureData& image, const uint8_t* bytes, size_t size);

    // The largest width or height of an image the loaders accept.
    static constexpr int32_t kMaxImageSide = 8192;

    virtual void showKeyboard(const std::string& text, int32_t maxLength, bool flag);
    virtual void hideKeyboard();
    virtual bool isKeyboardVisible() const;
    virtual void updateTextBoxText(const std::string& text);

    virtual void grabMouse();
    virtual void releaseMouse();
    virtual void toggleMouseGrab();
    virtual bool isMouseGrabbed() const;
    virtual void setMouseGrabbed(bool grabbed);
    // The left mouse button acts as a touch while on: turning it on releases
    // the mouse, turning it off grabs it. The base has no window: nothing.
    virtual void toggleTouchEmulation() {}

    // Checks and recovers the render device; once per rendered frame.
    virtual void handleDeviceLost() = 0;
    // The user's language and region joined by "_", such as "en_US".
    virtual std::string getLocale() const = 0;
    virtual std::string getGraphicsVendor() const = 0;
    virtual std::string getGraphicsRenderer() const = 0;
    virtual std::string getGraphicsVersion() const = 0;
    virtual std::string getGraphicsExtensions() const = 0;
    // Lets the user pick an image file; the callback, which must outlive the
    // pick, gets the outcome on this thread, now or from a later frame.
    virtual void pickImage(ImagePickingCallback& callback) = 0;
    virtual void setSleepEnabled(bool enabled);
    // Root of the game's writable data, without a trailing "/".
    virtual std::string getStoragePath() const = 0;

    virtual int32_t getScreenWidth() const;  // 854
    virtual int32_t getScreenHeight() const; // 480
    virtual float getPixelsPerMillimeter() const;
    virtual bool isFeedbackAvailable() const;
    // The HUD's status rows above the hot bar, else in the top corners.
    virtual bool placeStatusAboveHotbar() const { return false; }

    // The whole file as bytes; empty when it cannot be opened.
    virtual std::string readAssetFile(const std::string& path) const;
    // folder + "/" + name of every file directly in `folder` whose path's
    // extension (the text after its last ".", no dot) equals `extension`,
    // or of every file when `extension` is empty; folders are skipped.
    // Ordered byte-wise.
    virtual std::set<std::string> listAssetFiles(const std::string& folder,
                                                 const std::string& extension) const;

    virtual bool isNetworkEnabled(bool requireWifi) const;
    virtual void openUri(const std::wstring& address);
    virtual bool useDataDrivenScreens() const;
    virtual bool useAlternateControllerGlyphs() const;
    virtual bool useCenteredChat() const;
    // Id 0 is the device model.
    virtual std::string getPlatformStringVar(int32_t id) const;
    virtual std::string getApplicationId() const = 0;
    // Bytes still available to the app.
    virtual int64_t getAvailableMemory() const;
    // Extra broadcast addresses for local-network discovery.
    virtual std::vector<std::string> getBroadcastAddresses() const;
    // The host usage reports are posted to, a setting; "" for none (the
    // reports then stay on this device).
    virtual std::string getReportHost() const { return {}; }
    // The NAT punch-through facilitator, a setting: "host" or "host:port";
    // "" for none (then a host registers nowhere).
    virtual std::string getNatFacilitator() const { return {}; }
    // The web address of the feedback page, a setting; "" for none (the
    // start screen then hides its feedback button).
    virtual std::string getFeedbackAddress() const { return {}; }
    // The UDP port games are hosted on and looked for on, a setting for
    // tests that run several games on one machine; "" for the game's own.
    virtual std::string getGamePort() const { return {}; }
    // A persistent identifier of this device.
    virtual std::string getDeviceId() const = 0;
    // A new random identifier of 32 hexadecimal digits.
    virtual std::string createUUID() = 0;
    virtual bool isFirstLaunch() const = 0;
    virtual bool shouldSendHardwareInfo() const = 0;
    virtual bool isTablet() const = 0;

    // Resolves the name with getImagePath, then decodes it as PNG when the
    // path contains ".png" anywhere, else as TGA when it contains ".tga";
    // any other path loads nothing.
    void loadImage(TextureData& image, const std::string& name, bool inImagesFolder) const;
    TextureData loadTexture(const std::string& name, bool inImagesFolder) const;

    const HardwareInformation& getHardwareInformation() const { return hardware; }

protected:
    // Filled by the implementation when it starts.
    HardwareInformation hardware;

private:
    bool mouseGrabbed = false;
    bool keyboardVisible = false;
    ListenerRegistry listeners;
};
