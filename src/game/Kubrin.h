#pragma once

#include "Core/Math/Vec3.h"
#include "Core/Platform/App.h"
#include "game/SkinInfoFactory.h"
#include "util/Timer.h"
#include "world/level/storage/LevelStorageState.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class ClientNetworkHandler;
class CommandRegistry;
class GameMode;
class GameSession;
class IRakNetInstance;
class Level;
class LevelStorageSource;
class NetEventCallback;
class ItemEntity;
class Player;
class RakNetPacketSender;
class SoundPlayer;
class Vibration;
struct LevelSettings;

// The game object: one per process. It owns the UDP peer and the packet
// sender over it, the frame timer, the process-wide worker pool (from
// construction to teardown), the running game (at most one GameSession) and
// that game's chat command registry, and it drives every frame: the timer,
// the network pump, the due ticks, the render hook and the main thread's
// share of the workers.
//
// This class is the host's form of the application ("Dedicated Server");
// the client derives from it and keeps update as it is.
//
// Lifetime: construct, init, update once per frame, teardown, destroy.
// Main (user-interface) thread only; the peer's own thread only fills its
// receive queue, which update drains.
class Kubrin : public App, public SkinInfoFactory {
public:
    static constexpr float kTicksPerSecond = 20.0f;
    // A hosted game listens on this UDP port for at most this many players.
    static constexpr int32_t kHostPort = 19132;
    static constexpr int32_t kMaxHostedPlayers = 5;

    // The command line's "cores N" sets the number of workers, else one per
    // hardware thread; a token after "cores" that is no number is ignored.
    // `clock` gives the seconds of the frame timer and of the frame time
    // (Timing::getTimeS when null).
    Kubrin(int argc, const char* const* argv, Timer::Clock clock = nullptr);
    // The session goes first, then the sender, the peer and the timer. The
    // worker pool stays unless teardown stopped it.
    ~Kubrin() override;

    // Pauses the threaded streaming and usage-report workers, waiting until
    // each has stopped taking work.
    void onAppSuspended() override;
    // Lets the workers that onAppSuspended paused run again.
    void onAppResumed() override;

    // Start-up of the host's form: the storage root, the terrain and item
    // atlases ("images/terrain.meta", "images/items.meta" through the
    // platform's asset reader), the world storage source over the storage
    // root, then _initStaticRegistries("Dedicated Server").
    void init() override;

    // One frame: beginFrame; the timer (at most 10 ticks; due ticks above
    // that are dropped); with a session and an active handler, the handler's
    // onFrame and then the peer's message pump into it; the due ticks; the
    // frame time; renderFrame; the main thread's share of the workers;
    // endFrame; and, when the level's storage reports corruption, a request
    // to leave the game that the next tick serves.
    void update() override;
    // The same frame with `ticks` ticks, whatever the timer says: for a host
    // that runs its world faster than the clock.
    void runFrame(int32_t ticks);

    // Leaves the running game, drops the storage source and the name, and
    // stops the worker pool. Once, before destruction.
    virtual void teardown();

    // With a session: a new game mode for the game type (see _createGameMode)
    // replaces the session's, and the server handler is given it. Nothing
    // without a session.
    virtual void setGameMode(int32_t gameType);
    virtual void beginFrame() {}
    // The client draws here, between ticks by the timer's partial tick.
    virtual void renderFrame(Timer& frameTimer) { (void)frameTimer; }
    virtual void endFrame() {}
    // One game tick: a pending leave request first; then the session's game
    // mode, its level's tick and the level's light updates.
    virtual void tick(int32_t tickIndex, int32_t lastTickIndex);
    // Disconnects the peer and ends the running game.
    virtual void leaveGame(bool flag);
    // The session's level is about to be destroyed: what only points at it
    // lets go first.
    virtual void onSessionLevelGoing(Level& level) { (void)level; }
    // The hook that registers chat commands; this system registers none.
    virtual void onSessionMapChanged(CommandRegistry& registry) { (void)registry; }
    virtual bool isServerVisible() const { return true; }
    virtual void displayClientMessage(const std::string& text) { (void)text; }
    // The local player: none on a host without a client.
    virtual Player* getLocalPlayer() { return nullptr; }
    // What sees the packets a hosting game sends to itself; none here.
    virtual std::unique_ptr<ClientNetworkHandler> createLocalPacketObserver();
    // What the network handlers show and ask of a client; a host without
    // one does nothing.
    // The local player is ready: the session's server handler, else its
    // client handler, hears it. On a host, the host's own player being
    // ready opens the game to logins when isServerVisible (closes it
    // otherwise).
    virtual void onLocalPlayerReady(Player& player);
    virtual void showDisconnectionScreen(const std::string& messageKey) { (void)messageKey; }
    virtual void clearChatMessages() {}
    // A chat line; the chat is shown.
    virtual void addChatMessage(const std::string& sender, const std::string& text) {
        (void)sender;
        (void)text;
    }
    virtual void addTranslatedMessage(const std::string& key, const std::vector<std::string>& parameters) {
        (void)key;
        (void)parameters;
    }
    virtual void showPopupNotice(const std::string& key) { (void)key; }
    virtual void showTipMessage(const std::string& text) { (void)text; }
    // The open screen, if any, hears that a container changed.
    virtual void onContainerChanged() {}
    // A player picked up an item entity: the client shows the item flying
    // to the player, `offset` from the player's position.
    virtual void showItemTaken(Level& level, ItemEntity& item, Player& player, const Vec3& offset) {
        (void)level;
        (void)item;
        (void)player;
        (void)offset;
    }
    // The host moved the game to another address: leave the level without
    // the start menu, show progress and join there. The caller's handler
    // may be gone when it returns.
    virtual void redirectTo(const std::string& host, int32_t port) {
        (void)host;
        (void)port;
    }
    // The next tick leaves the game.
    void requestLeave() { leaveRequested = true; }
    // Process-wide ones that do nothing, made on first use.
    virtual Vibration& getVibration();
    virtual SoundPlayer& getSoundPlayer();

    // A ServerSkinInfoData holding the byte.
    std::unique_ptr<SkinInfoData> createSkinInfoData(uint8_t value) override;

    // Sets the player name and the frame clock; fills the static registries
    // the first time it runs in the process (materials, tiles, biomes, tile
    // entity types).
    void _initStaticRegistries(const std::string& name);
    // The name set by _initStaticRegistries, else "wrong_name!".
    std::string getPlayerName() const;
    void setPlayerName(const std::string& name) { playerName = std::make_unique<std::string>(name); }
    // The session's level; null without one.
    Level* getLevel() const;

    // Opens the storage of the world `worldId` and, when it is ready, makes
    // its level (a ServerLevel named worldName; a creative world marked as
    // loaded in creative) into `level`, replacing what was there, and saves
    // its game data at once. The result is the storage's state (Unknown
    // when there is none), or the state the first save left with its cause;
    // unless it is Ok, `level` is left as it was.
    LevelStorageResult createLevel(const std::string& worldId, const std::string& worldName,
                                   const LevelSettings& settings, std::unique_ptr<Level>& level);
    // Hosts the level: the previous game goes, the peer hosts on the host
    // port for kMaxHostedPlayers (a failed start still serves the level
    // locally, see getHostingProblem), a ServerNetworkHandler serves the
    // level, and a new, empty command registry is handed to
    // onSessionMapChanged.
    void hostGame(std::unique_ptr<Level> level, std::unique_ptr<GameMode> gameMode);
    // The peer hosts again on the host port (with the punch-through
    // facilitator of the platform's setting) and the hosting problem is
    // brought up to date.
    void _hostPeer();
    // Why the hosting peer opened no socket, naming the port ("the game port
    // 19132 (UDP) is in use by another program"); empty while others can
    // join, and when no game is hosted.
    const std::string& getHostingProblem() const { return hostingProblem; }
    // The UDP port hosted games listen on and discovery looks for hosts on:
    // the one a test gave (setHostPort), else the platform's game port
    // setting (see gamePortFrom), else kHostPort. 0 is any free port, on
    // which nobody can look for the game: discovery then looks nowhere.
    int32_t getHostPort() const;
    // -1 takes a given port back.
    void setHostPort(int32_t port) { hostPort = port; }
    // The port a game port setting names: a whole number 0..65535 in
    // decimal; kHostPort when the setting is empty or names no such port
    // (logged).
    static int32_t gamePortFrom(const std::string& setting);
    // The platform's punch-through facilitator setting into the peer:
    // "host" or "host:port" (port kNatFacilitatorPort when not given); none
    // when unset, unreadable, or, under KUBRIN_LOOPBACK_ONLY, not a loopback
    // address.
    void applyNatFacilitatorSetting();
    // A session for joining a host, with that handler alone; the command
    // registry and the hosting flag stay.
    void setupClientGame(std::unique_ptr<NetEventCallback> clientHandler);
    // Installs the joined world's level in the joining session (there must
    // be one) and a new, empty command registry.
    void setLevel(std::unique_ptr<Level> level);
    // Deletes the session (after onSessionLevelGoing) and the command
    // registry.
    void _clearGameSession();
    // A CreativeMode for game type 1, else a SurvivalMode, over the packet
    // sender, the level and the null sound player and vibration; the local
    // player, when there is one, is told the game type. `level` may be null.
    std::unique_ptr<GameMode> _createGameMode(int32_t gameType, Level* level);

    GameSession* getSession() const { return session.get(); }
    CommandRegistry* getCommandRegistry() const { return commandRegistry.get(); }
    IRakNetInstance& getPeer() const { return *peer; }
    RakNetPacketSender& getPacketSender() const { return *packetSender; }
    LevelStorageSource* getLevelStorageSource() const { return levelStorageSource.get(); }
    const Timer& getTimer() const { return timer; }
    const std::string& getStorageRoot() const { return storageRoot; }
    bool isHosting() const { return hosting; }
    bool isLeaveRequested() const { return leaveRequested; }
    // Seconds between the two last frames.
    double getFrameDelta() const { return frameDelta; }

protected:
    // The client's start-up fills these in place of init.
    void setStorageRoot(std::string root) { storageRoot = std::move(root); }
    void setLevelStorageSource(std::unique_ptr<LevelStorageSource> source);
    void setHosting(bool value) { hosting = value; }
    // The client's lock over the update phase of the frame.
    std::mutex& getClientMutex() { return clientMutex; }

private:
    // update after the timer.
    void _frame(int32_t ticks);

    std::unique_ptr<std::string> playerName;
    std::unique_ptr<LevelStorageSource> levelStorageSource;
    bool hosting = false;
    // Not taken here; the client's.
    std::mutex clientMutex;
    std::string storageRoot;
    bool leaveRequested = false;
    std::unique_ptr<CommandRegistry> commandRegistry;
    double frameDelta = 0.0;
    double lastFrameTime = 0.0;
    std::unique_ptr<GameSession> session;
    Timer::Clock clock;
    Timer timer;
    std::unique_ptr<IRakNetInstance> peer;
    std::unique_ptr<RakNetPacketSender> packetSender;
    // -1 until a test gives a port.
    int32_t hostPort = -1;
    std::string hostingProblem;
};
