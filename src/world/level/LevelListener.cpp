/*
 * Empty default bodies for the level's event callbacks, so a derived listener overrides just those
 * it handles.
 */
#include "world/level/LevelListener.h"

Particle* LevelListener::addParticle(ParticleType, const Vec3&, const Vec3&, int32_t) {
    // Null lets the level go on to its next listener.
    return nullptr;
}

void LevelListener::playSound(const std::string&, float, float, float, float, float) {}

void LevelListener::onEntityAdded(Entity&) {}

void LevelListener::onEntityRemoved(Entity&) {}

void LevelListener::onChunkLoaded(Player&, LevelChunk&) {}

void LevelListener::levelEvent(uint16_t, const Vec3&, int32_t) {}
