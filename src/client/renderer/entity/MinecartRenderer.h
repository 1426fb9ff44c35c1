#pragma once

#include "client/renderer/entity/EntityRenderer.h"
#include "client/renderer/model/MinecartModel.h"

#include <memory>

// A minecart: jittered, set onto the rail's centre line and tilted along
// it, wobbling when hurt. Frame thread only.
class MinecartRenderer : public EntityRenderer {
public:
    // Where a cart at p stands on a rail: the offset from p and, when the
    // rail points 0.3 ahead (a) and behind (b) differ, the yaw and pitch
    // along it; otherwise yaw and pitch stay.
    struct RailPose {
        Vec3 offset;
        float yaw;
        float pitch;
    };
    static RailPose onRail(const Vec3& p, const Vec3& rail, const Vec3& a, const Vec3& b, float yaw,
                           float pitch);

    MinecartRenderer();

    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;

    std::unique_ptr<MinecartModel> model;
};
