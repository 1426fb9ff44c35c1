/*
 * Packs values into a run of bits and unpacks them again, starting at any bit position. Writing
 * appends at numberOfBitsUsed and reading advances readOffset; the two move independently over the
 * same bytes. Writers reserve room first, which moves the bytes from a borrowed buffer or the
 * inline array to larger storage when needed, so a pointer taken from GetData may go stale after a
 * write. Unaligned writes OR into the last byte and therefore rely on its unused low bits being
 * zero.
 */
#include "RakNet/BitStream.h"

#include "RakNet/RakNetTypes.h"
#include "RakNet/RakString.h"

#include <cstdlib>
#include <new>
#include <stdexcept>

namespace RakNet {

BitStream::BitStream() : data(inlineData), numberOfBitsAllocated(bytesToBits(kInlineBytes)) {}

BitStream::BitStream(size_t initialBytesToAllocate) : BitStream() {
    // Requests of up to 256 bytes are already met by the inline array.
    if (initialBytesToAllocate > kInlineBytes) {
        _grow(initialBytesToAllocate * 8);
    }
}

BitStream::BitStream(const unsigned char* buffer, size_t lengthInBytes, bool copyData) : BitStream() {
    // Checked before the narrowing below: the longest accepted buffer, 536870911 bytes, gives
    // 4294967288 bits, which still fits 32 bits.
    if (lengthInBytes > kMaxBits / 8) {
        throw std::length_error("BitStream: buffer too long");
    }
    if (copyData) {
        if (lengthInBytes > 0) {
            _appendBytes(buffer, lengthInBytes);
        }
    } else {
        // Views are copied before any write, so the const is kept in practice.
        data = const_cast<unsigned char*>(buffer);
        // Marks the buffer as borrowed: the destructor leaves it alone and the next reservation
        // copies it, even if no extra room is needed.
        storage = Storage::View;
        numberOfBitsUsed = static_cast<BitSize_t>(lengthInBytes * 8);
        numberOfBitsAllocated = numberOfBitsUsed;
    }
}

BitStream::~BitStream() {
    if (storage == Storage::Heap) {
        std::free(data);
    }
}

void BitStream::Reset() {
    numberOfBitsUsed = 0;
    readOffset = 0;
}

// Gives the stream storage of its own with room for moreBits beyond the used ones. Positions stay
// as they are; only data, storage and the capacity change.
void BitStream::_grow(size_t moreBits) {
    const size_t neededBits = size_t{numberOfBitsUsed} + moreBits;
    if (neededBits > kMaxBits) {
        throw std::length_error("BitStream: more than 2^32 - 1 bits");
    }
    const size_t usedBytes = bitsToBytes(numberOfBitsUsed);
    size_t bytes = (neededBits + 7) / 8;
    // Only a view can get here needing so little, since inline and heap streams already have at
    // least this capacity.
    if (storage == Storage::View && bytes <= kInlineBytes) {
        std::memcpy(inlineData, data, usedBytes);
        data = inlineData;
        storage = Storage::Inline;
        numberOfBitsAllocated = bytesToBits(kInlineBytes);
        return;
    }
    // Doubling keeps appends amortised constant; a first allocation is exact.
    if (numberOfBitsUsed > 0) {
        // With 2048 bits used and 8 more wanted, 257 bytes are needed and 514 allocated. The cap
        // has one extra byte because kMaxBits is not a multiple of 8, and rounding down would lose
        // its last 7 bits.
        bytes = bytes * 2 > kMaxBits / 8 ? kMaxBits / 8 + 1 : bytes * 2;
    }
    unsigned char* grown;
    if (storage == Storage::Heap) {
        grown = static_cast<unsigned char*>(std::realloc(data, bytes));
    } else {
        grown = static_cast<unsigned char*>(std::malloc(bytes));
        if (grown != nullptr && usedBytes > 0) {
            std::memcpy(grown, data, usedBytes);
        }
    }
    // data is replaced only after this check. A failed realloc leaves the old block valid, so the
    // stream is still intact when bad_alloc is thrown.
    if (grown == nullptr) {
        throw std::bad_alloc();
    }
    data = grown;
    storage = Storage::Heap;
    numberOfBitsAllocated = bytes * 8 > kMaxBits ? kMaxBits : static_cast<BitSize_t>(bytes * 8);
}

void BitStream::Write(bool value) {
    _reserveBits(1);
    const BitSize_t mod = numberOfBitsUsed & 7;
    unsigned char& byte = data[numberOfBitsUsed >> 3];
    // The first bit of a byte assigns the whole byte, clearing whatever the storage held before;
    // later bits are only ORed in. The third bit, mod 2, uses the mask 0x20.
    if (mod == 0) {
        byte = value ? 0x80 : 0x00;
    } else if (value) {
        byte |= static_cast<unsigned char>(0x80 >> mod);
    }
    ++numberOfBitsUsed;
}

bool BitStream::Read(bool& value) {
    if (readOffset >= numberOfBitsUsed) {
        return false;
    }
    value = (data[readOffset >> 3] & (0x80 >> (readOffset & 7))) != 0;
    ++readOffset;
    return true;
}

void BitStream::Write(const RakString& text) {
    // The masked length drives both the prefix and the byte run, so the reader stays in step: a
    // text of 65537 bytes goes out as length 1 and its first byte.
    const size_t length = text.GetLength() & 0xFFFF;
    Write(static_cast<uint16_t>(length));
    AlignWriteToByteBoundary();
    _appendBytes(reinterpret_cast<const unsigned char*>(text.C_String()), length);
}

bool BitStream::Read(RakString& text) {
    const BitSize_t start = readOffset;
    uint16_t length = 0;
    if (!Read(length)) {
        return false;
    }
    AlignReadToByteBoundary();
    if (length == 0) {
        text = RakString();
        return true;
    }
    // The length has already been consumed by now, so a failure has to put readOffset back to
    // where the call began.
    if (GetNumberOfUnreadBits() < bytesToBits(length) || (readOffset & 7) != 0) {
        readOffset = start;
        return false;
    }
    text = RakString(std::string_view(reinterpret_cast<const char*>(data + (readOffset >> 3)), length));
    readOffset += bytesToBits(length);
    return true;
}

void BitStream::WriteBits(const unsigned char* input, BitSize_t numberOfBits, bool rightAlignedBits) {
    if ((numberOfBitsUsed & 7) == 0 && (numberOfBits & 7) == 0) {
        _appendBytes(input, numberOfBits >> 3);
    } else {
        _writeBitsSlow(input, numberOfBits, rightAlignedBits);
    }
}

// Appends bits at any position. Every input byte but the last supplies 8 bits, so mod holds for
// the whole loop while at moves one byte per round. With mod 3, the byte 0xFF puts 0x1F into the
// current byte and 0xE0 into the next.
void BitStream::_writeBitsSlow(const unsigned char* input, size_t numberOfBits, bool rightAlignedBits) {
    if (numberOfBits == 0) {
        return;
    }
    _reserveBits(numberOfBits);
    const BitSize_t mod = numberOfBitsUsed & 7;
    size_t at = numberOfBitsUsed >> 3;
    for (size_t left = numberOfBits; left > 0; ++input, ++at) {
        const size_t bits = left < 8 ? left : 8;
        unsigned char byte = *input;
        if (bits < 8) {
            // Move the bits to the top and clear the rest.
            byte = rightAlignedBits ? static_cast<unsigned char>(byte << (8 - bits))
                                    : static_cast<unsigned char>(byte & (0xFF << (8 - bits)));
        }
        if (mod == 0) {
            data[at] = byte;
        } else {
            data[at] |= static_cast<unsigned char>(byte >> mod);
            // The next byte is touched only when bits spill into it. With mod 5 and 3 bits left
            // the current byte is filled exactly, and the one after it may lie outside the
            // reserved room.
            if (bits > 8 - mod) {
                data[at + 1] = static_cast<unsigned char>(byte << (8 - mod));
            }
        }
        left -= bits;
    }
    numberOfBitsUsed += static_cast<BitSize_t>(numberOfBits);
}

bool BitStream::ReadBits(unsigned char* output, BitSize_t numberOfBits, bool alignBitsToRight) {
    if (numberOfBits > GetNumberOfUnreadBits()) {
        return false;
    }
    if (numberOfBits == 0) {
        return true;
    }
    const BitSize_t mod = readOffset & 7;
    const unsigned char* in = data + (readOffset >> 3);
    if (mod == 0 && (numberOfBits & 7) == 0) {
        std::memcpy(output, in, numberOfBits >> 3);
        readOffset += numberOfBits;
        return true;
    }
    for (BitSize_t left = numberOfBits; left > 0; ++in, ++output) {
        const BitSize_t bits = left < 8 ? left : 8;
        unsigned char byte = static_cast<unsigned char>(in[0] << mod);
        // The following byte is read only if the wanted bits extend into it, which keeps the last
        // round inside the written data.
        if (mod > 0 && bits > 8 - mod) {
            byte |= static_cast<unsigned char>(in[1] >> (8 - mod));
        }
        // Bits of the next field may have come along in a partial byte; the shift or the mask
        // drops them.
        if (bits < 8) {
            byte = alignBitsToRight ? static_cast<unsigned char>(byte >> (8 - bits))
                                    : static_cast<unsigned char>(byte & (0xFF << (8 - bits)));
        }
        *output = byte;
        left -= bits;
    }
    readOffset += numberOfBits;
    return true;
}

void BitStream::WriteAlignedBytes(const unsigned char* input, unsigned int numberOfBytes) {
    AlignWriteToByteBoundary();
    _appendBytes(input, numberOfBytes);
}

bool BitStream::ReadAlignedBytes(unsigned char* output, unsigned int numberOfBytes) {
    const BitSize_t start = readOffset;
    AlignReadToByteBoundary();
    // Compares whole bytes because a bit count could wrap: 536870912 bytes would become 0 bits and
    // pass.
    if ((readOffset & 7) != 0 || numberOfBytes > GetNumberOfUnreadBits() / 8) {
        readOffset = start;
        return false;
    }
    if (numberOfBytes > 0) {
        std::memcpy(output, data + (readOffset >> 3), numberOfBytes);
        readOffset += bytesToBits(numberOfBytes);
    }
    return true;
}

void BitStream::AlignReadToByteBoundary() {
    const BitSize_t aligned = static_cast<BitSize_t>((uint64_t{readOffset} + 7) & ~uint64_t{7});
    // The clamp can leave the offset unaligned: with 13 bits written, aligning from 10 stops at
    // 13, not 16. Callers that need a boundary test the low three bits afterwards.
    readOffset = aligned < numberOfBitsUsed ? aligned : numberOfBitsUsed;
}

void BitStream::IgnoreBits(BitSize_t numberOfBits) {
    readOffset += numberOfBits < GetNumberOfUnreadBits() ? numberOfBits : GetNumberOfUnreadBits();
}

void BitStream::Write(const SystemAddress& address) {
    const unsigned char bytes[7] = {4,
                                    static_cast<unsigned char>(~(address.address >> 24)),
                                    static_cast<unsigned char>(~(address.address >> 16)),
                                    static_cast<unsigned char>(~(address.address >> 8)),
                                    static_cast<unsigned char>(~address.address),
                                    static_cast<unsigned char>(address.port >> 8),
                                    static_cast<unsigned char>(address.port)};
    _appendBytes(bytes, sizeof(bytes));
}

bool BitStream::Read(SystemAddress& address) {
    // Having all 56 bits assured here is why the result of ReadBits below can be ignored.
    if (GetNumberOfUnreadBits() < 7 * 8) {
        return false;
    }
    const BitSize_t start = readOffset;
    unsigned char bytes[7];
    ReadBits(bytes, 7 * 8);
    if (bytes[0] != 4) {
        readOffset = start;
        return false;
    }
    address.address = ~((uint32_t{bytes[1]} << 24) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 8) |
                        uint32_t{bytes[4]});
    address.port = static_cast<uint16_t>((bytes[5] << 8) | bytes[6]);
    return true;
}

} // namespace RakNet
