#pragma once

#include "world/level/SoundPlayer.h"

#include <string>

class Options;
class Player;

// Plays the game's sound events.
//
// Stand-in until the sound engine exists: it plays nothing and keeps its
// muted flag.
//
// Frame thread only.
class SoundEngine : public SoundPlayer {
public:
    explicit SoundEngine(Options& options) : options(options) {}

    void play(const std::string& name, float x, float y, float z, float volume, float pitch) override {
        (void)name;
        (void)x;
        (void)y;
        (void)z;
        (void)volume;
        (void)pitch;
    }
    virtual void playUI(const std::string& name, float volume, float pitch) {
        (void)name;
        (void)volume;
        (void)pitch;
    }
    // Per frame: the listener (none in menus) and the playing sounds.
    virtual void update(Player* listener, float partialTicks) {
        (void)listener;
        (void)partialTicks;
    }

    Options& options;
    bool muted = false;
};
