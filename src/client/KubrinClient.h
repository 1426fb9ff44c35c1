#pragma once

#include <cstdint>
#include <memory>
#include <string>

class AbstractScreen;
class AppPlatform;
class ExternalServerFile;
class Font;
class Gui;
class KubrinInputHandler;
class LocalPlayer;
class Options;
class ScreenChooser;
class TextureManager;
struct LevelSettings;
namespace Social {
class MultiplayerService;
}

// The client object: everything that is shown, heard or touched on top of
// the running game.
//
// Stand-in until the client core exists: the members and operations the
// widgets use. The client's start-up will make the texture manager and the
// default font; here the owner hands them in. Starting and joining games
// and playing sounds do nothing yet, and answer as the client does while
// nothing is ready.
//
// Frame thread only.
class KubrinClient {
public:
    KubrinClient(AppPlatform& platform, TextureManager& textures, Font& font);
    virtual ~KubrinClient();
    KubrinClient(const KubrinClient&) = delete;
    KubrinClient& operator=(const KubrinClient&) = delete;

    AppPlatform* getPlatform() const { return platform; }
    Options& getOptions() const { return *options; }
    KubrinInputHandler* getInputHandler() const { return inputHandler.get(); }
    TextureManager& getTextures() const { return textures; }
    Font& getFont() const { return font; }
    Gui& getGui() const { return *gui; }
    ScreenChooser& getScreenChooser() const { return *screenChooser; }
    // Stand-in: the client makes its chooser at start-up.
    void setScreenChooser(std::unique_ptr<ScreenChooser> chooser);
    ExternalServerFile& getExternalServerFile() const { return *externalServers; }
    Social::MultiplayerService& getMultiplayerService() const { return *multiplayerService; }

    // Null when no screen is open.
    AbstractScreen* getScreen() const { return screen.get(); }
    // Replaces the screen at once and initialises a new one with the GUI
    // size (pixels x the inverse GUI scale, truncated).
    void setScreen(std::shared_ptr<AbstractScreen> newScreen);

    // Null while no game runs.
    LocalPlayer* getLocalPlayer() const { return localPlayer; }
    // Stand-in: the client makes and owns the local player of a game.
    void setLocalPlayer(LocalPlayer* player) { localPlayer = player; }

    // Plays the sound event without position.
    virtual void playUI(const std::string& name, float volume, float pitch);
    // Connects to a host; false, doing nothing, while discovery or the
    // client's network handler is not ready.
    virtual bool joinMultiplayer(const std::string& address, int32_t port);
    // Through NAT punch-through to the host of that identifier; true also
    // when it fails to start.
    virtual bool joinMultiplayerViaNAT(const std::string& address, int32_t port, const std::string& hostId);
    // Loads or creates the local world.
    virtual void startGame(const std::string& folderId, const std::string& worldName,
                           const LevelSettings& settings);

    // The screen in pixels.
    int32_t width = 854;
    int32_t height = 480;
    // The on-screen keyboard's height in pixels while it is shown.
    int32_t keyboardHeight = 0;

private:
    AppPlatform* platform;
    TextureManager& textures;
    Font& font;
    std::unique_ptr<Options> options;
    std::unique_ptr<KubrinInputHandler> inputHandler;
    std::unique_ptr<Gui> gui;
    std::unique_ptr<ScreenChooser> screenChooser;
    std::unique_ptr<ExternalServerFile> externalServers;
    std::unique_ptr<Social::MultiplayerService> multiplayerService;
    std::shared_ptr<AbstractScreen> screen;
    LocalPlayer* localPlayer = nullptr;
};
