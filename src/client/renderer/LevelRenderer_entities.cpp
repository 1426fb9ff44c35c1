// The entities and tile entities of a frame: which are drawn, the lists the
// shadows and name tags read, and the water holes.

#include "client/renderer/LevelRenderer.h"

#include "Core/Math/Mth.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/EntityRenderer.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/entity/TileEntity.h"

namespace {

// renderNameTags casts to Player on the strength of this test, so it must hold for Player objects
// alone.
bool _isPlayer(const Entity& entity) {
    return entity.getEntityTypeId() == kEntityTypePlayer;
}

// The function-local static is built on the first call and then shared, so the returned reference
// stays valid after the call.
const MaterialPtr& _noMaterial() {
    static const MaterialPtr none;
    return none;
}

} // namespace

// Without options the view counts as first person, which keeps the local player's own body out of
// the frame.
bool LevelRenderer::_firstPersonCamera() const {
    const Options* options = _getOptions();
    return options == nullptr || options->cameraMode == 0;
}

// Offsets of the chunk columns around the camera's column, built once on the first call. The limit
// of 17 rounds the 9 x 9 square to 57 columns: (4, 1) gives 16 + 1 = 17 and stays, while (3, 3)
// gives 18 and is dropped.
const std::vector<std::pair<int32_t, int32_t>>& LevelRenderer::chunkColumnDisc() {
    static const std::vector<std::pair<int32_t, int32_t>> disc = [] {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t dz = -4; dz <= 4; ++dz) {
            for (int32_t dx = -4; dx <= 4; ++dx) {
                if (dx * dx + dz * dz <= 17) {
                    out.emplace_back(dx, dz);
                }
            }
        }
        return out;
    }();
    return disc;
}

// Decides whether a gathered entity joins the frame; the cheap refusals come before the frustum
// test. Global entities are refused here because renderTileEntities adds them itself from the
// level's own list.
bool LevelRenderer::_acceptEntity(Entity& entity, const Frustum& frustum, const Player* local,
                                  bool firstPerson) {
    if (entity.removed || !isVisibleThisFrame(TilePos(entity.getPos())) || entity.isGlobal) {
        return false;
    }
    if (&entity == local && firstPerson) {
        return false;
    }
    // The vehicle the camera sits in is drawn even when its box leaves the
    // frustum.
    if (local != nullptr && entity.hasRider(*local)) {
        return true;
    }
    return isBoxInFrustum(frustum, entity.bb);
}

// Unlike entities, which are first collected in frameEntities, a tile entity is drawn at once. The
// dispatcher's level, textures and camera offset must therefore be set before gathering starts.
void LevelRenderer::_tileEntityStep(TileEntity& tileEntity, TileSource& region, float partialTicks) {
    if (!isVisibleThisFrame(tileEntity.pos)) {
        return;
    }
    // Listed for shadows before the distance test, so a tile entity too far away to be drawn can
    // still cast one.
    if (tileEntity.getShadowRadius(region) != 0.0f) {
        shadowTileEntities.push_back(&tileEntity);
    }
    const Vec3& offset = TileEntityRenderDispatcher::cameraOffset;
    if (tileEntity.distanceToSqr(offset) < TileEntityRenderDispatcher::kMaxDistanceSq) {
        const TilePos& p = tileEntity.pos;
        TileEntityRenderDispatcher::getInstance().render(
            tileEntity,
            Vec3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)) - offset,
            partialTicks, _noMaterial());
    }
}

// The gathering for a level that is not client side: entities and tile entities are both read from
// the chunks' own lists. Columns without a chunk are skipped.
void LevelRenderer::_gatherChunkEntities(TileSource& region, int32_t cx, int32_t cz, Frustum& frustum,
                                         float partialTicks) {
    const Player* local = _getLocalPlayer();
    const bool firstPerson = _firstPersonCamera();
    for (const auto& [dx, dz] : chunkColumnDisc()) {
        LevelChunk* chunk = region.getChunk(cx + dx, cz + dz);
        if (chunk == nullptr) {
            continue;
        }
        for (const std::unique_ptr<Entity>& entity : chunk->entities) {
            if (entity != nullptr && _acceptEntity(*entity, frustum, local, firstPerson)) {
                frameEntities.emplace(entity->rendererId, entity.get());
            }
        }
        for (auto& [at, tileEntity] : chunk->tileEntities) {
            if (tileEntity != nullptr) {
                _tileEntityStep(*tileEntity, region, partialTicks);
            }
        }
    }
}

// The client-side gathering: entities come from a box query on the region. Players are left out
// because renderTileEntities adds them from the level's player list.
void LevelRenderer::_gatherRegionEntities(TileSource& region, int32_t cx, int32_t cz, Frustum& frustum,
                                          float partialTicks) {
    const Player* local = _getLocalPlayer();
    const bool firstPerson = _firstPersonCamera();
    // The box is measured from chunk corners: with cx = 2 it runs from x = -32 to x = 96, and its
    // height is fixed at 0 to 128.
    const AABB box(static_cast<float>((cx - 4) * 16), 0.0f, static_cast<float>((cz - 4) * 16),
                   static_cast<float>((cx + 4) * 16), 128.0f, static_cast<float>((cz + 4) * 16));
    // A copy: the region reuses its result vector.
    const std::vector<Entity*> found = region.getEntities(nullptr, box);
    for (Entity* entity : found) {
        if (entity != nullptr && !_isPlayer(*entity) && _acceptEntity(*entity, frustum, local, firstPerson)) {
            frameEntities.emplace(entity->rendererId, entity);
        }
    }
    // The box query yields entities only, so tile entities still come from the chunks.
    for (const auto& [dx, dz] : chunkColumnDisc()) {
        LevelChunk* chunk = region.getChunk(cx + dx, cz + dz);
        if (chunk == nullptr) {
            continue;
        }
        for (auto& [at, tileEntity] : chunk->tileEntities) {
            if (tileEntity != nullptr) {
                _tileEntityStep(*tileEntity, region, partialTicks);
            }
        }
    }
}

// Fills the three lists and draws the entities and tile entities. Shadows, water holes and name
// tags read these lists later in the frame, so this must run before them. Clearing comes ahead of
// the early return, so a frame without a level, player or region leaves the lists empty instead of
// holding last frame's pointers.
void LevelRenderer::renderTileEntities(Frustum& frustum, float partialTicks) {
    frameEntities.clear();
    waterHoleEntities.clear();
    shadowTileEntities.clear();
    Player* local = _getLocalPlayer();
    TileSource* region = _playerRegion();
    if (level == nullptr || local == nullptr || region == nullptr) {
        return;
    }
    Options* options = _getOptions();
    TileEntityRenderDispatcher& tiles = TileEntityRenderDispatcher::getInstance();
    if (tiles.level != level) {
        tiles.setLevel(level);
    }
    if (client != nullptr) {
        tiles.client = client;
    }
    tiles.textures = _getTextureManager();
    tiles.camera = local;
    tiles.font = _getFont();
    tiles.region = region;

    EntityRenderDispatcher& entities = EntityRenderDispatcher::getInstance();
    // prepare takes the font and the options by reference, so it can run only when both exist;
    // otherwise just the plain fields are set.
    if (Font* font = _getFont(); font != nullptr && options != nullptr) {
        entities.prepare(*level, *font, *local, *options, partialTicks);
    } else {
        entities.level = level;
        entities.camera = local;
        entities.options = options;
    }

    const DimensionId dimensionId = local->getDimensionId();
    // These offsets must be in place before gathering, because _tileEntityStep measures distances
    // from cameraOffset and draws relative to it.
    TileEntityRenderDispatcher::cameraOffset = cameraPosition;
    EntityRenderDispatcher::xOff = cameraPosition.x;
    EntityRenderDispatcher::yOff = cameraPosition.y;
    EntityRenderDispatcher::zOff = cameraPosition.z;
    // Flooring before the shift keeps negative positions in the right column: x = -0.5 becomes -1
    // and then chunk -1, where truncation would give chunk 0.
    const int32_t cx = Mth::floorToInt(cameraPosition.x) >> 4;
    const int32_t cz = Mth::floorToInt(cameraPosition.z) >> 4;
    if (level->isClientSide()) {
        _gatherRegionEntities(*region, cx, cz, frustum, partialTicks);
    } else {
        _gatherChunkEntities(*region, cx, cz, frustum, partialTicks);
    }

    // Global entities join without a visibility or frustum test; being alive and in the local
    // player's dimension is enough.
    for (Entity* entity : level->globalEntities) {
        if (entity != nullptr && !entity->removed && entity->getDimensionId() == dimensionId) {
            frameEntities.emplace(entity->rendererId, entity);
        }
    }
    const bool firstPerson = _firstPersonCamera();
    // Players skip the frustum test too. The local player is left out only in first person.
    for (const std::unique_ptr<Player>& player : level->players) {
        if (player != nullptr && !player->removed && (player.get() != local || !firstPerson) &&
            player->getDimensionId() == dimensionId) {
            frameEntities.emplace(player->rendererId, player.get());
        }
    }

    for (auto& [id, entity] : frameEntities) {
        // Entities other than players get the current region and its dimension id just before
        // drawing, so their renderers read the world around this frame's player.
        if (!_isPlayer(*entity)) {
            entity->region = region;
            if (region->dimension != nullptr) {
                entity->dimensionId = region->dimension->id;
            }
        }
        EntityRenderer* renderer = entities.render(*entity, partialTicks);
        if (renderer != nullptr && renderer->rendersWaterHole != 0) {
            waterHoleEntities.push_back(entity);
        }
    }
}

// Works on the entities that renderTileEntities left in frameEntities, and so must follow it
// within the same frame. Only players get a tag here.
void LevelRenderer::renderNameTags(float partialTicks) {
    EntityRenderDispatcher& entities = EntityRenderDispatcher::getInstance();
    for (auto& [id, entity] : frameEntities) {
        EntityRenderer* renderer = entities.getRenderer(entity->rendererId);
        if (renderer != nullptr && _isPlayer(*entity) && entity->isNameTagVisible()) {
            renderer->renderNameTag(*entity, static_cast<Player*>(entity)->name, partialTicks);
        }
    }
}

// Called by renderLayer before the Blend chunks are drawn, with the entities whose renderer
// reported a water hole during renderTileEntities.
void LevelRenderer::_renderWaterHoles(float partialTicks) {
    EntityRenderDispatcher& entities = EntityRenderDispatcher::getInstance();
    for (Entity* entity : waterHoleEntities) {
        // A stored renderer id of 1 is not used directly; the entity is asked for its renderer
        // instead.
        const int32_t id = entity->rendererId == 1 ? entity->queryEntityRenderer() : entity->rendererId;
        EntityRenderer* renderer = entities.getRenderer(id);
        if (renderer == nullptr) {
            continue;
        }
        // Interpolates between the previous and the current position: from 10 to 12 with
        // partialTicks 0.25 gives 10.5.
        const Vec3 position = entity->posPrev + (entity->pos - entity->posPrev) * partialTicks;
        renderer->renderWaterHole(*entity, position, entity->getInterpolatedRotation(partialTicks),
                                  partialTicks);
    }
}
