#include "world/level/chunk/ChunkSource.h"

#include "Core/Math/Mth.h"
#include "Core/Threading/BackgroundTask.h"
#include "Core/Threading/WorkerPool.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/chunk/ChunkJobQueue.h"
#include "world/level/chunk/ChunkViewSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <utility>

namespace {

constexpr int32_t kLoadPriorityOffset = 16;
constexpr int32_t kPostProcessPriorityOffset = 32;
// Job priorities stay below the priority of a worker's drain markers, so a
// sync waits for every chunk job.
constexpr int32_t kMaxJobPriority = BackgroundTask::kClearedPriority - 1;

// The offsets whose chunks may become decoratable when a chunk loads: the
// chunk itself first, then its neighbours row by row.
constexpr ChunkPos kNeighbourhood[] = {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                       {1, 0}, {-1, 1},  {0, 1},  {1, 1}};

} // namespace

LevelChunk* ChunkSource::_newRootChunk(const ChunkPos& pos, LoadMode mode) const {
    if (mode == LoadMode::None || level == nullptr || dimension == nullptr) {
        return nullptr;
    }
    return new LevelChunk(*level, *dimension, pos);
}

LevelChunk* ChunkSource::getOrLoadChunk(const ChunkPos& pos, LoadMode mode) {
    LevelChunk* chunk = requestChunk(pos, mode);
    if (chunk == nullptr || mode != LoadMode::Deferred || (level != nullptr && level->isClientSide()) ||
        chunk->getState() != ChunkState::Unloaded) {
        return chunk;
    }
    if (WorkerPool::instance() == nullptr) {
        return chunk; // nothing can load it; it stays Unloaded
    }
    // The job's own reference keeps the chunk alive however the caller's
    // references go meanwhile. A chain without a cache counts none, so it
    // cannot be held and is not loaded.
    LevelChunk* held = requestChunk(pos, LoadMode::None);
    if (held != chunk) {
        if (held != nullptr) {
            releaseChunk(*held);
        }
        return chunk;
    }
    ChunkJobQueue::Job job;
    job.run = [this, chunk] {
        if (chunk->tryChangeState(ChunkState::Unloaded, ChunkState::Loading)) {
            loadChunk(*chunk);
        }
        return true;
    };
    job.completion = [this, chunk] {
        // True: the job held the last reference and the chunk is gone.
        if (!releaseChunk(*chunk)) {
            _onChunkLoaded(*chunk);
        }
    };
    job.priority = _jobPriority(*chunk, kLoadPriorityOffset);
    startLoadAfterWrites(
        pos, [job = std::move(job)]() mutable { ChunkJobQueue::instance().push(std::move(job)); });
    return chunk;
}

void ChunkSource::_onChunkLoaded(LevelChunk& chunk) {
    if (chunk.getState() == ChunkState::PostProcessed && level != nullptr && !level->isClientSide()) {
        level->onChunkReady(chunk);
    }
    for (const ChunkPos& offset : kNeighbourhood) {
        LevelChunk* neighbour = getExistingChunk(chunk.position + offset);
        if (neighbour != nullptr && neighbour->getState() == ChunkState::Generated) {
            _tryPostProcess(*neighbour);
        }
    }
}

void ChunkSource::_tryPostProcess(LevelChunk& chunk) {
    if (WorkerPool::instance() == nullptr) {
        return;
    }
    // Shared by the job and its completion; the completion gives the nine
    // references back on the main thread.
    auto neighbourhood = std::make_shared<ChunkViewSource>(*this, LoadMode::None);
    const TilePos margin(16, 16, 16);
    neighbourhood->move(chunk.min - margin, chunk.max + margin);
    for (const LevelChunk* cell : neighbourhood->grid.cells) {
        if (cell == nullptr || cell->getState() < ChunkState::Generated) {
            return;
        }
    }
    LevelChunk* centre = &chunk;
    ChunkJobQueue::Job job;
    job.run = [this, neighbourhood, centre] { return _runPostProcess(*neighbourhood, *centre); };
    job.completion = [this, neighbourhood, centre] {
        if (centre->getState() == ChunkState::PostProcessed && level != nullptr && !level->isClientSide()) {
            level->onChunkReady(*centre);
        }
        neighbourhood->grid.clear();
    };
    job.priority = _jobPriority(chunk, kPostProcessPriorityOffset);
    job.neighbourhood = chunk.position;
    ChunkJobQueue::instance().push(std::move(job));
}

bool ChunkSource::_runPostProcess(ChunkViewSource& neighbourhood, LevelChunk& chunk) {
    if (!chunk.tryChangeState(ChunkState::Generated, ChunkState::PostProcessing)) {
        return true; // another job decorated it, or is doing so
    }
    // A loader that left the chunk Generated without naming itself left
    // nothing to decorate.
    ChunkSource* decorator = chunk.generatorSource;
    if (decorator != nullptr && !decorator->postProcess(neighbourhood)) {
        chunk.tryChangeState(ChunkState::PostProcessing, ChunkState::Generated);
        return false;
    }
    chunk.tryChangeState(ChunkState::PostProcessing, ChunkState::PostProcessed);
    return true;
}

float ChunkSource::_getNearestPlayerDistance(const LevelChunk& chunk) const {
    if (level == nullptr) {
        return 0.0f;
    }
    const Vec3 corner = chunk.min.toVec3();
    float nearest = FLT_MAX;
    for (const std::unique_ptr<Player>& player : level->players) {
        const Vec3& pos = player->getPos();
        const float dx = pos.x - corner.x;
        const float dy = pos.y - corner.y;
        const float dz = pos.z - corner.z;
        const float squared = dx * dx + dy * dy + dz * dz;
        if (squared < nearest) {
            nearest = squared;
        }
    }
    return std::sqrt(nearest);
}

int32_t ChunkSource::_jobPriority(const LevelChunk& chunk, int32_t offset) const {
    // Without players the distance is about 1.8e19, far outside int32; a NaN
    // position counts as farthest too.
    const double limit = static_cast<double>(kMaxJobPriority - offset);
    const double distance = _getNearestPlayerDistance(chunk);
    const double clamped = distance >= 0.0 ? Mth::clamp(distance, 0.0, limit) : limit;
    return Mth::truncToInt(clamped) + offset;
}

ChunkViewGrid ChunkSource::createViewArea(const TilePos& min, const TilePos& max, LoadMode mode, bool circle,
                                          ChunkViewGrid::CellCallback addCallback,
                                          ChunkViewGrid::CellCallback removeCallback) {
    return _createViewArea(min, max, mode, circle, std::move(addCallback), std::move(removeCallback), 0);
}

ChunkViewGrid ChunkSource::createViewAreaAround(const TilePos& centre, int32_t radius, LoadMode mode,
                                                ChunkViewGrid::CellCallback addCallback, int32_t keepMargin) {
    const int32_t outer = radius + keepMargin;
    const TilePos extent(outer, outer, outer);
    return _createViewArea(centre - extent, centre + extent, mode, true, std::move(addCallback), {}, keepMargin);
}

ChunkViewGrid ChunkSource::_createViewArea(const TilePos& min, const TilePos& max, LoadMode mode, bool circle,
                                           ChunkViewGrid::CellCallback addCallback,
                                           ChunkViewGrid::CellCallback removeCallback, int32_t keepMargin) {
    return ChunkViewGrid(
        TilePos(min.x, 0, min.z), TilePos(max.x, 0, max.z),
        [this, mode](const Pos& cell) { return getOrLoadChunk(ChunkPos(cell.x, cell.z), mode); },
        [this](LevelChunk*& cell) { releaseChunk(*cell); }, circle, std::move(addCallback),
        std::move(removeCallback), keepMargin);
}
