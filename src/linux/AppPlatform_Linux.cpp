/*
 * Answers the game's platform questions from environment variables, files under /proc and the
 * device id file. The constructor settles the asset root, the storage path and the locale once,
 * and later path lookups append to them. Mouse and keyboard calls reach the attached input and
 * skip it while it is null. The network state is shared between threads: tickNetwork starts a
 * background check, which stores its answer under networkMutex, and isNetworkEnabled reads it
 * under the same lock.
 */
#include "linux/AppPlatform_Linux.h"

#include "Core/Debug/Log.h"
#include "Core/File/File.h"
#include "RakNet/LoopbackPolicy.h"
#include "linux/HardwareFacts.h"
#include "linux/PlatformInput_Linux.h"
#include "util/Util.h"

#include <SDL.h>
#include <curl/curl.h>
#include <png.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace {

std::string _environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool _isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string _withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

// The value after "key:" on the first line of the file that starts with key.
std::string _findField(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0) {
            continue;
        }
        const size_t colon = line.find(':', key.size());
        // The key must be the whole name, not just its beginning: for the key "cpu" the line "cpu
        // MHz : 3000" leaves "MHz" before the colon and is passed over.
        if (colon != std::string::npos &&
            Util::stringTrim(line.substr(key.size(), colon - key.size())).empty()) {
            return Util::stringTrim(line.substr(colon + 1));
        }
    }
    return {};
}

// A /proc/meminfo figure ("12345 kB") in bytes; 0 when absent.
int64_t _memInfoBytes(const std::string& key) {
    const std::string value = _findField("/proc/meminfo", key);
    return value.empty() ? 0 : std::strtoll(value.c_str(), nullptr, 10) * 1024;
}

std::string _executableFolder() {
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) {
        return {};
    }
    // readlink writes no terminating zero, so the string is built from the returned length.
    // "/opt/kubrin/bin/game" gives "/opt/kubrin/bin".
    const std::string path(buffer, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string _homeFolder() {
    std::string home = _environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid())) {
            home = entry->pw_dir;
        }
    }
    return home;
}

std::string _hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

AppPlatform_Linux::AppPlatform_Linux(Settings settings)
    : assetRoot(resolveAssetRoot(settings.assetRoot)), storagePath(resolveStoragePath(settings.storageRoot)),
      locale(localeFromEnvironment()) {
    _fillHardwareInformation();
    // Captures nothing of the object, as it runs on another thread. An unreadable route table
    // returns false, and tickNetwork then keeps the last state.
    networkCheck = [](NetworkState& state) {
        std::ifstream in("/proc/net/route");
        if (!in) {
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        state.connected = hasDefaultRoute(text.str());
        // No mobile-broadband test here: every connection counts as not one.
        state.notMobileBroadband = state.connected;
        return true;
    };
}

AppPlatform_Linux::~AppPlatform_Linux() {
    // The check's thread writes to members through this, so it has to end before they are
    // destroyed.
    waitForNetworkCheck();
}

// Each result ends in "/", because readAssetFile and getImagePath append to the root without a
// separator.
std::string AppPlatform_Linux::resolveAssetRoot(const std::string& setting) {
    if (!setting.empty()) {
        return _withTrailingSlash(setting);
    }
    const std::string fromEnvironment = _environment("KUBRIN_ASSET_ROOT");
    if (!fromEnvironment.empty()) {
        return _withTrailingSlash(fromEnvironment);
    }
    const std::string besideExecutable = findDataFolderAbove(_executableFolder());
    if (!besideExecutable.empty()) {
        return besideExecutable;
    }
    return "data/";
}

std::string AppPlatform_Linux::findDataFolderAbove(const std::string& start) {
    std::string folder = File::normalizePath(start);
    while (!folder.empty()) {
        const std::string candidate = (folder == "/" ? std::string() : folder) + "/data";
        if (_isDirectory(candidate)) {
            return candidate + "/";
        }
        if (folder == "/") {
            break;
        }
        const size_t slash = folder.rfind('/');
        // Drops the last part of the path. From "/opt/kubrin/bin" the loop tries
        // "/opt/kubrin/bin/data", "/opt/kubrin/data", "/opt/data" and "/data"; a relative path
        // runs out of slashes, becomes empty and ends the loop.
        folder = slash == 0 ? "/" : (slash == std::string::npos ? std::string() : folder.substr(0, slash));
    }
    return {};
}

std::string AppPlatform_Linux::resolveStoragePath(const std::string& setting) {
    std::string root = setting;
    if (root.empty()) {
        root = _environment("KUBRIN_STORAGE");
    }
    if (root.empty()) {
        // The XDG rules ignore a relative XDG_DATA_HOME.
        const std::string dataHome = _environment("XDG_DATA_HOME");
        if (!dataHome.empty() && dataHome.front() == '/') {
            root = dataHome + "/kubrin";
        } else {
            root = _homeFolder() + "/.local/share/kubrin";
        }
    }
    const std::string normalized = File::normalizePath(root);
    // kDeviceIdFile begins with "/" and is appended directly, so a storage root of "/" is kept as
    // an empty string.
    return normalized == "/" ? std::string() : normalized;
}

std::string AppPlatform_Linux::localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = _environment(name);
        if (value.empty()) {
            continue;
        }
        // Cuts off encoding and modifier: "de_DE.UTF-8@euro" becomes "de_DE". With neither
        // present, find_first_of returns npos and substr keeps the whole value.
        value = value.substr(0, value.find_first_of(".@"));
        if (value.empty() || value == "C" || value == "POSIX") {
            // A set variable that names no language ends the search: with LC_ALL "C.UTF-8" and
            // LANG "de_DE" the answer is "en_US".
            break;
        }
        for (char& c : value) {
            if (c == '-') {
                c = '_';
            }
        }
        return value;
    }
    return "en_US";
}

std::string AppPlatform_Linux::getImagePath(const std::string& name, bool inImagesFolder) const {
    return inImagesFolder ? assetRoot + "images/" + name : name;
}

void AppPlatform_Linux::loadPNG(TextureData& image, const std::string& path, bool /*inImagesFolder*/) const {
    // The call is qualified to get past the override in this class, which would put the asset root
    // before the path. getImagePath has already added the root where it is wanted.
    const std::string bytes = AppPlatform::readAssetFile(path);
    decodePNG(image, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The image is written only after the whole picture has decoded, so refused or damaged bytes leave
// it as the caller passed it. libpng reads the header first, which gives the sizes to test before
// the pixel buffer is made.
void AppPlatform_Linux::decodePNG(TextureData& image, const uint8_t* bytes, size_t size) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (bytes == nullptr || size == 0 || png_image_begin_read_from_memory(&png, bytes, size) == 0) {
        return;
    }
    // Deflate gives at most 1032 bytes per compressed byte; a picture whose
    // rows need more than that, even at one bit a pixel, is not in the file.
    const auto side = static_cast<uint32_t>(kMaxImageSide);
    // One filter byte per row plus the pixels at one bit each, rounded up to whole bytes. A width
    // of 100 gives 1 + 107 / 8 = 14; 100 such rows need 1400 bytes, more than 1 * 1032 but within
    // 2 * 1032.
    const uint64_t rowBytes = 1 + (static_cast<uint64_t>(png.width) + 7) / 8;
    if (png.width == 0 || png.height == 0 || png.width > side || png.height > side ||
        rowBytes * png.height > static_cast<uint64_t>(size) * 1032) {
        png_image_free(&png);
        return;
    }
    const bool hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const bool hasColor = (png.format & PNG_FORMAT_FLAG_COLOR) != 0;
    const bool rgb = hasColor && !hasAlpha;
    // Setting the format asks libpng to convert: colour without alpha takes three bytes a pixel,
    // and everything else, grey included, takes four. It must come before PNG_IMAGE_SIZE, which
    // computes the buffer size from it.
    png.format = rgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return;
    }
    image.width = static_cast<int32_t>(png.width);
    image.height = static_cast<int32_t>(png.height);
    image.pixels = std::move(pixels);
    image.format = rgb ? TextureFormat::RGB : TextureFormat::RGBA;
}

std::string AppPlatform_Linux::readAssetFile(const std::string& path) const {
    return AppPlatform::readAssetFile(assetRoot + path);
}

void AppPlatform_Linux::pickImage(ImagePickingCallback& callback) {
    imagePicker.pick(callback);
}

int64_t AppPlatform_Linux::getAvailableMemory() const {
    return _memInfoBytes("MemAvailable");
}

std::string AppPlatform_Linux::getDeviceId() const {
    const std::string path = storagePath + kDeviceIdFile;
    std::ifstream in(path, std::ios::binary);
    bool found = false;
    std::string id;
    if (in) {
        std::getline(in, id);
        found = true;
    } else {
        id = const_cast<AppPlatform_Linux*>(this)->createUUID();
        const size_t slash = path.rfind('/');
        (void)File::createDirectories(path.substr(0, slash));
        // A file that cannot be written still gives this run its identifier.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << id;
    }
    // Only the first call settles the flag. A later one finds the file the first has just written
    // and would otherwise turn a first launch into a repeated one.
    if (!firstLaunchKnown) {
        firstLaunch = !found;
        firstLaunchKnown = true;
    }
    return id;
}

std::string AppPlatform_Linux::createUUID() {
    std::random_device random;
    auto draw64 = [&random] { return (static_cast<uint64_t>(random()) << 32) | random(); };
    uint64_t high = draw64();
    uint64_t low = draw64();
    // Version 4, variant 1: a random identifier by the usual rules.
    high = (high & ~0xF000ull) | 0x4000ull;
    // The top two bits become 10, which makes the first digit of this half 8, 9, a or b.
    low = (low & ~(3ull << 62)) | (2ull << 62);
    return _hex(high) + _hex(low);
}

void AppPlatform_Linux::_fillHardwareInformation() {
    const HardwareFacts& facts = HardwareFacts::process();
    hardware.deviceName = facts.deviceName;
    hardware.os = facts.osVersion;
    hardware.cpuType = facts.cpuType;
    hardware.cpuName = facts.cpuName;
    hardware.cpuCores = facts.cpuCores;
    hardware.cpuFeatures = _findField("/proc/cpuinfo", "flags");
    hardware.memorySize = _memInfoBytes("MemTotal");
}

void AppPlatform_Linux::setGraphics(std::string version, std::string renderer, std::string vendor) {
    graphicsVersion = std::move(version);
    graphicsRenderer = std::move(renderer);
    graphicsVendor = std::move(vendor);
    // Copied from the members, because the parameters have already been moved from.
    hardware.graphicsVersion = graphicsVersion;
    hardware.graphicsRenderer = graphicsRenderer;
    hardware.graphicsVendor = graphicsVendor;
}

void AppPlatform_Linux::grabMouse() {
    if (input != nullptr) {
        input->getHIDController().grabMouse();
    }
}

void AppPlatform_Linux::releaseMouse() {
    if (input != nullptr) {
        input->getHIDController().releaseMouse();
    }
}

void AppPlatform_Linux::showKeyboard(const std::string& text, int32_t maxLength, bool limited) {
    if (input != nullptr) {
        input->getHIDController().showKeyboard(text, maxLength, limited);
    }
    AppPlatform::showKeyboard(text, maxLength, limited);
}

void AppPlatform_Linux::hideKeyboard() {
    AppPlatform::hideKeyboard();
    if (input != nullptr) {
        input->getHIDController().hideKeyboard();
    }
}

void AppPlatform_Linux::updateTextBoxText(const std::string& text) {
    if (input != nullptr) {
        input->getHIDController().updateTextBoxText(text);
    }
}

void AppPlatform_Linux::setScreenSize(int32_t width, int32_t height) {
    screenWidth = width;
    screenHeight = height;
    hardware.screenWidth = width;
    hardware.screenHeight = height;
}

void AppPlatform_Linux::setDisplayMetrics(float horizontalDpi, float verticalDpi, float renderScaleX,
                                          float compositionScaleX) {
    // The mean of both axes in dots per millimetre: 96 on both gives about 3.78. A render scale of
    // 1 and a composition scale of 2 halve that to about 1.89.
    pixelsPerMillimeter = (horizontalDpi + verticalDpi) * 0.5f * 0.03937008f;
    if (compositionScaleX > 0.0f) {
        pixelsPerMillimeter *= renderScaleX / compositionScaleX;
    }
}

std::string AppPlatform_Linux::getReportHost() const {
    return _environment("KUBRIN_REPORT_HOST");
}

std::string AppPlatform_Linux::getNatFacilitator() const {
    return _environment("KUBRIN_FACILITATOR");
}

std::string AppPlatform_Linux::getFeedbackAddress() const {
    return _environment("KUBRIN_FEEDBACK_URL");
}

std::string AppPlatform_Linux::getGamePort() const {
    return _environment("KUBRIN_GAME_PORT");
}

bool AppPlatform_Linux::isLocalLink(const std::string& address) {
    CURLU* parsed = curl_url();
    bool local = false;
    char* scheme = nullptr;
    char* host = nullptr;
    // The tests run in order and stop at the first failure, so scheme and host may still be null
    // at the end; curl_free and curl_url_cleanup accept null.
    if (parsed != nullptr && curl_url_set(parsed, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        const std::string kind(scheme);
        uint32_t ip = 0;
        local = (kind == "http" || kind == "https") && RakNet::LoopbackPolicy::resolve(host, ip) &&
                (ip >> 24) == 127;
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return local;
}

void AppPlatform_Linux::openUri(const std::wstring& address) {
    const std::string link = Util::toNarrow(address);
    if (link.empty()) {
        return;
    }
    if (RakNet::LoopbackPolicy::isLoopbackOnly() && !isLocalLink(link)) {
        Log::write("refused to open " + link + ": KUBRIN_LOOPBACK_ONLY allows only links to this machine",
                   "AppPlatform_Linux");
        return;
    }
    const bool opened = uriOpener ? uriOpener(link) : SDL_OpenURL(link.c_str()) == 0;
    if (!opened) {
        Log::write("could not open " + link + (uriOpener ? std::string() : ": " + std::string(SDL_GetError())),
                   "AppPlatform_Linux");
    }
}

bool AppPlatform_Linux::isNetworkEnabled(bool requireWifi) const {
    const std::lock_guard<std::mutex> lock(networkMutex);
    return network.connected && (!requireWifi || network.notMobileBroadband);
}

// nextNetworkCheckMs is set from steady_clock, so nowMs must count milliseconds on that same
// clock. The due time starts at 0, so the first call starts a check.
void AppPlatform_Linux::tickNetwork(uint64_t nowMs) {
    {
        const std::lock_guard<std::mutex> lock(networkMutex);
        if (nowMs < nextNetworkCheckMs) {
            return;
        }
    }
    if (runningCheck.valid()) {
        // A zero wait only asks whether the check has ended, so the frame is not held up. The due
        // time moves only when a check ends, so this test stops a second one.
        if (runningCheck.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return; // one check at a time
        }
        runningCheck.get();
    }
    if (!networkCheck) {
        return;
    }
    // The check is copied into the task, so replacing the member does not disturb a running one.
    // The lock is taken only to store the result, so isNetworkEnabled does not wait for a slow
    // check.
    runningCheck = std::async(std::launch::async, [this, check = networkCheck] {
        NetworkState found;
        const bool answered = check(found);
        const uint64_t finishedMs =
            static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count());
        const std::lock_guard<std::mutex> lock(networkMutex);
        if (answered) {
            network.connected = found.connected;
            network.notMobileBroadband = found.connected && found.notMobileBroadband;
        }
        // Counted from the end of the check and set even when it gave no answer: one that ends at
        // 100000 makes the next due at 130000.
        nextNetworkCheckMs = finishedMs + kNetworkCheckIntervalMs;
    });
}

void AppPlatform_Linux::waitForNetworkCheck() {
    if (runningCheck.valid()) {
        runningCheck.wait();
        runningCheck.get();
    }
}

bool AppPlatform_Linux::hasDefaultRoute(const std::string& routeTable) {
    std::istringstream lines(routeTable);
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string interface;
        std::string destination;
        // The destination is a hexadecimal IPv4 address, and all zeros stand for the default
        // route. "eth0 00000000" gives true, "eth0 0000A8C0" does not, and a blank or short line
        // fails to read and is passed over.
        if (fields >> interface >> destination && destination == "00000000" && interface != "lo") {
            return true;
        }
    }
    return false;
}
