#pragma once

#include "world/level/LevelListener.h"

#include <string>
#include <vector>

// A level listener that writes down the sounds the level plays.
class RecordingSoundListener : public LevelListener {
public:
    struct Sound {
        std::string name;
        float x, y, z, volume, pitch;
    };

    void playSound(const std::string& name, float x, float y, float z, float volume, float pitch) override {
        sounds.push_back({name, x, y, z, volume, pitch});
    }

    std::vector<Sound> sounds;
};
