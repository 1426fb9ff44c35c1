/*
 * Draws a boat with two separate entry points, one for the visible hull and one for the mask box.
 * Both apply the same yaw, pitch and axis flip, so a change to the pose in one has to be repeated
 * in the other for the mask to stay aligned. The jitter and the hurt wobble are applied to the
 * hull alone.
 */
#include "client/renderer/entity/BoatRenderer.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/LevelRenderer.h"
#include "client/renderer/entity/VehiclePose.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "world/entity/item/Boat.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"

#include <array>
#include <cmath>

BoatRenderer::BoatRenderer()
    : EntityRenderer(1), model(std::make_unique<BoatModel>()),
      waterHoleMaterial(RenderMaterialGroup::common, "water_hole_front") {}

const std::string& BoatRenderer::woodTexture(int32_t wood) {
    static const std::array<std::string, 6> names = {
        "entity/boat/boat_oak.png",    "entity/boat/boat_spruce.png", "entity/boat/boat_birch.png",
        "entity/boat/boat_jungle.png", "entity/boat/boat_acacia.png", "entity/boat/boat_darkoak.png"};
    // The range check comes before the cast, as a negative value would turn into a huge index. The
    // result refers to a static table and stays valid.
    return wood >= 0 && wood < 6 ? names[static_cast<size_t>(wood)] : names[0];
}

bool BoatRenderer::suppressesWaterHole(const Material& above) {
    // Set for air, clear for water: the mask only matters under water.
    return !above.liquid;
}

void BoatRenderer::render(Entity& entity, const Vec3& position, float yaw, float partialTicks) {
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    // Applied outside the rotations, so the shift follows the world axes whichever way the boat
    // faces.
    world->translate(VehiclePose::jitter(VehiclePose::takeUniqueId(entity)));
    world->translate(position);
    world->rotate(180.0f - yaw, Vec3(0.0f, 1.0f, 0.0f));
    const float pitch = entity.xRotO + (entity.xRot - entity.xRotO) * partialTicks;
    world->rotate(-pitch, Vec3(0.0f, 0.0f, 1.0f));
    const EntityDataTable& data = entity.entityData;
    const float wobble =
        VehiclePose::hurtWobble(data.getInt(Boat::kDataHurtTime), data.getFloat(Boat::kDataDamage),
                                data.getInt(Boat::kDataHurtDir), partialTicks);
    if (wobble != 0.0f) {
        world->rotate(wobble, Vec3(1.0f, 0.0f, 0.0f));
    }
    setupShaderParameters(entity, partialTicks);
    // Flipping two axes equals a half turn about z, so the winding of the faces is kept.
    world->scale(Vec3(-1.0f, -1.0f, 1.0f));
    VehiclePose::bindTexture(woodTexture(data.getByte(Boat::kDataWood)), 0);
    model->render(entity, partialTicks, 0.0f, -0.1f, 0.0f, 0.0f, 0.0625f);
}

void BoatRenderer::renderWaterHole(Entity& entity, const Vec3& position, const Vec2& rotation,
                                   float partialTicks) {
    // An entity without a region skips the material test and still gets its mask.
    if (entity.region != nullptr) {
        // Floor and not a plain cast: x = -0.5 belongs to tile -1, while a cast would give 0.
        const TilePos above(static_cast<int>(std::floor(position.x)),
                            static_cast<int>(std::floor(position.y)) + 1,
                            static_cast<int>(std::floor(position.z)));
        if (suppressesWaterHole(entity.region->getMaterial(above))) {
            return;
        }
    }
    // Built on first use and again after suspension has reset it.
    if (waterHoleMesh.isEmpty()) {
        waterHoleMesh = LevelRenderer::buildCenteredCube();
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(position);
    world->rotate(180.0f - rotation.y, Vec3(0.0f, 1.0f, 0.0f));
    const float pitch = entity.xRotO + (entity.xRot - entity.xRotO) * partialTicks;
    world->rotate(-pitch, Vec3(0.0f, 0.0f, 1.0f));
    world->scale(Vec3(-1.0f, -1.0f, 1.0f));
    // Stretches the cube along the boat's length, 1.7 by 0.4 by 1, inside the rotated frame.
    world->scale(Vec3(1.7f, 0.4f, 1.0f));
    waterHoleMesh.render(waterHoleMaterial.get());
}
