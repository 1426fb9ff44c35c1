/*
 * Brackets a game with a round start and a round end event and keeps the presence in step.
 * `onLeaveGame` uses the level stored by `onEnterGame`, so that level must still exist when it
 * runs.
 */
#include "network/MultiplayerService.h"

#include "Core/Math/UUID.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/level/Level.h"
#include "world/level/storage/LevelData.h"

namespace Social {

void MultiplayerService::onEnterGame(Level& entered) {
    level = &entered;
    if (Player* local = entered.getLocalPlayer()) {
        TelemetryEvents::fireMultiplayerRoundStart(*local, entered, UUID(), std::string());
    }
    if (setPresence) {
        setPresence(entered.getLevelData().gameType == 1 ? "Creative" : "Survival");
    }
    // Cleared on leaving, so a second leave sends no second round end.
    inRound = true;
}

void MultiplayerService::onLeaveGame(int exitStatus) {
    if (inRound && level != nullptr) {
        if (Player* local = level->getLocalPlayer()) {
            TelemetryEvents::fireMultiplayerRoundEnd(*local, exitStatus);
        }
    }
    if (setPresence) {
        setPresence("Menus");
    }
    inRound = false;
}

} // namespace Social
