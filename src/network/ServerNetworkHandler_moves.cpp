// The host's handling of joined players' moves: their own, those of the
// vehicles they steer, and their riding input.

#include "network/ServerNetworkHandler.h"

#include "Core/Debug/Log.h"
#include "network/ServerPlayer.h"
#include "world/entity/Mob.h"
#include "world/entity/item/Boat.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/PlayerPackets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The host has a player this far from where its moves last took it only
// when it placed the player itself.
constexpr float kPlacedElsewhere = 0.05f;

bool _finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string _describe(const Vec3& at) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(at.x),
                  static_cast<double>(at.y), static_cast<double>(at.z));
    return text;
}

void _relay(Player& player, Packet& packet, const Player* except) {
    if (player.region != nullptr && player.region->dimension != nullptr) {
        player.region->dimension->sendPacketForDimension(packet, except);
    }
}

} // namespace

void ServerNetworkHandler::_putBack(ServerPlayer& player) {
    // A survival player refused in the air goes back to where the host last
    // had it carried, and its moves count again once they come from there.
    if (player.gameType == 0 && !player.abilities.mayfly && !player.moves.isCarried()) {
        _placeAt(player, player.moves.getLastCarried());
        player.moves.awaitReturn();
        // The others see it there too.
        MovePlayerPacket seen;
        seen.id = player.getOrCreateUniqueID();
        seen.pos = player.getPos();
        seen.yRot = player.yRot;
        seen.headYaw = player.yHeadRot;
        seen.xRot = player.xRot;
        seen.onGround = true;
        _relay(player, seen, &player);
    }
    if (!player.moves.putBack(clock())) {
        return;
    }
    Log::write("put " + player.name + " back at " + _describe(player.moves.getPosition()),
               "ServerNetworkHandler");
    MovePlayerPacket back;
    back.id = player.getOrCreateUniqueID();
    back.pos = player.moves.getPosition();
    back.yRot = player.yRot;
    back.headYaw = player.yHeadRot;
    back.xRot = player.xRot;
    back.mode = MovePlayerPacket::Reset;
    back.onGround = player.onGround;
    packetSender->sendTo(player.owner, back);
}

void ServerNetworkHandler::_putBackVehicle(ServerPlayer& player, Boat& boat) {
    if (!player.vehicleMoves.putBack(clock())) {
        return;
    }
    Log::write("put " + player.name + "'s boat back at " + _describe(player.vehicleMoves.getPosition()),
               "ServerNetworkHandler");
    // Where the host has it, as far as the moves it took go: its rider
    // sits in it there.
    MoveEntityData back;
    back.id = boat.getOrCreateUniqueID();
    back.pos = player.vehicleMoves.getPosition();
    back.yRot = boat.yRot;
    back.xRot = boat.xRot;
    MoveEntityPacket packet;
    packet.entries.push_back(back);
    packetSender->sendTo(player.owner, packet);
}

void ServerNetworkHandler::_placeAt(ServerPlayer& player, const Vec3& eyes) {
    player.setPos(eyes);
    player.interpolator.steps = 0;
    player.fallDistance = 0.0f;
    player.lastDrop = 0.0f;
    player.moves.placedAt(player, clock());
    player.onGround = true;
}

void ServerNetworkHandler::_bringDownSilentPlayers() {
    const int64_t now = clock();
    for (const std::unique_ptr<Player>& each : level->players) {
        auto* player = each.get() != localPlayer ? dynamic_cast<ServerPlayer*>(each.get()) : nullptr;
        if (player == nullptr || player->removed || !player->isAlive() || player->riding != nullptr ||
            player->gameType != 0 || player->abilities.mayfly) {
            continue;
        }
        // Started where it stands, before any move of its client: its
        // silence counts from there (a player saved in the air falls).
        if (!player->waitingToStart && !player->moves.hasStarted()) {
            (void)player->moves.check(*player, player->getPos(), now);
        }
        if (!player->moves.hasStarted() || player->moves.isCarried() ||
            now - player->moves.getTakenMs() < ServerPlayer::kSilentInAirMs) {
            continue;
        }
        // Not where the check last took it: the host placed it since (a
        // respawn, a teleport), and the check starts again at its next move.
        const Vec3 from = player->moves.getPosition();
        const Vec3 heading = player->interpolator.steps > 0 ? Vec3(player->interpolator.x, player->interpolator.y,
                                                                   player->interpolator.z)
                                                            : player->getPos();
        if (heading.distanceTo(from) > kPlacedElsewhere) {
            continue;
        }
        // Held in the air by no move: the host lets it fall to the ground
        // below, where its fall hurts, and tells its client.
        const Vec3 ground = player->groundBelow(from);
        const float fallen = player->fallDistance + (from.y - ground.y);
        _placeAt(*player, ground);
        player->fallDistance = fallen;
        player->landAt(ground);
        MovePlayerPacket back;
        back.id = player->getOrCreateUniqueID();
        back.pos = ground;
        back.yRot = player->yRot;
        back.headYaw = player->yHeadRot;
        back.xRot = player->xRot;
        back.mode = MovePlayerPacket::Reset;
        back.onGround = true;
        packetSender->sendTo(player->owner, back);
        back.mode = MovePlayerPacket::Normal;
        _relay(*player, back, player);
    }
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, MovePlayerPacket& packet) {
    Player* player = _matchingPlayer(source, packet.id);
    if (player == nullptr || !_finite(packet.pos) || !std::isfinite(packet.yRot) ||
        !std::isfinite(packet.xRot) || !std::isfinite(packet.headYaw)) {
        return;
    }
    packet.pos.x = std::clamp(packet.pos.x, -HostRules::kMaxXZ, HostRules::kMaxXZ);
    packet.pos.z = std::clamp(packet.pos.z, -HostRules::kMaxXZ, HostRules::kMaxXZ);
    if (!_allows(*player, &Connection::moves, HostRules::kMoves)) {
        return;
    }
    if (player->riding != nullptr) {
        Entity* vehicle = player->riding;
        vehicle->positionRider(*player);
        const Vec3 at = player->getPos();
        player->tick();
        player->ySlideOffset = 0.0f;
        player->moveTo(at.x, at.y, at.z, packet.yRot, packet.xRot);
        player->yHeadRot = packet.headYaw;
        if (player->riding != nullptr) {
            player->riding->positionRider(*player);
        }
        if (player->region != nullptr) {
            player->tickInRegion(*player->region);
        }
    } else {
        packet.pos.y = std::clamp(packet.pos.y, HostRules::kMinY, HostRules::kMaxY);
        // Refused before anything moves, so that no terrain is made for it.
        auto* remote = dynamic_cast<ServerPlayer*>(player);
        if (player == localPlayer) {
            remote = nullptr;
        }
        if (remote != nullptr &&
            remote->moves.check(*remote, packet.pos, clock()) == PlayerMoveCheck::Verdict::Refused) {
            // Where it looks is its own: the host takes the view of a refused
            // move too, and a put-back leaves it where its client has it.
            remote->setRot(packet.yRot, packet.xRot);
            remote->yHeadRot = packet.headYaw;
            remote->interpolator.yRot = packet.yRot;
            remote->interpolator.xRot = packet.xRot;
            _putBack(*remote);
            return;
        }
        player->motion = Vec3();
        if (packet.mode == MovePlayerPacket::Reset && !player->isAlive()) {
            player->setPos(packet.pos);
            player->setRot(packet.yRot, packet.xRot);
        } else {
            const Vec3& from = player->getPos();
            player->addMovementExhaustion(packet.pos.x - from.x, packet.pos.y - from.y,
                                          packet.pos.z - from.z);
            player->lerpTo(packet.pos, Vec2(packet.xRot, packet.yRot), 3);
            if (remote != nullptr) {
                // Its ground and its fall are the host's, not its client's.
                remote->tookMove(remote->moves.getPrevious(), packet.pos);
                packet.onGround = remote->onGround;
            } else {
                player->onGround = packet.onGround;
            }
        }
        player->yHeadRot = packet.headYaw;
        player->checkTileCollisions();
    }
    _relay(*player, packet, player);
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, MoveEntityPacket& packet) {
    Player* player = getPlayer(source);
    if (player == nullptr) {
        return;
    }
    auto* remote = player != localPlayer ? dynamic_cast<ServerPlayer*>(player) : nullptr;
    for (const MoveEntityData& record : packet.entries) {
        if (record.id == -1 || !_finite(record.pos)) {
            continue;
        }
        Entity* entity = nullptr;
        Dimension* home = nullptr;
        for (auto& [id, dimension] : level->dimensions) {
            (void)id;
            if ((entity = dimension->getEntity(record.id, false)) != nullptr) {
                home = dimension.get();
                break;
            }
        }
        if (entity == nullptr) {
            continue;
        }
        if (!entity->hasRider(*player) || entity->getControllingEntityId() != player->getOrCreateUniqueID()) {
            return;
        }
        // A steered boat spends its rider's moves, and goes only where the
        // host would take it; refused, its client is put back.
        if (remote != nullptr) {
            auto* boat = dynamic_cast<Boat*>(entity);
            if (boat == nullptr || !_allows(*player, &Connection::moves, HostRules::kMoves)) {
                return;
            }
            if (remote->vehicleMoves.check(*boat, record.pos, clock()) ==
                VehicleMoveCheck::Verdict::Refused) {
                _putBackVehicle(*remote, *boat);
                return;
            }
        }
        if (!(record.pos == entity->getPos())) {
            entity->lerpTo(record.pos, Vec2(record.xRot, record.yRot), 3);
        } else {
            entity->setPos(record.pos);
            entity->setRot(record.yRot, record.xRot);
        }
        if (auto* mob = dynamic_cast<Mob*>(entity)) {
            mob->yHeadRot = mob->yHeadRotO = record.headYaw;
        }
        home->queueMoveEntity(record);
    }
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, PlayerInputPacket& packet) {
    Player* player = getPlayer(source);
    if (player == nullptr || player == localPlayer || player->riding == nullptr) {
        return;
    }
    if (packet.strafe >= -1.0f && packet.strafe <= 1.0f) {
        player->strafeInput = packet.strafe;
    }
    if (packet.forward >= -1.0f && packet.forward <= 1.0f) {
        player->forwardInput = packet.forward;
    }
    player->jumping = packet.jumping;
    player->setSneaking(packet.sneaking);
}
