/*
 * Covers the tag types together: making them by id, writing and reading their binary form, text
 * output, copying, equality and list access. Most tests build a tree in memory, turn it into bytes
 * with bytesOf and read it again with readBack, while others start from handwritten bytes to fix
 * the format itself. everyKind supplies a shared sample tree whose values are also spelled out in
 * the tests, so changing it means changing those expectations. Reading here is lenient about short
 * or oddly ordered input, in contrast to counts that cannot fit, which make the whole record fail.
 */
#include "nbt/ByteArrayTag.h"
#include "nbt/ByteTag.h"
#include "nbt/CompoundTag.h"
#include "nbt/DoubleTag.h"
#include "nbt/EndTag.h"
#include "nbt/FloatTag.h"
#include "nbt/Int64Tag.h"
#include "nbt/IntArrayTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "nbt/ListTagFloatAdder.h"
#include "nbt/ShortTag.h"
#include "nbt/StringTag.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

namespace {

std::string bytesOf(const CompoundTag& root) {
    std::string bytes;
    StringByteOutput out(bytes);
    Tag::writeRootCompound(&root, out);
    return bytes;
}

std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a signed char above 7F would be negative and index outside the
    // digits. C3 splits into 12 and 3, giving "C3".
    for (unsigned char c : bytes) {
        if (!out.empty()) {
            out.push_back(' ');
        }
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::unique_ptr<CompoundTag> readBack(const std::string& bytes) {
    StringByteInput in(bytes);
    return Tag::readRootCompound(in);
}

// One entry of every kind with a value, nested containers included.
std::unique_ptr<CompoundTag> everyKind() {
    // Values are picked to expose mistakes in width, sign and byte order: negatives, type limits,
    // a double too small for a float, and text with a two-byte character. The root holds exactly
    // 12 entries, a number that the text test relies on.
    auto root = std::make_unique<CompoundTag>();
    root->setName("root");
    root->putByte("byte", -1);
    root->putShort("short", -12345);
    root->putInt("int", INT32_MIN);
    root->putInt64("long", INT64_MIN + 1);
    root->putFloat("float", 0.1f);
    root->put("double", std::make_unique<DoubleTag>(-2.5e-300));
    root->put("bytes", std::make_unique<ByteArrayTag>(std::vector<uint8_t>{0, 255, 7}));
    root->putString("string", "h\xC3\xA9llo");
    root->put("ints", std::make_unique<IntArrayTag>(std::vector<int32_t>{-1, 0, INT32_MAX}));
    root->put("pos", ListTagFloatAdder(1.5f)(-2.0f)(3.25f).done());
    auto inner = std::make_unique<CompoundTag>();
    inner->putString("id", "Zombie");
    auto items = std::make_unique<ListTag>();
    for (int i = 0; i < 3; ++i) {
        auto item = std::make_unique<CompoundTag>();
        // Starting at 256 makes both bytes matter. The last id, 258, is written as 02 01, so
        // swapped bytes would read as 513.
        item->putShort("id", static_cast<int16_t>(256 + i));
        item->putByte("Count", static_cast<int8_t>(i));
        items->add(std::move(item));
    }
    inner->put("Items", std::move(items));
    // A list inside a list, so that elements which are themselves lists are also covered.
    auto lists = std::make_unique<ListTag>();
    lists->add(ListTagFloatAdder(4.0f).done());
    inner->put("lists", std::move(lists));
    root->putCompound("inner", std::move(inner));
    root->putCompound("empty", std::make_unique<CompoundTag>());
    return root;
}

} // namespace

TEST(TagTest, IdsNamesAndNewTags) {
    const char* names[] = {"TAG_End",    "TAG_Byte",  "TAG_Short",    "TAG_Int",
                           "TAG_Long",   "TAG_Float", "TAG_Double",   "TAG_Byte_Array",
                           "TAG_String", "TAG_List",  "TAG_Compound", "TAG_Int_Array"};
    // The array index is the type id, so the order of the names is part of the format. Only a
    // compound keeps the name passed to newTag; the others stay nameless, and setName on them has
    // no effect.
    for (uint8_t type = 0; type < 12; ++type) {
        EXPECT_EQ(Tag::getTagName(type), names[type]);
        std::unique_ptr<Tag> tag = Tag::newTag(type, "n");
        ASSERT_NE(tag, nullptr) << int(type);
        EXPECT_EQ(tag->getId(), type);
        EXPECT_EQ(tag->getName(), type == Tag::Compound ? "n" : "") << int(type);
    }
    EXPECT_EQ(Tag::getTagName(12), "UNKNOWN");
    EXPECT_EQ(Tag::newTag(12, "n"), nullptr);
    EXPECT_EQ(Tag::newTag(255, "n"), nullptr);

    IntTag nameless(5);
    nameless.setName("ignored");
    EXPECT_EQ(nameless.getName(), "");
}

TEST(TagTest, EveryKindRoundTrips) {
    const std::unique_ptr<CompoundTag> root = everyKind();
    const std::string bytes = bytesOf(*root);
    const std::unique_ptr<CompoundTag> back = readBack(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->equals(*root));
    EXPECT_EQ(back->getName(), "root");
    // Writing the tree that was read must give the same bytes, which also shows that the entry
    // order is stable.
    EXPECT_EQ(bytesOf(*back), bytes);

    // Comparing with literals catches what a comparison of two trees cannot, such as a value
    // already altered when it was put in.
    EXPECT_EQ(back->getByte("byte"), -1);
    EXPECT_EQ(back->getShort("short"), -12345);
    EXPECT_EQ(back->getInt("int"), INT32_MIN);
    EXPECT_EQ(back->getInt64("long"), INT64_MIN + 1);
    EXPECT_EQ(back->getFloat("float"), 0.1f);
    // The casts rely on the type stored by everyKind under that name; nothing checks it here.
    EXPECT_EQ(static_cast<const DoubleTag*>(back->get("double"))->data, -2.5e-300);
    EXPECT_EQ(static_cast<const ByteArrayTag*>(back->get("bytes"))->data, (std::vector<uint8_t>{0, 255, 7}));
    EXPECT_EQ(back->getString("string"), "h\xC3\xA9llo");
    EXPECT_EQ(static_cast<const IntArrayTag*>(back->get("ints"))->data,
              (std::vector<int32_t>{-1, 0, INT32_MAX}));
    const ListTag& pos = back->getList("pos");
    EXPECT_EQ(pos.getElementType(), Tag::Float);
    EXPECT_EQ(pos.getFloat(2), 3.25f);
    const ListTag& items = back->getCompound("inner").getList("Items");
    // Must stop the test on a wrong size, because get returns null past the end and the lines
    // below dereference it.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.get(1)->getName(), "") << "compounds in lists are nameless";
    EXPECT_EQ(static_cast<const CompoundTag*>(items.get(2))->getShort("id"), 258);
    EXPECT_EQ(back->getCompound("inner").getName(), "inner");
}

TEST(TagTest, WritesExactBytes) {
    CompoundTag root;
    root.putInt("v", 1);
    // Reads as compound with name length 0, then int with name length 1, "v" (76), the value 1 in
    // four bytes low byte first, and the end byte.
    EXPECT_EQ(hexOf(bytesOf(root)), "0A 00 00 03 01 00 76 01 00 00 00 00");

    // Names sort byte-wise, a prefix first.
    CompoundTag ordered;
    ordered.putInt("b", 2);
    ordered.putByte("ab", 3);
    ordered.putByte("a", 1);
    // Needs names compared as unsigned bytes. With signed chars C3 would be negative and sort
    // before "a".
    ordered.putByte("\xC3", 4); // above every ASCII byte
    EXPECT_EQ(hexOf(bytesOf(ordered)), "0A 00 00 "
                                       "01 01 00 61 01 "
                                       "01 02 00 61 62 03 "
                                       "03 01 00 62 02 00 00 00 "
                                       "01 01 00 C3 04 "
                                       "00");

    // An empty list is written as bytes, whatever it was meant to hold.
    CompoundTag withList;
    auto list = std::make_unique<ListTag>();
    list->add(std::make_unique<CompoundTag>());
    // Clearing the list keeps the element type that the added compound had set, so the type in
    // memory and the written type differ.
    list->deleteChildren();
    EXPECT_EQ(list->getElementType(), Tag::Compound);
    withList.put("l", std::move(list));
    EXPECT_EQ(hexOf(bytesOf(withList)), "0A 00 00 09 01 00 6C 01 00 00 00 00 00");
    // The element type of an empty list does not survive a round trip: Compound goes in, Byte
    // comes out. The root is a temporary, so the list reference must be used within this
    // expression.
    EXPECT_EQ(readBack(bytesOf(withList))->getList("l").getElementType(), Tag::Byte);
}

TEST(TagTest, ReadRootCompoundWantsACompound) {
    {
        // An end tag is a lone type byte with no name after it, which is why the second byte stays
        // unread.
        const std::string bytes("\x00\x0A", 2);
        StringByteInput in(bytes);
        EXPECT_EQ(Tag::readRootCompound(in), nullptr);
        EXPECT_EQ(in.numBytesLeft(), 1) << "only the end byte is consumed";
    }
    {
        // A valid tag of the wrong type is read in full before it is rejected, so the input is
        // left just behind it: 8 of the 9 bytes are gone.
        const std::string bytes("\x03\x01\x00v\x01\x00\x00\x00\x0A", 9);
        StringByteInput in(bytes);
        EXPECT_EQ(Tag::readRootCompound(in), nullptr);
        EXPECT_EQ(in.numBytesLeft(), 1) << "the whole IntTag is consumed";
    }
    {
        // The payload size of an unknown type cannot be known, so reading stops after the type,
        // the name length and "v", leaving the 4 bytes of "junk".
        const std::string bytes("\x0C\x01\x00vjunk", 8);
        StringByteInput in(bytes);
        EXPECT_EQ(Tag::readRootCompound(in), nullptr);
        EXPECT_EQ(in.numBytesLeft(), 4) << "an unknown type is read up to its name";
    }
    {
        const std::string bytes("\x03\x01\x00v\x07\x00\x00\x00", 8);
        StringByteInput in(bytes);
        // Starts with other text to show that the reader overwrites the caller's string. The name
        // comes back this way because an int tag does not keep one.
        std::string name = "old";
        const std::unique_ptr<Tag> tag = Tag::readNamedTag(in, name);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(name, "v");
        EXPECT_EQ(tag->toString(), "7");
    }
}

TEST(TagTest, CompoundReadingRules) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string expectedDump;
    };
    // Each case still yields a root compound. In the short-value case the int has only the bytes
    // 05 01, and the two lacking bytes count as zero: 5 + 256 = 261. In the sorting case z is 1,
    // then a is 2, then z is 3, so the dump shows 2 and 3. An unknown type also loses the entries
    // behind it, here b. The last case claims 2147483647 end elements and must add none of them.
    const Case cases[] = {
        {"a later duplicate wins",
         std::string("\x0A\x00\x00"
                     "\x03\x01\x00x\x01\x00\x00\x00"
                     "\x03\x01\x00x\x02\x00\x00\x00"
                     "\x00",
                     19),
         "TAG_Compound: 1 entries\n{\n   TAG_Int: 2\n}\n"},
        {"out of order entries are sorted",
         std::string("\x0A\x00\x00"
                     "\x01\x01\x00z\x01"
                     "\x01\x01\x00"
                     "a\x02"
                     "\x01\x01\x00z\x03"
                     "\x00",
                     19),
         "TAG_Compound: 2 entries\n{\n   TAG_Byte: 2\n   TAG_Byte: 3\n}\n"},
        {"an unknown type ends the compound",
         std::string("\x0A\x00\x00"
                     "\x01\x01\x00"
                     "a\x05"
                     "\x0D\x01\x00q"
                     "\x01\x01\x00"
                     "b\x06"
                     "\x00",
                     17),
         "TAG_Compound: 1 entries\n{\n   TAG_Byte: 5\n}\n"},
        {"input ending early ends the compound",
         std::string("\x0A\x00\x00"
                     "\x01\x01\x00"
                     "a\x05",
                     8),
         "TAG_Compound: 1 entries\n{\n   TAG_Byte: 5\n}\n"},
        {"a short value reads as zero bytes",
         std::string("\x0A\x00\x00"
                     "\x03\x01\x00"
                     "a\x05\x01",
                     9),
         "TAG_Compound: 1 entries\n{\n   TAG_Int: 261\n}\n"},
        {"a non-positive list count is an empty list",
         std::string("\x0A\x00\x00"
                     "\x09\x01\x00l\x03\xFF\xFF\xFF\xFF"
                     "\x00",
                     13),
         "TAG_Compound: 1 entries\n{\n   TAG_List: 0 entries of type TAG_Int\n   {\n   }\n}\n"},
        {"end elements make no list entries",
         std::string("\x0A\x00\x00"
                     "\x09\x01\x00l\x00\xFF\xFF\xFF\x7F"
                     "\x00",
                     13),
         "TAG_Compound: 1 entries\n{\n   TAG_List: 0 entries of type TAG_End\n   {\n   }\n}\n"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CompoundTag> root = readBack(c.bytes);
        ASSERT_NE(root, nullptr) << c.what;
        std::ostringstream dump;
        // Values in a dump carry no entry names, so the cases use distinct values to tell which
        // entry survived and in what order.
        root->print(dump);
        EXPECT_EQ(dump.str(), c.expectedDump) << c.what;
    }
}

TEST(TagTest, AnEndEntryIsNotWritten) {
    CompoundTag root;
    root.putByte("a", 1);
    // An end tag has id 0, the same byte that closes a compound. Written as an entry it would end
    // the compound early on reading and "c" would be lost.
    root.put("b", std::make_unique<EndTag>());
    root.putByte("c", 3);
    const std::unique_ptr<CompoundTag> back = readBack(bytesOf(root));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getByte("c"), 3) << "the entries after it stay in the compound";
    EXPECT_FALSE(back->contains("b"));
}

TEST(TagTest, TextForms) {
    struct Case {
        std::unique_ptr<Tag> tag;
        std::string text;
    };
    // Floats and doubles show six significant digits, so 123456789.0 becomes 1.23457e+08 and the
    // text cannot restore the value. The byte prints as the number -1, not as a character. Arrays
    // give only their size, and a list that has never held anything reports the end type.
    Case cases[] = {
        {std::make_unique<ByteTag>(-1), "-1"},
        {std::make_unique<ShortTag>(-300), "-300"},
        {std::make_unique<Int64Tag>(INT64_MIN), "-9223372036854775808"},
        {std::make_unique<FloatTag>(1.0f / 3.0f), "0.333333"},
        {std::make_unique<FloatTag>(1e7f), "1e+07"},
        {std::make_unique<DoubleTag>(123456789.0), "1.23457e+08"},
        {std::make_unique<StringTag>("text"), "text"},
        {std::make_unique<ByteArrayTag>(std::vector<uint8_t>(3)), "[3 bytes]"},
        {std::make_unique<IntArrayTag>(std::vector<int32_t>(6)), "[6 ints]"},
        {ListTagFloatAdder(1)(2).done(), "2 entries of type TAG_Float"},
        {std::make_unique<ListTag>(), "0 entries of type TAG_End"},
        {everyKind(), "12 entries"},
        {std::make_unique<EndTag>(), "END"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.tag->toString(), c.text);
    }
}

TEST(TagTest, PrintDump) {
    CompoundTag root;
    root.setName("level");
    root.putInt("t", 7);
    auto named = std::make_unique<CompoundTag>();
    named->putString("id", "x");
    root.putCompound("sub", std::move(named));
    root.put("l", ListTagFloatAdder(0.5f).done());
    std::ostringstream dump;
    // The prefix stands before every line, and each level adds three spaces after it. Entries come
    // out sorted by name (l, sub, t), not in the order they were put. Only compounds show a name,
    // in brackets and quotes.
    root.print(">", dump);
    EXPECT_EQ(dump.str(), ">TAG_Compound(\"level\"): 3 entries\n"
                          ">{\n"
                          ">   TAG_List: 1 entries of type TAG_Float\n"
                          ">   {\n"
                          ">      TAG_Float: 0.5\n"
                          ">   }\n"
                          ">   TAG_Compound(\"sub\"): 1 entries\n"
                          ">   {\n"
                          ">      TAG_String: x\n"
                          ">   }\n"
                          ">   TAG_Int: 7\n"
                          ">}\n");
}

TEST(TagTest, CopiesAreDeepAndEqual) {
    const std::unique_ptr<CompoundTag> root = everyKind();
    const std::unique_ptr<Tag> copy = root->copy();
    // Asked in both directions, since a comparison that only looked up one side's entries could
    // miss extra ones on the other.
    EXPECT_TRUE(copy->equals(*root));
    EXPECT_TRUE(root->equals(*copy));

    auto& copied = static_cast<CompoundTag&>(*copy);
    // Changes a compound one level down. A copy that shared its children would change the original
    // too, and both checks below would fail.
    static_cast<CompoundTag*>(copied.get("inner"))->putString("id", "Skeleton");
    EXPECT_EQ(root->getCompound("inner").getString("id"), "Zombie");
    EXPECT_FALSE(copy->equals(*root));

    const CompoundTag byValue = root->copyTo();
    EXPECT_TRUE(byValue.equals(*root));
}

TEST(TagTest, EqualityLooksAtEveryPart) {
    const std::unique_ptr<CompoundTag> base = everyKind();
    // Each change touches one thing: the name, a value, a type with the value kept (a short -1 in
    // place of a byte -1), an added or removed entry, or the contents of an array, list or nested
    // compound. A new field that should count for equality needs its own line here.
    const std::function<void(CompoundTag&)> changes[] = {
        [](CompoundTag& t) { t.setName("other"); },
        [](CompoundTag& t) { t.putByte("byte", 1); },
        [](CompoundTag& t) { t.putShort("byte", -1); },
        [](CompoundTag& t) { t.putInt("extra", 0); },
        [](CompoundTag& t) { t.remove("float"); },
        [](CompoundTag& t) { static_cast<ByteArrayTag*>(t.get("bytes"))->data.push_back(0); },
        [](CompoundTag& t) { static_cast<IntArrayTag*>(t.get("ints"))->data[0] = 1; },
        [](CompoundTag& t) { static_cast<ListTag*>(t.get("pos"))->add(std::make_unique<FloatTag>()); },
        [](CompoundTag& t) { t.put("pos", ListTagFloatAdder(1.5f)(-2.0f)(3.0f).done()); },
        [](CompoundTag& t) { static_cast<CompoundTag*>(t.get("inner"))->putString("id", "Skeleton"); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        // A fresh clone for each change keeps the differences from adding up and hiding a change
        // that equality overlooks.
        const std::unique_ptr<CompoundTag> changed = base->clone();
        changes[i](*changed);
        EXPECT_FALSE(changed->equals(*base)) << "change " << i;
    }

    // Both empty, different element types.
    ListTag empty;
    // Adding and clearing leaves an empty list of type Byte, while the untouched list has type
    // End. Size alone would call them equal.
    empty.add(std::make_unique<ByteTag>(1));
    empty.deleteChildren();
    ListTag other;
    EXPECT_FALSE(empty.equals(other));

    // Values are compared as floats, not bit by bit: NaN differs from itself, and 0.0 equals -0.0
    // although their sign bits differ.
    EXPECT_FALSE(FloatTag(std::nanf("")).equals(FloatTag(std::nanf(""))));
    EXPECT_TRUE(FloatTag(0.0f).equals(FloatTag(-0.0f)));
}

TEST(TagTest, ListAccess) {
    std::unique_ptr<ListTag> list = ListTagFloatAdder(1.0f)(2.0f).done();
    // A list does not insist on one type: the int joins two floats and changes the recorded
    // element type for the whole list. Code that reads elements must therefore look at each tag
    // rather than trust the list's type.
    list->add(std::make_unique<IntTag>(3));
    EXPECT_EQ(list->size(), 3);
    EXPECT_EQ(list->getElementType(), Tag::Int) << "the last tag added decides";
    EXPECT_EQ(list->getFloat(1), 2.0f);
    // Index 2 exists but holds an int, which is not converted. Indexes 3 and -1 lie outside the
    // list and give the same 0.0, so a caller cannot tell these cases apart from a stored zero.
    EXPECT_EQ(list->getFloat(2), 0.0f);
    EXPECT_EQ(list->getFloat(3), 0.0f);
    EXPECT_EQ(list->getFloat(-1), 0.0f);
    EXPECT_EQ(list->get(3), nullptr);
    // A null tag is dropped rather than stored, so the size stays at 3.
    list->add(nullptr);
    EXPECT_EQ(list->size(), 3);

    ListTagFloatAdder adder;
    // done hands over the list built so far and leaves the adder with an empty one. It gives an
    // empty list, not null, even when nothing was added, so the sizes run 0, 1, 0.
    EXPECT_EQ(adder.done()->size(), 0);
    adder(4.0f);
    EXPECT_EQ(adder.done()->size(), 1);
    EXPECT_EQ(adder.done()->size(), 0) << "the adder starts over";
}
