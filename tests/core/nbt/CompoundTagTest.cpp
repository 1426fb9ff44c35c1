/*
 * Pins down how a compound stores, finds and gives up its entries. Getters answer with a default
 * when the name is missing or the entry has another type, and those that return references then
 * hand out shared fallback objects. Entries belong to the compound, so replacing or removing one
 * destroys it. Moving a compound takes its name and entries and leaves the source empty but
 * usable.
 */
#include "nbt/CompoundTag.h"

#include "nbt/ByteTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "nbt/ShortTag.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Counts its destructions, to see that replaced and removed entries go.
class CountedTag : public IntTag {
public:
    // Keeps a reference to the counter, so the counter must be declared before the compound that
    // owns the tag and so outlive it.
    explicit CountedTag(int& destroyed) : destroyed(destroyed) {}
    ~CountedTag() override { ++destroyed; }

private:
    int& destroyed;
};

} // namespace

TEST(CompoundTagTest, GettersNeverConvert) {
    CompoundTag tag;
    tag.putShort("short", 7);
    tag.putInt("int", 1);
    tag.putByte("byte", 2);
    tag.putString("text", "t");
    tag.put("list", std::make_unique<ListTag>());

    EXPECT_EQ(tag.getInt("short"), 0);
    EXPECT_EQ(tag.getShort("short"), 7);
    EXPECT_FALSE(tag.getBoolean("int"));
    // Any non-zero byte counts as true, here 2. The int 1 above is false because its type does not
    // match.
    EXPECT_TRUE(tag.getBoolean("byte"));
    EXPECT_EQ(tag.getByte("int"), 0);
    EXPECT_EQ(tag.getInt64("int"), 0);
    EXPECT_EQ(tag.getFloat("int"), 0.0f);
    EXPECT_EQ(tag.getString("int"), "");
    EXPECT_EQ(tag.getList("text").size(), 0);
    EXPECT_EQ(&tag.getList("missing"), &tag.getList("text")) << "one shared empty list";
    EXPECT_EQ(&tag.getString("missing"), &tag.getString("int"));
    EXPECT_EQ(tag.getCompound("list").toString(), "0 entries");

    EXPECT_TRUE(tag.contains("int"));
    EXPECT_TRUE(tag.contains("int", Tag::Int));
    EXPECT_FALSE(tag.contains("int", Tag::Short));
    EXPECT_FALSE(tag.contains("in"));
    EXPECT_EQ(tag.get("missing"), nullptr);
}

TEST(CompoundTagTest, MissingCompoundIsNamedAsAsked) {
    const CompoundTag tag;
    const CompoundTag& x = tag.getCompound("x");
    EXPECT_EQ(x.getName(), "x");
    EXPECT_EQ(x.toString(), "0 entries");
    // The second miss renames the one fallback object, so the reference x now reports "y". A
    // caller must use such a name before asking for another missing compound.
    const CompoundTag& y = tag.getCompound("y");
    EXPECT_EQ(&x, &y);
    EXPECT_EQ(x.getName(), "y");

    std::string otherThreadName;
    std::thread other([&] { otherThreadName = tag.getCompound("z").getName(); });
    // Joining first makes the string written by the other thread ready to read here.
    other.join();
    EXPECT_EQ(otherThreadName, "z");
    EXPECT_EQ(y.getName(), "y") << "each thread has its own fallback";
}

TEST(CompoundTagTest, PutReplacesAndRemoveDestroys) {
    int destroyed = 0;
    CompoundTag tag;
    tag.put("a", std::make_unique<CountedTag>(destroyed));
    tag.put("b", std::make_unique<CountedTag>(destroyed));
    // Replacing "a" destroys the old tag at once, hence the count of 1. "b" goes with its removal,
    // and removing it again does nothing.
    tag.put("a", std::make_unique<IntTag>(3));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(tag.getInt("a"), 3);
    tag.remove("b");
    EXPECT_EQ(destroyed, 2);
    tag.remove("b");
    EXPECT_EQ(tag.toString(), "1 entries");
    tag.put("null", nullptr);
    EXPECT_FALSE(tag.contains("null"));

    auto child = std::make_unique<CompoundTag>();
    child->setName("old");
    // The key wins over the child's own name: "old" becomes "child" on insertion.
    tag.putCompound("child", std::move(child));
    EXPECT_EQ(tag.getCompound("child").getName(), "child");
}

TEST(CompoundTagTest, MovesTakeEverything) {
    CompoundTag source;
    source.setName("src");
    source.putInt("v", 1);
    CompoundTag moved(std::move(source));
    EXPECT_EQ(moved.getName(), "src");
    EXPECT_EQ(moved.getInt("v"), 1);
    EXPECT_EQ(source.getName(), "");
    EXPECT_EQ(source.toString(), "0 entries");

    CompoundTag target;
    target.putInt("w", 2);
    target = std::move(moved);
    // Move assignment drops what the target held before instead of merging the two.
    EXPECT_FALSE(target.contains("w"));
    EXPECT_EQ(target.getInt("v"), 1);
    EXPECT_EQ(moved.toString(), "0 entries");
}
