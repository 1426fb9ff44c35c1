#pragma once

#include "Core/Math/TilePos.h"
#include "util/Random.h"
#include "world/level/TileID.h"

#include <cstdint>
#include <vector>

class CompoundTag;
class TileSource;

// The scheduled ticks of one chunk (or of a generator step): a binary
// min-heap of records on their due tick. Records due at the same tick come
// out in heap order, not in the order they were added; the same tile may be
// queued any number of times and each record runs once.
//
// Used by the thread that owns its chunk or generator step; no lock.
class TileTickingQueue {
public:
    struct TickRecord {
        int32_t x = 0;
        int32_t y = 0;
        int32_t z = 0;
        // The tile that asked; the tick runs only while it is still there.
        TileID tileId = 0;
        uint64_t dueTick = 0;

        TilePos pos() const { return {x, y, z}; }
        bool operator==(const TickRecord&) const = default;
    };

    // Schedules a tick `delay` ticks after currentTick. Dropped unless every
    // chunk within 8 tiles is available to `region`; a negative delay ticks
    // the tile at once (when it is still there) and queues nothing.
    void add(TileSource& region, const TilePos& pos, TileID tile, int32_t delay);
    // Runs the records due by untilTick, at most min(record count at the
    // start, maxTicks) of them; a record whose area is not loaded or whose
    // tile was replaced is dropped without a tick. Ends with currentTick at
    // untilTick. True when at least one record was taken.
    bool tickPendingTicks(TileSource& region, uint64_t untilTick, int32_t maxTicks, bool instant);
    // Runs every record, due or not, in instant mode, including the ones
    // those ticks add.
    void tickAllPendingTicks(TileSource& region);

    // Puts the list "tickList" of {"x", "y", "z", "tileID", "time"} into tag,
    // in the heap's storage order. currentTick is not saved.
    void save(CompoundTag& tag) const;
    // Pushes every record of tag's "tickList"; a missing or mistyped key reads
    // as 0, an element that is not a compound is skipped.
    void load(const CompoundTag& tag);

    bool isInstantTicking() const { return instantTicking; }
    bool isEmpty() const { return records.empty(); }
    const std::vector<TickRecord>& getRecords() const { return records; }

    // The due tick of the record being run, or the tick of the last run.
    uint64_t currentTick = 0;
    // The generator handed to the tiles' ticks; the owner seeds it.
    Random random;

private:
    void _push(const TickRecord& record);
    TickRecord _pop();

    std::vector<TickRecord> records; // heap on dueTick
    bool instantTicking = false;
};
