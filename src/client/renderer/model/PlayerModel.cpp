/*
 * Adds a second skin layer to the biped and draws it either on an entity or alone as a preview.
 * The constructor rebuilds the base limbs that differ and gives the overlay boxes a quarter unit
 * more than `inflate`. Overlay parts take their pose from the base parts, so the order is posing,
 * then copyOverlayPoses, then drawing the overlay. The preview also writes the shared entity and
 * frame constants and leaves them changed.
 */
#include "client/renderer/model/PlayerModel.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/RenderDevice.h"

namespace {

// Copies the pivot and angles only; boxes and material stay the target's own.
void _copyPose(ModelPart& to, const ModelPart& from) {
    to.x = from.x;
    to.y = from.y;
    to.z = from.z;
    to.xRot = from.xRot;
    to.yRot = from.yRot;
    to.zRot = from.zRot;
}

void _rebuild(ModelPart& part, Model& model, int u, int v, float x, float y, float z, int w, float inflate,
              float px, float py) {
    // Boxes accumulate in a part, so the base's box has to go first, and the texture offset must
    // be set before addBox uses it.
    part.clear();
    part.setModel(&model);
    part.texOffsX = u;
    part.texOffsY = v;
    part.addBox(x, y, z, w, 12, 4, inflate);
    part.x = px;
    part.y = py;
    part.z = 0.0f;
}

} // namespace

PlayerModel::PlayerModel(float inflate, bool slimArms)
    : HumanoidModel(inflate, 0.0f, 64), slimArms(slimArms), leftSleeve(48, 48, 64, 64),
      rightSleeve(40, 32, 64, 64), leftPants(0, 48, 64, 64), rightPants(0, 32, 64, 64),
      jacket(16, 32, 64, 64) {
    const int armWidth = slimArms ? 3 : 4;
    const float armY = slimArms ? 2.5f : 2.0f;
    _rebuild(leftArm, *this, 32, 48, -1.0f, -2.0f, -2.0f, armWidth, inflate, 5.0f, armY);
    // The wide right arm is the base class's own. A slim left arm spans x 5 - 1 = 4 to 7 and a
    // slim right arm -7 to -4, so both still touch the body's sides at 4 and -4.
    if (slimArms) {
        _rebuild(rightArm, *this, 40, 16, -2.0f, -2.0f, -2.0f, 3, inflate, -5.0f, 2.5f);
    }
    _rebuild(leftLeg, *this, 16, 48, -2.0f, 0.0f, -2.0f, 4, inflate, 1.9f, 12.0f);

    for (ModelPart* part : {&leftSleeve, &rightSleeve, &leftPants, &rightPants, &jacket}) {
        part->setModel(this);
    }
    leftSleeve.addBox(-1.0f, -2.0f, -2.0f, armWidth, 12, 4, inflate + 0.25f);
    leftSleeve.x = 5.0f;
    leftSleeve.y = armY;
    rightSleeve.addBox(slimArms ? -2.0f : -3.0f, -2.0f, -2.0f, armWidth, 12, 4, inflate + 0.25f);
    rightSleeve.x = -5.0f;
    rightSleeve.y = armY;
    // render and renderPreview both copy the right arm's pivot over this one before the sleeve is
    // drawn.
    rightSleeve.z = 10.0f;
    leftPants.addBox(-2.0f, 0.0f, -2.0f, 4, 12, 4, inflate + 0.25f);
    leftPants.x = 1.9f;
    leftPants.y = 12.0f;
    rightPants.addBox(-2.0f, 0.0f, -2.0f, 4, 12, 4, inflate + 0.25f);
    rightPants.x = -1.9f;
    rightPants.y = 12.0f;
    jacket.addBox(-4.0f, 0.0f, -2.0f, 8, 12, 4, inflate + 0.25f);

    hat.neverRender = false;
    for (ModelPart* part : {&hat, &leftSleeve, &rightSleeve, &leftPants, &rightPants, &jacket}) {
        part->material = &entityAlphatestMaterial;
    }
}

void PlayerModel::copyOverlayPoses() {
    _copyPose(leftPants, leftLeg);
    _copyPose(rightPants, rightLeg);
    _copyPose(leftSleeve, leftArm);
    _copyPose(rightSleeve, rightArm);
    _copyPose(jacket, body);
}

void PlayerModel::setupAnim(float t, float r, float b, float yRot, float xRot, float scale) {
    HumanoidModel::setupAnim(t, r, b, yRot, xRot, scale);
    copyOverlayPoses();
}

void PlayerModel::render(Entity& entity, float t, float r, float b, float yRot, float xRot, float scale) {
    HumanoidModel::render(entity, t, r, b, yRot, xRot, scale);
    // Copied again after the base draw, so the overlay follows whatever pose the base parts ended
    // up with.
    copyOverlayPoses();
    for (ModelPart* part : {&leftPants, &rightPants, &leftSleeve, &rightSleeve, &jacket}) {
        part->render(scale);
    }
}

void PlayerModel::renderPreview(float time, bool) {
    setupAnim(time, 0.01f, 0.0f, 0.0f, 0.0f, 1.0f);
    // The accessor raises "The singleton instance doesn't exist" without them.
    zge::GlobalConstantBuffers* found = zge::GlobalConstantBuffers::getInstance();
    // By now the pose has been set, but nothing is drawn.
    if (found == nullptr) {
        return;
    }
    zge::GlobalConstantBuffers& buffers = *found;
    // Skips a null constant so that the others are still set.
    const auto set = [](auto* constant, const auto& value) {
        if (constant != nullptr) {
            constant->setData(value);
        }
    };
    zge::EntityConstants& e = buffers.entityConstants;
    set(e.OVERLAY_COLOR, glm::vec4(0.0f));
    set(e.TILE_LIGHT_COLOR, glm::vec4(1.0f));
    set(e.CHANGE_COLOR, glm::vec4(1.0f));
    zge::PerFrameConstants& f = buffers.perFrameConstants;
    set(f.VIEW_DIRECTION, glm::vec3(0.0f));
    set(f.TIME, 0.0f);
    set(f.VIEW_POS, glm::vec3(0.0f));
    set(f.FAR_CHUNKS_DISTANCE, 1000.0f);
    set(f.FOG_COLOR, glm::vec4(1.0f));
    set(f.FOG_CONTROL, glm::vec2(0.0f, 999.0f));
    set(f.RENDER_DISTANCE, 100.0f);
    // The values are synced before the first part draws; without GL only the sync is skipped and
    // the parts are still rendered.
    if (zge::RenderDevice::isGLAvailable()) {
        zge::RenderContextGL& context = *zge::RenderDevice::getInstance()->getRenderContext();
        if (e.container != nullptr) {
            e.container->sync(context);
        }
        if (f.container != nullptr) {
            f.container->sync(context);
        }
    }
    for (ModelPart* part : {&head, &body, &rightArm, &leftArm, &rightLeg, &leftLeg, &hat}) {
        part->render(1.0f);
    }
    copyOverlayPoses();
    for (ModelPart* part : {&leftPants, &rightPants, &leftSleeve, &rightSleeve, &jacket}) {
        part->render(1.0f);
    }
}
