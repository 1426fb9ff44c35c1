#pragma once

#include "RakNet/BitStream.h"
#include "util/IDataInput.h"

// Reads the byte-stream format from a bit stream at its read position. The
// stream belongs to the caller and must outlive the reader. One thread at a
// time.
//
// A read that would run past the end consumes nothing: typed reads then give
// zero and leave the remaining bytes readable.
class RakDataInput : public BytesDataInput {
public:
    explicit RakDataInput(RakNet::BitStream& stream) : stream(stream) {}

    // False, consuming nothing, when fewer than count whole bytes are left.
    bool readBytes(void* destination, int32_t count) override;
    int32_t numBytesLeft() const override { return static_cast<int32_t>(stream.GetNumberOfUnreadBits() / 8); }

private:
    RakNet::BitStream& stream;
};
