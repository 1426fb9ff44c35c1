#include "world/entity/Mob.h"

#include "world/level/net/LevelPackets.h"

std::unique_ptr<Packet> Mob::getArmorEquipmentPacket() {
    return std::make_unique<MobArmorEquipmentPacket>(uniqueId);
}
