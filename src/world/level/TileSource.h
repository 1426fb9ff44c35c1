#pragma once

#include "Core/Math/AABB.h"
#include "Core/Math/HitResult.h"
#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
#include "world/entity/EntityTypes.h"
#include "world/level/Brightness.h"
#include "world/level/ChunkPos.h"
#include "world/level/ChunkTilePos.h"
#include "world/level/LightLayer.h"
#include "world/level/TileID.h"
#include "world/level/chunk/LevelChunk.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Biome;
class ChunkSource;
class Dimension;
class Entity;
class Level;
class Material;
class TileEntity;
class TileSourceListener;
class TileTickingQueue;
struct Bounds;

// Flags of TileSource::setTileAndData.
enum TileUpdateFlags : int {
    kUpdateNeighbors = 1,   // tell the six neighbours after a change
    kUpdateListeners = 2,   // tell the listeners after a change
    kUpdateNotOnClient = 4, // with kUpdateListeners: not on a client level
    kUpdatePassThrough = 8, // handed to the listeners as it is
    kUpdateForce = 16,      // notify even when nothing changed or the source does not notify
    kUpdateAll = kUpdateNeighbors | kUpdateListeners,
};

// The single access point to the tiles, data, light, biomes, tile entities
// and entities of one dimension, seen through one chunk source. It finds
// chunks through a small cache, keeps reads and writes inside y 0..127
// (outside, and in chunks it cannot see, reads give neutral values and writes
// are refused), writes through LevelChunk and tells its listeners.
//
// A chunk is available to a source when the chunk source holds it and it is
// PostProcessed (Generated or later when allowUnpopulatedChunks is set). A
// source with allowUnpopulatedChunks writes only the chunks themselves: no
// listener, tile behaviour, light update or tile-entity report (flag 16 of
// setTileAndData excepted).
//
// Threads: one thread at a time (the creator): the chunk cache and the query
// scratch vectors make it unsafe to share. Query results are references to
// those vectors and stay valid until the next query of the same kind.
class TileSource {
public:
    // A public source (a dimension's) puts the level first among its
    // listeners and tells every listener it was created.
    TileSource(Level& level, Dimension& dimension, ChunkSource& source, bool publicSource,
               bool allowUnpopulatedChunks);
    // Tells the listeners (walking them as every fan-out does); the level
    // forgets the light boxes queued through this source.
    virtual ~TileSource();
    TileSource(const TileSource&) = delete;
    TileSource& operator=(const TileSource&) = delete;

    // Chunk access.

    // The available chunk at pos, or null. A chunk found is cached, so that
    // the next access to it costs one comparison; an unavailable one is not.
    LevelChunk* getChunk(const ChunkPos& pos) {
        if (_cacheable(pos)) {
            return _chunkAt(TilePos(pos.x * 16, 0, pos.z * 16));
        }
        return _getChunkSlow(pos);
    }
    LevelChunk* getChunk(int chunkX, int chunkZ) { return getChunk(ChunkPos(chunkX, chunkZ)); }
    LevelChunk* getChunkAt(const TilePos& pos) { return _chunkAt(pos); }
    // Forgets `chunk` wherever the cache holds it. Whoever destroys a chunk
    // that sources may have cached (the level, when a chunk is discarded)
    // calls this on each of them first.
    void clearCachedChunk(const LevelChunk& chunk);
    void clearChunkCache();
    // The chunk cached for pos, null when there is none; no lookup.
    LevelChunk* getCachedChunk(const ChunkPos& pos) const {
        if (!_cacheable(pos)) {
            return nullptr;
        }
        const TilePos corner(pos.x * 16, 0, pos.z * 16);
        const CachedChunk& cached = _cacheEntry(corner.x, corner.z);
        return Local(cached, corner).inColumn() ? cached.chunk : nullptr;
    }
    // Every chunk column of the square (x - r, z - r) .. (x + r, z + r) is
    // available.
    bool hasChunksAt(int x, int y, int z, int r);
    // Every chunk column under the box's floored x and z extent is available.
    bool hasChunksAt(const AABB& box);
    bool hasChunksAt(const Bounds& bounds);
    // The override when one is set, else the queue of pos's chunk; null when
    // that chunk is unavailable.
    TileTickingQueue* getTickQueue(const TilePos& pos);

    // Tiles.

    TileID getTile(const TilePos& pos) {
        const CachedChunk& cached = _cacheEntry(pos.x, pos.z);
        const Local local(cached, pos);
        if (local.inside()) [[likely]] {
            return cached.chunk->tiles[local.index()];
        }
        return static_cast<TileID>(_getTileSlow(pos));
    }
    TileID getTile(int x, int y, int z) { return getTile(TilePos(x, y, z)); }
    int getData(const TilePos& pos) {
        const CachedChunk& cached = _cacheEntry(pos.x, pos.z);
        const Local local(cached, pos);
        if (local.inside()) [[likely]] {
            return cached.chunk->data.get(static_cast<int>(local.index()));
        }
        return _getDataSlow(pos);
    }
    int getData(int x, int y, int z) { return getData(TilePos(x, y, z)); }
    FullTile getTileAndData(const TilePos& pos) {
        const CachedChunk& cached = _cacheEntry(pos.x, pos.z);
        const Local local(cached, pos);
        if (local.inside()) [[likely]] {
            const uint32_t index = local.index();
            return {cached.chunk->tiles[index], cached.chunk->data.get(static_cast<int>(index))};
        }
        return _getTileAndDataSlow(pos);
    }
    FullTile getTileAndData(int x, int y, int z) { return getTileAndData(TilePos(x, y, z)); }
    // Material::air for air and for ids without a tile.
    const Material& getMaterial(const TilePos& pos);
    const Material& getMaterial(int x, int y, int z) { return getMaterial(TilePos(x, y, z)); }
    // A tile whose material blocks motion and is not non-solid-blocking, and
    // whose id the solid table marks.
    bool isSolidBlockingTile(const TilePos& pos);
    bool isSolidBlockingTile(int x, int y, int z) { return isSolidBlockingTile(TilePos(x, y, z)); }
    // Solid blocking, or an upside-down stair, an upper slab or a full snow
    // layer.
    bool isTopSolidBlocking(const TilePos& pos);

    // Writes a tile with the flags of TileUpdateFlags; `tile` comes back
    // holding what the chunk now holds (placement may replace it). True when
    // the stored tile changed, or when a pumpkin was consumed by its own
    // placement. False outside the world and for unavailable chunks.
    bool setTileAndData(const TilePos& pos, FullTile& tile, int flags) {
        // Worked on as a value: the caller's object is written once, at the
        // end, so that it can stay in registers.
        const FullTile requested = tile;
        const CachedChunk& cached = _cacheEntry(pos.x, pos.z);
        const Local local(cached, pos);
        if (local.inside() && (flags & kUpdateForce) == 0 && !notifiesFor(*cached.chunk)) [[likely]] {
            // No behaviour runs and nobody is told: the chunk holds what was
            // written, and `tile` differs from it at most in the data's high
            // bits.
            LevelChunk& chunk = *cached.chunk;
            const int index = static_cast<int>(local.index());
            const uint8_t data = requested.data & 15;
            tile.data = data;
            const TileID oldId = chunk.tiles[static_cast<size_t>(index)];
            if (oldId == requested.id || (Tile::plain[oldId] & Tile::plain[requested.id]) != 0) [[likely]] {
                return chunk.writePlainTile(index, requested.id, data);
            }
            const FullTile old = chunk.setTileAndDataAt(index, FullTile(requested.id, data), nullptr);
            return !(old == FullTile(requested.id, data));
        }
        const WriteResult result = _setTileAndDataSlow(pos, requested, flags);
        tile = result.stored;
        return result.changed;
    }
    bool setTileAndData(int x, int y, int z, FullTile tile, int flags);
    bool setTile(int x, int y, int z, TileID id, int flags);
    // Whether tile `id` may be placed at pos: a real tile, inside the world,
    // unobstructed by entities (unless ignored), into air or a tile that may
    // be built over (the snow layer also onto others), and the tile's own
    // test. `placer` may be null.
    bool mayPlace(TileID id, const TilePos& pos, int8_t facing, Entity* placer, bool ignoreEntities);

    // The chunk's column height; 0 for an unavailable chunk.
    int getHeightmap(int x, int z);
    int getHeightmap(const TilePos& pos) { return getHeightmap(pos.x, pos.z); }
    // True at y >= 128 and in unavailable chunks, false below 0, else
    // y >= the column height.
    bool canSeeSky(const TilePos& pos);
    bool canSeeSky(int x, int y, int z) { return canSeeSky(TilePos(x, y, z)); }
    // LevelChunk::getTopSolidBlock; 255 for an unavailable chunk.
    uint8_t getTopSolidBlock(const TilePos& pos, bool includeWater);
    // From pos down past the non-air tiles and the air below them to the
    // first tile whose material blocks motion and is not non-solid-blocking;
    // leaves pos.y there. False when the chunk is unavailable or y runs out.
    bool findFloorBelow(TilePos& pos);
    // The column's rain position; (-1, -1, -1) for an unavailable chunk.
    TilePos getTopRainTilePos(const TilePos& pos);
    bool isAtRainHeight(const TilePos& pos);
    // Still or flowing water of data 0 where the biome is cold enough and the
    // block light below 10.
    bool shouldFreeze(const TilePos& pos);

    // Light.

    // The layer's outside value outside the world, 0 in unavailable chunks.
    Brightness getBrightness(const LightLayer& layer, const TilePos& pos) {
        const CachedChunk& cached = _cacheEntry(pos.x, pos.z);
        const Local local(cached, pos);
        if (local.inside()) [[likely]] {
            return cached.chunk->getBrightness(layer, ChunkTilePos(pos));
        }
        return _getBrightnessSlow(layer, pos);
    }
    Brightness getBrightness(const LightLayer& layer, int x, int y, int z) {
        return getBrightness(layer, TilePos(x, y, z));
    }
    // Writes a stored light value (nothing outside the world or in an
    // unavailable chunk) and, when the source notifies, tells the listeners.
    void setBrightness(const LightLayer& layer, const TilePos& pos, Brightness value);
    // The light updates' feedback: raises `expected` to what the position
    // holds by itself (15 under the open sky, the tile's emission for block
    // light) and, when the source notifies and the stored value differs, asks
    // the level to recompute the position.
    void updateLightIfOtherThan(const LightLayer& layer, const TilePos& pos, Brightness& expected);
    // The light that reaches a tile: 0 inside opaque tiles; with propagate,
    // slabs and farmland take their brightest neighbour above or beside them.
    Brightness getRawBrightness(const TilePos& pos, bool propagate = true);
    Brightness getRawBrightness(int x, int y, int z, bool propagate = true) {
        return getRawBrightness(TilePos(x, y, z), propagate);
    }
    // (max(block, minimumBlock) | sky << 16) << 4, for the renderers.
    int32_t getLightColor(const TilePos& pos, Brightness minimumBlock);

    // Biomes, colours, extra values.

    // The column's biome; Ocean for an unavailable chunk.
    const Biome& getBiome(const TilePos& pos);
    // Stores the column's grass colour (0xRRGGBB); tells no listener.
    void setGrassColor(int32_t rgb, const TilePos& pos);
    // 0xRRGGBB, 0 for an unavailable chunk.
    int32_t getStoredGrassColor(const TilePos& pos);
    // The grass colour blended around pos: 5 x 5 samples, 4 tiles apart, of
    // the biomes around pos (the default biome in unavailable chunks), each
    // asked for a position within 2 tiles of pos. The sum of the weights is
    // 100 and it is divided by 96, so the blend is a little brighter than
    // the average; each channel keeps its low 8 bits.
    int32_t getGrassColor(const TilePos& pos);
    // False outside the world and for an unavailable chunk.
    bool setExtraData(const TilePos& pos, uint16_t value);

    // Tile entities and events.

    // Null when there is none, when it was removed or when the chunk is
    // unavailable.
    TileEntity* getTileEntity(const TilePos& pos);
    TileEntity* getTileEntity(int x, int y, int z) { return getTileEntity(TilePos(x, y, z)); }
    // Marks the tile entity's record for saving and tells the listeners,
    // when its chunk is available, finished and the source notifies.
    void fireTileEntityChanged(TileEntity& tileEntity);
    // Runs the tile's triggerEvent (unless air), then tells the listeners.
    void tileEvent(int x, int y, int z, int event, int parameter);

    // Fan-outs to every listener, in list order. The list is walked by index
    // and its length read again before each call: a listener added during a
    // fan-out is called in it, one removed before its turn is not.
    void fireTileChanged(const TilePos& pos, FullTile newTile, FullTile oldTile, int flags);
    void fireAreaChanged(const TilePos& min, const TilePos& max);
    void fireColumnHeightChanged(int x, int z, int oldHeight, int x2, int newHeight, int oldHeight2);
    void fireBrightnessChanged(const TilePos& pos);
    void fireTileEntityRemoved(std::unique_ptr<TileEntity>& tileEntity);
    void fireTileEvent(int x, int y, int z, int event, int parameter);

    // Tells the six neighbours of pos (x - 1, x + 1, z + 1, z - 1, y + 1,
    // y - 1) that it changed; neighbours without a tick queue are skipped.
    // Nothing on a client level.
    void updateNeighborsAt(const TilePos& pos);

    // Listeners: not owned, no duplicates.
    void addListener(TileSourceListener& listener);
    void removeListener(TileSourceListener& listener);
    bool hasListener(const TileSourceListener& listener) const;

    // Queries (TileSource_queries.cpp).

    // Entities other than `except` whose box strictly overlaps box, then the
    // level's players that intersect it.
    const std::vector<Entity*>& getEntities(const Entity* except, const AABB& box);
    // Entities of a type (or every bit of a category mask) overlapping box.
    const std::vector<Entity*>& getEntitiesOfType(EntityType type, const AABB& box,
                                                  const Entity* except = nullptr);
    // The villager in box nearest to `from` (not itself); the later one of
    // equally near ones.
    Entity* getNearestVillager(const Entity& from, const AABB& box);
    // The entity of a type within `radius` of position nearest to it; the
    // first of equally near ones.
    Entity* getNearestEntityOfType(const Entity* except, const Vec3& position, float radius, EntityType type);
    // No live entity that blocks building overlaps box.
    bool isUnobstructedByEntities(const AABB& box);
    // The tile boxes overlapping box. With includeUnloaded, each unavailable
    // chunk column that box overlaps adds its own space from y 0 to 128 as a
    // wall, and a box entirely below the world adds a floor.
    const std::vector<AABB>& fetchAABBs(const AABB& box, bool includeUnloaded);
    // The collision shapes an entity meets in box, with the walls of
    // unavailable chunks; thicknessOut (may be null) gets the thickness of
    // the lowest thin tile that added a shape.
    const std::vector<AABB>& fetchCollisionShapes(Entity& entity, const AABB& box, float* thicknessOut);
    bool containsAnyLiquid(const AABB& box);
    bool containsMaterial(const AABB& box, const Material& material);
    // Fire or lava in the box; false unless every chunk under it is available.
    bool containsFireTile(const AABB& box);
    // A tile other than air with min <= position < max.
    bool containsAnyTile(const TilePos& min, const TilePos& max);
    // Walks the ray from tile to tile (at most 200 steps after the first) and
    // stores the first tile hit in `out`, or a miss.
    void clip(HitResult& out, const Vec3& from, const Vec3& to, bool hitLiquids, bool solidOnly);
    // The share of sample points spread over box that see `eye`. User-
    // interface thread only (one shared result object).
    float getSeenPercent(const Vec3& eye, const AABB& box);

    // Whether writes to this chunk tell listeners and run tile behaviour.
    bool notifiesFor(const LevelChunk& chunk) const {
        return !allowUnpopulatedChunks && chunk.getState() == ChunkState::PostProcessed;
    }

    // Id of the thread that made the source.
    int32_t ownerThread;
    // Accepts chunks that are generated but not decorated; never notifies.
    bool allowUnpopulatedChunks;
    // The dimension's own source: registered with the level; its raw
    // brightness follows the sky darkening.
    bool publicSource;
    Level* level;
    ChunkSource* chunkSource;
    Dimension* dimension;
    std::vector<TileSourceListener*> listeners;
    // When set, every tick scheduled through this source goes here (used by
    // generators). Not owned.
    TileTickingQueue* tickQueueOverride = nullptr;

private:
    // The chunk cache: direct-mapped by the low two bits of the chunk
    // coordinates, so that any 4 x 4 chunks (a 3 x 3 neighbourhood
    // included) are held at once.
    //
    // An entry holds the tile coordinates of its chunk's corner. A tile's
    // offsets from the corner, taken modulo 2^32, are below 16 exactly for
    // the tiles of that chunk, and are the tile's chunk coordinates: the
    // test and the index share them. An empty entry names a corner whose
    // tiles belong to another slot, so that nothing finds it.
    struct CachedChunk {
        int32_t cornerX;
        int32_t cornerZ;
        LevelChunk* chunk;
    };
    static_assert(sizeof(CachedChunk) == 16);
    static constexpr size_t kChunkCacheSize = 16;
    using ChunkCache = std::array<CachedChunk, kChunkCacheSize>;
    // Chunk coordinates whose corner tile fits in int32.
    static constexpr int32_t kChunkRange = 1 << 27;

    // Bits 4 and 5 of x and z choose the slot.
    static constexpr size_t _tileSlot(int32_t x, int32_t z) {
        return (static_cast<uint32_t>(x) >> 4 & 3u) | (static_cast<uint32_t>(z) >> 2 & 12u);
    }
    static constexpr CachedChunk _emptyEntry(size_t slot) {
        return {static_cast<int32_t>(((slot + 1) & 3) << 4),
                static_cast<int32_t>((((slot >> 2) + 1) & 3) << 4), nullptr};
    }
    static constexpr ChunkCache _emptyCache() {
        ChunkCache cache{};
        for (size_t slot = 0; slot < kChunkCacheSize; ++slot) {
            cache[slot] = _emptyEntry(slot);
        }
        return cache;
    }
    static constexpr bool _cacheable(const ChunkPos& pos) {
        return pos.x >= -kChunkRange && pos.x < kChunkRange && pos.z >= -kChunkRange && pos.z < kChunkRange;
    }

    // The entry of the slot of tile column (x, z). The slot's byte offset is
    // bits 4 and 5 of x and z in place: two masks, a shift and an or.
    const CachedChunk& _cacheEntry(int32_t x, int32_t z) const {
        const size_t offset = (static_cast<uint32_t>(x) & 0x30u) | (static_cast<uint32_t>(z) & 0x30u) << 2;
        return *reinterpret_cast<const CachedChunk*>(reinterpret_cast<const char*>(chunkCache.data()) +
                                                     offset);
    }
    // A tile seen from a cache entry: its offsets from the entry's corner.
    struct Local {
        uint32_t x;
        uint32_t z;
        uint32_t y;

        Local(const CachedChunk& cached, const TilePos& pos)
            : x(static_cast<uint32_t>(pos.x) - static_cast<uint32_t>(cached.cornerX)),
              z(static_cast<uint32_t>(pos.z) - static_cast<uint32_t>(cached.cornerZ)),
              y(static_cast<uint32_t>(pos.y)) {}
        // In the entry's chunk and inside y 0..127. Two tests, so that a loop
        // over a column keeps the first out of its body.
        bool inside() const { return inColumn() && y < static_cast<uint32_t>(kChunkHeight); }
        // The column is the entry's chunk's.
        bool inColumn() const { return (x | z) < 16u; }
        // The tile index; for a tile inside.
        uint32_t index() const { return x << 11 | z << 7 | y; }
    };
    // getChunk for the chunk holding a tile, keyed straight from the tile.
    LevelChunk* _chunkAt(const TilePos& pos) {
        const CachedChunk& cached = _cacheEntry(pos.x, pos.z);
        if (Local(cached, pos).inColumn()) {
            return cached.chunk;
        }
        return _getChunkSlow(ChunkPos(pos));
    }
    // The reads when the cache does not answer: outside the world, or a
    // chunk the cache does not hold.
    // (A 32-bit result keeps the hit path free of a widening after the
    // call's return joins it.)
    uint32_t _getTileSlow(const TilePos& pos);
    int _getDataSlow(const TilePos& pos);
    FullTile _getTileAndDataSlow(const TilePos& pos);
    Brightness _getBrightnessSlow(const LightLayer& layer, const TilePos& pos);

    // The chunk source's answer for a chunk the cache does not hold; caches
    // an available chunk.
    LevelChunk* _getChunkSlow(ChunkPos pos);
    struct WriteResult {
        bool changed;
        FullTile stored;
    };
    // setTileAndData when the cache does not answer, or the write notifies
    // or is forced to: the result and what the chunk now holds (the request
    // itself when nothing was written).
    WriteResult _setTileAndDataSlow(const TilePos& pos, FullTile requested, int flags);
    // Tells the neighbour at `neighbor` that `changed` changed.
    void _neighborChanged(const TilePos& neighbor, const TilePos& changed);
    // One tile test of clip; true (and `out` set) on a hit.
    bool _clipTile(HitResult& out, const TilePos& pos, const Vec3& from, const Vec3& to, bool hitLiquids,
                   bool solidOnly);
    void _addUnloadedWalls(const AABB& box);

    ChunkCache chunkCache = _emptyCache();
    std::vector<Entity*> entityScratch;
    std::vector<AABB> boxScratch;
};
