#pragma once

#include <cstdint>

class Level;
class Player;
class Random;
class TileSource;

// The natural spawning of a host level: packs of mobs around a player, the
// first animals of a new chunk. Owned by its level.
//
// Stand-in until natural spawning exists: it keeps the monster switch that
// the difficulty sets and places nothing.
//
// Main (user-interface) thread only.
class Spawner {
public:
    explicit Spawner(Level& level) : level(&level) {}
    virtual ~Spawner() = default;
    Spawner(const Spawner&) = delete;
    Spawner& operator=(const Spawner&) = delete;

    // One spawning round around `player` (the level's spawning job).
    virtual void tick(Player& player) { (void)player; }
    // The first animals of a new chunk whose lower corner is (x0, z0), drawn
    // from `random`.
    virtual void spawnForChunk(TileSource& region, int32_t x0, int32_t z0, Random& random) {
        (void)region;
        (void)x0;
        (void)z0;
        (void)random;
    }

    Level* level;
    // Monsters may be added to the level (the difficulty is not peaceful).
    bool allowMonsters = false;
};
