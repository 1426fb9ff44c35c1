/*
 * Runs one world from opening to closing. The constructor restores it from storage or settings,
 * tick() advances time, dimensions and players, and the destructor saves before it takes
 * everything apart. Spawning and the gradual chunk saving are queued from tick() as jobs on the
 * main-thread worker and work around a random player. Listeners and tile sources are paired
 * whichever arrives first, and sounds, particles and level events pass through the same listeners.
 * Packets go out on a host only.
 */
#include "world/level/Level.h"

#include "Core/Debug/Log.h"
#include "Core/Math/Mth.h"
#include "Core/Memory/PoolAllocator.h"
#include "Core/Platform/AppPlatform.h"
#include "Core/Threading/WorkerPool.h"
#include "Core/Timing/Timing.h"
#include "nbt/CompoundTag.h"
#include "world/entity/Entity.h"
#include "world/entity/ai/village/Villages.h"
#include "world/entity/player/Player.h"
#include "world/level/LevelListener.h"
#include "world/level/PortalForcer.h"
#include "world/level/SoundPlayer.h"
#include "world/level/Spawner.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/ChunkJobQueue.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/saveddata/SavedDataStorage.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/SavedPlayerRecords.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Chunk offsets within a rough circle: (4, 1) gives 17 and is in, (3, 3) gives 18 and is out.
// Exactly 57 offsets pass, so the bound and the array size must change together.
constexpr std::array<ChunkPos, 57> _makeSaveOffsets() {
    std::array<ChunkPos, 57> offsets{};
    size_t n = 0;
    for (int32_t dz = -4; dz <= 4; ++dz) {
        for (int32_t dx = -4; dx <= 4; ++dx) {
            if (dx * dx + dz * dz <= 17) {
                offsets[n++] = ChunkPos(dx, dz);
            }
        }
    }
    return offsets;
}

// Brings a time into 0 to kTimeCycle - 1. The second remainder handles negative input: -1 becomes
// kTimeCycle - 1. The 64-bit parameter lets callers pass a difference without overflow.
int32_t _wrapTime(int64_t t) {
    const int64_t cycle = Level::kTimeCycle;
    return static_cast<int32_t>(((t % cycle) + cycle) % cycle);
}

// Drops the queued tasks of a worker. Off its own task thread, clearing
// pauses the worker (it finishes the task it runs) and lets it run again.
void _quiesce(BackgroundWorker& worker) {
    if (worker.isOwnTaskThread() || worker.isThreaded()) {
        worker.clear();
    }
}

} // namespace

const std::array<ChunkPos, 57> Level::kSaveOffsets = _makeSaveOffsets();

int32_t Level::lightUpdateDepth = 0;
int32_t Level::spawnTickCounter = 0;
bool Level::saveJobPending = false;

Level::Level(SoundPlayer& soundPlayer, std::unique_ptr<LevelStorage> storage, const std::string& name,
             const LevelSettings& settings, bool isClient)
    : isClient(isClient), random(static_cast<uint32_t>(settings.seed)),
      animateRandom(static_cast<uint32_t>(Mth::truncToInt(Timing::getTimeS() * 1000.0))),
      soundPlayer(&soundPlayer) {
    villages = std::make_unique<Villages>(*this);
    this->storage = std::move(storage);
    savedDataStorage = std::make_unique<SavedDataStorage>(this->storage.get());
    spawner = std::make_unique<Spawner>(*this);
    portalForcer = std::make_unique<PortalForcer>(*this);

    if (!savedDataStorage->load(*villages, Villages::kId)) {
        savedDataStorage->set(Villages::kId, villages.get());
    }
    if (AppPlatform* platform = AppPlatform::instance()) {
        platform->setSleepEnabled(false);
    }
    // A client, a level without storage and a failed load all come here and start from the
    // settings. An unset spawn position is passed on as an empty optional.
    if (isClient || this->storage == nullptr || !this->storage->loadLevelData(levelData)) {
        std::optional<TilePos> spawn;
        if (!(settings.spawnPos == LevelSettings::UNSET_POS)) {
            spawn = settings.spawnPos;
        }
        levelData = LevelData(settings, name, settings.generator, spawn, settings.hasBeenLoadedInCreative);
    }
    // The forcer was made before the world's seed was known.
    portalForcer->random.setSeed(getSeed());
    if (!savedDataStorage->load(*portalForcer, PortalForcer::kId)) {
        savedDataStorage->set(PortalForcer::kId, portalForcer.get());
    }
    // Each opening hands out ids from a fresh upper half.
    const uint32_t startCount = static_cast<uint32_t>(levelData.worldStartCount);
    // A start count of 5 hands out ids from 5 * 2^32, and the next opening, once the lowered count
    // is saved, from 4 * 2^32. Unsigned arithmetic lets a count of 0 wrap instead of overflowing,
    // and keeps a negative count from spreading its sign into the id.
    nextUniqueId = static_cast<EntityUniqueID>(static_cast<uint64_t>(startCount) << 32);
    levelData.worldStartCount = static_cast<int32_t>(startCount - 1u);
    levelData.levelName = name;

    Biome::resetSnow();
    if (this->storage != nullptr) {
        Biome::loadBiomeData(*this->storage);
    }
    // Only a host generates terrain; its workers start after this.
    if (!isClient) {
        Biome::refreshBiomes(static_cast<int32_t>(getSeed()));
    }
}

// The order matters: save while players, dimensions and storage still exist, stop the workers,
// detach the listeners, and only then free players, dimensions and storage, in that order.
Level::~Level() {
    if (AppPlatform* platform = AppPlatform::instance()) {
        platform->setSleepEnabled(true);
    }
    destroying = true;
    if (const StorageStatus saved = saveGameData(); !saved.isOk()) {
        Log::write("closing: " + saved.message(), "Level");
    }
    if (storage != nullptr) {
        Biome::saveBiomeData(*storage);
    }
    // The jobs dropped below may hold chunks that would then never be
    // discarded, and their changes never stored.
    if (!isClient) {
        saveAllDirtyChunks();
    }

    WorkerPool* pool = WorkerPool::instance();
    if (pool != nullptr) {
        // Closed first, so that no job moves onto a worker cleared before it.
        ChunkJobQueue::instance().close();
        for (BackgroundWorker* worker : pool->getWorkers(WorkerRole::Streaming)) {
            _quiesce(*worker);
        }
        ChunkJobQueue::instance().reopen();
    }
    for (TileSource* source : sources) {
        for (LevelListener* listener : listeners) {
            source->removeListener(*listener);
        }
    }
    listeners.clear();
    for (const std::unique_ptr<Player>& player : players) {
        player->destroyRegion();
    }
    // The queued spawn and save jobs hold a plain pointer to this level, so none may be left in
    // the queue when it goes.
    if (pool != nullptr) {
        _quiesce(pool->pickWorker(WorkerRole::MainThread));
    }
    // A save job dropped above can no longer clear its mark.
    saveJobPending = false;

    players.clear();
    changeDimensionRequests.clear();
    // Swapped out first, so that a lookup made while a dimension is being destroyed finds an empty
    // map and not one halfway through clearing.
    std::map<DimensionId, std::unique_ptr<Dimension>> doomed;
    doomed.swap(dimensions);
    doomed.clear();
    storage.reset();
    LevelChunk::getPool().purge();
}

// Returns the existing dimension if there is one, and null if the id yields none. A new one is
// initialised before it enters the map, so getDimension() does not find it during init().
Dimension* Level::createDimension(DimensionId id) {
    if (const auto it = dimensions.find(id); it != dimensions.end()) {
        return it->second.get();
    }
    std::unique_ptr<Dimension> dimension = Dimension::createNew(id, *this);
    if (dimension == nullptr) {
        return nullptr;
    }
    dimension->init();
    return dimensions.emplace(id, std::move(dimension)).first->second.get();
}

Dimension* Level::getDimension(DimensionId id) const {
    const auto it = dimensions.find(id);
    return it != dimensions.end() ? it->second.get() : nullptr;
}

// Kept once in the level's own list, then handed to the sources that already exist. Sources made
// later receive it in onSourceCreated().
void Level::addListener(LevelListener& listener) {
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) {
        listeners.push_back(&listener);
    }
    for (TileSource* source : sources) {
        source->addListener(listener);
    }
}

void Level::removeListener(LevelListener& listener) {
    std::erase(listeners, &listener);
    for (TileSource* source : sources) {
        source->removeListener(listener);
    }
}

void Level::onSourceCreated(TileSource& source) {
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) {
        sources.push_back(&source);
    }
    for (LevelListener* listener : listeners) {
        source.addListener(*listener);
    }
}

void Level::onSourceDestroyed(TileSource& source) {
    std::erase(sources, &source);
    for (LevelListener* listener : listeners) {
        source.removeListener(*listener);
    }
}

void Level::onTileChanged(TileSource& source, const TilePos& pos, FullTile, FullTile, int) {
    // Marks the terrain as unsaved: an age of 0 or more is what saveAllDirtyChunks() looks for,
    // and _runSaveJob() waits until it reaches kSaveAge. A position without a chunk is ignored.
    if (LevelChunk* chunk = source.getChunkAt(pos)) {
        LevelChunk::markDirty(chunk->terrainAge);
    }
}

void Level::tick() {
    _tickGlobalEntities();
    immediateLightBudget = kImmediateLightBudget;

    if (!isClient && levelData.spawnMobs && !players.empty()) {
        // The counter is static and so outlives the level; it advances only while a host has
        // spawning on and a player present.
        if (++spawnTickCounter >= kSpawnInterval) {
            spawnTickCounter = 0;
            _postSpawningJob();
        }
    }
    if (!isClient) {
        const int32_t next = levelData.time + 1;
        levelData.time = _wrapTime(next);
        // The gap is wrapped so that it survives the end of the cycle: last sent at kTimeCycle -
        // 10 with the time now 5 gives 15, not a large negative number.
        if (_wrapTime(static_cast<int64_t>(levelData.time) - lastSentTime) >= kTimePacketInterval) {
            sendTime(next);
            lastSentTime = levelData.time;
        }
    }
    portalForcer->tick(levelData.time);
    for (auto& [id, dimension] : dimensions) {
        dimension->tick();
    }
    _updateSnowCoverage();
    ++levelData.currentTick;

    for (const std::unique_ptr<Player>& player : players) {
        player->requestChunksAround();
    }
    for (const std::unique_ptr<Player>& player : players) {
        player->tickWorld(static_cast<uint64_t>(levelData.currentTick));
    }
    if (!isClient) {
        _postSaveJob();
    }
    // What was parked here during the tick stays alive until the dimensions and players above are
    // done with it.
    pendingDeletion.clear();
    if (tickAutosave && Timing::getTimeS() - lastSaveTime >= kAutosaveIntervalS) {
        if (const StorageStatus saved = saveGameData(); !saved.isOk()) {
            Log::write("autosave: " + saved.message(), "Level");
        }
    }
    // Left to the end, when no loop over the players or dimensions is running that a removal or a
    // move could upset.
    _removeFlaggedPlayers();
    _runChangeDimensionRequests();
}

void Level::tickEntities(TileSource&) {}

void Level::updateSleepingPlayerList() {}

void Level::setDifficulty(int32_t) {}

void Level::_postSpawningJob() {
    WorkerPool* pool = WorkerPool::instance();
    if (pool == nullptr) {
        return;
    }
    pool->pickWorker(WorkerRole::MainThread)
        .queue(
            [this] {
                // The player is chosen when the job runs, not when it is queued, so one who left
                // in between is never touched.
                if (Player* player = _randomPlayer()) {
                    spawner->tick(*player);
                }
                return true;
            },
            {}, kSpawnJobPriority);
}

void Level::_postSaveJob() {
    WorkerPool* pool = WorkerPool::instance();
    if (saveJobPending || pool == nullptr) {
        return;
    }
    // Keeps to one save job at a time; _runSaveJob() clears the mark. It is set before queueing so
    // that it cannot overwrite the clearing done by the job.
    saveJobPending = true;
    pool->pickWorker(WorkerRole::MainThread).queue([this] { return _runSaveJob(); }, {}, kSaveJobPriority);
}

// Saves at most one chunk. Each try takes a random player and a random chunk from the circle
// around them; a chunk that is unfinished, too recently changed or refused by saveLiveChunk()
// costs one try. The early exits use break, not return, so that the pending mark is always cleared
// and tick() can queue the next job.
bool Level::_runSaveJob() {
    for (int32_t attempt = 0; attempt < kSaveJobTries; ++attempt) {
        Player* player = _randomPlayer();
        if (player == nullptr) {
            break;
        }
        Dimension* dimension = getDimension(player->getDimensionId());
        if (dimension == nullptr || player->region == nullptr) {
            break;
        }
        const ChunkPos centre(TilePos(player->getPos()));
        const ChunkPos pos = centre + kSaveOffsets[random._genRandInt32() % kSaveOffsets.size()];
        LevelChunk* chunk = player->region->getChunk(pos);
        if (chunk == nullptr || chunk->getState() < ChunkState::PostProcessed) {
            continue;
        }
        if ((chunk->terrainAge >= kSaveAge || chunk->tileEntitiesAge >= kSaveAge ||
             chunk->entitiesAge >= kSaveAge || chunk->tickQueueAge >= kSaveAge) &&
            dimension->getChunkSource().saveLiveChunk(*chunk)) {
            break;
        }
    }
    saveJobPending = false;
    return true;
}

Player* Level::_randomPlayer() {
    if (players.empty()) {
        return nullptr;
    }
    // The remainder needs a non-empty list, hence the check above.
    return players[random._genRandInt32() % players.size()].get();
}

void Level::setTime(int32_t t) {
    // Sends nothing by itself: tick() compares the new time with lastSentTime and decides when the
    // next packet goes.
    levelData.time = _wrapTime(t);
}

void Level::sendTime(int32_t t) {
    if (isClient || packetSender == nullptr) {
        return;
    }
    SetTimePacket packet(t, levelData.dayCycleStopTime < 0);
    packetSender->send(packet);
}

void Level::levelEvent(uint16_t eventId, const Vec3& position, int32_t data) {
    // An index stays valid if a listener registers another one during the call; an iterator would
    // not once the vector grows.
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->levelEvent(eventId, position, data);
    }
}

void Level::broadcastLevelEvent(uint16_t eventId, const Vec3& position, int32_t data, const Player* except) {
    if (isClient || packetSender == nullptr) {
        return;
    }
    LevelEventPacket packet(static_cast<int16_t>(eventId), position, data);
    if (except != nullptr) {
        packetSender->sendBroadcastExcept(except->owner, packet);
    } else {
        packetSender->send(packet);
    }
}

void Level::broadcastEntityEvent(Entity& entity, int32_t event) {
    if (isClient) {
        return;
    }
    // The packet names the entity by its id, so an entity still without one (-1) gets it here.
    if (entity.uniqueId == -1) {
        entity.uniqueId = getNewUniqueID();
    }
    if (Dimension* dimension = getDimension(entity.getDimensionId())) {
        EntityEventPacket packet(entity.uniqueId, static_cast<uint8_t>(event));
        dimension->sendPacketForDimension(packet, nullptr);
    }
}

void Level::broadcastPotionSplash(const Vec3& position, int32_t potionValue, bool instant) {
    // Bit 24 carries the instant flag beside the potion value: value 5 becomes 0x1000005.
    broadcastLevelEvent(kEventPotionSplash, position, instant ? potionValue | 0x1000000 : potionValue,
                        nullptr);
}

void Level::playSound(Entity& entity, const std::string& name, float volume, float pitch) {
    const Vec3& pos = entity.getPos();
    playSound(pos.x, pos.y - entity.heightOffset, pos.z, name, volume, pitch);
}

void Level::playSound(float x, float y, float z, const std::string& name, float volume, float pitch) {
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->playSound(name, x, y, z, volume, pitch);
    }
}

Particle* Level::addParticle(ParticleType type, const Vec3& position, const Vec3& direction, int32_t data) {
    for (size_t i = 0; i < listeners.size(); ++i) {
        // The first listener to return a particle ends the search, and those after it are not
        // asked. The result is null when none makes one.
        if (Particle* particle = listeners[i]->addParticle(type, position, direction, data)) {
            return particle;
        }
    }
    return nullptr;
}

void Level::extinguishFire(TileSource& source, int32_t x, int32_t y, int32_t z, int32_t face) {
    // The fire is looked for in the neighbour on the given face, not in the tile at x, y, z
    // itself.
    const TilePos pos = TilePos(x, y, z).relative(face);
    if (Tile::fire == nullptr || source.getTile(pos) != Tile::fire->id) {
        return;
    }
    const float f1 = random.nextFloat();
    const float f2 = random.nextFloat();
    playSound(pos.x + 0.5f, pos.y + 0.5f, pos.z + 0.5f, "random.fizz", 0.5f, 2.6f + (f1 - f2) * 0.8f);
    source.setTileAndData(pos.x, pos.y, pos.z, FullTile::AIR, kUpdateAll);
}

bool Level::destroyTile(TileSource& source, const TilePos& pos) {
    const FullTile tile = source.getTileAndData(pos);
    if (tile.id == 0) {
        return false;
    }
    // Id and data share one number: id 5 with data 2 gives 5 + 8192 = 8197. The event and the
    // drops come before the tile is replaced, as both use what stood there.
    broadcastLevelEvent(kEventDestroyTile, pos.center(), tile.id + tile.data * 4096, nullptr);
    if (const Tile* type = Tile::tiles[tile.id]) {
        type->spawnResources(source, pos.x, pos.y, pos.z, tile.data, 1.0f, 0);
    }
    FullTile air = FullTile::AIR;
    return source.setTileAndData(pos, air, kUpdatePassThrough);
}

void Level::_addDestroyEffectsAt(const TilePos& pos, FullTile tile) {
    const Tile* type = Tile::tiles[tile.id];
    if (tile.id == 0 || type == nullptr) {
        return;
    }
    const Tile::SoundType& sound = *type->soundType;
    soundPlayer->play(sound.breakSound, pos.x + 0.5f, pos.y + 0.5f, pos.z + 0.5f,
                      (sound.volume + 1.0f) * 0.5f, sound.pitch * 0.8f);
    const Vec3 centre = pos.center();
    const int32_t data = tile.id + tile.data * 256;
    // 4 * 3 * 4 = 48 particles. Heights start at j = 1, so they lie at 0.375, 0.625 and 0.875 of
    // the tile and the lowest quarter stays empty. Each flies away from the centre.
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 1; j < 4; ++j) {
            for (int32_t k = 0; k < 4; ++k) {
                const Vec3 p(pos.x + i * 0.25f + 0.125f, pos.y + j * 0.25f + 0.125f,
                             pos.z + k * 0.25f + 0.125f);
                addParticle(ParticleType::Terrain, p, (p - centre) * 0.2f, data);
            }
        }
    }
}

void Level::addDestroyEffects(TileSource& source, int32_t x, int32_t y, int32_t z) {
    const TilePos pos(x, y, z);
    const FullTile tile = source.getTileAndData(pos);
    if (tile.id == 0) {
        return;
    }
    _addDestroyEffectsAt(pos, tile);
    TilePos second;
    // For something made of two tiles the other half gets the same effects. It is read from the
    // world, so this must run before either half is removed.
    if (const Tile* type = Tile::tiles[tile.id];
        type != nullptr && type->getSecondPart(source, pos, second)) {
        _addDestroyEffectsAt(second, source.getTileAndData(second));
    }
}

void Level::animateTick(Entity& player) {
    TileSource* source = player.region;
    if (source == nullptr) {
        return;
    }
    const TilePos centre(player.getPos());
    for (int32_t n = 0; n < 100; ++n) {
        const int32_t a = static_cast<int32_t>(random._genRandInt32() & 15u);
        const int32_t b = static_cast<int32_t>(random._genRandInt32() & 15u);
        const int32_t c = static_cast<int32_t>(random._genRandInt32() & 15u);
        const int32_t d = static_cast<int32_t>(random._genRandInt32() & 15u);
        const int32_t e = static_cast<int32_t>(random._genRandInt32() & 15u);
        const int32_t f = static_cast<int32_t>(random._genRandInt32() & 15u);
        // Each offset is the difference of two draws from 0 to 15, so it lies between -15 and 15
        // and favours tiles near the player: 0 comes up 16 times in 256, 15 only once.
        const TilePos pos(centre.x + e - f, centre.y + c - d, centre.z + a - b);
        const TileID id = source->getTile(pos);
        if (id != 0 && Tile::tiles[id] != nullptr) {
            Tile::tiles[id]->animateTick(*source, pos.x, pos.y, pos.z, animateRandom);
        }
    }
}

// Maps difficulty, time and moon phase to 0 to 1. At full moon, from time 2 on, difficulty 2 gives
// a = 0.25, b = 0.375 + 0.25 = 0.625 and v = 1.625 * 2 = 3.25, so the result is 0.625. Difficulty
// 1 reaches at most 1.3125 and always yields 0.
float Level::getLocalDifficultyFactor(DimensionId) const {
    static constexpr float kMoonFactor[8] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f};
    if (difficulty == 0) {
        return 0.0f;
    }
    const int32_t time = levelData.time;
    const float t = static_cast<float>(time);
    // Needs a time of 0 or more, which _wrapTime() ensures for stored times; a negative one would
    // index before the table.
    const float m = kMoonFactor[(time / kDayLength) % 8];
    const float a = std::clamp(t - 0.5f, 0.0f, 1.0f) * 0.25f;
    float b = 0.5f * (difficulty == 3 ? 1.0f : 0.75f) + std::clamp(m * 0.25f, 0.0f, a);
    if (difficulty == 1) {
        b *= 0.5f;
    }
    const float v = (0.75f + a + b) * static_cast<float>(difficulty);
    if (v < 2.0f) {
        return 0.0f;
    }
    return v > 4.0f ? 1.0f : (v - 2.0f) * 0.5f;
}

// Needs storage, which saveGameData() checks before calling.
void Level::_savePlayer(Player& player) {
    if (!player.isLocalPlayer()) {
        // A joined player is kept under the key its next login looks up.
        (void)SavedPlayerRecords::save(*storage, player);
        return;
    }
    CompoundTag tag;
    // If the player cannot be saved, nothing is written and the earlier record stays.
    if (player.save(tag)) {
        storage->savePlayerTag(std::string(), &tag);
    }
}

StorageStatus Level::saveGameData() {
    StorageStatus result;
    if (storage != nullptr) {
        for (const std::unique_ptr<Player>& player : players) {
            _savePlayer(*player);
        }
        if (!storage->saveLevelData(levelData)) {
            const LevelStorageResult state = storage->getState();
            // The storage's message says what and why: "<folder>/level.dat_new:
            // No space left on device".
            result =
                StorageStatus::ioError(state.message.empty() ? "level.dat was not saved" : state.message);
        }
    }
    savedDataStorage->save();
    // Set after a failed save too, so the autosave tries again after a full interval and not on
    // the very next tick.
    lastSaveTime = Timing::getTimeS();
    return result;
}

void Level::saveAllDirtyChunks() {
    if (isClient) {
        return;
    }
    const auto dirty = [](const LevelChunk* chunk) {
        return chunk != nullptr && chunk->getState() == ChunkState::PostProcessed &&
               (chunk->terrainAge >= 0 || chunk->tileEntitiesAge >= 0 || chunk->entitiesAge >= 0 ||
                chunk->tickQueueAge >= 0);
    };
    for (auto& [id, dimension] : dimensions) {
        ChunkSource& source = dimension->getChunkSource();
        // Positions are kept instead of chunk pointers because the stored chunks may change during
        // the wait below; the second pass looks each one up and tests it again.
        std::vector<ChunkPos> refused;
        for (auto& [pos, stored] : source.getStoredChunks()) {
            if (dirty(stored.chunk.get()) && !source.saveLiveChunk(*stored.chunk)) {
                refused.push_back(pos);
            }
        }
        if (refused.empty()) {
            continue;
        }
        // A save on its way holds an older state of these: once it is
        // written, the newest goes after it.
        source.waitDiscardFinished();
        for (const ChunkPos& pos : refused) {
            const auto it = source.getStoredChunks().find(pos);
            if (it != source.getStoredChunks().end() && dirty(it->second.chunk.get())) {
                source.saveLiveChunk(*it->second.chunk);
            }
        }
    }
}

// Starts every write, waits for the chunk writes to finish, and syncs last, since a sync made
// earlier would not cover them. The sync runs even after a failure, but the first error is the one
// returned.
StorageStatus Level::saveToDisk() {
    StorageStatus result = saveGameData();
    if (storage != nullptr) {
        Biome::saveBiomeData(*storage);
    }
    if (!isClient) {
        saveAllDirtyChunks();
    }
    for (auto& [id, dimension] : dimensions) {
        dimension->getChunkSource().waitDiscardFinished();
    }
    // Saved means durable: what the sync reports covers every write above.
    if (storage != nullptr) {
        StorageStatus synced = storage->sync();
        if (result.isOk()) {
            result = std::move(synced);
        }
    }
    return result;
}

void Level::onAppSuspended() {
    // An app stopped while suspended loses nothing that this reports saved.
    if (const StorageStatus saved = saveToDisk(); !saved.isOk()) {
        Log::write("the level was not saved: " + saved.message(), "Level");
    }
    LevelChunk::getPool().purge();
}
