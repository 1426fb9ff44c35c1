#pragma once

#include "RakNet/BitStream.h"
#include "util/IDataOutput.h"

// The byte-stream format (little-endian numbers, int16-length texts) laid
// into a bit stream at its current write position, which need not be on a
// byte boundary. The stream belongs to the caller and must outlive the
// writer. One thread at a time.
class RakDataOutput : public BytesDataOutput {
public:
    explicit RakDataOutput(RakNet::BitStream& stream) : stream(stream) {}

    void writeBytes(const void* bytes, int32_t count) override;
    // Whole bytes in the stream, including what was there before this writer.
    int32_t size() const override { return static_cast<int32_t>(stream.GetNumberOfBytesUsed()); }

private:
    RakNet::BitStream& stream;
};
