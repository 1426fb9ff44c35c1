#pragma once

#include "world/entity/Entity.h"

#include <cstdint>

class TileSource;

// A lit explosive: it hops, falls and slides, smokes while its fuse burns,
// and when the fuse runs out explodes (power 3.1) on the hosting side,
// crediting whoever lit it.
//
// Used by the thread that ticks its level.
class PrimedTnt : public Entity {
public:
    static constexpr EntityType kType = 0x41;
    static constexpr int32_t kFuse = 80;
    static constexpr float kPower = 3.1f;
    static constexpr int32_t kRendererId = 2;

    // Unlit by anyone, as the entity factory makes it.
    explicit PrimedTnt(TileSource& region);
    // At (x, y, z), its box's centre, lit by `igniter` (may be null): it hops
    // up by 0.2 and aside by 0.02, leaning at most about 6.3 degrees away
    // from -z (the random turn is taken as degrees).
    PrimedTnt(TileSource& region, float x, float y, float z, Entity* igniter);

    EntityType getEntityTypeId() const override { return kType; }
    EntityType getSourceEntityType() const override { return ownerType; }
    EntityUniqueID getSourceUniqueId() const override { return owner; }
    float getShadowRadius() const override { return 0.0f; }
    float getCenterHeight() const override { return 0.0f; }
    bool isPickable() const override { return !removed; }
    void tick() override;
    // "Fuse": the fuse's low 8 bits; the owner is not saved.
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Ticks left.
    int32_t fuse = kFuse;
    // Credited with the explosion; -1 (type 1) for none. A projectile's
    // shooter is credited rather than the projectile.
    EntityUniqueID owner = -1;
    EntityType ownerType = kEntityTypeNone;
};
