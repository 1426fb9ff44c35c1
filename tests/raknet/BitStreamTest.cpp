/*
 * Pins down the bit layout of the stream and the rules of its read position. Most tests write
 * values, compare the raw bytes with literal ones and then read the values back from the same
 * stream, since writing and reading keep separate positions. Two tests use seeded random data and
 * a plain vector of bits as the model to compare with. The rest cover strings with a length in
 * front, buffers that are borrowed or copied, growth, alignment and the resets.
 */
#include "RakNet/BitStream.h"
#include "RakNet/RakString.h"

#include "util/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using RakNet::BitStream;
using RakNet::RakString;

namespace {

// Copies the used bytes. A last byte that is only partly filled counts as a whole one, so expected
// values must include its zero padding: 33 bits come out as 5 bytes.
std::vector<unsigned char> bytesOf(const BitStream& stream) {
    return std::vector<unsigned char>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

} // namespace

TEST(BitStreamTest, BitsFillEachByteFromTheTop) {
    BitStream stream;
    stream.Write(true);
    stream.Write(false);
    stream.Write(true);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 3u);
    // The bits 1, 0, 1 land at the top of the byte and the rest stays zero: 1010 0000 is 0xA0.
    EXPECT_EQ(bytesOf(stream), (std::vector<unsigned char>{0xA0}));

    bool a = false, b = true, c = false, d = true;
    EXPECT_TRUE(stream.Read(a));
    EXPECT_TRUE(stream.Read(b));
    EXPECT_TRUE(stream.Read(c));
    // The limit is the number of bits written, not the bytes used: the byte still has five padding
    // bits, yet the fourth read fails.
    EXPECT_FALSE(stream.Read(d));
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
    EXPECT_TRUE(d) << "a failed read leaves the value alone";
}

TEST(BitStreamTest, TypedValuesAreBigEndianAndBytesUnconverted) {
    BitStream stream;
    stream.Write(uint8_t{0x81});
    stream.Write(int16_t{-2});
    stream.Write(int32_t{0x01020304});
    stream.Write(uint64_t{0x0102030405060708});
    stream.Write(1.0f);
    // Read off in order: 0x81, then -2 as 0xFFFE, the two integers with their high byte first, and
    // 1.0f by its bit pattern 0x3F800000.
    EXPECT_EQ(bytesOf(stream),
              (std::vector<unsigned char>{0x81, 0xFF, 0xFE, 0x01, 0x02, 0x03, 0x04, 0x01, 0x02, 0x03, 0x04,
                                          0x05, 0x06, 0x07, 0x08, 0x3F, 0x80, 0x00, 0x00}));

    uint8_t u8 = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    uint64_t u64 = 0;
    float f = 0;
    EXPECT_TRUE(stream.Read(u8) && stream.Read(i16) && stream.Read(i32) && stream.Read(u64) &&
                stream.Read(f));
    EXPECT_EQ(u8, 0x81);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(i32, 0x01020304);
    EXPECT_EQ(u64, 0x0102030405060708u);
    EXPECT_EQ(f, 1.0f);

    int32_t untouched = 77;
    EXPECT_FALSE(stream.Read(untouched));
    EXPECT_EQ(untouched, 77);
}

TEST(BitStreamTest, ShortReadConsumesNothing) {
    BitStream stream;
    stream.Write(int16_t{0x1234});
    stream.Write(true);
    int32_t value = 5;
    // Only 17 bits are there and 32 are asked for. The failed read must leave the position at 0,
    // or the 16-bit read below would start in the wrong place.
    EXPECT_FALSE(stream.Read(value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(stream.GetReadOffset(), 0u);
    int16_t shortValue = 0;
    EXPECT_TRUE(stream.Read(shortValue));
    EXPECT_EQ(shortValue, 0x1234);
}

TEST(BitStreamTest, ValuesAfterASingleBitAreNotAligned) {
    BitStream stream;
    stream.Write(true);
    stream.Write(int32_t{0x01020304});
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 33u);
    // The single bit pushes each byte of the integer down by one place. The lowest bit of 0x01
    // becomes the top bit of the second byte, giving 0x80, 0x81, and the last bit of 0x04 ends up
    // alone in the fifth byte as 0x00.
    EXPECT_EQ(bytesOf(stream), (std::vector<unsigned char>{0x80, 0x81, 0x01, 0x82, 0x00}));

    bool bit = false;
    int32_t value = 0;
    EXPECT_TRUE(stream.Read(bit));
    EXPECT_TRUE(stream.Read(value));
    EXPECT_EQ(value, 0x01020304);
}

TEST(BitStreamTest, PartialBytesAreRightOrLeftAligned) {
    const unsigned char right[] = {0xFF, 0x05};
    const unsigned char left[] = {0xFF, 0xBF}; // the low bits are not part of the value
    BitStream a;
    // Eleven bits are one whole byte plus three. With true the three come from the low end of 0x05
    // (101), with false from the top of 0xBF (101 followed by five bits to ignore). The stream
    // holds the same bits either way.
    a.WriteBits(right, 11, true);
    BitStream b;
    b.WriteBits(left, 11, false);
    EXPECT_EQ(bytesOf(a), (std::vector<unsigned char>{0xFF, 0xA0}));
    EXPECT_EQ(bytesOf(b), (std::vector<unsigned char>{0xFF, 0xA0}));

    unsigned char out[2] = {};
    EXPECT_TRUE(a.ReadBits(out, 11, true));
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0x05);
    // out[1] still holds 0x05 from the read before, so 0xA0 also shows that the five low bits are
    // cleared and not merged with what was there.
    EXPECT_TRUE(b.ReadBits(out, 11, false));
    EXPECT_EQ(out[1], 0xA0);
}

// Mixed writes of random widths at random bit positions, read back in other
// random widths, against a plain vector of bits.
TEST(BitStreamTest, MatchesAPlainBitVector) {
    // The seed is a constant, so that a failing round can be run again with the same data.
    Random random(20240611u);
    // Appends the low bits of a byte, highest first. With a count of 0 it appends nothing, so
    // widths that are a multiple of 8 need no special case.
    const auto pushByte = [](std::vector<bool>& model, unsigned char byte, int bits) {
        for (int b = bits - 1; b >= 0; --b) {
            model.push_back((byte >> b) & 1);
        }
    };
    for (int round = 0; round < 20; ++round) {
        BitStream stream;
        std::vector<bool> model;
        for (int op = 0; op < 200; ++op) {
            const uint32_t bits = random.nextInt(40);
            // The four extra bytes keep input[bits / 8] and input[0] inside the vector. For 16
            // bits the rounded size is 2, while the partial-byte step below still looks at index
            // 2.
            std::vector<unsigned char> input((bits + 7) / 8 + 4);
            for (unsigned char& byte : input) {
                byte = static_cast<unsigned char>(random._genRandInt32());
            }
            switch (random.nextInt(4)) {
            case 0:
                stream.WriteBits(input.data(), bits, true);
                for (uint32_t i = 0; i < bits / 8; ++i) {
                    pushByte(model, input[i], 8);
                }
                pushByte(model, input[bits / 8], bits % 8);
                break;
            case 1:
                stream.Write(reinterpret_cast<const char*>(input.data()), bits / 8);
                for (uint32_t i = 0; i < bits / 8; ++i) {
                    pushByte(model, input[i], 8);
                }
                break;
            case 2:
                stream.Write((input[0] & 1) != 0);
                model.push_back(input[0] & 1);
                break;
            default: {
                const int32_t value = static_cast<int32_t>(random._genRandInt32());
                stream.Write(value);
                // The model takes the integer from its top byte down, matching the stream's byte
                // order. The shift works on the unsigned form, so the sign plays no part in it.
                for (int shift = 24; shift >= 0; shift -= 8) {
                    pushByte(model, static_cast<unsigned char>(static_cast<uint32_t>(value) >> shift), 8);
                }
                break;
            }
            }
        }
        ASSERT_EQ(stream.GetNumberOfBitsUsed(), model.size());
        uint32_t at = 0;
        while (at < model.size()) {
            const auto left = static_cast<uint32_t>(model.size()) - at;
            // The width is at least 1, so the loop moves on, and at most what is left, so the last
            // read still fits.
            const uint32_t bits = std::min<uint32_t>(1 + random.nextInt(40), left);
            // Filled with 0xEE so that bits the read fails to clear show up in the check on the
            // last byte.
            std::vector<unsigned char> out((bits + 7) / 8, 0xEE);
            ASSERT_TRUE(stream.ReadBits(out.data(), bits, true));
            std::vector<bool> got;
            for (uint32_t i = 0; i < bits / 8; ++i) {
                pushByte(got, out[i], 8);
            }
            if (bits % 8 != 0) {
                ASSERT_EQ(out.back() >> (bits % 8), 0) << "unused high bits are zero";
                pushByte(got, out.back(), bits % 8);
            }
            ASSERT_TRUE(std::equal(got.begin(), got.end(), model.begin() + at))
                << "round " << round << " at " << at;
            at += bits;
        }
        // Everything has been read, so even one bit more must fail, and it must fail before the
        // null output is touched.
        EXPECT_FALSE(stream.ReadBits(nullptr, 1));
    }
}

TEST(BitStreamTest, UnalignedWritesMatchTheBitsGiven) {
    // Each case: bits written first, then the bytes; the stream must hold
    // exactly that bit sequence.
    Random random(99u);
    // Covers each possible start within a byte; offset 0 is the aligned case. The 300 bytes also
    // make one long write out of what the random test does in small pieces.
    for (uint32_t offset = 0; offset < 8; ++offset) {
        BitStream stream;
        std::vector<bool> expected;
        for (uint32_t i = 0; i < offset; ++i) {
            const bool bit = random.nextBoolean();
            stream.Write(bit);
            expected.push_back(bit);
        }
        std::string bytes(300, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random._genRandInt32());
            for (int b = 7; b >= 0; --b) {
                expected.push_back((static_cast<unsigned char>(c) >> b) & 1);
            }
        }
        stream.Write(bytes.data(), static_cast<unsigned int>(bytes.size()));
        ASSERT_EQ(stream.GetNumberOfBitsUsed(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            // Bit i sits in byte i / 8, counted from the top: bit 10 is in byte 1, reached with a
            // shift of 5.
            ASSERT_EQ(((stream.GetData()[i / 8] >> (7 - i % 8)) & 1) != 0, expected[i]) << offset << ":" << i;
        }
        // The writes did not move the read position, so skipping the leading bits from 0 lands
        // exactly on the first of the 300 bytes.
        stream.IgnoreBits(offset);
        std::string back(bytes.size(), '\0');
        ASSERT_TRUE(stream.Read(back.data(), static_cast<unsigned int>(back.size())));
        EXPECT_EQ(back, bytes);
    }
}

TEST(BitStreamTest, RakStringLayout) {
    BitStream stream;
    stream.Write(true);
    stream.Write(RakString("abc"));
    // After the one bit come 16 bits of length, high byte first and not aligned: 1, then 0x0003,
    // makes 17 bits, or 0x80, 0x01, 0x80. The characters then start on the next byte boundary, at
    // bit 24.
    EXPECT_EQ(bytesOf(stream), (std::vector<unsigned char>{0x80, 0x01, 0x80, 'a', 'b', 'c'}));

    bool bit = false;
    RakString text;
    EXPECT_TRUE(stream.Read(bit));
    EXPECT_TRUE(stream.Read(text));
    EXPECT_STREQ(text.C_String(), "abc");
}

TEST(BitStreamTest, RakStringEdges) {
    struct Case {
        const char* what;
        std::string written;
        std::string readBack;
    };
    // The length has 16 bits, so 70000 characters come back as 70000 - 65536 = 4464. The text with
    // a zero byte is built with an explicit size, because a std::string made from the bare literal
    // would stop at that zero by itself.
    const Case cases[] = {
        {"empty", "", ""},
        {"cut at zero byte", std::string("ab\0cd", 5), "ab"},
        {"longer than 65535", std::string(70000, 'x'), std::string(70000 - 65536, 'x')},
    };
    for (const Case& c : cases) {
        BitStream stream;
        stream.Write(false);
        stream.Write(RakString(std::string_view(c.written)));
        stream.Write(true);
        // These start as the opposite of what is expected, so a read that reports success without
        // storing anything is noticed.
        bool first = true;
        bool last = false;
        RakString text("old");
        EXPECT_TRUE(stream.Read(first)) << c.what;
        EXPECT_TRUE(stream.Read(text)) << c.what;
        EXPECT_TRUE(stream.Read(last)) << c.what;
        EXPECT_FALSE(first) << c.what;
        EXPECT_TRUE(last) << c.what << ": writer and reader agree on the padding";
        EXPECT_EQ(std::string(text.C_String(), text.GetLength()), c.readBack) << c.what;
        EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u) << c.what;
    }
}

TEST(BitStreamTest, TruncatedRakStringFailsAndRewinds) {
    BitStream stream;
    // Stands in for the length of a string: it claims 10 characters, but 3 follow. The length has
    // to be read before the shortage is known, so a position of 0 afterwards means it was given
    // back.
    stream.Write(uint16_t{10});
    stream.Write("abc", 3);
    RakString text("kept");
    EXPECT_FALSE(stream.Read(text));
    EXPECT_STREQ(text.C_String(), "kept");
    EXPECT_EQ(stream.GetReadOffset(), 0u);
}

TEST(BitStreamTest, GrowsFromInlineToHeapIntact) {
    BitStream stream;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        // The value wraps at 256, for example 37 * 7 = 259 is stored as 3, so neighbouring bytes
        // differ and a shifted or lost block would show.
        stream.Write(static_cast<uint8_t>(i * 7));
        expected.push_back(static_cast<char>(i * 7));
    }
    stream.Write(true);
    EXPECT_EQ(stream.GetNumberOfBytesUsed(), 5001u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.GetData()), 5000), expected);

    // The number is room to start with, not content: the first value read back is the first one
    // written.
    BitStream big(100000);
    big.Write(int64_t{-3});
    int64_t v = 0;
    EXPECT_TRUE(big.Read(v));
    EXPECT_EQ(v, -3);
}

TEST(BitStreamTest, ViewOverABufferIsReadInPlaceAndCopiedOnWrite) {
    unsigned char buffer[] = {0x85, 0x00, 0x2A};
    // With false the stream points at the caller's array, whose 24 bits count as written already.
    // The array has to outlive the view for as long as nothing is written.
    BitStream view(buffer, sizeof(buffer), false);
    EXPECT_EQ(view.GetData(), buffer);
    EXPECT_EQ(view.GetNumberOfBitsUsed(), 24u);
    uint8_t id = 0;
    EXPECT_TRUE(view.Read(id));
    EXPECT_EQ(id, 0x85);
    EXPECT_EQ(view.GetReadOffset(), 8u);

    // The write goes after the last byte, not at the read position of 8 bits. The array has no
    // room for a fourth byte, so the stream must move to storage of its own and leave the array as
    // it was.
    view.Write(uint8_t{0xFF});
    EXPECT_NE(view.GetData(), buffer);
    EXPECT_EQ(buffer[2], 0x2A);
    EXPECT_EQ(bytesOf(view), (std::vector<unsigned char>{0x85, 0x00, 0x2A, 0xFF}));

    BitStream copy(buffer, sizeof(buffer), true);
    EXPECT_NE(copy.GetData(), buffer);
    EXPECT_EQ(bytesOf(copy), (std::vector<unsigned char>{0x85, 0x00, 0x2A}));

    // The same with 1000 bytes: 8000 bits plus one, and the last old byte must have come along in
    // the copy.
    std::vector<unsigned char> large(1000, 0x11);
    BitStream largeView(large.data(), large.size(), false);
    largeView.Write(true);
    EXPECT_EQ(largeView.GetNumberOfBitsUsed(), 8001u);
    EXPECT_EQ(largeView.GetData()[999], 0x11);
    EXPECT_EQ(large.size(), 1000u);
}

TEST(BitStreamTest, OffsetsAndAlignment) {
    BitStream stream;
    stream.Write(true);
    stream.WriteAlignedBytes(reinterpret_cast<const unsigned char*>("xy"), 2);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 24u);

    unsigned char out[2] = {};
    // Only the single bit is skipped here; ReadAlignedBytes itself passes over the seven padding
    // bits before the first character.
    stream.IgnoreBits(1);
    EXPECT_TRUE(stream.ReadAlignedBytes(out, 2));
    EXPECT_EQ(out[0], 'x');
    EXPECT_EQ(out[1], 'y');
    EXPECT_FALSE(stream.ReadAlignedBytes(out, 1));

    stream.ResetReadPointer();
    stream.IgnoreBytes(1);
    EXPECT_EQ(stream.GetReadOffset(), 8u);
    stream.IgnoreBytes(100);
    EXPECT_EQ(stream.GetReadOffset(), 24u) << "never past the written bits";
    stream.SetReadOffset(1000);
    EXPECT_EQ(stream.GetReadOffset(), 24u);

    BitStream odd;
    odd.WriteBits(out, 10);
    // The next byte boundary after bit 9 is 16, but only 10 bits were written, so aligning must
    // stop at 10.
    odd.SetReadOffset(9);
    odd.AlignReadToByteBoundary();
    EXPECT_EQ(odd.GetReadOffset(), 10u);
    EXPECT_EQ(odd.GetNumberOfUnreadBits(), 0u);

    // A message of an id byte, 45 bytes of fields and a closing bit takes 47 bytes.
    BitStream message;
    message.Write(uint8_t{0x88});
    for (int i = 0; i < 45; ++i) {
        message.Write(uint8_t{0});
    }
    message.Write(true);
    EXPECT_EQ(message.GetNumberOfBytesUsed(), 47u);

    // Rewinding the writer behind the reader leaves nothing to read.
    int32_t value = 0;
    EXPECT_TRUE(message.Read(value));
    // The write position ends up at 8 bits while the reader stands at 32. A plain unsigned 8 - 32
    // would give a huge count, so the stream has to report 0 here.
    message.ResetWritePointer();
    message.Write(uint8_t{1});
    EXPECT_EQ(message.GetNumberOfUnreadBits(), 0u);
    EXPECT_FALSE(message.Read(value));
    bool bit = false;
    EXPECT_FALSE(message.Read(bit));

    message.Reset();
    EXPECT_EQ(message.GetNumberOfBitsUsed(), 0u);
    EXPECT_EQ(message.GetReadOffset(), 0u);
    // The first byte was 0x01 before the reset, and this write sets just its top bit. Without
    // clearing, the low bit would remain.
    message.Write(false);
    EXPECT_EQ(message.GetData()[0], 0x00) << "old bits do not show through after a reset";
}
