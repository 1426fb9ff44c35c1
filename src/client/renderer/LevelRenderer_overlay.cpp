// The round shadows under entities, the picked tile's outline and the
// cracks of the tile being broken.

#include "client/renderer/LevelRenderer.h"

#include "Core/Math/HitResult.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "client/Options.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/tile/TileTessellator.h"
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/player/Player.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The renderShape value that renderHitSelect and renderHitCracks treat like -1: the tile is not
// drawn through the tile tessellator, so its outline comes from its tile entity's renderer and it
// gets no cracks here.
constexpr int32_t kChestShape = 22;

// Clearing the low four bits rounds x and z down to a multiple of 16 for negatives too: 37 gives
// 32 and -1 gives -16. The y mask keeps bits 4 to 15.
TilePos _chunkOrigin(const TilePos& p) {
    return TilePos(p.x & ~15, p.y & 0xFFF0, p.z & ~15);
}

} // namespace

// Builds a closed, tapering 13-sided prism at unit scale: even vertices form the lower ring
// (radius 0.25, y -3), odd ones the upper (radius 0.75, just above 0). The i % 13 puts the last
// pair exactly on the first, so the seam has no gap.
void LevelRenderer::_buildShadowCone() {
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::TriangleList, 28);
    for (int i = 0; i <= 13; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i % 13) / 13.0f;
        t.vertex(0.25f * std::cos(a), -3.0f, -0.25f * std::sin(a));
        t.vertex(0.75f * std::cos(a), 0.001f, -0.75f * std::sin(a));
    }
    t.beginIndices(13 * 12);
    // e is the upper vertex of each of the 13 sides. The first two triangles make the wall; the
    // others fan the lower cap from vertex 0 and the upper cap from vertex 1. That is 12 indices a
    // side, and the last side, e = 25, reaches vertex 27.
    for (uint32_t e = 1; e <= 25; e += 2) {
        t.triangle(e - 1, e, e + 1);
        t.triangle(e, e + 2, e + 1);
        t.triangle(e + 1, 0, e - 1);
        t.triangle(1, e + 2, e);
    }
    shadowConeMesh = t.end();
}

// Corners 0 to 3 are the transparent black upper ring, 4 to 7 the opaque white lower one. Eight
// triangles form the four walls and the last two the floor; the top stays open.
void LevelRenderer::_buildShadowOverlayBox() {
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::TriangleList, 8);
    const float corners[4][2] = {{-50.0f, -50.0f}, {50.0f, -50.0f}, {50.0f, 50.0f}, {-50.0f, 50.0f}};
    t.color(0.0f, 0.0f, 0.0f, 0.0f);
    for (const auto& c : corners) {
        t.vertex(c[0], 2.5f, c[1]);
    }
    t.color(1.0f, 1.0f, 1.0f, 1.0f);
    for (const auto& c : corners) {
        t.vertex(c[0], -1.0f, c[1]);
    }
    t.beginIndices(30);
    const uint32_t triangles[10][3] = {{0, 4, 1}, {4, 5, 1}, {1, 5, 2}, {5, 6, 2}, {2, 6, 3},
                                       {6, 7, 3}, {3, 7, 0}, {7, 4, 0}, {4, 5, 6}, {7, 4, 6}};
    for (const auto& tri : triangles) {
        t.triangle(tri[0], tri[1], tri[2]);
    }
    shadowOverlayMesh = t.end();
}

// The position is relative to the world matrix already on the stack, which renderShadows has moved
// by the camera. Translating before scaling keeps the radius from stretching the position. The
// radius scales depth as well: at 0.5 the volume reaches 1.5 below the position.
void LevelRenderer::renderShadow(float radius, const Vec3& position) {
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(position);
    world->scale(Vec3(radius, radius, radius));
    shadowConeMesh.render(shadowBackMaterial.get());
    shadowConeMesh.render(shadowFrontMaterial.get());
}

void LevelRenderer::renderEntityShadow(Entity& entity, float partialTicks) {
    const float r = entity.getShadowRadius();
    // Written as !(r > 0) so that a NaN radius is refused as well. Invisibility counts just for
    // types with the mob bit; other invisible entities keep their shadow.
    if (!(r > 0.0f) || entity.isOnFire() || entity.isUnderLiquid(nullptr) ||
        ((entity.getEntityTypeId() & kEntityTypeMob) != 0 && entity.isInvisible())) {
        return;
    }
    // Interpolates between ticks, so the shadow moves smoothly with the frame: from 10 to 11 at
    // partialTicks 0.25 gives 10.25. The height offset is then taken off y and the slide offset
    // added.
    Vec3 p = entity.posPrev + (entity.pos - entity.posPrev) * partialTicks;
    p.y = p.y - entity.heightOffset + entity.ySlideOffset;
    renderShadow(r, p);
}

// Draws the shadow volumes of entities and tile entities first, then one overlay over the view.
// The inner block ends the camera translation before the overlay, which sets up matrices of its
// own. Without a player region the tile entities are passed over, but the overlay is still drawn.
void LevelRenderer::renderShadows(const std::multimap<int32_t, Entity*>& entities,
                                  const std::vector<TileEntity*>& tileEntities, float partialTicks) {
    {
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        world->translate(Vec3() - cameraPosition);
        for (const auto& [id, entity] : entities) {
            renderEntityShadow(*entity, partialTicks);
        }
        if (TileSource* region = _playerRegion()) {
            for (TileEntity* tileEntity : tileEntities) {
                const float r = tileEntity->getShadowRadius(*region);
                if (r > 0.0f) {
                    // A tile's position is its corner, so half a tile is added in x and z to
                    // centre the shadow: (3, 64, -2) gives (3.5, 64, -1.5).
                    const TilePos& p = tileEntity->pos;
                    renderShadow(r, Vec3(static_cast<float>(p.x) + 0.5f, static_cast<float>(p.y),
                                         static_cast<float>(p.z) + 0.5f));
                }
            }
        }
    }
    _renderShadowOverlay(partialTicks);
}

void LevelRenderer::_renderShadowOverlay(float partialTicks) {
    const Player* player = _getLocalPlayer();
    if (player == nullptr || dimension == nullptr) {
        return;
    }
    const Color sky = dimension->getSkyColor(*player, partialTicks);
    const Color sunrise = dimension->getSunriseColor(partialTicks);
    const float k = sunrise.a;
    // Mixes a lifted sky colour with the sunrise by the sunrise's alpha, then scales it down to a
    // fifth. A sky channel of 1 with no sunrise gives 0.9 * 0.2 = 0.18; if all three are 0.18, the
    // alpha below is 0.18 * 1.2 + 0.1 = 0.316.
    const auto channel = [k](float s, float r) {
        return std::clamp(((1.0f - k) * (0.5f * s + 0.4f) + k * r) * 0.8f * 0.25f, 0.0f, 1.0f);
    };
    const float red = channel(sky.r, sunrise.r);
    const float green = channel(sky.g, sunrise.g);
    const float blue = channel(sky.b, sunrise.b);
    zge::currentShaderColor = {red, green, blue, (red + green + blue) / 3.0f * 1.2f + 0.1f};
    // _setupCamera may overwrite the top matrices, so fresh ones are pushed first. The identity
    // world matrix keeps the box around the camera instead of at a place in the level.
    zge::MatrixStack::Ref projection = zge::projectionMatrixStack.pushIdentity();
    zge::MatrixStack::Ref view = zge::viewMatrixStack.pushIdentity();
    zge::MatrixStack::Ref world = zge::worldMatrixStack.pushIdentity();
    _setupCamera(partialTicks);
    // Outside first person the box drops by 3, so its height range of -1 to 2.5 becomes -4 to
    // -0.5. The matrix is changed through getTop(), hence the makeDirty().
    if (!_firstPersonCamera()) {
        zge::viewMatrixStack.getTop().translate(Vec3(0.0f, -3.0f, 0.0f));
        zge::viewMatrixStack.makeDirty();
    }
    shadowOverlayMesh.render(shadowOverlayMaterial.get());
}

// Created on first use over Tessellator::instance, which is why callers begin and draw on that
// same instance. The overlay passes point it at their own source afterwards; the next call here
// moves it back to the player's region if that differs, and a null region leaves it as it was.
TileTessellator& LevelRenderer::_getTileTessellator() {
    TileSource* region = _playerRegion();
    if (tileTessellator == nullptr) {
        tileTessellator = std::make_unique<TileTessellator>(Tessellator::instance, region);
    } else if (region != nullptr && tileTessellator->region != region) {
        tileTessellator->setRegion(*region);
    }
    return *tileTessellator;
}

void LevelRenderer::_renderSelectionOutline(TileSource& source, const Tile* tile, const TilePos& pos) {
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(Vec3() - cameraPosition);
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList);
    t.noColor = true;
    // An id of 0 or an empty slot in Tile::tiles arrives here as null; stone lends its shape so
    // that there is still something to outline.
    if (tile == nullptr) {
        tile = Tile::stone;
    }
    TileTessellator& tessellator = _getTileTessellator();
    tessellator.setRegion(source, _chunkOrigin(pos));
    tessellator.tessellateInWorld(*tile, pos, static_cast<uint8_t>(source.getData(pos)));
    if (TextureManager* textures = _getTextureManager()) {
        textures->bindTexture(TextureManager::kTerrainAtlas, 0);
    }
    t.draw(selectionOverlayMaterial);
}

void LevelRenderer::_renderCracks(TileSource& source, const Tile* tile, HitResult& hit) {
    if (TextureManager* textures = _getTextureManager()) {
        textures->bindTexture(TextureManager::kTerrainAtlas, 0);
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(Vec3() - cameraPosition);
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList);
    t.noColor = true;
    if (tile == nullptr) {
        tile = Tile::stone;
    }
    TileTessellator& tessellator = _getTileTessellator();
    tessellator.setRegion(source, _chunkOrigin(hit.tile));
    // The current crack stage replaces the tile's own textures, so the cracks follow the tile's
    // shape. The tessellator is shared with the outline, so the flag must be cleared after use or
    // later tiles would be built with crack textures too.
    tessellator.fixedTexture = crackTexture(destroyProgress);
    tessellator.useFixedTexture = true;
    tessellator.tessellateInWorld(*tile, hit.tile, static_cast<uint8_t>(source.getData(hit.tile)));
    tessellator.useFixedTexture = false;
    t.draw(cracksOverlayMaterial);
}

TextureUVSet LevelRenderer::crackTexture(float progress) const {
    if (crackTextures.uvs.empty()) {
        return TextureUVSet{};
    }
    // Each tenth of progress is one stage: 0.37 gives stage 3. Anything outside the list, below or
    // past its end, falls back to stage 0, so the index stays in range.
    const auto stage = static_cast<int32_t>(progress * 10.0f);
    const auto count = static_cast<int32_t>(crackTextures.uvs.size());
    return crackTextures.uvs[static_cast<size_t>(stage > 0 && stage < count ? stage : 0)];
}

void LevelRenderer::renderHitSelect(TileSource& source, const TilePos& pos, float partialTicks,
                                    bool withSecondPart) {
    const TileID id = source.getTile(pos);
    const Tile* tile = id != 0 ? Tile::tiles[id] : nullptr;
    zge::currentShaderColor = {0.65f, 0.65f, 0.65f, 1.0f};
    // Ordinary tiles, and null ones, are outlined from their tessellated shape. Shape -1 and
    // chests go through their tile entity's renderer instead, and get no outline if they have no
    // tile entity.
    if (tile == nullptr || (tile->renderShape != -1 && tile->renderShape != kChestShape)) {
        _renderSelectionOutline(source, tile, pos);
    } else if (TileEntity* tileEntity = source.getTileEntity(pos)) {
        TileEntityRenderDispatcher::getInstance().renderAtCameraOffset(*tileEntity, partialTicks,
                                                                       selectionOverlayMaterial);
    }
    TilePos second;
    // For tiles made of two parts, the other part is outlined by a second call. Passing false
    // there stops the two parts from calling each other without end.
    if (tile != nullptr && withSecondPart && tile->getSecondPart(source, pos, second)) {
        renderHitSelect(source, second, partialTicks, false);
    }
}

void LevelRenderer::renderHitCracks(TileSource& source, HitResult& hit, float partialTicks) {
    (void)partialTicks;
    // No progress, or a NaN, means nothing is being broken. Past this point, a null tile still
    // gets cracks, on stone's shape.
    if (!(destroyProgress > 0.0f)) {
        return;
    }
    const TileID id = source.getTile(hit.tile);
    const Tile* tile = id != 0 ? Tile::tiles[id] : nullptr;
    if (tile != nullptr && (tile->renderShape == -1 || tile->renderShape == kChestShape)) {
        return;
    }
    _renderCracks(source, tile, hit);
}
