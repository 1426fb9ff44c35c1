/*
 * Fills in the player's versions of the steps that MobRenderer::render calls, and draws the arm
 * alone for first person. Body and arm share one player model, so pose values set for one remain
 * until the other sets its own.
 */
#include "client/renderer/entity/PlayerRenderer.h"

#include "client/renderer/model/PlayerModel.h"
#include "client/renderer/texture/TextureResource.h"
#include "world/entity/player/Player.h"

std::function<const TextureResource*(Player&)> PlayerRenderer::skinTexture;

PlayerRenderer::PlayerRenderer(std::unique_ptr<PlayerModel> model)
    : HumanoidMobRenderer(nullptr, std::make_unique<HumanoidModel>(1.0f, 0.0f, 32),
                          std::make_unique<HumanoidModel>(0.5f, 0.0f, 32)),
      playerModel(model.get()) {
    // The base was given null for the body model, so both raw pointers are taken here before the
    // move empties the parameter.
    humanoidModel = model.get();
    this->model = std::move(model);
}

void PlayerRenderer::setupPosition(Mob& mob, const Vec3& position, zge::Matrix& matrix) {
    // A dead player skips the bed pose, here and in setupRotations, so that the death tilt
    // applies.
    if (mob.isAlive() && mob.isSleeping() && mob.isType(kEntityTypePlayer)) {
        matrix.translate(position + static_cast<Player&>(mob).bedOffset);
        return;
    }
    matrix.translate(position);
}

void PlayerRenderer::setupRotations(Mob& mob, float bobValue, float yaw, zge::Matrix& matrix,
                                    float partialTicks) {
    if (mob.isAlive() && mob.isSleeping() && mob.isType(kEntityTypePlayer)) {
        // The bed's direction replaces the body yaw, which is not used while asleep.
        matrix.rotate(static_cast<Player&>(mob).getSleepRotation(), Vec3(0.0f, 1.0f, 0.0f));
        matrix.rotate(getFlipDegrees(mob), Vec3(0.0f, 0.0f, 1.0f));
        matrix.rotate(270.0f, Vec3(0.0f, 1.0f, 0.0f));
        return;
    }
    MobRenderer::setupRotations(mob, bobValue, yaw, matrix, partialTicks);
}

void PlayerRenderer::bindMobTexture(Mob& mob) {
    // An unset skinTexture is tested first, since calling an empty std::function throws.
    const TextureResource* skin =
        skinTexture && mob.isType(kEntityTypePlayer) ? skinTexture(static_cast<Player&>(mob)) : nullptr;
    if (skin == nullptr || !skin->isCreated()) {
        _bindTexture(playerModel->slimArms ? "mob/wren.png" : "mob/rowan.png", 0);
        return;
    }
    if (TextureResource::getBoundTexture(0) != skin) {
        skin->bind(0);
    }
}

void PlayerRenderer::renderHand(Player& player, float partialTicks) {
    playerModel->attackTime = 0.0f;
    // Clears the pose left by the last body drawn.
    playerModel->setupAnim(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    setupShaderParameters(player, partialTicks);
    playerModel->rightArm.render(0.0625f);
    playerModel->rightSleeve.render(0.0625f);
}
