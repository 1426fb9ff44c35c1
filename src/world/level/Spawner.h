#pragma once

class Level;
class Player;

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

    Level* level;
    // Monsters may be added to the level (the difficulty is not peaceful).
    bool allowMonsters = false;
};
