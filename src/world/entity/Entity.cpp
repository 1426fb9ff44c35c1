#include "world/entity/Entity.h"

#include "Core/Math/SineTable.h"
#include "nbt/CompoundTag.h"
#include "nbt/FloatTag.h"
#include "nbt/ListTag.h"
#include "world/level/net/Packet.h"

#include <algorithm>
#include <memory>

Entity::~Entity() = default;

bool Entity::isAlive() const {
    return !removed;
}

void Entity::remove() {
    removed = true;
}

bool Entity::hurt(EntityDamageSource&, int32_t) {
    return false;
}

void Entity::tick() {}

void Entity::tickInRegion(TileSource&) {
    tick();
}

std::unique_ptr<Packet> Entity::getAddPacket() {
    return nullptr;
}

void Entity::setPos(const Vec3& position) {
    pos = position;
    const float half = bbWidth * 0.5f;
    const float bottom = pos.y - heightOffset;
    bb.set(pos.x - half, bottom, pos.z - half, pos.x + half, bottom + bbHeight, pos.z + half);
}

void Entity::moveTo(float x, float y, float z, float yaw, float pitch) {
    yRot = yRotPrev = yaw;
    xRot = xRotPrev = pitch;
    setPos(Vec3(x, y, z));
    posPrev = pos;
}

Vec3 Entity::getViewVector(float a) const {
    constexpr float kRadians = 0.017453292f;
    const float pitch = (xRotPrev + (xRot - xRotPrev) * a) * kRadians;
    const float yaw = (yRotPrev + (yRot - yRotPrev) * a) * kRadians;
    const SineTable& table = SineTable::instance();
    const float cosPitch = table.cos(pitch);
    return {-cosPitch * table.sin(yaw), -table.sin(pitch), cosPitch * table.cos(yaw)};
}

void Entity::lerpTo(const Vec3& position, float yaw, float pitch, int32_t steps) {
    lerpTarget = position;
    lerpSteps = steps;
    if (steps > 0) {
        yRot = yaw;
        xRot = pitch;
    }
}

void Entity::startRiding(Entity& vehicle) {
    if (riding == &vehicle) {
        return;
    }
    stopRiding(true);
    riding = &vehicle;
    vehicle.riders.push_back(this);
}

void Entity::stopRiding(bool) {
    if (riding != nullptr) {
        std::erase(riding->riders, this);
        riding = nullptr;
    }
}

void Entity::removeAllRiders() {
    while (!riders.empty()) {
        riders.back()->stopRiding(true);
    }
}

bool Entity::save(CompoundTag& tag) {
    const EntityType type = getEntityTypeId();
    if (removed || type == 1) {
        return false;
    }
    tag.putInt("id", type & 0xFF);
    auto position = std::make_unique<ListTag>();
    for (float v : {pos.x, pos.y, pos.z}) {
        position->add(std::make_unique<FloatTag>(v));
    }
    tag.put("Pos", std::move(position));
    auto rotation = std::make_unique<ListTag>();
    rotation->add(std::make_unique<FloatTag>(yRot));
    rotation->add(std::make_unique<FloatTag>(xRot));
    tag.put("Rotation", std::move(rotation));
    addAdditionalSaveData(tag);
    return true;
}

void Entity::load(const CompoundTag& tag) {
    const ListTag& position = tag.getList("Pos");
    const ListTag& rotation = tag.getList("Rotation");
    moveTo(position.getFloat(0), position.getFloat(1), position.getFloat(2), rotation.getFloat(0),
           rotation.getFloat(1));
    readAdditionalSaveData(tag);
}

void Entity::loadLinks(const CompoundTag& tag, std::vector<EntityLink>& links) const {
    const ListTag& list = tag.getList("LinksTag");
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* element = list.get(i);
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entry = static_cast<const CompoundTag&>(*element);
        links.push_back({entry.getInt("linkID") == 0 ? 1 : 2, uniqueId, entry.getInt64("entityID")});
    }
}

void Entity::addAdditionalSaveData(CompoundTag&) {}

void Entity::readAdditionalSaveData(const CompoundTag&) {}
