#pragma once

#include "client/renderer/entity/MobRenderer.h"

#include <array>
#include <memory>
#include <string>

class HumanoidModel;
class ItemInstance;

// A humanoid mob: worn armour on the outer model (helmet, chestplate,
// boots) or the inner one (leggings), with its material's texture, and the
// carried item in the right hand. Frame thread only.
class HumanoidMobRenderer : public MobRenderer {
public:
    // By armour material * 2 + (1 for leggings).
    static const std::array<std::string, 10> kArmorTextures;

    HumanoidMobRenderer(std::unique_ptr<HumanoidModel> model, std::unique_ptr<HumanoidModel> outerArmor,
                        std::unique_ptr<HumanoidModel> innerArmor);

    int32_t prepareArmor(Mob& mob, int32_t layer, float partialTicks) override;
    void additionalRendering(Mob& mob, float partialTicks) override;

    // The texture of a worn piece of that material in that layer; empty for
    // a material outside the table.
    static const std::string& armorTexture(int32_t material, int32_t layer);
    // Multiplies m by the hand transform of a carried stack: the baby's
    // shrink, the right arm, then the kind of item.
    static void heldItemTransform(const HumanoidModel& model, bool baby, const ItemInstance& stack,
                                  zge::Matrix& m);

    std::unique_ptr<HumanoidModel> armorModel1;
    std::unique_ptr<HumanoidModel> armorModel2;
    // The same model as `model`.
    HumanoidModel* humanoidModel;
};
