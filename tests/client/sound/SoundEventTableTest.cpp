/*
 * Checks how a sound event table turns JSON text into events and their file entries, and how it
 * draws a random entry from an event. The parsing cases each feed one text to a new table and
 * compare the entries of the event "e" field by field. The other tests cover a second parse into a
 * filled table, texts that are refused, and drawing from filled, empty and unknown events.
 */
#include "client/sound/SoundEventTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct EntryCase {
    const char* json;
    std::vector<SoundEntry> entries; // of the event "e"
};

// The ASSERT lines leave only this helper, so the calling test goes on after a mismatch. The size
// check must stay ahead of the loop, which indexes both lists with the same i.
void expectEntries(const SoundEventTable& table, const std::vector<SoundEntry>& expected) {
    const SoundEvent* event = table.find("e");
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const SoundEntry& got = event->entries[i];
        EXPECT_EQ(got.name, expected[i].name);
        // Exact comparison works for these floats because the expected values (0, 0.5, 1, 2 and 4)
        // have exact binary forms.
        EXPECT_EQ(got.volume, expected[i].volume);
        EXPECT_EQ(got.stream, expected[i].stream);
        EXPECT_EQ(got.positional, expected[i].positional);
        EXPECT_EQ(got.minDistance, expected[i].minDistance);
    }
}

TEST(SoundEventTableTest, ReadsTheFilesOfAnEvent) {
    // name, volume, stream, positional, minimum distance
    const EntryCase cases[] = {
        {R"({"e": {"sounds": ["a", "b"]}})",
         {{"a", 1.0f, false, true, 0.0f}, {"b", 1.0f, false, true, 0.0f}}},
        {R"({"e": {"sounds": [{"name": "a", "volume": 0.5, "stream": true}]}})",
         {{"a", 0.5f, true, true, 0.0f}}},
        // Missing members, null elements, integer volumes.
        {R"({"e": {"sounds": [{}, null, {"volume": 2}]}})",
         {{"", 1.0f, false, true, 0.0f}, {"", 1.0f, false, true, 0.0f}, {"", 2.0f, false, true, 0.0f}}},
        // Members of the wrong type count as missing; other elements are skipped.
        {R"({"e": {"sounds": [{"name": 5, "volume": "loud", "stream": "yes"}, 7, true, ["x"], "b"]}})",
         {{"", 1.0f, false, true, 0.0f}, {"b", 1.0f, false, true, 0.0f}}},
        // An object's member values, in its (sorted) order.
        {R"({"e": {"sounds": {"z": "last", "a": {"name": "first"}}}})",
         {{"first", 1.0f, false, true, 0.0f}, {"last", 1.0f, false, true, 0.0f}}},
        // Neither array nor object: no files.
        {R"({"e": {"sounds": "a"}})", {}},
        {R"({"e": {"sounds": 3}})", {}},
        {R"({"e": {}})", {}},
        {R"({"e": 4})", {}},
        // "ui" alone drops the position; the minimum distance must be a real.
        {R"({"e": {"category": "ui", "sounds": ["a"]}})", {{"a", 1.0f, false, false, 0.0f}}},
        {R"({"e": {"category": "UI", "sounds": ["a"]}})", {{"a", 1.0f, false, true, 0.0f}}},
        {R"({"e": {"category": 1, "sounds": ["a"]}})", {{"a", 1.0f, false, true, 0.0f}}},
        {R"({"e": {"min_distance": 4.0, "sounds": ["a", {"name": "b"}]}})",
         {{"a", 1.0f, false, true, 4.0f}, {"b", 1.0f, false, true, 4.0f}}},
        {R"({"e": {"min_distance": 4e0, "sounds": ["a"]}})", {{"a", 1.0f, false, true, 4.0f}}},
        {R"({"e": {"min_distance": 4, "sounds": ["a"]}})", {{"a", 1.0f, false, true, 0.0f}}},
        {R"({"e": {"min_distance": "4.0", "sounds": ["a"]}})", {{"a", 1.0f, false, true, 0.0f}}},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case needs its own table: a table keeps the first definition of a name, so a shared
        // one would answer every case with the first "e".
        SoundEventTable table;
        ASSERT_TRUE(table.parse(c.json));
        expectEntries(table, c.entries);
    }
}

TEST(SoundEventTableTest, KeepsTheCategoryAndTheFirstEventOfAName) {
    SoundEventTable table;
    ASSERT_TRUE(table.parse(R"({"e": {"category": "ui", "sounds": ["a"]}, "f": {"sounds": []}})"));
    EXPECT_EQ(table.find("e")->category, "ui");
    EXPECT_EQ(table.find("f")->category, "");
    // The second text defines "e" again and adds "g". The table then holds e, f and g, which makes
    // 3 and not 4, and "e" still has its single entry "a" without a position.
    ASSERT_TRUE(table.parse(R"({"e": {"sounds": ["b", "c"]}, "g": {"sounds": ["d"]}})"));
    EXPECT_EQ(table.getEvents().size(), 3u);
    expectEntries(table, {{"a", 1.0f, false, false, 0.0f}});
}

TEST(SoundEventTableTest, TextThatIsNotAnObjectDefinesNothing) {
    // The array and the bare string are valid JSON but not objects; the other texts do not parse
    // at all.
    for (const char* text : {"", "{", "[1, 2]", "\"e\"", "{\"e\": }"}) {
        SCOPED_TRACE(text);
        SoundEventTable table;
        EXPECT_FALSE(table.parse(text));
        EXPECT_TRUE(table.getEvents().empty());
    }
}

TEST(SoundEventTableTest, DrawsEveryEntryAndNothingForEmptyOrUnknownEvents) {
    SoundEventTable table;
    ASSERT_TRUE(table.parse(R"({"e": {"sounds": ["a", "b", "c"]}, "none": {"sounds": []}})"));
    std::set<std::string> drawn;
    SoundEntry entry;
    // With even draws among three entries, the chance that a given one is missed 200 times is
    // (2/3)^200, about 6e-36, so the test does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(table.getRandomSound("e", entry));
        drawn.insert(entry.name);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
    // A marker value shows that a failed draw leaves the caller's entry untouched.
    entry.name = "kept";
    EXPECT_FALSE(table.getRandomSound("none", entry));
    EXPECT_FALSE(table.getRandomSound("unknown", entry));
    EXPECT_EQ(entry.name, "kept");
}

} // namespace
