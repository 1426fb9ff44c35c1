/*
 * Finds the chunk behind a tile position and carries out what the inline cache hits leave over:
 * slow reads, notifying writes, and questions about placement, sky, light, biome and colour. A
 * lookup tries the cache slot first; on a miss _getChunkSlow asks the chunk source, refuses chunks
 * that are not far enough along and fills the slot. A notifying write stores through the chunk,
 * then runs the neighbours' behaviour, then calls the listeners, so both find the new tile in
 * place. Lookups use x and z alone, which leaves the range of y to each method.
 */
#include "world/level/TileSource.h"

#include "Core/Math/Mth.h"
#include "Core/Threading/ThreadId.h"
#include "world/level/Bounds.h"
#include "world/level/Level.h"
#include "world/level/TileSourceListener.h"
#include "world/level/TileTickingQueue.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <algorithm>

namespace {

// Has to pass before a chunk-local position is made from pos, because finding the chunk says
// nothing about y.
bool insideWorld(int y) {
    return y >= 0 && y < kChunkHeight;
}

// Compares with one of the named tile pointers; a null pointer matches no id, not even 0.
bool isTileId(TileID id, const Tile* tile) {
    return tile != nullptr && tile->id == id;
}

// Adds as unsigned, since signed overflow is undefined: 2147483647 + 8 gives -2147483641.
int32_t _wrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

} // namespace

TileSource::TileSource(Level& level, Dimension& dimension, ChunkSource& source, bool publicSource,
                       bool allowUnpopulatedChunks)
    : ownerThread(getCurrentThreadId()), allowUnpopulatedChunks(allowUnpopulatedChunks),
      publicSource(publicSource), level(&level), chunkSource(&source), dimension(&dimension) {
    // A source that is not public starts with an empty list and announces its creation to nobody.
    if (publicSource) {
        addListener(level);
        // The level is the only listener at this point; any other that gets this call was added
        // while the loop runs.
        for (size_t i = 0; i < listeners.size(); ++i) {
            listeners[i]->onSourceCreated(*this);
        }
    }
}

TileSource::~TileSource() {
    // The members are still whole here, so listeners can read the source; what a derived class
    // added is already destroyed.
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->onSourceDestroyed(*this);
    }
    // Queued light boxes would otherwise run through a source that is gone.
    // A source that never notifies queues none; it is left out, as it is
    // the one made on worker threads, while the level's queue belongs to
    // the level's thread.
    if (!allowUnpopulatedChunks) {
        level->forgetLightUpdates(*this);
    }
}

// Reached on a cache miss, or directly from getChunk for coordinates the cache cannot hold. A null
// answer is not remembered, so a chunk is found as soon as it exists in the needed state.
LevelChunk* TileSource::_getChunkSlow(ChunkPos pos) {
    LevelChunk* chunk = chunkSource->getExistingChunk(pos);
    if (chunk == nullptr) {
        return nullptr;
    }
    // The states are ordered, so one comparison accepts the needed state and the later ones.
    const ChunkState needed = allowUnpopulatedChunks ? ChunkState::Generated : ChunkState::PostProcessed;
    if (chunk->getState() < needed) {
        return nullptr;
    }
    // Beyond this range the multiplication by 16 would overflow int32: chunk 134217728 would start
    // at tile 2147483648. Such a chunk is still returned, but looked up again each time.
    if (_cacheable(pos)) {
        const int32_t cornerX = pos.x * 16;
        const int32_t cornerZ = pos.z * 16;
        // Replaces whatever the slot held; chunks whose coordinates differ by multiples of 4 share
        // one. Chunk (5, 2) has its corner at (80, 32) and goes to slot 1 | 8 = 9.
        chunkCache[_tileSlot(cornerX, cornerZ)] = {cornerX, cornerZ, chunk};
    }
    return chunk;
}

// Falls back to 0, which is air, so callers cannot tell an unavailable chunk from an empty
// position.
uint32_t TileSource::_getTileSlow(const TilePos& pos) {
    if (!insideWorld(pos.y)) {
        return 0;
    }
    const LevelChunk* chunk = _chunkAt(pos);
    return chunk != nullptr ? chunk->getTile(ChunkTilePos(pos)) : 0;
}

int TileSource::_getDataSlow(const TilePos& pos) {
    if (!insideWorld(pos.y)) {
        return 0;
    }
    const LevelChunk* chunk = _chunkAt(pos);
    return chunk != nullptr ? chunk->getData(ChunkTilePos(pos)) : 0;
}

FullTile TileSource::_getTileAndDataSlow(const TilePos& pos) {
    if (!insideWorld(pos.y)) {
        return FullTile::AIR;
    }
    const LevelChunk* chunk = _chunkAt(pos);
    return chunk != nullptr ? chunk->getTileAndData(ChunkTilePos(pos)) : FullTile::AIR;
}

Brightness TileSource::_getBrightnessSlow(const LightLayer& layer, const TilePos& pos) {
    if (!insideWorld(pos.y)) {
        return layer.surrounding;
    }
    const LevelChunk* chunk = _chunkAt(pos);
    return chunk != nullptr ? chunk->getBrightness(layer, ChunkTilePos(pos)) : 0;
}

// Compares addresses in all slots and does not read the chunk itself.
void TileSource::clearCachedChunk(const LevelChunk& chunk) {
    for (size_t slot = 0; slot < kChunkCacheSize; ++slot) {
        if (chunkCache[slot].chunk == &chunk) {
            // Nulling the pointer alone would not do: the corner would still match and the inline
            // reads would go through null. The empty entry of slot 0 names corner (16, 16), whose
            // tiles look in slot 5.
            chunkCache[slot] = _emptyEntry(slot);
        }
    }
}

void TileSource::clearChunkCache() {
    chunkCache = _emptyCache();
}

bool TileSource::hasChunksAt(int x, int, int z, int r) {
    // The shift rounds down for negative tiles too: x = 0 with r = 1 covers tiles -1 to 1 and so
    // chunks -1 and 0. Each available chunk visited within the cache's range is left in the cache.
    for (int cz = (z - r) >> 4; cz <= (z + r) >> 4; ++cz) {
        for (int cx = (x - r) >> 4; cx <= (x + r) >> 4; ++cx) {
            if (getChunk(cx, cz) == nullptr) {
                return false;
            }
        }
    }
    return true;
}

bool TileSource::hasChunksAt(const AABB& box) {
    // The maximum counts as inside: a box ending at exactly x = 16.0 also needs chunk 1.
    const int x1 = Mth::floorToInt(box.max.x) >> 4;
    const int z1 = Mth::floorToInt(box.max.z) >> 4;
    for (int cz = Mth::floorToInt(box.min.z) >> 4; cz <= z1; ++cz) {
        for (int cx = Mth::floorToInt(box.min.x) >> 4; cx <= x1; ++cx) {
            if (getChunk(cx, cz) == nullptr) {
                return false;
            }
        }
    }
    return true;
}

bool TileSource::hasChunksAt(const Bounds& bounds) {
    // Bounds are in chunk coordinates, both ends included. A maximum below the minimum visits no
    // chunk and gives true.
    for (int cz = bounds.min.z; cz <= bounds.max.z; ++cz) {
        for (int cx = bounds.min.x; cx <= bounds.max.x; ++cx) {
            if (getChunk(cx, cz) == nullptr) {
                return false;
            }
        }
    }
    return true;
}

TileTickingQueue* TileSource::getTickQueue(const TilePos& pos) {
    // Tested before the chunk, so with an override the result is not null even where the chunk is
    // unavailable.
    if (tickQueueOverride != nullptr) {
        return tickQueueOverride;
    }
    LevelChunk* chunk = getChunkAt(pos);
    return chunk != nullptr ? &chunk->tickQueue : nullptr;
}

const Material& TileSource::getMaterial(const TilePos& pos) {
    // Positions outside the world and in unavailable chunks read as id 0 and so give Material::air
    // as well.
    const TileID id = getTile(pos);
    const Tile* tile = Tile::tiles[id];
    return id != 0 && tile != nullptr ? *tile->material : *Material::air;
}

bool TileSource::isSolidBlockingTile(const TilePos& pos) {
    const TileID id = getTile(pos);
    const Tile* tile = Tile::tiles[id];
    return tile != nullptr && tile->material->blocksMotion && !tile->material->nonSolidBlocking &&
           Tile::solid[id] != 0;
}

bool TileSource::isTopSolidBlocking(const TilePos& pos) {
    if (isSolidBlockingTile(pos)) {
        return true;
    }
    const FullTile there = getTileAndData(pos);
    const Tile* tile = Tile::tiles[there.id];
    if (there.id == 0 || tile == nullptr) {
        return false;
    }
    // Only tiles that are not solid blocking get here, and their data decides. For snow the mask
    // drops bit 8: data 7 and 15 count, data 6 does not.
    switch (tile->tileKind) {
    case kTileKindStairs: return (there.data & 4) != 0;
    case kTileKindSlab: return (there.data & 8) != 0;
    case kTileKindTopSnow: return (there.data & 7) == 7;
    default: return false;
    }
}

// Has a silent path, which writes without a source, and a notifying or forced path, which reads
// the tile back and tells others.
TileSource::WriteResult TileSource::_setTileAndDataSlow(const TilePos& pos, FullTile requested, int flags) {
    if (!insideWorld(pos.y)) {
        // Hands the request back, so the caller's tile keeps its value after a refused write.
        return {false, requested};
    }
    LevelChunk* found = _chunkAt(pos);
    if (found == nullptr) {
        return {false, requested};
    }
    LevelChunk& chunk = *found;
    const bool notify = notifiesFor(chunk);
    const ChunkTilePos local(pos);
    if (!notify && (flags & kUpdateForce) == 0) {
        // The chunk keeps 4 bits of data, so the old tile must be compared with the masked
        // request: data 18 is stored as 2, and writing it over the same id with data 2 is no
        // change.
        const FullTile written(requested.id, requested.data & 15);
        const FullTile old = chunk.setTileAndData(local, requested, nullptr);
        return {!(old == written), written};
    }
    // With a source that does not notify, a forced write still passes null to the chunk; force
    // only opens the neighbour and listener calls below.
    const FullTile old = chunk.setTileAndData(local, requested, notify ? this : nullptr);
    // Read back because placement may have put something else there than was requested.
    const FullTile stored = chunk.getTileAndData(local);
    const bool changed = !(old == stored);
    // Force lifts the need for a change but selects no receiver: flag 16 alone tells nobody, 16 |
    // 2 tells the listeners.
    if ((changed && notify) || (flags & kUpdateForce) != 0) {
        if ((flags & kUpdateNeighbors) != 0) {
            updateNeighborsAt(pos);
        }
        // Flags 2 | 4 reach the listeners on a host level and not on a client one. They are given
        // the tile as read right after the write, whatever the neighbours did since.
        if ((flags & kUpdateListeners) != 0 &&
            !((flags & kUpdateNotOnClient) != 0 && level->isClientSide())) {
            fireTileChanged(pos, stored, old, flags);
        }
    }
    if (changed) {
        return {true, stored};
    }
    // A pumpkin can complete a figure and be consumed by its own placement.
    const bool pumpkin = isTileId(requested.id, Tile::pumpkin) || isTileId(requested.id, Tile::litPumpkin);
    // Old and stored are equal here. A pumpkin set into air and consumed leaves air before and
    // after, which must still count as a successful placement; any other unchanged write gives
    // false.
    return {pumpkin && stored == FullTile::AIR, stored};
}

// Takes the tile by value, so a replacement made during placement does not come back to the
// caller.
bool TileSource::setTileAndData(int x, int y, int z, FullTile tile, int flags) {
    return setTileAndData(TilePos(x, y, z), tile, flags);
}

bool TileSource::setTile(int x, int y, int z, TileID id, int flags) {
    // Data 0 is written too, so setting the same id over a tile with other data is a change.
    FullTile tile(id, 0);
    return setTileAndData(TilePos(x, y, z), tile, flags);
}

bool TileSource::mayPlace(TileID id, const TilePos& pos, int8_t facing, Entity* placer, bool ignoreEntities) {
    // Air and ids without a tile are refused before any tile is asked.
    const Tile* tile = Tile::tiles[id];
    if (id == 0 || tile == nullptr) {
        return false;
    }
    // The data is worked out first because the tile's box below can depend on it; without a placer
    // it is 0.
    const int data = placer != nullptr ? tile->getPlacementDataValue(*placer, pos.x, pos.y, pos.z, facing,
                                                                     0.0f, 0.0f, 0.0f, 0)
                                       : 0;
    if (!insideWorld(pos.y)) {
        return false;
    }
    if (!ignoreEntities) {
        AABB buffer;
        // The box may refer to the buffer, so the buffer has to live as long as the box is used.
        // An empty box has nothing to obstruct and skips the entity query.
        const AABB& box = tile->getAABB(*this, pos.x, pos.y, pos.z, buffer, data, false, 0);
        if (!box.empty && !isUnobstructedByEntities(box)) {
            return false;
        }
    }
    const Tile* existing = Tile::tiles[getTile(pos)];
    // From here a tile that can be built over is treated like air, and the new tile's own test
    // decides.
    if (existing != nullptr && existing->canBeBuiltOver) {
        existing = nullptr;
    }
    if (existing != nullptr && !isTileId(id, Tile::topSnow)) {
        return false;
    }
    return tile->mayPlace(*this, pos.x, pos.y, pos.z, facing);
}

int TileSource::getHeightmap(int x, int z) {
    // The shift and the mask agree for negative tiles: x = -1 lies in chunk -1, column 15.
    const LevelChunk* chunk = getChunk(x >> 4, z >> 4);
    return chunk != nullptr ? chunk->heightMap[LevelChunk::columnIndex(x & 15, z & 15)] : 0;
}

bool TileSource::canSeeSky(const TilePos& pos) {
    if (pos.y >= kChunkHeight) {
        return true;
    }
    if (pos.y < 0) {
        return false;
    }
    const LevelChunk* chunk = getChunkAt(pos);
    // The column height is the lowest position that sees the sky: with height 64, y 64 does and y
    // 63 does not.
    return chunk == nullptr || pos.y >= chunk->heightMap[LevelChunk::columnIndex(pos.x & 15, pos.z & 15)];
}

uint8_t TileSource::getTopSolidBlock(const TilePos& pos, bool includeWater) {
    const LevelChunk* chunk = getChunkAt(pos);
    // Comes before the test of y, so an unavailable chunk gives 255 even for y below 1.
    if (chunk == nullptr) {
        return 255;
    }
    if (pos.y < 1) {
        return 0;
    }
    // Clamped before the cast, which would otherwise turn y 256 into 0; positions above the world
    // start from 127.
    const ChunkTilePos local(static_cast<uint8_t>(pos.x & 15), static_cast<uint8_t>(std::min(pos.y, 127)),
                             static_cast<uint8_t>(pos.z & 15));
    return chunk->getTopSolidBlock(local, includeWater);
}

// Writes pos.y on success only. A start below the world gives false; one above it reads as air and
// goes straight to the second loop.
bool TileSource::findFloorBelow(TilePos& pos) {
    if (getChunkAt(pos) == nullptr) {
        return false;
    }
    int y = pos.y;
    // Leaves the mass that pos is in. With tiles at 60 to 70, air at 50 to 59 and stone at 49, a
    // start at 65 stops at 59 here, and the loop below then finds 49.
    while (getTile(pos.x, y, pos.z) != 0) {
        if (--y < 0) {
            return false;
        }
    }
    // Also passes tiles that do not block motion, not just air.
    for (--y; y >= 0; --y) {
        const Material& material = getMaterial(pos.x, y, pos.z);
        if (material.blocksMotion && !material.nonSolidBlocking) {
            pos.y = y;
            return true;
        }
    }
    return false;
}

TilePos TileSource::getTopRainTilePos(const TilePos& pos) {
    LevelChunk* chunk = getChunkAt(pos);
    return chunk != nullptr ? chunk->getTopRainTilePos(pos.x & 15, pos.z & 15) : TilePos(-1, -1, -1);
}

bool TileSource::isAtRainHeight(const TilePos& pos) {
    LevelChunk* chunk = getChunkAt(pos);
    // Compares x and z along with y, so the chunk must answer in world coordinates although it is
    // asked with local ones.
    return chunk != nullptr && chunk->getTopRainTilePos(pos.x & 15, pos.z & 15) == pos;
}

bool TileSource::shouldFreeze(const TilePos& pos) {
    if (getBiome(pos).getTemperature() > 0.15f || !insideWorld(pos.y)) {
        return false;
    }
    if (getBrightness(LightLayer::Block, pos) >= 10) {
        return false;
    }
    const FullTile there = getTileAndData(pos);
    return there.data == 0 &&
           (isTileId(there.id, Tile::stillWater) || isTileId(there.id, Tile::flowingWater));
}

void TileSource::setBrightness(const LightLayer& layer, const TilePos& pos, Brightness value) {
    if (!insideWorld(pos.y)) {
        return;
    }
    LevelChunk* chunk = getChunkAt(pos);
    if (chunk == nullptr) {
        return;
    }
    chunk->setBrightness(layer, ChunkTilePos(pos), value);
    // The old value is not compared, so listeners are told even when the same value is written
    // again.
    if (notifiesFor(*chunk)) {
        fireBrightnessChanged(pos);
    }
}

void TileSource::updateLightIfOtherThan(const LightLayer& layer, const TilePos& pos, Brightness& expected) {
    // The layer is recognised by its address; a copy of LightLayer::Sky would be handled as block
    // light.
    const bool sky = &layer == &LightLayer::Sky;
    if (sky && dimension->noSky) {
        return;
    }
    const LevelChunk* chunk = getChunkAt(pos);
    if (chunk == nullptr) {
        return;
    }
    if (sky) {
        if (canSeeSky(pos)) {
            expected = kBrightnessMax;
        }
    } else {
        // Keeps the stronger of the two: an expected 9 becomes 14 over an emission of 14 and stays
        // 9 over one of 5.
        expected = std::max(expected, Tile::lightEmission[getTile(pos)]);
    }
    // Expected has been raised by now even if nothing is queued. Stopping at an equal stored value
    // is what lets the spreading of light come to rest.
    if (notifiesFor(*chunk) && getBrightness(layer, pos) != expected) {
        level->updateLight(*this, layer, pos, pos);
    }
}

Brightness TileSource::getRawBrightness(const TilePos& pos, bool propagate) {
    const TileID id = getTile(pos);
    // Comes before the slab and farmland case, so those tiles borrow light only if they do not
    // block it fully themselves.
    if (Tile::lightBlock[id] == kBrightnessMax) {
        return 0;
    }
    if (propagate &&
        (isTileId(id, Tile::stoneSlab) || isTileId(id, Tile::farmland) || isTileId(id, Tile::woodSlab))) {
        // Passing false keeps this to one step; two slabs side by side would otherwise ask each
        // other without end. The tile below is not asked.
        return std::max(
            {getRawBrightness(pos.above(), false), getRawBrightness(pos.neighbor(-1, 0, 0), false),
             getRawBrightness(pos.neighbor(1, 0, 0), false), getRawBrightness(pos.neighbor(0, 0, 1), false),
             getRawBrightness(pos.neighbor(0, 0, -1), false)});
    }
    const Brightness darken = publicSource ? dimension->skyDarken : 0;
    if (pos.y < 0) {
        return 0;
    }
    if (pos.y >= kChunkHeight) {
        // A darkening of 4 leaves 11 above the world, and the result does not go below 0.
        return static_cast<Brightness>(std::max(0, kBrightnessMax - darken));
    }
    const LevelChunk* chunk = getChunkAt(pos);
    // An unavailable chunk counts as fully lit, without the darkening.
    return chunk != nullptr ? chunk->getRawBrightness(ChunkTilePos(pos), darken) : kBrightnessMax;
}

int32_t TileSource::getLightColor(const TilePos& pos, Brightness minimumBlock) {
    int sky = dimension->noSky ? 0 : LightLayer::Sky.surrounding;
    int block = LightLayer::Block.surrounding;
    if (insideWorld(pos.y)) {
        // Away from the chunk's sides the tile's own chunk is every chunk
        // within one tile.
        const uint32_t lx = static_cast<uint32_t>(pos.x & 15) - 1u;
        const uint32_t lz = static_cast<uint32_t>(pos.z & 15) - 1u;
        // Column 0 wraps to 4294967295 and column 15 gives 14, so one comparison per axis picks
        // columns 1 to 14. On the sides the stored light is used only if the chunks next to the
        // tile are available too; otherwise the surrounding values stay.
        const LevelChunk* chunk = lx < 14u && lz < 14u
                                      ? getChunkAt(pos)
                                      : (hasChunksAt(pos.x, pos.y, pos.z, 1) ? getChunkAt(pos) : nullptr);
        if (chunk != nullptr) {
            const int index = LevelChunk::tileIndex(pos.x & 15, pos.y, pos.z & 15);
            sky = chunk->skyLight.get(index);
            block = chunk->blockLight.get(index);
        }
    }
    // Block light 7 and sky light 15 give 0xF00070: block in bits 4 to 7, sky in bits 20 to 23.
    // The minimum raises block light only.
    return (std::max<int>(block, minimumBlock) | sky << 16) << 4;
}

const Biome& TileSource::getBiome(const TilePos& pos) {
    const LevelChunk* chunk = getChunkAt(pos);
    return chunk != nullptr ? chunk->getBiome(pos.x & 15, pos.z & 15) : *Biome::ocean;
}

void TileSource::setGrassColor(int32_t rgb, const TilePos& pos) {
    LevelChunk* chunk = getChunkAt(pos);
    if (chunk == nullptr) {
        return;
    }
    ChunkColumn& column = chunk->columns[LevelChunk::columnIndex(pos.x & 15, pos.z & 15)];
    // The casts keep 8 bits per channel and drop anything above bit 23.
    column.red = static_cast<uint8_t>(rgb >> 16);
    column.green = static_cast<uint8_t>(rgb >> 8);
    column.blue = static_cast<uint8_t>(rgb);
}

int32_t TileSource::getStoredGrassColor(const TilePos& pos) {
    const LevelChunk* chunk = getChunkAt(pos);
    if (chunk == nullptr) {
        return 0;
    }
    const ChunkColumn& column = chunk->columns[LevelChunk::columnIndex(pos.x & 15, pos.z & 15)];
    return column.red << 16 | column.green << 8 | column.blue;
}

int32_t TileSource::getGrassColor(const TilePos& pos) {
    static constexpr int32_t kSampleWeight = 4;
    static constexpr int32_t kDivisor = 96;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    for (int32_t j = 0; j < 5; ++j) {
        for (int32_t i = 0; i < 5; ++i) {
            // Wrapping, as the corners of far chunks do.
            const int32_t x = _wrappingAdd(pos.x, 4 * i - 8);
            const int32_t z = _wrappingAdd(pos.z, 4 * j - 8);
            // Biomes are taken from x and z offsets of -8 to 8 in steps of 4, which can reach into
            // neighbouring chunks.
            const LevelChunk* chunk = getChunk(ChunkPos(x >> 4, z >> 4));
            const Biome& biome = chunk != nullptr ? chunk->getBiome(x & 15, z & 15) : *Biome::defaultBiome;
            // The position handed to the biome moves in steps of 1 instead: the biome found 8
            // tiles away is asked for the colour 2 tiles away.
            const TilePos sample(_wrappingAdd(pos.x, i - 2), pos.y, _wrappingAdd(pos.z, j - 2));
            const int32_t colour = biome.getGrassColor(sample);
            red += (colour >> 16 & 0xFF) * kSampleWeight;
            green += (colour >> 8 & 0xFF) * kSampleWeight;
            blue += (colour & 0xFF) * kSampleWeight;
        }
    }
    // The division drops the remainder: where all samples have 200 in a channel, the sum is 20000
    // and the result 208.
    return (red / kDivisor & 0xFF) << 16 | (green / kDivisor & 0xFF) << 8 | (blue / kDivisor & 0xFF);
}

bool TileSource::setExtraData(const TilePos& pos, uint16_t value) {
    if (!insideWorld(pos.y)) {
        return false;
    }
    LevelChunk* chunk = getChunkAt(pos);
    if (chunk == nullptr) {
        return false;
    }
    chunk->setExtraData(ChunkTilePos(pos), value);
    // True means that the value was stored, not that it differs from the old one.
    return true;
}

TileEntity* TileSource::getTileEntity(const TilePos& pos) {
    if (!insideWorld(pos.y)) {
        return nullptr;
    }
    const LevelChunk* chunk = getChunkAt(pos);
    TileEntity* tileEntity = chunk != nullptr ? chunk->getTileEntity(ChunkTilePos(pos)) : nullptr;
    // A removed tile entity can still be listed in its chunk; it is hidden from callers here.
    return tileEntity != nullptr && !tileEntity->isRemoved() ? tileEntity : nullptr;
}

void TileSource::fireTileEntityChanged(TileEntity& tileEntity) {
    LevelChunk* chunk = getChunkAt(tileEntity.pos);
    if (chunk == nullptr || !notifiesFor(*chunk)) {
        return;
    }
    // Marked before the fan-out, so the mark is already set when listeners run.
    LevelChunk::markDirty(chunk->tileEntitiesAge);
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->onTileEntityChanged(*this, tileEntity);
    }
}

void TileSource::tileEvent(int x, int y, int z, int event, int parameter) {
    const TileID id = getTile(x, y, z);
    const Tile* tile = Tile::tiles[id];
    if (id != 0 && tile != nullptr) {
        tile->triggerEvent(*this, x, y, z, event, parameter);
    }
    // Listeners hear of the event even where the position is air or its chunk unavailable;
    // notifiesFor is not asked.
    fireTileEvent(x, y, z, event, parameter);
}

void TileSource::fireTileChanged(const TilePos& pos, FullTile newTile, FullTile oldTile, int flags) {
    // Indexed because a listener added during a call can reallocate the vector, which would
    // invalidate an iterator.
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->onTileChanged(*this, pos, newTile, oldTile, flags);
    }
}

void TileSource::fireAreaChanged(const TilePos& min, const TilePos& max) {
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->onAreaChanged(*this, min, max);
    }
}

void TileSource::fireColumnHeightChanged(int x, int z, int oldHeight, int x2, int newHeight, int oldHeight2) {
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->onColumnHeightChanged(*this, x, z, oldHeight, x2, newHeight, oldHeight2);
    }
}

void TileSource::fireBrightnessChanged(const TilePos& pos) {
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->onBrightnessChanged(*this, pos);
    }
}

// Listeners receive the owning pointer itself: one that moves the tile entity out leaves an empty
// pointer to those after it.
void TileSource::fireTileEntityRemoved(std::unique_ptr<TileEntity>& tileEntity) {
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->onTileEntityRemoved(*this, tileEntity);
    }
}

void TileSource::fireTileEvent(int x, int y, int z, int event, int parameter) {
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->onTileEvent(*this, x, y, z, event, parameter);
    }
}

void TileSource::updateNeighborsAt(const TilePos& pos) {
    if (level->isClientSide()) {
        return;
    }
    // Each neighbour is read when its turn comes, so it may already reflect what an earlier one
    // did in response.
    _neighborChanged(pos.neighbor(-1, 0, 0), pos);
    _neighborChanged(pos.neighbor(1, 0, 0), pos);
    _neighborChanged(pos.neighbor(0, 0, 1), pos);
    _neighborChanged(pos.neighbor(0, 0, -1), pos);
    _neighborChanged(pos.neighbor(0, 1, 0), pos);
    _neighborChanged(pos.neighbor(0, -1, 0), pos);
}

void TileSource::_neighborChanged(const TilePos& neighbor, const TilePos& changed) {
    const TileID id = getTile(neighbor);
    const Tile* tile = Tile::tiles[id];
    // Ends the call for neighbours outside the world or in unavailable chunks, which read as 0; at
    // y 0 this covers the one below.
    if (id == 0 || tile == nullptr) {
        return;
    }
    const TileTickingQueue* queue = getTickQueue(neighbor);
    if (queue == nullptr) {
        return;
    }
    // While the queue is ticking instantly, only tiles marked for it react; the others are left
    // alone.
    if (!queue->isInstantTicking() || tile->reactsDuringInstantTicking) {
        tile->neighborChanged(*this, neighbor.x, neighbor.y, neighbor.z, changed.x, changed.y, changed.z);
    }
}

void TileSource::addListener(TileSourceListener& listener) {
    // A listener held twice would be called twice in each fan-out.
    if (!hasListener(listener)) {
        listeners.push_back(&listener);
    }
}

void TileSource::removeListener(TileSourceListener& listener) {
    // Removing a listener that is not in the list does nothing; the rest keep their order.
    std::erase(listeners, &listener);
}

bool TileSource::hasListener(const TileSourceListener& listener) const {
    return std::find(listeners.begin(), listeners.end(), &listener) != listeners.end();
}
