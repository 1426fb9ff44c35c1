/*
 * Checks when a scheduled tile tick runs, waits or is dropped, by scheduling ticks on a small
 * chunk neighbourhood and reading back the calls a recording tile logged. A test places the tile
 * first, since a position is ticked only while the tile named in its record still stands there.
 * The tests pass the time in through tickPendingTicks, which keeps it in currentTick. Later tests
 * cover the order by due tick and the saved form, including damaged tags.
 */
#include "world/level/TileTickingQueue.h"

#include "nbt/CompoundTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/ScopedTile.h"
#include "world/level/material/Material.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class TileTickingQueueTest : public testing::Test {
protected:
    TileTickingQueueTest() : recorder(ScopedTileSlot::spareId(), *Material::stone) {}

    void place(const TilePos& p) { world.fill(p, p, FullTile(recorder->id)); }
    TileID id() { return recorder->id; }
    TileSource& region() { return *world.region; }

    ChunkNeighborhood world{{.radius = 2}};
    ScopedTile<RecordingTile> recorder;
    TileTickingQueue queue;
};

} // namespace

TEST_F(TileTickingQueueTest, DelaysAreCountedFromTheQueuesTick) {
    const TilePos p(3, 10, 3);
    place(p);
    queue.currentTick = 100;

    queue.add(region(), p, id(), -1);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"tick 3,10,3"}) << "a negative delay ticks at once";
    EXPECT_TRUE(queue.isEmpty());
    queue.add(region(), {4, 10, 3}, id(), -1); // not that tile: nothing
    EXPECT_EQ(recorder->calls.size(), 1u);

    queue.add(region(), p, id(), 0);
    queue.add(region(), p, id(), 5);
    ASSERT_EQ(queue.getRecords().size(), 2u);
    EXPECT_EQ(queue.getRecords()[0].dueTick, 100u);

    // Tick 99 is before both due ticks, so the call returns false, yet it still sets the clock,
    // here back from 100 to 99.
    EXPECT_FALSE(queue.tickPendingTicks(region(), 99, 100, false));
    EXPECT_EQ(queue.currentTick, 99u);
    EXPECT_TRUE(queue.tickPendingTicks(region(), 100, 100, false));
    EXPECT_EQ(recorder->calls.size(), 2u) << "delay 0 is due at the current tick";
    EXPECT_FALSE(queue.tickPendingTicks(region(), 200, 0, false)) << "a run limited to 0 takes nothing";
    EXPECT_EQ(queue.currentTick, 200u);
    EXPECT_EQ(queue.getRecords().size(), 1u);
}

TEST_F(TileTickingQueueTest, RecordsAreConsumedWithoutATickWhenTheirTileOrAreaIsGone) {
    const TilePos kept(5, 10, 5);
    const TilePos replaced(6, 10, 5);
    const TilePos unloaded(24, 10, 5); // in chunk 1; chunk 2 is within 8 tiles
    place(kept);
    place(replaced);
    place(unloaded);
    for (const TilePos& p : {kept, replaced, unloaded}) {
        queue.add(region(), p, id(), 1);
    }
    // The 8-tile margin reaches x 48, the first block of chunk 3, so the area check fails although
    // x 40 itself lies in loaded chunk 2.
    queue.add(region(), {40, 10, 5}, id(), 1); // chunk 3 is missing: dropped at once
    EXPECT_EQ(queue.getRecords().size(), 3u);

    world.fill(replaced, replaced, FullTile(1));
    world.region->clearCachedChunk(world.chunk(2, 0));
    world.chunks.removeChunk(ChunkPos(2, 0));
    // All three records are due at tick 1. The result is true and the queue ends empty even though
    // only one record ticks: the replaced tile no longer matches, and the margin of the third, 24
    // + 8 = 32, touches the removed chunk 2.
    EXPECT_TRUE(queue.tickPendingTicks(region(), 10, 100, false));
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"tick 5,10,5"});
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(TileTickingQueueTest, RecordsDueTogetherAllRunAndTicksAddedMeanwhileCountFromTheirRecord) {
    const TilePos p(2, 20, 2);
    place(p);
    int rescheduled = 0;
    recorder->onTicked = [&](TileSource& source, const TilePos& at) {
        // The guard lets just the first call reschedule; the two later records would otherwise add
        // ticks of their own.
        if (rescheduled++ == 0) {
            queue.add(source, at, id(), 3); // due at 10 + 3
        }
    };
    queue.currentTick = 10;
    queue.add(region(), p, id(), 0);
    queue.add(region(), p, id(), 0);
    queue.add(region(), p, id(), 2);
    // While a record runs, the clock reads its due tick and not the 12 passed in, so the new tick
    // lands on 10 + 3 = 13 and stays queued; counted from 12 it would be 15.
    EXPECT_TRUE(queue.tickPendingTicks(region(), 12, 100, false));
    EXPECT_EQ(recorder->calls.size(), 3u);
    ASSERT_EQ(queue.getRecords().size(), 1u);
    EXPECT_EQ(queue.getRecords()[0].dueTick, 13u);

    // The limit counts the records there at the start; instant mode shows.
    bool sawInstant = false;
    recorder->onTicked = [&](TileSource&, const TilePos&) { sawInstant = queue.isInstantTicking(); };
    queue.tickAllPendingTicks(region());
    EXPECT_TRUE(sawInstant);
    EXPECT_FALSE(queue.isInstantTicking());
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(TileTickingQueueTest, RecordsComeOutByDueTick) {
    std::vector<uint64_t> order;
    recorder->onTicked = [&](TileSource&, const TilePos& at) {
        order.push_back(static_cast<uint64_t>(at.x));
    };
    const uint64_t dues[] = {9, 3, 7, 3, 1, 8, 2, 6, 5, 4, 0, 7};
    for (size_t i = 0; i < std::size(dues); ++i) {
        // x carries the due tick, so the callback can read the order back from the position, and z
        // keeps the repeated dues 3 and 7 on separate tiles.
        const TilePos p(static_cast<int>(dues[i]), 30, static_cast<int>(i));
        place(p);
        queue.add(region(), p, id(), static_cast<int32_t>(dues[i]));
    }
    queue.tickPendingTicks(region(), 100, 100, false);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(order.size(), std::size(dues));
}

TEST_F(TileTickingQueueTest, TheTagFormRoundTrips) {
    queue.currentTick = 1000;
    for (int i = 0; i < 5; ++i) {
        const TilePos p(i - 20, 10 + i, 7);
        place(p);
        // Due ticks run from 1000 to 1040 and are saved as absolute ticks, not as remaining
        // delays.
        queue.add(region(), p, static_cast<TileID>(id()), i * 10);
    }
    CompoundTag tag;
    queue.save(tag);
    const ListTag& list = tag.getList("tickList");
    ASSERT_EQ(list.size(), 5);
    const auto& first = static_cast<const CompoundTag&>(*list.get(0));
    EXPECT_EQ(first.getInt("x"), -20);
    EXPECT_EQ(first.getInt64("time"), 1000);
    EXPECT_EQ(static_cast<TileID>(first.getByte("tileID")), id());

    TileTickingQueue loaded;
    loaded.load(tag);
    // Sorting by x, which differs in each record, makes the comparison independent of the order
    // the queue keeps its records in.
    auto sorted = [](std::vector<TileTickingQueue::TickRecord> records) {
        std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        return records;
    };
    EXPECT_EQ(sorted(loaded.getRecords()), sorted(queue.getRecords()));
    EXPECT_EQ(loaded.currentTick, 0u);

    // Damaged lists: a mistyped key reads as 0, a non-compound is skipped.
    CompoundTag damaged;
    auto entries = std::make_unique<ListTag>();
    auto entry = std::make_unique<CompoundTag>();
    entry->putString("x", "no");
    entry->putInt("y", 4);
    entries->add(std::move(entry));
    entries->add(std::make_unique<IntTag>(5));
    damaged.put("tickList", std::move(entries));
    TileTickingQueue partial;
    partial.load(damaged);
    ASSERT_EQ(partial.getRecords().size(), 1u);
    // The mistyped x and the absent keys read as 0, while y keeps its 4.
    EXPECT_EQ(partial.getRecords()[0], (TileTickingQueue::TickRecord{0, 4, 0, 0, 0}));
    TileTickingQueue none;
    none.load(CompoundTag());
    EXPECT_TRUE(none.isEmpty());
}
