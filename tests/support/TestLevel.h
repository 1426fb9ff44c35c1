#pragma once

#include "world/level/Level.h"
#include "world/level/LevelSettings.h"
#include "world/level/SoundPlayer.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelStorage.h"

#include <string>
#include <vector>

// A sound player that writes down what it is asked to play.
class RecordingSoundPlayer : public SoundPlayer {
public:
    struct Sound {
        std::string name;
        float x, y, z, volume, pitch;
    };

    void play(const std::string& name, float x, float y, float z, float volume, float pitch) override {
        sounds.push_back({name, x, y, z, volume, pitch});
    }

    // One process-wide player for levels whose sounds nobody checks.
    static RecordingSoundPlayer& shared() {
        static RecordingSoundPlayer player;
        return player;
    }

    std::vector<Sound> sounds;
};

// A level without storage and with default settings, for tests that need a
// level but no world: a host one unless told otherwise.
class TestLevel : public Level {
public:
    explicit TestLevel(bool isClient = false)
        : Level(RecordingSoundPlayer::shared(), nullptr, "test", LevelSettings(), isClient) {}
};

// A dimension of any id that the level does not own and that builds no
// chain: tests give its chunks their own sources.
class TestDimension : public Dimension {
public:
    TestDimension(Level& level, DimensionId id) : Dimension(level, id) {}

    std::string getName() const override { return "Test"; }
};
