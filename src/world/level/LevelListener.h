#pragma once

#include "Core/Math/Vec3.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSourceListener.h"

#include <cstdint>
#include <string>

class Entity;
class LevelChunk;
class Particle;
class Player;

// Receives the events of a level (the level renderer, the dimensions, the
// weather). The level also adds its listeners to every TileSource it knows,
// so they receive the tile-source events too. Every operation does nothing
// by default. Main (user-interface) thread only.
class LevelListener : public TileSourceListener {
public:
    ~LevelListener() override = default;

    // The particle made, or null; the level asks its listeners in order and
    // stops at the first that makes one.
    virtual Particle* addParticle(ParticleType type, const Vec3& position, const Vec3& direction,
                                  int32_t data);
    virtual void playSound(const std::string& name, float x, float y, float z, float volume, float pitch);
    virtual void onEntityAdded(Entity& entity);
    virtual void onEntityRemoved(Entity& entity);
    // A chunk ready for play entered the player's view.
    virtual void onChunkLoaded(Player& player, LevelChunk& chunk);
    virtual void levelEvent(uint16_t eventId, const Vec3& position, int32_t data);
};
