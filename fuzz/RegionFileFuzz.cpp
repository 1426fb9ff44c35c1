// An old world's "chunks.dat" through the region file: the input is the
// whole file. Every chunk it gives is exactly the payload its table entry
// and length point at, lying inside the file; every chunk it refuses has an
// entry of none, into the table or past the end, or a length below 5 or
// beyond the file. What a read holds stays in proportion to the file.

#include "AllocationMeter.h"
#include "FuzzCheck.h"

#include "world/level/storage/RegionFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kFixedBytes = 64 << 10;

uint32_t readUint32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// A folder of this process for the file, in memory where the system has
// one; removed at exit (the path is never freed, so that it outlives that).
const std::string& folder() {
    static const std::string* const path = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "kubrin-fuzz-region-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return new std::string(pattern);
    }();
    return *path;
}

// What the file holds for chunk (x, z), read from the input by the layout.
std::optional<std::string> expectedChunk(const uint8_t* data, size_t size, int32_t x, int32_t z) {
    const size_t entryAt = static_cast<size_t>(z * RegionFile::kSide + x) * 4;
    if (entryAt + 4 > size) {
        return std::nullopt;
    }
    const uint64_t sector = readUint32(data + entryAt) >> 8;
    const uint64_t at = sector * RegionFile::kSectorBytes;
    if (sector == 0 || at + 4 > size) {
        return std::nullopt;
    }
    const int32_t length = static_cast<int32_t>(readUint32(data + at));
    if (length < 5 || static_cast<uint64_t>(length) - 4 > size - at - 4) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(data + at + 4), static_cast<size_t>(length) - 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (16 << 20)) {
        return 0;
    }
    const std::string path = folder() + "/chunks.dat";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        FUZZ_CHECK(file != nullptr);
        FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
        std::fclose(file);
    }
    RegionFile region(folder());
    FUZZ_CHECK(region.open());
    for (int32_t z = -1; z <= RegionFile::kSide; ++z) {
        for (int32_t x = -1; x <= RegionFile::kSide; ++x) {
            std::optional<std::string> chunk;
            {
                AllocationMeter meter;
                chunk = region.readChunk(x, z);
                FUZZ_CHECK(meter.peakBytes() <= kFixedBytes + size);
            }
            const bool inside = x >= 0 && x < RegionFile::kSide && z >= 0 && z < RegionFile::kSide;
            const std::optional<std::string> expected =
                inside ? expectedChunk(data, size, x, z) : std::nullopt;
            FUZZ_CHECK(chunk == expected);
        }
    }
    region.close();
    // The file is read, never changed.
    FUZZ_CHECK(std::filesystem::file_size(path) == size);
    std::filesystem::remove(path);
    return 0;
}
