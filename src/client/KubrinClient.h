#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/UUID.h"
#include "Core/Math/Vec3.h"
#include "Input/InputMode.h"
#include "client/Config.h"
#include "game/Kubrin.h"
#include "game/Vibration.h"
#include "world/level/ChangeDimensionRequest.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AbstractScreen;
class ClientFactory;
class Dimension;
class Entity;
class ExternalServerFile;
class Font;
class GameRenderer;
class Gui;
class KubrinInputHandler;
class LevelRenderer;
class MobEffectsLayout;
class MusicManager;
class Options;
class ParticleEngine;
class PeriodicSaver;
class PlayerSkinTextures;
class ScreenChooser;
class SkinRepository;
class SnoopClient;
class SoundEngine;
class TextureManager;
class UISoundPlayer;
struct LevelSettings;
struct WorldSummary;
namespace Social {
struct MPGame;
class MultiplayerService;
class UserManager;
namespace Telemetry {
class EventManager;
}
} // namespace Social

// The client object: the game object with everything that is shown, heard
// or touched on top of the running game. It opens the frame (queued back
// presses, the client lock), ticks what is shown once per due game tick,
// renders with the partial tick, chooses the music and closes the frame; it
// shows at most one screen and follows the size of its drawing surface.
//
// Lifetime: construct, init once, update once per frame, then destroy
// (which tears down). Everything runs on the user-interface thread.
class KubrinClient : public Kubrin, public Vibration, public DimensionChangeHooks {
public:
    // Seconds of the process clock; the frame timer's and the input time's.
    // `factory` makes the subsystems (the standard one when null).
    KubrinClient(int argc, const char* const* argv, std::unique_ptr<ClientFactory> factory = nullptr,
                 Timer::Clock clock = nullptr);
    ~KubrinClient() override;

    // The whole start-up, in its fixed order. Once, before the first frame.
    void init() override;
    // Releases what must go before the game object and its registries.
    // Once; the destructor calls it when nobody did.
    void teardown() override;

    // Delivers the queued back presses (the screen read anew for each), then
    // takes the client lock.
    void beginFrame() override;
    void tick(int32_t tickIndex, int32_t lastTickIndex) override;
    // Releases the client lock, renders, chooses the music, updates sound.
    void renderFrame(Timer& frameTimer) override;
    // Restarts a hosting peer that lost its host; carries the hosted world's
    // periodic save a slice further.
    void endFrame() override;
    // The hosted world's periodic save is under way.
    bool isSaving() const;
    // Begins the hosted world's periodic save now.
    void beginSave();

    // One press of the menu-cancel button that a screen saw; delivered at
    // the start of the next frame.
    void requestBack() { backPresses.push_back(true); }
    size_t getQueuedBackPresses() const { return backPresses.size(); }
    // A look (in the held mouse's units) made after a back press and before
    // it is delivered: it turns the view if that press closes the screen.
    void addLookWhileClosing(float dx, float dy) {
        closingLookX += dx;
        closingLookY += dy;
    }
    // The app's back action; true when handled.
    bool handleBack(bool isDown) override;
    // The skin record of a new player: the client's kind, with a texture.
    std::unique_ptr<SkinInfoData> createSkinInfoData(uint8_t value) override;

    // Replaces the current screen (none closes it); the client owns it. A
    // change asked for while the current screen ticks or reads its input is
    // applied right after that call.
    void setScreen(std::shared_ptr<AbstractScreen> screen);
    AbstractScreen* getScreen() const { return screen.get(); }
    // Kept alive by the caller over calls that may replace it.
    std::shared_ptr<AbstractScreen> shareScreen() const { return screen; }
    // A 0 width or height is 240 or 140; a scale of 0 (or NaN) follows the
    // width and the display's density.
    void setSize(int32_t width, int32_t height, float scale) override;
    // The GUI scale a surface `width` pixels wide and `pixelsPerMm` dense
    // gets without an explicit scale.
    static float computeGuiScale(int32_t width, float pixelsPerMm);
    Config makeConfig();
    // Touch scale, the layout record to the HUD and the input handler, and
    // the mob-effects layout.
    void updateConfig();

    // Also brings the movement input to rest.
    void releaseMouse();
    void onPointerReleased();
    void onInputModeChanged(InputMode mode);

    // The game actions of the input handler (KubrinClient_actions.cpp). The
    // screen-opening ones do nothing while a screen is open; the chat line
    // of the command console starts with "/"; the effects list opens only
    // while the player has an effect.
    void openChatScreen();
    void openCommandScreen();
    void openMobEffectsScreen();
    // Hot-bar entry n - 1, for 1 <= n <= the HUD's slot count, when a player
    // exists and the screen (if any) allows hot-bar selection.
    void selectHotbarSlot(int32_t n);
    // The selected entry moves by `delta`, around the HUD's slot count.
    void scrollHotbar(int32_t delta);
    // Survival only: one item of the selected stack, with the pop sound.
    void dropSelectedItem();
    // Every stack from slot 9 on, whole; the hot-bar entries stay.
    void dropAllItems();
    // A build action's press: stores `first` and applies it, then stores
    // `held` (kept applied each tick) when the action goes on.
    void startBuildAction(int32_t first, int32_t held);
    // Destroy or interact, or nothing while moving with a bow or food.
    void destroyOrInteract();
    // A build action's release: the item in use is let go and the stored
    // intention cleared.
    void stopBuildAction();
    // Applies the intention flags (1 build held, 2 destroy held, 4 start
    // destroying, 8 attack, 16 interact or use, 32 start building) to what
    // the player aims at; true when the held form is to follow.
    virtual bool handleBuildAction(int32_t intention);
    // Replaces the stored intention.
    void _setBuildActionIntention(int32_t flags) { buildActionIntention = flags; }
    // Once per input tick: retries an unheld intention, then continues or
    // stops the destroying or building that is held.
    virtual void _tickBuildActions();
    // None after a release.
    std::optional<int32_t> getBuildActionIntention() const { return buildActionIntention; }
    // The next smaller / larger allowed render distance, listeners told,
    // not saved; nothing at the ends of the list.
    void decreaseRenderDistance();
    void increaseRenderDistance();
    // Sends the spawn point one below the player's position.
    void setSpawnAtPlayer();
    // The position with each coordinate truncated toward zero, y lowered by 1.
    static TilePos spawnPointBelow(const Vec3& position);
    // Stops the day cycle at the current time, or runs it on from there.
    void toggleDayCycle();
    bool isTouchMode() const;
    // The same: the current input mode is Touch.
    bool isTouchInput() const { return isTouchMode(); }
    void setTextboxText(const std::string& text) override;

    // Leaves the running game: the input goes back to walking, the
    // renderers leave the level (with `showStartMenu` the start menu opens),
    // the peer disconnects and the game object leaves its session
    // (KubrinClient_games.cpp, as the other start, join and host functions).
    void leaveGame(bool showStartMenu) override;
    // The data-driven views: the definition's control tree under a new
    // controller over a new model; null when the definition yields no tree
    // (or there is no input handler yet).
    std::shared_ptr<AbstractScreen> createInventoryScreenView(UISoundPlayer& sounds, const std::string& name);
    std::shared_ptr<AbstractScreen> createPlayScreenView(UISoundPlayer& sounds, const std::string& name);
    std::shared_ptr<AbstractScreen> createStartMenuScreenView(UISoundPlayer& sounds, const std::string& name);
    std::shared_ptr<AbstractScreen> createSignInScreenView(UISoundPlayer& sounds, const std::string& name);

    // Loads or creates the local world and hosts it: the world-load task
    // runs under a progress screen (kind 1). A world that cannot be opened
    // shows the disconnection screen with the quoted world name and the
    // error's key.
    virtual void startGame(const std::string& folderId, const std::string& worldName,
                           const LevelSettings& settings);
    // The world-load task of startGame. A world whose open told of
    // repairs keeps that for showWorldNotice.
    void _loadWorld(const std::string& folderId, const std::string& worldName, const LevelSettings& settings);
    // Once the world in play is ready: what repairs of its files lost, on a
    // message screen whose OK goes back to the game, and only then is the
    // world's report of it cleared. False when there is nothing to show.
    bool showWorldNotice();
    // Allows one connection attempt: pings for hosts on the platform's
    // broadcast addresses (or the local ones) and sets up a joining session.
    void startMultiplayerDiscovery();
    bool isJoinAllowed() const { return joinAllowed; }
    // "options.servervisible".
    bool isServerVisible() const override;
    // The local player: the session's handler hears it, then a host takes
    // logins while "options.servervisible" is on and refuses them
    // otherwise. Another player on a host: it has joined.
    void onLocalPlayerReady(Player& player) override;
    // The camera entity, the particles' (emptied), the game renderer's
    // (its light for the dimension) and the level renderer's level.
    void _setLevelOnRenderers(Level* level, Dimension* dimension, Entity* cameraEntity);
    // The local player's change of dimension: the level renderer lets go of
    // the old dimension and takes the new one with the player's region.
    void onPlayerLeftDimension(Player& player) override;
    void onPlayerEnteredDimension(Player& player) override;
    // An invitation received through the app's activation; the tick follows
    // it while a user is signed in.
    void setInvitationHandle(const std::string& handle) { invitationHandle = handle; }
    const std::string& getInvitationHandle() const { return invitationHandle; }
    // One step of following the invitation per tick: a joining session
    // first (leaving a running game), then the multiplayer service's join,
    // whose answer joins the host through NAT or shows why not.
    void joinInvitedGame();
    void _onInvitationAnswer(bool success, const Social::MPGame& game);
    Entity* getCameraEntity() const { return cameraEntity; }
    // The world played last (the first of equals); null for none.
    static const WorldSummary* newestWorld(const std::vector<WorldSummary>& worlds);
    // The music entry for what is played now.
    std::string chooseMusic() const;

    // The game object's game mode change, then the layout record to the
    // input handler.
    void setGameMode(int32_t gameType) override;
    // The host's copy of what it sends: a client handler over the packet
    // sender and the current level.
    std::unique_ptr<ClientNetworkHandler> createLocalPacketObserver() override;

    Player* getLocalPlayer() override { return localPlayer; }
    // A local player without a game of its own (tests); null takes it back.
    void setLocalPlayer(Player* player) { localPlayer = player; }
    Vibration& getVibration() override { return *this; }
    SoundPlayer& getSoundPlayer() override;
    void displayClientMessage(const std::string& text) override;
    // The network handlers' hooks, to the screen chooser and the HUD.
    void showDisconnectionScreen(const std::string& messageKey) override;
    void clearChatMessages() override;
    void addChatMessage(const std::string& sender, const std::string& text) override;
    void addTranslatedMessage(const std::string& key, const std::vector<std::string>& parameters) override;
    void showPopupNotice(const std::string& key) override;
    void showTipMessage(const std::string& text) override;
    // Leaves the game (no start menu), shows progress kind 0, and joins the
    // host at the address.
    // The renderers, the camera and the local player let go of a level
    // that goes with its session.
    void onSessionLevelGoing(Level& level) override;
    void redirectTo(const std::string& host, int32_t port) override;
    // Installs the joined world with its local player: the player becomes
    // the client's, the level adds it, it is reset for respawn (not fully),
    // the renderers follow it, and the game session takes the level.
    void startJoinedGame(std::unique_ptr<Level> level, std::unique_ptr<Player> player);
    // The current screen hears that a container changed.
    void onContainerChanged() override;
    void showItemTaken(Level& level, ItemEntity& item, Player& player, const Vec3& offset) override;
    // The platforms this runs on have no motor: nothing, whatever
    // "options.destroyvibration" says.
    void vibrate(int32_t milliseconds) override { (void)milliseconds; }

    // The platform's events (KubrinClient_platform.cpp). Suspension lets go
    // of the textures and stops drawing; resumption reloads them and draws
    // again; a hidden window stops drawing unless the on-screen keyboard
    // shows, and releases the mouse.
    void onLowMemory() override;
    void onAppSuspended() override;
    void onAppResumed() override;
    void onAppFocusLost() override;
    void onAppFocusGained() override;

    void muteAudio() override;
    void unmuteAudio() override;
    // Plays the sound event without position.
    virtual void playUI(const std::string& name, float volume, float pitch);
    // The one connection attempt that startMultiplayerDiscovery allowed:
    // false without it (or without a joining session); otherwise whether
    // the connection started.
    virtual bool joinMultiplayer(const std::string& address, int32_t port);
    // The same through NAT punch-through to the host of that identifier,
    // "address|port" the fallback; false without an allowed attempt.
    virtual bool joinMultiplayerViaNAT(const std::string& address, int32_t port, const std::string& hostId);

    Options& getOptions() const { return *options; }
    Options* findOptions() const { return options.get(); }
    TextureManager* getTextures() const { return textures.get(); }
    Font* getFont() const { return font.get(); }
    // The second face ("font/ascii_runes.png").
    Font* getAlternativeFont() const { return alternativeFont.get(); }
    Gui* getGui() const { return gui.get(); }
    MobEffectsLayout* getMobEffectsLayout() const { return mobEffectsLayout.get(); }
    ScreenChooser* getScreenChooser() const { return screenChooser.get(); }
    KubrinInputHandler* getInputHandler() const { return inputHandler.get(); }
    LevelRenderer* getLevelRenderer() const { return levelRenderer.get(); }
    GameRenderer* getGameRenderer() const { return gameRenderer.get(); }
    ParticleEngine* getParticleEngine() const { return particleEngine.get(); }
    SoundEngine* getSoundEngine() const { return soundEngine.get(); }
    MusicManager* getMusicManager() const { return musicManager.get(); }
    SkinRepository* getSkinRepository() const { return skins.get(); }
    ExternalServerFile* getExternalServerFile() const { return externalServers.get(); }
    Social::UserManager* getUserManager() const { return userManager.get(); }
    // The telemetry event manager; its local player records with it.
    Social::Telemetry::EventManager* getEventManager() const { return eventManager.get(); }
    Social::MultiplayerService* getMultiplayerService() const { return multiplayerService.get(); }
    SnoopClient* getSnoopClient() const { return snoopClient.get(); }
    uint64_t getClientId() const { return clientId; }
    const UUID& getClientUUID() const { return clientUUID; }
    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }
    // The input handler's current input mode; mouse and keyboard without one.
    InputMode getInputMode() const;
    // Seconds of the client's clock (the process clock unless made with
    // another); screens time their input with it.
    double getTimeS() const { return processClock(); }
    // Seconds between the starts of the last two frames; 0 before the second.
    double getFrameDuration() const { return frameDuration; }
    // The last mouse position in pixels.
    int32_t getMouseX() const { return mouseX; }
    int32_t getMouseY() const { return mouseY; }
    // The input handler's pointer-location handler records it here.
    void setMousePosition(int32_t x, int32_t y) {
        mouseX = x;
        mouseY = y;
    }
    // The on-screen keyboard's height in pixels while it is shown, else 0.
    int32_t getKeyboardHeight() const { return keyboardHeight; }
    void setKeyboardHeight(int32_t pixels) { keyboardHeight = pixels; }
    float getTouchScale() const { return touchScale; }
    bool isMouseGrabbed() const { return mouseGrabbed; }
    bool isRenderAllowed() const { return renderAllowed; }
    void setRenderAllowed(bool allowed) { renderAllowed = allowed; }
    bool areTexturesWarmed() const { return texturesWarmed; }
    // Cleared on resume: the textures are reloaded then.
    void setTexturesWarmed(bool warmed) { texturesWarmed = warmed; }
    int32_t getMissTime() const { return missTime; }
    void setMissTime(int32_t ticks) { missTime = ticks; }
    int32_t getLastInputTime() const { return lastInputTime; }
    // The running tick's place among its frame's ticks: 0 for the first; the
    // later ones catch up on time that passed before the frame's input was
    // read.
    int32_t getTickInFrame() const { return tickInFrame; }
    bool isTornDown() const { return tornDown; }

    // The folder under the platform's storage path that holds the client's
    // files.
    static constexpr const char* kStorageFolder = "/games/com.lumeno/kubrinmobi";
    // The local profile's file in that folder (Social::LocalProfile).
    static constexpr const char* kProfileFile = "profile.txt";
    static constexpr int32_t kTextureWarmUpTicks = 40;
    // The periodic save's share of a frame.
    static constexpr double kSaveSliceS = 0.003;

protected:
    // The input step of the tick.
    void _tickInput();
    // One tick of the animated textures; `upload` copies them into the atlas.
    virtual void _tickTextures(bool upload);
    // The build actions of the local player; with the input layer.
    // The option listeners, with the client as their owner
    // (KubrinClient_platform.cpp, as the platform events).
    virtual void registerOptionListeners();
    // The start report: a usage-report client over "/snooper", the first
    // launch and hardware reports when due, then "StartClient".
    void _sendStartReport();
    void _sendHardwareReport();
    // Hosts the level again on a peer that lost its host: the remote
    // players go, the local player stays and is announced again.
    virtual void _restartHosting();
    // The renderers and the particles leave the level; the local player and
    // the camera entity are forgotten.
    void _onLeaveLevel(bool showStartMenu);
    // The user manager's callbacks. Signed in: the profile's name becomes
    // the player's name, which the options keep from edits while signed in,
    // and the screen refreshes. Signed out (and not back in silently): the
    // game is left and the sign-in screen opens.
    void _onSignedIn();
    void _onSignedOut();
    // A screen change stored while the current screen ran.
    void _applyPendingScreen();
    // The level's load notices, on the chat.
    void _tellLoadNotices(Level& level);

private:
    void _initClientId();
    void _chooseFirstScreen();
    void _forgetInDispatchers();

    std::unique_ptr<ClientFactory> factory;
    Timer::Clock processClock;

    // In the order the start-up table lists them; destroyed in reverse.
    std::unique_ptr<ScreenChooser> screenChooser;
    std::vector<bool> backPresses;
    float closingLookX = 0.0f;
    float closingLookY = 0.0f;
    int32_t width = 1;
    int32_t height = 1;
    int32_t keyboardHeight = 0;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    double frameStart = -1.0;
    double frameDuration = 0.0;
    std::unique_ptr<LevelRenderer> levelRenderer;
    std::unique_ptr<GameRenderer> gameRenderer;
    std::unique_ptr<ParticleEngine> particleEngine;
    std::unique_ptr<ExternalServerFile> externalServers;
    std::unique_ptr<TextureManager> textures;
    // The players' skin textures; goes before the texture manager.
    std::unique_ptr<PlayerSkinTextures> playerSkins;
    std::unique_ptr<Font> font;
    std::unique_ptr<Font> alternativeFont;
    std::shared_ptr<AbstractScreen> screen;
    bool mouseGrabbed = false;
    // The name option's modify condition is registered once, at the first
    // sign-in under a name.
    bool nameHeldBySignIn = false;
    // The pointer-ready flag; the platform keeps none.
    bool pointerReady = false;
    Player* localPlayer = nullptr;
    Entity* cameraEntity = nullptr;
    // Set by startMultiplayerDiscovery; one connection attempt clears it.
    bool joinAllowed = false;
    std::string invitationHandle;
    // The message of showWorldNotice and the folder of its world's report.
    std::string worldNotice;
    std::string worldNoticeFolder;
    // The hosted world's periodic save, every Level::kAutosaveIntervalS, a
    // slice after each frame (endFrame).
    std::unique_ptr<PeriodicSaver> periodicSaver;
    std::unique_ptr<KubrinInputHandler> inputHandler;
    std::unique_ptr<Gui> gui;
    std::unique_ptr<Options> options;
    std::unique_ptr<SoundEngine> soundEngine;
    std::unique_ptr<MusicManager> musicManager;
    std::unique_ptr<SnoopClient> snoopClient;
    std::unique_ptr<MobEffectsLayout> mobEffectsLayout;
    std::unique_ptr<SkinRepository> skins;
    std::unique_ptr<Social::UserManager> userManager;
    std::unique_ptr<Social::MultiplayerService> multiplayerService;
    bool renderAllowed = true;
    int32_t missTime = 0;
    bool screenTicking = false;
    bool pendingScreenSet = false;
    std::shared_ptr<AbstractScreen> pendingScreen;
    float touchScale = 1.0f;
    float invTouchScale = 1.0f;
    bool texturesWarmed = false;
    uint64_t clientId = 0;
    UUID clientUUID;
    int32_t lastInputTime = 0;
    int32_t tickInFrame = 0;
    std::unique_ptr<Social::Telemetry::EventManager> eventManager;
    std::optional<int32_t> buildActionIntention;
    // Process milliseconds of the last item use (the repeat guard).
    int32_t lastUseTime = INT32_MIN / 2;

    bool initialised = false;
    bool tornDown = false;
};
