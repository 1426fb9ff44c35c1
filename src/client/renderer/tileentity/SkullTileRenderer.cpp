/*
 * Draws a skull tile entity with a model, texture and transform chosen from its skull type, its
 * rotation and its tile's data. The dispatcher calls render with a corner already relative to the
 * camera. From there render works out the placement, moves the world matrix and leaves binding and
 * drawing to the base class's renderModel. The two head models are built with the renderer and
 * reused from one skull to the next.
 */
#include "client/renderer/tileentity/SkullTileRenderer.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"
#include "world/level/TileSource.h"
#include "world/level/tile/entity/SkullTileEntity.h"

namespace {

constexpr int32_t kPlayerSkull = 3;

} // namespace

SkullTileRenderer::SkullTileRenderer()
    : skullModel(std::make_unique<SkeletonHeadModel>(32)),
      playerSkullModel(std::make_unique<SkeletonHeadModel>(64)) {}

const char* SkullTileRenderer::textureOf(int32_t skullType) {
    switch (skullType) {
    case 1: return "mob/wither_skeleton.png";
    case 2: return "mob/zombie.png";
    case kPlayerSkull: return "mob/rowan.png";
    case 4: return "mob/creeper.png";
    default: return "mob/skeleton.png";
    }
}

void SkullTileRenderer::render(TileSource& region, TileEntity& tileEntity, const Vec3& p, float,
                               const MaterialPtr& material, const std::string& textureOverride) {
    auto* skull = TileEntity::as<SkullTileEntity>(&tileEntity);
    if (skull == nullptr) {
        return;
    }
    // A skull at the display position has no tile to ask, so its data counts as 0. The mask below
    // keeps the low three bits: data 9 gives placement 1.
    const int d = TileEntityRenderDispatcher::isDisplayPosition(skull->pos) ? 0 : region.getData(skull->pos);
    const int placement = d & 7;
    // Rotation counts sixteenths of a turn, so 4 gives 90 degrees.
    const float turn = static_cast<float>(skull->rotation) * 22.5f;
    Vec3 at;
    float g = 90.0f;
    switch (placement) {
    case 1:
        at = Vec3(p.x + 0.5f, p.y, p.z + 0.5f);
        g = turn;
        break;
    case 2:
        at = Vec3(p.x + 0.5f, p.y + 0.25f, p.z + 0.74f);
        g = turn;
        break;
    case 3:
        at = Vec3(p.x + 0.5f, p.y + 0.25f, p.z + 0.26f);
        g = 180.0f;
        break;
    case 4:
        at = Vec3(p.x + 0.74f, p.y + 0.25f, p.z + 0.5f);
        g = 270.0f;
        break;
    // Placements 0, 5, 6 and 7 land here too and keep the initial 90 degrees, which covers a skull
    // at the display position.
    default: at = Vec3(p.x + 0.26f, p.y + 0.25f, p.z + 0.5f); break;
    }
    // The model follows the skull type even when textureOverride replaces the texture.
    SkeletonHeadModel& model = skull->skullType == kPlayerSkull ? *playerSkullModel : *skullModel;
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(at);
    world->scale(Vec3(-1.0f, -1.0f, 1.0f));
    world->rotate(g, Vec3(0.0f, 1.0f, 0.0f));
    setupShaderParameters(region, skull->pos);
    renderModel(model, textureOf(skull->skullType), material, textureOverride);
}
