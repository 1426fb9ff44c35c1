#pragma once

#include "Core/Math/TilePos.h"
#include "world/entity/Mob.h"
#include "world/level/pathfinder/Path.h"

#include <cstdint>
#include <memory>

// A mob that can hold an attack target, a home restriction and a path, with
// the older path-following AI step for kinds that do not use goals.
class PathfinderMob : public Mob {
public:
    static constexpr float kNoRestriction = -1.0f;

    using Mob::Mob;
    ~PathfinderMob() override;

    // Mob operations.
    // The older step: finds and follows a path to its attack target or a
    // random stroll location.
    void serverAiStep() override;
    // Mob's rule, and the kind likes the tile at its feet.
    bool checkSpawnRules() override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // The operations it adds.
    virtual Entity* getAttackTarget();
    virtual void setAttackTarget(Entity* entity);
    // How much the kind likes a position; 0 here.
    virtual float rateTargetPosition(const TilePos&) { return 0.0f; }
    virtual Entity* findAttackTarget() { return nullptr; }
    virtual void checkHurtTarget(Entity&, float) {}
    // Forgets a target farther than 32.
    virtual void checkCantSeeTarget(Entity& target, float distance);
    virtual bool shouldHoldGround() { return false; }
    // The best of ten random tiles nearby by rateTargetPosition, walked to.
    virtual void findRandomStrollLocation();

    // Without a restriction everywhere; else strictly inside its radius.
    bool isWithinRestriction(const TilePos& pos) const;
    bool hasRestriction() const { return restrictRadius != kNoRestriction; }
    void restrictTo(const TilePos& centre, float radius) {
        restrictCenter = centre;
        restrictRadius = radius;
    }

    EntityUniqueID attackTarget = -1;
    bool holdGround = false;
    int32_t fleeTime = 0;
    float restrictRadius = kNoRestriction;
    TilePos restrictCenter;
    // The older step's path.
    std::unique_ptr<Path> path;

private:
    std::unique_ptr<Path> _findPathTo(Entity& target, float range);
};
