#pragma once

#include "util/IDataInput.h"

#include <string>

// Reads from a window [start, end) of a byte string that the caller owns; the
// string must outlive the reader and must not change while it is read. A
// window reaching outside the string is clamped to it. One thread at a time.
//
// A read that runs past the end consumes the bytes that are there; typed
// reads fill the rest of their value with zero bytes.
class StringByteInput : public BytesDataInput {
public:
    explicit StringByteInput(const std::string& source);
    StringByteInput(const std::string& source, int32_t start);
    StringByteInput(const std::string& source, int32_t start, int32_t end);

    // False only when the position is at the end of the whole string; true
    // also when fewer than count bytes (even none) were left in the window.
    bool readBytes(void* destination, int32_t count) override;
    int32_t numBytesLeft() const override { return end - position; }

private:
    int32_t position;
    int32_t end;
    const std::string& source;
};
