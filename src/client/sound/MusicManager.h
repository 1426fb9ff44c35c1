#pragma once

#include "util/Random.h"

#include <cstdint>
#include <string>

class SoundEngine;

// Chooses and starts the music tracks.
//
// Stand-in until the music scheduler exists: it keeps the music it was last
// asked for and counts its wait down.
//
// Frame thread only.
class MusicManager {
public:
    MusicManager(SoundEngine& sounds, int32_t waitTicks, uint32_t seed)
        : sounds(sounds), wait(waitTicks), random(seed) {}
    virtual ~MusicManager() = default;

    // The music entry wanted now ("music.menu", "music.game", ...).
    virtual void tick(const std::string& entry) {
        wanted = entry;
        if (wait > 0) {
            --wait;
        }
    }

    SoundEngine& sounds;
    int32_t wait;
    Random random;
    std::string wanted;
};
