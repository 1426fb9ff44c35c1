#pragma once

#include "Core/Math/TilePos.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/ai/village/DoorInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CompoundTag;
class Level;
class Mob;
class Player;
class TileSource;

// A cluster of wooden doors that villagers have seen. It keeps its doors
// and the centre and radius they give, counts its villagers and iron
// golems, now and then spawns a golem when it is large and poorly guarded,
// and remembers who attacked it and how each player stands with it.
//
// Ticked with the level's villages on the level's thread.
class Village {
public:
    static constexpr int32_t kMinRadius = 32;
    static constexpr int32_t kDoorTimeout = 1200;
    static constexpr int32_t kAggressorTimeout = 300;
    static constexpr int32_t kMinStanding = -30;
    static constexpr int32_t kMaxStanding = 10;
    static constexpr int32_t kBadStanding = -15;

    explicit Village(Level& level) : level(&level) {}

    void tick(int32_t t);
    void load(const CompoundTag& tag);
    void save(CompoundTag& tag) const;

    // Appends the door and moves the centre.
    void addDoor(std::shared_ptr<DoorInfo> door);
    // Of the doors within 16 blocks, the one with the fewest bookings (the
    // first on ties); null when none is that close.
    std::shared_ptr<DoorInfo> getBestDoor(int32_t x, int32_t y, int32_t z) const;
    // The door at that column within one block of y, when the position is
    // inside the village.
    std::shared_ptr<DoorInfo> getDoorAt(int32_t x, int32_t y, int32_t z) const;
    // The squared distance from the centre tile's middle is below radius².
    bool isInside(int32_t x, int32_t y, int32_t z) const;

    void addAggressor(Mob& mob);
    Mob* getClosestAggressor(Mob& to) const;
    Player* getClosestBadStandingPlayer(Mob& to) const;

    int32_t getStanding(const std::string& name) const;
    // The standing plus delta, kept within -30..10; stored and returned.
    int32_t modifyStanding(const std::string& name, int32_t delta);
    // Every recorded standing + 5.
    void rewardAllPlayers();

    bool canRemove() const { return doors.empty(); }
    void setLevel(Level& newLevel) { level = &newLevel; }
    // The overworld's public source, where villages live; null without one.
    TileSource* getRegion() const;

    Level* level; // not owned
    std::vector<std::shared_ptr<DoorInfo>> doors;
    TilePos doorSum;
    TilePos center;
    int32_t radius = 0;
    int32_t lastDoorAddedTick = 0;
    // The villages' tick at the last Village::tick.
    int32_t currentTick = 0;
    int32_t population = 0;
    int32_t noBreedTick = 0;
    std::unordered_map<std::string, int32_t> standings;
    // Attacker's unique id to the tick of its last attack.
    std::unordered_map<EntityUniqueID, int32_t> aggressors;
    int32_t golemCount = 0;

private:
    void _recomputeCentre();
    void _updateDoors();
    void _updateAggressors();
    int32_t _countInBox(EntityType type);
    bool _findGolemSpawnPos(TilePos& out);
    Mob* _resolveMob(EntityUniqueID id) const;
};
