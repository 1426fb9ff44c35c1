/*
 * Adapts the slime to fire and lava by replacing its spawn test, loot, jump and attack strength.
 * Size drives most of it: setSlimeSize lets the base class resize and then derives the damage,
 * while jump height, loot and squish sound read the size when needed.
 */
#include "world/entity/monster/LavaSlime.h"

#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

LavaSlime::LavaSlime(TileSource& region) : Slime(region) {
    fireImmune = true;
    landingParticle = kFlameParticle;
    rendererId = kRendererId;
    texture = "mob/magmacube.png";
    LavaSlime::registerAttributes();
}

void LavaSlime::registerAttributes() {
    AttributeInstance& speed = getAttribute(SharedAttributes::movementSpeed);
    if (speed.getDefaultValue() != 0.2f) {
        speed.setDefaultValue(0.2f);
    }
}

bool LavaSlime::checkSpawnRules() {
    // The null checks come first because the difficulty and the box tests below dereference these
    // pointers. The base class's spawn rule is not consulted.
    if (level == nullptr || region == nullptr || level->getDifficulty() <= 0) {
        return false;
    }
    return region->isUnobstructedByEntities(bb) && region->fetchAABBs(bb, true).empty() &&
           !region->containsAnyLiquid(bb);
}

void LavaSlime::dropDeathLoot(int32_t looting) {
    if (getSlimeSize() <= 1) {
        return;
    }
    // Gives -2 to 1, so without looting one death in four drops a single cream. Looting 3 widens
    // this to -2 to 4; a negative count simply skips the loop.
    int32_t count = static_cast<int32_t>(random._genRandInt32() % 4u) - 2;
    // No looting draw without a modulus (looting -1).
    if (looting + 1 > 0) {
        count += static_cast<int32_t>(random._genRandInt32() % static_cast<uint32_t>(looting + 1));
    }
    for (int32_t i = 0; i < count; ++i) {
        spawnAtLocation(kMagmaCreamId, 1);
    }
}

void LavaSlime::jumpFromGround() {
    // Size 1 jumps with 0.52 and size 4 with 0.82.
    motion.y = 0.42f + 0.1f * static_cast<float>(getSlimeSize());
}

void LavaSlime::setSlimeSize(int32_t size) {
    Slime::setSlimeSize(size);
    AttributeInstance& damage = getAttribute(SharedAttributes::attackDamage);
    // Sizes 1, 2 and 4 give damage 3, 4 and 6. Such small whole numbers are exact as floats, so
    // the comparison below is reliable.
    const auto wanted = static_cast<float>(size + 2);
    if (damage.getDefaultValue() != wanted) {
        damage.setDefaultValue(wanted);
    }
}

int32_t LavaSlime::getJumpDelay() {
    // Gives 40 to 116 ticks in steps of 4.
    return 40 + 4 * static_cast<int32_t>(random._genRandInt32() % 20u);
}

const char* LavaSlime::getSquishSound() const {
    return getSlimeSize() > 1 ? "mob.magmacube.big" : "mob.magmacube.small";
}

std::unique_ptr<Slime> LavaSlime::createChild(int32_t index) {
    // Creates this class rather than a plain Slime, so the children keep its traits; the caller
    // owns the result.
    auto child = std::make_unique<LavaSlime>(*region);
    _placeChild(*child, index);
    return child;
}
