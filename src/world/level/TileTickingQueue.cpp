/*
 * Holds delayed tile ticks in a heap and runs them as game time moves on. add turns a delay into a
 * due tick counted from currentTick; tickPendingTicks then takes the earliest records one by one
 * and calls their tile's tick, which may itself call add. _push and _pop keep every parent due no
 * later than its children, so the front is the next record to run.
 */
#include "world/level/TileTickingQueue.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cstdint>

namespace {

// Every chunk within this many tiles of a record must be available to
// schedule or run it.
constexpr int kTickArea = 8;

} // namespace

void TileTickingQueue::add(TileSource& region, const TilePos& pos, TileID tile, int32_t delay) {
    // This test comes before the delay is looked at, so it drops an immediate tick as well as a
    // queued one.
    if (!region.hasChunksAt(pos.x, pos.y, pos.z, kTickArea)) {
        return;
    }
    if (delay < 0) {
        const Tile* behaviour = Tile::tiles[tile];
        if (tile != 0 && behaviour != nullptr && region.getTile(pos) == tile) {
            behaviour->tick(region, pos.x, pos.y, pos.z, random);
        }
        return;
    }
    _push({pos.x, pos.y, pos.z, tile, currentTick + static_cast<uint64_t>(delay)});
}

bool TileTickingQueue::tickPendingTicks(TileSource& region, uint64_t untilTick, int32_t maxTicks,
                                        bool instant) {
    instantTicking = instant;
    // Fixed before the loop, so records added by the ticks below cannot lengthen the run. With
    // dues 5, 7 and 12, untilTick 10 and maxTicks 100 the limit is 3, but the loop stops at 12
    // after two records.
    const int64_t limit = std::min<int64_t>(static_cast<int64_t>(records.size()), maxTicks);
    int64_t taken = 0;
    while (!records.empty() && records.front().dueTick <= untilTick && taken < limit) {
        // Copied out before the tick runs, because an add made by that tick may reallocate
        // records.
        const TickRecord record = _pop();
        // Delays given during the tick count from this due tick, not from untilTick: a record due
        // at 5 that adds another with delay 2 makes it due at 7, which may still run in this call.
        currentTick = record.dueTick;
        const Tile* behaviour = Tile::tiles[record.tileId];
        if (record.tileId != 0 && behaviour != nullptr &&
            region.hasChunksAt(record.x, record.y, record.z, kTickArea) &&
            region.getTile(record.pos()) == record.tileId) {
            behaviour->tick(region, record.x, record.y, record.z, random);
        }
        ++taken;
    }
    currentTick = untilTick;
    instantTicking = false;
    return taken > 0;
}

void TileTickingQueue::tickAllPendingTicks(TileSource& region) {
    // One call takes no more records than were queued when it began, so it is repeated until the
    // ticks leave nothing behind.
    while (!records.empty()) {
        tickPendingTicks(region, UINT64_MAX, INT32_MAX, true);
    }
}

void TileTickingQueue::save(CompoundTag& tag) const {
    auto list = std::make_unique<ListTag>();
    for (const TickRecord& record : records) {
        auto entry = std::make_unique<CompoundTag>();
        entry->putInt("x", record.x);
        entry->putInt("y", record.y);
        entry->putInt("z", record.z);
        entry->putByte("tileID", static_cast<int8_t>(record.tileId));
        entry->putInt64("time", static_cast<int64_t>(record.dueTick));
        list->add(std::move(entry));
    }
    tag.put("tickList", std::move(list));
}

void TileTickingQueue::load(const CompoundTag& tag) {
    const ListTag& list = tag.getList("tickList");
    // Records already queued stay, and pushing one at a time restores the heap whatever order the
    // list has.
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* element = list.get(i);
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entry = static_cast<const CompoundTag&>(*element);
        _push({entry.getInt("x"), entry.getInt("y"), entry.getInt("z"),
               static_cast<TileID>(entry.getByte("tileID")), static_cast<uint64_t>(entry.getInt64("time"))});
    }
}

// The argument must not refer into records, since push_back may move the storage before it is read
// again. Pushing 6 onto dues 5, 9, 7 moves the 9 from index 1 to 3 and stops under the 5, giving
// 5, 6, 7, 9.
void TileTickingQueue::_push(const TickRecord& record) {
    size_t hole = records.size();
    records.push_back(record);
    while (hole > 0) {
        const size_t parent = (hole - 1) / 2;
        if (records[parent].dueTick <= record.dueTick) {
            break;
        }
        records[hole] = records[parent];
        hole = parent;
    }
    records[hole] = record;
}

// Needs at least one record. From dues 5, 6, 7, 9 it takes the 5, lifts the 6 to the root and puts
// the 9 in the hole at index 1, leaving 6, 9, 7.
TileTickingQueue::TickRecord TileTickingQueue::_pop() {
    const TickRecord top = records.front();
    const TickRecord last = records.back();
    records.pop_back();
    const size_t count = records.size();
    if (count == 0) {
        return top;
    }
    // The hole left by the top sinks to a leaf along the earlier-due
    // children (the right one on a tie)...
    size_t hole = 0;
    for (size_t left = 1; left < count; left = hole * 2 + 1) {
        const size_t right = left + 1;
        const size_t child = right < count && records[right].dueTick <= records[left].dueTick ? right : left;
        records[hole] = records[child];
        hole = child;
    }
    // ...and the former last record rises from there.
    while (hole > 0) {
        const size_t parent = (hole - 1) / 2;
        if (records[parent].dueTick <= last.dueTick) {
            break;
        }
        records[hole] = records[parent];
        hole = parent;
    }
    records[hole] = last;
    return top;
}
