#pragma once

#include "network/MPGame.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class Level;

namespace Social {

// The platform's multiplayer presence. Stand-in until the platform's online
// services exist: offline, it only keeps what it is told.
class MultiplayerService {
public:
    virtual ~MultiplayerService() = default;

    virtual void onEnterGame(Level& level) { (void)level; }
    // What the local network is told of a hosted game: the world's folder
    // and name, "creative" or "survival", the host address; kept here.
    virtual void setHostInfo(const std::string& worldId, const std::string& worldName,
                             const std::string& gameMode, const std::string& hostAddress) {
        hostInfo = {worldId, worldName, gameMode, hostAddress};
    }
    // exitStatus 0: the game was left; 3: the host said goodbye.
    virtual void onLeaveGame(int exitStatus) { (void)exitStatus; }
    // The friends' games that can be joined; offline there are none.
    virtual std::vector<MPGame> getJoinableGames() const { return {}; }
    // Joins a friend's game; offline it completes at once with false.
    virtual void joinGame(const MPGame& game, std::function<void(bool)> completion) {
        (void)game;
        completion(false);
    }

    // The hosting peer's GUID as decimal text, once a punch-through
    // facilitator has accepted it; joiners ask the facilitator for it.
    std::string hostGuid;
    bool first = true;
    std::array<std::string, 4> hostInfo;
};

} // namespace Social
