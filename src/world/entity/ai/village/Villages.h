#pragma once

#include "Core/Math/TilePos.h"
#include "world/entity/ai/village/DoorInfo.h"
#include "world/entity/ai/village/Village.h"
#include "world/level/saveddata/SavedData.h"

#include <cstdint>
#include <memory>
#include <vector>

class CompoundTag;
class Level;

// The villages of a level, saved under "villages". Villagers report where
// they are; each tick one reported position is scanned for wooden doors,
// doors are grouped into villages, and every village ticks.
//
// Main (user-interface) thread only.
class Villages : public SavedData {
public:
    static constexpr const char* kId = "villages";
    static constexpr int32_t kMaxScanRequests = 64;
    static constexpr int32_t kClusterDistance = 32;

    explicit Villages(Level& level);

    void load(const CompoundTag& tag) override;
    void save(CompoundTag& tag) override;
    virtual void setLevel(Level& newLevel);
    // Queues the position unless it is queued or more than 64 are.
    virtual void requestDoorScan(int32_t x, int32_t y, int32_t z);
    // Once per host tick.
    virtual void tick();
    virtual const std::vector<std::shared_ptr<Village>>& getVillages() const { return villages; }
    // The village with the nearest centre among those within range plus
    // their radius; empty when none.
    virtual std::weak_ptr<Village> getClosestVillage(int32_t x, int32_t y, int32_t z, int32_t range) const;

    int32_t getTick() const { return tickCount; }
    const std::vector<TilePos>& getScanRequests() const { return doorScanRequests; }
    const std::vector<std::shared_ptr<DoorInfo>>& getNewDoors() const { return newDoors; }

private:
    void _scan(const TilePos& at);
    std::shared_ptr<DoorInfo> _findDoor(int32_t x, int32_t y, int32_t z) const;
    void _createDoor(int32_t x, int32_t y, int32_t z);
    void _clusterNewDoors();

    Level* level; // not owned
    std::vector<TilePos> doorScanRequests;
    std::vector<std::shared_ptr<DoorInfo>> newDoors;
    std::vector<std::shared_ptr<Village>> villages;
    int32_t tickCount = 0;
};
