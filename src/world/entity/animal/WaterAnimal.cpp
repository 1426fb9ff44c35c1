/*
 * Runs the air supply of a water creature, sets its default speed and checks its spawn box for
 * entities that block building.
 */
#include "world/entity/animal/WaterAnimal.h"

#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

namespace {

constexpr int32_t kMaxAir = 300;
constexpr int32_t kSuffocationMark = -20;
constexpr int32_t kSuffocationDamage = 2;

} // namespace

WaterAnimal::WaterAnimal(TileSource& region) : AgableMob(region) {
    // The qualified name fixes the call to this class, since a subclass's override cannot run
    // during this constructor.
    WaterAnimal::registerAttributes();
}

void WaterAnimal::registerAttributes() {
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.2f);
}

void WaterAnimal::tick() {
    AgableMob::tick();
    if (!isAlive() || isInWater()) {
        airSupply = kMaxAir;
        return;
    }
    --airSupply;
    // From 300, the first damage comes after 320 ticks out of water; the restart at 0 makes later
    // hits 20 ticks apart.
    if (airSupply <= kSuffocationMark) {
        airSupply = 0;
        if (!level->isClientSide()) {
            hurt(EntityDamageSource(EntityDamageSource::kCauseInWall), kSuffocationDamage);
        }
    }
}

bool WaterAnimal::checkSpawnRules() {
    for (const Entity* entity : region->getEntities(this, bb)) {
        if (!entity->removed && entity->blocksBuilding) {
            return false;
        }
    }
    return true;
}
