#pragma once

#include "Input/InputMode.h"

#include <cstdint>
#include <string>

class AbstractScreen;
class AppPlatform;
class Font;
class LocalPlayer;
class SkinRepository;
class TextureManager;

// Stand-in for the client object until the client core is built: only the
// members the user interface reads of it, set by whoever makes it. The real
// client derives from the game object and owns what is referenced here.
class KubrinClient {
public:
    KubrinClient(AppPlatform& platform, TextureManager& textures, Font& font);

    AppPlatform& getPlatform() const { return platform; }
    TextureManager& getTextures() const { return textures; }
    // The default font.
    Font& getFont() const { return font; }
    // The current screen, or null.
    AbstractScreen* getScreen() const { return screen; }
    void setScreen(AbstractScreen* current) { screen = current; }
    // Null while no game runs.
    LocalPlayer* getLocalPlayer() const { return localPlayer; }
    void setLocalPlayer(LocalPlayer* player) { localPlayer = player; }
    SkinRepository* getSkinRepository() const { return skins; }
    void setSkinRepository(SkinRepository* repository) { skins = repository; }
    // The current input mode of the input handler.
    InputMode getInputMode() const { return inputMode; }
    void setInputMode(InputMode mode) { inputMode = mode; }

    // Plays a UI sound without position. No sound engine exists yet: nothing
    // is played.
    void playUI(const std::string& soundName, float volume, float pitch);

    // Screen size in pixels.
    int32_t width = 854;
    int32_t height = 480;
    // Seconds the last frame took; set once per frame.
    double frameDuration = 0.0;
    // The last mouse position in pixels, as the mouse mapper recorded it.
    int32_t mouseX = 0;
    int32_t mouseY = 0;

private:
    AppPlatform& platform;
    TextureManager& textures;
    Font& font;
    AbstractScreen* screen = nullptr;
    LocalPlayer* localPlayer = nullptr;
    SkinRepository* skins = nullptr;
    InputMode inputMode = InputMode::MouseAndKeyboard;
};
