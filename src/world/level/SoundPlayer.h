#pragma once

#include <string>

// Plays positional sounds for the world; the game's sound engine implements
// it (a host without sound passes one that does nothing). Main
// (user-interface) thread only.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    virtual void play(const std::string& name, float x, float y, float z, float volume, float pitch) = 0;
};
