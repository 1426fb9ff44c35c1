#pragma once

#include "Core/Math/HitResult.h"
#include "Core/Math/TilePos.h"
#include "Core/Math/UUID.h"
#include "Core/Platform/AppPlatformListener.h"
#include "util/Random.h"
#include "world/entity/EntityTypes.h"
#include "world/level/ChangeDimensionRequest.h"
#include "world/level/ChunkPos.h"
#include "world/level/LevelSettings.h"
#include "world/level/LightUpdate.h"
#include "world/level/ParticleType.h"
#include "world/level/PlayerListEntry.h"
#include "world/level/TileID.h"
#include "world/level/TileSourceListener.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/StorageStatus.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Dimension;
class AABB;
class Entity;
class EntityDamageSource;
class LevelChunk;
class LevelListener;
class LevelStorage;
class LightLayer;
class PacketSender;
class Particle;
class Player;
class PortalForcer;
class SavedDataStorage;
class SoundPlayer;
class Spawner;
class TileSource;
class Villages;
class _TickPtr;
class Mob;
class Path;

using DimensionId = int32_t;

// One open world. It owns everything that is not a chunk: the dimensions
// (and through them the chunk chains and public tile sources), the players,
// the world's settings and storage, the saved data (villages, portals), the
// natural spawner, the light queue, the clock. It is the hub of world
// events: tiles, sounds, particles, entities and chunks are announced to its
// listeners, and a host also broadcasts the matching packets through its
// packet sender.
//
// A host level (ServerLevel) advances the shared clock, spawns, sends and
// saves; a client level (MultiPlayerLevel, isClient) takes all of that from
// its host.
//
// Threads: main (user-interface) thread only. The level's jobs (spawning,
// incremental saving, light) run on the main-thread worker between frames,
// never during the tick; destroying the level drops them, with the queued
// jobs of every streaming worker.
class Level : public TileSourceListener, public AppPlatformListener {
public:
    // The level's half of the adventure-settings packet. A host keeps the
    // defaults; a client takes the host's.
    struct AdventureSettings {
        // A client level advances its clock between the host's time packets.
        bool dayCycleActive = true;
        bool noPvP = false;
        bool noPvM = false;
        // Mobs do not hurt players.
        bool noMvP = false;
        bool immutableWorld = false;
        // The two last rules only travel in the packet.
        bool rule5 = false;
        bool rule6 = true;
    };

    // 8 days of 19200 ticks: one moon cycle.
    static constexpr int32_t kDayLength = 19200;
    static constexpr int32_t kTimeCycle = 8 * kDayLength;
    static constexpr int32_t kTimePacketInterval = 256;
    static constexpr int32_t kSpawnInterval = 20;
    static constexpr double kAutosaveIntervalS = 30.0;
    static constexpr int32_t kSpawnJobPriority = 1;
    static constexpr int32_t kLightJobPriority = 1;
    static constexpr int32_t kSaveJobPriority = 2000;
    static constexpr int32_t kLightJobBoxes = 60;
    static constexpr int32_t kSaveJobTries = 30;
    // A chunk whose terrain, tile entities, entities or ticks have waited
    // this many chunk ticks is saved by the incremental saver.
    static constexpr int32_t kSaveAge = 60;
    static constexpr uint16_t kEventDestroyTile = 2001;
    static constexpr uint16_t kEventPotionSplash = 2002;
    static constexpr uint16_t kEventAllSleeping = 9800;

    // The 57 chunk offsets (dx, dz) with dx * dx + dz * dz <= 17, ordered by
    // dz, then dx, that the incremental saver picks from.
    static const std::array<ChunkPos, 57> kSaveOffsets;

    // Builds the level in this order: the adventure defaults, the random
    // generators, the villages and saved-data storage (villages loaded or
    // registered), the level data (from the storage, else from the settings),
    // the portal forcer (loaded or registered), the unique-id range of this
    // opening, the name, the biomes' snow. `storage` may be empty: a client
    // level has none, and a host without one keeps nothing.
    Level(SoundPlayer& soundPlayer, std::unique_ptr<LevelStorage> storage, const std::string& name,
          const LevelSettings& settings, bool isClient);
    // Saves (game data, dirty chunks, biomes), drops the queued jobs of the
    // streaming and main-thread workers, detaches the listeners, drops the
    // players' regions, destroys the players, the dimensions and the
    // storage, and purges the chunk pool.
    ~Level() override;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // A client level takes ticks, spawning and saving from its host.
    bool isClientSide() const { return isClient; }
    LevelData& getLevelData() { return levelData; }
    const LevelData& getLevelData() const { return levelData; }
    LevelStorage* getLevelStorage() const { return storage.get(); }
    SavedDataStorage& getSavedDataStorage() const { return *savedDataStorage; }
    PortalForcer& getPortalForcer() const { return *portalForcer; }
    Spawner& getSpawner() const { return *spawner; }
    uint32_t getSeed() const { return static_cast<uint32_t>(levelData.seed); }
    // ++nextUniqueId.
    EntityUniqueID getNewUniqueID() { return ++nextUniqueId; }

    // Dimensions.

    // The dimension of that id, made and initialised on first use; null for
    // an id that names no dimension (only 0 and 1 do).
    Dimension* createDimension(DimensionId id);
    // Null when it was not made.
    Dimension* getDimension(DimensionId id) const;

    // Listeners (not owned), in registration order; each is also added to
    // every known source, and taken out of them again.
    void addListener(LevelListener& listener);
    void removeListener(LevelListener& listener);

    // Tile-source events.

    // A public source was made: it is remembered, and every level listener it
    // lacks is appended to it.
    void onSourceCreated(TileSource& source) override;
    // It is forgotten, and the level listeners leave it.
    void onSourceDestroyed(TileSource& source) override;
    // The chunk's terrain counts as changed.
    void onTileChanged(TileSource& source, const TilePos& pos, FullTile newTile, FullTile oldTile,
                       int flags) override;

    // Entities and players (Level_entities.cpp).

    // Takes the entity into the chunk at its position (through its source)
    // and the index of its dimension, giving it a unique id when it has none,
    // and tells the listeners. Refused, and the entity destroyed, when its
    // id is indexed already, when it is a monster that the spawner does not
    // allow outside a creative world, or when its chunk is not available.
    virtual bool addEntity(std::unique_ptr<Entity> entity);
    // addEntity, then the level ticks the entity itself.
    virtual bool addGlobalEntity(std::unique_ptr<Entity> entity);
    // The level takes the player. A host gives it a row of the player list
    // and tells every player.
    virtual Player& addPlayer(std::unique_ptr<Player> player);
    // The entity leaves the level's books (its riders, the global list, the
    // dimension indexes) and the listeners are told. Nothing while the level
    // is being destroyed.
    virtual void entityRemoved(Entity& entity);
    // entityRemoved, then the level keeps the entity until the end of the
    // tick, so that code still running may touch it.
    virtual void removeEntity(std::unique_ptr<Entity>& entity);
    // Removes the entity and destroys it at once when its chunk holds it.
    void forceRemoveEntity(Entity& entity);
    // Null for -1; else the first dimension's answer, in id order.
    Entity* getEntity(EntityUniqueID id, bool includeRemoved);
    // Appends the entities of a type (or category mask) whose box overlaps
    // box, from the post-processed chunks of the dimension; the player type
    // and the bare mob category also take the overlapping players of that
    // dimension.
    void getEntitiesOfType(DimensionId dimension, EntityType type, const AABB& box,
                           std::vector<Entity*>& out);
    // The nearest player not removed in the dimension, within maxDistance
    // (any distance when it is negative); null when none.
    Player* getNearestPlayer(DimensionId dimension, float x, float y, float z, float maxDistance) const;
    // A route for the mob over its own region toward the target, or the
    // tile; null without a route (or without a region).
    std::unique_ptr<Path> findPath(Mob& mob, Entity& target, float maxDistance, bool canPassDoors,
                                   bool canOpenDoors, bool avoidWater, bool canFloat);
    std::unique_ptr<Path> findPath(Mob& mob, int x, int y, int z, float maxDistance, bool canPassDoors,
                                   bool canOpenDoors, bool avoidWater, bool canFloat);
    // The same over living, vulnerable players; sneaking and invisibility
    // shorten the reach.
    Player* getNearestAttackablePlayer(DimensionId dimension, float x, float y, float z,
                                       float maxDistance) const;
    // The host's own player when a world is opened: its saved position,
    // dimension, region, state and mount, or a respawn without a record. A
    // record whose position is not one of the world (Entity::
    // readSavedPosition) is read all the same, and the player starts at the
    // spawn; a load notice says so.
    Player& loadPlayer(std::unique_ptr<Player> player);
    // What reading the world's records found out of bounds or damaged and
    // how it was met, for the host to tell the player; the oldest 100 are
    // kept until taken. Main thread.
    void addLoadNotice(std::string notice);
    std::vector<std::string> takeLoadNotices();
    // Host: the death message to every player; the player respawns in the
    // overworld.
    void onPlayerDeath(Player& player, const EntityDamageSource& source);
    // Whether the box touches water; the flows there push the entity.
    bool checkAndHandleWater(const AABB& box, Entity& entity);
    // Host: computes the explosion, sends it to the region's dimension and
    // applies it. Nothing on a client, which applies the host's packet.
    void explode(TileSource& region, Entity* source, float x, float y, float z, float power, bool fire);
    Player* getPlayer(const std::string& name) const;
    Player* getLocalPlayer() const;
    // Queues a change of dimension for the player and runs the queue. A
    // second request while one is queued, and a request for a destination
    // that is not a dimension, are dropped (false).
    bool requestPlayerChangeDimension(Player& player, std::unique_ptr<ChangeDimensionRequest> request);
    // An entity other than a player goes through a portal: it is saved,
    // removed here and made again in the destination.
    void entityChangeDimension(Entity& entity, DimensionId to);
    void registerTemporaryPointer(_TickPtr& pointer) { temporaryPointers.insert(&pointer); }
    void unregisterTemporaryPointer(_TickPtr& pointer) { temporaryPointers.erase(&pointer); }

    // Ticking.

    // The level's tick, once per game tick (see Level.cpp for its steps).
    virtual void tick();
    // A client level ticks its indexed entities here.
    virtual void tickEntities(TileSource& source);
    virtual void updateSleepingPlayerList();
    virtual void setDifficulty(int32_t newDifficulty);
    int32_t getDifficulty() const { return difficulty; }

    // Asks for the light of one layer to be recomputed over the inclusive box
    // from..to. Ignored for sky light in a dimension without sky and when a
    // chunk of the box is unavailable through the source; absorbed by one of
    // the five newest queued boxes of the layer when it nearly fits; run at
    // once while immediateLightBudget lasts, queued otherwise. Requests
    // nested more than 49 deep are dropped, and so is the whole queue when
    // it grows beyond kMaxQueuedLightUpdates.
    virtual void updateLight(TileSource& source, const LightLayer& layer, const TilePos& from,
                             const TilePos& to);
    // After every tick: posts the light job when boxes wait and none is
    // pending.
    void updateLights();
    // The light job's work: runs up to maxBoxes queued boxes, newest first
    // (each may queue more). True when the queue is empty afterwards.
    bool processLightUpdates(int32_t maxBoxes);
    // Drops the queued boxes that would run through `source`, which is going.
    void forgetLightUpdates(const TileSource& source);

    // Chunks (Level_chunks.cpp).

    // A chunk ready for play entered the player's view: every listener is
    // told.
    virtual void onChunkLoaded(Player& player, LevelChunk& chunk);
    // A host chunk became PostProcessed: it is remembered as ready, its snow
    // brought up to date, and it is announced to every player whose region
    // sees it. The chain may tell of one chunk more than once; the repeats
    // do nothing.
    virtual void onChunkReady(LevelChunk& chunk);
    // Whether a chunk that enters a player's view is to be announced there:
    // on a host, once the level was told it is ready (a chunk finished on a
    // worker whose completion has not run yet is announced by that
    // completion); on a client, once its data came.
    bool isChunkReadyForPlayers(const LevelChunk& chunk) const;
    // A chunk leaves the chain's cache: its entities leave the level, every
    // source of the level and every player's region forgets it, and it is no
    // longer ready.
    void onChunkDiscarded(LevelChunk& chunk);

    // The clock.

    int32_t getTime() const { return levelData.time; }
    // Stores t modulo kTimeCycle.
    void setTime(int32_t t);
    // Host only: a SetTimePacket {t, the day cycle runs} to every player.
    void sendTime(int32_t t);

    // Events and effects. The broadcasts do nothing on a client level.

    void levelEvent(uint16_t eventId, const Vec3& position, int32_t data);
    // To every player, or every player but `except`.
    void broadcastLevelEvent(uint16_t eventId, const Vec3& position, int32_t data, const Player* except);
    // To the players of the entity's dimension; gives it a unique id first.
    void broadcastEntityEvent(Entity& entity, int32_t event);
    // Event 2002; bit 24 of the data marks an instant potion.
    void broadcastPotionSplash(const Vec3& position, int32_t potionValue, bool instant);
    // At the entity's feet.
    void playSound(Entity& entity, const std::string& name, float volume, float pitch);
    void playSound(float x, float y, float z, const std::string& name, float volume, float pitch);
    // The first listener's particle, or null.
    Particle* addParticle(ParticleType type, const Vec3& position, const Vec3& direction, int32_t data);
    // A fire on the neighbour towards `face` goes out with a fizz.
    void extinguishFire(TileSource& source, int32_t x, int32_t y, int32_t z, int32_t face);
    // Breaks the tile: the break event to every player, its drops, air with
    // flags 8. False for air.
    bool destroyTile(TileSource& source, const TilePos& pos);
    // The break sound and 48 terrain particles of the tile there, and of its
    // second part (beds, doors, double plants).
    void addDestroyEffects(TileSource& source, int32_t x, int32_t y, int32_t z);
    void _addDestroyEffectsAt(const TilePos& pos, FullTile tile);
    // The client's ambient tile animations around its player: 100 tries.
    void animateTick(Entity& player);
    // 0 (easy mobs) to 1, from the difficulty, the time and the moon.
    float getLocalDifficultyFactor(DimensionId dimension) const;

    // Saving.

    // The players, the level data and every dirty saved object, when there
    // is a storage. Not Ok when the level data was not written; the writes
    // of the players and saved objects are queued, and sync reports them.
    StorageStatus saveGameData();
    // Every post-processed chunk whose terrain, tile entities, entities or
    // ticks have unsaved changes, in every dimension; one whose save is on
    // its way goes once that is written. Host only.
    void saveAllDirtyChunks();
    // Saves everything (saveGameData, the biome data, the dirty chunks),
    // waits for the discarded chunks to be written and brings the storage to
    // the disk (LevelStorage::sync). Ok only when all of it reached the disk;
    // else the first failure. Main thread.
    StorageStatus saveToDisk();
    // saveToDisk, its failure logged, then the chunk pool is purged.
    void onAppSuspended() override;

    // Fields, in the order the level keeps them.

    bool isClient;
    AdventureSettings adventureSettings;
    // Entities removed during this tick; destroyed at its end.
    std::vector<std::unique_ptr<Entity>> pendingDeletion;
    // Every player of the level, in every dimension.
    std::vector<std::unique_ptr<Player>> players;
    // Host only: the multiplayer player list.
    std::unordered_map<UUID, PlayerListEntry> playerList;
    // Entities the level ticks itself; their chunks own them.
    std::vector<Entity*> globalEntities;
    // The game's sender; null until the game sets it. Not owned.
    PacketSender* packetSender = nullptr;
    // The game's first network handler; null until the game sets it.
    void* netHandler = nullptr;
    // Seeded with the world seed: the gameplay randomness of the level and
    // its jobs.
    Random random;
    // Seeded from the clock; for the tiles' animation ticks.
    Random animateRandom;
    // What the local player points at.
    HitResult hitResult;
    std::unique_ptr<Villages> villages;
    // 0 peaceful to 3 hard.
    int32_t difficulty = 0;
    SoundPlayer* soundPlayer; // not owned
    EntityUniqueID nextUniqueId = -1;
    // In registration order; not owned.
    std::vector<LevelListener*> listeners;
    // May be empty (a client level).
    std::unique_ptr<LevelStorage> storage;
    std::unique_ptr<SavedDataStorage> savedDataStorage;
    LevelData levelData;
    // The public sources, from creation to destruction; not owned.
    std::vector<TileSource*> sources;
    // A light job is queued.
    bool lightJobPending = false;
    std::unique_ptr<Spawner> spawner;
    // Made on demand; iterated in id order.
    std::map<DimensionId, std::unique_ptr<Dimension>> dimensions;
    std::unique_ptr<PortalForcer> portalForcer;
    // The post-processed chunks of a host; not owned.
    std::unordered_map<ChunkPos, LevelChunk*> readyChunks;
    // The last snow-coverage walk found no ready chunk behind the snow
    // levels of settledSnowLevels.
    bool snowCoverageSettled = false;
    std::array<int8_t, 257> settledSnowLevels{}; // a Biome::SnowLevels
    std::unordered_map<Player*, std::unique_ptr<ChangeDimensionRequest>> changeDimensionRequests;
    // Boxes waiting for the light job, oldest first. A source that goes
    // takes its boxes out, so sources must go before this queue does.
    std::vector<LightUpdate> lightUpdateQueue;
    // Requests that may still run at once; the level's tick gives back
    // kImmediateLightBudget every tick.
    int32_t immediateLightBudget = kImmediateLightBudget;
    // Clock seconds of the last saveGameData.
    double lastSaveTime = 0.0;
    // The tick's autosave; off where the game saves the level durably
    // itself, as often (PeriodicSaver).
    bool tickAutosave = true;
    // The time of day sent in the last periodic time packet.
    int32_t lastSentTime = 0;
    std::unordered_set<_TickPtr*> temporaryPointers;
    // Set when destruction begins.
    bool destroying = false;

    static constexpr int32_t kImmediateLightBudget = 100;
    static constexpr int32_t kMaxQueuedLightUpdates = 10000;
    // How deeply updateLight calls are nested right now; the 50th nested
    // call is dropped.
    static int32_t lightUpdateDepth;
    static constexpr int32_t kMaxLightUpdateDepth = 50;
    // Shared by every level of the process: the eligible ticks since the
    // last spawning job (0 to 19), and whether a save job is queued.
    static int32_t spawnTickCounter;
    static bool saveJobPending;

protected:
    // One pass over the queued dimension changes; finished ones are erased.
    void _runChangeDimensionRequests();

private:
    std::vector<std::string> loadNotices;

    void _requestLightUpdate(TileSource& source, const LightLayer& layer, const TilePos& from,
                             const TilePos& to);
    void _tickGlobalEntities();
    void _updateSnowCoverage();
    void _postSpawningJob();
    void _postSaveJob();
    void _postLightJob();
    bool _runSaveJob();
    void _removeFlaggedPlayers();
    // Answers true when the request is finished.
    bool _advanceChangeDimension(Player& player, ChangeDimensionRequest& request);
    void _savePlayer(Player& player);
    // A player chosen with `random` (in the order of `players`); null when
    // there is none.
    Player* _randomPlayer();
};
