#pragma once

#include "Core/Math/Color.h"
#include "Core/Math/Vec3.h"
#include "Core/Resources/TextureUVSet.h"
#include "world/entity/Entity.h"
#include "world/level/ParticleType.h"

#include <cstdint>
#include <string>

class ParticleEngine;
class Random;
class Tessellator;

// A client-side particle: an entity of its region that no level lists. The
// engine makes, pools, ticks and draws it; each life starts with _setup, so
// a class sets in init everything that differs between lives. Its moves
// make no step sounds.
//
// Frame thread only.
class Particle : public Entity {
public:
    static constexpr EntityType kType = 91;

    // The four texture groups; particles are grouped by the address of the
    // string they return from getTextureGroup.
    static const std::string kParticlesTexture;
    static const std::string kTerrainTexture;
    static const std::string kItemsTexture;
    static const std::string kFireTexture;

    // What every particle reads while it draws, stored by the engine once a
    // frame: the camera's interpolated position and its view vector.
    static Vec3 cameraPos;
    static Vec3 viewVector;

    Particle(TileSource& region, ParticleType type, const std::string& textureGroup = kParticlesTexture);

    EntityType getEntityTypeId() const override { return kType; }
    // The base tick: age, gravity, the collision move and friction.
    void tick() override;

    // The common start of every life: reset, random motion, size and
    // lifetime, the class's init and one tick.
    void _setup(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine);

    virtual void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine);
    // Adds the particle's quad to the open batch.
    virtual void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                        float za2);
    virtual const std::string& getTextureGroup() const { return *textureGroup; }
    virtual Color getLightingColor(float partialTicks);

    // The uv record of a 16-pixel cell of "particles.png".
    void setCell(int32_t cell);
    // The texture cell of the uv record.
    int32_t getCell() const;

    // The particles' shared random generator.
    static Random& random();
    static float rand();

    float viewOffset = 0.0f;
    int32_t lifetime = 0;
    TextureUVSet uv;
    float uo = 0.0f;
    float vo = 0.0f;
    int32_t age = 0;
    float size = 1.0f;
    float gravity = 0.0f;
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 0.0f;
    ParticleType type;
    const std::string* textureGroup;
    uint8_t layerFlag = 1;
    float roll = 0.0f;
    float oldRoll = 0.0f;
    // The engine of the current life.
    ParticleEngine* engine = nullptr;
    // Set by an init that could not start the particle: it is not shown.
    bool startFailed = false;

protected:
    // Adds a particle through the level, as the world does.
    Particle* _emit(int32_t type, const Vec3& position, const Vec3& direction, int32_t data);
    // The base tick's first two steps: old position and roll, age and the
    // removal test (the rest of the tick still runs).
    void _ageAndRemoval();
    // Emits the billboard: corners 1 and 2 take u `uNear`, 3 and 4 `uFar`;
    // corners 2 and 3 take v `vTop`, 1 and 4 `vBottom`.
    void _emitQuad(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2, float za2,
                   float uNear, float uFar, float vTop, float vBottom, bool useViewOffsetAndRoll);
    // x and z motion x 1.1 when the move left y unchanged.
    void _pushWhenBlocked(float yBefore);
    // The grow-in pulse: the size over the first 1/32 of the life.
    float _growIn(float partialTicks, float baseSize) const;
    // Removed when below the surface of a liquid or inside a solid tile.
    void _liquidSurfaceTest();
};
