#pragma once

#include "client/gui/screens/ScreenChooser.h"
#include "client/online/LocalProfile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AppPlatform;
class Font;
class GameRenderer;
class Gui;
class KubrinClient;
class KubrinInputHandler;
class Level;
class LevelRenderer;
class MobEffectsLayout;
class MusicManager;
class Options;
class ParticleEngine;
class SkinRepository;
class SnoopClient;
class SoundEngine;
class TextureManager;
namespace Social {
class MultiplayerService;
class UserManager;
namespace Telemetry {
class EventManager;
}
} // namespace Social

// What the client's start-up makes and loads, one operation per subsystem
// or process-wide step, in the order the start-up calls them. The client
// keeps the order and the wiring; this makes the pieces, so that tests can
// put recording doubles in their place. Frame thread only.
class ClientFactory {
public:
    virtual ~ClientFactory() = default;

    // The render engine's singletons, each only when missing: the constant
    // buffer layouts from "shaders/uniforms.json", the constant buffers, the
    // device; with a GL device, every constant buffer on its context.
    virtual void initRenderEngine(AppPlatform* platform);
    // The terrain ("images/terrain.meta", atlas 0) and item
    // ("images/items.meta", atlas 1) atlases for the tiles and items.
    virtual void loadAtlases(AppPlatform* platform);
    // Null without a platform.
    virtual std::unique_ptr<TextureManager> makeTextureManager(Options& options, AppPlatform* platform);
    virtual std::unique_ptr<SkinRepository> makeSkinRepository(Options& options, TextureManager* textures,
                                                               const std::string& customSkinPath,
                                                               uint64_t clientId);
    // Over the offline kit, signing in the profile that `profile` reads.
    virtual std::unique_ptr<Social::UserManager> makeUserManager(Social::LocalProfile::Source profile);
    virtual std::unique_ptr<Social::MultiplayerService> makeMultiplayerService(Social::UserManager& users);
    virtual std::unique_ptr<Social::Telemetry::EventManager> makeEventManager(Social::UserManager& users);
    // The animated atlas pictures and the dynamic textures.
    virtual void makeTickingTextures(TextureManager* textures);
    // The custom skin's texture when the repository accepts its image.
    virtual void loadCustomSkin(TextureManager* textures, const SkinRepository& skins,
                                const std::string& path);
    // "startup.images", "background.images", "ingame.images", in order;
    // `onInGameLoaded` when the last has loaded.
    virtual void loadImageLists(TextureManager* textures, std::function<void()> onInGameLoaded);
    // The opaque rectangles of every tile's sprite in the terrain atlas
    // image, cut on a streaming worker (at once without one).
    virtual void startSpriteRectangleJob(TextureManager* textures);
    // "ui/_ui_defs.json".
    virtual void loadUIDefinitions(AppPlatform* platform);
    // "materials/common.json", then "materials/fancy.json" or
    // "materials/sad.json".
    virtual void loadMaterials(bool fancyGraphics);
    virtual std::unique_ptr<Gui> makeGui(KubrinClient& client);
    virtual std::unique_ptr<MobEffectsLayout> makeMobEffectsLayout(KubrinClient& client);
    // Null without textures.
    virtual std::unique_ptr<Font> makeFont(const std::string& textureName, TextureManager* textures);
    virtual std::unique_ptr<ScreenChooser>
    makeScreenChooser(KubrinClient& client, ScreenChooser::SetScreen setScreen, bool dataDrivenScreens);
    virtual std::unique_ptr<LevelRenderer> makeLevelRenderer(KubrinClient& client);
    virtual std::unique_ptr<GameRenderer> makeGameRenderer(KubrinClient& client);
    virtual std::unique_ptr<ParticleEngine> makeParticleEngine(Options& options, Level* level,
                                                               TextureManager* textures,
                                                               LevelRenderer& levelRenderer);
    virtual std::unique_ptr<KubrinInputHandler> makeInputHandler(KubrinClient& client);
    virtual std::unique_ptr<SoundEngine> makeSoundEngine(Options& options);
    virtual std::unique_ptr<MusicManager> makeMusicManager(SoundEngine& sounds, uint32_t seed);
    virtual std::unique_ptr<SnoopClient> makeSnoopClient();

    // Teardown: the constant buffers and their groups.
    virtual void releaseConstantBuffers();
    // Destruction: the constant-buffer layouts, then (after teardown) the
    // device.
    virtual void releaseConstantBufferLayouts();
    virtual void releaseRenderDevice();
};
