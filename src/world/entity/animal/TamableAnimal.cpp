/*
 * Keeps a tamable animal's owner and sitting state in its entity data, and carries both through
 * saving and loading. Being tame is not stored separately: it follows from the owner id. Sitting
 * has two halves, the flag in the entity data and the order held by the sit goal, and setSitting
 * writes both while setSitOrder writes only the order. Entity events turn the outcome of a taming
 * attempt into particles.
 */
#include "world/entity/animal/TamableAnimal.h"

#include "nbt/CompoundTag.h"
#include "world/entity/ai/goal/SitGoal.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/LevelPackets.h"

namespace {

constexpr EntityType kPlayerType = 0x13F;
constexpr int32_t kTamingParticles = 7;

} // namespace

TamableAnimal::TamableAnimal(TileSource& region) : Animal(region) {
    // The owner item must be defined before setOwner or getOwnerId uses it; -1 makes a new animal
    // wild.
    entityData.define<int64_t>(kDataOwner, -1);
}

Player* TamableAnimal::getOwner() const {
    const EntityUniqueID id = getOwnerId();
    if (id == -1 || level == nullptr) {
        return nullptr;
    }
    // Its own dimension first, then the level's others.
    Entity* owner = region != nullptr ? region->dimension->getEntity(id, false) : nullptr;
    if (owner == nullptr) {
        owner = level->getEntity(id, false);
    }
    // The type check guards the static_cast: an id that finds some other kind of entity gives
    // null.
    return owner != nullptr && owner->getEntityTypeId() == kPlayerType ? static_cast<Player*>(owner)
                                                                       : nullptr;
}

void TamableAnimal::setOwner(EntityUniqueID id) {
    entityData.set<int64_t>(kDataOwner, id);
}

void TamableAnimal::setSitting(bool sit) {
    setSitOrder(sit);
    if (sit) {
        entityData.setFlag(kDataAgeFlags, kFlagSitting);
    } else {
        entityData.clearFlag(kDataAgeFlags, kFlagSitting);
    }
}

void TamableAnimal::setSitOrder(bool sit) {
    if (sitGoal != nullptr) {
        sitGoal->setSitOrder(sit);
    }
}

bool TamableAnimal::getSitOrder() const {
    return sitGoal != nullptr && sitGoal->getSitOrder();
}

void TamableAnimal::spawnTamingParticles(bool tamed) {
    const ParticleType type = tamed ? ParticleType::Heart : ParticleType::Smoke;
    for (int32_t i = 0; i < kTamingParticles; ++i) {
        const float g1 = random.nextGaussian();
        const float g2 = random.nextGaussian();
        const float g3 = random.nextGaussian();
        // The first draw goes to z and the last to x, so reordering the draws changes the
        // directions.
        const Vec3 direction(g3 * 0.02f, g2 * 0.02f, g1 * 0.02f);
        level->addParticle(type, _randomParticlePos(), direction, 0);
    }
}

void TamableAnimal::handleEntityEvent(int8_t event) {
    if (event == kEventTamed || event == kEventTameFailed) {
        spawnTamingParticles(event == kEventTamed);
        return;
    }
    Mob::handleEntityEvent(event);
}

void TamableAnimal::sendTameTelemetry(Player& player) {
    TelemetryEventPacket packet;
    packet.mobId = getOrCreateUniqueID();
    packet.id = player.getOrCreateUniqueID();
    packet.type = TelemetryEventPacket::kMobInteraction;
    packet.value = kTamedInteraction;
    player.sendNetworkPacket(packet);
}

void TamableAnimal::addAdditionalSaveData(CompoundTag& tag) {
    Animal::addAdditionalSaveData(tag);
    tag.putInt64("OwnerNew", getOwnerId());
    tag.putByte("Sitting", isSitting() ? 1 : 0);
}

void TamableAnimal::readAdditionalSaveData(const CompoundTag& tag) {
    Animal::readAdditionalSaveData(tag);
    // An old save's 32-bit owner wins, read as unsigned.
    EntityUniqueID owner = 0;
    if (tag.contains("Owner")) {
        // Going through uint32_t stops sign extension: a stored -2 becomes 4294967294, not a
        // negative 64-bit id.
        owner = static_cast<EntityUniqueID>(static_cast<uint32_t>(tag.getInt("Owner")));
    } else {
        owner = tag.getInt64("OwnerNew");
    }
    // This is a virtual call, so a subclass's override also runs on loading, before the sitting
    // state is restored.
    setOwner(owner);
    setSitting(tag.getByte("Sitting") != 0);
}
