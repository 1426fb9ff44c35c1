#pragma once

#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A chain link standing where the chunk storage goes: it records the
// discard-batch hints, the chunks the cache above hands down (keeping them
// when told to, as the storage keeps dirty chunks to save them), the live
// saves asked of it (marking the chunk clean, as a save does) and the waits
// for discards. Everything else goes to the parent. Main thread only.
class RecordingChunkStorage : public ChunkSource {
public:
    explicit RecordingChunkStorage(std::unique_ptr<ChunkSource> parent) : ChunkSource(std::move(parent)) {}

    void hintDiscardBatchBegin() override { ++batchDepth; }
    void hintDiscardBatchEnd() override { --batchDepth; }
    void acquireDiscarded(std::unique_ptr<LevelChunk>& chunk) override {
        ++offered;
        if (batchDepth > 0) {
            ++offeredInBatch;
        }
        if (keep) {
            kept.push_back(std::move(chunk));
        }
    }

    bool saveLiveChunk(LevelChunk& chunk) override {
        savedLive.push_back(chunk.position);
        for (int32_t* age : {&chunk.terrainAge, &chunk.tileEntitiesAge, &chunk.entitiesAge,
                             &chunk.tickQueueAge, &chunk.extraDataAge, &chunk.biomeStatesAge}) {
            *age = LevelChunk::kAgeClean;
        }
        return true;
    }
    void waitDiscardFinished() override { ++discardWaits; }

    bool keep = false;
    int32_t batchDepth = 0;
    int32_t offered = 0;
    int32_t offeredInBatch = 0;
    std::vector<std::unique_ptr<LevelChunk>> kept;
    std::vector<ChunkPos> savedLive;
    int32_t discardWaits = 0;
};
