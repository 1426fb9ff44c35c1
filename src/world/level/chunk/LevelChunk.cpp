/*
 * Builds chunks in pool blocks and changes what they hold: tiles, entities, tile entities, extra
 * data and biome snow levels. A change of tile id that needs more than a write arrives in
 * _replaceTile, which undoes the old tile, stores the new one and hands over to _placementStep for
 * height, light and the new tile entity. How much of that runs depends on the chunk state and on
 * whether a TileSource was given. Entities and tile entities are owned through unique_ptr, and
 * changes to saved content start the matching age counter through markDirty.
 */
#include "world/level/chunk/LevelChunk.h"

#include "Core/Debug/DebugUtils.h"
#include "Core/Math/Mth.h"
#include "Core/Memory/PoolAllocator.h"
#include "Core/Timing/Timing.h"
#include "world/entity/Entity.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/LightLayer.h"
#include "world/level/SnowAccumulation.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Makes the pool during static initialisation.
[[maybe_unused]] PoolAllocator& gChunkPool = LevelChunk::getPool();

// A chunk coordinate times 16, wrapping as unsigned arithmetic does: chunk
// positions come from records and peers, and those beyond +-2^27 have no
// corner that fits in int32. Their tiles alias those of the chunk 2^28
// chunks away, which no tile source caches (see TileSource).
int32_t cornerOf(int32_t chunkCoordinate) {
    // Chunk -1 becomes 4294967295 * 16, which wraps to 4294967280 and reads back as -16; its far
    // edge is then -16 + 15 = -1.
    return static_cast<int32_t>(static_cast<uint32_t>(chunkCoordinate) * 16u);
}

// 0 stands both for an id without a tile and for a tile without a tile entity, so callers need no
// null test of their own.
int32_t tileEntityTypeOf(TileID id) {
    const Tile* tile = Tile::tiles[id];
    return tile != nullptr ? tile->tileEntityType : 0;
}

} // namespace

LevelChunk::LevelChunk(Level& level, Dimension& dimension, const ChunkPos& position)
    : level(&level), dimension(&dimension), min(cornerOf(position.x), 0, cornerOf(position.z)),
      max(cornerOf(position.x) + 15, 127, cornerOf(position.z) + 15), position(position) {
    tickQueue.random.setSeed(static_cast<uint32_t>(Mth::truncToInt(Timing::getTimeS() * 1000.0)));
    // rainHeights has no initialiser in the class, and a 0 left there would pass for a computed
    // height.
    rainHeights.fill(kRainHeightUnknown);
}

// Defined here, where Entity and TileEntity are complete types; the header only declares them, and
// the unique_ptr members need the full types to destroy what they own.
LevelChunk::~LevelChunk() = default;

void* LevelChunk::operator new(std::size_t size) {
    KUBRIN_ASSERT(size == sizeof(LevelChunk), "a chunk block holds exactly one LevelChunk");
    void* block = getPool().get();
    if (block == nullptr) {
        // A new expression doesn't test the result of a throwing operator new, so returning null
        // here would run the constructor on a null block.
        throw std::bad_alloc();
    }
    std::memset(block, 0, sizeof(LevelChunk));
    return block;
}

void LevelChunk::operator delete(void* block) noexcept {
    getPool().release(block);
}

// The function-local static is built on the first call, so a static initialiser elsewhere that
// makes a chunk before gChunkPool is set still finds a working pool.
PoolAllocator& LevelChunk::getPool() {
    static PoolAllocator pool(static_cast<int32_t>(sizeof(LevelChunk)));
    return pool;
}

// The order matters: onRemove and the tile entity's removal run while the arrays still hold the
// old tile, and the placement step runs once they hold the new one. The index splits back into a
// position: 6277 gives x = 6277 >> 11 = 3, z = 49 & 15 = 1 and y = 6277 & 127 = 5.
FullTile LevelChunk::_replaceTile(int index, FullTile tile, TileSource* notify) {
    const FullTile old(tiles[index], data.get(index));
    const ChunkTilePos pos(static_cast<uint8_t>(index >> 11), static_cast<uint8_t>(index & 127),
                           static_cast<uint8_t>(index >> 7 & 15));
    _forgetRainHeight(index);

    // Removal of the old tile.
    const bool ready = getState() == ChunkState::PostProcessed;
    const int32_t oldType = tileEntityTypeOf(old.id);
    const int32_t newType = tileEntityTypeOf(tile.id);
    // Two ids that share a tile entity type keep the existing tile entity with its contents; going
    // from type 5 to 0 or to 7 drops it.
    const bool losesTileEntity = oldType != 0 && newType != oldType;
    if (notify != nullptr && ready) {
        const Tile* oldTile = Tile::tiles[old.id];
        if (old.id != 0 && oldTile != nullptr) {
            oldTile->onRemove(*notify, min.x + pos.x, pos.y, min.z + pos.z);
        }
        if (losesTileEntity) {
            _removeTileEntityAt(pos, *notify);
        }
        markDirty(terrainAge);
    } else if (losesTileEntity) {
        // Without a source, or before the chunk is ready, the tile entity is simply destroyed: no
        // menu is closed and no listener is told.
        tileEntities.erase(pos);
    }

    tiles[index] = tile.id;
    data.set(index, tile.data);

    // Placement of the new one: light and behaviour once the chunk is ready
    // and a source tells about it, queued light before; its tile entity.
    const bool placementWork = ready ? notify != nullptr : Tile::lightEmission[tile.id] > 0;
    const bool createsTileEntity = tile.id != 0 && newType != 0 && newType != oldType;
    if (placementWork || createsTileEntity) {
        _placementStep(pos, old.id, tile.id, notify);
    }
    markDirty(terrainAge);
    return old;
}

// Expects the new tile to be stored already. An unfinished chunk only queues light for an emitting
// tile, a finished one does height, light and onPlace if it has a source, and the tile entity is
// made in either case.
void LevelChunk::_placementStep(const ChunkTilePos& pos, TileID oldId, TileID newId, TileSource* notify) {
    const TilePos world(min.x + pos.x, pos.y, min.z + pos.z);
    if (getState() != ChunkState::PostProcessed) {
        if (Tile::lightEmission[newId] > 0) {
            queueLightUpdate(world);
        }
    } else if (notify != nullptr) {
        if (!dimension->noSky) {
            const int height = heightMap[columnIndex(pos.x, pos.z)];
            // With a column height of 64, a blocking tile at y 70 raises it, so the recount starts
            // at 71. A tile that lets light through matters only at y 63, where it replaces the
            // top blocker and the recount starts at 63; at y 40 the height stands.
            if (Tile::lightBlock[newId] > 0) {
                if (pos.y >= height) {
                    recalcHeight(pos.x, pos.z, pos.y + 1, notify);
                }
            } else if (height == pos.y + 1) {
                recalcHeight(pos.x, pos.z, pos.y, notify);
            }
        }
        // Follows the height update, since lightGaps works along the height steps between this
        // column and its neighbours.
        level->updateLight(*notify, LightLayer::Sky, world, world);
        lightGaps(*notify, pos.x, pos.z);
        if (Tile::lightEmission[oldId] != Tile::lightEmission[newId] ||
            Tile::lightBlock[oldId] != Tile::lightBlock[newId]) {
            level->updateLight(*notify, LightLayer::Block, world, world);
        }
        const Tile* newTile = Tile::tiles[newId];
        if (newId != 0 && newTile != nullptr && !level->isClientSide()) {
            newTile->onPlace(*notify, world.x, world.y, world.z);
        }
    }
    const int32_t newType = tileEntityTypeOf(newId);
    // Comes after onPlace; if that already put a tile entity here, _createTileEntityAt leaves it
    // in place.
    if (newId != 0 && newType != 0 && newType != tileEntityTypeOf(oldId)) {
        _createTileEntityAt(pos, newType, notify);
    }
}

void LevelChunk::_removeTileEntityAt(const ChunkTilePos& pos, TileSource& notify) {
    const auto found = tileEntities.find(pos);
    if (found == tileEntities.end()) {
        return;
    }
    // Out of the map before anyone is told, so that a listener changing the
    // chunk cannot leave the handle dangling.
    std::unique_ptr<TileEntity> removed = std::move(found->second);
    tileEntities.erase(found);
    if (removed == nullptr) {
        return;
    }
    removed->setRemoved();
    for (const std::unique_ptr<Player>& player : level->players) {
        // Any player may have this container open, so all are checked, and the menus close while
        // `removed` still owns the object they refer to.
        if (player->containerMenu != nullptr && player->containerMenu->isContainerId(removed->runId)) {
            player->closeContainer();
        }
    }
    notify.fireTileEntityRemoved(removed);
    markDirty(tileEntitiesAge);
}

void LevelChunk::_createTileEntityAt(const ChunkTilePos& pos, int32_t type, TileSource* notify) {
    if (tileEntities.contains(pos)) {
        return; // the one there stays
    }
    std::unique_ptr<TileEntity> created =
        TileEntity::create(type, TilePos(min.x + pos.x, pos.y, min.z + pos.z));
    if (created == nullptr) {
        return;
    }
    // The reference is taken before the move empties `created`. It stays valid because the check
    // above found the position free, so addTileEntity keeps the object instead of destroying it.
    TileEntity& tileEntity = *created;
    addTileEntity(std::move(created));
    if (notify != nullptr) {
        notify->fireTileEntityChanged(tileEntity);
    }
}

// The entity must not be null. Recording its present position as the one seen means that
// noteEntityMoves reacts only to moves made after this point.
void LevelChunk::addEntity(std::unique_ptr<Entity> entity) {
    entity->chunkPos = position;
    entity->posSeenByChunk = entity->pos;
    entities.push_back(std::move(entity));
    markDirty(entitiesAge);
}

std::unique_ptr<Entity> LevelChunk::removeEntity(Entity& entity) {
    const auto found =
        std::find_if(entities.begin(), entities.end(),
                     [&](const std::unique_ptr<Entity>& held) { return held.get() == &entity; });
    if (found == entities.end()) {
        return nullptr;
    }
    // Taken out first, so the slot is empty before it is refilled. If the entity is itself the
    // last one, the next line moves an empty pointer onto itself and pop_back drops it. The order
    // of the remaining entities is not kept.
    std::unique_ptr<Entity> taken = std::move(*found);
    *found = std::move(entities.back());
    entities.pop_back();
    markDirty(entitiesAge);
    return taken;
}

// `out` is not cleared, so results from several chunks can be gathered in one vector. The pointers
// are borrowed and last only as long as the entities do.
void LevelChunk::getEntities(const Entity* except, const AABB& box, std::vector<Entity*>& out) const {
    for (const std::unique_ptr<Entity>& entity : entities) {
        if (entity.get() != except && entity->bb.intersects(box)) {
            out.push_back(entity.get());
        }
    }
}

void LevelChunk::getEntitiesOfType(EntityType type, const AABB& box, std::vector<Entity*>& out) const {
    for (const std::unique_ptr<Entity>& entity : entities) {
        if (entityTypeMatches(entity->getEntityTypeId(), type) && entity->bb.intersects(box)) {
            out.push_back(entity.get());
        }
    }
}

void LevelChunk::addTileEntity(std::unique_ptr<TileEntity> tileEntity) {
    const ChunkTilePos key(tileEntity->pos);
    tileEntities.try_emplace(key, std::move(tileEntity));
    markDirty(tileEntitiesAge);
}

TileEntity* LevelChunk::getTileEntity(const ChunkTilePos& pos) const {
    const auto found = tileEntities.find(pos);
    return found != tileEntities.end() ? found->second.get() : nullptr;
}

// Returning early keeps an unchanged map from being marked for saving: storing 7 over 7, or 0
// where nothing is stored, leaves the age alone, while 9 over 7 overwrites the entry and starts
// it.
void LevelChunk::setExtraData(const ChunkTilePos& pos, uint16_t value) {
    const int32_t index = tileIndex(pos);
    if (value == 0) {
        if (extraData.erase(index) == 0) {
            return;
        }
    } else {
        const auto [entry, inserted] = extraData.try_emplace(index, value);
        if (!inserted) {
            if (entry->second == value) {
                return;
            }
            entry->second = value;
        }
    }
    markDirty(extraDataAge);
}

uint16_t LevelChunk::getExtraData(const ChunkTilePos& pos) const {
    const auto found = extraData.find(tileIndex(pos));
    return found != extraData.end() ? found->second : 0;
}

void LevelChunk::setBiome(const Biome& biome, int x, int z) {
    const uint8_t id = static_cast<uint8_t>(biome.id);
    columns[columnIndex(x, z)].biome = id;
    if (biome.canHoldSnow()) {
        // An entry already there keeps its level, so setting a second column to the same biome
        // doesn't reset the snow recorded for it.
        biomeStates.try_emplace(id, 0);
    } else {
        biomeStates.erase(id);
    }
}

const Biome& LevelChunk::getBiome(int x, int z) const {
    const Biome* biome = Biome::getBiome(columns[columnIndex(x, z)].biome);
    return biome != nullptr ? *biome : *Biome::plains;
}

void LevelChunk::rebuildBiomeStates() {
    for (ChunkColumn& column : columns) {
        const Biome* biome = Biome::getBiome(column.biome);
        if (biome == nullptr) {
            biome = Biome::plains;
            column.biome = static_cast<uint8_t>(biome->id);
        }
        if (biome->canHoldSnow()) {
            // Levels already loaded from storage survive, because only missing entries are added
            // at 0.
            biomeStates.try_emplace(column.biome, 0);
        } else {
            biomeStates.erase(column.biome);
        }
    }
}

bool LevelChunk::needsBiomeStateUpdate() const {
    if (dimension->id != 0) {
        return false;
    }
    for (const auto& [id, level] : biomeStates) {
        const Biome* biome = Biome::getBiome(id);
        // Ids that name no biome are passed over here and in updateBiomeStates; counting them
        // would ask for an update that could never settle them.
        if (biome != nullptr && level != biome->getSnowLevel()) {
            return true;
        }
    }
    return false;
}

bool LevelChunk::updateBiomeStates(TileSource& source) {
    // Runs before the loop, while biomeStates still holds the levels last laid. With an entry at 3
    // and its biome now at 5, the loop then stores 5, and needsBiomeStateUpdate no longer reports
    // that biome until its level changes again.
    dimension->snowAccumulation->coverChunk(*this, source, position);
    for (auto& [id, snowLevel] : biomeStates) {
        if (const Biome* biome = Biome::getBiome(id)) {
            snowLevel = static_cast<uint8_t>(biome->getSnowLevel());
        }
    }
    markDirty(biomeStatesAge);
    return true;
}
