#include "Core/Platform/AppPlatform.h"

#include "Core/File/File.h"
#include "Core/Platform/AppPlatformListener.h"
#include "util/Util.h"

#include <stb_image.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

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
    currentPlatform.compare_exchange_strong(self, nullptr);
}

AppPlatform* AppPlatform::instance() {
    return currentPlatform.load();
}

void AppPlatform::addListener(AppPlatformListener& listener, float priority) {
    if (listener.platform != nullptr) {
        listener.platform->removeListener(listener);
    }
    listener.platform = this;
    listeners.emplace(priority, &listener);
}

void AppPlatform::removeListener(AppPlatformListener& listener) {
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
    int width = 0;
    int height = 0;
    int channels = 0;
    // Three- and four-channel files keep their layout; grey ones are widened
    // to RGBA so that the format always matches the bytes.
    if (stbi_info_from_file(file, &width, &height, &channels) != 0) {
        const int wanted = channels == 3 ? 3 : 4;
        if (stbi_uc* pixels = stbi_load_from_file(file, &width, &height, &channels, wanted)) {
            const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * wanted;
            image.width = width;
            image.height = height;
            image.pixels.assign(pixels, pixels + size);
            image.format = wanted == 3 ? TextureFormat::RGB : TextureFormat::RGBA;
            stbi_image_free(pixels);
        }
    }
    std::fclose(file);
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
    if (path.find(".png") != std::string::npos) {
        loadPNG(image, path, inImagesFolder);
    } else if (path.find(".tga") != std::string::npos) {
        loadTGA(image, path);
    }
}

TextureData AppPlatform::loadTexture(const std::string& name, bool inImagesFolder) const {
    TextureData image;
    loadImage(image, name, inImagesFolder);
    return image;
}
