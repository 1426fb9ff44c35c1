#pragma once

#include "client/particle/CustomParticle.h"
#include "client/particle/Particle.h"

#include <memory>

class Item;
class ItemEntity;
class Tile;

// A piece of a tile's texture (type 15). Data: the tile id in bits 0-7 and
// its data in bits 8-15; an id without a tile shows bedrock.
class TerrainParticle : public Particle {
public:
    explicit TerrainParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                float za2) override;

    // The layer flag of a tile: 1 (alpha) or 0 (opaque).
    static uint8_t layerFor(const Tile& tile);

    const Tile* tile = nullptr;
};

// A piece of an item's icon (types 9, 10 and 27). Data: the item id in bits
// 16-31 and the auxiliary value in bits 0-15.
class BreakingItemParticle : public Particle {
public:
    BreakingItemParticle(TileSource& region, ParticleType type, const Item* item);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                float za2) override;

    const Item* item;
    // The item the type is made with; null for type 9.
    const Item* fixedItem;
};

// A flame riding on a burning entity (type 13), from "fire_atlas.png".
class MobFlameParticle : public Particle {
public:
    explicit MobFlameParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
    void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                float za2) override;
    Color getLightingColor(float) override { return Color(1.0f, 1.0f, 1.0f, 1.0f); }

    void setEntity(Entity& entity);

    EntityUniqueID entityId = -1;
    Vec3 offset;
    float riseSpeed = 0.0f;
};

// Sprays particles of one type around an entity for three ticks. The entity
// is named by id and looked up each tick; the emitter ends when it is gone.
class TrackingEmitter : public Particle {
public:
    TrackingEmitter(TileSource& region, Entity& entity, ParticleType emitted, ParticleEngine& engine);
    void tick() override;
    void render(Tessellator&, float, float, float, float, float, float) override {}

    EntityUniqueID entityId;
    int32_t emitterAge = 0;
    int32_t emitterLifetime = 3;
    ParticleType emitted;
};

// An item flying into the player who picked it up, for three ticks. The
// player is named by id and looked up when drawn.
class TakeAnimationParticle : public CustomParticle {
public:
    TakeAnimationParticle(Level& level, const ItemEntity& taken, Entity& player, const Vec3& offset);
    ~TakeAnimationParticle() override;

    void tick() override { ++life; }
    void render(const Vec3& cameraPosition, float partialTicks) override;
    bool isDone() const override { return life >= lifetime; }

    // Where the item copy is drawn, relative to the camera; false when the
    // player is gone or there is nothing to draw.
    bool drawPosition(const Vec3& cameraPosition, float partialTicks, Vec3& out) const;

    Level* level;
    std::unique_ptr<ItemEntity> item;
    EntityUniqueID playerId;
    Vec3 offset;
    int32_t life = 0;
    int32_t lifetime = 3;
};
