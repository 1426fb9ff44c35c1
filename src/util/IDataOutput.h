#pragma once

#include <cstdint>
#include <string_view>

// Writes typed values for the saved and transmitted formats. Numbers are
// little-endian; a text is an int16 length (the low 15 bits of its size) and
// that many bytes. A writer never fails short of running out of memory.
class IDataOutput {
public:
    virtual ~IDataOutput() = default;

    // Texts of 32768 bytes or more keep only their size modulo 32768.
    virtual void writeString(std::string_view text) = 0;
    virtual void writeFloat(float value) = 0;
    virtual void writeDouble(double value) = 0;
    virtual void writeByte(int8_t value) = 0;
    virtual void writeShort(int16_t value) = 0;
    virtual void writeInt(int32_t value) = 0;
    virtual void writeLongLong(int64_t value) = 0;
    // A count of 0 or less writes nothing.
    virtual void writeBytes(const void* bytes, int32_t count) = 0;
    // Bytes in the target, including what was there before this writer.
    virtual int32_t size() const = 0;
};

// The typed writes, laid onto writeBytes; implementations supply only
// writeBytes and size.
class BytesDataOutput : public IDataOutput {
public:
    void writeString(std::string_view text) override;
    void writeFloat(float value) override;
    void writeDouble(double value) override;
    void writeByte(int8_t value) override;
    void writeShort(int16_t value) override;
    void writeInt(int32_t value) override;
    void writeLongLong(int64_t value) override;
};
