#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// One server of the maker's hosted-server service, as the lists and the
// management screen keep it.
struct QTVServerInfo {
    int64_t id = 0;
    std::string name = "My World";
    // The server can be joined.
    bool open = false;
    std::string description;
    // The user may manage it.
    bool manageable = false;
    int32_t playerLimit = 0;
    // The game-mode text; the rows do not show it.
    std::string thirdText = "creative";
    // Their count is the shown player count.
    std::vector<std::string> playerNames;
    std::set<std::string> invitedNames;
};
