#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
#include "world/entity/animal/AmbientCreature.h"

#include <cstdint>

class TileSource;

// The ambient flyer of dark places. It hangs under a solid tile until a
// player comes within 4 or the tile goes, then flutters from one random
// point nearby to the next and now and then hangs up again. It steers
// itself (no goals, no paths), pushes nothing, is not pushed and takes no
// fall damage; it spawns only below y 63 in darkness.
//
// The hanging bit (synchronised byte 16, bit 0) is saved as "BatFlags".
// Used by the thread that ticks its level.
class Bat : public AmbientCreature {
public:
    static constexpr EntityType kType = 0x8113;
    static constexpr uint8_t kDataFlags = 16;
    static constexpr int32_t kFlagHanging = 0;
    static constexpr uint16_t kEventTakeOff = 1015;
    static constexpr float kWakeDistance = 4.0f;
    static constexpr int32_t kHighestSpawn = 63;

    explicit Bat(TileSource& region);

    // Entity operations.
    // While hanging it is held still with its top at the next whole block;
    // in flight its vertical motion is damped.
    void tick() override;
    using AmbientCreature::push;
    void push(Entity&) override {}
    bool isPushable() const override { return false; }
    // A host's hanging bat takes off first.
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    EntityType getEntityTypeId() const override { return kType; }
    void checkFallDamage(float, bool) override {}
    void causeFallDamage(float) override {}
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    float getVoicePitch() override { return Mob::getVoicePitch() * 0.95f; }
    // While hanging, silent three times in four.
    void playAmbientSound() override;
    void pushEntities() override {}
    // Below y 63 and no brighter than a draw of 0 to 3, then the mob rule.
    bool checkSpawnRules() override;
    // The mob's step, then the bat's own steering.
    void newServerAiStep() override;
    float getSoundVolume() const override { return 0.1f; }
    const char* getAmbientSound() const override { return "mob.bat.idle"; }
    const char* getHurtSound() const override { return "mob.bat.hurt"; }
    const char* getDeathSound() const override { return "mob.bat.death"; }
    void registerAttributes() override;

    bool isHanging() const { return entityData.getFlag(kDataFlags, kFlagHanging); }
    void setHanging(bool value);

    // Where it flies to; not saved.
    Vec3 flightTarget;
    bool hasFlightTarget = false;

private:
    // The tile above its head.
    TilePos _ceiling() const;
};
