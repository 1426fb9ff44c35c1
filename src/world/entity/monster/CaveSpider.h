#pragma once

#include "world/entity/monster/Spider.h"

#include <cstdint>

class Entity;
class TileSource;

// A smaller spider without the arthropod bit, whose bite poisons on normal
// (7 seconds) and hard (15 seconds) difficulty.
//
// Used by the thread that ticks its level.
class CaveSpider : public Spider {
public:
    static constexpr EntityType kType = 0xB28;
    static constexpr int32_t kNormalPoisonSeconds = 7;
    static constexpr int32_t kHardPoisonSeconds = 15;

    explicit CaveSpider(TileSource& region);

    EntityType getEntityTypeId() const override { return kType; }
    bool doHurtTarget(Entity& target) override;
    void registerAttributes() override;
    float getModelScale() const override { return 0.7f; }
};
