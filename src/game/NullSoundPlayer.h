#pragma once

#include "world/level/SoundPlayer.h"

#include <string>

// A sound player that plays nothing, music included: the host's, which has
// no sound.
class NullSoundPlayer : public SoundPlayer {
public:
    void play(const std::string& name, float x, float y, float z, float volume, float pitch) override {
        (void)name;
        (void)x;
        (void)y;
        (void)z;
        (void)volume;
        (void)pitch;
    }
};
