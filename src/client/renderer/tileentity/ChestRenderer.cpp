/*
 * Draws a chest, or both halves of a pair in one go, at a position relative to the caller's
 * origin. render picks the model, builds a matrix that turns it to its facing, and sets the lid
 * from lidAngle just before drawing. The two models are shared by all chests this renderer draws,
 * so the lid has to be set anew on each call.
 */
#include "client/renderer/tileentity/ChestRenderer.h"

#include "Core/Math/Mth.h"
#include "Renderer/MatrixStack.h"
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"
#include "world/level/TileSource.h"
#include "world/level/tile/entity/ChestTileEntity.h"

namespace {

constexpr float kHalfPi = 1.5707964f;

} // namespace

ChestRenderer::ChestRenderer()
    : chestModel(std::make_unique<ChestModel>(false)), largeChestModel(std::make_unique<ChestModel>(true)) {}

// Eases out with a cubic, so the lid moves fastest near shut: openness 0.5 gives 0.875 of the
// quarter turn, about -1.374 radians.
float ChestRenderer::lidAngle(float openness) {
    const float k = 1.0f - openness;
    return -(1.0f - k * k * k) * kHalfPi;
}

void ChestRenderer::render(TileSource& region, TileEntity& tileEntity, const Vec3& p, float a,
                           const MaterialPtr& material, const std::string& textureOverride) {
    auto* chest = TileEntity::as<ChestTileEntity>(&tileEntity);
    if (chest == nullptr) {
        return;
    }
    ChestTileEntity* other = chest->getPaired();
    if (other != nullptr && !chest->isLeadHalf()) {
        return;
    }
    // A display chest has no tile data to ask the region for, so 0 is used and the turn below is
    // skipped.
    const bool display = TileEntityRenderDispatcher::isDisplayPosition(chest->pos);
    const int d = display ? 0 : region.getData(chest->pos);

    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    zge::Matrix& m = *world;
    // Together these steps put the origin at the block's centre with y and z flipped, so that the
    // rotation below turns about the centre.
    m.translate(Vec3(p.x, p.y + 1.0f, p.z + 1.0f));
    m.scale(Vec3(1.0f, -1.0f, -1.0f));
    m.translate(Vec3(0.5f, 0.5f, 0.5f));
    if (display) {
        m.translate(Vec3(-1.0f, 0.0f, 0.0f));
    } else {
        const float angle = d == 2 ? 180.0f : d == 4 ? 90.0f : d == 5 ? -90.0f : 0.0f;
        m.rotate(angle, Vec3(0.0f, 1.0f, 0.0f));
        m.translate(Vec3(-0.5f, -0.5f, -0.5f));
    }
    if (other != nullptr) {
        // Shifts half a block toward the partner. For data 2 and 5 the turned model's x axis runs
        // against the world axis, hence the sign: with data 2 and the partner at lower x, the
        // shift is +0.5 in model space, which is -0.5 in the world.
        const float s = d == 2 || d == 5 ? -1.0f : 1.0f;
        const bool alongZ = other->pos.x == chest->pos.x;
        const bool below = alongZ ? other->pos.z < chest->pos.z : other->pos.x < chest->pos.x;
        const float h = below ? -0.5f : 0.5f;
        m.translate(Vec3(h * s, 0.0f, 0.0f));
    }
    ChestModel& model = other != nullptr ? *largeChestModel : *chestModel;
    model.lid.xRot = lidAngle(chest->oOpenness + (chest->openness - chest->oOpenness) * a);

    const Vec3& offset = TileEntityRenderDispatcher::cameraOffset;
    setupShaderParameters(region, display ? TilePos(Mth::floorToInt(offset.x), Mth::floorToInt(offset.y),
                                                    Mth::floorToInt(offset.z))
                                          : chest->pos);
    renderModel(model, other != nullptr ? "item/chest/double_normal.png" : "item/chest/normal.png", material,
                textureOverride);
}
