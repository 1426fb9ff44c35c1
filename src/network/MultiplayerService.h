#pragma once

#include "network/MPGame.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class Level;

namespace Social {

// The multiplayer presence and lobby service: offline, it publishes no lobby
// data: the user's presence follows the game entered or left, the hosted
// game's description is kept but not published, no friend's game is
// listed and every join fails at once.
class MultiplayerService {
public:
    static constexpr int32_t kHostPort = 19132;
    // Publishes the user's presence; empty for none.
    using SetPresence = std::function<void(const std::string&)>;

    explicit MultiplayerService(SetPresence setPresence = {}) : setPresence(std::move(setPresence)) {}
    virtual ~MultiplayerService() = default;

    // Presence "Creative" or "Survival" by the level's game type.
    virtual void onEnterGame(Level& level);
    // What the local network is told of a hosted game: the world's folder
    // and name, "creative" or "survival", the host address; kept here.
    virtual void setHostInfo(const std::string& worldId, const std::string& worldName,
                             const std::string& gameMode, const std::string& hostAddress) {
        hostInfo = {worldId, worldName, gameMode, hostAddress};
        hostPort = kHostPort;
    }
    // exitStatus 0: the game was left; 3: the host said goodbye. Presence
    // "Menus".
    virtual void onLeaveGame(int exitStatus);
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
    int32_t hostPort = 0;
    // The level of the game entered last; not owned.
    Level* level = nullptr;
    bool inRound = false;

private:
    SetPresence setPresence;
};

} // namespace Social
