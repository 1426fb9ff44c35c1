#pragma once

#include "world/entity/Entity.h"

#include <cstdint>

class TileSource;

// A lightning strike: a short-lived global entity that flashes the sky of
// its dimension one to three times, two ticks a flash, and then removes
// itself.
//
// Stand-in until the bolt's own effects exist: it flashes the sky; no
// thunder, fire or strikes on entities yet.
//
// Ticked by its level's thread.
class LightningBolt : public Entity {
public:
    static constexpr EntityType kType = 0x5D;

    // Draws its seed and its flashes from the level's generator; the creator
    // places it.
    explicit LightningBolt(TileSource& region);

    EntityType getEntityTypeId() const override { return kType; }
    void tick() override;

    // 2 at the start of a flash; visible while 0 or more.
    int32_t life = 2;
    // For the renderer's zigzag; renewed at every flash.
    int32_t seed = 0;
    // Flashes still to come after this one.
    int32_t flashes = 0;
};
