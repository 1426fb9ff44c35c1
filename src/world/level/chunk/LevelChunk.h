#pragma once

#include "Core/Math/AABB.h"
#include "Core/Math/TilePos.h"
#include "world/entity/EntityLink.h"
#include "world/entity/EntityTypes.h"
#include "world/level/Brightness.h"
#include "world/level/ChunkPos.h"
#include "world/level/ChunkTilePos.h"
#include "world/level/TileID.h"
#include "world/level/TileTickingQueue.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/storage/StorageStatus.h"
#include "world/level/tile/Tile.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class Biome;
class Dimension;
class Entity;
struct DBChunkRecords;
class IDataInput;
class IDataOutput;
class Level;
class LightLayer;
class Player;
class PoolAllocator;
class TileEntity;
class TileSource;

constexpr int kChunkWidth = 16;
constexpr int kChunkHeight = 128;
constexpr int kChunkTileCount = kChunkWidth * kChunkWidth * kChunkHeight; // 32768
constexpr int kChunkColumnCount = kChunkWidth * kChunkWidth;              // 256

// One 4-bit value per tile of a chunk, by tile index: byte i >> 1, the low
// nibble for even indices (even y), the high nibble for odd ones.
struct NibbleArray {
    std::array<uint8_t, kChunkTileCount / 2> bytes;

    uint8_t get(int index) const {
        return static_cast<uint8_t>(bytes[index >> 1] >> ((index & 1) << 2) & 15);
    }
    void set(int index, uint8_t value) {
        uint8_t& b = bytes[index >> 1];
        const int shift = (index & 1) << 2;
        b = static_cast<uint8_t>((b & ~(15 << shift)) | (value & 15) << shift);
    }
    // set, returning the value it replaced.
    uint8_t exchange(int index, uint8_t value) {
        uint8_t& b = bytes[index >> 1];
        const int shift = (index & 1) << 2;
        const uint8_t old = b;
        b = static_cast<uint8_t>((old & ~(15 << shift)) | (value & 15) << shift);
        return static_cast<uint8_t>(old >> shift & 15);
    }
};

// The per-column record of a chunk: the biome id, then the grass colour.
struct ChunkColumn {
    uint8_t biome;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};
static_assert(sizeof(ChunkColumn) == 4);

// 16 x 128 x 16 tiles with their data, light, heights, biomes, tile entities
// and entities.
//
// Threads: a chunk is filled by one thread at a time (a worker while it is
// generated or loaded) and used by the user-interface thread once its state
// is PostProcessed. `state` moves only by compare-and-exchange; `lightMutex`
// guards `pendingLight`, which generation workers may append to.
//
// Chunks live in blocks of one process-wide pool (see getPool); `new` and
// `delete` of a LevelChunk go through it, so a std::unique_ptr<LevelChunk>
// returns the block on destruction.
class LevelChunk {
public:
    // The six unsaved-age counters: the ticks since the first unsaved change
    // of each record kind. kAgeClean means saved; kAgeSaveNow asks for a save
    // at the next chance and stays until the save resets it.
    static constexpr int32_t kAgeClean = INT32_MIN;
    static constexpr int32_t kAgeSaveNow = INT32_MAX;
    static constexpr int16_t kRainHeightUnknown = -999;

    // x << 11 | z << 7 | y: a column's 128 tiles are contiguous, y fastest.
    static constexpr int tileIndex(int x, int y, int z) { return x << 11 | z << 7 | y; }
    static constexpr int tileIndex(const ChunkTilePos& p) { return tileIndex(p.x, p.y, p.z); }
    static constexpr int columnIndex(int x, int z) { return z << 4 | x; }

    LevelChunk(Level& level, Dimension& dimension, const ChunkPos& position);
    ~LevelChunk();
    LevelChunk(const LevelChunk&) = delete;
    LevelChunk& operator=(const LevelChunk&) = delete;

    // Blocks of the chunk pool, zero-filled; throws std::bad_alloc when the
    // heap is exhausted, as any `new` does.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
    // The pool of chunk-sized blocks, made during static initialisation.
    static PoolAllocator& getPool();

    ChunkState getState() const { return state.load(std::memory_order_acquire); }
    // Moves the state from `expected` to `desired`; false (nothing changes)
    // when the chunk was not in `expected`.
    bool tryChangeState(ChunkState expected, ChunkState desired) {
        return state.compare_exchange_strong(expected, desired, std::memory_order_acq_rel);
    }

    FullTile getTileAndData(const ChunkTilePos& pos) const {
        const int i = tileIndex(pos);
        return {tiles[i], data.get(i)};
    }
    TileID getTile(const ChunkTilePos& pos) const { return tiles[tileIndex(pos)]; }
    uint8_t getData(const ChunkTilePos& pos) const { return data.get(tileIndex(pos)); }

    // Stores a tile and runs its removal and placement steps (tile entities,
    // heights, light, the tiles' onRemove and onPlace); `notify` (may be
    // null) is the source that tells listeners and neighbours. Returns the
    // previous tile; setting the same tile does nothing at all, and a change
    // of the data alone touches no light, height or behaviour.
    FullTile setTileAndData(const ChunkTilePos& pos, FullTile tile, TileSource* notify) {
        return setTileAndDataAt(tileIndex(pos), tile, notify);
    }
    // setTileAndData by tile index (0..32767).
    FullTile setTileAndDataAt(int index, FullTile tile, TileSource* notify) {
        const TileID oldId = tiles[index];
        // A change of id with removal or placement work goes out of line;
        // only the writes without any stay here.
        if (oldId != tile.id && (notify != nullptr || (Tile::plain[oldId] & Tile::plain[tile.id]) == 0)) {
            return _replaceTile(index, tile, notify);
        }
        if (oldId == tile.id && data.get(index) == tile.data) {
            return tile;
        }
        _forgetRainHeight(index);
        const uint8_t oldData = data.exchange(index, tile.data);
        tiles[index] = tile.id;
        markDirty(terrainAge);
        return {oldId, oldData};
    }

    // setTileAndDataAt for a write with no removal or placement work (the
    // same id, or two plain ones); `data` below 16. True when the tile
    // changed.
    bool writePlainTile(int index, TileID id, uint8_t data) {
        uint8_t& b = this->data.bytes[index >> 1];
        const int shift = (index & 1) << 2;
        const uint8_t old = b;
        if (tiles[index] == id && (old >> shift & 15) == data) {
            return false;
        }
        _forgetRainHeight(index);
        b = static_cast<uint8_t>((old & ~(15 << shift)) | data << shift);
        tiles[index] = id;
        markDirty(terrainAge);
        return true;
    }

    // Entities standing in the chunk; the chunk owns them.
    void addEntity(std::unique_ptr<Entity> entity);
    // The entity taken out (the last one moves into its slot), or empty when
    // the chunk does not hold it.
    std::unique_ptr<Entity> removeEntity(Entity& entity);
    // Appends the entities other than `except` whose box strictly overlaps box.
    void getEntities(const Entity* except, const AABB& box, std::vector<Entity*>& out) const;
    // Appends the entities of a type (or of every bit of a category mask)
    // whose box strictly overlaps box.
    void getEntitiesOfType(EntityType type, const AABB& box, std::vector<Entity*>& out) const;

    // Keeps a tile entity under its position in this chunk; when that tile
    // has one already, the new one is destroyed and the old one stays.
    void addTileEntity(std::unique_ptr<TileEntity> tileEntity);
    // The tile entity at pos, removed or not; null when there is none.
    TileEntity* getTileEntity(const ChunkTilePos& pos) const;

    // 0 removes the value. The age changes only when the map does.
    void setExtraData(const ChunkTilePos& pos, uint16_t value);
    uint16_t getExtraData(const ChunkTilePos& pos) const;

    // Writes the biome id of column (x, z) and keeps the biome's snow-level
    // entry: added at 0 for a biome that can hold snow, removed otherwise.
    void setBiome(const Biome& biome, int x, int z);
    // The column's biome; Plains when its id names none.
    const Biome& getBiome(int x, int z) const;
    // After the column records were loaded: ids that name no biome become
    // Plains, and biomeStates is rebuilt from the columns.
    void rebuildBiomeStates();
    // True in dimension 0 when some biome's snow level differs from its
    // biome's current accumulation.
    bool needsBiomeStateUpdate() const;
    // Lays the chunk's snow again through `source` and brings every
    // biome-state entry to its biome's current snow level; biomeStatesAge
    // counts the change. True.
    bool updateBiomeStates(TileSource& source);

    // Ticking (LevelChunk_tick.cpp), on the user-interface thread.

    // The chunk's work in one level tick, through the player's source and
    // level: the first tick populates a fresh chunk (when its eight
    // neighbours are available) and runs its due scheduled ticks; the next
    // one reads the stored entities; later ticks run the random ticks, up to
    // kMaxScheduledTicks scheduled ticks and the entity housekeeping (a
    // client level runs none of these), then the tile entities, and the
    // unsaved ages grow. lastTick becomes currentTick.
    void tick(Player& player, uint64_t currentTick);
    // Lightning, ice and snow at random columns, then kRandomTicks tile
    // ticks at random positions.
    void randomTick(Player& player);
    // The two host steps of an ordinary tick after the random ticks: at most
    // kMaxScheduledTicks of the scheduled ticks due by currentTick; the
    // entities' housekeeping (removed ones to the level, the others ticked,
    // their moves noted, their changed data and movement sent).
    void tickScheduled(TileSource& source, uint64_t currentTick);
    void tickEntityPass(TileSource& source);
    // Marks the entity record changed when an entity it holds stands
    // elsewhere than when the chunk last looked: one that moved inside the
    // chunk, by any means, is saved where it went.
    void noteEntityMoves();
    void tickTileEntities(TileSource& source);
    // Reads one stored entity (and the chain of entities it rides) into the
    // level, appending its riding links. False when the bytes hold no
    // readable compound. One whose saved position is no position of the
    // world is dropped: counted in dropped, and the first such position
    // described in why.
    bool loadEntity(TileSource& source, IDataInput& in, std::vector<EntityLink>& links, int32_t& dropped,
                    std::string& why);

    static constexpr int32_t kMaxScheduledTicks = 100;
    static constexpr int32_t kRandomTicks = 20;
    static constexpr uint32_t kRandomTickSeed = 42184323;
    // The random-tick value shared by every chunk of the process; advanced as
    // v * 3 + 1013904223 at each draw. User-interface thread only.
    static uint32_t randomTickValue;

    // Heights and light (LevelChunk_light.cpp).
    Brightness getBrightness(const LightLayer& layer, const ChunkTilePos& pos) const;
    void setBrightness(const LightLayer& layer, const ChunkTilePos& pos, Brightness value);
    // max(block light, sky light - skyDarken), never below 0.
    Brightness getRawBrightness(const ChunkTilePos& pos, Brightness skyDarken) const;
    // Rebuilds every column's height and, under a sky, its top sky light;
    // forgets the rain heights. Used after generation or a full load.
    void recalcHeightmap();
    // Recomputes column (x, z) after a change at y, filling its sky light;
    // with `notify` it also tells listeners and asks for sky light updates.
    void recalcHeight(int x, int z, int y, TileSource* notify);
    // Asks for sky light along the height steps between column (x, z) and
    // its four neighbours.
    void lightGaps(TileSource& region, int x, int z);
    // Remembers a world position whose block light is computed once the
    // chunk is finished. Any thread.
    void queueLightUpdate(const TilePos& pos);
    // Lights a finished chunk: the queued block light, then every column's
    // sky light.
    void updateLighting(TileSource& region);
    // The y above the highest tile at or below pos.y that blocks motion (or,
    // with includeWater, is water), leaves excepted; 0 when that tile is at
    // y 1 or nothing counts. y 0 is never examined.
    uint8_t getTopSolidBlock(const ChunkTilePos& pos, bool includeWater) const;
    // The world position just above column (x, z)'s highest tile that stops
    // rain; y is -1 when nothing does. Computed on demand and remembered.
    TilePos getTopRainTilePos(int x, int z);

    // Record loaders (LevelChunk_load.cpp). The byte layouts are the
    // storage's; these fill the chunk from them.
    // Tiles, data, sky light, block light (x << 11 | z << 7 | y order), then
    // 256 heights and 1024 column bytes.
    void loadTerrain(IDataInput& in);
    // The same six blocks, the first four in y-major order (y * 256 + z * 16
    // + x).
    void loadLegacyTerrain(IDataInput& in);
    // A sequence of root compounds, one tile entity each. A tile entity is
    // kept only when it lies in this chunk at y 0..127 on a tile that names
    // its own type; a tile that names another type gets a fresh one of that. False when a compound does not
    // decode (the rest is skipped) or was cut short (what it held loads).
    bool loadTileEntities(IDataInput& in);
    // An int32 count, then pairs of int32 tile index and uint16 value. Reading
    // stops when fewer than 6 bytes remain, whatever the count says; indices
    // outside the chunk and zero values are skipped. False unless the record
    // held exactly the pairs its count gives.
    bool loadExtraData(IDataInput& in);
    // A uint8 count, then pairs of uint8 biome id and uint8 snow level; the
    // pairs that are all there load. False unless the record held exactly
    // the pairs its count gives.
    bool loadBiomeStates(IDataInput& in);

    // The network form: the six terrain arrays, the extra data, then the
    // tile entities. Reading takes the first four arrays in the reordered
    // (y-major) layout when `reordered`, and rebuilds the height map.
    void serializeNetwork(IDataOutput& out) const;
    void readNetwork(IDataInput& in, bool reordered);

    // Record values of the world database (LevelChunk_save.cpp); each
    // serialiser writes the form its loader reads.
    // The six arrays: 83200 bytes.
    void serializeTerrain(IDataOutput& out) const;
    // One root compound per tile entity whose save succeeds.
    void serializeTileEntities(IDataOutput& out) const;
    // The stored entities not yet read (deferredEntityBytes) as they are,
    // then one root compound per entity whose save succeeds, so that a chunk
    // saved before its first tick keeps the entities it was loaded with.
    void serializeEntities(IDataOutput& out) const;
    // One root compound: the tick queue's "tickList".
    void serializeTicks(IDataOutput& out) const;
    // An int32 count, then pairs of int32 tile index and uint16 value.
    void serializeExtraData(IDataOutput& out) const;
    // A uint8 count (modulo 256), then pairs of biome id and snow level.
    void serializeBiomeStates(IDataOutput& out) const;
    // Fills the chunk from its records, in their order: "0" terrain, "1"
    // tile entities, "2" kept unread in deferredEntityBytes, "3" pending
    // ticks, "4" extra data, "5" biome states, "v" the version byte. Other
    // tags are skipped. A damaged record loads what is readable: of "2" the
    // run of root compounds that decode whole, of "v" nothing (the version
    // stays).
    // Ok, or Corrupt naming the tags of the damaged records in their order
    // ("records \"1v\" damaged").
    StorageStatus deserialize(const DBChunkRecords& records);
    // One root compound handed to the tick queue; nothing when there is none.
    // False unless the record was exactly one compound that decodes whole.
    bool deserializeTicks(IDataInput& in);
    // The entity record, the deferred bytes included, holds nothing.
    bool hasNoEntities() const { return entities.empty() && deferredEntityBytes.empty(); }
    // Sets all six ages to `age`.
    void setAllAges(int32_t age);
    // One of the terrain, tile-entity, entity or tick-queue ages counts.
    bool hasUnsavedChanges() const {
        return terrainAge >= 0 || tileEntitiesAge >= 0 || entitiesAge >= 0 || tickQueueAge >= 0;
    }

    // Sets an age that is clean (negative) to 0; counting ages are left alone.
    static void markDirty(int32_t& age) {
        if (age < 0) {
            age = 0;
        }
    }

    // Not owned; never null.
    Level* level;
    Dimension* dimension;
    // (x * 16, 0, z * 16) and (x * 16 + 15, 127, z * 16 + 15); x * 16 wraps
    // modulo 2^32 for positions beyond +-2^27.
    TilePos min;
    TilePos max;
    ChunkPos position;
    // The source that filled the chunk (generator or storage); null until then.
    ChunkSource* generatorSource = nullptr;
    // The format version read from storage; 0 for a new chunk.
    uint8_t version = 0;
    std::mutex lightMutex;
    // World positions whose block light waits for the chunk to be finished.
    // Guarded by lightMutex.
    std::vector<TilePos> pendingLight;
    // The stored entity record of a loaded chunk, read by a later tick.
    std::string deferredEntityBytes;
    std::atomic<ChunkState> state{ChunkState::Unloaded};
    // A host's level was told the chunk is ready (Level::onChunkReady).
    // Main thread only.
    bool toldReady = false;
    // The level tick at which the chunk was last ticked.
    uint64_t lastTick = 0;
    TileTickingQueue tickQueue;

    // The arrays are value-initialised: the pool's zero fill alone would not
    // survive the compiler's view that bytes written before construction are
    // dead.
    std::array<TileID, kChunkTileCount> tiles{};
    NibbleArray data{};
    NibbleArray skyLight{};
    NibbleArray blockLight{};
    std::array<ChunkColumn, kChunkColumnCount> columns{};
    // By column index: the y above the highest tile that blocks light (0 for
    // none), at most 127.
    std::array<uint8_t, kChunkColumnCount> heightMap{};
    // For each biome in the chunk that can hold snow: the snow level (0..8)
    // last laid.
    std::unordered_map<uint8_t, uint8_t> biomeStates;
    // 0 freshly generated, 1 loaded from storage, 2 first tick done.
    int32_t firstTickPhase = 0;

    int32_t biomeStatesAge = kAgeClean;
    int32_t terrainAge = kAgeClean;
    int32_t tileEntitiesAge = kAgeClean;
    int32_t extraDataAge = kAgeClean;
    int32_t entitiesAge = kAgeClean;
    int32_t tickQueueAge = kAgeClean;

    // By column index: the y above the highest tile that stops rain, -1 for
    // none, kRainHeightUnknown until computed.
    std::array<int16_t, kChunkColumnCount> rainHeights;
    std::vector<std::unique_ptr<Entity>> entities;
    std::unordered_map<ChunkTilePos, std::unique_ptr<TileEntity>> tileEntities;
    // By tile index; 0 is never stored.
    std::unordered_map<int32_t, uint16_t> extraData;

private:
    // A change at or above a column's rain height minus one makes it unknown
    // (an unknown height, far below 0, stays unknown). By tile index: the
    // column is bits 7 to 14 of the index, y its low 7 bits.
    void _forgetRainHeight(int index) {
        int16_t& rainHeight = rainHeights[static_cast<size_t>((index >> 3 & 0xF0) | index >> 11)];
        if ((index & 127) + 1 >= rainHeight) {
            rainHeight = kRainHeightUnknown;
        }
    }
    // setTileAndData for a change of id with removal or placement work.
    FullTile _replaceTile(int index, FullTile tile, TileSource* notify);
    void _removeTileEntityAt(const ChunkTilePos& pos, TileSource& notify);
    void _createTileEntityAt(const ChunkTilePos& pos, int32_t type, TileSource* notify);
    void _placementStep(const ChunkTilePos& pos, TileID oldId, TileID newId, TileSource* notify);
};
