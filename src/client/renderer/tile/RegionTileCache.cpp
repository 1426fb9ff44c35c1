/*
 * Fills the cache's entries on demand. The inline getters answer entries already read; the slow
 * functions here handle the rest: they give the fixed answer above the world, read the source
 * directly for positions outside the box (index below 0), and otherwise read once and store.
 * Changes in the source after that are not seen until reset.
 */
#include "client/renderer/tile/RegionTileCache.h"

#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

namespace {

// Only its address is used.
const char kUnreadMarker = 0;

} // namespace

// A mark of its own is needed because null is a valid stored answer (air). It must not be
// dereferenced, only compared.
const Tile* const RegionTileCache::kUnread = reinterpret_cast<const Tile*>(&kUnreadMarker);

RegionTileCache::RegionTileCache() {
    lights.fill(kUnreadLight);
    tiles.fill(kUnread);
    data.fill(kUnreadData);
}

void RegionTileCache::reset(TileSource& newSource, const TilePos& chunkOrigin) {
    source = &newSource;
    // Two tiles of margin on both sides of a 16-tile chunk make the 20 of kSide.
    origin = TilePos(chunkOrigin.x - 2, chunkOrigin.y - 2, chunkOrigin.z - 2);
    lights.fill(kUnreadLight);
    tiles.fill(kUnread);
    data.fill(kUnreadData);
}

const Tile* RegionTileCache::_readTile(const TilePos& pos) const {
    if (source == nullptr) {
        return nullptr;
    }
    return Tile::tiles[source->getTile(pos)];
}

const Tile* RegionTileCache::_getTileSlow(const TilePos& pos, int32_t index) {
    if (pos.y >= 128) {
        return nullptr;
    }
    if (index < 0) {
        return _readTile(pos);
    }
    const Tile*& entry = tiles[static_cast<size_t>(index)];
    if (entry == kUnread) {
        entry = _readTile(pos);
    }
    return entry;
}

int RegionTileCache::_getDataSlow(const TilePos& pos, int32_t index) {
    if (pos.y >= 128 || source == nullptr) {
        return 0;
    }
    if (index < 0) {
        return source->getData(pos);
    }
    uint8_t& entry = data[static_cast<size_t>(index)];
    // 255 stands for unread, so a data value of 255 would be fetched again on every call.
    if (entry == kUnreadData) {
        entry = static_cast<uint8_t>(source->getData(pos));
    }
    return entry;
}

uint32_t RegionTileCache::_readLight(const TilePos& pos) {
    if (source == nullptr) {
        return 0;
    }
    const Tile* tile = getTile(pos);
    const Brightness emission = tile != nullptr ? Tile::lightEmission[tile->id] : 0;
    uint32_t light = static_cast<uint32_t>(source->getLightColor(pos, emission));
    // Looks one tile down only, and reads the source there directly, so a slab below another slab
    // does not pass the search on.
    if (light == 0 && tile != nullptr && tile->tileKind == kTileKindSlab) {
        const TilePos below = pos.below();
        const Tile* under = getTile(below);
        light = static_cast<uint32_t>(
            source->getLightColor(below, under != nullptr ? Tile::lightEmission[under->id] : 0));
    }
    return light;
}

uint32_t RegionTileCache::_getLightColorSlow(const TilePos& pos, int32_t index) {
    if (pos.y > 127) {
        return kLightAbove;
    }
    if (index < 0) {
        return _readLight(pos);
    }
    uint32_t& entry = lights[static_cast<size_t>(index)];
    if (entry == kUnreadLight) {
        entry = _readLight(pos);
    }
    return entry;
}
