#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// "chunks.dat" of an old world: a table of 1024 little-endian entries (chunk
// x and z 0..31 at z * 32 + x; bits 8..31 the first 4096-byte sector, bits
// 0..7 the sector count; 0 for none), then at each chunk's sector an int32
// length that counts itself, followed by the chunk's payload.
//
// The file is read, never changed; a missing file is created with an empty
// table. What the table and lengths claim is checked against the file: an
// entry that points into the table or past the end, and a length below 5 or
// beyond the end of the file, give no chunk.
//
// Threads: one at a time (the legacy storage's regionMutex).
class RegionFile {
public:
    static constexpr int32_t kSectorBytes = 4096;
    static constexpr int32_t kSide = 32;

    // The file "chunks.dat" in the world folder.
    explicit RegionFile(const std::string& folder);
    ~RegionFile();
    RegionFile(const RegionFile&) = delete;
    RegionFile& operator=(const RegionFile&) = delete;

    // (Re)opens the file and reads its table, creating it when missing.
    // True when a file is open.
    bool open();
    void close();
    bool isOpen() const { return file != nullptr; }

    // The payload of chunk (x, z), or nothing.
    std::optional<std::string> readChunk(int32_t x, int32_t z);

    const std::string path;

private:
    std::FILE* file = nullptr;
    std::array<uint32_t, kSide * kSide> offsets{};
};
