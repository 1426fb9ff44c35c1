/*
 * Draws a spawner's display entity, shrunk, tilted and spinning, by handing it to the entity
 * dispatcher under a prepared matrix.
 */
#include "client/renderer/tileentity/MobSpawnerRenderer.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "world/entity/Entity.h"
#include "world/entity/monster/EnderMan.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"

void MobSpawnerRenderer::render(TileSource& region, TileEntity& tileEntity, const Vec3& p, float a,
                                const MaterialPtr&, const std::string&) {
    auto* spawner = TileEntity::as<MobSpawnerTileEntity>(&tileEntity);
    if (spawner == nullptr) {
        return;
    }
    zge::MatrixStack::Ref outer = zge::worldMatrixStack.push();
    outer->translate(Vec3(p.x + 0.5f, p.y, p.z + 0.5f));
    BaseMobSpawner& logic = *spawner->spawner;
    Entity* shown = logic.getDisplayEntity(region);
    if (shown == nullptr) {
        return;
    }
    // An enderman is drawn at 0.7 of the usual scale.
    const float k = shown->getEntityTypeId() == EnderMan::kType ? 0.30625f : 0.4375f;
    zge::MatrixStack::Ref inner = zge::worldMatrixStack.push();
    // Raising by 0.4 before the rotations and lowering after them makes the spin and tilt pivot
    // 0.4 above the block's base. Spin is blended between ticks and counts ten degrees a unit: 3
    // to 5 at half a tick gives 40 degrees.
    inner->translate(Vec3(0.0f, 0.4f, 0.0f));
    inner->rotate((logic.oSpin + (logic.spin - logic.oSpin) * a) * 10.0f, Vec3(0.0f, 1.0f, 0.0f));
    inner->rotate(-30.0f, Vec3(1.0f, 0.0f, 0.0f));
    inner->translate(Vec3(0.0f, -0.4f, 0.0f));
    inner->scale(Vec3(k, k, k));
    // This changes the entity itself on each draw, clearing its angles. It is then rendered at
    // zero, as the matrix already holds the position.
    shown->moveTo(p.x, p.y, p.z, 0.0f, 0.0f);
    EntityRenderDispatcher::getInstance().render(*shown, Vec3(0.0f, 0.0f, 0.0f), 0.0f, a);
}
