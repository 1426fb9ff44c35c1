/*
 * Draws a primed TNT entity as the plain tile mesh, moved to the entity's position. The fuse
 * drives the scale, the alpha and the choice between white and tinted shading, all set before the
 * mesh is rendered.
 */
#include "client/renderer/entity/TntRenderer.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/VehiclePose.h"
#include "client/renderer/tile/TileTessellator.h"
#include "world/entity/item/PrimedTnt.h"
#include "world/level/tile/Tile.h"

#include <algorithm>

// Fourth-power growth keeps most of the swell for the end: f = 5 gives g = 0.5 and 1.01875, f = 0
// gives 1.3. The clamp holds 1.3 when f falls below zero.
float TntRenderer::swell(float f) {
    if (f >= 10.0f) {
        return 1.0f;
    }
    const float g = std::clamp(1.0f - f / 10.0f, 0.0f, 1.0f);
    return 1.0f + g * g * g * g * 0.3f;
}

void TntRenderer::render(Entity& entity, const Vec3& position, float, float partialTicks) {
    EntityRenderDispatcher* dispatcher = entityRenderDispatcher;
    if (entity.getEntityTypeId() != PrimedTnt::kType || Tile::tnt == nullptr || dispatcher == nullptr ||
        dispatcher->tileTessellator == nullptr) {
        return;
    }
    const int32_t fuse = static_cast<PrimedTnt&>(entity).fuse;
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(position);
    const float f = static_cast<float>(fuse) - partialTicks + 1.0f;
    const float s = swell(f);
    if (s != 1.0f) {
        world->scale(Vec3(s, s, s));
    }
    // Alpha rises as the fuse burns: f = 80 gives 0.16, f = 0 gives 0.8.
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, (1.0f - f * 0.01f) * 0.8f};
    // Takes the whole fuse, not f, so the colour changes only on tick boundaries: fuse 10 to 14 is
    // white, 5 to 9 is not.
    if (flashes(fuse)) {
        EntityShaderManager::setupShaderParameters(0.8f, Color::WHITE);
    } else {
        setupShaderParameters(entity, Color::TRANSPARENT, entity.tint, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f),
                              Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), 1.0f);
    }
    VehiclePose::bindTexture("terrain-atlas.tga", 0);
    dispatcher->tileTessellator->getGuiTileMesh(Tile::tnt->id, 0).render(entityMaterial.get());
}
