/*
 * Supplies the base behaviour of a platform: it registers itself as the current one, passes
 * application events to its listeners, and reads pictures and asset files. Platform and listener
 * point at each other, and addListener, removeListener and the destructor change both links
 * together. A picture goes from loadImage to a loader chosen by its path; for a TGA, loadTGA reads
 * the whole file and decodeTGA checks the header before stb_image sees it. Many of the remaining
 * methods return fixed defaults or do nothing.
 */
#include "Core/Platform/AppPlatform.h"

#include "Core/File/File.h"
#include "Core/Platform/AppPlatformListener.h"
#include "util/Util.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The platform built last, or null. Atomic, so instance() can read it on one thread while another
// builds or destroys a platform.
std::atomic<AppPlatform*> currentPlatform{nullptr};

} // namespace

AppPlatform::AppPlatform() {
    currentPlatform.store(this);
}

AppPlatform::~AppPlatform() {
    // Listeners that outlive the platform must not reach back into it.
    for (auto& [priority, listener] : listeners) {
        listener->platform = nullptr;
    }
    AppPlatform* self = this;
    // Clears the pointer only if it still names this platform; one built later stays current. The
    // exchange writes the value it found into its first argument on failure, hence the local copy.
    currentPlatform.compare_exchange_strong(self, nullptr);
}

AppPlatform* AppPlatform::instance() {
    return currentPlatform.load();
}

void AppPlatform::addListener(AppPlatformListener& listener, float priority) {
    // A listener belongs to one platform at a time, so it leaves its old one first. Adding it
    // again to the same platform replaces its priority.
    if (listener.platform != nullptr) {
        listener.platform->removeListener(listener);
    }
    listener.platform = this;
    listeners.emplace(priority, &listener);
}

void AppPlatform::removeListener(AppPlatformListener& listener) {
    // The list is keyed by priority, so the listener has to be searched for by address. One that
    // is not in this list keeps its platform pointer.
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->second == &listener) {
            listeners.erase(it);
            listener.platform = nullptr;
            return;
        }
    }
}

void AppPlatform::_fireLowMemory() {
    for (auto& [priority, listener] : listeners) {
        listener->onLowMemory();
    }
}

void AppPlatform::_fireAppSuspended() {
    // Runs in the opposite order to _fireAppResumed: the listener resumed first is suspended last.
    // The low-memory round starts only when every listener has been told of the suspension.
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        it->second->onAppSuspended();
    }
    _fireLowMemory();
}

void AppPlatform::_fireAppResumed() {
    for (auto& [priority, listener] : listeners) {
        listener->onAppResumed();
    }
}

void AppPlatform::_fireAppFocusGained() {
    for (auto& [priority, listener] : listeners) {
        listener->onAppFocusGained();
    }
    // Comes after the hooks, so a listener's onAppFocusGained still sees the earlier grab state.
    setMouseGrabbed(true);
}

void AppPlatform::_fireAppFocusLost() {
    for (auto& [priority, listener] : listeners) {
        listener->onAppFocusLost();
    }
}

void AppPlatform::loadTGA(TextureData& image, const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return;
    }
    // A negative size is taken as 0, because the cast to size_t would turn it into a huge length.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(File::getFileSize(file), 0)));
    // Cut to what was really read, so that a short read does not pass zero padding to the decoder
    // as picture data.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    decodeTGA(image, bytes.data(), bytes.size());
}

namespace {

// Whether a TGA header's picture can come out of the file's bytes: at most
// kMaxImageSide a side, and no more pixels than the data holds (a run-length
// packet of 1 + pixel-size bytes gives at most 128 pixels).
bool _tgaSizeFits(const uint8_t* bytes, size_t size) {
    constexpr size_t kHeader = 18;
    if (size < kHeader) {
        return false;
    }
    // Two bytes, low one first: 0x00 0x01 is 256.
    const auto u16 = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8); };
    const uint32_t idLength = bytes[0];
    const uint32_t type = bytes[2];
    const uint32_t mapLength = u16(5);
    // Bits per entry rounded up to whole bytes: 15 bits take 2.
    const uint32_t mapEntryBytes = (bytes[7] + 7u) / 8u;
    const uint32_t width = u16(12);
    const uint32_t height = u16(14);
    const uint32_t pixelBytes = (bytes[16] + 7u) / 8u;
    const auto side = static_cast<uint32_t>(AppPlatform::kMaxImageSide);
    if (width == 0 || height == 0 || width > side || height > side || pixelBytes == 0) {
        return false;
    }
    // The pixel data follows the header, the id field and the colour map. A file that ends at or
    // before that point has no pixels.
    const uint64_t prefix = kHeader + idLength + static_cast<uint64_t>(mapLength) * mapEntryBytes;
    if (prefix >= size) {
        return false;
    }
    const uint64_t data = size - prefix;
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    switch (type) {
    case 1:
    case 2:
    // Uncompressed types need every pixel present: 64 x 64 at 4 bytes takes 16384 bytes of data.
    case 3: return pixels * pixelBytes <= data;
    case 9:
    case 10:
    // An upper bound, with one extra packet for the remainder of the division: 100 bytes of data
    // with 4-byte pixels give 100 / 5 * 128 + 128 = 2688 pixels at most.
    case 11: return pixels <= data / (1 + pixelBytes) * 128 + 128;
    default: return false;
    }
}

} // namespace

void AppPlatform::decodeTGA(TextureData& image, const uint8_t* bytes, size_t size) {
    // The header is checked first, so a small file that claims a huge picture is refused before
    // stb_image allocates room for it. The length limit is there because stb_image takes an int.
    if (bytes == nullptr || !_tgaSizeFits(bytes, size) || size > static_cast<size_t>(INT32_MAX)) {
        return;
    }
    const int length = static_cast<int>(size);
    int width = 0;
    int height = 0;
    int channels = 0;
    // Three- and four-channel files keep their layout; grey ones are widened
    // to RGBA so that the format always matches the bytes.
    if (stbi_info_from_memory(bytes, length, &width, &height, &channels) == 0) {
        return;
    }
    const int wanted = channels == 3 ? 3 : 4;
    if (stbi_uc* pixels = stbi_load_from_memory(bytes, length, &width, &height, &channels, wanted)) {
        // stb_image puts the file's own channel count in channels, while the pixels come with
        // wanted channels, so the size must use wanted: a 16 x 16 grey picture reports 1 channel
        // but yields 1024 bytes.
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height) * wanted;
        image.width = width;
        image.height = height;
        // The pixels are copied because stb_image's buffer is freed below. Nothing in image
        // changes before decoding has succeeded.
        image.pixels.assign(pixels, pixels + count);
        image.format = wanted == 3 ? TextureFormat::RGB : TextureFormat::RGBA;
        stbi_image_free(pixels);
    }
}

void AppPlatform::showKeyboard(const std::string& /*text*/, int32_t /*maxLength*/, bool /*flag*/) {
    keyboardVisible = true;
}

void AppPlatform::hideKeyboard() {
    keyboardVisible = false;
}

bool AppPlatform::isKeyboardVisible() const {
    return keyboardVisible;
}

void AppPlatform::updateTextBoxText(const std::string& /*text*/) {}

void AppPlatform::grabMouse() {}

void AppPlatform::releaseMouse() {}

void AppPlatform::toggleMouseGrab() {}

bool AppPlatform::isMouseGrabbed() const {
    return mouseGrabbed;
}

void AppPlatform::setMouseGrabbed(bool grabbed) {
    // Only records the state; grabMouse and releaseMouse are not called from here.
    mouseGrabbed = grabbed;
}

void AppPlatform::setSleepEnabled(bool /*enabled*/) {}

int32_t AppPlatform::getScreenWidth() const {
    return 854;
}

int32_t AppPlatform::getScreenHeight() const {
    return 480;
}

float AppPlatform::getPixelsPerMillimeter() const {
    return 10.0f;
}

bool AppPlatform::isFeedbackAvailable() const {
    return true;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string AppPlatform::readAssetFile(const std::string& path) const {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return bytes;
    }
    bytes.resize(static_cast<size_t>(File::getFileSize(file)));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

std::set<std::string> AppPlatform::listAssetFiles(const std::string& folder,
                                                  const std::string& extension) const {
    std::set<std::string> files;
    File::forEachFileInDirectory(folder, false, [&](const std::string& path, const FileStatus& status) {
        if (status.isDirectory()) {
            return;
        }
        // An empty extension accepts every file. Otherwise the match is exact, so the caller must
        // write the extension in the form Util::getExtension returns. The set leaves the paths
        // sorted and without duplicates.
        if (extension.empty() || Util::getExtension(path) == extension) {
            files.insert(path);
        }
    });
    return files;
}

bool AppPlatform::isNetworkEnabled(bool /*requireWifi*/) const {
    return true;
}

void AppPlatform::openUri(const std::wstring& /*address*/) {}

bool AppPlatform::useDataDrivenScreens() const {
    return false;
}

bool AppPlatform::useAlternateControllerGlyphs() const {
    return false;
}

bool AppPlatform::useCenteredChat() const {
    return false;
}

std::string AppPlatform::getPlatformStringVar(int32_t /*id*/) const {
    return "<getPlatformStringVar NotImplemented>";
}

int64_t AppPlatform::getAvailableMemory() const {
    return 0;
}

std::vector<std::string> AppPlatform::getBroadcastAddresses() const {
    return {};
}

void AppPlatform::loadImage(TextureData& image, const std::string& name, bool inImagesFolder) const {
    const std::string path = getImagePath(name, inImagesFolder);
    // The loader is chosen by text found anywhere in the resolved path, with .png tried first. A
    // path with neither leaves image as it was.
    if (path.find(".png") != std::string::npos) {
        loadPNG(image, path, inImagesFolder);
    } else if (path.find(".tga") != std::string::npos) {
        loadTGA(image, path);
    }
}

TextureData AppPlatform::loadTexture(const std::string& name, bool inImagesFolder) const {
    // Starts from a default TextureData, which is also what the caller gets when no loader fits
    // the path or a TGA cannot be decoded.
    TextureData image;
    loadImage(image, name, inImagesFolder);
    return image;
}
