/*
 * Gives the host a chance to hatch chicks where the egg lands, then runs the base class's shared
 * impact, which removes the egg.
 */
#include "world/entity/projectile/ThrownEgg.h"

#include "Core/Math/HitResult.h"
#include "util/Random.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/Mob.h"
#include "world/entity/animal/Chicken.h"
#include "world/level/Level.h"

#include <memory>

ThrownEgg::ThrownEgg(TileSource& region) : Throwable(region) {
    rendererId = 29;
    shootFromRotation();
}

ThrownEgg::ThrownEgg(Mob& thrower) : Throwable(thrower) {
    rendererId = 29;
}

void ThrownEgg::onHit(const HitResult& hit) {
    if (!level->isClientSide()) {
        Random& random = EntityRandom::shared();
        // The second draw happens only after the first succeeds, so four chicks come from 1 in 8 *
        // 32 = 256 eggs.
        if ((random._genRandInt32() & 7) == 0) {
            const int chicks = (random._genRandInt32() & 31) == 0 ? 4 : 1;
            for (int i = 0; i < chicks; ++i) {
                auto chick = std::make_unique<Chicken>(*region);
                chick->setAge(-24000);
                chick->moveTo(pos.x, pos.y, pos.z, yRot, 0.0f);
                // Age and place are set first, because the level takes ownership here and chick
                // must not be used afterwards.
                level->addEntity(std::move(chick));
            }
        }
    }
    _hitEntityOrTile(hit, kEggItem * 65536, 0);
}
