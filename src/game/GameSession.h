#pragma once

#include <memory>

class ClientNetworkHandler;
class GameMode;
class Level;
class NetEventCallback;
class RakNetPacketSender;
class ServerNetworkHandler;

// One running game: its level, the local player's game mode and the network
// handlers that feed it. The game object holds at most one and replaces it
// as a whole. The active handler (the server handler when there is one,
// else the client handler) is the level's network callback and the one the
// game object pumps the network with.
//
// Destruction: the local observer leaves the sender first, the level's
// links are cleared, then the observer, the client handler, the server
// handler and the game mode go, and the level last, so that no handler or
// mode outlives it and the sender never holds a deleted observer.
//
// Main (user-interface) thread only.
class GameSession {
public:
    // A hosted or local game. Adopts the level (setLevel); a given observer
    // is pointed at the level and added to the sender's local observers.
    // Any of the owned parts may be null.
    GameSession(std::unique_ptr<ServerNetworkHandler> serverHandler, RakNetPacketSender& packetSender,
                std::unique_ptr<ClientNetworkHandler> localObserver, std::unique_ptr<Level> level,
                std::unique_ptr<GameMode> gameMode);
    // A game being joined: a client handler and nothing else until the
    // host's world arrives (setLevel).
    GameSession(std::unique_ptr<NetEventCallback> clientHandler, RakNetPacketSender& packetSender);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Adopts the level, deleting the previous one, and links it to the
    // session's sender and active handler. The observer's level link stays
    // as it is.
    void setLevel(std::unique_ptr<Level> newLevel);
    // Replaces the game mode; the old one is deleted.
    void setGameMode(std::unique_ptr<GameMode> newGameMode);

    // The server handler, else the client handler; null without either.
    NetEventCallback* getActiveHandler() const;
    Level* getLevel() const { return level.get(); }
    GameMode* getGameMode() const { return gameMode.get(); }
    ServerNetworkHandler* getServerHandler() const { return serverHandler.get(); }
    NetEventCallback* getClientHandler() const { return clientHandler.get(); }
    ClientNetworkHandler* getLocalObserver() const { return localObserver.get(); }
    RakNetPacketSender& getPacketSender() const { return *packetSender; }

private:
    std::unique_ptr<Level> level;
    std::unique_ptr<GameMode> gameMode;
    std::unique_ptr<ServerNetworkHandler> serverHandler;
    std::unique_ptr<NetEventCallback> clientHandler;
    std::unique_ptr<ClientNetworkHandler> localObserver;
    RakNetPacketSender* packetSender; // not owned
};
