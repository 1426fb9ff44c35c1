#pragma once

#include "world/entity/Entity.h"

#include <cstdint>

class TileSource;
struct TilePos;

// A lightning strike: a short-lived global entity that thunders, lights fires
// around its foot on normal and hard difficulty, flashes the sky of its
// dimension one to three times (two ticks a flash, 0 to 9 dark ticks
// between), and strikes every entity near it on each lit tick.
//
// Ticked by its level's thread.
class LightningBolt : public Entity {
public:
    static constexpr EntityType kType = 0x5D;
    static constexpr int32_t kRendererId = 41;

    // Draws its seed and its flashes from the level's generator; the creator
    // places it.
    explicit LightningBolt(TileSource& region);

    void tick() override;
    EntityType getEntityTypeId() const override { return kType; }
    // Bolts keep nothing of their own.
    void readAdditionalSaveData(const CompoundTag&) override {}
    void addAdditionalSaveData(CompoundTag&) override {}

    // 2 at the start of a flash; visible and striking while 0 or more.
    int32_t life = 2;
    // For the renderer's zigzag; renewed at every flash.
    int32_t seed = 0;
    // Flashes still to come after this one.
    int32_t flashes = 0;

private:
    // On the host, with the chunks within 10 available, on normal or hard.
    bool _mayLightFires();
    // Fire into air where fire may stand.
    void _lightFire(const TilePos& pos);
};
