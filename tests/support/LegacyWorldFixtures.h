#pragma once

#include "support/LevelDatFixtures.h"

#include "nbt/CompoundTag.h"
#include "util/StringByteOutput.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

// Builders of the files of an old world, from their layouts: "chunks.dat"
// (a table of sector entries, then each chunk's length and payload),
// "entities.dat" (two unused words, the length, a root compound) and
// "importedchunks.dat" (one flag per chunk).

namespace LegacyWorld {

constexpr size_t kPayloadWithLight = 81920; // tiles, data, sky light, block light
constexpr size_t kPayloadWithoutLight = 49152;

inline void putUint32(std::string& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
    }
}

// A chunk's payload: stone up to a height that varies with the chunk, one
// tile of id 4 marking it, data 3 in the stone, sky light 15 above and
// block light 9 everywhere (ignored by worlds of storage version 1).
inline std::string payload(int32_t chunkX, int32_t chunkZ, size_t size = kPayloadWithLight) {
    std::string bytes(kPayloadWithLight, '\0');
    const int height = 40 + (chunkX * 3 + chunkZ * 5) % 20;
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            for (int y = 0; y < 128; ++y) {
                const size_t index = static_cast<size_t>(x << 11 | z << 7 | y);
                const size_t nibble = index >> 1;
                const int shift = (index & 1) != 0 ? 4 : 0;
                if (y < height) {
                    bytes[index] = 1;
                    bytes[32768 + nibble] = static_cast<char>(bytes[32768 + nibble] | 3 << shift);
                } else {
                    bytes[49152 + nibble] = static_cast<char>(bytes[49152 + nibble] | 15 << shift);
                }
                bytes[65536 + nibble] = static_cast<char>(bytes[65536 + nibble] | 9 << shift);
            }
        }
    }
    bytes[static_cast<size_t>(chunkX << 11 | chunkZ << 7 | 100)] = 4;
    bytes.resize(size);
    return bytes;
}

// A region file holding the payloads, each at its own run of sectors.
// `lengthDelta` is added to every length field.
inline std::string regionFile(const std::map<std::pair<int32_t, int32_t>, std::string>& payloads,
                              int32_t lengthDelta = 0) {
    std::string bytes(4096, '\0');
    for (const auto& [pos, chunk] : payloads) {
        const uint32_t sector = static_cast<uint32_t>(bytes.size() / 4096);
        const size_t stored = chunk.size() + 4;
        const uint32_t sectors = static_cast<uint32_t>((stored + 4095) / 4096);
        putUint32(bytes, static_cast<size_t>(pos.second * 32 + pos.first) * 4, sector << 8 | sectors);
        std::string record(4, '\0');
        putUint32(record, 0, static_cast<uint32_t>(static_cast<int32_t>(stored) + lengthDelta));
        record += chunk;
        record.resize(sectors * 4096, '\0');
        bytes += record;
    }
    return bytes;
}

// Every chunk of the 16 x 16 old world.
inline std::string fullRegionFile(size_t payloadSize = kPayloadWithLight) {
    std::map<std::pair<int32_t, int32_t>, std::string> payloads;
    for (int32_t z = 0; z < 16; ++z) {
        for (int32_t x = 0; x < 16; ++x) {
            payloads[{x, z}] = payload(x, z, payloadSize);
        }
    }
    return regionFile(payloads);
}

inline std::string entitiesFile(const CompoundTag& root) {
    const std::string tree = rootTagBytes(root);
    std::string bytes(12, '\0');
    putUint32(bytes, 0, 0x454E5400);
    putUint32(bytes, 4, 1);
    putUint32(bytes, 8, static_cast<uint32_t>(tree.size()));
    return bytes + tree;
}

} // namespace LegacyWorld
