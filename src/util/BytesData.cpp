#include "util/IDataInput.h"
#include "util/IDataOutput.h"

#include <bit>
#include <cstring>
#include <utility>

namespace {

// The value's bytes in little-endian order, whatever the host's order.
template <typename T>
void _toLittleEndian(T value, unsigned char (&bytes)[sizeof(T)]) {
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = 0; i < sizeof(T) / 2; ++i) {
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        }
    }
}

template <typename T>
T _fromLittleEndian(unsigned char (&bytes)[sizeof(T)]) {
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = 0; i < sizeof(T) / 2; ++i) {
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        }
    }
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

template <typename T>
void _write(IDataOutput& out, T value) {
    unsigned char bytes[sizeof(T)];
    _toLittleEndian(value, bytes);
    out.writeBytes(bytes, sizeof(T));
}

// Missing bytes stay zero: they become the high-order part of the value.
template <typename T>
T _read(IDataInput& in) {
    unsigned char bytes[sizeof(T)] = {};
    in.readBytes(bytes, sizeof(T));
    return _fromLittleEndian<T>(bytes);
}

} // namespace

void BytesDataOutput::writeString(std::string_view text) {
    const auto n = static_cast<int16_t>(text.size() & 0x7FFF);
    writeShort(n);
    writeBytes(text.data(), n);
}

void BytesDataOutput::writeFloat(float value) {
    _write(*this, value);
}

void BytesDataOutput::writeDouble(double value) {
    _write(*this, value);
}

void BytesDataOutput::writeByte(int8_t value) {
    writeBytes(&value, 1);
}

void BytesDataOutput::writeShort(int16_t value) {
    _write(*this, value);
}

void BytesDataOutput::writeInt(int32_t value) {
    _write(*this, value);
}

void BytesDataOutput::writeLongLong(int64_t value) {
    _write(*this, value);
}

std::string BytesDataInput::readString() {
    const int32_t n = readShort();
    if (n <= 0) {
        return std::string();
    }
    // Every byte the length announces is consumed, so that what follows
    // stays in step with the writer (which writes up to 32767 bytes).
    const int32_t m = n;
    // Room for no more than the input holds, all that a read can yield, and
    // none kept past the text: a damaged length must not cost 32 KB for two
    // bytes of input.
    const int32_t left = numBytesLeft();
    std::string text(static_cast<size_t>(left < m ? (left > 0 ? left : 0) : m), '\0');
    readBytes(text.data(), m);
    const size_t length = std::strlen(text.c_str());
    if (length < text.size()) {
        text.resize(length);
        text.shrink_to_fit();
    }
    return text;
}

float BytesDataInput::readFloat() {
    return _read<float>(*this);
}

double BytesDataInput::readDouble() {
    return _read<double>(*this);
}

int8_t BytesDataInput::readByte() {
    return _read<int8_t>(*this);
}

int16_t BytesDataInput::readShort() {
    return _read<int16_t>(*this);
}

int32_t BytesDataInput::readInt() {
    return _read<int32_t>(*this);
}

int64_t BytesDataInput::readLongLong() {
    return _read<int64_t>(*this);
}
