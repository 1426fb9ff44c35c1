/*
 * Reads little-endian values and strings from a whole string or a window of it, and appends
 * through StringByteOutput. The read cases centre on the end of the data, where a short read takes
 * what is left.
 */
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringByteStreamTest, ShortReadsConsumeWhatIsThere) {
    const std::string bytes("\x01\x02\x03", 3);
    StringByteInput in(bytes);
    // Missing high bytes read as zero: 1 + 2 * 256 + 3 * 65536 = 197121.
    EXPECT_EQ(in.readInt(), 197121);
    EXPECT_EQ(in.numBytesLeft(), 0);
    EXPECT_EQ(in.readInt(), 0);
    char c = 'x';
    EXPECT_FALSE(in.readBytes(&c, 1));
    EXPECT_EQ(c, 'x');

    // The prefix announces 5 bytes but 3 follow. The literal is split because abc would otherwise
    // extend the hex escape.
    const std::string partial("\x05\x00"
                              "abc",
                              5);
    StringByteInput partialIn(partial);
    EXPECT_EQ(partialIn.readString(), "abc");
    EXPECT_EQ(partialIn.numBytesLeft(), 0);
}

TEST(StringByteStreamTest, WindowsOfALargerString) {
    const std::string bytes = "abcdef";
    // The window runs from 1 up to but not including 3, which is "bc".
    StringByteInput in(bytes, 1, 3);
    EXPECT_EQ(in.numBytesLeft(), 2);
    char out[4] = {'?', '?', '?', '?'};
    EXPECT_TRUE(in.readBytes(out, 4));
    EXPECT_EQ(std::string(out, 4), "bc??");
    // At the window's end but not the string's: true, nothing copied.
    EXPECT_TRUE(in.readBytes(out, 1));
    EXPECT_EQ(out[0], 'b');
    EXPECT_EQ(in.readShort(), 0);

    StringByteInput tail(bytes, 4);
    EXPECT_EQ(tail.readShort(), 'e' | ('f' << 8));

    // Windows reaching outside the string are clamped to it.
    StringByteInput wide(bytes, -5, 100);
    EXPECT_EQ(wide.numBytesLeft(), 6);
    StringByteInput backwards(bytes, 5, 2);
    EXPECT_EQ(backwards.numBytesLeft(), 0);
}

TEST(StringByteStreamTest, OutputAppendsToWhatIsThere) {
    std::string target = "ab";
    StringByteOutput out(target);
    EXPECT_EQ(out.size(), 2);
    out.writeShort(0x6463);
    EXPECT_EQ(target, "abcd");
    EXPECT_EQ(out.size(), 4);
}
