#pragma once

#include "Core/Math/TilePos.h"
#include "world/entity/EntityTypes.h"
#include "world/level/ChunkPos.h"

#include <array>
#include <cstdint>
#include <memory>

class Level;
class Mob;
class Player;
class Random;
class TileSource;
struct MobSpawnerData;

// The natural spawning of a host level: packs of mobs on the floors around
// a player, capped by the mobs counted near it, the despawning of one far
// mob, and the first animals of a new chunk. Owned by its level; every draw
// but the population's comes from the level's random.
//
// Main (user-interface) thread only: the spawning job runs on the
// main-thread worker, population inside a chunk's tick.
class Spawner {
public:
    // The counted and capped groups, in the order types are tested.
    enum SpawnGroup : int32_t {
        kAnimals = 0,
        kMonsters = 1,
        kWaterAnimals = 2,
        kVillagers = 3,
        kAmbient = 4,
        kGroupCount = 5,
        kNoGroup = -1
    };

    // The chunk offsets around the player's chunk whose mobs are counted;
    // their number also scales the caps.
    static const std::array<ChunkPos, 48> kCountOffsets;
    static constexpr uint32_t kBabySeed = 98495119;

    explicit Spawner(Level& level);
    virtual ~Spawner() = default;
    Spawner(const Spawner&) = delete;
    Spawner& operator=(const Spawner&) = delete;

    // One spawning round around `player` (the level's spawning job): count,
    // try packs on the topmost floor 24 to 54 tiles away and on each floor
    // below it, then maybe despawn one mob of a chunk beyond 54 tiles.
    virtual void tick(Player& player);
    // The first animals (or water animals) of the chunk whose lowest corner
    // is (x0, z0), drawn from `random`.
    virtual void spawnForChunk(TileSource& region, int32_t x0, int32_t z0, Random& random);

    // Takes the mob into the level; an ageable creature becomes a baby about
    // half of the time. False when the level refused (and destroyed) it.
    bool addMob(std::unique_ptr<Mob> mob, bool surface);
    bool isSpawnAllowed(const MobSpawnerData& entry, bool surface);
    static bool isSpawnPositionOk(EntityType type, TileSource& region, const TilePos& pos);
    void countMobs(Player& player);
    // A floor column between min and max tiles from the player.
    TilePos getSpawnPosition(Player& player, float minDistance, float maxDistance);
    void spawnPack(Player& player, const TilePos& floor, bool surface);

    // The group of a type, or kNoGroup.
    static SpawnGroup groupOf(EntityType type);
    // int(48 * 0.006666667 * cap) of the half asked for.
    int32_t getEffectiveCap(SpawnGroup group, bool surface) const;

    Level* level;
    // Monsters may be added to the level (the difficulty is not peaceful).
    bool allowMonsters = false;
    // The mobs of the last count: group, plus 5 in the surface half.
    std::array<int32_t, 2 * kGroupCount> counts{};
    std::array<float, kGroupCount> surfaceCaps{10.0f, 20.0f, 3.0f, 0.0f, 0.0f};
    std::array<float, kGroupCount> undergroundCaps{0.0f, 30.0f, 0.0f, 0.0f, 3.0f};

private:
    uint32_t _rand();
};
