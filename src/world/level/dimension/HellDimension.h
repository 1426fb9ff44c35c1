#pragma once

#include "world/level/dimension/Dimension.h"

// The nether, id 1: no sky, no weather, no sleep; water evaporates; a
// brighter light ramp and a fixed time of day.
class HellDimension : public Dimension {
public:
    explicit HellDimension(Level& level) : Dimension(level, 1) {}

    void init() override;
    void updateLightRamp() override;
    bool hasNaturalSky() const override { return false; }
    Color getFogColor(float brightness) const override;
    float getFogDistanceScale() const override { return 0.4f; }
    bool isFoggyAt() const override { return true; }
    bool allowsSleeping() const override { return false; }
    std::string getName() const override { return "Nether"; }
    float getTimeOfDay(int32_t time, float partialTick) const override;
};
