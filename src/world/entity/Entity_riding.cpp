// Riding: mounting and dismounting, how a vehicle keeps its riders in place
// and ticks them, the links that tell clients, the add packet, and the
// movement and motion reports.
#include "world/entity/Entity.h"

#include "Core/Math/Mth.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"

#include <algorithm>
#include <cmath>

namespace {

void _send(Level& level, Packet& packet) {
    // Without a sender the packet is dropped silently.
    if (level.packetSender != nullptr) {
        level.packetSender->send(packet);
    }
}

// The rider's rotation made absolute: with the vehicle's added when its
// riders' rotation is relative to it.
Vec2 _absoluteRotation(const Entity& rider, const Entity& vehicle) {
    Vec2 rotation(rider.xRot, rider.yRot);
    if (vehicle.riderRotationRelative) {
        rotation = rotation + Vec2(vehicle.xRot, vehicle.yRot);
    }
    return rotation;
}

// A rider's lag: into [-180, 180), then half of it (at most 10 degrees) is
// made up.
float _settleLag(float lag) {
    lag = Mth::wrapDegrees(lag);
    // The lag is fed back into the next tick, so a NaN let through here would stay for good.
    if (std::isnan(lag)) {
        return 0.0f;
    }
    // A lag of 30 shrinks to 20, 10, 5 and 2.5 over four ticks if the vehicle stops turning.
    return lag - std::clamp(lag * 0.5f, -10.0f, 10.0f);
}

MoveEntityData _moveData(Entity& entity) {
    MoveEntityData data;
    data.id = entity.getOrCreateUniqueID();
    data.pos = entity.getPos();
    data.xRot = entity.xRot;
    data.yRot = entity.yRot;
    // Reports carry absolute rotation, so a rider whose rotation is relative gets the vehicle's
    // added.
    if (entity.riding != nullptr && entity.riding->riderRotationRelative) {
        data.xRot += entity.riding->xRot;
        data.yRot += entity.riding->yRot;
    }
    data.headYaw = entity.yRot;
    return data;
}

// Enough to report a motion: a squared change beyond 0.04, or any change
// that comes to rest exactly.
bool _motionChanged(const Vec3& motion, const Vec3& lastSent) {
    const float d2 = motion.distanceToSqr(lastSent);
    // 0.04 is a change of 0.2 in length. The second test lets a slow entity's stop through;
    // otherwise receivers would keep the last small motion they were sent.
    return d2 > 0.04f || (d2 > 0.0f && motion == Vec3());
}

} // namespace

// Stands in for a plain tick while riding is set, which the caller must ensure.
void Entity::rideTick() {
    if (riding->removed) {
        stopRiding(true);
        return;
    }
    motion = Vec3();
    tick();
    // The rider's own tick may have ended the ride, so riding has to be checked again before it is
    // used.
    if (riding == nullptr) {
        return;
    }
    // Follows the tick, so the seat overrides any place the rider moved itself to.
    riding->positionRider(*this);
    yRideRotA = _settleLag(yRideRotA + riding->yRot - riding->yRotO);
    xRideRotA = _settleLag(xRideRotA + riding->xRot - riding->xRotO);
}

void Entity::positionRider(Entity& rider) {
    // A vehicle already removed seats its rider almost at its own position instead of at ride
    // height.
    const float height = removed ? 0.01f : getRideHeight();
    rider.setPos(pos.x, pos.y + rider.getRidingHeight() + height, pos.z);
}

bool Entity::startRiding(Entity& vehicle) {
    // Asked before the old ride ends, so a refusal leaves the entity on its current vehicle.
    if (!vehicle.canAddRider(*this)) {
        return false;
    }
    xRideRotA = 0.0f;
    yRideRotA = 0.0f;
    if (riding != nullptr) {
        // Must precede the assignment below, since stopRiding works on the old vehicle and then
        // sets riding to null.
        stopRiding(true);
    }
    riding = &vehicle;
    vehicle.addRider(*this);
    return true;
}

void Entity::addRider(Entity& rider) {
    // The first player to mount takes the front, which getLinks reports as the first rider. With a
    // mob aboard, a player gives [player, mob]; a second player then goes to the end.
    const bool firstIsPlayer = !riders.empty() && riders.front()->isType(kEntityTypePlayer);
    if (rider.isType(kEntityTypePlayer) && !firstIsPlayer) {
        riders.insert(riders.begin(), &rider);
    } else {
        riders.push_back(&rider);
    }
    for (size_t i = 0; i < riders.size(); ++i) {
        positionRider(*riders[i]);
    }
    ridersChanged = true;
}

void Entity::removeRider(Entity& rider) {
    std::erase(riders, &rider);
    ridersChanged = true;
    // Sent at once and not left to syncRiders, because getLinks lists the present riders and can't
    // report one that has gone.
    if (!level->isClientSide()) {
        SetEntityLinkPacket packet(
            EntityLink{EntityLink::kRemoved, getOrCreateUniqueID(), rider.getOrCreateUniqueID()});
        _send(*level, packet);
    }
}

bool Entity::canAddRider(Entity&) const {
    // One rider at a time unless a subclass allows more.
    return riders.empty();
}

void Entity::stopRiding(bool exitOffset) {
    Entity* vehicle = riding;
    if (vehicle == nullptr) {
        return;
    }
    // Placement needs the vehicle's position and rotation and comes while riding is still set;
    // that pointer is cleared at the very end.
    placeOnDismount(*vehicle, exitOffset ? 1.6f : 0.0f);
    vehicle->removeRider(*this);
    // Remembered so that push leaves the two alone afterwards.
    lastVehicle = vehicle;
    // On a client, the local player reports leaving; for other entities nothing is sent.
    if (level->isClientSide() && !removed) {
        if (const auto* player = dynamic_cast<const Player*>(this);
            player != nullptr && player->isLocalPlayer()) {
            InteractPacket packet(InteractPacket::kLeaveVehicle, vehicle->getOrCreateUniqueID());
            _send(*level, packet);
        }
    }
    riding = nullptr;
}

void Entity::removeAllRiders() {
    // A copy, because each stopRiding erases its entity from riders.
    const std::vector<Entity*> leaving = riders;
    for (Entity* rider : leaving) {
        rider->stopRiding(false);
    }
}

bool Entity::hasRider(const Entity& rider) const {
    return std::find(riders.begin(), riders.end(), &rider) != riders.end();
}

void Entity::placeOnDismount(Entity& vehicle, float distance) {
    const Vec3 at = vehicle.getPos();
    // Made absolute first, since a relative rotation loses its meaning once the ride is over.
    const Vec2 rotation = _absoluteRotation(*this, vehicle);
    if (distance > 0.0f && region != nullptr) {
        Vec3 direction = getViewVector(0.0f);
        // The upward part is large next to a view vector of length 1, so the 1.6 goes mostly up
        // and partly ahead.
        direction.y = getHeadHeight() + 1.0f;
        Vec3 candidate = at + direction.normalized() * distance;
        setRot(rotation.y, rotation.x);
        const Vec3 old = pos;
        // Tries the spot and then one and two blocks above it, keeping the first where the box
        // meets no shape. Each failed try goes back to the old position.
        for (int32_t attempt = 0; attempt < 3; ++attempt) {
            setPos(candidate);
            if (region->fetchAABBs(bb, true).empty()) {
                return;
            }
            setPos(old);
            candidate.y += 1.0f;
        }
    }
    // Reached with distance 0, without a region or after three blocked tries: the entity ends up
    // at the vehicle itself, raised by its head height.
    moveTo(at.x, at.y + getHeadHeight(), at.z, rotation.y, rotation.x);
}

std::unique_ptr<Packet> Entity::getAddPacket() {
    const EntityType type = getEntityTypeId();
    if (type == kEntityTypeNone) {
        return nullptr;
    }
    auto packet = std::make_unique<AddEntityPacket>();
    packet->links = getLinks();
    packet->xRot = xRot;
    packet->yRot = yRot;
    if (riding != nullptr && riding->riderRotationRelative) {
        packet->xRot += riding->xRot;
        packet->yRot += riding->yRot;
    }
    packet->id = getOrCreateUniqueID();
    // Points into this entity and copies nothing, so the packet must be used up before the entity
    // goes.
    packet->data = &entityData;
    packet->type = type;
    packet->pos = getPos();
    packet->motion = getMotion();
    return packet;
}

std::vector<EntityLink> Entity::getLinks() {
    std::vector<EntityLink> links;
    links.reserve(riders.size());
    for (size_t i = 0; i < riders.size(); ++i) {
        const uint8_t type = i == 0 ? EntityLink::kFirstRider : EntityLink::kFurtherRider;
        links.push_back({type, getOrCreateUniqueID(), riders[i]->getOrCreateUniqueID()});
    }
    return links;
}

void Entity::syncRiders(TileSource& source) {
    if (level->isClientSide()) {
        return;
    }
    if (ridersChanged) {
        for (const EntityLink& link : getLinks()) {
            SetEntityLinkPacket packet(link);
            _send(*level, packet);
        }
    }
    // Cleared before the loop, so a change made by a rider's tick sets it again, ends the loop and
    // gets its links sent on the next call.
    ridersChanged = false;
    // By index, stopping at the first change: a rider's tick may change
    // the list.
    for (size_t i = 0; i < riders.size() && !ridersChanged; ++i) {
        Entity& rider = *riders[i];
        // Players are not ticked through their vehicle.
        if (!rider.isType(kEntityTypePlayer) && !rider.removed) {
            rider.tickInRegion(source);
        }
    }
}

bool Entity::shouldSendMovement() {
    // An entity that controls itself (a player's own) needs no look-up.
    const EntityUniqueID controlling = getControllingEntityId();
    const Entity* controller =
        controlling != -1 && controlling == uniqueId ? this : level->getEntity(controlling, false);
    if (controller != nullptr) {
        if (const auto* player = dynamic_cast<const Player*>(controller)) {
            // A player's vehicle is reported by the side where that player is local, be it host or
            // client; everything else by the host.
            return player->isLocalPlayer();
        }
    }
    return !level->isClientSide();
}

void Entity::sendMotionPacketIfNeeded() {
    if (lastSentMove == nullptr || region == nullptr || !shouldSendMovement()) {
        return;
    }
    const MoveEntityData current = _moveData(*this);
    // Compared with the last report and not the last tick, so slow drift adds up until it is worth
    // sending.
    if (MoveEntityData::hasMovedEnough(current, *lastSentMove, motion)) {
        region->dimension->queueMoveEntity(current);
        *lastSentMove = current;
    }
    if (_motionChanged(motion, lastSentMotion)) {
        lastSentMotion = motion;
        region->dimension->queueEntityMotion(*this);
    }
}

// The client's counterpart of sendMotionPacketIfNeeded: it sends its packets directly instead of
// queueing them in the dimension, and leaves the question of who controls the entity to its
// caller.
void Entity::sendClientMotionPacketIfNeeded() {
    if (!level->isClientSide() || lastSentMove == nullptr) {
        return;
    }
    const MoveEntityData current = _moveData(*this);
    if (MoveEntityData::hasMovedEnough(current, *lastSentMove, motion)) {
        MoveEntityPacket packet;
        packet.entries.push_back(current);
        _send(*level, packet);
        *lastSentMove = current;
    }
    if (_motionChanged(motion, lastSentMotion)) {
        SetEntityMotionPacket packet;
        packet.entries.push_back({getOrCreateUniqueID(), motion});
        _send(*level, packet);
        lastSentMotion = motion;
    }
}
