/*
 * Runs the fixed sequence for drawing a mob, with virtual steps that subclasses replace. render
 * first works out the pose and stores it in the renderer's fields, then builds the matrix, draws
 * the body and passes the same pose to each layer model. The fields are overwritten by each mob
 * drawn, so they hold good only during that mob's own steps.
 */
#include "client/renderer/entity/MobRenderer.h"

#include "Core/Math/Mth.h"
#include "Renderer/MatrixStack.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/model/Model.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/entity/Mob.h"

#include <algorithm>
#include <cmath>

MobRenderer::MobRenderer(std::unique_ptr<Model> model) : model(std::move(model)) {}

// The result is not wrapped: from 350 to 10 at a = 0.5 the turn is 20, giving 360.
float MobRenderer::rotlerp(float from, float to, float a) {
    return from + Mth::wrapDegrees(to - from) * a;
}

float MobRenderer::riderBodyYaw(float headYaw, float vehicleBodyYaw) {
    // With the head at 100 and the vehicle at 0, d is cut to 85, the body starts at 15 and the
    // extra fifth makes it 32. Up to 50 degrees the body simply matches the vehicle.
    const float d = std::clamp(Mth::wrapDegrees(headYaw - vehicleBodyYaw), -85.0f, 85.0f);
    float body = headYaw - d;
    if (d * d > 2500.0f) {
        body += d * 0.2f;
    }
    return body;
}

float MobRenderer::deathTilt(int32_t deathTime, float partialTicks, float flipDegrees) {
    // Without this return a living mob could put a negative number under the root. The tilt is
    // full once deathTime + partialTicks reaches 13.5.
    if (deathTime < 1) {
        return 0.0f;
    }
    const float f =
        std::min(std::sqrt((static_cast<float>(deathTime) + partialTicks - 1.0f) * 0.05f * 1.6f), 1.0f);
    return f * flipDegrees;
}

bool MobRenderer::_bindTexture(const std::string& name, uint32_t unit) {
    EntityRenderDispatcher* dispatcher = entityRenderDispatcher;
    // On false nothing is bound here, so the unit keeps its earlier texture.
    if (dispatcher == nullptr || dispatcher->textureManager == nullptr || name.empty()) {
        return false;
    }
    return dispatcher->textureManager->bindTexture(name, unit);
}

int32_t MobRenderer::prepareArmor(Mob&, int32_t, float) {
    return -1;
}

void MobRenderer::setupPosition(Mob&, const Vec3& position, zge::Matrix& matrix) {
    matrix.translate(position);
}

void MobRenderer::setupRotations(Mob& mob, float, float yaw, zge::Matrix& matrix, float partialTicks) {
    matrix.rotate(180.0f - yaw, Vec3(0.0f, 1.0f, 0.0f));
    if (mob.deathTime >= 1) {
        matrix.rotate(deathTilt(mob.deathTime, partialTicks, getFlipDegrees(mob)), Vec3(0.0f, 0.0f, 1.0f));
    }
}

float MobRenderer::getAttackAnim(Mob& mob, float partialTicks) {
    return mob.getAttackAnim(partialTicks);
}

float MobRenderer::getBob(Mob& mob, float partialTicks) {
    return static_cast<float>(mob.tickCount) + partialTicks;
}

void MobRenderer::bindMobTexture(Mob& mob) {
    _bindTexture(mob.getTexture(), 0);
}

void MobRenderer::render(Entity& entity, const Vec3& position, float, float a) {
    if (!entity.isMob() || model == nullptr) {
        return;
    }
    auto& mob = static_cast<Mob&>(entity);
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    zge::Matrix& matrix = *world;

    model->attackTime = getAttackAnim(mob, a);
    model->riding = mob.riding != nullptr;
    model->young = mob.isBaby();

    bodyYaw = rotlerp(mob.yBodyRotO, mob.yBodyRot, a);
    headYaw = rotlerp(mob.yHeadRotO, mob.yHeadRot, a);
    // Any vehicle seats the model, but only a mob has a body yaw to hold the rider's body to.
    if (mob.riding != nullptr && mob.riding->isMob()) {
        const auto& vehicle = static_cast<const Mob&>(*mob.riding);
        bodyYaw = riderBodyYaw(headYaw, rotlerp(vehicle.yBodyRotO, vehicle.yBodyRot, a));
    }
    headPitch = mob.getInterpolatedRotation(a).x;

    setupPosition(mob, Vec3(position.x, position.y - mob.heightOffset, position.z), matrix);
    bob = getBob(mob, a);
    setupRotations(mob, bob, bodyYaw, matrix, a);

    modelScale = 0.0625f;
    // Flips x and y for the model, so the scale hook works in flipped space and the negative y
    // shift below raises the model by about 1.5.
    matrix.scale(Vec3(-1.0f, -1.0f, 1.0f));
    scale(mob, matrix, a);
    matrix.translate(Vec3(0.0f, -24.0f * modelScale - 0.0078125f, 0.0f));

    walkSpeed = std::min(mob.walkAnimSpeedO + (mob.walkAnimSpeed - mob.walkAnimSpeedO) * a, 1.0f);
    // Steps back from the tick's end: position 10, speed 0.4 and a = 0.25 give 9.7.
    walkPos = mob.walkAnimPos - mob.walkAnimSpeed * (1.0f - a);
    if (mob.isBaby()) {
        walkPos *= 1.5f;
    }

    if (fixedLighting) {
        EntityShaderManager::setupShaderParameters(1.0f, Color::TRANSPARENT);
        setIgnoreLighting(mob, true);
    } else {
        setupShaderParameters(mob, a);
    }

    if (!mob.isInvisible()) {
        bindMobTexture(mob);
        model->prepareMobModel(mob, walkPos, walkSpeed, a);
        model->render(mob, walkPos, walkSpeed, bob, headYaw - bodyYaw, headPitch, modelScale);
    }

    _bindTexture("misc/enchanted_item_glint.png", 1);
    setupGlintShaderParameters(mob, Vec2(2.0f, 2.0f), a);
    for (int32_t layer = 0; layer < 4; ++layer) {
        // prepareArmor must run before layerModel is tested, since it chooses the model. A pointer
        // left from an earlier layer is not enough; the result decides.
        if (prepareArmor(mob, layer, a) < 0 || layerModel == nullptr) {
            continue;
        }
        layerModel->attackTime = model->attackTime;
        layerModel->riding = model->riding;
        layerModel->young = model->young;
        layerModel->prepareMobModel(mob, walkPos, walkSpeed, a);
        layerModel->render(mob, walkPos, walkSpeed, bob, headYaw - bodyYaw, headPitch, modelScale);
    }
    additionalRendering(mob, a);
    // Undoes the fixedLighting setting, after the layers and extras have been drawn with it.
    setIgnoreLighting(mob, false);
}
