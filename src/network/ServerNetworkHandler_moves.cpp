// The host's handling of joined players' moves: their own, those of the
// vehicles they steer, and their riding input.

#include "network/ServerNetworkHandler.h"

#include "network/ServerPlayer.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMinY = -128.0f;
constexpr float kMaxY = 512.0f;
// The world's horizontal extent that positions from clients are held in.
constexpr float kMaxXZ = 30000000.0f;
// What a player covers: a fall tops out below 80 blocks a second; a move
// may also make up a little for the host's own lag.
constexpr double kMaxBlocksPerSecond = 100.0;
constexpr double kMoveSlackBlocks = 10.0;
constexpr int64_t kMoveAllowanceCapMs = 1000;

bool _finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void _relay(Player& player, Packet& packet, const Player* except) {
    if (player.region != nullptr && player.region->dimension != nullptr) {
        player.region->dimension->sendPacketForDimension(packet, except);
    }
}

} // namespace


bool ServerNetworkHandler::_mayMoveTo(Player& player, const Vec3& to) {
    if (&player == localPlayer) {
        return true;
    }
    Connection& connection = _connection(player.owner);
    const int64_t now = clock();
    const int64_t elapsed = connection.moved ? std::clamp<int64_t>(now - connection.moveAtMs, 0, kMoveAllowanceCapMs)
                                             : kMoveAllowanceCapMs;
    const double reach = kMoveSlackBlocks + kMaxBlocksPerSecond * static_cast<double>(elapsed) / 1000.0;
    // From where the host has the player, or from where it last moved to
    // (the host lags behind it while it interpolates).
    double nearest = (to - player.getPos()).length();
    if (connection.moved) {
        nearest = std::min(nearest, static_cast<double>((to - connection.movedTo).length()));
    }
    if (!(nearest <= reach)) {
        return false;
    }
    connection.moved = true;
    connection.moveAtMs = now;
    connection.movedTo = to;
    return true;
}

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, MovePlayerPacket& packet) {
    Player* player = _matchingPlayer(source, packet.id);
    if (player == nullptr || !_finite(packet.pos) || !std::isfinite(packet.yRot) ||
        !std::isfinite(packet.xRot) || !std::isfinite(packet.headYaw)) {
        return;
    }
    packet.pos.x = std::clamp(packet.pos.x, -kMaxXZ, kMaxXZ);
    packet.pos.z = std::clamp(packet.pos.z, -kMaxXZ, kMaxXZ);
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
        packet.pos.y = std::clamp(packet.pos.y, kMinY, kMaxY);
        // Refused before anything moves, so that no terrain is made for it.
        if (!_mayMoveTo(*player, packet.pos)) {
            return;
        }
        player->motion = Vec3();
        if (packet.mode == MovePlayerPacket::Reset && !player->isAlive()) {
            player->setPos(packet.pos);
            player->setRot(packet.yRot, packet.xRot);
        } else {
            player->onGround = packet.onGround;
            const Vec3& from = player->getPos();
            player->addMovementExhaustion(packet.pos.x - from.x, packet.pos.y - from.y,
                                          packet.pos.z - from.z);
            player->lerpTo(packet.pos, Vec2(packet.xRot, packet.yRot), 3);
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
