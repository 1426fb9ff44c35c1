#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace RakNet {

class RakString;
struct SystemAddress;

using BitSize_t = uint32_t;

constexpr BitSize_t bitsToBytes(BitSize_t bits) {
    return (bits + 7) >> 3;
}

constexpr BitSize_t bytesToBits(BitSize_t bytes) {
    return bytes << 3;
}

// A growable run of bits, written and read at any bit position. Within a
// byte the first bit is the most significant one. Typed values are written in
// network byte order (big-endian); single bytes and byte runs as they are; a
// bool as one bit, so that what follows it is not byte-aligned.
//
// Reads that would run past the written bits return false, change nothing
// and consume nothing.
//
// The first 256 bytes live inside the object (a stream on the stack needs no
// heap for small messages); longer streams move to the heap. A stream built
// over a caller's buffer without copying reads that buffer in place (the
// buffer must outlive the stream, or the stream's first write); the first
// write copies it into storage of the stream's own.
//
// Not synchronised; one thread at a time.
class BitStream {
public:
    static constexpr size_t kInlineBytes = 256;
    // A stream never holds more bits; growing past this throws
    // std::length_error, like a string that outgrows its max_size.
    static constexpr BitSize_t kMaxBits = UINT32_MAX;

    BitStream();
    explicit BitStream(size_t initialBytesToAllocate);
    // The stream holds lengthInBytes * 8 bits, read from the first. A view
    // (copyData false) never writes into the buffer.
    BitStream(const unsigned char* data, size_t lengthInBytes, bool copyData);
    ~BitStream();

    BitStream(const BitStream&) = delete;
    BitStream& operator=(const BitStream&) = delete;

    // Empties the stream (keeping its storage) and rewinds reading.
    void Reset();
    void ResetReadPointer() { readOffset = 0; }
    void ResetWritePointer() { numberOfBitsUsed = 0; }

    void Write(bool value);
    bool Read(bool& value);

    // Integers and floats, big-endian; single bytes unconverted.
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) void Write(T value) {
        unsigned char bytes[sizeof(T)];
        _toNetworkOrder(value, bytes);
        _appendBytes(bytes, sizeof(T));
    }

    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) bool Read(T& value) {
        unsigned char bytes[sizeof(T)];
        if (!ReadBits(bytes, sizeof(T) * 8)) {
            return false;
        }
        value = _fromNetworkOrder<T>(bytes);
        return true;
    }

    // Bytes as they are, at the current bit position (no alignment).
    void Write(const char* input, unsigned int numberOfBytes) {
        _appendBytes(reinterpret_cast<const unsigned char*>(input), numberOfBytes);
    }
    bool Read(char* output, unsigned int numberOfBytes) {
        return numberOfBytes <= kMaxBits / 8 &&
               ReadBits(reinterpret_cast<unsigned char*>(output), bytesToBits(numberOfBytes));
    }

    // A uint16 length (the text up to its first zero byte, modulo 65536),
    // padding to the next byte boundary, then the bytes. The reader moves to
    // the byte boundary also for an empty text.
    void Write(const RakString& text);
    bool Read(RakString& text);

    // An IPv4 address: the byte 4, the four address bytes inverted, the port
    // big-endian. Reading fails, consuming nothing, for another IP version
    // or too few bits.
    void Write(const SystemAddress& address);
    bool Read(SystemAddress& address);

    // Writes numberOfBits bits from input, whole bytes first. The bits of a
    // final partial byte are its low bits when rightAlignedBits, else its
    // high bits.
    void WriteBits(const unsigned char* input, BitSize_t numberOfBits, bool rightAlignedBits = true);
    // Reads numberOfBits bits into output; the bits of a final partial byte
    // land in its low bits when alignBitsToRight, else in its high bits (the
    // other bits of that byte are zero).
    bool ReadBits(unsigned char* output, BitSize_t numberOfBits, bool alignBitsToRight = true);

    // Pads (with zero bits) or skips to the next byte boundary, then copies.
    void WriteAlignedBytes(const unsigned char* input, unsigned int numberOfBytes);
    bool ReadAlignedBytes(unsigned char* output, unsigned int numberOfBytes);
    void AlignWriteToByteBoundary() { numberOfBitsUsed = (numberOfBitsUsed + 7) & ~BitSize_t{7}; }
    // Never moves past the written bits.
    void AlignReadToByteBoundary();

    // Skip reading; never past the written bits.
    void IgnoreBits(BitSize_t numberOfBits);
    void IgnoreBytes(unsigned int numberOfBytes) {
        IgnoreBits(numberOfBytes <= kMaxBits / 8 ? bytesToBits(numberOfBytes) : kMaxBits);
    }

    BitSize_t GetNumberOfBitsUsed() const { return numberOfBitsUsed; }
    BitSize_t GetWriteOffset() const { return numberOfBitsUsed; }
    BitSize_t GetNumberOfBytesUsed() const { return bitsToBytes(numberOfBitsUsed); }
    BitSize_t GetReadOffset() const { return readOffset; }
    // Clamped to the written bits.
    void SetReadOffset(BitSize_t offset) {
        readOffset = offset < numberOfBitsUsed ? offset : numberOfBitsUsed;
    }
    // 0 also when writing was rewound behind the read position.
    BitSize_t GetNumberOfUnreadBits() const {
        return readOffset < numberOfBitsUsed ? numberOfBitsUsed - readOffset : 0;
    }

    // The bytes of the stream; GetNumberOfBytesUsed of them are valid, the
    // unused low bits of the last one are zero.
    unsigned char* GetData() const { return data; }

private:
    enum class Storage : uint8_t {
        Inline,
        Heap,
        View
    };

    template <typename T>
    static void _toNetworkOrder(T value, unsigned char (&bytes)[sizeof(T)]) {
        std::memcpy(bytes, &value, sizeof(T));
        if constexpr (sizeof(T) > 1 && std::endian::native == std::endian::little) {
            for (size_t i = 0; i < sizeof(T) / 2; ++i) {
                const unsigned char t = bytes[i];
                bytes[i] = bytes[sizeof(T) - 1 - i];
                bytes[sizeof(T) - 1 - i] = t;
            }
        }
    }

    template <typename T>
    static T _fromNetworkOrder(unsigned char (&bytes)[sizeof(T)]) {
        if constexpr (sizeof(T) > 1 && std::endian::native == std::endian::little) {
            for (size_t i = 0; i < sizeof(T) / 2; ++i) {
                const unsigned char t = bytes[i];
                bytes[i] = bytes[sizeof(T) - 1 - i];
                bytes[sizeof(T) - 1 - i] = t;
            }
        }
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    void _appendBytes(const unsigned char* input, size_t numberOfBytes) {
        if ((numberOfBitsUsed & 7) == 0 && numberOfBytes > 0) {
            _reserveBits(numberOfBytes * 8);
            std::memcpy(data + (numberOfBitsUsed >> 3), input, numberOfBytes);
            numberOfBitsUsed += static_cast<BitSize_t>(numberOfBytes * 8);
        } else {
            _writeBitsSlow(input, numberOfBytes * 8, true);
        }
    }

    // Makes room for more bits after the written ones; a view is copied into
    // storage of the stream's own first.
    void _reserveBits(size_t moreBits) {
        if (storage == Storage::View || numberOfBitsUsed + moreBits > numberOfBitsAllocated) {
            _grow(moreBits);
        }
    }
    void _grow(size_t moreBits);
    void _writeBitsSlow(const unsigned char* input, size_t numberOfBits, bool rightAlignedBits);

    unsigned char* data;
    BitSize_t numberOfBitsUsed = 0;
    BitSize_t numberOfBitsAllocated = 0;
    BitSize_t readOffset = 0;
    Storage storage = Storage::Inline;
    unsigned char inlineData[kInlineBytes];
};

} // namespace RakNet
