/*
 * Draws a zombie villager through the humanoid renderer, adding two things read from the entity's
 * synchronised data. The profession byte selects a tint, which is written to the entity before the
 * base class draws it. The converting byte adds a shake to the yaw before the rotations are set
 * up.
 */
#include "client/renderer/entity/VillagerZombieRenderer.h"

#include "client/renderer/model/VillagerZombieModel.h"
#include "world/entity/Mob.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

} // namespace

// Indexed by profession number, so the order of the rows matters.
const std::array<Color, 5> VillagerZombieRenderer::kProfessionColors = {{
    {0.4902f, 0.3608f, 0.4118f, 1.0f},
    {0.9059f, 0.9059f, 0.9059f, 1.0f},
    {0.5569f, 0.2745f, 0.4118f, 1.0f},
    {0.2118f, 0.2118f, 0.2118f, 1.0f},
    {0.7255f, 0.7255f, 0.7255f, 1.0f},
}};

VillagerZombieRenderer::VillagerZombieRenderer(std::unique_ptr<VillagerZombieModel> model,
                                               std::unique_ptr<VillagerZombieModel> outerArmor,
                                               std::unique_ptr<VillagerZombieModel> innerArmor)
    : HumanoidMobRenderer(std::move(model), std::move(outerArmor), std::move(innerArmor)) {}

const Color& VillagerZombieRenderer::professionColor(int32_t profession) {
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (profession < 0 || profession >= static_cast<int32_t>(kProfessionColors.size())) {
        return kProfessionColors[0];
    }
    return kProfessionColors[static_cast<size_t>(profession)];
}

void VillagerZombieRenderer::render(Entity& entity, const Vec3& position, float yaw, float partialTicks) {
    entity.tint = professionColor(entity.entityData.getByte(kDataProfession));
    HumanoidMobRenderer::render(entity, position, yaw, partialTicks);
}

void VillagerZombieRenderer::setupRotations(Mob& mob, float bobValue, float yaw, zge::Matrix& matrix,
                                            float partialTicks) {
    if (mob.entityData.getByte(kDataConverting) == 1) {
        // Swings the yaw by up to 0.785 either way. It uses whole ticks, so the shake steps once a
        // tick and does not blend between frames.
        yaw += std::cos(static_cast<float>(mob.tickCount) * 3.25f) * kPi * 0.25f;
    }
    // Names MobRenderer directly, so an override in HumanoidMobRenderer would be bypassed.
    MobRenderer::setupRotations(mob, bobValue, yaw, matrix, partialTicks);
}
