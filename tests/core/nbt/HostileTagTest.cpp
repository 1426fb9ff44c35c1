/*
 * Builds damaged or extreme byte strings by hand and checks that the readers refuse them as a
 * whole, returning null instead of a partial tree. The helpers put together headers, counts and
 * nesting, and each bad string goes through the whole-record check, the root reader and the
 * named-tag reader. Further tests cover the deepest nesting that still reads, an input window
 * shorter than its string, and a large unsorted compound.
 */
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A root compound with an empty name holding one entry: type, name "x", then
// the payload bytes, then the end byte.
std::string rootWith(uint8_t type, const std::string& payload) {
    // Explicit lengths are needed because the literals contain zero bytes, at which a plain C
    // string would end. Name lengths take two bytes, low byte first.
    return std::string("\x0A\x00\x00", 3) + static_cast<char>(type) + std::string("\x01\x00x", 3) + payload +
           '\0';
}

std::string le32(int32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) {
        // Shifting the unsigned value gives the low byte first, also for negatives: -5 becomes FB
        // FF FF FF.
        out[i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    }
    return out;
}

// A list payload's header: element type and count.
std::string listHeader(uint8_t type, int32_t count) {
    std::string out(1, static_cast<char>(type));
    out += le32(count);
    return out;
}

// Containers nested `depth` deep below the root compound: lists of one list,
// innermost an empty list.
std::string nestedLists(int depth) {
    std::string payload;
    // Starts at 1 because the innermost list is added after the loop. Depth 3 gives two
    // one-element headers and then the empty list.
    for (int i = 1; i < depth; ++i) {
        payload += std::string("\x09", 1) + le32(1);
    }
    // An empty list is written with element type byte, so using it here lets the rewritten bytes
    // match.
    payload += std::string("\x01", 1) + le32(0);
    return rootWith(Tag::List, payload);
}

std::string nestedCompounds(int depth) {
    std::string bytes("\x0A\x00\x00", 3);
    for (int i = 0; i < depth; ++i) {
        // The literal is split because c is a hex digit and would otherwise join the escape before
        // it.
        bytes += std::string("\x0A\x01\x00"
                             "c",
                             4);
    }
    // One end byte for each nested compound and one for the root.
    bytes.append(static_cast<size_t>(depth) + 1, '\0');
    return bytes;
}

std::unique_ptr<CompoundTag> read(const std::string& bytes) {
    StringByteInput in(bytes);
    return Tag::readRootCompound(in);
}

} // namespace

TEST(HostileTagTest, MalformedInputMakesTheRecordAbsent) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Lengths are chosen close to the edge. "abcde" plus the root's end byte leaves 6 bytes for a
    // length of 7, and the int array has 7 of the 8 bytes it needs. The count 0x40000000 times 4
    // bytes is 2^32, which would wrap to 0 in 32 bits.
    const Case cases[] = {
        {"negative byte-array length", rootWith(Tag::ByteArray, le32(-1))},
        {"byte-array length beyond the input", rootWith(Tag::ByteArray, le32(7) + "abcde")},
        {"huge byte-array length", rootWith(Tag::ByteArray, le32(INT32_MAX))},
        {"negative int-array count", rootWith(Tag::IntArray, le32(INT32_MIN))},
        {"int-array count beyond the input", rootWith(Tag::IntArray, le32(2) + le32(1) + "\x01\x02")},
        {"huge int-array count", rootWith(Tag::IntArray, le32(0x40000000))},
        {"list count beyond the input", rootWith(Tag::List, listHeader(0x03, 3) + le32(1) + le32(2))},
        {"huge list of compounds", rootWith(Tag::List, listHeader(0x0A, INT32_MAX))},
        {"huge list of lists", rootWith(Tag::List, listHeader(0x09, 1000))},
        {"unknown list element type", rootWith(Tag::List, listHeader(0x0C, 1))},
        {"unknown list element type 255", rootWith(Tag::List, listHeader(0xFF, 2))},
        {"malformed element deep inside",
         rootWith(Tag::List, listHeader(0x0A, 1) + std::string("\x07\x01\x00y", 4) + le32(-5))},
        {"lists nested too deep", nestedLists(Tag::kMaxDepth + 1)},
        {"compounds nested too deep", nestedCompounds(Tag::kMaxDepth + 1)},
        {"very deep nesting", nestedLists(100000)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Tag::isWholeRootCompound(c.bytes)) << c.what;
        EXPECT_EQ(read(c.bytes), nullptr) << c.what;
        std::string name;
        // Reading consumes the input, so this reader gets a fresh one.
        StringByteInput in(c.bytes);
        EXPECT_EQ(Tag::readNamedTag(in, name), nullptr) << c.what;
    }
}

TEST(HostileTagTest, NestingUpToTheLimitReads) {
    // The limit is inclusive and does not count the root: kMaxDepth levels below it read, one more
    // is refused above.
    for (const std::string& bytes : {nestedLists(Tag::kMaxDepth), nestedCompounds(Tag::kMaxDepth)}) {
        EXPECT_TRUE(Tag::isWholeRootCompound(bytes));
        const std::unique_ptr<CompoundTag> root = read(bytes);
        ASSERT_NE(root, nullptr);
        std::string again;
        StringByteOutput out(again);
        Tag::writeRootCompound(root.get(), out);
        EXPECT_EQ(again, bytes);
    }
}

TEST(HostileTagTest, LimitsHoldOverAWindow) {
    // The byte array fits the string but not the window it is read from.
    const std::string bytes = rootWith(Tag::ByteArray, le32(4) + "abcd") + "trailing";
    StringByteInput whole(bytes, 0, static_cast<int32_t>(bytes.size()));
    EXPECT_NE(Tag::readRootCompound(whole), nullptr);
    // The type, names and array length take 11 bytes, so the window leaves 1 byte for an array of
    // 4.
    StringByteInput window(bytes, 0, 12);
    EXPECT_EQ(Tag::readRootCompound(window), nullptr);
}

TEST(HostileTagTest, ManyEntriesInReverseOrder) {
    // Loading sorts once instead of inserting each entry in front.
    std::string bytes("\x0A\x00\x00", 3);
    const int count = 50000;
    // Six padded digits make byte order equal to number order, so counting down delivers the names
    // fully reversed.
    for (int i = count - 1; i >= 0; --i) {
        char key[8];
        std::snprintf(key, sizeof(key), "%06d", i);
        bytes += std::string("\x01\x06\x00", 3) + key + static_cast<char>(i & 0x7F);
    }
    // Repeats a name already read. The later value 0x55 replaces 7, and the entry count stays at
    // 50000.
    bytes += std::string("\x01\x06\x00"
                         "000007\x55",
                         10);
    bytes.push_back('\0');
    const std::unique_ptr<CompoundTag> root = read(bytes);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->toString(), "50000 entries");
    EXPECT_EQ(root->getByte("000007"), 0x55);
    EXPECT_EQ(root->getByte("049999"), 49999 & 0x7F);
}
