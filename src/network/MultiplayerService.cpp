#include "network/MultiplayerService.h"

#include "world/level/Level.h"
#include "world/level/storage/LevelData.h"

namespace Social {

void MultiplayerService::onEnterGame(Level& entered) {
    level = &entered;
    if (setPresence) {
        setPresence(entered.getLevelData().gameType == 1 ? "Creative" : "Survival");
    }
    inRound = true;
}

void MultiplayerService::onLeaveGame(int exitStatus) {
    (void)exitStatus;
    if (setPresence) {
        setPresence("Menus");
    }
    inRound = false;
}

} // namespace Social
