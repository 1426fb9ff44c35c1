/*
 * Makes, stores and reads back the client's 64-bit id and derives a UUID from it. readOrCreate
 * returns the id found in the file, or has make build one from the tick count and writes it there.
 */
#include "client/ClientId.h"

#include "util/MD5.h"
#include "util/Random.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

uint64_t _littleEndian64(const uint8_t* bytes) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

} // namespace

uint64_t ClientId::make(uint32_t tickCountMs) {
    // Cut to whole seconds: 12345 ms gives t = 12000, whose low byte 0xE0 ends up in the id. Equal
    // seconds give equal ids.
    const uint32_t t = tickCountMs / 1000 * 1000;
    Random random(t);
    const uint64_t a = random._genRandInt32();
    const uint64_t b = random._genRandInt32();
    // Bits 0 to 7 come from t, bits 8 to 38 from b, and bits 48 to 63 from the low 16 bits of a >>
    // 1; bits 39 to 47 stay 0.
    return (((b >> 1) << 8) + (t & 0xFF)) | ((a >> 1) << 48);
}

uint64_t ClientId::readOrCreate(const std::string& path, uint32_t tickCountMs) {
    if (FilePtr in{std::fopen(path.c_str(), "rb")}) {
        long long stored = 0;
        // The id is stored as a signed number, so one with bit 63 set is negative in the file and
        // the cast brings back the same bits. Zero or unreadable text counts as no id.
        if (std::fscanf(in.get(), "%lld", &stored) == 1 && stored != 0) {
            return static_cast<uint64_t>(stored);
        }
    }
    FilePtr out{std::fopen(path.c_str(), "wb")};
    if (out == nullptr) {
        return 0;
    }
    const uint64_t id = make(tickCountMs);
    std::fprintf(out.get(), "%lld", static_cast<long long>(id));
    return id;
}

UUID ClientId::makeUUID(uint64_t clientId, const std::string& deviceId) {
    uint8_t idBytes[8];
    for (int i = 0; i < 8; ++i) {
        idBytes[i] = static_cast<uint8_t>(clientId >> (8 * i));
    }
    MD5 md5;
    md5.update(idBytes, sizeof(idBytes));
    md5.update(deviceId.data(), deviceId.size());
    uint8_t digest[MD5::kDigestSize];
    md5.final(digest);
    // The version and variant bits are only set, never cleared.
    return {_littleEndian64(digest) | 0x3000u, _littleEndian64(digest + 8) | (uint64_t{1} << 63)};
}

uint32_t ClientId::tickCountMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The narrowing keeps the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}
