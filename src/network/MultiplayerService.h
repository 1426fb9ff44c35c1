#pragma once

#include "network/MPGame.h"

#include <functional>
#include <string>

class Level;

namespace Social {

// The platform's multiplayer presence. Stand-in until the platform's online
// services exist: offline, it only keeps what it is told.
class MultiplayerService {
public:
    virtual ~MultiplayerService() = default;

    virtual void onEnterGame(Level& level) { (void)level; }
    // exitStatus 0: the game was left; 3: the host said goodbye.
    virtual void onLeaveGame(int exitStatus) { (void)exitStatus; }
    // Joins a friend's game; offline it completes at once with false.
    virtual void joinGame(const MPGame& game, std::function<void(bool)> completion) {
        (void)game;
        completion(false);
    }

    // The hosting peer's GUID as decimal text, once a punch-through
    // facilitator has accepted it; joiners ask the facilitator for it.
    std::string hostGuid;
    bool first = true;
};

} // namespace Social
