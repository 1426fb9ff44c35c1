#pragma once

#include "Core/Math/UUID.h"

#include <cstdint>
#include <string>

// The client's identity: a 64-bit id kept in "/clientId.txt" under the
// storage root, and a UUID derived from it and the device id.
//
// No state; any thread, one file per caller.
class ClientId {
public:
    // The non-zero decimal id of the file; else a new id made from
    // `tickCountMs` (the system tick count in milliseconds) is written to
    // it. 0 when the file can neither be read nor written.
    static uint64_t readOrCreate(const std::string& path, uint32_t tickCountMs);
    // The id a start at that tick count makes: whole seconds t seed an
    // MT19937 whose two first draws a and b give
    // (((b >> 1) << 8) + (t & 0xFF)) | ((a >> 1) << 48).
    static uint64_t make(uint32_t tickCountMs);
    // MD5 over the id's eight bytes (low byte first) and the device id; the
    // digest's first eight bytes (read low byte first) OR 0x3000 are the
    // most significant half, the last eight with bit 63 set the least.
    static UUID makeUUID(uint64_t clientId, const std::string& deviceId);
    // The system tick count in milliseconds (monotonic, wrapping).
    static uint32_t tickCountMs();
};
