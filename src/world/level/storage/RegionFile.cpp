/*
 * Looks up chunks in a file that starts with a table of their positions. open loads the table into
 * offsets once; readChunk then takes a chunk's entry from there, seeks to its sector and reads a
 * length and the bytes after it. Every read moves the position of the one shared file handle, so
 * calls must not overlap. Until open succeeds, readChunk gives nothing.
 */
#include "world/level/storage/RegionFile.h"

#include "Core/File/File.h"

#include <cerrno>
#include <sys/types.h>

namespace {

constexpr int32_t kTableBytes = RegionFile::kSide * RegionFile::kSide * 4;

uint32_t readUint32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

} // namespace

RegionFile::RegionFile(const std::string& folder) : path(folder + "/chunks.dat") {}

RegionFile::~RegionFile() {
    close();
}

bool RegionFile::open() {
    close();
    offsets.fill(0);
    file = std::fopen(path.c_str(), "r+b");
    if (file == nullptr && errno != ENOENT) {
        file = std::fopen(path.c_str(), "rb"); // nothing is written to an existing file
    }
    if (file == nullptr) {
        file = std::fopen(path.c_str(), "w+b");
        if (file == nullptr) {
            return false;
        }
        const std::array<unsigned char, kTableBytes> empty{};
        std::fwrite(empty.data(), 1, empty.size(), file);
        std::fflush(file);
        return true;
    }
    std::array<unsigned char, kTableBytes> table{};
    const size_t read = std::fread(table.data(), 1, table.size(), file);
    // Only entries read whole are stored; the others keep the 0 filled in above, which means no
    // chunk. With 10 bytes read, entries 0 and 1 are set and the last 2 bytes ignored.
    for (size_t i = 0; i + 4 <= read; i += 4) {
        offsets[i / 4] = readUint32(table.data() + i);
    }
    return true;
}

void RegionFile::close() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
}

std::optional<std::string> RegionFile::readChunk(int32_t x, int32_t z) {
    if (file == nullptr || x < 0 || x >= kSide || z < 0 || z >= kSide) {
        return std::nullopt;
    }
    // Chunk (3, 2) is entry 67. An entry of 0x00000201 gives sector 2, at byte 8192. The sector is
    // held in 64 bits because a 24-bit sector times 4096 can overflow 32.
    const uint32_t entry = offsets[static_cast<size_t>(z * kSide + x)];
    const int64_t sector = entry >> 8;
    if (sector == 0) {
        return std::nullopt; // none, or the table itself
    }
    if (::fseeko(file, static_cast<off_t>(sector * kSectorBytes), SEEK_SET) != 0) {
        return std::nullopt;
    }
    unsigned char header[4];
    if (std::fread(header, 1, sizeof(header), file) != sizeof(header)) {
        return std::nullopt;
    }
    const int32_t length = static_cast<int32_t>(readUint32(header));
    // Tested before the payload is allocated, so a damaged length cannot ask for a huge string. A
    // length with its top bit set is negative here and fails too.
    if (length < 5 || length - 4 > File::getFileSize(file)) {
        return std::nullopt;
    }
    std::string payload(static_cast<size_t>(length - 4), '\0');
    if (std::fread(payload.data(), 1, payload.size(), file) != payload.size()) {
        return std::nullopt;
    }
    return payload;
}
