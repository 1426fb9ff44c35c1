#pragma once

#include "Core/Math/Vec3.h"

// A particle that is not an entity: ticked and drawn by the engine until it
// is done, never pooled.
class CustomParticle {
public:
    virtual ~CustomParticle() = default;

    virtual void tick() = 0;
    virtual void render(const Vec3& cameraPosition, float partialTicks) = 0;
    virtual bool isDone() const = 0;
};
