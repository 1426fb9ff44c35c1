/*
 * Tests the registry that loads saved objects by id and writes back the changed ones. Storage is
 * an in-memory world, so a second registry over the same storage plays the part of reopening it.
 * Objects are registered by pointer and stay the property of the caller, here local variables of
 * the tests.
 */
#include "world/level/saveddata/SavedDataStorage.h"

#include "nbt/CompoundTag.h"
#include "support/MemoryLevelStorage.h"
#include "world/level/saveddata/SavedData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Counter : public SavedData {
public:
    explicit Counter(std::string id) : SavedData(std::move(id)) {}
    void load(const CompoundTag& tag) override {
        value = tag.getInt("value");
        // Counts the calls, so a test can tell whether an object was filled from storage or only
        // looked up.
        ++loads;
    }
    void save(CompoundTag& tag) override { tag.putInt("value", value); }
    int32_t value = 0;
    int loads = 0;
};

} // namespace

TEST(SavedDataStorageTest, LoadsOnceAndSavesOnlyWhatIsDirty) {
    MemoryWorld world;
    MemoryLevelStorage storage(world);
    SavedDataStorage saved(&storage);
    Counter counter("counter");
    EXPECT_FALSE(saved.load(counter, "counter")) << "nothing stored";
    saved.set("counter", &counter);
    // A null object is ignored and leaves no entry behind.
    saved.set("nothing", nullptr);
    EXPECT_FALSE(saved.objects.contains("nothing"));

    saved.save();
    EXPECT_TRUE(world.records.empty()) << "clean objects are not written";
    counter.value = 42;
    // Changing the value alone does not mark the object, so without this call the next save would
    // skip it.
    counter.setDirty();
    saved.save();
    EXPECT_FALSE(counter.isDirty());
    const std::unique_ptr<CompoundTag> data = world.savedData("counter");
    ASSERT_NE(data, nullptr) << "a root compound holding the object under \"data\"";
    EXPECT_EQ(data->getInt("value"), 42);

    SavedDataStorage reopened(&storage);
    Counter back("counter");
    EXPECT_TRUE(reopened.load(back, "counter"));
    EXPECT_EQ(back.value, 42);
    Counter second("counter");
    EXPECT_TRUE(reopened.load(second, "counter")) << "an object is registered under the id already";
    // The answer is true because back holds the id, yet second is not filled: its load is never
    // called and the entry still points at back.
    EXPECT_EQ(second.loads, 0);
    EXPECT_EQ(reopened.objects.at("counter"), &back);
    reopened.forget(back);
    EXPECT_FALSE(reopened.objects.contains("counter"));
}

TEST(SavedDataStorageTest, BytesThatAreNotACompoundAndNoStorageLoadNothing) {
    MemoryWorld world;
    // The length is given because the data holds a zero byte, at which a plain C string would end
    // after one character.
    world.records["broken"] = std::string("\x08\x00\x01", 3);
    MemoryLevelStorage storage(world);
    SavedDataStorage saved(&storage);
    Counter counter("broken");
    EXPECT_FALSE(saved.load(counter, "broken"));
    EXPECT_EQ(counter.loads, 0);
    EXPECT_TRUE(saved.objects.empty());

    SavedDataStorage none(nullptr);
    EXPECT_FALSE(none.load(counter, "broken"));
    none.set("broken", &counter);
    counter.setDirty();
    // Without a storage there is nowhere to write, but the dirty mark is cleared all the same.
    none.save();
    EXPECT_FALSE(counter.isDirty());
}
