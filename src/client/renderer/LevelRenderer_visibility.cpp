/*
 * Chooses the chunks drawn in a frame and gets stale ones meshed. setupFrame updates the camera,
 * clears the layer lists and raises frameCount, then runs one of two passes: a flood fill outwards
 * from the camera or a plain sweep over the grid. Both get their chunks through getOrCreateChunk,
 * stamp the visible ones with frameCount and fill layerLists; the flood fill also passes Dirty
 * chunks on for building. setDirty feeds that step by marking cells, and checkResort makes the
 * grid follow the camera.
 */
#include "client/renderer/LevelRenderer.h"

#include "Core/Math/AABB.h"
#include "Core/Threading/WorkerPool.h"
#include "client/Options.h"
#include "client/renderer/ChunkBuilder.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"

#include <algorithm>
#include <cmath>

namespace {

// Rows come in opposite pairs, so k ^ 1 turns a face round: 4 (-x) becomes 5 (+x). The same
// numbers index connectivity and the bits of a walk entry's directions, so reordering the rows
// breaks the flood fill.
constexpr int32_t kDirections[6][3] = {{0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};

float _distanceSq(const TilePos& centre, const Vec3& p) {
    const float dx = static_cast<float>(centre.x) - p.x;
    const float dy = static_cast<float>(centre.y) - p.y;
    const float dz = static_cast<float>(centre.z) - p.z;
    return dx * dx + dy * dy + dz * dz;
}

// The build priority: whole blocks of distance, below the workers' marker
// priority.
int32_t _priority(float distanceSq) {
    const double distance = std::sqrt(static_cast<double>(distanceSq));
    // Capped before the cast, since the root of a distanceSq still at FLT_MAX is about 1.8e19 and
    // does not fit an int32_t.
    return static_cast<int32_t>(std::min(distance, 1.0e9));
}

} // namespace

// A box is rejected once all eight corners lie on or behind one plane. A box outside the frustum
// but not wholly behind any single plane still passes, so the answer errs towards drawing.
bool LevelRenderer::isBoxInFrustum(const Frustum& frustum, const AABB& box) {
    const float x0 = box.min.x - frustum.origin.x;
    const float y0 = box.min.y - frustum.origin.y;
    const float z0 = box.min.z - frustum.origin.z;
    const float x1 = box.max.x - frustum.origin.x;
    const float y1 = box.max.y - frustum.origin.y;
    const float z1 = box.max.z - frustum.origin.z;
    for (int plane = 0; plane < 5; ++plane) {
        const auto& p = frustum.planes[static_cast<size_t>(plane)];
        bool anyInside = false;
        for (int corner = 0; corner < 8 && !anyInside; ++corner) {
            const float x = (corner & 1) != 0 ? x1 : x0;
            const float y = (corner & 2) != 0 ? y1 : y0;
            const float z = (corner & 4) != 0 ? z1 : z0;
            anyInside = p[0] * x + p[1] * y + p[2] * z + p[3] > 0.0f;
        }
        if (!anyInside) {
            return false;
        }
    }
    return true;
}

// Returns a reference to the grid's own cell or to a shared empty handle. The cell may be empty
// too, for instance outside the sphere, where no chunk is created, so callers must test the handle
// before using it.
RenderChunkHandle& LevelRenderer::getOrCreateChunk(const TilePos& pos) {
    static RenderChunkHandle none;
    RenderChunkHandle* cell = grid.getCell(pos);
    if (cell == nullptr) {
        return none;
    }
    if (*cell || !grid.isInSphere(pos)) {
        return *cell;
    }
    TileSource* region = _playerRegion();
    if (region == nullptr || region->getChunk(ChunkPos(pos.x >> 4, pos.z >> 4)) == nullptr) {
        return none;
    }
    const int32_t y = std::clamp(pos.y, 0, 127);
    // Masking rounds down for negative coordinates as well: x = -1 gives -16, where division would
    // give 0. The height can use division because the clamp has removed negatives.
    auto* chunk = new RenderChunk(TilePos(pos.x & ~15, y / 16 * 16, pos.z & ~15));
    chunk->distanceSq = _distanceSq(chunk->center, cameraPosition);
    *cell = RenderChunkHandle::adopt(chunk);
    return *cell;
}

bool LevelRenderer::isVisibleThisFrame(const TilePos& pos) {
    if (pos.y < 0 || pos.y > 127) {
        return true;
    }
    if (!grid.contains(pos)) {
        return false;
    }
    RenderChunkHandle* cell = grid.getCell(pos);
    // Both tests are needed: the flood fill also stamps chunks it has culled, with visible set to
    // false, and visible alone may be left over from an earlier frame.
    return cell != nullptr && *cell && (*cell)->visible && (*cell)->visitStamp >= frameCount;
}

void LevelRenderer::setDirty(const TilePos& min, const TilePos& max, bool immediate, bool visibilityChanged) {
    // Turns block positions into cells of 16, both ends included: blocks 15 to 16 on an axis mark
    // cells 0 and 1.
    const Bounds box(min, max, 16, false);
    for (int32_t y = box.min.y; y <= box.max.y; ++y) {
        for (int32_t z = box.min.z; z <= box.max.z; ++z) {
            for (int32_t x = box.min.x; x <= box.max.x; ++x) {
                _markCell(TilePos(x, y, z), immediate, visibilityChanged);
            }
        }
    }
}

void LevelRenderer::_markCell(const TilePos& cell, bool immediate, bool visibilityChanged) {
    if (grid.isEmpty()) {
        return;
    }
    RenderChunkHandle* handle = grid.getCellAt(cell.x, cell.y, cell.z);
    if (handle == nullptr || !*handle) {
        return;
    }
    RenderChunk& chunk = **handle;
    if (visibilityChanged) {
        chunk.needsVisibility = true;
    }
    // An urgent build runs inside the walk and holds up the frame, so immediate is honoured only
    // for a chunk seen this frame; others go through the queue.
    chunk.setDirty(immediate && isVisibleThisFrame(TilePos(cell.x * 16, cell.y * 16, cell.z * 16)));
}

void LevelRenderer::checkResort(const Vec3& camera) {
    // 256 is 16 squared: the grid stays put until the camera is more than 16 blocks from where it
    // was last centred.
    if (!_isLocalPlayerReady() || camera.distanceToSqr(recenterPosition) <= 256.0f) {
        return;
    }
    WorkerPool* pool = WorkerPool::instance();
    if (pool == nullptr) {
        _recenterGrid();
        return;
    }
    // The task does not keep the tracker alive, and does nothing if the tracker or its owner has
    // gone by the time it runs.
    std::weak_ptr<BuildTracker> weak = tracker;
    pool->pickWorker(WorkerRole::MainThread)
        .queue(
            [weak] {
                if (const std::shared_ptr<BuildTracker> held = weak.lock(); held && held->owner != nullptr) {
                    held->owner->_recenterGrid();
                }
                return true;
            },
            {}, 1);
}

void LevelRenderer::_recenterGrid() {
    if (level == nullptr || grid.isEmpty()) {
        return;
    }
    const int32_t distance = std::clamp(renderDistance, 0, kMaxRenderDistance);
    // Uses the camera as it is when this runs, which may be later than the checkResort call that
    // queued it. With distance 96 and the camera at x = 100 the grid spans 4 to 196.
    const TilePos centre(cameraPosition);
    grid.move(TilePos(centre.x - distance, centre.y - distance, centre.z - distance),
              TilePos(centre.x + distance, centre.y + distance, centre.z + distance));
    recenterPosition = cameraPosition;
}

void LevelRenderer::setupFrame(const Frustum& frustum, float partialTicks) {
    if (_renderDistanceOption() != renderDistance) {
        allChanged();
    }
    // The builders follow the local player's region: made once it has one,
    // made anew when it changed (its level or dimension did).
    TileSource* region = _playerRegion();
    ChunkSource* source = region != nullptr ? region->chunkSource : nullptr;
    if (level != nullptr && source != builderSource) {
        const bool changed = builderSource != nullptr;
        _freeBuilders();
        _fillBuilderPool();
        if (changed) {
            allChanged();
        }
    }
    Player* player = _getLocalPlayer();
    if (player != nullptr) {
        cameraPosition = player->posOld + (player->pos - player->posOld) * partialTicks;
        cameraUnderWater = player->isUnderLiquid(Material::water);
    }
    for (std::vector<RenderChunk*>& list : layerLists) {
        list.clear();
    }
    // Makes the earlier stamps stale at once, so no chunk needs its visible flag cleared. It has
    // to come before the passes, which compare stamps with it.
    ++frameCount;
    if (advancedCulling) {
        floodFillVisibility(cameraPosition, frustum, cameraUnderWater);
    } else {
        simpleVisibility(cameraPosition, frustum, cameraUnderWater);
    }
}

void LevelRenderer::_addToLayerLists(RenderChunk& chunk, float fogStartSq, bool underWater) {
    const LayerRanges& ranges = chunk.layerRanges;
    // Up to the fog start a chunk goes into the layers through Blend, beyond it into those from
    // Far on, so it is not listed in both forms. Beyond it, Blend is added only under water.
    if (chunk.distanceSq <= fogStartSq) {
        for (size_t layer = 0; layer <= static_cast<size_t>(TerrainLayer::Blend); ++layer) {
            if (ranges[layer].second > 0) {
                layerLists[layer].push_back(&chunk);
            }
        }
        return;
    }
    for (size_t layer = static_cast<size_t>(TerrainLayer::Far); layer < kTerrainLayerCount; ++layer) {
        if (ranges[layer].second > 0) {
            layerLists[layer].push_back(&chunk);
        }
    }
    const auto blend = static_cast<size_t>(TerrainLayer::Blend);
    if (underWater && ranges[blend].second > 0) {
        layerLists[blend].push_back(&chunk);
    }
}

void LevelRenderer::floodFillVisibility(const Vec3& p, const Frustum& frustum, bool underWater) {
    const TilePos c(p);
    const int32_t cellY = c.y / 16;
    walkQueue.clear();
    if (!grid.isEmpty() && grid.getCellAt(c.x >> 4, cellY, c.z >> 4) != nullptr) {
        walkQueue.push_back({0, -1, 0, &getOrCreateChunk(c)});
    } else if (!grid.isEmpty()) {
        // Outside the grid there is no starting cell, so the walk enters through a whole outer
        // layer: a camera at y = 200 seeds layer 7 through its top face, number 1.
        const int32_t layerY = c.y >= 0 ? 7 : 0;
        const int8_t entry = c.y >= 0 ? 1 : 0;
        if (layerY >= grid.bounds.min.y && layerY <= grid.bounds.max.y) {
            for (int32_t z = grid.bounds.min.z; z <= grid.bounds.max.z; ++z) {
                for (int32_t x = grid.bounds.min.x; x <= grid.bounds.max.x; ++x) {
                    const AABB box(static_cast<float>(x * 16), static_cast<float>(layerY * 16),
                                   static_cast<float>(z * 16), static_cast<float>(x * 16 + 16),
                                   static_cast<float>(layerY * 16 + 16), static_cast<float>(z * 16 + 16));
                    if (isBoxInFrustum(frustum, box)) {
                        walkQueue.push_back(
                            {1, entry, 0, &getOrCreateChunk(TilePos(x * 16, layerY * 16, z * 16))});
                    }
                }
            }
        }
    }

    // Still the fog start from before this walk; the new one is worked out at the end, from the
    // light met on the way.
    const float fogStartSq = fogStart * fogStart;
    float skySum = 0.0f;
    int32_t skyCount = 0;
    for (size_t i = 0; i < walkQueue.size(); ++i) {
        // Copied, because push_back may move the queue's storage while this entry is in use.
        const WalkEntry entry = walkQueue[i];
        RenderChunkHandle& cell = *entry.cell;
        // Several neighbours may have queued the same chunk; the first entry taken decides its
        // entry face.
        if (!cell || (cell->visible && cell->visitStamp >= frameCount)) {
            continue;
        }
        RenderChunk& chunk = *cell;
        chunk.entryFace = entry.entryFace;
        chunk.visible = true;
        chunk.visitStamp = frameCount;
        // With no free builder the chunk stays Dirty, and this frame it is neither listed nor
        // walked through.
        if (!_scheduleChunk(cell)) {
            continue;
        }
        if (chunk.hasBeenBuilt && chunk.hasGeometry()) {
            _addToLayerLists(chunk, fogStartSq, underWater);
        }
        if (chunk.origin.y / 16 == cellY) {
            skySum += chunk.skyLight;
            ++skyCount;
        }
        for (int k = 0; k < 6; ++k) {
            // A path goes on only through faces that connectivity links to the one it came in by.
            // The camera's own chunk has entry face -1 and skips this test.
            if (entry.entryFace != -1 &&
                (chunk.connectivity[static_cast<size_t>(entry.entryFace)] & 1u << k) == 0) {
                continue;
            }
            // A path that has once gone +x may not turn to -x, so it never doubles back along an
            // axis.
            if ((entry.directions & 1u << (k ^ 1)) != 0) {
                continue;
            }
            const auto directions = static_cast<uint8_t>(entry.directions | 1u << k);
            const TilePos next(chunk.center.x + 16 * kDirections[k][0],
                               chunk.center.y + 16 * kDirections[k][1],
                               chunk.center.z + 16 * kDirections[k][2]);
            if (!grid.contains(next)) {
                continue;
            }
            RenderChunkHandle& nextCell = getOrCreateChunk(next);
            if (!nextCell || nextCell->visitStamp >= frameCount) {
                continue;
            }
            RenderChunk& neighbour = *nextCell;
            neighbour.distanceSq = _distanceSq(neighbour.center, p);
            // Culled neighbours are stamped too, which spares them a second test from another
            // side.
            if (!isBoxInFrustum(frustum, neighbour.box)) {
                neighbour.visible = false;
                neighbour.visitStamp = frameCount;
                continue;
            }
            int32_t cost = entry.cost + 1;
            // Stepping into a chunk that has geometry or is not yet built can cost extra, unless
            // the way leads up. From cost 4, going down into a dark chunk without sky light at y =
            // 32 gives 4 + 1 + 2 + 3 = 10.
            if (!neighbour.isEmpty() && k != 1) {
                if (k == 0 && neighbour.origin.y < 48) {
                    cost += 2;
                }
                if (neighbour.dark && !neighbour.skyLit) {
                    cost += 3;
                }
            }
            if (cost < maxCullingSteps) {
                walkQueue.push_back(
                    {static_cast<uint16_t>(cost), static_cast<int8_t>(k ^ 1), directions, &nextCell});
            }
        }
    }
    if (skyCount > 0) {
        // Moves a tenth of the way each frame, which smooths the fog: from 5 towards an average of
        // 15 gives 6.
        cameraSkyLight += (skySum / static_cast<float>(skyCount) - cameraSkyLight) * 0.1f;
    }

    Player* player = _getLocalPlayer();
    const bool underLava = player != nullptr && player->isUnderLiquid(Material::lava);
    const bool inWater = player != nullptr && player->isUnderLiquid(Material::water);
    const float y = player != nullptr ? player->pos.y : p.y;
    // Darkness draws the fog in. With distance at 160, u is 80: full light gives b = 1, o = 1 and
    // fog from 80 to 160, while no sky light below y = 55 gives b = 0.035, o = 0.5175 and fog from
    // about 41 to 121.
    const float b = std::min(cameraSkyLight + (y < 55.0f ? 0.35f : 3.5f), 10.0f) * 0.1f;
    const float o = underLava || inWater ? 0.0f : (b + 1.0f) * 0.5f;
    const auto distance = static_cast<float>(std::clamp(renderDistance, 0, kMaxRenderDistance));
    const float u = std::clamp(distance / 2.0f, 64.0f, 128.0f);
    fogStart = u * o;
    fogEnd = distance - (u - fogStart);
    // Raised only after fogEnd is set, so the end still follows from a start of 0.
    if (underLava || inWater) {
        fogStart = std::max(fogStart, 40.0f);
    }
    const Dimension* shown =
        dimension != nullptr
            ? dimension
            : (player != nullptr && player->region != nullptr ? player->region->dimension : nullptr);
    drawSky = (shown == nullptr || !shown->noSky) && !underLava;
}

// Visits the whole grid without looking at connectivity or starting builds, and reads fogStart and
// fogEnd without changing them.
void LevelRenderer::simpleVisibility(const Vec3& p, const Frustum& frustum, bool underWater) {
    const float fogStartSq = fogStart * fogStart;
    const float fogEndSq = fogEnd * fogEnd;
    if (!grid.isEmpty()) {
        const Bounds& b = grid.bounds;
        for (int32_t y = b.min.y; y <= b.max.y; ++y) {
            for (int32_t z = b.min.z; z <= b.max.z; ++z) {
                for (int32_t x = b.min.x; x <= b.max.x; ++x) {
                    RenderChunkHandle& cell = getOrCreateChunk(TilePos(x * 16, y * 16, z * 16));
                    if (!cell || !isBoxInFrustum(frustum, cell->box)) {
                        continue;
                    }
                    RenderChunk& chunk = *cell;
                    chunk.distanceSq = _distanceSq(chunk.center, p);
                    if (chunk.distanceSq <= fogEndSq && !chunk.isEmpty()) {
                        chunk.visible = true;
                        chunk.visitStamp = frameCount;
                        if (chunk.hasBeenBuilt) {
                            _addToLayerLists(chunk, fogStartSq, underWater);
                        }
                    }
                }
            }
        }
    }
    Player* player = _getLocalPlayer();
    const Dimension* shown =
        dimension != nullptr
            ? dimension
            : (player != nullptr && player->region != nullptr ? player->region->dimension : nullptr);
    drawSky = shown == nullptr || !shown->noSky;
}

// False means that no builder was free. True lets the walk go on, even when the chunk keeps its
// present mesh because a build is running or the level chunks around it are not all there yet.
bool LevelRenderer::_scheduleChunk(RenderChunkHandle& cell) {
    RenderChunk& chunk = *cell;
    if (chunk.getState() != RenderChunk::Dirty) {
        return true;
    }
    TileSource* region = _playerRegion();
    if (region == nullptr || !region->hasChunksAt(chunk.chunkArea)) {
        return true;
    }
    if (chunk.urgent) {
        _buildChunkNow(chunk);
        return true;
    }
    const TilePos& o = chunk.origin;
    if (region->containsAnyTile(o, TilePos(o.x + 16, o.y + 16, o.z + 16))) {
        return _queueChunkBuild(cell);
    }
    chunk.setEmpty();
    return true;
}

void LevelRenderer::_buildChunkNow(RenderChunk& chunk) {
    if (chunk.getState() != RenderChunk::Dirty || mainThreadBuilder == nullptr) {
        return;
    }
    // The builder is lent to the chunk and must come back through endBuild, or the next urgent
    // build finds none.
    chunk.startBuild(std::move(mainThreadBuilder));
    chunk.builder->build(chunk, _fancy());
    mainThreadBuilder = chunk.endBuild();
    _countBuild(chunk);
}

void LevelRenderer::_countBuild(const RenderChunk& chunk) {
    const RenderChunk::BuildState state = chunk.getState();
    if (state == RenderChunk::Built || state == RenderChunk::Empty) {
        ++meshesBuilt;
    }
}

bool LevelRenderer::_queueChunkBuild(RenderChunkHandle& cell) {
    if (builderPool.empty()) {
        return false;
    }
    RenderChunk& chunk = *cell;
    std::unique_ptr<ChunkBuilder> builder = std::move(builderPool.back());
    builderPool.pop_back();
    // startBuild stores the builder even when it fails, so it has to be fetched back with
    // endBuild.
    if (!chunk.startBuild(std::move(builder))) {
        builderPool.push_back(chunk.endBuild());
        return true;
    }
    WorkerPool* pool = WorkerPool::instance();
    const bool fancy = _fancy();
    if (pool == nullptr) {
        chunk.builder->build(chunk, fancy);
        _onBuildDone(chunk);
        return true;
    }
    // The worker gets bare pointers, so this handle keeps the chunk alive even if the grid lets go
    // of it during the build.
    tracker->building.emplace(&chunk, cell);
    RenderChunk* target = &chunk;
    ChunkBuilder* lent = chunk.builder.get();
    pool->pickWorker(WorkerRole::Streaming)
        .queue(
            [target, lent, fancy] {
                lent->build(*target, fancy);
                return true;
            },
            [shared = tracker, held = cell]() mutable {
                // The renderer may have gone since the build was queued; the chunk is then still
                // closed, and the builder that endBuild returns is destroyed here.
                if (shared->owner != nullptr) {
                    shared->owner->_onBuildDone(*held);
                } else {
                    shared->building.erase(held.get());
                    held->endBuild();
                }
                held.reset();
            },
            _priority(chunk.distanceSq));
    return true;
}
