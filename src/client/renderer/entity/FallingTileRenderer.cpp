/*
 * Unpacks a tile id and data value from the entity's data, picks a position to light it from and
 * draws the tile's GUI mesh where the entity is. The light has to be set before the mesh is
 * rendered, since the draw reads it from the shared constants.
 */
#include "client/renderer/entity/FallingTileRenderer.h"

#include "Core/Math/TilePos.h"
#include "Renderer/MatrixStack.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/VehiclePose.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/tile/TileTessellator.h"
#include "world/entity/item/FallingTile.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <cmath>

FallingTileRenderer::FallingTileRenderer()
    : heavyTileMaterial(RenderMaterialGroup::graphicsMode, "heavy_tile") {}

void FallingTileRenderer::render(Entity& entity, const Vec3& position, float, float partialTicks) {
    // The id is the low byte and the data value the next one: 0x020C is id 12 with data 2.
    const int32_t packed = entity.entityData.getInt(FallingTile::kDataTile);
    const auto id = static_cast<TileID>(packed & 0xFF);
    const auto data = static_cast<uint8_t>((packed >> 8) & 0xFF);
    EntityRenderDispatcher* dispatcher = entityRenderDispatcher;
    if (Tile::tiles[id] == nullptr || dispatcher == nullptr || dispatcher->tileTessellator == nullptr) {
        return;
    }
    if (entity.region != nullptr) {
        const Vec3 at = entity.getInterpolatedPos(partialTicks);
        // Starts at the tile holding a point 0.66 of the way up the box, with heightOffset taken
        // off to measure from the entity's base.
        TilePos light(static_cast<int>(std::floor(at.x)),
                      static_cast<int>(std::floor(at.y + entity.bbHeight * 0.66f - entity.heightOffset)),
                      static_cast<int>(std::floor(at.z)));
        // Sampling inside a tile of the same kind could give that tile's own darkness. With such
        // tiles at y 64 and 65, a start at 64 ends at 66.
        while (entity.region->getTile(light) == id) {
            ++light.y;
        }
        EntityShaderManager::setupShaderParameters(*entity.region, light);
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(position);
    VehiclePose::bindTexture("terrain-atlas.tga", 0);
    dispatcher->tileTessellator->getGuiTileMesh(id, data).render(heavyTileMaterial.get());
}
