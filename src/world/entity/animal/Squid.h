#pragma once

#include "Core/Math/Vec3.h"
#include "world/entity/animal/WaterAnimal.h"

#include <cstdint>

class TileSource;

// A squid: swims by its own physics toward the swim vector that its five
// goals choose (wandering in the water column, fleeing its attacker,
// turning away from walls, flapping and sinking on land), beats its
// tentacles and squirts ink when an entity hits it.
//
// Used by the thread that ticks its level.
class Squid : public WaterAnimal {
public:
    static constexpr EntityType kType = 0x2711;
    static constexpr int8_t kEntityEventInk = 15;

    explicit Squid(TileSource& region);

    // Entity operations.
    // Ink and event 15 after an entity's hit, else a jump.
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    void handleEntityEvent(int8_t event) override;
    EntityType getEntityTypeId() const override { return kType; }

    // Mob operations.
    float getJumpPower() const override { return 0.2f; }
    // The motion as it is: no gravity, no friction.
    void travel(float strafe, float forward) override;
    void aiStep() override;
    // Above y 45 and below 63.
    bool checkSpawnRules() override;
    int32_t getDeathLoot() const override;
    // 1 to 3 ink sacs, plus looting.
    void dropDeathLoot(int32_t looting) override;
    float getSoundVolume() const override { return 0.4f; }
    const char* getAmbientSound() const override { return ""; }
    const char* getHurtSound() const override { return ""; }
    const char* getDeathSound() const override { return ""; }
    // 1 or 2 after a player's hit, for adults.
    int32_t getExperienceReward() const override;
    void registerAttributes() override;

    // The ink cloud and its bubbles.
    void spawnInk();
    // A unit vector out of the body, away from its look.
    Vec3 _inkDirection();
    // From the ground below and the water's top: the band it idles in.
    void _findSwimLimits(float& floor, float& lower, float& upper);
    // A flat direction of length 0.2 with a slight rise or fall.
    Vec3 _randomSwimDirection();
    // Casts `dir` `distance` ahead and, when blocked, 30 degrees to either
    // side; `result` takes the clear direction (or the farther blocked one).
    // True when every probe was blocked.
    bool _avoidObstacles(const Vec3& dir, float distance, Vec3& result);

    float xBodyRot = 0.0f;
    float xBodyRotO = 0.0f;
    float zBodyRot = 0.0f;
    float zBodyRotO = 0.0f;
    // Set by the goals.
    Vec3 swim;
    float tentacleMovement = 0.0f;
    float oldTentacleMovement = 0.0f;
    float tentacleAngle = 0.0f;
    float oldTentacleAngle = 0.0f;
    float tentacleSpeed = 0.0f;
    float rotateSpeed = 0.0f;
};
