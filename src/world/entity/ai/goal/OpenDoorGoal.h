#pragma once

#include "world/entity/ai/goal/DoorInteractGoal.h"

#include <cstdint>
#include <string>

// The mob opens the wooden door on its path; when told to close it, it
// closes it once past it or 20 ticks later. Told not to, the goal runs one
// step and leaves the door open.
class OpenDoorGoal : public DoorInteractGoal {
public:
    static constexpr int32_t kForgetTime = 20;

    OpenDoorGoal(Mob& mob, bool closeDoor) : DoorInteractGoal(mob), closeDoor(closeDoor) {}

    bool canContinueToUse() override { return closeDoor && forgetTime > 0 && !passed; }
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "OpenDoor"; }

private:
    void _setOpen(bool open);

    bool closeDoor;
    int32_t forgetTime = 0;
};
