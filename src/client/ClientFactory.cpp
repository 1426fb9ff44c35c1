/*
 * Constructs the client's subsystems, loads the assets they share and takes the rendering
 * singletons down again. Many operations simply build an object for the caller to own, while the
 * loading ones fill process-wide state such as the tile and item atlases, the two material groups,
 * the UI definitions and the sprite rectangle cache. That makes the order of calls matter: the
 * atlases must be set before the ticking textures are cut from them. On the way out the constant
 * buffers go before the render device whose context they were made on.
 */
#include "client/ClientFactory.h"

#include "Audio/OpenAL/SoundSystemOpenAL.h"
#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/TextureAtlas.h"
#include "Core/Resources/TextureData.h"
#include "Core/Threading/BackgroundWorker.h"
#include "Core/Threading/WorkerPool.h"
#include "Renderer/ConstantBufferMetaDataManager.h"
#include "Renderer/GlobalConstantBufferManager.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/QuadIndexBuffer.h"
#include "Renderer/RenderDevice.h"
#include "Renderer/ShaderGroup.h"
#include "client/SkinRepository.h"
#include "client/gui/Font.h"
#include "client/gui/Gui.h"
#include "client/gui/MobEffectsLayout.h"
#include "client/gui/controls/UIDefRepository.h"
#include "client/input/KubrinInputHandler.h"
#include "client/online/SnoopClient.h"
#include "client/online/UserManager.h"
#include "client/particle/ParticleEngine.h"
#include "client/renderer/GameRenderer.h"
#include "client/renderer/LevelRenderer.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/PortalTexture.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/texture/TextureResource.h"
#include "client/renderer/texture/TickingTexture.h"
#include "client/renderer/tile/SpriteRectangleCache.h"
#include "client/sound/MusicManager.h"
#include "client/sound/SoundEngine.h"
#include "network/MultiplayerService.h"
#include "world/entity/player/EventManager.h"
#include "world/entity/player/LocalEventLog.h"
#include "world/item/Item.h"
#include "world/level/tile/Tile.h"

void ClientFactory::initRenderEngine(AppPlatform* platform) {
    using namespace zge;
    // The layouts allocate their containers in the buffer manager as they
    // load, so the manager comes first.
    if (!GlobalConstantBufferManager::hasInstance()) {
        GlobalConstantBufferManager::setInstance(std::make_unique<GlobalConstantBufferManager>());
    }
    if (!ConstantBufferMetaDataManager::hasInstance()) {
        // The JSON is read only when the manager has just been made, so a second client in the
        // same process reuses the layouts already loaded. Without a platform the manager is still
        // installed, but nothing is loaded into it here.
        ConstantBufferMetaDataManager::setInstance(std::make_unique<ConstantBufferMetaDataManager>());
        if (platform != nullptr) {
            ConstantBufferMetaDataManager::getInstance()->loadJsonFile(
                platform->readAssetFile("shaders/uniforms.json"));
        }
    }
    // Remembered before the instance is made, since hasInstance() would answer true afterwards. It
    // decides below whether the buffers still have to be created on the GL context; a call that
    // finds them already there leaves them alone.
    const bool madeBuffers = !GlobalConstantBuffers::hasInstance();
    if (madeBuffers) {
        GlobalConstantBuffers::setInstance(std::make_unique<GlobalConstantBuffers>());
    }
    if (!RenderDevice::hasInstance()) {
        RenderDevice::setInstance(std::make_unique<RenderDevice>());
    }
    // The device object exists even without GL, but its context is asked for only when GL is
    // available. A run without GL thus gets all the singletons and no buffers on a context.
    if (madeBuffers && RenderDevice::isGLAvailable()) {
        if (RenderContextGL* context = RenderDevice::getInstance()->getRenderContext()) {
            GlobalConstantBufferManager::getInstance()->createConstantBuffers(*context);
            GlobalConstantBuffers::getInstance()->init();
        }
    }
}

void ClientFactory::loadAtlases(AppPlatform* platform) {
    auto terrain = std::make_shared<TextureAtlas>("images/terrain.meta", 0);
    auto items = std::make_shared<TextureAtlas>("images/items.meta", 1);
    // The load results are dropped on purpose of the casts: a meta file that fails to load does
    // not stop the start-up, and the atlases are handed to the tiles and items either way.
    if (platform != nullptr) {
        (void)terrain->loadMetaFile(*platform);
        (void)items->loadMetaFile(*platform);
    }
    Tile::setTextureAtlas(terrain);
    Item::setTextureAtlas(items);
}

std::unique_ptr<TextureManager> ClientFactory::makeTextureManager(Options& /*options*/,
                                                                  AppPlatform* platform) {
    return platform != nullptr ? std::make_unique<TextureManager>(*platform) : nullptr;
}

std::unique_ptr<SkinRepository> ClientFactory::makeSkinRepository(Options& options, TextureManager* textures,
                                                                  const std::string& customSkinPath,
                                                                  uint64_t clientId) {
    return std::make_unique<SkinRepository>(options, textures, customSkinPath, clientId);
}

std::unique_ptr<Social::UserManager> ClientFactory::makeUserManager(Social::LocalProfile::Source profile) {
    return std::make_unique<Social::UserManager>(std::move(profile));
}

std::unique_ptr<Social::MultiplayerService>
ClientFactory::makeMultiplayerService(Social::UserManager& users) {
    // The callback holds the user manager by reference, so the manager has to outlive the service.
    // The client's teardown resets them in that order.
    return std::make_unique<Social::MultiplayerService>(
        [&users](const std::string& presence) { users.setPresence(presence); });
}

std::unique_ptr<Social::Telemetry::EventManager> ClientFactory::makeEventManager(Social::UserManager& users) {
    // The log gets a question to ask, not an answer: isSignedIn() is evaluated whenever the log
    // calls the function, so later sign-ins and sign-outs are seen. The captured reference
    // requires the user manager to outlive the event manager.
    return std::make_unique<Social::Telemetry::EventManager>(
        std::make_unique<Social::Telemetry::LocalEventLog>([&users] { return users.isSignedIn(); }));
}

void ClientFactory::makeTickingTextures(TextureManager* textures) {
    if (textures == nullptr) {
        return;
    }
    textures->createDynamicTextures();
    // Takes ownership of one texture, ticks it once and passes it on, so it has had its first step
    // before it enters the manager's list. A null pointer, which TickingTexture::create may
    // return, is skipped.
    const auto add = [textures](std::unique_ptr<TickingTexture> texture) {
        if (texture != nullptr) {
            texture->tick();
            textures->addTickingTexture(std::move(texture));
        }
    };
    if (Tile::textureAtlas != nullptr) {
        // Tries the five types 0 to 4 against the terrain atlas. The atlas comes from loadAtlases,
        // so that has to run first.
        for (int32_t type = 0; type <= 4; ++type) {
            add(TickingTexture::create(type, *Tile::textureAtlas));
        }
    }
    // Built from a picture of its own and not from the atlas, so it is added even when there is no
    // terrain atlas.
    add(std::make_unique<PortalTexture>(textures->getTextureData("portal.png")));
}

void ClientFactory::loadCustomSkin(TextureManager* textures, const SkinRepository& skins,
                                   const std::string& path) {
    // The image is checked before it is loaded, so a file the repository rejects never reaches the
    // texture manager. Nothing is reported in that case.
    if (textures != nullptr && skins.isValidSkinImage(path)) {
        textures->loadTexture(path, false);
    }
}

void ClientFactory::loadImageLists(TextureManager* textures, std::function<void()> onInGameLoaded) {
    // Without a texture manager the callback is not called either, so whatever the caller hung on
    // the end of loading does not start.
    if (textures == nullptr) {
        return;
    }
    textures->loadTextureList("startup.images");
    textures->loadTextureList("background.images");
    // Only this last list carries the callback; the two before it are requested without one.
    textures->loadTextureList("ingame.images", std::move(onInGameLoaded));
}

void ClientFactory::startSpriteRectangleJob(TextureManager* textures) {
    if (textures == nullptr) {
        return;
    }
    // A copy: the manager may reload its images while the job runs.
    auto atlas = std::make_shared<const TextureData>(textures->getTextureData(TextureManager::kTerrainAtlas));
    // The job holds the image through a shared pointer taken by value. The pixels stay alive until
    // the last copy of the job is gone, and copying or moving the job does not copy them again.
    BackgroundTask::Job job = [atlas] {
        std::vector<SpriteSource> sources;
        for (const Tile* tile : Tile::tiles) {
            // The tile table has empty slots, which are skipped.
            if (tile != nullptr) {
                std::vector<SpriteSource> own = tile->getSpriteSources();
                sources.insert(sources.end(), own.begin(), own.end());
            }
        }
        // The sources of all tiles are gathered first and handed over in one call, together with
        // the one image they refer to.
        SpriteRectangleCache::instance().addTexture(sources, *atlas);
        return true;
    };
    WorkerPool* pool = WorkerPool::instance();
    // A worker is picked only after checking that a streaming worker exists. Otherwise the job
    // runs here on the calling thread and is finished when this function returns.
    if (pool != nullptr && !pool->getWorkers(WorkerRole::Streaming).empty()) {
        pool->pickWorker(WorkerRole::Streaming).queue(std::move(job), {}, 0);
    } else {
        (void)job();
    }
}

void ClientFactory::loadUIDefinitions(AppPlatform* /*platform*/) {
    UIDefRepository::instance().loadDefinitions("ui/_ui_defs.json");
}

void ClientFactory::loadMaterials(bool fancyGraphics) {
    RenderMaterialGroup::common.loadList("materials/common.json");
    // The flag is read once per call, so a changed graphics setting has no effect on the materials
    // until this is called again.
    RenderMaterialGroup::graphicsMode.loadList(fancyGraphics ? "materials/fancy.json" : "materials/sad.json");
}

std::unique_ptr<Gui> ClientFactory::makeGui(KubrinClient& client) {
    return std::make_unique<Gui>(client);
}

std::unique_ptr<MobEffectsLayout> ClientFactory::makeMobEffectsLayout(KubrinClient& client) {
    return std::make_unique<MobEffectsLayout>(client);
}

std::unique_ptr<Font> ClientFactory::makeFont(const std::string& textureName, TextureManager* textures) {
    return textures != nullptr ? std::make_unique<Font>(textureName, *textures) : nullptr;
}

std::unique_ptr<ScreenChooser> ClientFactory::makeScreenChooser(KubrinClient& client,
                                                                ScreenChooser::SetScreen setScreen,
                                                                bool dataDrivenScreens) {
    return std::make_unique<ScreenChooser>(client, std::move(setScreen), dataDrivenScreens, 1);
}

std::unique_ptr<LevelRenderer> ClientFactory::makeLevelRenderer(KubrinClient& client) {
    return std::make_unique<LevelRenderer>(client);
}

std::unique_ptr<GameRenderer> ClientFactory::makeGameRenderer(KubrinClient& client) {
    return std::make_unique<GameRenderer>(client);
}

std::unique_ptr<ParticleEngine> ClientFactory::makeParticleEngine(Options& options, Level* level,
                                                                  TextureManager* textures,
                                                                  LevelRenderer& levelRenderer) {
    return std::make_unique<ParticleEngine>(options, level, textures, levelRenderer);
}

std::unique_ptr<KubrinInputHandler> ClientFactory::makeInputHandler(KubrinClient& client) {
    return std::make_unique<KubrinInputHandler>(client);
}

std::unique_ptr<SoundEngine> ClientFactory::makeSoundEngine(Options& options) {
    // The engine takes ownership of the OpenAL back end, which therefore lives no longer than the
    // engine unless that passes it on.
    return std::make_unique<SoundEngine>(options, std::make_unique<SoundSystemOpenAL>());
}

std::unique_ptr<MusicManager> ClientFactory::makeMusicManager(SoundEngine& sounds, uint32_t seed) {
    return std::make_unique<MusicManager>(sounds, 100, seed);
}

std::unique_ptr<SnoopClient> ClientFactory::makeSnoopClient() {
    return std::make_unique<SnoopClient>();
}

void ClientFactory::releaseConstantBuffers() {
    // What was made over the buffers goes first: the materials' program
    // pairs, then the cached programs, which keep pointers into them.
    RenderMaterialGroup::common.onAppSuspended();
    // Both groups are suspended before the shader cache is cleared, as their program pairs were
    // made from it.
    RenderMaterialGroup::graphicsMode.onAppSuspended();
    zge::ShaderGroup::getInstance().clear();
    // The shared quad indices and what the texture units hold belong to
    // this device's context; the next client's context has neither.
    zge::QuadIndexBuffer::get().reset();
    TextureResource::resetBoundTextures();
    // The reverse of the order in initRenderEngine, where the manager is made first. With both
    // instances gone, the next initRenderEngine finds them missing and creates the buffers afresh
    // on its context.
    zge::GlobalConstantBuffers::destroyInstance();
    zge::GlobalConstantBufferManager::destroyInstance();
}

void ClientFactory::releaseConstantBufferLayouts() {
    // Kept apart from releaseConstantBuffers so that the caller can choose the moment. Once the
    // instance is gone, the next initRenderEngine with a platform reads the JSON file again.
    zge::ConstantBufferMetaDataManager::destroyInstance();
}

void ClientFactory::releaseRenderDevice() {
    // The last of the three releases, because releaseConstantBuffers still gives up objects that
    // belong to this device's context.
    zge::RenderDevice::destroyInstance();
}
