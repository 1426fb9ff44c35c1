#include "world/entity/Mob.h"

#include "world/entity/EntityRandom.h"
#include "world/level/net/LevelPackets.h"

Mob::Mob(TileSource& region) : Entity(region, false), random(EntityRandom::nextOwnSeed()) {
    _initMovementTracking();
}

Mob::Mob(Level& level) : Entity(level), random(EntityRandom::nextOwnSeed()) {
    _initMovementTracking();
}

void Mob::lerpTo(const Vec3& position, const Vec2& rotation, int32_t steps) {
    interpolator = {position.x, position.y, position.z, rotation.x, rotation.y, steps};
}

std::unique_ptr<Packet> Mob::getArmorEquipmentPacket() {
    return std::make_unique<MobArmorEquipmentPacket>(uniqueId);
}
