#pragma once

#include "world/entity/projectile/Throwable.h"

class Mob;
class TileSource;

// A thrown bottle o' enchanting: it breaks with a plain splash and, on the
// host, releases 3 to 10 points of experience as orbs.
class ExperiencePotion : public Throwable {
public:
    static constexpr EntityType kType = 0x44;

    // The factory's form; it draws a launch from the unset rotation, which
    // the saved or received motion then replaces.
    explicit ExperiencePotion(TileSource& region);
    explicit ExperiencePotion(Mob& thrower);

    EntityType getEntityTypeId() const override { return kType; }
    float getThrowPower() const override { return 0.5f; }
    float getThrowUpAngleOffset() const override { return -20.0f; }
    float getGravity() const override { return 0.05f; }
    void onHit(const HitResult& hit) override;
};
