/*
 * Adds worn armour and the carried item to a mob. prepareArmor sets up one of two armour models
 * for a slot and leaves it in layerModel; additionalRendering hangs the carried stack on the
 * model's right arm and passes it to ItemInHandRenderer. The armour models are shared by every mob
 * and slot this renderer draws, so what prepareArmor sets holds only until its next call for the
 * same model.
 */
#include "client/renderer/entity/HumanoidMobRenderer.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/ItemInHandRenderer.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "client/renderer/model/HumanoidModel.h"
#include "world/entity/Mob.h"
#include "world/item/ArmorItem.h"
#include "world/item/FishingRodItem.h"
#include "world/item/ItemInstance.h"
#include "world/item/SkullItem.h"

namespace {

// The last steps shared by fishing rods and other hand-equipped items, which differ only in the
// turn made before them.
void _handEquippedTail(zge::Matrix& m) {
    m.translate(Vec3(0.1f, 0.265f, 0.0f));
    m.scale(Vec3(0.625f, 0.625f, 0.625f));
    m.rotate(80.0f, Vec3(1.0f, 0.0f, 0.0f));
    m.rotate(45.0f, Vec3(0.0f, 1.0f, 0.0f));
}

} // namespace

const std::array<std::string, 10> HumanoidMobRenderer::kArmorTextures = {
    "armor/cloth_1.png", "armor/cloth_2.png", "armor/chain_1.png",   "armor/chain_2.png",
    "armor/iron_1.png",  "armor/iron_2.png",  "armor/diamond_1.png", "armor/diamond_2.png",
    "armor/gold_1.png",  "armor/gold_2.png",
};

// The base starts with a null model because the raw pointer must be read from humanoid before
// ownership moves into model. humanoidModel does not own anything, so replacing model later means
// updating it too.
HumanoidMobRenderer::HumanoidMobRenderer(std::unique_ptr<HumanoidModel> humanoid,
                                         std::unique_ptr<HumanoidModel> outerArmor,
                                         std::unique_ptr<HumanoidModel> innerArmor)
    : MobRenderer(nullptr), armorModel1(std::move(outerArmor)), armorModel2(std::move(innerArmor)),
      humanoidModel(humanoid.get()) {
    model = std::move(humanoid);
}

const std::string& HumanoidMobRenderer::armorTexture(int32_t material, int32_t layer) {
    // Returned by reference, so the empty string has to outlive the call.
    static const std::string none;
    // Material 2 gives index 4 (iron_1) for layers 0, 1 and 3, and index 5 (iron_2) for the
    // leggings in layer 2.
    const int32_t index = material * 2 + (layer == 2 ? 1 : 0);
    if (material < 0 || index < 0 || index >= static_cast<int32_t>(kArmorTextures.size())) {
        return none;
    }
    return kArmorTextures[static_cast<size_t>(index)];
}

// Returns 1 once a layer is ready and -1 when the slot holds no armour. After -1, layerModel still
// points at whatever was set before, so the result has to be checked before using it.
int32_t HumanoidMobRenderer::prepareArmor(Mob& mob, int32_t layer, float) {
    const ItemInstance* worn = mob.getArmor(layer);
    if (worn == nullptr || worn->item == nullptr || !worn->item->isArmor()) {
        return -1;
    }
    const auto* armor = dynamic_cast<const ArmorItem*>(worn->item);
    if (armor == nullptr) {
        return -1;
    }
    _bindTexture(armorTexture(armor->renderIndex, layer), 0);
    HumanoidModel& layerHumanoid = layer == 2 ? *armorModel2 : *armorModel1;
    // The pointer refers to a material inside the same model, so it lives as long as the model
    // does. It is set each time because the last mob's piece may have had a glint when this one
    // has none.
    layerHumanoid.activeMaterial = worn->item->isGlint(worn) ? &layerHumanoid.entityAlphatestGlintMaterial
                                                             : &layerHumanoid.entityAlphatestMaterial;
    // Every part is set on each call, since the outer model serves three slots: a head left
    // visible by the helmet would otherwise appear again with the boots.
    layerHumanoid.head.visible = layer == 0;
    layerHumanoid.body.visible = layer == 1 || layer == 2;
    layerHumanoid.rightArm.visible = layer == 1;
    layerHumanoid.leftArm.visible = layer == 1;
    layerHumanoid.rightLeg.visible = layer == 2 || layer == 3;
    layerHumanoid.leftLeg.visible = layer == 2 || layer == 3;
    layerHumanoid.riding = mob.riding != nullptr;
    layerModel = &layerHumanoid;
    return 1;
}

// Each step works in the space left by the one before, so the order of the calls is part of the
// pose.
void HumanoidMobRenderer::heldItemTransform(const HumanoidModel& humanoid, bool baby,
                                            const ItemInstance& stack, zge::Matrix& m) {
    // Comes before the arm so that the arm's own offset is halved along with the item.
    if (baby) {
        m.translate(Vec3(0.0f, 0.625f, 0.0f));
        m.rotate(-20.0f, Vec3(-1.0f, 0.0f, 0.0f));
        m.scale(Vec3(0.5f, 0.5f, 0.5f));
    }
    // Reads the arm as it is posed now, so the model must already be posed for this mob.
    humanoid.rightArm.translateTo(m);
    m.translate(Vec3(-0.0625f, 0.4375f, 0.0625f));
    const Item* item = stack.item;
    // The special kinds are tested first: a bow or rod that also counts as hand-equipped has to
    // reach its own case before the general one.
    if (ItemRenderer::isBlockShaped(stack)) {
        m.translate(Vec3(0.0f, 0.1875f, -0.3125f));
        m.rotate(200.0f, Vec3(1.0f, 0.0f, 0.0f));
        m.rotate(45.0f, Vec3(0.0f, 1.0f, 0.0f));
        m.scale(Vec3(0.375f, 0.375f, 0.375f));
    } else if (item != nullptr && item == Item::bow) {
        m.rotate(180.0f, Vec3(0.0f, 1.0f, 0.0f));
        m.translate(Vec3(0.1f, 0.125f, -0.3875f));
        m.scale(Vec3(0.625f, 0.625f, 0.625f));
        m.rotate(80.0f, Vec3(1.0f, 0.0f, 0.0f));
        m.rotate(45.0f, Vec3(0.0f, 1.0f, 0.0f));
    } else if (dynamic_cast<const FishingRodItem*>(item) != nullptr) {
        m.rotate(180.0f, Vec3(1.0f, 0.0f, 0.0f));
        m.rotate(-15.0f, Vec3(1.0f, 0.0f, 0.0f));
        _handEquippedTail(m);
    } else if (item != nullptr && item->isHandEquipped()) {
        m.rotate(180.0f, Vec3(0.0f, 1.0f, 0.0f));
        _handEquippedTail(m);
    } else if (dynamic_cast<const SkullItem*>(item) != nullptr) {
        // Negating y and z together is a half turn about x, so the skull is turned over without
        // being mirrored.
        m.scale(Vec3(1.0625f, -1.0625f, -1.0625f));
    } else {
        m.translate(Vec3(0.25f, 0.1875f, -0.1875f));
        m.scale(Vec3(0.375f, 0.375f, 0.375f));
        m.rotate(60.0f, Vec3(0.0f, 0.0f, 1.0f));
        m.rotate(-90.0f, Vec3(1.0f, 0.0f, 0.0f));
        m.rotate(20.0f, Vec3(0.0f, 0.0f, 1.0f));
    }
}

void HumanoidMobRenderer::additionalRendering(Mob& mob, float partialTicks) {
    const ItemInstance* carried = mob.getCarriedItem();
    if (carried == nullptr || carried->count == 0) {
        return;
    }
    EntityRenderDispatcher* dispatcher = entityRenderDispatcher;
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    // The transform is left on top of the world stack, where renderItem picks it up and adds its
    // own steps.
    heldItemTransform(*humanoidModel, mob.isBaby(), *carried, *world);
    if (dispatcher != nullptr && dispatcher->itemInHandRenderer != nullptr) {
        dispatcher->itemInHandRenderer->renderItem(mob, *carried, partialTicks);
    }
}
