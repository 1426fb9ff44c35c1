#include "client/online/SnoopBundleStore.h"

#include <cstdio>
#include <utility>

SnoopBundleStore::SnoopBundleStore(std::string folder) : folder(std::move(folder)) {
    std::ifstream meta(this->folder + "/meta.txt");
    int32_t oldest = 0;
    int32_t writing = 0;
    if (meta >> oldest >> writing && oldest >= 0 && writing >= oldest) {
        first = oldest;
        current = writing;
    }
}

std::string SnoopBundleStore::bundlePath(int32_t index) const {
    return folder + "/bundle" + std::to_string(index) + ".txt";
}

void SnoopBundleStore::appendLine(const std::string& line) {
    if (!output.is_open()) {
        output.open(bundlePath(current), std::ios::out | std::ios::app | std::ios::binary);
        if (!output.is_open()) {
            return;
        }
    }
    output << line;
    output.flush();
    if (static_cast<int64_t>(output.tellp()) > maxBundleBytes) {
        rotate();
    }
}

void SnoopBundleStore::rotate() {
    ++current;
    output.close();
    while (current - first > maxBundles) {
        (void)std::remove(bundlePath(first).c_str());
        ++first;
    }
    _writeMeta();
}

SnoopBundleStore::Bundle SnoopBundleStore::takeOldest() {
    Bundle bundle;
    if (first >= current) {
        if (first != current || !output.is_open()) {
            return bundle;
        }
        rotate();
    }
    bundle.path = bundlePath(first);
    auto stream = std::make_unique<std::ifstream>(bundle.path, std::ios::in | std::ios::binary);
    if (stream->is_open()) {
        bundle.stream = std::move(stream);
        return bundle;
    }
    // Gone: the next attempt moves on.
    ++first;
    _writeMeta();
    bundle.path.clear();
    return bundle;
}

void SnoopBundleStore::sent(Bundle& bundle) {
    bundle.stream.reset();
    (void)std::remove(bundle.path.c_str());
    ++first;
    _writeMeta();
}

void SnoopBundleStore::close() {
    output.close();
}

void SnoopBundleStore::_writeMeta() const {
    std::ofstream meta(folder + "/meta.txt", std::ios::out | std::ios::trunc);
    meta << first << ' ' << current;
}
