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
            const CachedChunk& cached = chunkCache[_tileSlot(pos.x * 16, pos.z * 16)];
            if (cached.key == _tileKey(pos.x * 16, pos.z * 16)) {
                return cached.chunk;
            }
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
        const CachedChunk& cached = chunkCache[_tileSlot(pos.x * 16, pos.z * 16)];
        return cached.key == _tileKey(pos.x * 16, pos.z * 16) ? cached.chunk : nullptr;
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
        if (static_cast<uint32_t>(pos.y) >= static_cast<uint32_t>(kChunkHeight)) {
            return 0;
        }
        const LevelChunk* chunk = _chunkAt(pos);
        return chunk != nullptr ? chunk->tiles[_tileIndex(pos)] : 0;
    }
    TileID getTile(int x, int y, int z) { return getTile(TilePos(x, y, z)); }
    int getData(const TilePos& pos) {
        if (static_cast<uint32_t>(pos.y) >= static_cast<uint32_t>(kChunkHeight)) {
            return 0;
        }
        const LevelChunk* chunk = _chunkAt(pos);
        return chunk != nullptr ? chunk->data.get(_tileIndex(pos)) : 0;
    }
    int getData(int x, int y, int z) { return getData(TilePos(x, y, z)); }
    FullTile getTileAndData(const TilePos& pos) {
        if (static_cast<uint32_t>(pos.y) >= static_cast<uint32_t>(kChunkHeight)) {
            return FullTile::AIR;
        }
        const LevelChunk* chunk = _chunkAt(pos);
        return chunk != nullptr ? chunk->getTileAndData(ChunkTilePos(pos)) : FullTile::AIR;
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
        if (static_cast<uint32_t>(pos.y) >= static_cast<uint32_t>(kChunkHeight)) {
            return false;
        }
        LevelChunk* chunk = _chunkAt(pos);
        if (chunk == nullptr) {
            return false;
        }
        const bool notify = notifiesFor(*chunk);
        if (!notify && (flags & kUpdateForce) == 0) {
            // No behaviour runs and nobody is told: the chunk holds what was
            // written.
            const FullTile written(tile.id, tile.data & 15);
            const FullTile old = chunk->setTileAndData(ChunkTilePos(pos), tile, nullptr);
            tile = written;
            return !(old == written);
        }
        return _setTileAndData(*chunk, pos, tile, flags, notify);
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
        if (static_cast<uint32_t>(pos.y) >= static_cast<uint32_t>(kChunkHeight)) {
            return layer.surrounding;
        }
        const LevelChunk* chunk = _chunkAt(pos);
        return chunk != nullptr ? chunk->getBrightness(layer, ChunkTilePos(pos)) : 0;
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
    // The tile boxes touching box. With includeUnloaded, each unavailable
    // chunk column near the box adds a wall around it from y 0 to 128, and a
    // box entirely below the world adds a floor.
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
    // Entries are keyed by the tile coordinates of the chunk's corner, x in
    // the low half and z in the high half; building the key from a tile
    // position is a shift, an or and a mask, which keeps the hit path short.
    struct CachedChunk {
        uint64_t key = kNoKey;
        LevelChunk* chunk = nullptr;
    };
    static constexpr uint64_t kNoKey = 1; // tile keys have their low bits clear
    static constexpr size_t kChunkCacheSize = 16;
    // Chunk coordinates whose corner tile fits in int32.
    static constexpr int32_t kChunkRange = 1 << 27;

    static constexpr uint64_t _tileKey(int32_t x, int32_t z) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(z)) << 32 | static_cast<uint32_t>(x)) &
               0xFFFFFFF0FFFFFFF0ull;
    }
    static constexpr size_t _tileSlot(int32_t x, int32_t z) {
        return static_cast<size_t>((x >> 4 & 3) | (z >> 2 & 12));
    }
    static constexpr bool _cacheable(const ChunkPos& pos) {
        return pos.x >= -kChunkRange && pos.x < kChunkRange && pos.z >= -kChunkRange && pos.z < kChunkRange;
    }

    // getChunk for the chunk holding a tile, keyed straight from the tile.
    LevelChunk* _chunkAt(const TilePos& pos) {
        const CachedChunk& cached = chunkCache[_tileSlot(pos.x, pos.z)];
        if (cached.key == _tileKey(pos.x, pos.z)) {
            return cached.chunk;
        }
        return _getChunkSlow(ChunkPos(pos));
    }
    static constexpr int _tileIndex(const TilePos& pos) {
        return LevelChunk::tileIndex(pos.x & 15, pos.y, pos.z & 15);
    }

    // The chunk source's answer for a chunk the cache does not hold; caches
    // an available chunk.
    LevelChunk* _getChunkSlow(ChunkPos pos);
    // setTileAndData on an available chunk, when it notifies or is forced to.
    bool _setTileAndData(LevelChunk& chunk, const TilePos& pos, FullTile& tile, int flags, bool notify);
    // Tells the neighbour at `neighbor` that `changed` changed.
    void _neighborChanged(const TilePos& neighbor, const TilePos& changed);
    // One tile test of clip; true (and `out` set) on a hit.
    bool _clipTile(HitResult& out, const TilePos& pos, const Vec3& from, const Vec3& to, bool hitLiquids,
                   bool solidOnly);
    void _addUnloadedWalls(const AABB& box);

    std::array<CachedChunk, kChunkCacheSize> chunkCache;
    std::vector<Entity*> entityScratch;
    std::vector<AABB> boxScratch;
};
