#pragma once

#include "Core/Threading/WorkerPool.h"
#include "support/ChunkNeighborhood.h"
#include "support/MemoryLevelStorage.h"
#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "world/level/ServerLevel.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/PlayerChunkSource.h"
#include "world/level/dimension/Dimension.h"

#include <memory>

// A host level in memory with one player at (8.5, 64, 8.5) whose view of
// radius 124 + 32 tiles, about 300 chunks, is loaded (its outer ring stays
// undecorated). Needs the process-wide worker pool; main thread only.
class HostedBenchLevel {
public:
    static constexpr int32_t kViewRadius = 124;

    HostedBenchLevel()
        : level(RecordingSoundPlayer::shared(), std::make_unique<MemoryLevelStorage>(world), "Bench",
                LevelSettings()) {
        auto joining = TestPlayer::make(level, "bench", 1);
        joining->viewRadius = kViewRadius;
        joining->setPos(Vec3(8.5f, 64.0f, 8.5f));
        player = &level.addPlayer(std::move(joining));
        chain = &level.createDimension(0)->getChunkSource();
        player->prepareRegion(*chain);
        for (bool loaded = false; !loaded;) {
            WorkerPool::instance()->processMainThread();
            loaded = true;
            for (const LevelChunk* chunk : player->viewArea->grid.cells) {
                loaded = loaded && (chunk == nullptr || chunk->getState() >= ChunkState::Generated);
            }
        }
        WorkerPool::instance()->processMainThread();
    }

    MemoryWorld world;
    ServerLevel level;
    Player* player = nullptr;
    ChunkSource* chain = nullptr;
};
