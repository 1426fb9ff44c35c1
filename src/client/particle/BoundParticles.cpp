/*
 * Implements particles tied to something in the world: pieces of tiles and items, flames and
 * sprays around an entity, and a picked-up item flying to its taker. The tile and item pieces
 * unpack their look from the `data` given to init and set startFailed when there is nothing to
 * show. The flame, the spray and the pick-up keep an entity's id instead of a pointer and look it
 * up each time, so an entity that has gone is noticed rather than used. Rendering then picks the
 * part of the texture, or the position, from the current age.
 */
#include "client/particle/BoundParticles.h"

#include "Core/Math/TilePos.h"
#include "client/particle/ParticleEngine.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/texture/ColourMap.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

// Every tile's terrain particles fall with gravity 1 (the tile model keeps
// no other value).
constexpr float kTileParticleGravity = 1.0f;

// The alpha is in the top byte: 0xFF804000 gives red 128/255, about 0.5, green 64/255, about 0.25,
// blue 0 and alpha 1.
Color fromArgb(uint32_t argb) {
    return Color(static_cast<float>((argb >> 16) & 0xFFu) / 255.0f,
                 static_cast<float>((argb >> 8) & 0xFFu) / 255.0f, static_cast<float>(argb & 0xFFu) / 255.0f,
                 static_cast<float>((argb >> 24) & 0xFFu) / 255.0f);
}

} // namespace

// Terrain

TerrainParticle::TerrainParticle(TileSource& region)
    : Particle(region, static_cast<ParticleType>(15), kTerrainTexture) {
    layerFlag = 0;
}

// The shape is tested first, so shape 2 gives 1 even with renderLayer 5. Whatever matches neither
// test gives 1 as well.
uint8_t TerrainParticle::layerFor(const Tile& tile) {
    const int32_t shape = tile.renderShape;
    if (shape == 2 || shape == 7) {
        return 1;
    }
    if (shape == 10 || shape == 22 || shape == 32 || tile.renderLayer == 2 || tile.renderLayer == 5) {
        return 0;
    }
    return 1;
}

void TerrainParticle::init(const Vec3&, const Vec3& direction, int32_t data, ParticleEngine& engine) {
    motion = motion + direction * 0.2f;
    // For data 0x0203 the tile id is 3 and the tile data, taken below, 2. The mask keeps the index
    // within 0-255 even for negative data.
    tile = Tile::tiles[static_cast<size_t>(data & 0xFF)];
    if (tile == nullptr) {
        tile = Tile::bedrock;
    }
    // Bedrock itself can be null while the tiles are not set up; the particle then fails instead
    // of dereferencing it.
    if (tile == nullptr) {
        startFailed = true;
        return;
    }
    gravity = kTileParticleGravity;
    layerFlag = layerFor(*tile);
    const int32_t tileData = (data >> 8) & 0xFF;
    uv = tile->getTexture(static_cast<int8_t>(tile == Tile::bed ? 1 : 0), tileData);
    size *= 0.5f;
    // Grass keeps the colour the particle already has, and without a region there is no place to
    // ask for a tint.
    if (tile == Tile::grass || region == nullptr) {
        return;
    }
    const TilePos at(pos);
    Color colour = fromArgb(static_cast<uint32_t>(tile->getColor(*region, at.x, at.y, at.z)));
    if (tile->usesSeasonColorMap()) {
        const Color mapped = engine.colourMap.getColor(colour);
        // The mapped colour is brought into 0 to 1 before it becomes the particle's colour.
        colour = Color(std::clamp(mapped.r, 0.0f, 1.0f), std::clamp(mapped.g, 0.0f, 1.0f),
                       std::clamp(mapped.b, 0.0f, 1.0f), std::clamp(mapped.a, 0.0f, 1.0f));
    }
    r = colour.r;
    g = colour.g;
    b = colour.b;
    a = colour.a;
}

void TerrainParticle::render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                             float za2) {
    // A step of 1 in uo moves the window by 1/128 of the texture, and in vo by 1/64. The window is
    // 0.999 of such a step wide and high, so it ends just short of the next one; the far edges are
    // capped at 1.
    const float uA = uv.u0 + uo / 128.0f;
    const float uB = std::min(uA + 0.0078046876f, 1.0f);
    const float vA = uv.v0 + vo / 64.0f;
    const float vB = std::min(vA + 0.015609375f, 1.0f);
    _emitQuad(t, partialTicks, xa, ya, za, xa2, za2, uA, uB, vA, vB, false);
}

// Breaking item

BreakingItemParticle::BreakingItemParticle(TileSource& region, ParticleType type, const Item* item)
    : Particle(region, type, kItemsTexture), item(item), fixedItem(item) {}

void BreakingItemParticle::init(const Vec3&, const Vec3&, int32_t data, ParticleEngine&) {
    // Shifted as unsigned, so negative data gives an id of 0 to 65535 and not a negative index
    // that would pass the bound below.
    const uint32_t id = static_cast<uint32_t>(data) >> 16;
    item = fixedItem;
    // The fixed item holds unless the data names another. Data 5 keeps it with auxiliary value 5;
    // 0x01070002 names item 263 with value 2 and replaces a fixed item of a different id.
    if (item == nullptr || (static_cast<uint32_t>(data) > 0xFFFFu && static_cast<int32_t>(id) != item->id)) {
        item = id < static_cast<uint32_t>(Item::kItemCount) ? Item::items[id] : nullptr;
    }
    if (item == nullptr) {
        startFailed = true;
        return;
    }
    uv = item->getIcon(static_cast<int16_t>(data & 0xFFFF), 0, false);
    r = g = b = 1.0f;
    size *= 0.5f;
    gravity = kTileParticleGravity;
}

void BreakingItemParticle::render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                                  float za2) {
    // The piece starts uo quarters into the icon and runs to its far edge: with uo 1 it covers the
    // last three quarters of the width.
    const float uA = uv.u0 + (uv.u1 - uv.u0) * uo / 4.0f;
    const float vA = uv.v0 + (uv.v1 - uv.v0) * vo / 4.0f;
    _emitQuad(t, partialTicks, xa, ya, za, xa2, za2, uA, uv.u1, vA, uv.v1, true);
}

// Mob flame

MobFlameParticle::MobFlameParticle(TileSource& region)
    : Particle(region, static_cast<ParticleType>(13), kFireTexture) {
    // The first of 32 frames stacked down the texture, each 512 / 32 = 16 texels high; render
    // moves v0 and v1 to the current one.
    uv.u0 = 0.0f;
    uv.v0 = 0.0f;
    uv.u1 = 1.0f;
    uv.v1 = 1.0f / 32.0f;
    uv.texelWidth = 16.0f;
    uv.texelHeight = 512.0f;
    noPhysics = true;
    viewOffset = -0.25f;
}

void MobFlameParticle::init(const Vec3&, const Vec3& direction, int32_t, ParticleEngine&) {
    motion = motion * 0.1f + direction;
    size *= 3.0f;
    lifetime = 25;
    // Clears the entity, so setEntity has to be called after init.
    entityId = -1;
}

// Ties the flame to the entity by id and by an offset from its position. The flame is raised by
// 0.7 first, so offset.y includes that. Sideways the distance is scaled by half the entity's
// width: 0.5 away from one 0.6 wide gives 0.15, plus a small random shift. Without a level nothing
// changes and the id stays -1.
void MobFlameParticle::setEntity(Entity& entity) {
    if (entity.level == nullptr) {
        return;
    }
    entityId = entity.getOrCreateUniqueID();
    setPos(pos + Vec3(0.0f, 0.7f, 0.0f));
    offset.x = (pos.x - entity.pos.x) * entity.bbWidth / 2.0f + (rand() * 2.0f - 1.0f) * 0.1f;
    offset.z = (pos.z - entity.pos.z) * entity.bbWidth / 2.0f + (rand() * 2.0f - 1.0f) * 0.1f;
    offset.y = pos.y - entity.pos.y;
    // A height of 1.8 gives 0.009 a tick at first; each tick on the entity then adds 0.0036.
    riseSpeed = entity.bbHeight * 0.5f * 0.01f;
}

void MobFlameParticle::tick() {
    if (age++ >= lifetime) {
        remove();
        return;
    }
    offset.y += riseSpeed;
    posOld = pos;
    Entity* entity = level != nullptr ? level->getEntity(entityId, false) : nullptr;
    // With the entity gone the flame stays where it is and ends by its lifetime; an entity that
    // stopped burning ends it at once.
    if (entity == nullptr) {
        riseSpeed += 0.002f;
        return;
    }
    if (!entity->isOnFire()) {
        remove();
        return;
    }
    riseSpeed += entity->bbHeight * 0.002f;
    setPos(entity->pos + offset);
}

void MobFlameParticle::render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                              float za2) {
    // At age 25 of 25 the frame would be 32, past the last. At age 24 with partialTicks 0.5 it is
    // floor(31.36) = 31, which ends at v1 = 1.
    if (age >= lifetime) {
        return;
    }
    const float frame =
        std::floor((static_cast<float>(age) + partialTicks) / static_cast<float>(lifetime) * 32.0f);
    uv.v0 = frame / 32.0f;
    uv.v1 = uv.v0 + 1.0f / 32.0f;
    Particle::render(t, partialTicks, xa, ya, za, xa2, za2);
}

// Tracking emitter

TrackingEmitter::TrackingEmitter(TileSource& region, Entity& entity, ParticleType emitted,
                                 ParticleEngine& engine)
    : Particle(region, static_cast<ParticleType>(2)), entityId(entity.getOrCreateUniqueID()),
      emitted(emitted) {
    this->engine = &engine;
}

void TrackingEmitter::tick() {
    Entity* entity = level != nullptr ? level->getEntity(entityId, false) : nullptr;
    if (entity == nullptr) {
        remove();
        return;
    }
    for (int i = 0; i < 16; ++i) {
        const float ea = rand() * 2.0f - 1.0f;
        const float eb = rand() * 2.0f - 1.0f;
        const float ec = rand() * 2.0f - 1.0f;
        // Points outside the unit sphere are skipped, not drawn again, so a tick emits at most 16
        // particles and usually fewer.
        if (ea * ea + eb * eb + ec * ec > 1.0f) {
            continue;
        }
        // The sphere is squeezed into the middle of the entity: at a height of 1.8 the particles
        // start 0.45 to 1.35 above the bottom of its box. The same point, raised by 0.2, is the
        // direction, so they fly outwards with a lean upwards.
        const Vec3 at(entity->pos.x + ea * entity->bbWidth * 0.25f,
                      entity->bb.min.y + entity->bbHeight * 0.5f + eb * entity->bbHeight * 0.25f,
                      entity->pos.z + ec * entity->bbWidth * 0.25f);
        _emit(static_cast<int32_t>(emitted), at, Vec3(ea, eb + 0.2f, ec), 0);
    }
    if (++emitterAge >= emitterLifetime) {
        remove();
    }
}

// Pick-up animation

TakeAnimationParticle::TakeAnimationParticle(Level& level, const ItemEntity& taken, Entity& player,
                                             const Vec3& offset)
    : level(&level), playerId(player.getOrCreateUniqueID()), offset(offset) {
    Player* local = level.getLocalPlayer();
    // The local player's region is preferred, then that of the taken item. With neither, no copy
    // is made and drawPosition returns false.
    TileSource* region = local != nullptr && local->region != nullptr ? local->region : taken.region;
    if (region != nullptr) {
        item = std::make_unique<ItemEntity>(*region, taken.pos.x, taken.pos.y, taken.pos.z, taken.item);
        item->setPos(taken.pos);
        // The old position equals the new one and the motion is zero, so the copy rests at the
        // start point while drawPosition works out the flight.
        item->posOld = taken.pos;
        item->motion = Vec3(0.0f, 0.0f, 0.0f);
    }
}

// Defined here because the header only declares ItemEntity, and the unique_ptr needs the full type
// to delete it.
TakeAnimationParticle::~TakeAnimationParticle() = default;

bool TakeAnimationParticle::drawPosition(const Vec3& cameraPosition, float partialTicks, Vec3& out) const {
    if (item == nullptr || item->item.isNull() || level == nullptr) {
        return false;
    }
    Entity* player = level->getEntity(playerId, false);
    if (player == nullptr) {
        return false;
    }
    float t = (static_cast<float>(life) + partialTicks) / static_cast<float>(lifetime);
    // Squaring makes the item start slowly and speed up: life 1 with partialTicks 0.5 is half of
    // the 3 ticks but a quarter of the way. The target is worked out at each draw, so the item
    // follows a moving player.
    t *= t;
    const Vec3 target = player->getInterpolatedPos(partialTicks) + offset;
    out = item->pos + (target - item->pos) * t - cameraPosition;
    return true;
}

void TakeAnimationParticle::render(const Vec3& cameraPosition, float partialTicks) {
    Vec3 at;
    // True also means that the item exists, so it can be dereferenced here.
    if (drawPosition(cameraPosition, partialTicks, at)) {
        EntityRenderDispatcher::getInstance().render(*item, at, item->yRot, partialTicks);
    }
}
