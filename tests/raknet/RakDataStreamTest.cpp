/*
 * Runs the typed byte reader and writer interfaces over a plain string and over a bit stream, and
 * expects the same bytes and the same rules from both. Target picks the carrier: a test writes
 * through output(), then takes the bytes with written() or reads them through input(). For a bit
 * stream both of these rewind and skip the leading bits first, so the writing has to be done
 * before. The last tests use the bit stream classes directly, for short reads and for sizes.
 */
#include "RakNet/RakDataInput.h"
#include "RakNet/RakDataOutput.h"

#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using RakNet::BitStream;

namespace {

// Where a writer puts its bytes: a string, or a bit stream that already holds
// leadingBits bits (so the bytes need not start on a byte boundary).
class Target {
public:
    // A negative number picks the string. Otherwise the stream first gets that many alternating
    // bits, 1, 0, 1 for 3, so a reader that starts at the wrong bit is likely to see wrong values.
    explicit Target(int leadingBits) : leadingBits(leadingBits) {
        if (leadingBits < 0) {
            out = std::make_unique<StringByteOutput>(text);
        } else {
            for (int i = 0; i < leadingBits; ++i) {
                stream.Write(i % 2 == 0);
            }
            out = std::make_unique<RakDataOutput>(stream);
        }
    }

    IDataOutput& output() { return *out; }

    // Returns only what went through output(). It rewinds first, so earlier reads do not matter,
    // but it leaves the stream read to its end.
    std::string written() {
        if (leadingBits < 0) {
            return text;
        }
        stream.ResetReadPointer();
        stream.IgnoreBits(static_cast<RakNet::BitSize_t>(leadingBits));
        // Whole bytes follow the leading bits, so the division loses nothing: with 7 leading bits
        // and one int, 39 - 7 = 32 bits are 4 bytes.
        std::string bytes(stream.GetNumberOfUnreadBits() / 8, '\0');
        EXPECT_TRUE(stream.Read(bytes.data(), static_cast<unsigned int>(bytes.size())));
        return bytes;
    }

    // With a bit stream the result reads from the stream held here. It must not outlive this
    // object, and a later call to written() or input() moves its position.
    std::unique_ptr<IDataInput> input() {
        if (leadingBits < 0) {
            return std::make_unique<StringByteInput>(text);
        }
        stream.ResetReadPointer();
        stream.IgnoreBits(static_cast<RakNet::BitSize_t>(leadingBits));
        return std::make_unique<RakDataInput>(stream);
    }

    std::string name() const { return leadingBits < 0 ? "string" : "bits+" + std::to_string(leadingBits); }

private:
    int leadingBits;
    std::string text;
    BitStream stream;
    // Declared after the text and the stream it writes to, so it is destroyed before them.
    std::unique_ptr<IDataOutput> out;
};

// The string, an aligned bit stream, and two streams whose bytes straddle byte boundaries.
constexpr int kTargets[] = {-1, 0, 3, 7};

} // namespace

TEST(ByteStreamTest, WritesLittleEndianLayouts) {
    struct Case {
        const char* what;
        std::function<void(IDataOutput&)> write;
        std::string expected;
    };
    const std::string long40000(40000, 'q');
    // Expected bytes that contain a zero are given with a size, since a plain literal would end
    // there. The string length takes two bytes, low byte first, and keeps 15 bits: 40000 - 32768 =
    // 7232 = 0x1C40, written as 40 1C, and 32768 becomes 0. A negative byte count writes nothing.
    const Case cases[] = {
        {"int 1", [](IDataOutput& o) { o.writeInt(1); }, std::string("\x01\x00\x00\x00", 4)},
        {"short -2", [](IDataOutput& o) { o.writeShort(-2); }, "\xFE\xFF"},
        {"float 1", [](IDataOutput& o) { o.writeFloat(1.0f); }, std::string("\x00\x00\x80\x3F", 4)},
        {"double 1", [](IDataOutput& o) { o.writeDouble(1.0); },
         std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8)},
        {"long long", [](IDataOutput& o) { o.writeLongLong(0x0102030405060708); },
         "\x08\x07\x06\x05\x04\x03\x02\x01"},
        {"byte", [](IDataOutput& o) { o.writeByte(-1); }, "\xFF"},
        {"bytes", [](IDataOutput& o) { o.writeBytes("xyz", 3); }, "xyz"},
        {"no bytes", [](IDataOutput& o) { o.writeBytes("xyz", -3); }, ""},
        {"string", [](IDataOutput& o) { o.writeString("ab"); },
         std::string("\x02\x00"
                     "ab",
                     4)},
        {"empty string", [](IDataOutput& o) { o.writeString(""); }, std::string("\x00\x00", 2)},
        {"40000-byte string keeps 7232", [&](IDataOutput& o) { o.writeString(long40000); },
         std::string("\x40\x1C", 2) + std::string(7232, 'q')},
        {"32768-byte string is empty", [](IDataOutput& o) { o.writeString(std::string(32768, 'q')); },
         std::string("\x00\x00", 2)},
    };
    for (int leadingBits : kTargets) {
        for (const Case& c : cases) {
            // Each case gets a fresh target, because written() returns everything since the start.
            Target target(leadingBits);
            c.write(target.output());
            EXPECT_EQ(target.written(), c.expected) << target.name() << ": " << c.what;
        }
    }
}

TEST(ByteStreamTest, RoundTripsEveryTypedValue) {
    for (int leadingBits : kTargets) {
        Target target(leadingBits);
        IDataOutput& out = target.output();
        // The values are mostly the ends of their ranges, and 1e300 does not fit a float, so a
        // value cut to a narrower type is noticed.
        out.writeByte(-128);
        out.writeShort(-32768);
        out.writeInt(INT32_MIN);
        out.writeLongLong(INT64_MAX);
        out.writeFloat(-0.1f);
        out.writeDouble(1e300);
        out.writeString("text");
        out.writeBytes("\x00\x01", 2);

        // The reads repeat the order of the writes, as nothing in the bytes says which type comes
        // next.
        const std::unique_ptr<IDataInput> in = target.input();
        EXPECT_EQ(in->readByte(), -128) << target.name();
        EXPECT_EQ(in->readShort(), -32768) << target.name();
        EXPECT_EQ(in->readInt(), INT32_MIN) << target.name();
        EXPECT_EQ(in->readLongLong(), INT64_MAX) << target.name();
        EXPECT_EQ(in->readFloat(), -0.1f) << target.name();
        EXPECT_EQ(in->readDouble(), 1e300) << target.name();
        EXPECT_EQ(in->readString(), "text") << target.name();
        char two[2] = {'?', '?'};
        EXPECT_TRUE(in->readBytes(two, 2)) << target.name();
        EXPECT_EQ(two[1], '\x01') << target.name();
        EXPECT_EQ(in->numBytesLeft(), 0) << target.name();
    }
}

TEST(ByteStreamTest, StringReadRules) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
        int32_t leftAfter;
    };
    // leftAfter shows how much a read takes. A length of 0x7FFF takes 32767 of 32768 characters
    // and leaves 1. A text cut at a zero byte still takes all 5 bytes it claims. 0xFFFF is -1 and,
    // like 0, takes only the length itself. The literals are split before "ab" because a and b are
    // hex digits and would otherwise become part of the escape.
    const Case cases[] = {
        // The longest text the writer makes is read whole: nothing is left to
        // throw the next read out of step.
        {"longest read", std::string("\xFF\x7F", 2) + std::string(32768, 'z'), std::string(32767, 'z'), 1},
        {"cut at zero byte",
         std::string("\x05\x00"
                     "ab\0cd",
                     7),
         "ab", 0},
        {"negative length",
         std::string("\xFF\xFF"
                     "ab",
                     4),
         "", 2},
        {"zero length",
         std::string("\x00\x00"
                     "ab",
                     4),
         "", 2},
    };
    for (int leadingBits : kTargets) {
        for (const Case& c : cases) {
            Target target(leadingBits);
            target.output().writeBytes(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
            const std::unique_ptr<IDataInput> in = target.input();
            EXPECT_EQ(in->readString(), c.text) << target.name() << ": " << c.what;
            EXPECT_EQ(in->numBytesLeft(), c.leftAfter) << target.name() << ": " << c.what;
        }
    }
}

TEST(ByteStreamTest, DamagedTextLengthsCostOnlyTheBytesThere) {
    // Texts that claim 32766 bytes with none behind them: what the reads keep
    // stays within the input (plus a small string each), never 32 KB a text.
    constexpr int kTexts = 1000;
    for (const int leadingBits : kTargets) {
        Target target(leadingBits);
        for (int i = 0; i < kTexts; ++i) {
            target.output().writeShort(0x7FFE);
        }
        std::unique_ptr<IDataInput> in = target.input();
        std::vector<std::string> texts;
        size_t kept = 0;
        for (int i = 0; i < kTexts; ++i) {
            texts.push_back(in->readString());
            kept += texts.back().capacity();
        }
        // Counts capacity, since room reserved for a false length would stay with the returned
        // string. The bound is 1000 * 2 + 1000 * 64 = 66000 bytes, whereas reserving what the
        // texts claim would come to about 32 MB.
        EXPECT_LE(kept, size_t{kTexts} * 2 + kTexts * 64) << target.name();
    }
}

TEST(RakDataStreamTest, ShortReadsConsumeNothing) {
    BitStream stream;
    stream.Write("\x01\x02\x03", 3);
    RakDataInput in(stream);
    EXPECT_EQ(in.numBytesLeft(), 3);
    // An int needs 4 bytes and there are 3, so the result is 0 and the 3 bytes remain for the next
    // read.
    EXPECT_EQ(in.readInt(), 0);
    EXPECT_EQ(in.numBytesLeft(), 3);
    char bytes[4] = {};
    EXPECT_FALSE(in.readBytes(bytes, 4));
    EXPECT_TRUE(in.readBytes(bytes, 3));
    EXPECT_EQ(bytes[2], '\x03');
    EXPECT_EQ(in.readString(), "");

    // A string longer than the rest reads as empty and leaves its bytes.
    BitStream partial;
    // The length says 5 and 3 characters follow. The two length bytes are used up all the same,
    // which is why 3 of the 5 bytes are left.
    partial.Write("\x05\x00"
                  "abc",
                  5);
    RakDataInput partialIn(partial);
    EXPECT_EQ(partialIn.readString(), "");
    EXPECT_EQ(partialIn.numBytesLeft(), 3);
}

TEST(RakDataStreamTest, SizesCountWholeStream) {
    BitStream stream;
    for (int i = 0; i < 10; ++i) {
        stream.Write(true);
    }
    RakDataOutput out(stream);
    // Sizes round up and include bits written before the writer existed: 10 bits are 2 bytes, and
    // with the short 26 bits are 4.
    EXPECT_EQ(out.size(), 2);
    out.writeShort(7);
    EXPECT_EQ(out.size(), 4);

    // Bytes left round down at an unaligned read position.
    RakDataInput in(stream);
    // The reader shares the stream's position, so moving the stream moves it too: 26 - 3 = 23 bits
    // hold 2 whole bytes.
    stream.IgnoreBits(3);
    EXPECT_EQ(in.numBytesLeft(), 2);
}
