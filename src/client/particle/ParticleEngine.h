#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
#include "world/level/ParticleType.h"

#include <cstdint>

class Entity;
class Level;
class Mob;
class Particle;
class LevelRenderer;
class Options;
class TextureManager;

// The client's particles.
//
// Stand-in until the particle engine exists: it has none.
//
// Frame thread only.
class ParticleEngine {
public:
    ParticleEngine(Options& options, Level* level, TextureManager* textures, LevelRenderer& levelRenderer)
        : options(options), level(level), textures(textures), levelRenderer(levelRenderer) {}
    virtual ~ParticleEngine() = default;

    virtual void tick() {}
    // The particle made, or null (always, here).
    virtual Particle* addParticle(ParticleType type, const Vec3& position, const Vec3& direction,
                                  int32_t data) {
        (void)type;
        (void)position;
        (void)direction;
        (void)data;
        return nullptr;
    }
    virtual void setLevel(Level* newLevel) { level = newLevel; }
    // Removes every particle and emitter (there are none, here).
    virtual void clear() {}
    // Crit particles that follow the entity for a few ticks (none, here).
    virtual void addTrackingEmitter(Entity& entity) { (void)entity; }
    // The frame's particles as the camera sees them (none, here).
    virtual void render(Mob& camera, float partialTicks) {
        (void)camera;
        (void)partialTicks;
    }
    // The break particles of a tile face (none, here).
    virtual void crack(const TilePos& pos, int32_t face) {
        (void)pos;
        (void)face;
    }

    Options& options;
    Level* level;
    TextureManager* textures;
    LevelRenderer& levelRenderer;
};
