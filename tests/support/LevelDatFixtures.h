#pragma once

#include "RakNet/BitStream.h"
#include "RakNet/RakString.h"
#include "nbt/CompoundTag.h"
#include "util/StringByteOutput.h"

#include <cstdint>
#include <optional>
#include <string>

// Builders of "level.dat" bytes and legacy files, for fixtures of damaged,
// old-form and hand-made world files.

// A named root compound, as records and files hold one.
inline std::string rootTagBytes(const CompoundTag& tag) {
    std::string bytes;
    StringByteOutput out(bytes);
    Tag::writeRootCompound(&tag, out);
    return bytes;
}

// The header (version, length, little-endian) followed by the payload.
inline std::string levelDatBytes(int32_t version, const std::string& payload) {
    std::string bytes;
    StringByteOutput out(bytes);
    out.writeInt(version);
    out.writeInt(static_cast<int32_t>(payload.size()));
    return bytes + payload;
}

// The old bit-stream payload: big-endian numbers, the name as a RakNet
// string, then the optional creative bit.
struct OldLevelDat {
    int32_t seed = 0;
    int32_t spawnX = 0, spawnY = 0, spawnZ = 0;
    int32_t time = 0;
    int64_t lastPlayed = 0;
    std::string name;
    std::optional<bool> creative;

    std::string payload() const {
        RakNet::BitStream stream;
        stream.Write(seed);
        stream.Write(spawnX);
        stream.Write(spawnY);
        stream.Write(spawnZ);
        stream.Write(time);
        stream.Write(lastPlayed);
        stream.Write(RakNet::RakString(name));
        if (creative) {
            stream.Write(*creative);
        }
        return {reinterpret_cast<const char*>(stream.GetData()), stream.GetNumberOfBytesUsed()};
    }
};
