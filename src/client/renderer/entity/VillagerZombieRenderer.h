#pragma once

#include "client/renderer/entity/HumanoidMobRenderer.h"

#include <array>
#include <memory>

class VillagerZombieModel;

// A zombie villager: tinted by its profession, shaking while it is being
// cured. Frame thread only.
class VillagerZombieRenderer : public HumanoidMobRenderer {
public:
    static constexpr uint8_t kDataProfession = 16;
    static constexpr uint8_t kDataConverting = 14;
    static const std::array<Color, 5> kProfessionColors;

    VillagerZombieRenderer(std::unique_ptr<VillagerZombieModel> model,
                           std::unique_ptr<VillagerZombieModel> outerArmor,
                           std::unique_ptr<VillagerZombieModel> innerArmor);

    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;
    void setupRotations(Mob& mob, float bob, float bodyYaw, zge::Matrix& matrix, float partialTicks) override;

    // The colour of a profession the host sent; the first one for a value
    // outside the table.
    static const Color& professionColor(int32_t profession);
};
