/*
 * Turns a thrown bottle's impact into a splash and, where the level is not client side, experience
 * orbs; remove() comes last, after the region has been used to place them.
 */
#include "world/entity/projectile/ExperiencePotion.h"

#include "Core/Math/HitResult.h"
#include "util/Random.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/Mob.h"
#include "world/entity/item/ExperienceOrb.h"
#include "world/entity/projectile/ThrownPotion.h"
#include "world/level/Level.h"

ExperiencePotion::ExperiencePotion(TileSource& region) : Throwable(region) {
    rendererId = 45;
    shootFromRotation();
}

ExperiencePotion::ExperiencePotion(Mob& thrower) : Throwable(thrower) {
    rendererId = 45;
}

void ExperiencePotion::onHit(const HitResult& hit) {
    level->broadcastPotionSplash(hit.pos, ThrownPotion::kPlainColor, false);
    if (!level->isClientSide()) {
        // The mask keeps the low three bits: a draw of 13 gives 5, so 8 points.
        const int32_t amount = 3 + static_cast<int32_t>(EntityRandom::shared()._genRandInt32() & 7);
        ExperienceOrb::spawnOrbs(*region, hit.pos, amount);
    }
    remove();
}
