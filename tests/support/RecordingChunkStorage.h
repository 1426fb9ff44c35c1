#pragma once

#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A chain link standing where the chunk storage goes: it records the
// discard-batch hints and the chunks the cache above hands down, and keeps
// them when told to (as the storage keeps dirty chunks to save them).
// Everything else goes to the parent. Main thread only.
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

    bool keep = false;
    int32_t batchDepth = 0;
    int32_t offered = 0;
    int32_t offeredInBatch = 0;
    std::vector<std::unique_ptr<LevelChunk>> kept;
};
