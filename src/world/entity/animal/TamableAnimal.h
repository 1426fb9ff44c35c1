#pragma once

#include "world/entity/animal/Animal.h"

#include <cstdint>

class CompoundTag;
class Player;
class SitGoal;
class TileSource;

// An animal a player can tame and order to sit: the base of the wolf and
// the ocelot. It keeps its owner's unique id (data 17, -1 for none) and its
// sitting state (bit 1 of the age flags), which the kind's SitGoal enforces;
// the owner, once set, is never cleared here.
//
// Used by the thread that ticks its level.
class TamableAnimal : public Animal {
public:
    // The owner's unique id, -1 for none.
    static constexpr uint8_t kDataOwner = 17;
    // Bit of the age flags (data 14) set while the animal sits.
    static constexpr int32_t kFlagSitting = 1;
    // Entity events of a taming attempt.
    static constexpr int8_t kEventTameFailed = 6;
    static constexpr int8_t kEventTamed = 7;
    // The telemetry value of a taming.
    static constexpr int32_t kTamedInteraction = 2;

    // Entity operations.
    // 6 and 7 show the taming particles; the rest go to the mob.
    void handleEntityEvent(int8_t event) override;
    // The animal's keys, then the owner ("Owner", an old unsigned int,
    // before "OwnerNew") and, after it, the sitting state.
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // The owner when it is a loaded player; else null.
    virtual Player* getOwner() const;
    virtual void setOwner(EntityUniqueID id);
    virtual bool isTame() const { return getOwnerId() != -1; }
    virtual bool isSitting() const { return entityData.getFlag(kDataAgeFlags, kFlagSitting); }
    // Writes the sit goal's order too.
    virtual void setSitting(bool sit);
    // Seven hearts when tamed, else seven puffs of smoke.
    virtual void spawnTamingParticles(bool tamed);

    EntityUniqueID getOwnerId() const { return entityData.getInt64(kDataOwner); }
    // Tells the taming player's client of the taming.
    void sendTameTelemetry(Player& player);

    // Writes the sit goal's order, when the animal has one.
    void setSitOrder(bool sit);
    bool getSitOrder() const;

    // The goal in the goal list that keeps it seated; not owned, set by the
    // kind's constructor.
    SitGoal* sitGoal = nullptr;

protected:
    // The set-up every kind runs right after the animal's.
    explicit TamableAnimal(TileSource& region);
};
