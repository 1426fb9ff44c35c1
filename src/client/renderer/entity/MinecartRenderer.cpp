/*
 * Places a cart in the world and draws its model. The interpolated position is looked up on the
 * rail, and onRail turns the points found there into an offset, yaw and pitch; off the rails the
 * entity's own values stay. The matrix steps build on each other: place, turn, tilt, wobble, then
 * flip the model.
 */
#include "client/renderer/entity/MinecartRenderer.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/entity/VehiclePose.h"
#include "world/entity/item/Minecart.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

} // namespace

MinecartRenderer::MinecartRenderer() : model(std::make_unique<MinecartModel>()) {}

MinecartRenderer::RailPose MinecartRenderer::onRail(const Vec3& p, const Vec3& rail, const Vec3& a,
                                                    const Vec3& b, float yaw, float pitch) {
    RailPose pose{Vec3(rail.x - p.x, (a.y + b.y) / 2.0f - p.y, rail.z - p.z), yaw, pitch};
    // Points from ahead to behind: a level rail along +x gives (-1, 0, 0) and yaw 180, which
    // render's 180 - yaw turns into no rotation.
    Vec3 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Equal points give no direction, and dividing by the length would fail, so the given angles
    // stay.
    if (length != 0.0f) {
        d = d * (1.0f / length);
        pose.yaw = std::atan2(d.z, d.x) * 180.0f / kPi;
        // On a 45 degree slope d.y is 0.707 in size, and atan(0.707) * 73 is about 45.
        pose.pitch = std::atan(d.y) * 73.0f;
    }
    return pose;
}

void MinecartRenderer::render(Entity& entity, const Vec3& position, float yaw, float partialTicks) {
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(VehiclePose::jitter(VehiclePose::takeUniqueId(entity)));
    const Vec3 p = entity.getInterpolatedPos(partialTicks);
    const Vec2 r = entity.getInterpolatedRotation(partialTicks);
    Vec3 at = position;
    float pitch = r.x;
    if (entity.getEntityTypeId() == Minecart::kType) {
        auto& cart = static_cast<Minecart&>(entity);
        Vec3 rail;
        if (cart.getPos(rail, p.x, p.y, p.z)) {
            Vec3 ahead;
            Vec3 behind;
            // Past the end of the track the rail point stands in; if both lookups fail, onRail
            // keeps the old angles.
            if (!cart.getPosOffs(ahead, p.x, p.y, p.z, 0.3f)) {
                ahead = rail;
            }
            if (!cart.getPosOffs(behind, p.x, p.y, p.z, -0.3f)) {
                behind = rail;
            }
            const RailPose pose = onRail(p, rail, ahead, behind, yaw, pitch);
            // The offset is a difference from p, so it can be added to the position whatever
            // origin that is measured from.
            at = at + pose.offset;
            yaw = pose.yaw;
            pitch = pose.pitch;
        }
    }
    world->translate(at);
    world->rotate(180.0f - yaw, Vec3(0.0f, 1.0f, 0.0f));
    world->rotate(-pitch, Vec3(0.0f, 0.0f, 1.0f));
    const EntityDataTable& data = entity.entityData;
    const float wobble =
        VehiclePose::hurtWobble(data.getInt(Minecart::kDataHurtTime), data.getFloat(Minecart::kDataDamage),
                                data.getInt(Minecart::kDataHurtDir), partialTicks);
    if (wobble != 0.0f) {
        world->rotate(wobble, Vec3(1.0f, 0.0f, 0.0f));
    }
    setupShaderParameters(entity, Color::TRANSPARENT, entity.tint, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f),
                          Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), 1.0f);
    world->scale(Vec3(-1.0f, -1.0f, 1.0f));
    if (!entity.isInvisible()) {
        VehiclePose::bindTexture("entity/minecart.png", 0);
        model->render(entity, 0.0f, 0.0f, -0.1f, 0.0f, 0.0f, 0.0625f);
    }
}
