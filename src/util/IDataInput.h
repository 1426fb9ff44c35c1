#pragma once

#include <cstdint>
#include <string>

// Reads back what IDataOutput wrote, call for call. Reads past the end do
// not fail: the bytes the input cannot supply read as zero (see each input
// for what is consumed). Callers that must tell a complete record from a
// damaged one check numBytesLeft first.
class IDataInput {
public:
    virtual ~IDataInput() = default;

    // A length of 0 or less gives the empty text; otherwise that many bytes
    // are read (at most 32767), and the text ends at its first zero byte.
    virtual std::string readString() = 0;
    virtual float readFloat() = 0;
    virtual double readDouble() = 0;
    virtual int8_t readByte() = 0;
    virtual int16_t readShort() = 0;
    virtual int32_t readInt() = 0;
    virtual int64_t readLongLong() = 0;
    // False when nothing could be read; see the inputs for short reads.
    // Writes no more than numBytesLeft() bytes, whatever count asks for.
    virtual bool readBytes(void* destination, int32_t count) = 0;
    virtual int32_t numBytesLeft() const = 0;
};

// The typed reads, laid onto readBytes; implementations supply only
// readBytes and numBytesLeft.
class BytesDataInput : public IDataInput {
public:
    std::string readString() override;
    float readFloat() override;
    double readDouble() override;
    int8_t readByte() override;
    int16_t readShort() override;
    int32_t readInt() override;
    int64_t readLongLong() override;
};
