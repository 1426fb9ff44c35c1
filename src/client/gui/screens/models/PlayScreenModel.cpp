/*
 * Turns stored worlds and network games into rows of display text, and starts or joins the game
 * behind a chosen row. Local rows come from the level storage; network rows merge discovered
 * games, friends' games and saved external servers. Merging works on the model's own copies and on
 * the server file's entries, which hold the last answer received, so an answer recorded in one
 * refresh is still there in the next. Discovered games are matched to servers before any server
 * row is built, because that match decides whether a server counts as answered. Joining validates
 * the index against the current rows, then branches on the row's type.
 */
#include "client/gui/screens/models/PlayScreenModel.h"

#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/I18n.h"
#include "RakNet/LoopbackPolicy.h"
#include "client/KubrinClient.h"
#include "client/gui/components/LocalServerListItemElement.h"
#include "client/gui/screens/ScreenChooser.h"
#include "network/ExternalServerFile.h"
#include "network/IRakNetInstance.h"
#include "network/MultiplayerService.h"
#include "world/level/LevelSettings.h"
#include "world/level/storage/LevelStorageSource.h"

#include <algorithm>
#include <ctime>

namespace {

// A discovered game with any other protocol number gets no row of its own; a saved server that it
// answers for is still listed.
constexpr int32_t kListedProtocol = 28;

std::string gameModeText(bool creative) {
    return I18n::get(creative ? "selectWorld.gameMode.creative" : "selectWorld.gameMode.survival");
}

// Keeps both addresses: `address` is the one saved in the entry and is resolved again on joining,
// while `pingAddress` is the already resolved one. The reported fields are copied as they stand
// now, so the copy has to be made after claimLanGame has stored any new answer.
ExternalServer toServer(const ExternalServerFileEntry& entry) {
    ExternalServer server;
    server.id = entry.id;
    server.name = entry.name;
    server.reportedName = entry.displayTexts[0];
    server.reportedVersion = entry.displayTexts[1];
    server.reportedProtocol = entry.reportedProtocol;
    server.playerCount = entry.reportedPlayers;
    server.playerLimit = entry.reportedMaxPlayers;
    server.address = entry.address;
    server.pingAddress = entry.resolvedAddress;
    server.port = entry.port;
    return server;
}

} // namespace

// The pointers are borrowed from the file's entries and stay usable only while those entries
// exist. A null file gives an empty list, so callers can loop without a check.
std::vector<ExternalServerFileEntry*> PlayScreenModel::sortedServers(ExternalServerFile* file) {
    std::vector<ExternalServerFileEntry*> servers;
    if (file == nullptr) {
        return servers;
    }
    for (const auto& [id, entry] : file->getEntries()) {
        servers.push_back(entry.get());
    }
    std::sort(
        servers.begin(), servers.end(),
        [](const ExternalServerFileEntry* a, const ExternalServerFileEntry* b) { return a->id < b->id; });
    return servers;
}

// Expects a game whose name is not empty: the name becomes the server's first display text, and an
// empty text there means "not answered". With several servers on the same address and port, only
// the first in the list takes the answer.
void PlayScreenModel::claimLanGame(RemoteServerEntry& game,
                                   const std::vector<ExternalServerFileEntry*>& servers,
                                   const std::vector<Social::MPGame>& friends) {
    const std::string key = addressKey(game.address.ToString(), game.address.GetPort());
    for (ExternalServerFileEntry* server : servers) {
        // An entry without a resolved address is passed over, as it has nothing to compare with
        // the discovered address.
        if (!server->resolvedAddress.empty() && addressKey(server->resolvedAddress, server->port) == key) {
            server->displayTexts[0] = game.name;
            server->displayTexts[1] = game.version;
            server->reportedProtocol = game.protocol;
            server->reportedPlayers = game.players;
            server->reportedMaxPlayers = game.maxPlayers;
            game.name.clear();
            break;
        }
    }
    for (const Social::MPGame& friendGame : friends) {
        // The empty check skips games a server has just claimed, and stops further comparisons
        // once a friend's game has matched.
        if (!game.name.empty() && friendGame.hostDisplayName == game.name) {
            game.name.clear();
        }
    }
}

// The separator keeps different pairs apart: "a1" with port 2 gives "a1|2" and "a" with port 12
// gives "a|12", where plain joining would give "a12" for both.
std::string PlayScreenModel::addressKey(const std::string& address, int32_t port) {
    return address + "|" + std::to_string(port);
}

// Compares position by position, so the same games in another order count as a change.
bool PlayScreenModel::sameLanGames(const std::vector<RemoteServerEntry>& a,
                                   const std::vector<RemoteServerEntry>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].address == b[i].address) || a[i].name != b[i].name) {
            return false;
        }
    }
    return true;
}

bool PlayScreenModel::sameFriendGames(const std::vector<Social::MPGame>& a,
                                      const std::vector<Social::MPGame>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].thirdText != b[i].thirdText || a[i].playerCount != b[i].playerCount) {
            return false;
        }
    }
    return true;
}

// Inside the initialiser `wallClock` names the parameter, not the member. The default null becomes
// an empty function, which would throw when called, so it is replaced by the system time in
// seconds.
PlayScreenModel::PlayScreenModel(KubrinClient& client, WallClock wallClock)
    : KubrinScreenModel(client), wallClock(wallClock != nullptr ? std::move(wallClock) : [] {
          return static_cast<int64_t>(std::time(nullptr));
      }) {}

std::string PlayScreenModel::lastPlayedText(int64_t age) {
    const LocalServerListItemElement::LastPlayed entry = LocalServerListItemElement::lastPlayedEntry(age);
    return I18n::get(entry.key, entry.params);
}

std::string PlayScreenModel::sizeText(int64_t bytes) {
    return LocalServerListItemElement::formatWorldSize(bytes);
}

// A negative player count is shown as 0. For example, (3, 10) gives "3/10", (-1, 20) gives "0/20",
// and both (5, 5) and (6, 5) give "Full"; (0, 0) is "Full" too.
std::string PlayScreenModel::playerCountText(int32_t players, int32_t maximum) {
    const int32_t shown = std::max(players, 0);
    if (maximum < players || maximum == shown) {
        return "Full";
    }
    return std::to_string(shown) + "/" + std::to_string(maximum);
}

void PlayScreenModel::refreshLocalWorlds() {
    LevelStorageSource* source = client.getLevelStorageSource();
    if (source == nullptr) {
        return;
    }
    std::vector<WorldSummary> worlds;
    source->getLevelList(worlds);
    // Compared before sorting and formatting, so an unchanged count costs just the listing. With
    // no worlds stored and no rows yet, 0 equals 0 and `listsChanged` is left alone.
    if (worlds.size() == localWorlds.size()) {
        return;
    }
    // Stable, so worlds with equal times keep the order in which the storage listed them.
    std::stable_sort(worlds.begin(), worlds.end(), [](const WorldSummary& a, const WorldSummary& b) {
        return a.lastPlayed > b.lastPlayed;
    });
    // Read once, so that every row's age is measured from the same moment.
    const int64_t now = wallClock();
    localWorlds.clear();
    for (const WorldSummary& world : worlds) {
        LocalWorldRow row;
        row.header = world.name;
        // A damaged world keeps its name and size but gets no game-mode text; `description2` stays
        // empty.
        if (world.damaged) {
            // In red, in place of what cannot be read.
            const char* key = world.unreadable ? "playscreen.unreadable" : "playscreen.damaged";
            // The "c" is a separate string because it is a hexadecimal digit: written straight
            // after \xA7 it would be read as part of that escape.
            row.description1 = std::string("\xC2\xA7") + "c" + I18n::get(key);
        } else {
            row.description1 = lastPlayedText(now - world.lastPlayed);
            row.description2 = gameModeText(world.gameType == 1);
        }
        row.fileSize = sizeText(world.sizeOnDisk);
        row.summary = world;
        localWorlds.push_back(std::move(row));
    }
    listsChanged = true;
}

void PlayScreenModel::refreshNetworkWorlds() {
    std::vector<Social::MPGame> joinable;
    // Without a service the list stays empty, which also empties the friends' games kept from an
    // earlier refresh.
    if (Social::MultiplayerService* service = client.getMultiplayerService()) {
        joinable = service->getJoinableGames();
    }
    refreshNetworkWorlds(client.getPeer().getServerList(), std::move(joinable));
}

void PlayScreenModel::refreshNetworkWorlds(const std::vector<RemoteServerEntry>& found,
                                           std::vector<Social::MPGame> joinable) {
    IRakNetInstance& peer = client.getPeer();
    // A game claimed last time has an empty name in `lanGames`, so it differs from the fresh list
    // and the whole list is copied again. That restores the name and lets the server take the
    // newer answer.
    if (!sameLanGames(found, lanGames)) {
        lanGames = found;
    }
    if (!sameFriendGames(joinable, friendGames)) {
        friendGames = std::move(joinable);
    }
    const std::vector<ExternalServerFileEntry*> servers = sortedServers(client.getExternalServerFile());

    networkWorlds.clear();
    for (RemoteServerEntry& game : lanGames) {
        if (game.name.empty()) {
            continue;
        }
        // Comes before the protocol check, so a server's answer is recorded whatever its protocol.
        // It also has to precede the server loops below, which sort servers by whether they have
        // answered.
        claimLanGame(game, servers, friendGames);
        if (game.name.empty() || game.protocol != kListedProtocol) {
            continue;
        }
        NetworkWorldRow row;
        row.type = 1;
        row.header = game.name;
        row.description1 = game.address.ToString();
        row.description2 = game.version;
        row.playerCount = playerCountText(game.players, game.maxPlayers);
        row.lanGame = game;
        networkWorlds.push_back(std::move(row));
    }
    // Friends' games are listed without a protocol check. A discovered game with the same name as
    // a host was dropped above, so this row is the one that remains.
    for (const Social::MPGame& game : friendGames) {
        NetworkWorldRow row;
        row.type = 3;
        row.header = game.hostDisplayName;
        row.description1 = gameModeText(game.gameMode == "creative") + ":" + game.worldName;
        row.description2 = game.sixthText;
        row.playerCount = playerCountText(game.playerCount, game.playerLimit);
        row.game = game;
        networkWorlds.push_back(std::move(row));
    }
    for (const ExternalServerFileEntry* server : servers) {
        if (server->displayTexts[0].empty()) {
            continue;
        }
        NetworkWorldRow row;
        row.type = 2;
        row.header = server->displayTexts[0];
        row.description1 = server->address + ":" + std::to_string(server->port);
        row.description2 = server->name;
        row.playerCount = playerCountText(server->reportedPlayers, server->reportedMaxPlayers);
        row.server = toServer(*server);
        networkWorlds.push_back(std::move(row));
    }
    // Servers without an answer go last. They are pinged on each refresh; once a game at the same
    // address and port is among the discovered ones, claimLanGame fills in the text and the server
    // moves to the loop above.
    for (const ExternalServerFileEntry* server : servers) {
        if (!server->displayTexts[0].empty()) {
            continue;
        }
        if (!server->resolvedAddress.empty()) {
            peer.pingHost(server->port, server->resolvedAddress);
        }
        NetworkWorldRow row;
        row.type = 2;
        row.header = "progressScreen.message.locating";
        row.description1 = server->address + ":" + std::to_string(server->port);
        row.description2 = server->name;
        row.playerCount = "?";
        row.status = 1;
        row.server = toServer(*server);
        networkWorlds.push_back(std::move(row));
    }
    listsChanged = true;
}

// Clearing the first display text is enough to make a server unanswered, as the refresh tests
// nothing else. The rows themselves stay until the next refresh.
void PlayScreenModel::resetNetworkCopies() {
    lanGames.clear();
    friendGames.clear();
    if (ExternalServerFile* file = client.getExternalServerFile()) {
        for (const auto& [id, entry] : file->getEntries()) {
            entry->displayTexts[0].clear();
        }
    }
}

// An unknown collection has 0 rows, so isValidRow rejects every index in it.
int32_t PlayScreenModel::getRowCount(int32_t collection) const {
    if (collection == 0) {
        return static_cast<int32_t>(localWorlds.size());
    }
    if (collection == 1) {
        return static_cast<int32_t>(networkWorlds.size());
    }
    return 0;
}

bool PlayScreenModel::isValidRow(int32_t index, int32_t collection) const {
    return index >= 0 && index < getRowCount(collection);
}

void PlayScreenModel::join(int32_t index, int32_t collection) {
    // Must come before the casts to size_t, which would turn -1 into a huge index. Past this check
    // the collection is 0 or 1.
    if (!isValidRow(index, collection)) {
        return;
    }
    ScreenChooser* chooser = client.getScreenChooser();
    if (collection == 0) {
        const WorldSummary& world = localWorlds[static_cast<size_t>(index)].summary;
        LevelSettings settings;
        settings.seed = -1;
        settings.gameType = -1;
        settings.generator = static_cast<GeneratorType>(4); // the stored world's own
        settings.hasBeenLoadedInCreative = false;
        settings.spawnPos = TilePos(0, 0, 0);
        client.startGame(world.id, world.name, settings);
        return;
    }
    // A copy, so the row's data stays usable even if the rows are rebuilt while the join is under
    // way.
    const NetworkWorldRow row = networkWorlds[static_cast<size_t>(index)];
    if (row.type == 1) {
        client.joinMultiplayer(row.lanGame.address.ToString(), row.lanGame.address.GetPort());
        if (chooser != nullptr) {
            chooser->showProgressScreen(0, {});
        }
    } else if (row.type == 2) {
        const AppPlatform* platform = client.getPlatform();
        if (platform == nullptr || !platform->isNetworkEnabled(true)) {
            if (chooser != nullptr) {
                chooser->showDisconnectionScreen("disconnectionScreen.noWIFI");
            }
            return;
        }
        uint32_t resolved = 0;
        // Resolves the saved address afresh rather than using the one for pings, so a server that
        // has no resolved address yet can still be joined.
        if (!RakNet::LoopbackPolicy::resolve(row.server.address.c_str(), resolved)) {
            if (chooser != nullptr) {
                chooser->showDisconnectionScreen("disconnectionScreen.noReason");
            }
            return;
        }
        const RakNet::SystemAddress address(resolved, static_cast<uint16_t>(row.server.port));
        client.joinMultiplayer(address.ToString(), address.GetPort());
        if (chooser != nullptr) {
            chooser->showProgressScreen(0, {});
        }
    } else if (row.type == 3) {
        Social::MultiplayerService* service = client.getMultiplayerService();
        if (service == nullptr) {
            return;
        }
        // Empty unless a shared_ptr owns the model; the completion would then return without doing
        // anything.
        std::weak_ptr<PlayScreenModel> weak = weak_from_this();
        const Social::MPGame game = row.game;
        // The game is captured by value because the completion may run after this call has
        // returned and the rows have changed. The screen chooser is likewise fetched again from
        // the client when it runs.
        service->joinGame(game, [weak, game](bool success) {
            const std::shared_ptr<PlayScreenModel> model = weak.lock();
            if (model == nullptr) {
                return;
            }
            ScreenChooser* screens = model->client.getScreenChooser();
            if (!success || game.hostAddress.empty() || game.port == 0) {
                if (screens != nullptr) {
                    screens->showDisconnectionScreen("disconnectionScreen.noReason");
                }
                return;
            }
            // The order of the conditions matters: the connection is attempted only with a host
            // id, and the progress screen follows only if the attempt returned true.
            if (!game.hostId.empty() &&
                model->client.joinMultiplayerViaNAT(game.hostAddress, game.port, game.hostId) &&
                screens != nullptr) {
                screens->showProgressScreen(0, {});
            }
        });
    }
}
