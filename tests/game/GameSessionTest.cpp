/*
 * Checks how a GameSession links its parts and in what order it destroys them. Small subclasses
 * push a name into a shared Log from their destructors, so the order of the entries is the order
 * of teardown. Each test builds its session in an inner scope, checks the links while it lives,
 * and compares the log once the scope has closed. The Log is declared outside that scope because
 * the destructors still write to it.
 */
#include "game/GameSession.h"

#include "game/SurvivalMode.h"
#include "network/ClientNetworkHandler.h"
#include "network/RakNetPacketSender.h"
#include "network/ServerNetworkHandler.h"
#include "support/TestGame.h"
#include "support/TestLevel.h"
#include "world/level/Level.h"
#include "world/level/net/StatusPackets.h"

#include "RakNet/RakPeerInterface.h"
#include "network/IRakNetInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class LoggingLevel : public TestLevel {
public:
    explicit LoggingLevel(Log& log) : log(&log) {}
    ~LoggingLevel() override { log->push_back("level"); }
    // Not owned: the Log has to outlive the level, whose destructor writes through this pointer.
    Log* log;
};

class LoggingMode : public SurvivalMode {
public:
    LoggingMode(Kubrin& game, Level* level, Log& log)
        : SurvivalMode(game.getPacketSender(), level, game.getSoundPlayer(), game.getVibration()), log(&log) {
    }
    ~LoggingMode() override { log->push_back("game mode"); }
    Log* log;
};

class LoggingServerHandler : public ServerNetworkHandler {
public:
    LoggingServerHandler(Kubrin& game, Level& level, Log& log)
        : ServerNetworkHandler(game, level, nullptr, game.getPeer(), game.getPacketSender(), game, nullptr),
          log(&log) {}
    ~LoggingServerHandler() override { log->push_back("server handler"); }
    Log* log;
};

class LoggingClientHandler : public NetEventCallback {
public:
    explicit LoggingClientHandler(Log& log) : log(&log) {}
    ~LoggingClientHandler() override { log->push_back("client handler"); }
    Log* log;
};

// Writes down the packets the host sends itself. Going, it sends itself one
// more: were it still among the sender's observers, it would see it.
class LoggingObserver : public ClientNetworkHandler {
public:
    LoggingObserver(Kubrin& game, Log& log)
        : ClientNetworkHandler(game.getPacketSender(), game, nullptr), game(&game), log(&log) {}
    ~LoggingObserver() override {
        log->push_back("observer");
        // Sent from the destructor's body, while handle() still dispatches to this class. A
        // delivery here would add a health line after "observer" and fail the exact comparison at
        // the end of the hosted test.
        sendToSelf(*game);
    }
    using ClientNetworkHandler::handle;
    // Declaring this overload alone would hide the base's other handle() overloads, hence the
    // using-declaration before it.
    void handle(const RakNet::RakNetGUID&, SetHealthPacket& packet) override {
        log->push_back("observer saw health " + std::to_string(packet.health));
    }
    static void sendToSelf(Kubrin& game) {
        SetHealthPacket packet(20);
        game.getPacketSender().sendTo(game.getPeer().getPeer()->GetMyGUID(), packet);
    }
    Kubrin* game;
    Log* log;
};

} // namespace

TEST(GameSessionTest, AHostedSessionLinksItsPartsAndTearsThemDownObserverFirstLevelLast) {
    TestGame game;
    Log log;
    {
        auto level = std::make_unique<LoggingLevel>(log);
        // Raw pointers are taken before the moves below, which leave the unique_ptrs empty.
        Level* hosted = level.get();
        auto observer = std::make_unique<LoggingObserver>(game, log);
        ClientNetworkHandler* observing = observer.get();
        auto handler = std::make_unique<LoggingServerHandler>(game, *level, log);
        NetEventCallback* serving = handler.get();
        // The mode gets the raw pointer, not level.get(): arguments are evaluated in no fixed
        // order, so level might already be empty.
        GameSession session(std::move(handler), game.getPacketSender(), std::move(observer), std::move(level),
                            std::make_unique<LoggingMode>(game, hosted, log));
        EXPECT_EQ(session.getLevel(), hosted);
        EXPECT_EQ(observing->level, hosted);
        EXPECT_EQ(hosted->packetSender, &game.getPacketSender());
        EXPECT_EQ(hosted->netHandler, static_cast<void*>(serving));
        EXPECT_EQ(session.getActiveHandler(), serving);
        LoggingObserver::sendToSelf(game);
        EXPECT_EQ(log, Log{"observer saw health 20"});
        // Drops the health line, so the last comparison sees teardown entries alone.
        log.clear();
    }
    EXPECT_EQ(log, (Log{"observer", "server handler", "game mode", "level"}));
}

TEST(GameSessionTest, AJoiningSessionAdoptsItsLevelLaterAndTearsDownTheHandlerFirst) {
    TestGame game;
    Log log;
    {
        auto handler = std::make_unique<LoggingClientHandler>(log);
        NetEventCallback* joining = handler.get();
        GameSession session(std::move(handler), game.getPacketSender());
        EXPECT_EQ(session.getLevel(), nullptr);
        EXPECT_EQ(session.getGameMode(), nullptr);
        EXPECT_EQ(session.getActiveHandler(), joining);

        auto first = std::make_unique<LoggingLevel>(log);
        Level* firstLevel = first.get();
        session.setLevel(std::move(first));
        EXPECT_EQ(firstLevel->netHandler, static_cast<void*>(joining));
        session.setLevel(std::make_unique<LoggingLevel>(log));
        // One entry, from the first level. firstLevel dangles from here on, so the later checks go
        // through session.getLevel().
        EXPECT_EQ(log, Log{"level"}) << "the previous level goes";
        EXPECT_EQ(session.getLevel()->netHandler, static_cast<void*>(joining));
        EXPECT_EQ(session.getLevel()->packetSender, &game.getPacketSender());
        session.setGameMode(std::make_unique<LoggingMode>(game, session.getLevel(), log));
        // Drops the replaced level's entry; the "level" expected below is the second one's.
        log.clear();
    }
    EXPECT_EQ(log, (Log{"client handler", "game mode", "level"}));
}
