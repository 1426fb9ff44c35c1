// The host's handling of what joined players do to tiles and entities:
// breaking, hitting and using them, their animations, events and actions.

#include "network/ServerNetworkHandler.h"

#include "game/GameMode.h"
#include "network/ServerPlayer.h"
#include "world/entity/item/Boat.h"
#include "world/entity/player/Player.h"
#include "world/level/ChangeDimensionRequest.h"
#include "world/level/ChunkPos.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <cmath>
#include <memory>

namespace {

constexpr int32_t kUpdateFlags = 11;
constexpr uint8_t kTileBackFlags = 3;

// The host's own player's reach.
bool _withinReach(const Entity& entity, const TilePos& pos) {
    return entity.getPos().distanceTo(pos.toVec3()) <= HostRules::kHostReach;
}

void _relay(Player& player, Packet& packet, const Player* except) {
    if (player.region != nullptr && player.region->dimension != nullptr) {
        player.region->dimension->sendPacketForDimension(packet, except);
    }
}

// Null means either the host's own player or a player that is no ServerPlayer. Callers read it as
// leave to use the host player's simpler rules, so a null result must not be treated as a failed
// lookup.
ServerPlayer* _remote(Player& player, const Player* localPlayer) {
    return &player != localPlayer ? dynamic_cast<ServerPlayer*>(&player) : nullptr;
}

} // namespace

// The chunk test comes before _allows, so a position in a chunk the region does not have spends
// none of the player's corrections. The shift rounds down for negative positions: x = -1 gives
// chunk -1 and x = 35 gives chunk 2, where a division by 16 would put -1 in chunk 0.
void ServerNetworkHandler::_sendTileBack(ServerPlayer& player, const TilePos& pos) {
    if (player.region == nullptr || player.region->getChunk(ChunkPos(pos.x >> 4, pos.z >> 4)) == nullptr ||
        !_allows(player, &Connection::corrections, HostRules::kCorrections)) {
        return;
    }
    TileSource& region = *player.region;
    UpdateBlockPacket back;
    back.entries.push_back(
        {pos, region.getTile(pos), static_cast<uint8_t>(region.getData(pos)), kTileBackFlags});
    packetSender->sendTo(player.owner, back);
    // The tile packet carries only the id and data, so what a tile entity holds follows in a
    // packet of its own. It goes second, once the client has its tile back, and is skipped when
    // the tile entity has no update packet.
    if (TileEntity* tileEntity = region.getTileEntity(pos)) {
        if (const std::unique_ptr<Packet> state = tileEntity->getUpdatePacket(region)) {
            packetSender->sendTo(player.owner, *state);
        }
    }
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, RemoveBlockPacket& packet) {
    Player* player = getPlayer(source);
    if (player == nullptr || !player->isAlive() || player->region == nullptr) {
        return;
    }
    ServerPlayer* remote = _remote(*player, localPlayer);
    // The conditional spans the whole test: the host's player is measured by distance alone, while
    // a remote one must both reach the tile and see it.
    if (remote == nullptr ? !_withinReach(*player, packet.pos)
                          : !remote->isWithinReach(packet.pos) || !remote->canSee(packet.pos)) {
        if (remote != nullptr) {
            _sendTileBack(*remote, packet.pos);
        }
        return;
    }
    // The arm swings before the tile is judged, so a hit on air or a break refused below still
    // swings.
    player->swing();
    TileSource& region = *player->region;
    // The tile is copied before it is replaced. After setTileAndData the region reads air, and the
    // sound, the event, the drops and the destroy calls all need the old id and data.
    const FullTile was(region.getTile(packet.pos), static_cast<uint8_t>(region.getData(packet.pos)));
    const Tile* tile = Tile::tiles[was.id];
    if (was.id == 0 || tile == nullptr) {
        return;
    }
    // The host keeps its own rules for remote players: the world's
    // no-breaking rule, the barrier, unbreakable tiles, and a survival
    // player's breaking time.
    const int64_t now = clock();
    // The order matters: mayBreak runs before _allows, so a break that comes too early spends no
    // allowance. Remote players outside survival (gameType other than 0) skip both tests, and
    // mayRemove holds for everyone, the host's player included.
    if (!GameMode::mayRemove(*level, *player, *tile) ||
        (remote != nullptr && remote->gameType == 0 &&
         (!remote->mayBreak(packet.pos, *tile, now) ||
          !_allows(*player, &Connection::breaks, HostRules::kBreaks)))) {
        if (remote != nullptr) {
            _sendTileBack(*remote, packet.pos);
        }
        return;
    }
    FullTile air = FullTile::AIR;
    if (!region.setTileAndData(packet.pos, air, kUpdateFlags)) {
        return;
    }
    // The same clock reading serves mayBreak and broke, so the end of this break and the check
    // that let it through agree on the time.
    if (remote != nullptr) {
        remote->broke(packet.pos, now);
    }
    // The sound plays at the middle of the tile. A volume of 1 stays 1 and 0.5 becomes 0.75, while
    // a pitch of 1 drops to 0.8.
    const Tile::SoundType& sound = *tile->soundType;
    level->playSound(static_cast<float>(packet.pos.x) + 0.5f, static_cast<float>(packet.pos.y) + 0.5f,
                     static_cast<float>(packet.pos.z) + 0.5f, sound.breakSound, (sound.volume + 1.0f) * 0.5f,
                     sound.pitch * 0.8f);
    // Id and data share one number: id 17 with data 2 gives 17 + 8192 = 8209. The two can be told
    // apart again as long as the id stays below 4096.
    level->broadcastLevelEvent(Level::kEventDestroyTile,
                               Vec3(static_cast<float>(packet.pos.x), static_cast<float>(packet.pos.y),
                                    static_cast<float>(packet.pos.z)),
                               was.id + 4096 * was.data, player);
    // playerDestroy needs a survival player whose canDestroy accepts the tile; the two calls after
    // it run for every player. All three run with the tile already gone from the region, so they
    // must work from was.data.
    if (player->gameType == 0 && player->canDestroy(*tile)) {
        tile->playerDestroy(*player, packet.pos.x, packet.pos.y, packet.pos.z, was.data);
    }
    (void)tile->playerWillDestroy(*player, packet.pos.x, packet.pos.y, packet.pos.z, was.data);
    tile->destroy(region, packet.pos.x, packet.pos.y, packet.pos.z, was.data, player);
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, InteractPacket& packet) {
    Player* player = getPlayer(source);
    if (player == nullptr || !player->isAlive()) {
        return;
    }
    Entity* target = level->getEntity(packet.target, false);
    if (target == nullptr) {
        return;
    }
    if (const ServerPlayer* remote = _remote(*player, localPlayer);
        remote == nullptr ? player->getPos().distanceTo(target->getPos()) > HostRules::kHostReach
                          : !remote->isWithinReach(*target) || !remote->canSee(*target)) {
        return;
    }
    switch (packet.action) {
    case InteractPacket::kInteract:
        player->swing();
        if (gameMode != nullptr) {
            (void)gameMode->interact(*player, *target);
        }
        break;
    case InteractPacket::kAttack:
        player->swing();
        if (gameMode != nullptr) {
            gameMode->attack(*player, *target);
        }
        break;
    // The target must really carry the player, so a packet naming some other entity cannot end the
    // ride. The reach and sight tests above apply to leaving as well.
    case InteractPacket::kLeaveVehicle:
        if (target->hasRider(*player)) {
            player->stopRiding(true);
        }
        break;
    default: break;
    }
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, AnimatePacket& packet) {
    Player* player = _matchingPlayer(source, packet.id);
    if (player == nullptr) {
        // The paddles name the boat, not the player.
        player = getPlayer(source);
        if (player == nullptr ||
            (packet.action != AnimatePacket::kPaddleLeft && packet.action != AnimatePacket::kPaddleRight)) {
            return;
        }
    }
    switch (packet.action) {
    case AnimatePacket::kSwing:
        // One allowance covers the host's own swing and the relay, so a swing beyond it has no
        // effect at all. _relay has no limit itself, which is why it is asked first.
        if (_allows(*player, &Connection::animations, HostRules::kRelays)) {
            player->swing();
            _relay(*player, packet, player);
        }
        break;
    case AnimatePacket::kCriticalHit:
    // Action 5 is handled like the critical hit: passed on to the others with no change on the
    // host.
    case 5:
        if (_allows(*player, &Connection::animations, HostRules::kRelays)) {
            _relay(*player, packet, player);
        }
        break;
    case AnimatePacket::kPaddleLeft:
    case AnimatePacket::kPaddleRight: {
        // The id comes from the client, so the boat must have this player as a rider, and a NaN or
        // infinite phase is ignored. A paddle packet that names the player itself finds no boat
        // and does nothing.
        auto* boat = dynamic_cast<Boat*>(level->getEntity(packet.id, false));
        if (boat != nullptr && boat->hasRider(*player) && std::isfinite(packet.value)) {
            // The right paddle is index 0 and the left is 1.
            boat->setPaddlePhase(packet.action == AnimatePacket::kPaddleRight ? 0 : 1, packet.value);
        }
        break;
    }
    default: break;
    }
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, EntityEventPacket& packet) {
    // A client reports one event of its player: that its item's use is
    // done. Hurt, death, revival and the rest are the host's own.
    Player* player = _matchingPlayer(source, packet.id);
    // The host's own player gives null here too, so its events end at the next test.
    ServerPlayer* remote = player != nullptr ? _remote(*player, localPlayer) : nullptr;
    if (remote == nullptr || !remote->isAlive() || !HostRules::takesEntityEvent(packet.event)) {
        return;
    }
    remote->askUseDone();
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, PlayerActionPacket& packet) {
    Player* player = _matchingPlayer(source, packet.id);
    if (player == nullptr) {
        return;
    }
    // Cases that must stay between client and host clear this. An action without a case changes
    // nothing here but is still relayed.
    bool relay = true;
    ServerPlayer* remote = _remote(*player, localPlayer);
    switch (packet.action) {
    case PlayerActionPacket::StartDestroyBlock: {
        const TilePos pos(packet.x, packet.y, packet.z);
        if (player->region == nullptr || (remote != nullptr && !remote->isWithinReach(pos))) {
            relay = false;
            break;
        }
        level->extinguishFire(*player->region, packet.x, packet.y, packet.z, packet.face);
        // The start is stamped with the same clock that RemoveBlockPacket later hands to mayBreak,
        // so a clock set by a test governs both.
        if (remote != nullptr) {
            remote->startBreaking(pos, clock());
        }
        break;
    }
    case PlayerActionPacket::ReleaseUseItem:
        relay = false;
        if (gameMode != nullptr) {
            gameMode->releaseUsingItem(*player);
        }
        break;
    case PlayerActionPacket::StopSleeping: player->stopSleeping(true, true); break;
    case PlayerActionPacket::Respawn:
        relay = false;
        // Only the dead respawn: a living player's fall and its portal's
        // cooldown are the host's to keep.
        if (!(player->isAlive() && player->getHealth() > 0) && player->respawnReady) {
            player->respawn();
        }
        break;
    case PlayerActionPacket::Jump:
        relay = false;
        // A jump while sprinting costs four times the exhaustion of a plain one.
        player->addExhaustion(player->isSprinting() ? 0.8f : 0.2f);
        break;
    case PlayerActionPacket::StartSprint:
        // Sprinting takes food.
        if (!HostRules::maySprint(*player)) {
            relay = false;
            break;
        }
        player->setSprinting(true);
        break;
    case PlayerActionPacket::StopSprint: player->setSprinting(false); break;
    case PlayerActionPacket::StartSneak:
        relay = false;
        player->setSneaking(true);
        break;
    case PlayerActionPacket::StopSneak:
        relay = false;
        player->setSneaking(false);
        break;
    case PlayerActionPacket::DimensionChange: {
        relay = false;
        // A dead player respawns in the dimension the host chose for it at
        // its death (the overworld), whatever its client names; a living
        // one, or one already there, goes nowhere.
        const int32_t to = HostRules::respawnDimension(*player);
        if (player->getHealth() > 0 || to == player->getDimensionId()) {
            break;
        }
        // The spawn position is refreshed first because the request built next copies its target
        // from spawnVec.
        player->updateSpawnVec();
        level->requestPlayerChangeDimension(
            *player, std::make_unique<ChangeDimensionRequest>(
                         ChangeDimensionRequest::forRespawn(player->getDimensionId(), to, player->spawnVec)));
        break;
    }
    default: break;
    }
    if (relay) {
        // The player's state has already changed by now, so running out of this allowance only
        // keeps the action from the others. The acting player is left out, as the action came from
        // its own client.
        _relayWithin(*player, packet, player, &Connection::relayedActions);
    }
}
