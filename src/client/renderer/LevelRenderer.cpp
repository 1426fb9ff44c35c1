/*
 * Keeps the chunk grid, the layer lists and the chunk builders in step with the level, the
 * dimension, the options and the app's suspend and resume. Most such changes follow one path: stop
 * the builds in flight, clear the lists and the grid, purge the chunk pool, refill the builders,
 * then let allChanged lay out a new grid around the local player. The builds have to stop first,
 * because they read the old level's chunks and the tile fields that allChanged rewrites. The build
 * tracker links the renderer to work running elsewhere: it lists the chunks being built and points
 * back to the renderer until destruction. The tick eases the brightness, queues the job for
 * changed light, and runs the weather and the colour map.
 */
#include "client/renderer/LevelRenderer.h"

#include "Core/Memory/PoolAllocator.h"
#include "Core/Resources/TextureAtlas.h"
#include "Core/Threading/WorkerPool.h"
#include "Core/Timing/Timing.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/particle/ParticleEngine.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/ChunkBuilder.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/WeatherRenderer.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/EntityRenderer.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/tile/TileTessellator.h"
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"
#include "client/sound/SoundEngine.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

LevelRenderer::LevelRenderer(KubrinClient& client) : client(&client), colourMap(&client) {
    _init();
}

LevelRenderer::LevelRenderer(NoClient) : client(nullptr), colourMap(nullptr) {
    _init();
}

void LevelRenderer::_init() {
    // No real camera is within 16 blocks of this position, so the first checkResort re-centres the
    // grid.
    recenterPosition = Vec3(FLT_MAX, FLT_MAX, FLT_MAX);
    tracker = std::make_shared<BuildTracker>();
    tracker->owner = this;
    RenderChunk::initMaterials();
    creationTime = Timing::getTimeS();
    _initSkyAndOverlays();
}

// The builds are ended while the tracker still names this renderer as owner. Clearing the owner
// afterwards turns a brightness job still waiting in a queue into a no-op.
LevelRenderer::~LevelRenderer() {
    _freeBuilders();
    if (level != nullptr) {
        _leaveDispatchers(*level);
    }
    tracker->owner = nullptr;
    _clearGrid();
}

Player* LevelRenderer::_getLocalPlayer() const {
    return client != nullptr ? client->getLocalPlayer() : nullptr;
}

bool LevelRenderer::_isLocalPlayerReady() const {
    const auto* local = dynamic_cast<const LocalPlayer*>(_getLocalPlayer());
    return local != nullptr && local->loadingState == 4;
}

Options* LevelRenderer::_getOptions() const {
    return client != nullptr ? &client->getOptions() : nullptr;
}

SoundPlayer* LevelRenderer::_getSoundPlayer() const {
    return client != nullptr ? &client->getSoundPlayer() : nullptr;
}

ParticleEngine* LevelRenderer::_getParticleEngine() const {
    return client != nullptr ? client->getParticleEngine() : nullptr;
}

// Without options the graphics count as fancy, while the render distance falls back to 0.
bool LevelRenderer::_fancy() const {
    const Options* options = _getOptions();
    return options == nullptr || options->fancyGraphics;
}

int32_t LevelRenderer::_renderDistanceOption() const {
    const Options* options = _getOptions();
    return options != nullptr ? options->renderDistance : 0;
}

TileSource* LevelRenderer::_playerRegion() const {
    Player* player = _getLocalPlayer();
    return player != nullptr ? player->region : nullptr;
}

size_t LevelRenderer::getBuildsInFlight() const {
    return tracker->building.size();
}

void LevelRenderer::tick() {
    ++tickCount;
    if (level == nullptr) {
        return;
    }
    _queueBrightnessJob();
    Player* player = _getLocalPlayer();
    Dimension* frameDimension = _frameDimension();
    brightnessOld = brightness;
    if (player != nullptr && player->region != nullptr && frameDimension != nullptr) {
        // The clamp keeps the light a valid index into the brightness ramp.
        const int32_t light = std::clamp(
            static_cast<int32_t>(player->region->getRawBrightness(TilePos(player->pos), true)), 0, 15);
        const float k = static_cast<float>(std::clamp(renderDistance, 0, kMaxRenderDistance)) / 192.0f;
        // A larger render distance pulls the target towards 1, and each tick covers a tenth of the
        // gap. At distance 96, k is 0.5, so a ramp value of 0.2 gives a target of 0.6, and a
        // brightness of 0.5 moves to 0.51.
        const float target = (1.0f - k) * frameDimension->brightnessRamp[static_cast<size_t>(light)] + k;
        brightness += (target - brightness) * 0.1f;
    }
    _tickWeather();
    TextureManager* textures = client != nullptr ? client->getTextures() : nullptr;
    // The texture manager may not exist in the first ticks, so the target is looked up each tick
    // until it is found.
    if (colourMap.target == nullptr && textures != nullptr) {
        colourMap.target = &textures->getDynamicTexture(2);
        colourMap.refresh();
        if (!colourMap.target->image.isEmpty()) {
            colourMap.target->upload();
        }
    }
    if (colourMap.target != nullptr && ++colourMap.tickCount % 20 != 0) {
        colourMap.refresh();
    }
}

void LevelRenderer::_queueBrightnessJob() {
    WorkerPool* pool = WorkerPool::instance();
    if (pool != nullptr && static_cast<int32_t>(pool->getBudgetMode()) != 1) {
        // The job holds the tracker weakly, so it neither keeps it alive nor touches a destroyed
        // renderer. When the tracker or its owner is gone it returns true, which reports it as
        // done.
        std::weak_ptr<BuildTracker> weak = tracker;
        pool->pickWorker(WorkerRole::MainThread)
            .queue(
                [weak] {
                    if (const std::shared_ptr<BuildTracker> held = weak.lock();
                        held && held->owner != nullptr) {
                        return held->owner->processBrightnessChanges();
                    }
                    return true;
                },
                {}, 1);
    }
}

// Passing the current level does nothing, and null leaves the renderer empty. The dimension stays
// null until onDimensionChanged supplies one, and queued light changes are dropped because their
// positions belong to the old level.
void LevelRenderer::setLevel(Level* newLevel) {
    if (newLevel == level) {
        return;
    }
    recenterPosition = Vec3(FLT_MAX, FLT_MAX, FLT_MAX);
    // The builds in flight read the old level's chunks: they end first.
    _freeBuilders();
    if (level != nullptr) {
        level->removeListener(*this);
        _leaveDispatchers(*level);
    }
    _clearGrid();
    brightnessChanges.clear();
    frameEntities.clear();
    resetClouds();
    RenderChunk::getPool().purge();
    level = newLevel;
    dimension = nullptr;
    if (level != nullptr) {
        _fillBuilderPool();
        if (client != nullptr) {
            EntityRenderDispatcher::getInstance().level = level;
        }
        level->addListener(*this);
        allChanged();
    }
}

void LevelRenderer::_leaveDispatchers(Level& old) {
    // The frames hand the dispatchers the level, its camera and region:
    // none of them may outlive the level.
    if (EntityRenderDispatcher* entities = EntityRenderer::entityRenderDispatcher) {
        // Only a dispatcher that still points at the old level is reset, so one already handed
        // another level keeps it.
        if (entities->level == &old) {
            entities->level = nullptr;
            entities->camera = nullptr;
        }
    }
    TileEntityRenderDispatcher& tiles = TileEntityRenderDispatcher::getInstance();
    if (tiles.level == &old) {
        tiles.setLevel(nullptr);
        tiles.camera = nullptr;
        tiles.region = nullptr;
    }
}

// Without reset only the dimension pointer changes. With reset and the same dimension the builders
// are kept, since _fillBuilderPool returns early while they exist, but allChanged still lays out a
// new grid.
void LevelRenderer::onDimensionChanged(Dimension* newDimension, TileSource* region, bool reset) {
    if (newDimension != dimension && reset) {
        _freeBuilders();
        _clearGrid();
        frameEntities.clear();
        resetClouds();
        RenderChunk::getPool().purge();
    }
    dimension = newDimension;
    if (newDimension != nullptr && region != nullptr && reset) {
        _fillBuilderPool();
        allChanged();
    }
}

void LevelRenderer::allChanged() {
    // Builds read the tiles' graphics-mode fields written below.
    _cancelBuilds();
    _clearGrid();
    frameCount = 0;
    RenderChunk::getPool().purge();
    const Options* options = _getOptions();
    const bool fancy = _fancy();
    const bool second = options != nullptr && options->secondGraphicsFlag;
    for (Tile* tile : Tile::tiles) {
        if (tile != nullptr) {
            tile->onGraphicsModeChanged(fancy, second);
        }
    }
    renderDistance = _renderDistanceOption();
    // The grid of a hand-edited distance would not fit in memory.
    const int32_t distance = std::clamp(renderDistance, 0, kMaxRenderDistance);
    // Half the distance, held within 64 to 96: a distance of 96 gives 64, 160 gives 80 and 256
    // gives 96.
    fogStart = static_cast<float>(std::clamp(distance / 2, 64, 96));
    // The distance times 0.7071, in 16-block chunks rounded up, with three steps for each. A
    // distance of 160 gives 7.07, rounded to 8, so 24 steps.
    maxCullingSteps =
        3 * static_cast<int32_t>(std::ceil(static_cast<float>(distance) * 0.70710677f * 0.0625f));
    Player* player = _getLocalPlayer();
    // Without a level or a local player the grid stays empty and recenterPosition keeps its value.
    if (level != nullptr && player != nullptr) {
        const Vec3 camera = player->pos;
        grid = RenderChunkGrid(TilePos(camera), distance);
        recenterPosition = camera;
    }
}

// The layer lists hold plain pointers to chunks and the walk queue holds pointers to grid cells,
// so both must be emptied whenever the grid goes.
void LevelRenderer::_clearGrid() {
    for (std::vector<RenderChunk*>& list : layerLists) {
        list.clear();
    }
    walkQueue.clear();
    grid.clear();
}

// The main-thread builder doubles as the mark that the pool is filled, so repeated calls add
// nothing. With 3 streaming workers the pool gets 30 builders; without a worker pool only the
// main-thread builder is made. Nothing happens until the local player has a region.
void LevelRenderer::_fillBuilderPool() {
    TileSource* region = _playerRegion();
    if (region == nullptr || mainThreadBuilder != nullptr) {
        return;
    }
    if (WorkerPool* pool = WorkerPool::instance()) {
        const size_t workers = pool->getWorkers(WorkerRole::Streaming).size();
        for (size_t i = 0; i < workers * kBuildersPerWorker; ++i) {
            builderPool.push_back(
                std::make_unique<ChunkBuilder>(*region->chunkSource, nullptr, builderGeneration));
        }
    }
    mainThreadBuilder =
        std::make_unique<ChunkBuilder>(*region->chunkSource, &Tessellator::instance, builderGeneration);
    builderSource = region->chunkSource;
}

void LevelRenderer::_freeBuilders() {
    // A builder that comes back later is of an older generation and is
    // deleted by its completion instead of rejoining the pool.
    ++builderGeneration;
    _cancelBuilds();
    builderPool.clear();
    // Besides freeing the builder, this lets the next _fillBuilderPool run again.
    mainThreadBuilder.reset();
    builderSource = nullptr;
}

// Marks the chunks first and runs the completions second, because _onBuildDone erases entries from
// the map that the first loop walks. A chunk no longer in the Building state is left as it is, but
// its completion is still waited for.
void LevelRenderer::_cancelBuilds() {
    if (!tracker->building.empty()) {
        for (auto& [chunk, held] : tracker->building) {
            chunk->tryChangeState(RenderChunk::Building, RenderChunk::Cancelled);
        }
        if (WorkerPool* pool = WorkerPool::instance()) {
            for (BackgroundWorker* worker : pool->getWorkers(WorkerRole::Streaming)) {
                worker->sync();
                if (tracker->building.empty()) {
                    break;
                }
            }
        }
    }
}

// Without a returned builder there is nothing to count or to pool. A builder of an older
// generation is destroyed on return: one of generation 3 does not rejoin once the renderer is at
// 4.
void LevelRenderer::_onBuildDone(RenderChunk& chunk) {
    tracker->building.erase(&chunk);
    std::unique_ptr<ChunkBuilder> builder = chunk.endBuild();
    if (builder != nullptr) {
        _countBuild(chunk);
    }
    if (builder != nullptr && builder->generation == builderGeneration) {
        builderPool.push_back(std::move(builder));
    }
}

void LevelRenderer::onLowMemory() {
    // The shared tessellator may hold a batch of the frame's; only the
    // pooled builders' storage goes.
    for (std::unique_ptr<ChunkBuilder>& builder : builderPool) {
        builder->releaseTessellatorStorage();
    }
}

// The builds end first so that none can install a mesh after the cells are reset. The cells
// themselves stay but count as unbuilt, and the layer lists are emptied because their chunks no
// longer have meshes to draw.
void LevelRenderer::onAppSuspended() {
    _freeBuilders();
    for (RenderChunkHandle& cell : grid.cells) {
        if (cell) {
            cell->visible = false;
            cell->hasBeenBuilt = false;
            cell->skyLit = false;
            cell->firstBuildTime = 0.0;
            cell->mesh.reset();
        }
    }
    for (std::vector<RenderChunk*>& list : layerLists) {
        list.clear();
    }
    releaseSkyAndShadowMeshes();
    RenderChunk::getPool().purge();
}

// Restores what the suspend released: the sky and shadow meshes, then the builders, then a new
// grid through allChanged. With no level, allChanged still passes the graphics mode to the tiles
// but makes no grid.
void LevelRenderer::onAppResumed() {
    buildSkyAndShadowMeshes();
    cloudMesh.reset();
    if (level != nullptr) {
        _fillBuilderPool();
    }
    allChanged();
}

float LevelRenderer::getSkyBrightnessFactor() const {
    const Player* player = _getLocalPlayer();
    const float y = player != nullptr ? player->pos.y : 0.0f;
    // With a smoothed sky light of 8, a player at height 40 gets 0.835, while one at 64 reaches
    // the cap of 10 and gets 1.0. Without a player the height counts as 0, so the smaller offset
    // applies.
    return std::min(cameraSkyLight + (y < 55.0f ? 0.35f : 3.5f), 10.0f) * 0.1f;
}
