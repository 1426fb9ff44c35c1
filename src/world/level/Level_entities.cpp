/*
 * Brings entities and players into the level, finds them, ticks the global ones, moves them
 * between dimensions and takes them out again. An ordinary entity is owned by its chunk and
 * indexed by id in its dimension; a player is owned by the players list, so searches that want
 * players walk that list separately. Removal first clears the raw pointers other places hold and
 * tells the listeners, then gives up the object. A player's change of dimension is a stored
 * request that advances through states, over several calls if chunks are not there yet, while
 * another entity is saved to a tag and handed to the destination.
 */
#include "world/level/Level.h"

#include "Core/Debug/Log.h"

#include "Core/Math/AABB.h"
#include "Core/Math/Mth.h"
#include "Core/Threading/WorkerPool.h"
#include "nbt/CompoundTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "world/entity/Entity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/entity/TempEPtr.h"
#include "world/entity/player/Player.h"
#include "world/level/LevelListener.h"
#include "world/level/PortalForcer.h"
#include "world/level/Spawner.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/pathfinder/Path.h"
#include "world/level/pathfinder/PathFinder.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <utility>

namespace {

bool _isDimensionId(int32_t id) {
    return id == 0 || id == 1;
}

// An id of -1 means none has been given yet, and getEntity refuses to look it up. The id must be
// set before the entity is indexed or named in a packet.
void _assignId(Level& level, Entity& entity) {
    if (entity.uniqueId == -1) {
        entity.uniqueId = level.getNewUniqueID();
    }
}

// The id is assigned first because the entry copies it; _removeFlaggedPlayers later compares that
// copy with the player to tell whose entry it is.
PlayerListEntry _listEntry(Level& level, Player& player) {
    _assignId(level, player);
    return {player.uniqueId, player.clientUUID, player.name, player.skinFlag, player.skin};
}

// A wearer whose armor hash is 0 costs no packet at all; otherwise a null packet is skipped as
// well.
void _sendArmor(Mob& wearer, Player& to) {
    if (wearer.getArmorTypeHash() == 0) {
        return;
    }
    if (const std::unique_ptr<Packet> armor = wearer.getArmorEquipmentPacket()) {
        to.sendNetworkPacket(*armor);
    }
}

MovePlayerPacket _resetMove(const Player& player) {
    MovePlayerPacket packet;
    packet.id = player.uniqueId;
    packet.pos = player.getPos();
    packet.yRot = player.yRot;
    // The head takes the body's yaw, so the reset leaves the player looking straight ahead of its
    // body.
    packet.headYaw = player.yRot;
    packet.xRot = player.xRot;
    packet.mode = MovePlayerPacket::Reset;
    packet.onGround = player.onGround;
    return packet;
}

} // namespace

// Takes ownership in every case: when it returns false the entity is destroyed with the parameter,
// so pointers the caller kept to it dangle. The id is assigned before the duplicate test, which
// compares ids within the entity's own dimension.
bool Level::addEntity(std::unique_ptr<Entity> entity) {
    if (entity == nullptr || entity->region == nullptr) {
        return false;
    }
    _assignId(*this, *entity);
    Dimension& dimension = *entity->region->dimension;
    if (dimension.entitiesById.contains(entity->uniqueId)) {
        return false;
    }
    // All three conditions must hold for a refusal: with game type 1 a monster gets in even while
    // the spawner disallows monsters.
    if (entity->isType(kMobCategoryMonster) && !spawner->allowMonsters && levelData.gameType != 1) {
        return false;
    }
    // The chunk becomes the owner, so without one at the entity's position there is nowhere to
    // keep it.
    LevelChunk* chunk = entity->region->getChunkAt(TilePos(entity->getPos()));
    if (chunk == nullptr) {
        return false;
    }
    // The reference is taken before the move, which leaves the unique_ptr empty.
    Entity& added = *entity;
    chunk->addEntity(std::move(entity));
    added.added = true;
    dimension.entitiesById[added.uniqueId] = &added;
    // Walked by index with the size read anew each round, so a listener that appends another one
    // during the call does not break the loop.
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->onEntityAdded(added);
    }
    return true;
}

bool Level::addGlobalEntity(std::unique_ptr<Entity> entity) {
    // Kept because the move empties the unique_ptr. It may be used after a successful addEntity
    // alone, since a refused entity is already destroyed.
    Entity* raw = entity.get();
    if (!addEntity(std::move(entity))) {
        return false;
    }
    raw->isGlobal = true;
    // A second, non-owning reference: the chunk still owns the entity, and entityRemoved has to
    // take this pointer out before the object goes.
    globalEntities.push_back(raw);
    return true;
}

// The player must not be null, as it is dereferenced at once. The returned reference stays good
// after the move because the list owns the same object.
Player& Level::addPlayer(std::unique_ptr<Player> player) {
    Player& added = *player;
    if (added.level == nullptr) {
        added.level = this;
    }
    // A client leaves playerList alone here. Elsewhere the new entry is stored and sent before the
    // player joins the players list and before the listeners hear of it.
    if (!isClient) {
        const PlayerListEntry entry = _listEntry(*this, added);
        playerList[added.clientUUID] = entry;
        if (packetSender != nullptr) {
            PlayerListPacket packet;
            packet.entries.push_back(entry);
            packetSender->send(packet);
        }
    }
    players.push_back(std::move(player));
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->onEntityAdded(added);
    }
    return added;
}

// Cuts the ties to an entity but does not destroy it; the caller decides when that happens. While
// the level itself is being destroyed nothing is done, so listeners are not called then.
void Level::entityRemoved(Entity& entity) {
    if (destroying) {
        return;
    }
    if (hitResult.entity == &entity) {
        hitResult = HitResult();
    }
    if (!entity.riders.empty()) {
        entity.removeAllRiders();
    }
    if (entity.riding != nullptr) {
        entity.stopRiding(true);
    }
    // The last pointer fills the gap, so the order of globalEntities is not kept. The entity may
    // be missing here, because _tickGlobalEntities drops removed ones itself.
    if (entity.isGlobal) {
        if (const auto it = std::find(globalEntities.begin(), globalEntities.end(), &entity);
            it != globalEntities.end()) {
            *it = globalEntities.back();
            globalEntities.pop_back();
        }
    }
    // Erased by id from all dimensions, so it need not be known which one held the entity; erasing
    // an absent id does nothing.
    for (auto& [id, dimension] : dimensions) {
        dimension->entitiesById.erase(entity.uniqueId);
    }
    for (size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->onEntityRemoved(entity);
    }
}

// The entity is parked in pendingDeletion instead of being destroyed, so references held further
// up the call stack outlive this call. The caller's pointer is null afterwards.
void Level::removeEntity(std::unique_ptr<Entity>& entity) {
    if (entity == nullptr) {
        return;
    }
    entityRemoved(*entity);
    pendingDeletion.push_back(std::move(entity));
}

// The chunk comes last because it may destroy the entity: marking, clearing references and reading
// its region all need it alive. The caller must not touch the entity after this returns.
void Level::forceRemoveEntity(Entity& entity) {
    entity.remove();
    entityRemoved(entity);
    if (entity.region == nullptr) {
        return;
    }
    if (LevelChunk* chunk = entity.region->getChunk(entity.chunkPos)) {
        // Destroyed here, when the chunk held it.
        chunk->removeEntity(entity);
    }
}

// Returns the first match among the dimensions, or null. An id of -1 belongs to entities not yet
// numbered and matches nothing.
Entity* Level::getEntity(EntityUniqueID id, bool includeRemoved) {
    if (id == -1) {
        return nullptr;
    }
    for (auto& [dimensionId, dimension] : dimensions) {
        if (Entity* entity = dimension->getEntity(id, includeRemoved)) {
            return entity;
        }
    }
    return nullptr;
}

// Matches are appended to out, which is not cleared, so a caller can gather several boxes in one
// list. An unknown dimension leaves it untouched.
void Level::getEntitiesOfType(DimensionId dimensionId, EntityType type, const AABB& box,
                              std::vector<Entity*>& out) {
    Dimension* dimension = getDimension(dimensionId);
    if (dimension == nullptr) {
        return;
    }
    ChunkSource& source = dimension->getChunkSource();
    // The chunk range is widened by 2 blocks on both sides (0.125 of a chunk is 2 blocks), since
    // an entity kept by a neighbouring chunk can reach into the box. For x from 17 to 31, 15 / 16
    // floors to 0 and 1.9375 + 0.125 floors to 2, so chunks 0 to 2 are searched though the box
    // lies in chunk 1.
    const int32_t x0 = Mth::floorToInt((box.min.x - 2.0f) / 16.0f);
    const int32_t x1 = Mth::floorToInt(box.max.x / 16.0f + 0.125f);
    const int32_t z0 = Mth::floorToInt((box.min.z - 2.0f) / 16.0f);
    const int32_t z1 = Mth::floorToInt(box.max.z / 16.0f + 0.125f);
    for (int32_t cx = x0; cx <= x1; ++cx) {
        for (int32_t cz = z0; cz <= z1; ++cz) {
            const LevelChunk* chunk = source.getExistingChunk(ChunkPos(cx, cz));
            if (chunk != nullptr && chunk->getState() >= ChunkState::PostProcessed) {
                chunk->getEntitiesOfType(type, box, out);
            }
        }
    }
    // Players are not handed to chunks by addPlayer or loadPlayer, so the loop above cannot be
    // relied on for them. They count as mobs too, hence both types.
    if (type == kEntityTypePlayer || type == kEntityTypeMob) {
        for (const std::unique_ptr<Player>& player : players) {
            if (player->getDimensionId() == dimensionId && player->intersects(box)) {
                out.push_back(player.get());
            }
        }
    }
}

// A negative maxDistance means no limit. Squared distances are compared, so 16 admits a player
// whose d2 is below 256 and one exactly 16 away is out. On a tie the player earlier in the list
// wins, and null means nobody qualified.
Player* Level::getNearestPlayer(DimensionId dimension, float x, float y, float z, float maxDistance) const {
    const Vec3 at(x, y, z);
    Player* nearest = nullptr;
    float best = 0.0f;
    for (const std::unique_ptr<Player>& player : players) {
        if (player->removed || player->getDimensionId() != dimension) {
            continue;
        }
        const float d2 = player->getPos().distanceToSqr(at);
        if ((maxDistance < 0.0f || d2 < maxDistance * maxDistance) && (nearest == nullptr || d2 < best)) {
            nearest = player.get();
            best = d2;
        }
    }
    return nearest;
}

Player* Level::getNearestAttackablePlayer(DimensionId dimension, float x, float y, float z,
                                          float maxDistance) const {
    const Vec3 at(x, y, z);
    Player* nearest = nullptr;
    float best = 0.0f;
    for (const std::unique_ptr<Player>& player : players) {
        if (!player->isAlive() || player->abilities.invulnerable || player->getDimensionId() != dimension) {
            continue;
        }
        // Shortened for this player alone, so a nearer but hidden player can be passed over for a
        // farther visible one. With maxDistance 16, sneaking gives 12.8; being invisible too, with
        // an armor cover of 0, gives 12.8 * 0.1 * 0.7, or about 0.9 blocks.
        float reach = maxDistance;
        if (player->isSneaking()) {
            reach *= 0.8f;
        }
        if (player->isInvisible()) {
            reach *= std::max(player->getArmorCoverPercentage(), 0.1f) * 0.7f;
        }
        const float d2 = player->getPos().distanceToSqr(at);
        // The sign of maxDistance is tested, not reach: without a limit, sneaking and invisibility
        // make no difference.
        if ((maxDistance < 0.0f || d2 < reach * reach) && (nearest == nullptr || d2 < best)) {
            nearest = player.get();
            best = d2;
        }
    }
    return nearest;
}

// The player is registered before its record is read, so it is in the lists whichever way the load
// ends. Without a record it respawns in dimension 0; with a record but no usable position it gets
// the rest of its data and starts at the spawn.
Player& Level::loadPlayer(std::unique_ptr<Player> player) {
    Player& loaded = *player;
    if (loaded.level == nullptr) {
        loaded.level = this;
    }
    players.push_back(std::move(player));
    playerList[loaded.clientUUID] = _listEntry(*this, loaded);
    loaded.setPlayerGameType(levelData.gameType);

    std::unique_ptr<CompoundTag> tag;
    if (storage != nullptr) {
        // A player that cannot be read starts afresh; the storage keeps its
        // record from being written over.
        if (const StorageStatus read = storage->loadPlayerData(std::string(), tag); !read.isReadable()) {
            Log::write("the local player cannot be read, it starts afresh: " + read.message(), "Level");
        }
    }
    // Null when there is no storage or when the read produced no record.
    if (tag == nullptr) {
        loaded.respawn();
        loaded.dimensionId = 0;
        loaded.prepareRegion(createDimension(0)->getChunkSource());
        return loaded;
    }
    // Checked before anything uses it: a region centred far out would load
    // chunks without end.
    Vec3 position;
    const bool placed = Entity::readSavedPosition(*tag, position);
    DimensionId dimensionId = 0;
    // The tag's type is checked before the cast, because a record may hold something else under
    // this name. A missing tag, a wrong type or an id other than 0 and 1 leaves dimension 0.
    if (const Tag* saved = tag->get("DimensionId"); saved != nullptr && saved->getId() == Tag::Int &&
                                                    _isDimensionId(static_cast<const IntTag*>(saved)->data)) {
        dimensionId = static_cast<const IntTag*>(saved)->data;
    }
    if (!placed) {
        // At the spawn, as a player without a record starts.
        addLoadNotice("the saved player \"" + std::string(DBStorage::kLocalPlayerKey) + "\" holds " +
                      Entity::_describePosition(*tag) +
                      ", which is no position of the world: the player starts at the spawn");
        dimensionId = 0;
        const TilePos& spawn = levelData.spawn;
        // The middle of the spawn tile, one block up: a spawn of (10, 64, -5) gives (10.5, 65,
        // -4.5).
        position = Vec3(static_cast<float>(spawn.x) + 0.5f, static_cast<float>(spawn.y) + 1.0f,
                        static_cast<float>(spawn.z) + 0.5f);
    }
    // Position and dimension are set before the region is prepared, since the region is built
    // around them, and the record is loaded once the region exists.
    loaded.setPos(position);
    loaded.dimensionId = dimensionId;
    loaded.prepareRegion(createDimension(dimensionId)->getChunkSource());
    (void)loaded.load(*tag);
    // load reads the same record and may bring the unusable position back, so the fallback is
    // applied a second time. The old positions follow, so that no movement from somewhere else
    // appears.
    if (!placed) {
        // The record's dimension belongs to its position.
        loaded.dimensionId = 0;
        loaded.setPos(position);
        loaded.posOld = loaded.posPrev = position;
    }
    if (!loaded.hasRespawnPosition()) {
        loaded.respawnPosition = levelData.spawn;
    }
    // The mount is created in the player's region, so it can be restored once that exists. The
    // type check guards the cast.
    if (const Tag* riding = tag->get("Riding");
        riding != nullptr && riding->getId() == Tag::Compound && loaded.region != nullptr) {
        if (std::unique_ptr<Entity> mount =
                EntityFactory::loadEntity(static_cast<const CompoundTag*>(riding), *loaded.region)) {
            // A refused mount is destroyed: only an accepted one is ridden.
            Entity& vehicle = *mount;
            if (addEntity(std::move(mount))) {
                loaded.startRiding(vehicle);
            }
        }
    }
    // Cleared on this path alone; the early return for a missing record leaves playerTag as it
    // was.
    levelData.playerTag = CompoundTag();
    return loaded;
}

// Every notice reaches the log, but the list stops at 100: the 101st is logged and not kept. The
// log call comes first because the move empties the string.
void Level::addLoadNotice(std::string notice) {
    Log::write(notice, "Level");
    constexpr size_t kMaxLoadNotices = 100;
    if (loadNotices.size() < kMaxLoadNotices) {
        loadNotices.push_back(std::move(notice));
    }
}

// Hands the list over and leaves an empty one, so a notice is delivered once and there is room for
// a further 100.
std::vector<std::string> Level::takeLoadNotices() {
    return std::exchange(loadNotices, {});
}

// Does nothing on a client. The message travels as a key with its arguments, not as finished text,
// and the spawn is updated before the player is moved to it.
void Level::onPlayerDeath(Player& player, const EntityDamageSource& source) {
    if (isClient) {
        return;
    }
    const DeathMessage message = source.getDeathMessage(player.name, &player);
    if (packetSender != nullptr) {
        TextPacket packet = TextPacket::createTranslated(message.key, message.arguments);
        packetSender->send(packet);
    }
    player.preparedDimensionId = 0;
    player.updateSpawnVec();
    player.moveToSpawnPosition();
}

// Tells whether a water tile lies in the box and pushes the entity along the current. If part of
// the box has no chunks the answer is false and the entity is left alone.
bool Level::checkAndHandleWater(const AABB& box, Entity& entity) {
    TileSource* region = entity.region;
    if (region == nullptr || !region->hasChunksAt(box)) {
        return false;
    }
    // The upper bounds are exclusive. A box from 3.2 to 3.8 gives 3 and 4, so column 3 is tested;
    // one ending exactly at 4.0 gives 5, so column 4 is tested as well.
    const int32_t x0 = Mth::floorToInt(box.min.x);
    const int32_t x1 = Mth::floorToInt(box.max.x + 1.0f);
    const int32_t y0 = Mth::floorToInt(box.min.y);
    const int32_t y1 = Mth::floorToInt(box.max.y + 1.0f);
    const int32_t z0 = Mth::floorToInt(box.min.z);
    const int32_t z1 = Mth::floorToInt(box.max.z + 1.0f);
    Vec3 flow;
    bool found = false;
    for (int32_t x = x0; x < x1; ++x) {
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t z = z0; z < z1; ++z) {
                const Tile* tile = Tile::tiles[region->getTile(x, y, z)];
                if (tile != nullptr && tile->material == Material::water) {
                    found = true;
                    tile->handleEntityInside(*region, x, y, z, entity, flow);
                }
            }
        }
    }
    // The summed flow gives the direction alone: the push is 0.014 per call however many tiles
    // took part. Currents that cancel out leave length 0, which cannot be normalized.
    if (flow.length() > 0.0f) {
        entity.motion += flow.normalized() * 0.014f;
    }
    return found;
}

// The name must match exactly, including case, and the first match wins. A player flagged as
// removed is still found until _removeFlaggedPlayers has run.
Player* Level::getPlayer(const std::string& name) const {
    for (const std::unique_ptr<Player>& player : players) {
        if (player->name == name) {
            return player.get();
        }
    }
    return nullptr;
}

Player* Level::getLocalPlayer() const {
    for (const std::unique_ptr<Player>& player : players) {
        if (player->isLocalPlayer()) {
            return player.get();
        }
    }
    return nullptr;
}

// Temporary pointers are invalidated before the first tick, so none carries an entity over from
// the previous round.
void Level::_tickGlobalEntities() {
    // A pointer may unregister itself when it forgets its entity.
    const std::vector<_TickPtr*> pointers(temporaryPointers.begin(), temporaryPointers.end());
    for (_TickPtr* pointer : pointers) {
        pointer->invalidate();
    }
    for (size_t i = 0; i < globalEntities.size();) {
        Entity& entity = *globalEntities[i];
        entity.tick();
        // The last entry takes this slot, so i stays put to let it tick too. The entity leaves
        // this list alone; its chunk still owns it.
        if (entity.removed) {
            globalEntities[i] = globalEntities.back();
            globalEntities.pop_back();
            continue;
        }
        entity.posPrev = entity.pos;
        entity.xRotO = entity.xRot;
        entity.yRotO = entity.yRot;
        ++i;
    }
}

// Players have no chunk to destroy them, so flagged ones end here. Everything that refers to a
// player is cleared while it is still alive. The index does not advance after an erase, because
// the next player slides into the same place.
void Level::_removeFlaggedPlayers() {
    for (size_t i = 0; i < players.size();) {
        Player& player = *players[i];
        if (!player.removed) {
            ++i;
            continue;
        }
        if (player.riding != nullptr) {
            player.stopRiding(true);
        }
        for (size_t l = 0; l < listeners.size(); ++l) {
            listeners[l]->onEntityRemoved(player);
        }
        if (hitResult.entity == &player) {
            hitResult = HitResult();
        }
        // Its own entry only: a player that took its UUID over keeps its own.
        const auto listed = playerList.find(player.clientUUID);
        if (!isClient && listed != playerList.end() && listed->second.id == player.uniqueId) {
            playerList.erase(listed);
            if (packetSender != nullptr) {
                PlayerListPacket packet(PlayerListPacket::Remove);
                // A removal needs the UUID alone; the other fields keep their defaults.
                PlayerListEntry entry;
                entry.uuid = player.clientUUID;
                packet.entries.push_back(entry);
                packetSender->send(packet);
            }
        }
        // Its request would otherwise outlive it.
        changeDimensionRequests.erase(&player);
        // Out of the list before it is destroyed: letting its view go
        // discards chunks, which walks the players.
        std::unique_ptr<Player> leaving = std::move(players[i]);
        players.erase(players.begin() + static_cast<std::ptrdiff_t>(i));
        leaving.reset();
    }
}

// A player can have one request at a time: a second is refused, and destroyed, until the first is
// finished. An accepted request is advanced at once, so the player may already have left its
// dimension when this returns true.
bool Level::requestPlayerChangeDimension(Player& player, std::unique_ptr<ChangeDimensionRequest> request) {
    // The destination may come from a peer's packet.
    if (request == nullptr || !_isDimensionId(request->to) || changeDimensionRequests.contains(&player)) {
        return false;
    }
    player.dimensionChangeState = Player::kChangeRequested;
    player.lerpMotion(Vec3());
    changeDimensionRequests.emplace(&player, std::move(request));
    _runChangeDimensionRequests();
    return true;
}

void Level::_runChangeDimensionRequests() {
    if (changeDimensionRequests.empty()) {
        return;
    }
    // Advancing may queue requests: walk a copy of the keys.
    std::vector<Player*> pending;
    pending.reserve(changeDimensionRequests.size());
    for (const auto& [player, request] : changeDimensionRequests) {
        pending.push_back(player);
    }
    // Erased after the walk. Until then the player still counts as having a request, so a new one
    // made meanwhile is refused.
    std::vector<Player*> finished;
    for (Player* player : pending) {
        const auto it = changeDimensionRequests.find(player);
        if (it == changeDimensionRequests.end()) {
            continue;
        }
        ChangeDimensionRequest& request = *it->second;
        // The key may point at a player that is gone, so it is compared by address first; the
        // short circuit below dereferences it only if it is present.
        const bool present = std::any_of(players.begin(), players.end(),
                                         [&](const std::unique_ptr<Player>& p) { return p.get() == player; });
        if (request.from == request.to || !present || _advanceChangeDimension(*player, request)) {
            finished.push_back(player);
        }
    }
    for (Player* player : finished) {
        changeDimensionRequests.erase(player);
    }
}

// Returns true when the request is finished or dropped, false to be called again later. A single
// call runs on through Leaving, Arriving and Respawning as far as it can, and the stored state
// keeps completed parts from being repeated.
bool Level::_advanceChangeDimension(Player& player, ChangeDimensionRequest& request) {
    if (request.state == ChangeDimensionRequest::Leaving) {
        Dimension* to = createDimension(request.to);
        // Checked before anything is torn down, so a dropped request leaves the player where it
        // was.
        if (to == nullptr) {
            player.dimensionChangeState = Player::kNoChange;
            return true;
        }
        Dimension* from = getDimension(request.from);
        player.dimensionChangeState = Player::kChanging;
        player.discardViewArea();
        if (!isClient && from != nullptr) {
            from->getChunkSource().waitDiscardFinished();
        }
        // Queued light boxes hold raw pointers to their tile source, and the player's region is
        // destroyed below. The queue is emptied after the streaming workers have been synced.
        if (player.isLocalPlayer()) {
            if (WorkerPool* pool = WorkerPool::instance()) {
                for (BackgroundWorker* worker : pool->getWorkers(WorkerRole::Streaming)) {
                    worker->sync();
                }
            }
            lightUpdateQueue.clear();
        }
        _assignId(*this, player);
        // Both sides forget each other: the leaving player drops those who stay, and they drop it.
        // Ids are assigned first because the packets name them.
        for (const std::unique_ptr<Player>& other : players) {
            if (other.get() == &player || other->getDimensionId() != request.from) {
                continue;
            }
            _assignId(*this, *other);
            RemovePlayerPacket toThis(other->uniqueId, other->clientUUID);
            player.sendNetworkPacket(toThis);
            RemovePlayerPacket toOther(player.uniqueId, player.clientUUID);
            other->sendNetworkPacket(toOther);
        }
        if (from != nullptr) {
            for (const auto& [id, entity] : from->entitiesById) {
                RemoveEntityPacket packet(id);
                player.sendNetworkPacket(packet);
            }
        }
        Vec3 position = request.position;
        if (request.usePortal) {
            // The transformed position is the fallback; a portal found near it replaces it. If
            // none is found, the Arriving step calls force once the chunks are there.
            position = PortalForcer::transformPosition(player.getPos(), request.from, request.to);
            TilePos portal;
            if (portalForcer->findPortal(request.to, position, portal)) {
                position = portal.toVec3();
            }
            if (!isClient) {
                TelemetryEventPacket packet;
                packet.id = player.uniqueId;
                packet.type = TelemetryEventPacket::kDimensionChanged;
                packet.from = request.from;
                packet.to = request.to;
                player.sendNetworkPacket(packet);
            }
        }
        // Called while the player still has its old region and dimension; the matching entry
        // callback waits until the new region is prepared.
        if (request.game != nullptr) {
            request.game->onPlayerLeftDimension(player);
        }
        player.destroyRegion();
        player.dimensionId = request.to;
        player.setPos(position);
        player.lerpTo(Vec3(), Vec2(), 0);
        if (request.sendPacket) {
            // The cast loses nothing: requestPlayerChangeDimension lets in dimensions 0 and 1
            // alone.
            ChangeDimensionPacket packet(static_cast<uint8_t>(request.to), position, request.respawn);
            player.sendNetworkPacket(packet);
        }
        player.prepareRegion(to->getChunkSource());
        if (request.game != nullptr) {
            request.game->onPlayerEnteredDimension(player);
        }
        request.state = ChangeDimensionRequest::Arriving;
    }

    if (request.state == ChangeDimensionRequest::Arriving) {
        if (player.region == nullptr) {
            return false;
        }
        if (request.usePortal) {
            const TilePos at(player.getPos());
            // force works on the tiles around the player, so it waits until the chunks within 16
            // blocks are available.
            if (!player.region->hasChunksAt(at.x, at.y, at.z, 16)) {
                return false;
            }
            portalForcer->force(player);
            player.setPos(player.getPos());
            player.lerpTo(Vec3(), Vec2(), 0);
            MovePlayerPacket packet = _resetMove(player);
            player.sendNetworkPacket(packet);
            // Cleared because the area check below may still return false; the next call must not
            // place the player a second time.
            request.usePortal = false;
        }
        const Vec3& p = player.getPos();
        const TilePos low(p - Vec3(16.0f, 16.0f, 16.0f));
        const TilePos high(p + Vec3(16.0f, 16.0f, 16.0f));
        const AABB area(low.toVec3(), high.toVec3());
        // All waiting is done before the first add packet, so a retry does not announce the same
        // entities twice.
        if (!player.region->hasChunksAt(area)) {
            return false;
        }
        // Built once and sent to all the others. Each add packet goes out before the armor, which
        // refers to a wearer the receiver has to know.
        const std::unique_ptr<Packet> playerAdd = player.getAddPacket();
        for (const std::unique_ptr<Player>& other : players) {
            if (other.get() == &player || other->getDimensionId() != request.to) {
                continue;
            }
            if (const std::unique_ptr<Packet> otherAdd = other->getAddPacket()) {
                player.sendNetworkPacket(*otherAdd);
            }
            if (playerAdd != nullptr) {
                other->sendNetworkPacket(*playerAdd);
            }
            _sendArmor(*other, player);
            _sendArmor(player, *other);
        }
        if (Dimension* to = getDimension(request.to)) {
            for (const auto& [id, entity] : to->entitiesById) {
                if (const std::unique_ptr<Packet> add = entity->getAddPacket()) {
                    player.sendNetworkPacket(*add);
                    if (auto* mob = dynamic_cast<Mob*>(entity)) {
                        _sendArmor(*mob, player);
                    }
                }
            }
        }
        if (!request.respawn) {
            player.dimensionChangeState = Player::kNoChange;
            return true;
        }
        // From here later calls skip both blocks above and just wait for respawnReady.
        request.state = ChangeDimensionRequest::Respawning;
    }

    if (!player.respawnReady) {
        return false;
    }
    player.dimensionChangeState = Player::kNoChange;
    player.respawn();
    MovePlayerPacket packet = _resetMove(player);
    player.sendNetworkPacket(packet);
    return true;
}

// The entity does not cross over itself: its saved tag is handed to the destination and the old
// object is removed. The position is transformed before save so that the tag carries the new one.
void Level::entityChangeDimension(Entity& entity, DimensionId to) {
    const DimensionId from = entity.getDimensionId();
    if (to == from) {
        return;
    }
    Dimension* destination = createDimension(to);
    if (destination == nullptr) {
        return;
    }
    entity.pos = PortalForcer::transformPosition(entity.getPos(), from, to);
    auto tag = std::make_unique<CompoundTag>();
    entity.save(*tag);
    _assignId(*this, entity);
    if (Dimension* current = getDimension(from)) {
        RemoveEntityPacket packet(entity.uniqueId);
        current->sendPacketForDimension(packet, nullptr);
    }
    entity.remove();
    destination->transferEntity(entity.getPos(), std::move(tag));
}

// Null without a region, so callers must cope with getting no path. The finder lives for this one
// search and works on the mob's own region with the given movement flags.
std::unique_ptr<Path> Level::findPath(Mob& mob, Entity& target, float maxDistance, bool canPassDoors,
                                      bool canOpenDoors, bool avoidWater, bool canFloat) {
    if (mob.region == nullptr) {
        return nullptr;
    }
    PathFinder finder(*mob.region, canPassDoors, canOpenDoors, avoidWater, canFloat);
    return finder.findPath(mob, target, maxDistance);
}

std::unique_ptr<Path> Level::findPath(Mob& mob, int x, int y, int z, float maxDistance, bool canPassDoors,
                                      bool canOpenDoors, bool avoidWater, bool canFloat) {
    if (mob.region == nullptr) {
        return nullptr;
    }
    PathFinder finder(*mob.region, canPassDoors, canOpenDoors, avoidWater, canFloat);
    return finder.findPath(mob, x, y, z, maxDistance);
}
