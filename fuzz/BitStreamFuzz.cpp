// The bit stream and the byte-stream readers laid onto it. A stream made
// from outside bytes (empty, copied or viewed) runs a sequence of reads and
// writes the input chooses, side by side with a model that keeps one entry
// per bit: every value read, every failure, every offset and the stream's
// bytes must agree with the model.

#include "FuzzCheck.h"

#include "RakNet/BitStream.h"
#include "RakNet/RakDataInput.h"
#include "RakNet/RakDataOutput.h"
#include "RakNet/RakString.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using RakNet::BitStream;

namespace {

// Equals the largest int16_t, so the clamp in the default case of step() leaves a positive length
// as it is.
constexpr int32_t kMaxStringBytesRead = 32767; // every announced byte is read

// Bits stand in the order they were written, the high bit of a byte first. Writes append to the
// end and the take methods move readOffset, so the two ends run independently, as in the stream.
struct BitModel {
    std::vector<uint8_t> bits; // one 0 or 1 per written bit
    uint64_t readOffset = 0;

    // readOffset can lie past the end once ResetWritePointer has emptied bits and left the offset
    // alone. The comparison keeps the unsigned subtraction from wrapping there.
    uint64_t unread() const { return bits.size() > readOffset ? bits.size() - readOffset : 0; }

    // Appends the top count bits of the byte: 0xA0 with count 3 runs i over 7, 6, 5 and adds 1, 0,
    // 1. Low bits must be shifted up by the caller first.
    void writeByte(uint8_t byte, int count = 8) {
        for (int i = 7; i >= 8 - count; --i) {
            bits.push_back((byte >> i) & 1);
        }
    }
    void writeBytes(const std::string& bytes) {
        for (const char c : bytes) {
            writeByte(static_cast<uint8_t>(c));
        }
    }
    // Pads with zero bits, 13 bits becoming 16, and adds nothing when the end is already on a
    // boundary.
    void alignWrite() {
        while (bits.size() % 8 != 0) {
            bits.push_back(0);
        }
    }
    // The cap can leave the offset off a boundary: with 13 bits written, offset 9 rounds up to 16
    // and is cut back to 13. Callers that need whole bytes therefore test the offset again
    // afterwards.
    void alignRead() { readOffset = std::min<uint64_t>((readOffset + 7) / 8 * 8, bits.size()); }

    // count bits as the high bits of one byte; the caller checked unread().
    uint8_t takeBits(int count) {
        uint8_t byte = 0;
        for (int i = 0; i < count; ++i) {
            // The first bit taken lands in bit 7, so 1, 0, 1 gives 0xA0 and the unused low bits
            // stay zero.
            byte = static_cast<uint8_t>(byte | bits[readOffset++] << (7 - i));
        }
        return byte;
    }
    // Works from any bit offset, so a byte may straddle two stream bytes. The caller must have
    // checked that count * 8 bits are unread, because takeBits() indexes without a bound.
    std::string takeBytes(uint64_t count) {
        std::string bytes;
        for (uint64_t i = 0; i < count; ++i) {
            bytes.push_back(static_cast<char>(takeBits(8)));
        }
        return bytes;
    }

    // The stream's bytes: the bits, then zero bits to the byte boundary.
    std::string packed() const {
        std::string bytes((bits.size() + 7) / 8, '\0');
        for (size_t i = 0; i < bits.size(); ++i) {
            // Bit 10, for example, goes into byte 1 with a shift of 5.
            bytes[i / 8] = static_cast<char>(bytes[i / 8] | bits[i] << (7 - i % 8));
        }
        return bytes;
    }
};

// Highest byte first: the uint16_t 0x0102 lies in memory as 02 01 and comes out as 01 02.
template <typename T>
std::string networkOrder(T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    std::string out;
    for (size_t i = sizeof(T); i-- > 0;) {
        out.push_back(static_cast<char>(bytes[i])); // little-endian host
    }
    return out;
}

// Copies memory as it stands, which is little-endian only on a little-endian host.
template <typename T>
std::string littleEndian(T value) {
    std::string out(sizeof(T), '\0');
    std::memcpy(out.data(), &value, sizeof(T));
    return out;
}

// Bytes beyond sizeof(T) are ignored, and a shorter string leaves the upper bytes zero.
template <typename T>
T fromLittleEndian(const std::string& bytes) {
    T value{};
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof(T)));
    return value;
}

// Compares representations because == is wrong for doubles here: a NaN differs from itself, and
// 0.0 equals -0.0 although their bits differ.
template <typename T>
bool sameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Applies each operation to the stream and to the model, then compares them. start() must come
// first, since it creates the stream that the other methods dereference.
class Run {
public:
    explicit Run(FuzzedDataProvider& provider) : provider(provider) {}

    void start() {
        const int mode = provider.ConsumeIntegralInRange(0, 2);
        payload = provider.ConsumeBytesAsString(provider.ConsumeIntegralInRange<size_t>(0, 700));
        const auto* bytes = reinterpret_cast<const unsigned char*>(payload.data());
        if (mode == 0) {
            // The drawn number does not reach the model: whatever it is, the stream must report
            // itself empty.
            stream = std::make_unique<BitStream>(provider.ConsumeIntegralInRange<size_t>(0, 1000));
        } else {
            stream = std::make_unique<BitStream>(bytes, payload.size(), mode == 2);
            // The payload counts as already written and wholly unread, so later writes append
            // after it.
            model.writeBytes(payload);
        }
        check();
    }

    void step() {
        // Numbers 29 and 30 both fall to the default case, which makes the string read twice as
        // likely as any other operation.
        switch (provider.ConsumeIntegralInRange(0, 30)) {
        case 0: {
            const bool value = provider.ConsumeBool();
            stream->Write(value);
            // A single bit with no padding, which moves the writes that follow off the byte
            // boundary.
            model.bits.push_back(value);
            break;
        }
        case 1: write(provider.ConsumeIntegral<uint8_t>()); break;
        case 2: write(provider.ConsumeIntegral<int16_t>()); break;
        case 3: write(provider.ConsumeIntegral<uint32_t>()); break;
        case 4: write(provider.ConsumeIntegral<uint64_t>()); break;
        case 5: write(provider.ConsumeFloatingPoint<double>()); break;
        case 6: {
            const std::string bytes = someBytes();
            stream->Write(bytes.data(), static_cast<unsigned int>(bytes.size()));
            model.writeBytes(bytes);
            break;
        }
        case 7: {
            const auto count = provider.ConsumeIntegralInRange<RakNet::BitSize_t>(0, 2000);
            const bool rightAligned = provider.ConsumeBool();
            std::string bytes = provider.ConsumeBytesAsString((count + 7) / 8);
            // The provider returns fewer bytes than asked when the input runs out. The zero fill
            // keeps WriteBits from reading past the string.
            bytes.resize((count + 7) / 8, '\0');
            stream->WriteBits(reinterpret_cast<const unsigned char*>(bytes.data()), count, rightAligned);
            for (RakNet::BitSize_t i = 0; i < count / 8; ++i) {
                model.writeByte(static_cast<uint8_t>(bytes[i]));
            }
            if (const int rest = static_cast<int>(count % 8); rest > 0) {
                const auto last = static_cast<uint8_t>(bytes.back());
                // For count 11 the last 3 bits come from the final byte. Right-aligned they are
                // its low bits, so 0x05 is shifted by 5 to 0xA0 before writeByte() takes the top
                // 3; left-aligned they are on top already.
                model.writeByte(rightAligned ? static_cast<uint8_t>(last << (8 - rest)) : last, rest);
            }
            break;
        }
        case 8: {
            const std::string bytes = someBytes();
            stream->WriteAlignedBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<unsigned int>(bytes.size()));
            model.alignWrite();
            model.writeBytes(bytes);
            break;
        }
        case 9: {
            const std::string text = someBytes();
            const RakNet::RakString rak(std::string_view(text.data(), text.size()));
            stream->Write(rak);
            // The length precedes the alignment. From bit 3 it fills bits 3 to 18, zeros follow up
            // to bit 24, and the text starts there.
            model.writeBytes(networkOrder(static_cast<uint16_t>(rak.GetLength())));
            model.alignWrite();
            model.writeBytes(std::string(rak.C_String(), rak.GetLength()));
            break;
        }
        case 10:
            stream->AlignWriteToByteBoundary();
            model.alignWrite();
            break;
        case 11:
            // A reset happens only on a draw of 0 out of 8, so most picks of this case change
            // nothing and the stream can grow.
            if (provider.ConsumeIntegralInRange(0, 7) == 0) {
                stream->ResetWritePointer();
                model.bits.clear();
            } else if (provider.ConsumeIntegralInRange(0, 7) == 0) {
                stream->Reset();
                model.bits.clear();
                model.readOffset = 0;
            }
            break;
        case 12: {
            RakDataOutput out(*stream);
            const auto value = provider.ConsumeIntegral<int32_t>();
            out.writeInt(value);
            model.writeBytes(littleEndian(value));
            break;
        }
        case 13: {
            RakDataOutput out(*stream);
            const std::string text = someBytes();
            out.writeString(text);
            // This format has a little-endian length and no alignment, unlike the RakString one.
            // someBytes() yields at most 300 bytes, so the length fits int16_t.
            model.writeBytes(littleEndian(static_cast<int16_t>(text.size())));
            model.writeBytes(text);
            break;
        }
        case 14: {
            bool value = false;
            const bool read = stream->Read(value);
            FUZZ_CHECK(read == (model.unread() > 0));
            if (read) {
                FUZZ_CHECK(value == (model.bits[model.readOffset++] != 0));
            }
            break;
        }
        case 15: read<uint8_t>(); break;
        case 16: read<int16_t>(); break;
        case 17: read<uint32_t>(); break;
        case 18: read<uint64_t>(); break;
        case 19: read<double>(); break;
        case 20: {
            const auto count = provider.ConsumeIntegralInRange<RakNet::BitSize_t>(0, 3000);
            const bool alignRight = provider.ConsumeBool();
            // The '?' fill shows whether a refused read touched the buffer.
            std::string out((count + 7) / 8, '?');
            const bool read =
                stream->ReadBits(reinterpret_cast<unsigned char*>(out.data()), count, alignRight);
            FUZZ_CHECK(read == (count <= model.unread()));
            if (read) {
                std::string expected = model.takeBytes(count / 8);
                if (const int rest = static_cast<int>(count % 8); rest > 0) {
                    const uint8_t high = model.takeBits(rest);
                    // Three last bits 1, 0, 1 arrive from takeBits() as 0xA0; aligned right they
                    // are expected as 0x05.
                    expected.push_back(static_cast<char>(alignRight ? high >> (8 - rest) : high));
                }
                FUZZ_CHECK(out == expected);
            } else {
                FUZZ_CHECK(out.find_first_not_of('?') == std::string::npos);
            }
            break;
        }
        case 21: {
            const auto count = provider.ConsumeIntegralInRange<unsigned int>(0, 400);
            std::string out(count, '?');
            const bool read = stream->ReadAlignedBytes(reinterpret_cast<unsigned char*>(out.data()), count);
            const uint64_t start = model.readOffset;
            model.alignRead();
            // An alignment capped at a ragged end fails even for count 0. The offset then returns
            // to where it was before aligning.
            const bool fits = model.readOffset % 8 == 0 && count <= model.unread() / 8;
            FUZZ_CHECK(read == fits);
            if (fits) {
                FUZZ_CHECK(out == model.takeBytes(count));
            } else {
                model.readOffset = start;
            }
            break;
        }
        case 22: {
            RakNet::RakString text("unchanged");
            const bool read = stream->Read(text);
            if (model.unread() < 16) {
                FUZZ_CHECK(!read && text == RakNet::RakString("unchanged"));
                break;
            }
            const uint64_t start = model.readOffset;
            const std::string lengthBytes = model.takeBytes(2);
            const size_t length =
                static_cast<uint8_t>(lengthBytes[0]) << 8 | static_cast<uint8_t>(lengthBytes[1]);
            model.alignRead();
            // Tested ahead of the size and alignment conditions: an empty string succeeds even at
            // a ragged end, and the offset stays where alignRead() put it.
            if (length == 0) {
                FUZZ_CHECK(read && text.IsEmpty());
            } else if (model.unread() < length * 8 || model.readOffset % 8 != 0) {
                FUZZ_CHECK(!read && text == RakNet::RakString("unchanged"));
                // A refused string gives back its length bits too, so the offset is again the one
                // before the call.
                model.readOffset = start;
            } else {
                const std::string bytes = model.takeBytes(length);
                FUZZ_CHECK(read && text == RakNet::RakString(std::string_view(bytes)));
            }
            break;
        }
        case 23: {
            const auto bits = provider.ConsumeIntegral<uint32_t>();
            const auto count = bits >> provider.ConsumeIntegralInRange(0, 31); // small counts too
            if (provider.ConsumeBool()) {
                stream->IgnoreBits(count);
                model.readOffset += std::min<uint64_t>(count, model.unread());
            } else {
                stream->IgnoreBytes(count);
                // Widened before multiplying, since a count of 0x20000000 times 8 would wrap to 0
                // in 32 bits.
                model.readOffset += std::min<uint64_t>(uint64_t{count} * 8, model.unread());
            }
            break;
        }
        case 24:
            stream->AlignReadToByteBoundary();
            model.alignRead();
            break;
        case 25: {
            const auto bits = provider.ConsumeIntegral<uint32_t>();
            const auto offset = bits >> provider.ConsumeIntegralInRange(0, 31);
            if (provider.ConsumeBool()) {
                stream->SetReadOffset(offset);
                model.readOffset = std::min<uint64_t>(offset, model.bits.size());
            } else {
                stream->ResetReadPointer();
                model.readOffset = 0;
            }
            break;
        }
        case 26: {
            RakDataInput in(*stream);
            const int32_t value = in.readInt();
            // With fewer than 32 bits left the result must be 0 and nothing is consumed.
            // takeBytes() moves the model inside the condition, so the check has to evaluate it
            // exactly once.
            FUZZ_CHECK(value == (model.unread() >= 32 ? fromLittleEndian<int32_t>(model.takeBytes(4)) : 0));
            break;
        }
        case 27: {
            RakDataInput in(*stream);
            const int64_t value = in.readLongLong();
            FUZZ_CHECK(value == (model.unread() >= 64 ? fromLittleEndian<int64_t>(model.takeBytes(8)) : 0));
            break;
        }
        case 28: {
            RakDataInput in(*stream);
            // Negative counts are included and must be refused without moving the offset, while 0
            // must succeed.
            const int32_t count = provider.ConsumeIntegralInRange(-4, 400);
            std::string out(static_cast<size_t>(std::max(count, 0)), '?');
            const bool read = in.readBytes(out.data(), count);
            const bool fits = count >= 0 && static_cast<uint64_t>(count) <= model.unread() / 8;
            FUZZ_CHECK(read == fits);
            if (fits) {
                FUZZ_CHECK(out == model.takeBytes(static_cast<uint64_t>(count)));
            } else {
                FUZZ_CHECK(out.find_first_not_of('?') == std::string::npos);
            }
            break;
        }
        default: {
            RakDataInput in(*stream);
            const std::string text = in.readString();
            const int16_t n = model.unread() >= 16 ? fromLittleEndian<int16_t>(model.takeBytes(2)) : 0;
            std::string expected;
            if (n > 0) {
                const int32_t m = std::min<int32_t>(n, kMaxStringBytesRead);
                // When the text is cut short the result is empty, but the two length bytes stay
                // consumed, unlike in the RakString read.
                if (static_cast<uint64_t>(m) <= model.unread() / 8) {
                    expected = model.takeBytes(static_cast<uint64_t>(m));
                    // The result ends at the first zero byte, though all m bytes are consumed:
                    // "ab", a zero and "cd" give "ab" and advance five bytes.
                    expected.resize(std::strlen(expected.c_str()));
                }
            }
            FUZZ_CHECK(text == expected);
            break;
        }
        }
        check();
    }

    // Compares the contents, which check() leaves out. The padding bits of a partial last byte
    // must be zero as well.
    void finish() {
        const std::string expected = model.packed();
        FUZZ_CHECK(std::memcmp(stream->GetData(), expected.data(), expected.size()) == 0);
    }

private:
    std::string someBytes() { return provider.ConsumeRandomLengthString(300); }

    template <typename T>
    void write(T value) {
        stream->Write(value);
        model.writeBytes(networkOrder(value));
    }

    // The stream holds the highest byte first, so the bytes are reversed before being read as
    // little-endian. On failure only the offset matters, and check() compares that after the step.
    template <typename T>
    void read() {
        T value{};
        const bool read = stream->Read(value);
        FUZZ_CHECK(read == (model.unread() >= sizeof(T) * 8));
        if (read) {
            std::string bytes = model.takeBytes(sizeof(T));
            std::reverse(bytes.begin(), bytes.end());
            FUZZ_CHECK(sameBits(value, fromLittleEndian<T>(bytes)));
        }
    }

    // Catches an offset that moved on a failed read or a wrong advance right after the operation
    // that caused it. Bytes used round up, 13 bits counting as 2.
    void check() const {
        FUZZ_CHECK(stream->GetNumberOfBitsUsed() == model.bits.size());
        FUZZ_CHECK(stream->GetReadOffset() == model.readOffset);
        FUZZ_CHECK(stream->GetNumberOfUnreadBits() == model.unread());
        FUZZ_CHECK(stream->GetNumberOfBytesUsed() == (model.bits.size() + 7) / 8);
    }

    FuzzedDataProvider& provider;
    // Declared before stream, so it is destroyed after it and a view never outlives its bytes.
    std::string payload; // a viewing stream reads it in place
    std::unique_ptr<BitStream> stream;
    BitModel model;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    Run run(provider);
    run.start();
    // Ends because each step draws at least its operation number from the input. If the bytes run
    // out within a step, the provider hands out minimum values and the step still completes.
    while (provider.remaining_bytes() > 0) {
        run.step();
    }
    run.finish();
    return 0;
}
