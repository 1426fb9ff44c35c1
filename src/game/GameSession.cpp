/*
 * Ties a level to the packet sender and the active network handler, and takes these links apart
 * again in a fixed order. Both the hosting constructor and a later world arrival go through
 * setLevel, which reads the handlers, so those must be in place before it runs.
 */
#include "game/GameSession.h"

#include "game/GameMode.h"
#include "network/ClientNetworkHandler.h"
#include "network/RakNetPacketSender.h"
#include "network/ServerNetworkHandler.h"
#include "world/level/Level.h"

#include <utility>

GameSession::GameSession(std::unique_ptr<ServerNetworkHandler> serverHandler,
                         RakNetPacketSender& packetSender,
                         std::unique_ptr<ClientNetworkHandler> localObserver, std::unique_ptr<Level> level,
                         std::unique_ptr<GameMode> gameMode)
    : gameMode(std::move(gameMode)), serverHandler(std::move(serverHandler)),
      localObserver(std::move(localObserver)), packetSender(&packetSender) {
    setLevel(std::move(level));
    if (this->localObserver != nullptr) {
        // The parameter named level has been moved from and is null by now, so the member has to
        // be read through this.
        this->localObserver->level = this->level.get();
        packetSender.addLocalObserver(*this->localObserver);
    }
}

GameSession::GameSession(std::unique_ptr<NetEventCallback> clientHandler, RakNetPacketSender& packetSender)
    : clientHandler(std::move(clientHandler)), packetSender(&packetSender) {}

GameSession::~GameSession() {
    if (localObserver != nullptr) {
        packetSender->removeLocalObserver(*localObserver);
    }
    if (level != nullptr) {
        level->netHandler = nullptr;
        level->packetSender = nullptr;
    }
    localObserver.reset();
    clientHandler.reset();
    serverHandler.reset();
    gameMode.reset();
    level.reset();
}

NetEventCallback* GameSession::getActiveHandler() const {
    if (serverHandler != nullptr) {
        return serverHandler.get();
    }
    return clientHandler.get();
}

void GameSession::setLevel(std::unique_ptr<Level> newLevel) {
    if (level != nullptr) {
        level->netHandler = nullptr;
        level->packetSender = nullptr;
    }
    level = std::move(newLevel);
    if (level != nullptr) {
        level->packetSender = packetSender;
        level->netHandler = getActiveHandler();
    }
}

void GameSession::setGameMode(std::unique_ptr<GameMode> newGameMode) {
    // This deletes the old mode while a server handler may still point at it; Kubrin::setGameMode
    // gives the handler the new pointer right afterwards.
    gameMode = std::move(newGameMode);
}
