/*
 * Checks the table of synchronised entity values: defining and setting them, tracking what
 * changed, writing them as bytes and reading them back. Two helpers turn item lists into byte
 * strings and hex text, so that the wire format can be compared literally. Most tests build a bare
 * table; others use small entity classes to see the default items and the notices sent when values
 * arrive. Reading is also tried with overlong strings, unknown item ids and a list without a
 * terminator.
 */
#include "world/entity/EntityDataTable.h"

#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Prints bytes as pairs of hex digits with a space between them. The cast to an unsigned byte
// comes before the shift because a plain char may be negative: 0xFE would then shift to -1 and
// index in front of the digits.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        if (!out.empty()) {
            out += ' ';
        }
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Gives the bytes of a complete list, including the closing 0x7F, unlike writeItem, which adds no
// terminator.
std::string written(const DataItemList& list) {
    std::string bytes;
    StringByteOutput out(bytes);
    EntityDataTable::writeList(out, list);
    return bytes;
}

class TestParticle : public Entity {
public:
    // The table of an entity built this way is expected to hold no items at all.
    explicit TestParticle(TileSource& region) : Entity(region, true) {}
    EntityType getEntityTypeId() const override { return 0x5B; }
};

// An entity that notes which synchronised ids a packet changed.
class NotifiedEntity : public TestEntity {
public:
    using TestEntity::TestEntity;
    void onSynchedDataUpdate(int32_t id) override { updates.push_back(id); }
    std::vector<int32_t> updates;
};

} // namespace

TEST(EntityDataTableTest, APlainEntitysFirstChangesAreItsBaseItemsAndThenNothing) {
    ChunkNeighborhood world({.radius = 0});
    TestEntity entity(*world.region);
    // Reads as byte 0 = 0, short 1 = 300, string 2 empty, byte 3 = 1, bytes 4 and 15 = 0, then the
    // terminator. Freshly defined items count as changed, so the first packet carries them all.
    EXPECT_EQ(hex(written(entity.entityData.packDirty())), "00 00 21 2C 01 82 00 00 03 01 04 00 0F 00 7F");
    // A minimum above the maximum stands for an empty range, and the next change can narrow it
    // with plain comparisons.
    EXPECT_EQ(entity.entityData.minDirtyId, 255);
    EXPECT_EQ(entity.entityData.maxDirtyId, 0);
    EXPECT_TRUE(entity.entityData.packDirty().empty());
    EXPECT_EQ(written(entity.entityData.packAll()).size(), 15u) << "the whole table, without clearing";

    // A particle defines nothing and reads neutral values.
    TestParticle particle(*world.region);
    EXPECT_TRUE(particle.entityData.items.empty());
    EXPECT_FALSE(particle.isSilent());
    EXPECT_FALSE(particle.isOnFire());
    EXPECT_FALSE(particle.isInvisible());
}

TEST(EntityDataTableTest, HeadersAndValuesOfEachType) {
    struct Case {
        const char* what;
        // Called twice in the loop, once for the table that is written and once for the one that
        // receives the values.
        std::function<void(EntityDataTable&)> define;
        const char* bytes;
    };
    // The header byte is type * 32 + id: int is type 2, so id 9 gives 64 + 9 = 73 = 0x49, and
    // int64 is type 7, so id 31 gives 0xFF. Five bits are left for the id, hence the limit of 31.
    // Values follow with the low byte first, as 300 = 0x012C becomes 2C 01, and strings start with
    // a two-byte length.
    const Case cases[] = {
        {"byte 0", [](EntityDataTable& t) { t.define<int8_t>(0, -2); }, "00 FE"},
        {"short 1", [](EntityDataTable& t) { t.define<int16_t>(1, 300); }, "21 2C 01"},
        {"int 9", [](EntityDataTable& t) { t.define<int32_t>(9, 0x01020304); }, "49 04 03 02 01"},
        {"float 3", [](EntityDataTable& t) { t.define<float>(3, 1.0f); }, "63 00 00 80 3F"},
        {"string 2", [](EntityDataTable& t) { t.define<std::string>(2, "abc"); }, "82 03 00 61 62 63"},
        {"stack 5", [](EntityDataTable& t) { t.define<ItemInstance>(5, ItemInstance(1, 3, 2)); },
         "A5 01 00 03 02 00"},
        {"position 17", [](EntityDataTable& t) { t.define<TilePos>(17, TilePos(1, -1, 2)); },
         "D1 01 00 00 00 FF FF FF FF 02 00 00 00"},
        {"int64 31", [](EntityDataTable& t) { t.define<int64_t>(31, 5); }, "FF 05 00 00 00 00 00 00 00"},
    };
    // Must come before the loop, where the stack case creates its item; the lambdas in the table
    // have not run yet.
    ChunkNeighborhood::registerAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntityDataTable table;
        c.define(table);
        const DataItemList items = table.packAll();
        ASSERT_EQ(items.size(), 1u);
        std::string bytes;
        StringByteOutput out(bytes);
        EntityDataTable::writeItem(out, *items[0]);
        EXPECT_EQ(hex(bytes), c.bytes);

        // Read back, the value reaches a table that defines the id.
        const std::string list = written(items);
        StringByteInput in(list);
        const DataItemList read = EntityDataTable::unpack(in);
        ASSERT_EQ(read.size(), 1u);
        EntityDataTable other;
        c.define(other);
        // Clears the change marks left by define before the received values are assigned.
        other.packDirty();
        other.assignValues(read, nullptr);
        EXPECT_EQ(written(other.packAll()), written(items));
    }
}

TEST(EntityDataTableTest, ValuesChangeOnlyWhenTheyDiffer) {
    EntityDataTable table;
    table.define<int8_t>(0, 1);
    table.define<float>(6, 0.5f);
    table.define<std::string>(2, "a");
    table.define<int8_t>(0, 7); // a used id
    table.define<int8_t>(32, 7);
    // Slots run from 0 to the highest id in use, here 6, which makes 7 including the unused ones.
    // The second define of id 0 is ignored and the first value stays.
    EXPECT_EQ(table.items.size(), 7u) << "nothing beyond 31";
    EXPECT_EQ(table.getByte(0), 1);
    // Defining marks items as changed, so this is needed for the check below to speak of the set
    // calls alone.
    table.packDirty();

    table.set<int8_t>(0, 1);
    table.set<float>(6, 0.5f);
    // NaN compares unequal to everything, so a simple test for a difference would store it and
    // mark the item as changed.
    table.set<float>(6, NAN);
    table.set<std::string>(2, "a");
    table.setFlag(0, 0);      // already set
    table.set<int16_t>(0, 9); // another type
    table.set<int8_t>(20, 1); // never defined
    EXPECT_FALSE(table.isDirty());
    EXPECT_EQ(table.getFloat(6), 0.5f) << "a NaN never replaces the value";

    table.setFlag(0, 5);
    table.set<std::string>(2, "b");
    EXPECT_EQ(table.minDirtyId, 0);
    EXPECT_EQ(table.maxDirtyId, 2);
    EXPECT_TRUE(table.getFlag(0, 5));
    // The range 0 to 2 also spans id 1, which holds nothing, so two items are packed and the gap
    // is skipped.
    EXPECT_EQ(table.packDirty().size(), 2u);
    table.clearFlag(0, 5);
    EXPECT_FALSE(table.getFlag(0, 5));
    EXPECT_EQ(table.packDirty().size(), 1u);

    // Reads of another type, or of nothing, are neutral.
    EXPECT_EQ(table.getShort(0), 0);
    EXPECT_EQ(table.getString(6), "");
    EXPECT_FALSE(table.getFlag(2, 0));
    // Id 31 lies past the end of the 7 slots, while id 4 below is an empty slot within them; both
    // have to be handled.
    EXPECT_EQ(table.getInt(31), 0);
    EXPECT_TRUE(table.getItemInstance(4).isNull());
}

TEST(EntityDataTableTest, AssignValuesSkipsWhatTheTableDoesNotHoldAndTellsTheEntity) {
    ChunkNeighborhood world({.radius = 0});
    NotifiedEntity entity(*world.region);
    EntityDataTable sent;
    // Id 4 matches the entity's own byte item and is taken. Id 20 is not defined there, and id 1
    // holds a short, so a string is refused; neither causes a notice.
    sent.define<int8_t>(4, 1);
    sent.define<int8_t>(20, 1);
    sent.define<std::string>(1, "short expected");
    entity.entityData.assignValues(sent.packAll(), &entity);
    EXPECT_EQ(entity.updates, std::vector<int32_t>{4});
    EXPECT_TRUE(entity.isSilent());
}

TEST(EntityDataTableTest, LongStringsKeepTheReaderInStep) {
    for (const size_t length : {size_t{32767}, size_t{32768}, size_t{40000}}) {
        SCOPED_TRACE(length);
        EntityDataTable table;
        table.define<std::string>(2, std::string(length, 'x'));
        table.define<int8_t>(3, 9);
        const std::string list = written(table.packAll());
        StringByteInput in(list);
        const DataItemList read = EntityDataTable::unpack(in);
        ASSERT_EQ(read.size(), 2u);
        // The length keeps 15 bits: 32767 survives whole, 32768 becomes 0 and 40000 becomes 40000
        // - 32768 = 7232. The writer must emit exactly that many characters, or the byte item
        // after the string would be read from the middle of the text.
        EXPECT_EQ(static_cast<const DataItem2<std::string>&>(*read[0]).value.size(), length & 0x7FFF);
        EXPECT_EQ(read[1]->id, 3);
        EXPECT_EQ(static_cast<const DataItem2<int8_t>&>(*read[1]).value, 9);
        EXPECT_EQ(in.numBytesLeft(), 0);
    }
}

TEST(EntityDataTableTest, StacksOfIdsWithoutAnItemAreInvalid) {
    ChunkNeighborhood::registerAll();
    for (const int16_t id : {int16_t{-1}, int16_t{-300}, int16_t{512}, int16_t{30000}}) {
        SCOPED_TRACE(id);
        // Header 0xA5 is type 5 with id 5, followed by the item id, count 3, a two-byte 2 and the
        // terminator. The lengths are given explicitly because a zero byte inside the literal
        // would otherwise end the string early.
        const std::string bytes = std::string("\xA5", 1) +
                                  std::string(reinterpret_cast<const char*>(&id), 2) +
                                  std::string("\x03\x02\x00\x7F", 4);
        StringByteInput in(bytes);
        const DataItemList read = EntityDataTable::unpack(in);
        ASSERT_EQ(read.size(), 1u);
        const ItemInstance& stack = static_cast<const DataItem2<ItemInstance>&>(*read[0]).value;
        // The stack is still read to its end, so the item stays in the list and only its content
        // is marked invalid, with id -1.
        EXPECT_FALSE(stack.valid);
        EXPECT_EQ(stack.getId(), -1);
    }
}

TEST(EntityDataTableTest, AListEndsAtItsTerminatorOrWhereTheStreamEnds) {
    const std::string empty;
    StringByteInput none(empty);
    EXPECT_TRUE(EntityDataTable::unpack(none).empty());

    // One byte item, the terminator, then two bytes that belong to whatever comes next in the
    // stream.
    const std::string bytes("\x00\x05\x7F\x00\x06", 5);
    StringByteInput terminated(bytes);
    EXPECT_EQ(EntityDataTable::unpack(terminated).size(), 1u);
    EXPECT_EQ(terminated.numBytesLeft(), 2) << "what follows the list is left";

    const std::string open("\x00\x05\x21\x01\x00", 5);
    StringByteInput unterminated(open);
    // The byte item and the short item are both complete, so they are kept although no 0x7F
    // follows.
    EXPECT_EQ(EntityDataTable::unpack(unterminated).size(), 2u);
}
