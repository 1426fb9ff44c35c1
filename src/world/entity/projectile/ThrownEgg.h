#pragma once

#include "world/entity/projectile/Throwable.h"

class Mob;
class TileSource;

// A thrown egg: on the host, one time in eight it hatches a chick (four
// chicks one time in 32 of those), then it breaks without damage.
class ThrownEgg : public Throwable {
public:
    static constexpr EntityType kType = 0x52;
    static constexpr int32_t kEggItem = 344;

    // The factory's form; it draws a launch from the unset rotation, which
    // the saved or received motion then replaces.
    explicit ThrownEgg(TileSource& region);
    explicit ThrownEgg(Mob& thrower);

    EntityType getEntityTypeId() const override { return kType; }
    void onHit(const HitResult& hit) override;
};
