/*
 * Arms a golem with a snowball goal and a search for monsters, and makes it react to its
 * surroundings at each step. After the base step, aiStep reads the biome at the golem's feet:
 * wetness or heat hurts it, and enough cold lets it lay snow under its four corners. Temperatures
 * from 0.81 up to and including 1.0 do neither.
 */
#include "world/entity/animal/SnowGolem.h"

#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/ArrowAttackGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/RandomLookAroundGoal.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <cmath>
#include <memory>
#include <utility>

SnowGolem::SnowGolem(TileSource& region) : Golem(region) {
    rendererId = 44;
    texture = "mob/snow_golem.png";
    setSize(0.4f, 1.8f);
    getNavigation().avoidWater = true;
    auto ranged = std::make_unique<ArrowAttackGoal>(*this, 1.25f, ArrowAttackGoal::kSnowball, 20);
    // Taken before the move, which leaves ranged empty; the goal list is the owner from then on.
    rangedAttackGoal = ranged.get();
    goalSelector->addGoal(1, std::move(ranged));
    goalSelector->addGoal(2, std::make_unique<RandomStrollGoal>(*this, 1.0f));
    goalSelector->addGoal(3, std::make_unique<LookAtPlayerGoal>(*this, 6.0f, 0.02f));
    goalSelector->addGoal(4, std::make_unique<RandomLookAroundGoal>(*this));
    targetSelector->addGoal(
        1, std::make_unique<NearestAttackableTargetGoal>(*this, kMobCategoryMonster, 6.0f, 0, true));
    SnowGolem::registerAttributes();
}

void SnowGolem::registerAttributes() {
    getAttribute(SharedAttributes::health).setDefaultValue(4.0f);
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.2f);
}

void SnowGolem::aiStep() {
    Golem::aiStep();
    if (region == nullptr) {
        return;
    }
    // floor matters below zero, where a bare cast rounds towards zero: -0.3 belongs to block -1,
    // not 0.
    const int32_t x = static_cast<int32_t>(std::floor(pos.x));
    const int32_t y = static_cast<int32_t>(std::floor(pos.y));
    const int32_t z = static_cast<int32_t>(std::floor(pos.z));
    if (isInWaterOrRain()) {
        hurt(EntityDamageSource(kCauseMelt), 1);
    }
    const float temperature = region->getBiome(TilePos(x, y, z)).getTemperature();
    if (temperature > 1.0f) {
        hurt(EntityDamageSource(kCauseMelt), 1);
    }
    if (temperature >= 0.81f || Tile::topSnow == nullptr) {
        return;
    }
    for (int32_t i = 0; i < 4; ++i) {
        // The index counts through the corners as (-,-), (+,-), (-,+), (+,+), each 0.25 from the
        // centre. At x = 10.1 the two sides fall in blocks 9 and 10; at x = 10.5 both fall in 10.
        const float dx = static_cast<float>(i % 2 * 2 - 1) * 0.25f;
        const float dz = static_cast<float>(i / 2 % 2 * 2 - 1) * 0.25f;
        const TilePos at(static_cast<int32_t>(std::floor(pos.x + dx)), y,
                         static_cast<int32_t>(std::floor(pos.z + dz)));
        // Materials are compared by address. Corners often share a block, and once snow lies there
        // the air test skips it for the next corner.
        if (&region->getMaterial(at) == Material::air && Tile::topSnow->mayPlace(*region, at.x, at.y, at.z)) {
            region->setTileAndData(at.x, at.y, at.z, FullTile(Tile::topSnow->id, 0), 2);
        }
    }
}

void SnowGolem::dropDeathLoot(int32_t) {
    // The mask keeps the low four bits, so 0 to 15 are equally likely.
    const uint32_t count = random._genRandInt32() & 15u;
    for (uint32_t i = 0; i < count; ++i) {
        spawnAtLocation(kSnowball, 1);
    }
}
