#pragma once

#include "client/gui/components/ExternalServer.h"
#include "client/gui/screens/models/KubrinScreenModel.h"
#include "network/MPGame.h"
#include "network/RemoteServerEntry.h"
#include "world/level/storage/WorldSummary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ExternalServerFile;
struct ExternalServerFileEntry;

// One row of the local world collection.
struct LocalWorldRow {
    int32_t type = 0;
    std::string header;
    // The last-played text.
    std::string description1;
    // The game-mode text.
    std::string description2;
    std::string screenshotTexture;
    std::string fileSize;
    WorldSummary summary;
};

// One row of the network world collection.
struct NetworkWorldRow {
    // 1 local-network game, 2 external server, 3 friend's game.
    int32_t type = 0;
    std::string header;
    std::string description1;
    std::string description2;
    std::string playerCount;
    bool isFriend = false;
    // 0 online, 1 not answered yet, 2 unavailable.
    int32_t status = 0;
    ExternalServer server;
    RemoteServerEntry lanGame;
    Social::MPGame game;
};

// The screen model of the data-driven play screen: the stored worlds and
// the network games as rows of display texts, and the joins. A refresh
// copies what it reads and rebuilds the rows only when something changed;
// a row index stays valid until the next refresh.
//
// User-interface thread only; a friend's join completion holds only a weak
// handle to the model.
class PlayScreenModel : public KubrinScreenModel, public std::enable_shared_from_this<PlayScreenModel> {
public:
    // Seconds since 1970.
    using WallClock = std::function<int64_t()>;

    // The wall clock of the system unless another is given.
    explicit PlayScreenModel(KubrinClient& client, WallClock wallClock = nullptr);

    // The stored worlds, most recently played first; rebuilt only when
    // their number changed.
    void refreshLocalWorlds();
    // The local-network games, the friends' games and the external servers
    // (answered ones, then those still pinged).
    void refreshNetworkWorlds();
    // The same over these lists of discovered and friends' games.
    void refreshNetworkWorlds(const std::vector<RemoteServerEntry>& found,
                              std::vector<Social::MPGame> joinable);
    // Collection 0 local, 1 network; an index outside it is ignored.
    void join(int32_t index, int32_t collection);

    // What the play screens compare lists and servers by: discovered games
    // by address and name, friends' games by text and player count.
    static std::string addressKey(const std::string& address, int32_t port);
    // The external servers in the order of their ids.
    static std::vector<ExternalServerFileEntry*> sortedServers(ExternalServerFile* file);
    // A discovered game that a saved server or a friend's game already
    // shows: the server takes its answer, and the game's name is cleared so
    // that it is not listed twice.
    static void claimLanGame(RemoteServerEntry& game, const std::vector<ExternalServerFileEntry*>& servers,
                             const std::vector<Social::MPGame>& friends);
    static bool sameLanGames(const std::vector<RemoteServerEntry>& a,
                             const std::vector<RemoteServerEntry>& b);
    static bool sameFriendGames(const std::vector<Social::MPGame>& a, const std::vector<Social::MPGame>& b);
    int32_t getRowCount(int32_t collection) const;
    bool isValidRow(int32_t index, int32_t collection) const;
    // Empties the copies of the discovered and friends' games and marks every
    // external server as not answered.
    void resetNetworkCopies();

    // The translated age text of a world played `age` seconds ago.
    static std::string lastPlayedText(int64_t age);
    // "0.50 MB", "12.3 MB", "1.500 GB".
    static std::string sizeText(int64_t bytes);
    // "Full" when the game is full, else "players/maximum".
    static std::string playerCountText(int32_t players, int32_t maximum);

    bool listsChanged = false;
    std::vector<RemoteServerEntry> lanGames;
    std::vector<Social::MPGame> friendGames;
    std::vector<LocalWorldRow> localWorlds;
    std::vector<NetworkWorldRow> networkWorlds;

private:
    WallClock wallClock;
};
