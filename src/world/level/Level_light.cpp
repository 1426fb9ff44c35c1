/*
 * Collects light changes as boxes and works them off later. updateLight passes a change on if its
 * chunks are there; it is then merged into a recent box, run at once while a budget lasts, or
 * queued. updateLights posts a main-thread job that takes the newest boxes first, unless one is
 * marked pending.
 */
#include "world/level/Level.h"

#include "Core/Threading/WorkerPool.h"
#include "world/level/Bounds.h"
#include "world/level/LightLayer.h"
#include "world/level/LightUpdate.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <algorithm>

void Level::updateLight(TileSource& source, const LightLayer& layer, const TilePos& from, const TilePos& to) {
    if (source.dimension->noSky && layer == LightLayer::Sky) {
        return;
    }
    // Running a box may lead back here, so the depth is bounded. At the limit the request is
    // dropped and the counter restored, as the decrement below is skipped.
    if (++lightUpdateDepth == kMaxLightUpdateDepth) {
        lightUpdateDepth = kMaxLightUpdateDepth - 1;
        return;
    }
    if (source.hasChunksAt(Bounds(TilePos(from.x, 0, from.z), TilePos(to.x, 127, to.z), 16, true))) {
        _requestLightUpdate(source, layer, from, to);
    }
    --lightUpdateDepth;
}

void Level::_requestLightUpdate(TileSource& source, const LightLayer& layer, const TilePos& from,
                                const TilePos& to) {
    const size_t newest = lightUpdateQueue.size();
    // Tries the five newest boxes. The corners are copied afresh each round because
    // expandToContain can change them even when it refuses.
    for (size_t i = 0; i < std::min<size_t>(5, newest); ++i) {
        LightUpdate& queued = lightUpdateQueue[newest - 1 - i];
        TilePos low = from;
        TilePos high = to;
        if (queued.layer == &layer && queued.expandToContain(low, high)) {
            return;
        }
    }
    LightUpdate box(layer, source, from, to);
    if (immediateLightBudget > 0) {
        --immediateLightBudget;
        box.update();
    } else {
        lightUpdateQueue.push_back(box);
    }
    // Past the limit the whole backlog is dropped, not just its oldest part.
    if (lightUpdateQueue.size() > static_cast<size_t>(kMaxQueuedLightUpdates)) {
        lightUpdateQueue.clear();
    }
}

bool Level::processLightUpdates(int32_t maxBoxes) {
    for (int32_t i = 0; i < maxBoxes && !lightUpdateQueue.empty(); ++i) {
        // Copied and popped before it runs, since update may add boxes and move the queue's
        // storage.
        LightUpdate box = lightUpdateQueue.back();
        lightUpdateQueue.pop_back();
        box.update();
    }
    return lightUpdateQueue.empty();
}

void Level::forgetLightUpdates(const TileSource& source) {
    std::erase_if(lightUpdateQueue, [&](const LightUpdate& box) { return box.source == &source; });
}

void Level::updateLights() {
    if (lightUpdateQueue.empty() || lightJobPending) {
        return;
    }
    _postLightJob();
}

void Level::_postLightJob() {
    WorkerPool* pool = WorkerPool::instance();
    if (pool == nullptr) {
        return;
    }
    lightJobPending = true;
    // Both exits clear the mark, so updateLights may post a second job while
    // this one runs again; both drain the same queue.
    pool->pickWorker(WorkerRole::MainThread)
        .queue(
            [this] {
                const bool done = processLightUpdates(kLightJobBoxes);
                lightJobPending = false;
                return done;
            },
            {}, kLightJobPriority);
}
