/*
 * Opens the door on start and shuts it on stop if closeDoor is set, with the base goal's start run
 * first and forgetTime counted down each tick.
 */
#include "world/entity/ai/goal/OpenDoorGoal.h"

#include "world/entity/Mob.h"
#include "world/level/tile/DoorTile.h"

void OpenDoorGoal::start() {
    DoorInteractGoal::start();
    forgetTime = kForgetTime;
    _setOpen(true);
}

void OpenDoorGoal::stop() {
    if (closeDoor) {
        _setOpen(false);
    }
}

void OpenDoorGoal::tick() {
    --forgetTime;
    DoorInteractGoal::tick();
}

void OpenDoorGoal::_setOpen(bool open) {
    if (doorTile != nullptr && mob.region != nullptr) {
        doorTile->setOpen(*mob.region, doorPos.x, doorPos.y, doorPos.z, open);
    }
}
