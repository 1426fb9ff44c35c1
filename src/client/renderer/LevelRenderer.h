#pragma once

#include <cstdint>

class KubrinClient;
class Level;

// Draws the level: terrain, sky, entities, particles and weather.
//
// Stand-in until the world renderer exists: it keeps its level and the
// destroy progress it would draw as cracks, and the culling settings the
// debugging actions change.
//
// Frame thread only.
class LevelRenderer {
public:
    explicit LevelRenderer(KubrinClient& client) : client(client) {}
    virtual ~LevelRenderer() = default;

    virtual void tick() {}
    // Leaves the previous level's listeners; null: no level.
    virtual void setLevel(Level* newLevel) { level = newLevel; }

    KubrinClient& client;
    Level* level = nullptr;
    // 0 to 1, interpolated per frame.
    float destroyProgress = 0.0f;
    // The step limit of the breadth-first visibility walk.
    int32_t maxCullingSteps = 0;
    // Set: the breadth-first visibility walk; clear: distance and frustum.
    bool advancedCulling = true;
};
