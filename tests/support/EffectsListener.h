/*
 * Records requests for sounds and particles in the order they come, so that a test can look at
 * them afterwards. The two overrides append to public lists, count and soundNames read from them,
 * and clear empties both between the steps of a test.
 */
#pragma once

#include "Core/Math/Vec3.h"
#include "world/level/LevelListener.h"
#include "world/level/ParticleType.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A level listener that keeps the sounds and particles asked of it, with
// their volumes, pitches, directions and data. It makes no particle.
class EffectsListener : public LevelListener {
public:
    struct Sound {
        std::string name;
        Vec3 at;
        float volume;
        float pitch;
    };
    struct Effect {
        ParticleType type;
        Vec3 position;
        Vec3 direction;
        int32_t data;
    };

    Particle* addParticle(ParticleType type, const Vec3& position, const Vec3& direction,
                          int32_t data) override {
        // The request is kept although the caller gets null, so callers must cope with having no
        // particle.
        particles.push_back({type, position, direction, data});
        return nullptr;
    }
    void playSound(const std::string& name, float x, float y, float z, float volume, float pitch) override {
        sounds.push_back({name, Vec3(x, y, z), volume, pitch});
    }

    int32_t count(ParticleType type) const {
        int32_t n = 0;
        for (const Effect& effect : particles) {
            n += effect.type == type ? 1 : 0;
        }
        return n;
    }
    std::vector<std::string> soundNames() const {
        // Repeated names stay in, which lets a test count how often one sound was played.
        std::vector<std::string> names;
        for (const Sound& sound : sounds) {
            names.push_back(sound.name);
        }
        return names;
    }
    void clear() {
        sounds.clear();
        particles.clear();
    }

    std::vector<Sound> sounds;
    std::vector<Effect> particles;
};
