// The byte streams over strings: a StringByteInput on a window of outside
// bytes runs a sequence of reads the input chooses, and every value must be
// made of the window's next bytes in order (zero where the window ran out),
// never of a byte outside it. Then values written with StringByteOutput must
// read back as written.

#include "FuzzCheck.h"

#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kMaxStringBytesRead = 32767; // every announced byte is read

// Where the reader must be: the window's bytes are consumed in order.
struct Cursor {
    const std::string& source;
    int32_t position;
    int32_t end;

    // The next count bytes, as far as the window has them; consumes them.
    std::string take(int32_t count) {
        const int32_t k = std::clamp(count, 0, end - position);
        std::string bytes = source.substr(static_cast<size_t>(position), static_cast<size_t>(k));
        position += k;
        return bytes;
    }
};

template <typename T>
T littleEndian(const std::string& bytes) {
    unsigned char buffer[sizeof(T)] = {};
    std::memcpy(buffer, bytes.data(), std::min(bytes.size(), sizeof(T)));
    uint64_t bits = 0;
    for (size_t i = sizeof(T); i-- > 0;) {
        bits = bits << 8 | buffer[i];
    }
    T value;
    if constexpr (sizeof(T) == 8) {
        std::memcpy(&value, &bits, 8);
    } else {
        const auto narrow =
            static_cast<std::conditional_t<sizeof(T) == 4, uint32_t,
                                           std::conditional_t<sizeof(T) == 2, uint16_t, uint8_t>>>(bits);
        std::memcpy(&value, &narrow, sizeof(T));
    }
    return value;
}

template <typename T>
bool sameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A typed read must give the next bytes of the window.
template <typename T>
void checkRead(T value, Cursor& cursor) {
    FUZZ_CHECK(sameBits(value, littleEndian<T>(cursor.take(sizeof(T)))));
}

void readWindow(FuzzedDataProvider& provider) {
    const auto start = provider.ConsumeIntegral<int32_t>();
    const auto end = provider.ConsumeIntegral<int32_t>();
    const std::string ops = provider.ConsumeBytesAsString(provider.ConsumeIntegralInRange<size_t>(0, 64));
    const std::string source = provider.ConsumeRemainingBytesAsString();
    const auto length = static_cast<int32_t>(source.size());

    StringByteInput in(source, start, end);
    Cursor cursor{source, 0, std::clamp(end, 0, length)};
    cursor.position = std::clamp(start, 0, cursor.end);
    FUZZ_CHECK(in.numBytesLeft() == cursor.end - cursor.position);

    for (const char op : ops) {
        switch (static_cast<uint8_t>(op) % 9) {
        case 0: checkRead(in.readByte(), cursor); break;
        case 1: checkRead(in.readShort(), cursor); break;
        case 2: checkRead(in.readInt(), cursor); break;
        case 3: checkRead(in.readLongLong(), cursor); break;
        case 4: checkRead(in.readFloat(), cursor); break;
        case 5: checkRead(in.readDouble(), cursor); break;
        case 6: {
            const std::string text = in.readString();
            const auto n = littleEndian<int16_t>(cursor.take(2));
            std::string expected = n > 0 ? cursor.take(std::min<int32_t>(n, kMaxStringBytesRead)) : "";
            expected.resize(std::strlen(expected.c_str()));
            FUZZ_CHECK(text == expected);
            break;
        }
        default: {
            // Counts around what is left, negative ones included.
            const int32_t count =
                static_cast<int32_t>(static_cast<uint8_t>(op) / 9) - 8 + in.numBytesLeft() / 2;
            std::string buffer(static_cast<size_t>(std::max(count, 0)), '?');
            const bool atEndOfString = cursor.position == length;
            const bool read = in.readBytes(buffer.data(), count);
            FUZZ_CHECK(read == !atEndOfString);
            if (read) {
                const std::string expected = cursor.take(count);
                FUZZ_CHECK(buffer.compare(0, expected.size(), expected) == 0);
                FUZZ_CHECK(buffer.find_first_not_of('?', expected.size()) == std::string::npos);
            }
            break;
        }
        }
        FUZZ_CHECK(in.numBytesLeft() == cursor.end - cursor.position);
    }
}

void writeAndReadBack(FuzzedDataProvider& provider) {
    std::string bytes = provider.ConsumeBytesAsString(provider.ConsumeIntegralInRange<size_t>(0, 8));
    const auto before = static_cast<int32_t>(bytes.size());
    StringByteOutput out(bytes);
    const int8_t b = provider.ConsumeIntegral<int8_t>();
    const int16_t s = provider.ConsumeIntegral<int16_t>();
    const int32_t i = provider.ConsumeIntegral<int32_t>();
    const int64_t l = provider.ConsumeIntegral<int64_t>();
    const auto f = littleEndian<float>(provider.ConsumeBytesAsString(4));
    const auto d = littleEndian<double>(provider.ConsumeBytesAsString(8));
    const std::string text = provider.ConsumeRandomLengthString(300);
    out.writeByte(b);
    out.writeShort(s);
    out.writeString(text);
    out.writeInt(i);
    out.writeLongLong(l);
    out.writeFloat(f);
    out.writeDouble(d);
    FUZZ_CHECK(out.size() == static_cast<int32_t>(bytes.size()));
    FUZZ_CHECK(out.size() == before + 1 + 2 + (2 + static_cast<int32_t>(text.size())) + 4 + 8 + 4 + 8);

    StringByteInput in(bytes, before);
    FUZZ_CHECK(in.readByte() == b);
    FUZZ_CHECK(in.readShort() == s);
    FUZZ_CHECK(in.readString() == text.substr(0, text.find('\0')));
    FUZZ_CHECK(in.readInt() == i);
    FUZZ_CHECK(in.readLongLong() == l);
    FUZZ_CHECK(sameBits(in.readFloat(), f));
    FUZZ_CHECK(sameBits(in.readDouble(), d));
    FUZZ_CHECK(in.numBytesLeft() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX / 2) {
        return 0;
    }
    // Both halves read from the same bytes, each its own way.
    FuzzedDataProvider writes(data, size);
    writeAndReadBack(writes);
    FuzzedDataProvider reads(data, size);
    readWindow(reads);
    return 0;
}
