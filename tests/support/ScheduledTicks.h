#pragma once

#include "support/ChunkNeighborhood.h"
#include "world/entity/Entity.h"
#include "world/level/TileTickingQueue.h"
#include "world/level/chunk/LevelChunk.h"

#include <cstdint>
#include <vector>

// Game ticks for a neighbourhood: each tick runs the due scheduled ticks of
// every chunk, as the chunks' own ticks do, and optionally ticks the entities
// of the chunks (falling tiles, primed explosives).
class ScheduledTicks {
public:
    explicit ScheduledTicks(ChunkNeighborhood& world) : world(world) {}

    // Advances `ticks` game ticks.
    void run(int ticks, bool entities = false) {
        for (int i = 0; i < ticks; ++i) {
            ++now;
            for (auto& [pos, chunk] : world.chunks.chunks) {
                chunk->tickQueue.tickPendingTicks(*world.region, now, INT32_MAX, false);
            }
            if (entities) {
                tickEntities();
            }
        }
    }
    // Runs ticks until no chunk has a record left; false when some are still
    // queued after maxTicks.
    bool settle(int maxTicks) {
        for (int i = 0; i < maxTicks; ++i) {
            if (pending() == 0) {
                return true;
            }
            run(1);
        }
        return pending() == 0;
    }
    size_t pending() const {
        size_t n = 0;
        for (const auto& [pos, chunk] : world.chunks.chunks) {
            n += chunk->tickQueue.getRecords().size();
        }
        return n;
    }
    // The records queued for pos (its due ticks).
    std::vector<uint64_t> dueAt(const TilePos& pos) const {
        std::vector<uint64_t> due;
        for (const auto& [chunkPos, chunk] : world.chunks.chunks) {
            for (const TileTickingQueue::TickRecord& record : chunk->tickQueue.getRecords()) {
                if (record.pos() == pos) {
                    due.push_back(record.dueTick);
                }
            }
        }
        return due;
    }
    // The chunks' entity pass: each entity ticks (one that changes chunk
    // may tick twice), the removed ones leave the level.
    void tickEntities() {
        for (auto& [pos, chunk] : world.chunks.chunks) {
            chunk->tickEntityPass(*world.region);
        }
    }
    // The entities of the chunks of that type (0: every one).
    std::vector<Entity*> entitiesOfType(EntityType type) const {
        std::vector<Entity*> out;
        for (const auto& [pos, chunk] : world.chunks.chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                if (type == 0 || entity->getEntityTypeId() == type) {
                    out.push_back(entity.get());
                }
            }
        }
        return out;
    }

    ChunkNeighborhood& world;
    uint64_t now = 0;
};
