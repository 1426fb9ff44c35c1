#pragma once

#include "world/entity/Entity.h"
#include "world/entity/EntityInterpolator.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

class TileSource;

// A boat: it floats on a wave, carries up to two riders and is rowed by its
// first with two paddles, each pushing it forward and turning it to the
// other side. It slows on land, takes on mobs it bumps into while moving,
// ejects its riders after 25 ticks under water and breaks into its item
// once its damage, which never decays, passes 40.
//
// The side of its first rider simulates it (the driver's client, or the
// host without riders); other copies follow through the interpolator. Its
// riders' rotation is relative to its own.
//
// Used by the thread that ticks its level.
class Boat : public Entity {
public:
    static constexpr EntityType kType = 0x5A;
    static constexpr int32_t kItemId = 333;
    static constexpr int32_t kStrokeTicks = 10;
    static constexpr int32_t kSubmergedEjectTicks = 25;

    // Synchronised items.
    static constexpr uint8_t kDataHurtTime = 17;
    static constexpr uint8_t kDataHurtDir = 18;
    static constexpr uint8_t kDataDamage = 19;
    static constexpr uint8_t kDataWood = 20;
    static constexpr uint8_t kDataPaddle1Phase = 21;
    static constexpr uint8_t kDataPaddle0Phase = 22;

    // woodType 0 oak, 1 spruce, 2 birch, 3 jungle, 4 acacia, 5 dark oak; the
    // entity factory makes oak.
    explicit Boat(TileSource& region, int32_t woodType = 0);

    // Overrides of Entity.

    using Entity::push;
    void lerpTo(const Vec3& position, const Vec2& rotation, int32_t steps) override;
    void tick() override;
    void positionRider(Entity& rider) override;
    float getRideHeight() const override { return -0.3f; }
    // Riders face the boat's front.
    void addRider(Entity& rider) override;
    float getShadowRadius() const override { return 0.0f; }
    float getCenterHeight() const override { return 0.0f; }
    bool interactWith(Player& player) override;
    bool canInteractWith(Player& player) override;
    std::string getInteractText(Player& player) override;
    void push(Entity& other) override;
    bool isPickable() const override { return !removed; }
    bool isPushable() const override { return true; }
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    EntityType getEntityTypeId() const override { return kType; }
    // The first rider; -1 without riders.
    EntityUniqueID getControllingEntityId() const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;
    // Fewer than two riders, the entity not among them.
    bool canAddRider(Entity& rider) const override;

    // Own operations.

    // One tick of paddle i (0 or 1) with its rowing button down now and
    // before: a fresh press 10 ticks or more after the last stroke began
    // starts one at full strength; a held paddle or a young stroke eases to
    // 0.55, a released one fades to 0. True while the paddle moves.
    bool paddle(int32_t i, bool pressed, bool wasPressed);
    // Synchronised phase of paddle i (0 or 1).
    float getPaddlePhase(int32_t i) const;
    void setPaddlePhase(int32_t i, float value);
    // Adds to the phase, dropping 1000 once it passes 1000.
    void addPaddlePhase(int32_t i, float amount);
    int32_t getHurtTime() const { return entityData.getInt(kDataHurtTime); }
    void setHurtTime(int32_t value) { entityData.set<int32_t>(kDataHurtTime, value); }
    // +1 or -1.
    int32_t getHurtDir() const { return entityData.getInt(kDataHurtDir); }
    void setHurtDir(int32_t value) { entityData.set<int32_t>(kDataHurtDir, value); }
    float getDamage() const { return entityData.getFloat(kDataDamage); }
    void setDamage(float value) { entityData.set<float>(kDataDamage, value); }
    int32_t getWoodType() const { return entityData.getByte(kDataWood); }
    void setWoodType(int32_t value) { entityData.set<int8_t>(kDataWood, static_cast<int8_t>(value)); }
    // Removed, dropping a boat item of its wood.
    void destroy();

    // Shown while the local player rides a boat.
    static std::string getExitText();

    // Degrees added to the yaw each tick.
    float turnSpeed = 0.0f;
    // Paddle 0 and 1: the strength, 0 to 1, and the ticks since the stroke
    // began (the largest int32 never counts further).
    std::array<float, 2> paddleStrength{};
    std::array<int32_t, 2> paddleTicks{std::numeric_limits<int32_t>::max(),
                                       std::numeric_limits<int32_t>::max()};
    // The synchronised phases as they were at the start of the tick, for
    // the renderer to interpolate from.
    std::array<float, 2> paddlePhases{};
    // 0.9 in or over water, 1 in the air, 0.35 on land.
    float dragFactor = 1.0f;
    // Consecutive ticks with water in and above its tile.
    int32_t submergedTicks = 0;
    double wavePhase = 0.0;
    // 20 after a tick that moved it more than 0.01, one less after each
    // still tick; below 0 it has stood still for more than 20 ticks.
    int32_t stillTicks = 0;
    EntityInterpolator interpolator;

private:
    void _buoyancy();
    void _paddling();
};
