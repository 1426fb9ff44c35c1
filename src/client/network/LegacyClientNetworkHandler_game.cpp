// The joined client's handling of the host's packets about entities,
// players, tiles and containers: it mirrors the host's world.

#include "client/network/LegacyClientNetworkHandler.h"

#include "RakNet/RakPeerInterface.h"
#include "client/KubrinClient.h"
#include "client/particle/ParticleEngine.h"
#include "network/IRakNetInstance.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/item/Painting.h"
#include "world/entity/player/RemotePlayer.h"
#include "world/item/ContainerMenus.h"
#include "world/item/Item.h"
#include "world/item/container/Container.h"
#include "world/level/Explosion.h"
#include "world/level/MultiPlayerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/SetEntityDataPacket.h"
#include "world/level/net/StatusPackets.h"
#include "world/level/tile/DoorTile.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include <cmath>
#include <memory>

namespace {

constexpr int32_t kRendererWide = 27;
constexpr int32_t kRendererSlim = 28;
constexpr int32_t kHeldItemSlot = 9;
// Packets count inventory slots from 0, while the inventory keeps its stored items from slot 9 on,
// so packet slot 0 is slot 9 and packet slot 5 is slot 14.
constexpr int32_t kFirstInventorySlot = 9;
constexpr uint8_t kInventoryContainer = 0;
constexpr uint8_t kArmorContainer = 120;
constexpr uint8_t kCreativeContainer = 121;
constexpr TileID kPlaceholderOdd = 248;
constexpr TileID kPlaceholderEven = 249;
constexpr int32_t kDoorUpperBit = 8;
constexpr int32_t kRefireFlag = 8;
constexpr int8_t kEventHurt = 2;

// One NaN or infinity is enough to reject the vector. Handlers test this before they round a
// position to chunk coordinates or compare distances, where such a value gives no usable result.
bool _finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Either the mob bit or a number from 10 to 63, both ends included, makes a type a mob; 64 without
// the bit is not one. The answer decides which factory function AddEntityPacket uses.
bool _isMobType(EntityType type) {
    return (type & kEntityTypeMob) != 0 || (type >= 10 && type <= 63);
}

// Interpolated over 3 steps where the chunk is there, else at once.
void _place(Entity& entity, const Vec3& pos, float yaw, float pitch) {
    // Rounding down before the shift keeps negative positions in the right chunk: -0.5 becomes -1
    // and chunk -1, where cutting off the fraction would give chunk 0. A position of 35.7 becomes
    // 35 and chunk 2.
    if (entity.region != nullptr &&
        entity.region->getChunk(ChunkPos(Mth::floorToInt(pos.x) >> 4, Mth::floorToInt(pos.z) >> 4)) !=
            nullptr) {
        // Vec2 takes the pitch first, while setRot below takes the yaw first.
        entity.lerpTo(pos, Vec2(pitch, yaw), 3);
        return;
    }
    entity.setPos(pos);
    entity.setRot(yaw, pitch);
}

void _setHeadYaw(Entity& entity, float yaw) {
    if (auto* mob = dynamic_cast<Mob*>(&entity)) {
        // Both fields get the same value, so no turn is left between an old head direction and the
        // new one.
        mob->yHeadRot = mob->yHeadRotO = yaw;
    }
}

// A held item of another player into its slot 9, shown by the selected
// hot-bar entry.
void _holdItem(Player& player, const ItemInstance& item) {
    Inventory& inventory = player.inventory;
    // An inventory of nine slots or fewer has no slot 9 to fill or link.
    if (inventory.getContainerSize() <= kHeldItemSlot) {
        return;
    }
    // A valid item with id 0 stands for an empty hand and is passed on as null.
    if (item.valid && item.getId() == 0) {
        inventory.replaceFirstSlot(nullptr);
    } else {
        inventory.replaceFirstSlot(&item);
    }
    inventory.linkSlot(inventory.selectedSlot, kHeldItemSlot);
}

// The flag, the pixels and the renderer have to change together; any flag other than 0 selects the
// slim renderer.
void _applySkin(Player& player, const PlayerListEntry& entry) {
    player.skinFlag = entry.skinFlag;
    player.skin = entry.skin;
    player.rendererId = entry.skinFlag != 0 ? kRendererSlim : kRendererWide;
}

// Into slot `slot` of the container, when it has one.
} // namespace

// A result that is not null also proves that multiPlayerLevel is set, so handlers that test only
// this may use the level directly.
Player* LegacyClientNetworkHandler::_localPlayerInWorld() const {
    return multiPlayerLevel != nullptr ? client->getLocalPlayer() : nullptr;
}

// The caller must have made sure that the level exists. An unknown id is no error, which lets the
// add handlers call this before every insertion.
void LegacyClientNetworkHandler::_removeEntityById(EntityUniqueID id) {
    Entity* known = multiPlayerLevel->getEntity(id, true);
    if (known == nullptr) {
        return;
    }
    // The entity is marked as removed first, then taken out of the level, and the owning pointer
    // goes to removeEntity. If takeEntity hands nothing over, the mark is all that happens.
    known->remove();
    if (std::unique_ptr<Entity> owned = multiPlayerLevel->takeEntity(*known)) {
        multiPlayerLevel->removeEntity(owned);
    }
}

void LegacyClientNetworkHandler::_applyLink(const EntityLink& link) {
    Entity* vehicle = multiPlayerLevel->getEntity(link.from, false);
    Entity* rider = multiPlayerLevel->getEntity(link.to, false);
    // Both ends must already be in the level; a link that names a missing entity is dropped, not
    // kept for later. An entity cannot ride itself.
    if (vehicle == nullptr || rider == nullptr || vehicle == rider) {
        return;
    }
    if (link.type == EntityLink::kFirstRider || link.type == EntityLink::kFurtherRider) {
        rider->startRiding(*vehicle);
    } else if (link.type == EntityLink::kRemoved && vehicle->hasRider(*rider)) {
        // Reached only if the rider still sits on this very vehicle, so a late removal for an old
        // vehicle does not throw it off a new one.
        rider->stopRiding(true);
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, AddEntityPacket& packet) {
    Player* local = _localPlayerInWorld();
    if (local == nullptr || local->region == nullptr) {
        return;
    }
    // The old entity goes before the new type and position are checked, so a packet that fails the
    // check below still removes it.
    _removeEntityById(packet.id);
    if (packet.type == kEntityTypeNone || !_finite(packet.pos)) {
        return;
    }
    std::unique_ptr<Entity> made;
    if (_isMobType(packet.type)) {
        std::unique_ptr<Mob> mob = EntityFactory::createEntity(packet.type, *local->region, packet.pos,
                                                               Vec2(packet.xRot, packet.yRot));
        if (mob != nullptr) {
            // The packet brings no separate head direction here, so the head starts out in line
            // with the body.
            mob->yHeadRot = mob->yHeadRotO = packet.yRot;
        }
        made = std::move(mob);
    } else {
        made = EntityFactory::createNonMobEntity(packet.type, *local->region);
    }
    if (made == nullptr) {
        return;
    }
    // The factory for other entities takes no position, so position and rotation are set here for
    // both kinds.
    made->setPos(packet.pos);
    made->setRot(packet.yRot, packet.xRot);
    made->lerpMotion(packet.motion);
    // The synchronised data has to be in place before postNetworkSpawn runs, and both come before
    // the entity enters the level.
    made->entityData.assignValues(packet.items, made.get());
    made->postNetworkSpawn();
    multiPlayerLevel->putEntity(packet.id, std::move(made));
    // Links come last, because _applyLink finds both ends through the level and the new entity has
    // only just been put there.
    for (const EntityLink& link : packet.links) {
        _applyLink(link);
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, AddItemEntityPacket& packet) {
    Player* local = _localPlayerInWorld();
    if (local == nullptr || local->region == nullptr || !_finite(packet.pos)) {
        return;
    }
    // The position was checked above, so unlike with AddEntityPacket a bad one leaves the known
    // entity in place.
    _removeEntityById(packet.id);
    auto item =
        std::make_unique<ItemEntity>(*local->region, packet.pos.x, packet.pos.y, packet.pos.z, packet.item);
    item->motion = packet.motion;
    multiPlayerLevel->putEntity(packet.id, std::move(item));
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, AddPaintingPacket& packet) {
    Player* local = _localPlayerInWorld();
    if (local == nullptr || local->region == nullptr) {
        return;
    }
    _removeEntityById(packet.id);
    // Tile position, direction and motive all go in through the constructor; nothing is placed or
    // turned afterwards.
    auto painting = std::make_unique<Painting>(*local->region, packet.x, packet.y, packet.z, packet.direction,
                                               packet.motive);
    multiPlayerLevel->putEntity(packet.id, std::move(painting));
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, AddPlayerPacket& packet) {
    Player* local = _localPlayerInWorld();
    if (local == nullptr || local->region == nullptr || !_finite(packet.pos)) {
        return;
    }
    // Matching by id or by UUID also catches a player who comes back under a new id. The old ones
    // are only marked as removed, so the list does not change while it is being walked, and the
    // local player is left out even if the packet carries its id.
    for (const std::unique_ptr<Player>& player : multiPlayerLevel->players) {
        if (player.get() != local && !player->removed &&
            (player->uniqueId == packet.id || player->clientUUID == packet.uuid)) {
            player->remove();
        }
    }
    auto made = std::make_unique<RemotePlayer>(*local, *packetSender,
                                               multiPlayerLevel->getLevelData().gameType, packet.uuid);
    // The id is set before the level receives the player. addPlayer takes ownership, so everything
    // after it uses the returned reference.
    made->uniqueId = packet.id;
    Player& player = multiPlayerLevel->addPlayer(std::move(made));
    player.moveTo(packet.pos.x, packet.pos.y, packet.pos.z, packet.yRot, packet.xRot);
    _setHeadYaw(player, packet.headYaw);
    player.setName(packet.name);
    player.lerpMotion(packet.motion);
    player.entityData.assignValues(packet.items, &player);
    if (const auto it = multiPlayerLevel->playerList.find(packet.uuid);
        it != multiPlayerLevel->playerList.end()) {
        _applySkin(player, it->second);
    } else {
        // Without a player list entry the new player borrows the local player's skin. When the
        // entry arrives later, the PlayerListPacket handler puts the right one on.
        player.skinFlag = local->skinFlag;
        player.skin = local->skin;
        player.rendererId = local->skinFlag != 0 ? kRendererSlim : kRendererWide;
    }
    _holdItem(player, packet.item);
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, RemovePlayerPacket& packet) {
    if (multiPlayerLevel == nullptr) {
        return;
    }
    Player* local = client->getLocalPlayer();
    Entity* entity = multiPlayerLevel->getEntity(packet.id, false);
    auto* player = dynamic_cast<Player*>(entity);
    // The id may be unknown or belong to something that is not a player; the UUID then decides,
    // and the first match in the list is taken.
    if (player == nullptr) {
        for (const std::unique_ptr<Player>& candidate : multiPlayerLevel->players) {
            if (candidate->clientUUID == packet.uuid) {
                player = candidate.get();
                break;
            }
        }
    }
    // The local player stays even if the host names it.
    if (player != nullptr && player != local) {
        player->remove();
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, RemoveEntityPacket& packet) {
    if (multiPlayerLevel == nullptr) {
        return;
    }
    Entity* entity = multiPlayerLevel->getEntity(packet.id, true);
    // The local player is not removed this way. The entity is looked up here only for that test;
    // _removeEntityById finds it again by its id.
    if (entity == nullptr || entity == client->getLocalPlayer()) {
        return;
    }
    _removeEntityById(packet.id);
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, MovePlayerPacket& packet) {
    if (multiPlayerLevel == nullptr || !_finite(packet.pos)) {
        return;
    }
    // The local player is not excluded: this is how the host can move it.
    Entity* entity = multiPlayerLevel->getEntity(packet.id, false);
    if (entity == nullptr) {
        return;
    }
    switch (packet.mode) {
    case MovePlayerPacket::Normal: _place(*entity, packet.pos, packet.yRot, packet.xRot); break;
    case MovePlayerPacket::Reset:
        // The view is the packet's, set after the reset levels the pitch: a
        // player the host puts back keeps its view, and one it brings in
        // looks the way it left.
        entity->setPos(packet.pos);
        if (auto* player = dynamic_cast<Player*>(entity)) {
            player->resetForRespawn(false);
        }
        entity->setRot(packet.yRot, packet.xRot);
        break;
    // Only the pitch is taken while riding; the packet's position and yaw are left aside.
    case MovePlayerPacket::Riding: entity->xRot = packet.xRot; break;
    default: break;
    }
    // Runs for every mode, including those the switch ignores. Only the current head direction is
    // set, not the previous one as _setHeadYaw does.
    if (auto* mob = dynamic_cast<Mob*>(entity)) {
        mob->yHeadRot = packet.headYaw;
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, MoveEntityPacket& packet) {
    if (multiPlayerLevel == nullptr) {
        return;
    }
    Player* local = client->getLocalPlayer();
    for (const MoveEntityData& record : packet.entries) {
        // Each record stands alone: a missing id (-1) or a position that is not finite skips that
        // record, and the rest still apply.
        if (record.id == -1 || !_finite(record.pos)) {
            continue;
        }
        Entity* entity = multiPlayerLevel->getEntity(record.id, false);
        if (entity == nullptr) {
            continue;
        }
        const float distanceSqr = record.pos.distanceToSqr(entity->getPos());
        // The local player steers its vehicle itself.
        const bool steered = local != nullptr && local->riding != nullptr && entity->hasRider(*local) &&
                             entity->getControllingEntityId() == local->getOrCreateUniqueID();
        // The limit is 2 blocks, squared. An offset of (1.5, 0, 1) gives 3.25 and is ignored, so
        // the host's slightly older position does not pull the vehicle back; (2, 0, 0) gives
        // exactly 4 and is enforced.
        if (steered && distanceSqr < 4.0f) {
            continue;
        }
        if (steered) {
            // Put back by the host: a vehicle its own side moves glides to
            // no position, so it is placed there.
            entity->setPos(record.pos);
            entity->setRot(record.yRot, record.xRot);
            // Without this the vehicle would keep its old speed and leave the position it was just
            // put back to.
            entity->motion = Vec3();
        } else if (distanceSqr > 0.0f) {
            _place(*entity, record.pos, record.yRot, record.xRot);
        } else {
            // The position already matches, so there is nothing to glide to and the rotation is
            // set at once.
            entity->setPos(record.pos);
            entity->setRot(record.yRot, record.xRot);
        }
        // Not reached for a vehicle left to the local player, as its record was skipped above.
        _setHeadYaw(*entity, record.headYaw);
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, SetEntityMotionPacket& packet) {
    if (multiPlayerLevel == nullptr) {
        return;
    }
    for (const SetEntityMotionPacket::Entry& entry : packet.entries) {
        // As with movement, a bad entry is skipped by itself and the others still apply.
        if (entry.id == -1 || !_finite(entry.motion)) {
            continue;
        }
        if (Entity* entity = multiPlayerLevel->getEntity(entry.id, false)) {
            entity->lerpMotion(entry.motion);
        }
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, SetEntityDataPacket& packet) {
    if (multiPlayerLevel == nullptr) {
        return;
    }
    // Data for an entity that is not in the level is dropped, not stored until the entity is
    // added.
    if (Entity* entity = multiPlayerLevel->getEntity(packet.id, false)) {
        entity->entityData.assignValues(packet.items, entity);
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, SetEntityLinkPacket& packet) {
    if (multiPlayerLevel != nullptr) {
        _applyLink(packet.link);
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, MobEffectPacket& packet) {
    if (multiPlayerLevel == nullptr) {
        return;
    }
    // A dynamic_cast of null gives null, so the one test below covers both an unknown id and an
    // entity that is not a mob.
    auto* mob = dynamic_cast<Mob*>(multiPlayerLevel->getEntity(packet.id, false));
    if (mob == nullptr) {
        return;
    }
    switch (packet.event) {
    // A new and a changed effect take the same way; telling the two apart is left to addEffect.
    case MobEffectPacket::kAdded:
    case MobEffectPacket::kChanged:
        mob->addEffect(ActiveMobEffect(packet.effectId, packet.duration,
                                       static_cast<int8_t>(packet.amplifier), false, packet.particles));
        break;
    case MobEffectPacket::kRemoved: mob->removeEffect(packet.effectId); break;
    default: break;
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, MobArmorEquipmentPacket& packet) {
    if (multiPlayerLevel == nullptr) {
        return;
    }
    auto* mob = dynamic_cast<Mob*>(multiPlayerLevel->getEntity(packet.id, false));
    if (mob == nullptr) {
        return;
    }
    for (int32_t i = 0; i < 4; ++i) {
        const ItemInstance& item = packet.armor[static_cast<size_t>(i)];
        // A valid item with id 0 means an empty slot and becomes null, as in _holdItem. All four
        // slots are written, so a piece that was taken off disappears.
        mob->setArmor(i, item.valid && item.getId() == 0 ? nullptr : &item);
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, PlayerEquipmentPacket& packet) {
    if (multiPlayerLevel == nullptr) {
        return;
    }
    auto* player = dynamic_cast<Player*>(multiPlayerLevel->getEntity(packet.id, false));
    // Only entities with exactly the player's type id count; something derived from Player with
    // another type is left alone.
    if (player == nullptr || player->getEntityTypeId() != Player::kType) {
        return;
    }
    RakNet::RakNetGUID own = RakNet::UNASSIGNED_RAKNET_GUID;
    if (RakNet::RakPeerInterface* rakPeer = peer->getPeer()) {
        own = rakPeer->GetMyGUID();
    }
    // For this client's own player the host only chooses the hot-bar entry, and the item in the
    // packet is not used. The second test matters when there is no peer: `own` is then unassigned,
    // and a player whose owner is also unassigned would pass for the local one.
    if (player->owner == own && own != RakNet::UNASSIGNED_RAKNET_GUID) {
        // The slot comes from the packet and must have a link: with 9 links, 0 to 8 are accepted
        // and 9 changes nothing.
        if (packet.selectedSlot < player->inventory.links.size()) {
            player->inventory.selectedSlot = packet.selectedSlot;
        }
        return;
    }
    _holdItem(*player, packet.item);
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, AnimatePacket& packet) {
    if (multiPlayerLevel == nullptr) {
        return;
    }
    Entity* entity = multiPlayerLevel->getEntity(packet.id, false);
    // Only the swing is held back; waking up and critical hits still reach the local player below.
    if (packet.action == AnimatePacket::kSwing && entity != nullptr && entity == client->getLocalPlayer()) {
        return;
    }
    auto* player = dynamic_cast<Player*>(entity);
    if (player == nullptr) {
        return;
    }
    switch (packet.action) {
    case AnimatePacket::kSwing: player->swing(); break;
    case AnimatePacket::kWakeUp: player->stopSleeping(false, false); break;
    case AnimatePacket::kCriticalHit:
        if (ParticleEngine* particles = client->getParticleEngine()) {
            particles->addTrackingEmitter(*player);
        }
        break;
    default: break;
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, SetHealthPacket& packet) {
    Player* local = _localPlayerInWorld();
    if (local == nullptr) {
        return;
    }
    // Read before the attribute changes, because the comparison at the end needs the old value.
    const float now = local->getHealth();
    const auto target = static_cast<float>(packet.health);
    if (target == now) {
        return;
    }
    AttributeInstance& health = local->getAttribute(SharedAttributes::health);
    // The host's number is kept within the attribute's own range: with limits of 0 and 20, a 25 is
    // stored as 20.
    health.setCurrentValue(std::clamp(target, health.getMinValue(), health.getMaxValue()));
    // Going from 20 to 17 plays the hurt event; going from 17 to 20 only sets the value.
    if (target < now) {
        local->handleEntityEvent(kEventHurt);
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, HurtArmorPacket& packet) {
    if (Player* local = _localPlayerInWorld()) {
        local->hurtArmor(packet.damage);
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, SetSpawnPositionPacket& packet) {
    if (Player* local = _localPlayerInWorld()) {
        local->setRespawnPosition(packet.pos);
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, PlayerListPacket& packet) {
    if (multiPlayerLevel == nullptr) {
        return;
    }
    if (packet.kind == PlayerListPacket::Add) {
        for (const PlayerListEntry& entry : packet.entries) {
            // An entry for a known UUID is overwritten. Players already in the level get the skin
            // now; for one who is added later, the AddPlayerPacket handler looks it up in this
            // list.
            multiPlayerLevel->playerList[entry.uuid] = entry;
            for (const std::unique_ptr<Player>& player : multiPlayerLevel->players) {
                if (player->clientUUID == entry.uuid) {
                    _applySkin(*player, entry);
                }
            }
        }
    } else if (packet.kind == PlayerListPacket::Remove) {
        for (const PlayerListEntry& entry : packet.entries) {
            // Only the list entry goes. A player still in the level keeps the skin and stays until
            // a packet removes it.
            multiPlayerLevel->playerList.erase(entry.uuid);
        }
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, UpdateBlockPacket& packet) {
    Player* local = _localPlayerInWorld();
    if (local == nullptr || local->region == nullptr) {
        return;
    }
    TileSource& region = *local->region;
    for (UpdateBlockPacket::Entry& entry : packet.entries) {
        // A change in a chunk the client does not have is skipped, since there is nothing to
        // change. The shift gives the chunk for negative positions too: -1 becomes chunk -1, and
        // 33 becomes chunk 2.
        if (region.getChunk(ChunkPos(entry.pos.x >> 4, entry.pos.z >> 4)) == nullptr) {
            continue;
        }
        if (entry.id != 0 && Tile::tiles[entry.id] == nullptr) {
            // The parity of the coordinate sum picks the placeholder, so direct neighbours differ
            // like a chessboard: (3, 64, 2) sums to 69 and gets 248, (4, 64, 2) sums to 70 and
            // gets 249. The 64-bit sum cannot overflow. The entry itself is rewritten, so every
            // step below sees the placeholder.
            entry.id = ((static_cast<int64_t>(entry.pos.x) + entry.pos.y + entry.pos.z) & 1) != 0
                           ? kPlaceholderOdd
                           : kPlaceholderEven;
        }
        FullTile tile(entry.id, entry.data);
        region.setTileAndData(entry.pos, tile, entry.flags);
        if (entry.id != 0 && dynamic_cast<const DoorTile*>(Tile::tiles[entry.id]) != nullptr) {
            // The upper bit in the data tells which half was sent: data 9 is an upper half, so the
            // other one is below; data 1 is a lower half, so it is above.
            const TilePos other = (entry.data & kDoorUpperBit) != 0 ? entry.pos.below() : entry.pos.above();
            const FullTile there(region.getTile(other), static_cast<uint8_t>(region.getData(other)));
            // The old and the new tile are the same, so nothing is written; the call only tells
            // listeners to look at the other half again.
            region.fireTileChanged(other, there, there, entry.flags + kRefireFlag);
        }
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, TileEventPacket& packet) {
    Player* local = _localPlayerInWorld();
    if (local != nullptr && local->region != nullptr) {
        local->region->tileEvent(packet.x, packet.y, packet.z, packet.b0, packet.b1);
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, ExplodePacket& packet) {
    Player* local = _localPlayerInWorld();
    if (local == nullptr || local->region == nullptr || !_finite(packet.pos) ||
        !std::isfinite(packet.power)) {
        return;
    }
    Explosion explosion(*local->region, nullptr, packet.pos.x, packet.pos.y, packet.pos.z, packet.power);
    // The list is filled from the packet and only the finishing step is run, so the client does
    // not work out for itself which tiles break.
    explosion.toBlow.insert(packet.tiles.begin(), packet.tiles.end());
    explosion.finalizeExplosion();
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, ContainerOpenPacket& packet) {
    Player* local = _localPlayerInWorld();
    if (local == nullptr || local->region == nullptr) {
        return;
    }
    switch (packet.type) {
    case ContainerOpenPacket::kChest: {
        // A chest is opened on the tile entity in the client's own world; without one no menu
        // opens and the packet is dropped.
        auto* chest = dynamic_cast<ChestTileEntity*>(local->region->getTileEntity(packet.pos));
        if (chest == nullptr) {
            return;
        }
        local->openContainer(*chest);
        break;
    }
    case ContainerOpenPacket::kFurnace: {
        auto furnace = std::make_unique<FurnaceTileEntity>(packet.pos);
        // Unlike the chest, the furnace is not looked up in the world: a separate one is made just
        // for the menu, and the host's packets fill it.
        furnace->clientSideOnly = true;
        local->openFurnace(*furnace);
        // The menu was opened on the object this pointer owns, and moving the pointer does not
        // move the object. The container of an earlier menu is destroyed only here, after the new
        // one has been opened, and the same order holds for the brewing stand.
        clientContainer = std::move(furnace);
        break;
    }
    case ContainerOpenPacket::kBrewingStand: {
        auto stand = std::make_unique<BrewingStandTileEntity>(packet.pos);
        stand->clientSideOnly = true;
        local->openBrewingStand(*stand);
        clientContainer = std::move(stand);
        break;
    }
    case ContainerOpenPacket::kAnvil: local->openAnvil(packet.pos); break;
    // Leaving here keeps an unknown type from giving its id to a menu that is already open.
    default: return;
    }
    // The host's later content, slot and data packets find the menu by this id through _openMenu;
    // without it they would not match.
    if (local->containerMenu != nullptr) {
        local->containerMenu->containerId = packet.containerId;
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, ContainerClosePacket& packet) {
    (void)packet;
    Player* local = client->getLocalPlayer();
    if (local != nullptr && local->containerMenu != nullptr) {
        local->closeContainer();
    }
}

// The pointer is borrowed from the player's containerMenu and must not be used after the menu is
// closed. A packet for a menu that has since been replaced finds a different id and gets null.
BaseContainerMenu* LegacyClientNetworkHandler::_openMenu(uint8_t containerId) const {
    Player* local = client->getLocalPlayer();
    BaseContainerMenu* menu = local != nullptr ? local->containerMenu.get() : nullptr;
    return menu != nullptr && menu->containerId == containerId ? menu : nullptr;
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, ContainerSetContentPacket& packet) {
    Player* local = client->getLocalPlayer();
    if (local == nullptr) {
        return;
    }
    if (packet.containerId == kInventoryContainer) {
        Inventory& inventory = local->inventory;
        // Emptying first is necessary, because the loop below skips empty items and would leave
        // old ones in those slots.
        inventory.clearInventory(-1);
        // 36 items give a size of 45: the nine leading slots plus the items, with item 0 in slot 9
        // and item 35 in slot 44.
        const auto size = static_cast<int32_t>(packet.items.size()) + kFirstInventorySlot;
        if (inventory.getContainerSize() != size) {
            inventory.setContainerSize(size);
        }
        for (size_t i = 0; i < packet.items.size(); ++i) {
            ItemInstance& item = packet.items[i];
            if (item.valid && !item.isNull()) {
                inventory.setItem(static_cast<int32_t>(i) + kFirstInventorySlot, &item);
            }
        }
        // Stops at the shorter of the two lists, so a packet with too many hot-bar entries writes
        // nothing past the links.
        for (size_t i = 0; i < packet.hotbar.size() && i < inventory.links.size(); ++i) {
            inventory.links[i] = packet.hotbar[i];
        }
    } else if (packet.containerId == kArmorContainer) {
        for (size_t i = 0; i < packet.items.size() && i < 4; ++i) {
            local->setArmor(static_cast<int32_t>(i), &packet.items[i]);
        }
    } else if (packet.containerId == kCreativeContainer) {
        // The open menu is closed before the list is replaced, so none is left open across the
        // change.
        if (local->containerMenu != nullptr) {
            local->closeContainer();
        }
        Item::creativeItems.clear();
        for (const ItemInstance& item : packet.items) {
            ItemInstance entry = item;
            // The count is set on a copy, so each entry in the list is a single item whatever the
            // packet says.
            entry.count = 1;
            Item::creativeItems.push_back(std::move(entry));
        }
    } else if (BaseContainerMenu* menu = _openMenu(packet.containerId)) {
        for (size_t i = 0; i < packet.items.size(); ++i) {
            menu->setSlot(static_cast<int32_t>(i), packet.items[i]);
        }
    }
    // Reached for every container id, even one that matched nothing; without an open screen there
    // is nobody to tell.
    if (client->getScreen() != nullptr) {
        client->onContainerChanged();
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, ContainerSetSlotPacket& packet) {
    Player* local = client->getLocalPlayer();
    if (local == nullptr) {
        return;
    }
    if (packet.containerId == kInventoryContainer) {
        const int32_t slot = packet.slot + kFirstInventorySlot;
        // Both ends are tested: a packet slot of -1 would become slot 8, in front of the stored
        // items.
        if (packet.slot >= 0 && slot < local->inventory.getContainerSize()) {
            local->inventory.setItem(slot, &packet.item);
        }
    } else if (packet.containerId == kArmorContainer) {
        // Armour has the slots 0 to 3; any other number is ignored, but an open screen is still
        // told below.
        if (packet.slot >= 0 && packet.slot < 4) {
            local->setArmor(packet.slot, &packet.item);
        }
    } else if (BaseContainerMenu* menu = _openMenu(packet.containerId)) {
        // The host's content replaces what the screen put there.
        menu->setSlot(packet.slot, packet.item);
    }
    if (client->getScreen() != nullptr) {
        client->onContainerChanged();
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, ContainerSetDataPacket& packet) {
    // Progress values for a menu that was closed or replaced are dropped, as the id no longer
    // matches.
    if (BaseContainerMenu* menu = _openMenu(packet.containerId)) {
        menu->setData(packet.property, packet.value);
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID&, ChangeDimensionPacket& packet) {
    Player* local = _localPlayerInWorld();
    // Everything is checked before the player sees the packet, so a position that is not finite
    // drops the whole change and not just the move.
    if (local == nullptr || !_finite(packet.pos)) {
        return;
    }
    // The local player carries the change out.
    local->handleChangeDimensionPacket(packet);
}
