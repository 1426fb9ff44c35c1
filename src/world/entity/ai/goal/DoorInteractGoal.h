#pragma once

#include "Core/Math/TilePos.h"
#include "world/entity/ai/goal/Goal.h"

class DoorTile;
class Mob;

// The base of the goals that act on a wooden door a mob bumps into on its
// path: it finds the door, and notes when the mob has crossed the door's
// centre plane.
class DoorInteractGoal : public Goal {
public:
    explicit DoorInteractGoal(Mob& mob) : mob(mob) {}

    bool canUse() override;
    void start() override;
    void tick() override;

    const TilePos& getDoorPos() const { return doorPos; }
    bool hasPassed() const { return passed; }

protected:
    // The wooden door at `pos`, or null.
    const DoorTile* _doorAt(const TilePos& pos) const;

    Mob& mob;
    TilePos doorPos;
    const DoorTile* doorTile = nullptr;
    bool passed = false;
    float doorOpenDirX = 0.0f;
    float doorOpenDirZ = 0.0f;
};
