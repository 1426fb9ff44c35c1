/*
 * Assembles the client at start-up, drives its part of each frame, switches screens and takes
 * everything apart in a fixed order. init gets the pieces from the factory, each after those it is
 * built over, and teardown releases them so that users go before what they use. In a frame,
 * beginFrame takes the client mutex and renderFrame gives it back, so the ticks between them run
 * under it; endFrame then handles hosting and saving. Screen changes pass through setScreen, which
 * postpones them while a screen is being ticked.
 */
#include "client/KubrinClient.h"

#include "Core/Debug/Log.h"
#include "Core/File/File.h"
#include "Core/Math/SineTable.h"
#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/I18n.h"
#include "Core/Threading/WorkerPool.h"
#include "Core/Timing/Timing.h"
#include "client/ClientFactory.h"
#include "client/ClientId.h"
#include "client/ClientSkinInfoData.h"
#include "client/GuiScale.h"
#include "client/Options.h"
#include "client/SkinRepository.h"
#include "client/gui/Font.h"
#include "client/gui/Gui.h"
#include "client/gui/MobEffectsLayout.h"
#include "client/gui/controls/UIControlFactory.h"
#include "client/gui/screens/AbstractScreen.h"
#include "client/gui/screens/Screen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/gui/screens/ScreenInputState.h"
#include "client/gui/screens/ScreenView.h"
#include "client/gui/screens/controllers/InventoryScreenController.h"
#include "client/gui/screens/controllers/PlayScreenController.h"
#include "client/gui/screens/controllers/SignInScreenController.h"
#include "client/gui/screens/controllers/StartMenuScreenController.h"
#include "client/gui/screens/models/PlayScreenModel.h"
#include "client/input/KubrinInputHandler.h"
#include "client/input/MoveInputHandler.h"
#include "client/network/LegacyClientNetworkHandler.h"
#include "client/online/SnoopClient.h"
#include "client/online/UserManager.h"
#include "client/particle/BoundParticles.h"
#include "client/particle/ParticleEngine.h"
#include "client/renderer/GameRenderer.h"
#include "client/renderer/LevelRenderer.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/EntityRenderer.h"
#include "client/renderer/entity/PlayerRenderer.h"
#include "client/renderer/entity/PlayerSkinTextures.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/tile/SpriteRectangleCache.h"
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"
#include "client/sound/MusicManager.h"
#include "client/sound/SoundEngine.h"
#include "game/GameMode.h"
#include "game/GameSession.h"
#include "network/ClientNetworkHandler.h"
#include "network/ExternalServerFile.h"
#include "network/IRakNetInstance.h"
#include "network/MultiplayerService.h"
#include "network/RakNetPacketSender.h"
#include "world/entity/player/EventManager.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/LevelSettings.h"
#include "world/level/PeriodicSave.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"
#include "world/level/storage/WorldSummary.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>
#include <utility>

namespace {

// The version the start-up stamps into the options: 0.12.0, beta 0.
constexpr std::array<int32_t, 4> kGameVersion{0, 12, 0, 0};

// Truncated toward zero and held inside the int32 range.
int32_t _toInt(float value) {
    // NaN is handled first because clamp would let it through, and converting it to an integer is
    // undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // The upper bound is the largest float below 2^31. Written as a float, 2147483647 would round
    // up to 2^31, which no longer fits an int32.
    return static_cast<int32_t>(std::clamp(value, -2147483648.0f, 2147483520.0f));
}

// A factory for the definition, its tree, then a new model for the client,
// the controller over it and the view that owns both and the factory.
template <typename Controller, typename Model>
std::shared_ptr<AbstractScreen> _createView(KubrinClient& client, UISoundPlayer& sounds,
                                            const std::string& name) {
    const KubrinInputHandler* input = client.getInputHandler();
    // Button ids come from the input handler, so no view can be made before init has created it.
    // Callers get null then.
    if (input == nullptr) {
        return nullptr;
    }
    const ButtonIdRegistry& registry = input->getButtonIdRegistry();
    auto factory = std::make_unique<UIControlFactory>(registry, &sounds, name);
    std::shared_ptr<UIControl> root = factory->createControlTree(name);
    // Checked before the model and controller are made, so a name without a control tree costs
    // only the factory, which is freed on return.
    if (root == nullptr) {
        return nullptr;
    }
    auto model = std::make_shared<Model>(client);
    return std::make_shared<ScreenView>(registry, std::make_unique<Controller>(std::move(model)),
                                        std::move(root), std::move(factory));
}

} // namespace

// Inside the initialisers `factory` names the parameter, which hides the member. A null factory is
// replaced by the standard ClientFactory and a null clock by Timing::getTimeS. The saver is made
// here and not in init, so isSaving can be asked at any time.
KubrinClient::KubrinClient(int argc, const char* const* argv, std::unique_ptr<ClientFactory> factory,
                           Timer::Clock clock)
    : Kubrin(argc, argv, clock),
      factory(factory != nullptr ? std::move(factory) : std::make_unique<ClientFactory>()),
      processClock(clock != nullptr ? clock : &Timing::getTimeS),
      periodicSaver(std::make_unique<PeriodicSaver>(Level::kAutosaveIntervalS, kSaveSliceS)) {}

KubrinClient::~KubrinClient() {
    if (options != nullptr) {
        // The options keep listeners registered for this client, so these go before anything they
        // could reach is destroyed.
        options->removeListeners(this);
    }
    // Without init the factory made no render singletons for this client, so there is nothing to
    // release.
    if (initialised) {
        factory->releaseConstantBufferLayouts();
    }
    // Does nothing if the owner has already torn the client down. It must come before the device
    // is released, since it gives up the constant buffers made on the device's context.
    teardown();
    if (initialised) {
        factory->releaseRenderDevice();
    }
}

void KubrinClient::init() {
    AppPlatform* platform = getPlatform() != nullptr ? getPlatform() : AppPlatform::instance();
    // Set before the first piece is made, so the render singletons are released even if init does
    // not run to its end.
    initialised = true;

    // 1. The storage root.
    const std::string root =
        (platform != nullptr ? platform->getStoragePath() : std::string()) + kStorageFolder;
    // Comes early because _initClientId builds its file path from the storage root.
    setStorageRoot(root);
    (void)File::createDirectories(root);
    // 2, 3. Languages, then the options (whose default language needs them).
    if (platform != nullptr) {
        I18n::loadLanguages(*platform);
    }
    options = std::make_unique<Options>(root);
    // What the options file held that could not be used is told, not kept.
    for (const std::string& line : options->getLoadReport()) {
        std::cerr << "kubrin: " << line << '\n';
    }
    // 4 to 6.
    factory->initRenderEngine(platform);
    (void)SineTable::instance();
    factory->loadAtlases(platform);
    // 7 to 9.
    textures = factory->makeTextureManager(*options, platform);
    // Must precede the skin repository, which takes the client id, and the UUID further down,
    // which is derived from it.
    _initClientId();
    skins = factory->makeSkinRepository(*options, textures.get(), root + "/custom.png", clientId);
    // 10.
    _initStaticRegistries(options->playerName);
    // 11. Online services over the local profile, first made under the
    // options' name; a silent sign-in, and the sign-in screen when it fails.
    userManager = factory->makeUserManager(
        Social::LocalProfile::fromFile(root + "/" + kProfileFile, options->playerName));
    multiplayerService = factory->makeMultiplayerService(*userManager);
    eventManager = factory->makeEventManager(*userManager);
    // Both callbacks are registered before signIn is called, so a sign-in that completes at once
    // is still noticed.
    userManager->addSignInCallback([this] { _onSignedIn(); });
    userManager->addSignOutCallback([this] { _onSignedOut(); });
    userManager->signIn([this](Social::SignInResult result) {
        // The chooser is created further down in init, hence the null check for an answer that
        // arrives at once.
        if (result != Social::SignInResult::Success && screenChooser != nullptr) {
            screenChooser->showSignInScreen();
        }
    });
    // 12, 13.
    I18n::setCurrent(I18n::getLanguage(options->language));
    clientUUID = ClientId::makeUUID(clientId, platform != nullptr ? platform->getDeviceId() : std::string());
    // 14 is the name _initStaticRegistries set. 15, 16.
    externalServers = std::make_unique<ExternalServerFile>(root);
    externalServers->load();
    setLevelStorageSource(std::make_unique<ExternalFileLevelStorageSource>(
        platform != nullptr ? platform->getStoragePath() : std::string()));
    setHosting(false);
    // 17 to 22.
    factory->makeTickingTextures(textures.get());
    factory->loadCustomSkin(textures.get(), *skins, root + "/custom.png");
    // The callback fetches the texture manager when it runs, not now, and it holds this client by
    // pointer.
    factory->loadImageLists(textures.get(), [this] { factory->startSpriteRectangleJob(textures.get()); });
    factory->loadUIDefinitions(platform);
    factory->loadMaterials(options->fancyGraphics);
    // 23, 24.
    gui = factory->makeGui(*this);
    mobEffectsLayout = factory->makeMobEffectsLayout(*this);
    // Lets the animated textures go through their warm-up once more if animation is switched off.
    texturesWarmed = false;
    font = factory->makeFont("font/default8.png", textures.get());
    alternativeFont = factory->makeFont("font/ascii_runes.png", textures.get());
    // 25 to 27.
    screenChooser = factory->makeScreenChooser(
        *this, [this](std::shared_ptr<AbstractScreen> next) { setScreen(std::move(next)); },
        platform != nullptr && platform->useDataDrivenScreens());
    // The shared entity dispatcher draws this client's hand.
    EntityRenderDispatcher::getInstance().setClient(this);
    // Made before the particle engine, which receives a reference to it; teardown therefore resets
    // the two in the opposite order.
    levelRenderer = factory->makeLevelRenderer(*this);
    gameRenderer = factory->makeGameRenderer(*this);
    particleEngine = factory->makeParticleEngine(*options, getLevel(), textures.get(), *levelRenderer);
    playerSkins = std::make_unique<PlayerSkinTextures>(textures.get());
    // A process-wide hook that points back into this client. teardown clears it before playerSkins
    // goes, as the function would otherwise follow a dead pointer.
    PlayerRenderer::skinTexture = [this](Player& player) { return playerSkins->textureFor(player); };
    // 28. The version stamp.
    if (options->oldGameVersion != kGameVersion) {
        options->oldGameVersion = kGameVersion;
        options->save();
    }
    // 29 to 31.
    inputHandler = factory->makeInputHandler(*this);
    _chooseFirstScreen();
    soundEngine = factory->makeSoundEngine(*options);
    // A sound back end that cannot start is no reason to stop. The problem is printed and the
    // engine stays in place.
    if (const std::string problem = soundEngine->getBackEnd().getStartProblem(); !problem.empty()) {
        std::cerr << "kubrin: " << problem << ": the game plays silently\n";
    }
    // The seed is the clock in milliseconds. It goes through int64 because converting a double
    // straight to a uint32 it does not fit is undefined; this way the low 32 bits are kept, so
    // 5000000000 ms gives 705032704.
    musicManager = factory->makeMusicManager(
        *soundEngine, static_cast<uint32_t>(static_cast<int64_t>(processClock() * 1000.0)));
    // 32, 33.
    registerOptionListeners();
    _sendStartReport();
}

void KubrinClient::_initClientId() {
    clientId = ClientId::readOrCreate(getStorageRoot() + "/clientId.txt", ClientId::tickCountMs());
}

void KubrinClient::_chooseFirstScreen() {
    std::vector<WorldSummary> worlds;
    // Without a storage source the list stays empty, which leads to the start menu.
    if (LevelStorageSource* source = getLevelStorageSource()) {
        source->getLevelList(worlds);
    }
    const WorldSummary* newest = newestWorld(worlds);
    // The shortcut needs both the option and a world to load. The settings are handed over along
    // with the id and name of that existing world.
    if (newest != nullptr && options->devAutoLoadLevel) {
        LevelSettings settings;
        settings.seed = -1;
        settings.gameType = 2;
        settings.generator = static_cast<GeneratorType>(4);
        startGame(newest->id, newest->name, settings);
        // Skips the start menu, which would otherwise be shown over the game just started.
        return;
    }
    screenChooser->showStartMenuScreen();
}

// Returns a pointer into the given vector, valid as long as the vector is not changed, or null
// when it is empty. The comparison is strict, so the first of several equals wins: for times 5, 9
// and 9 it is the second world.
const WorldSummary* KubrinClient::newestWorld(const std::vector<WorldSummary>& worlds) {
    const WorldSummary* newest = nullptr;
    for (const WorldSummary& world : worlds) {
        if (newest == nullptr || world.lastPlayed > newest->lastPlayed) {
            newest = &world;
        }
    }
    return newest;
}

std::shared_ptr<AbstractScreen> KubrinClient::createInventoryScreenView(UISoundPlayer& sounds,
                                                                        const std::string& name) {
    return _createView<InventoryScreenController, KubrinScreenModel>(*this, sounds, name);
}

std::shared_ptr<AbstractScreen> KubrinClient::createPlayScreenView(UISoundPlayer& sounds,
                                                                   const std::string& name) {
    // The play screen has a model type of its own; the inventory, start menu and sign-in screens
    // share KubrinScreenModel.
    return _createView<PlayScreenController, PlayScreenModel>(*this, sounds, name);
}

std::shared_ptr<AbstractScreen> KubrinClient::createStartMenuScreenView(UISoundPlayer& sounds,
                                                                        const std::string& name) {
    return _createView<StartMenuScreenController, KubrinScreenModel>(*this, sounds, name);
}

std::shared_ptr<AbstractScreen> KubrinClient::createSignInScreenView(UISoundPlayer& sounds,
                                                                     const std::string& name) {
    return _createView<SignInScreenController, KubrinScreenModel>(*this, sounds, name);
}

void KubrinClient::teardown() {
    // Both the owner and the destructor may call this; the second call returns here.
    if (tornDown) {
        return;
    }
    tornDown = true;
    // The level renderer leaves the level, and no build or its completion
    // still runs, before it goes; what holds it goes first.
    if (levelRenderer != nullptr) {
        levelRenderer->setLevel(nullptr);
    }
    if (WorkerPool* pool = WorkerPool::instance()) {
        // The sprite rectangle job is queued on a streaming worker too. Waiting for it here keeps
        // it from filling the cache after the cache is cleared below.
        for (BackgroundWorker* worker : pool->getWorkers(WorkerRole::Streaming)) {
            worker->sync();
        }
    }
    // The sprite rectangles were cut from this client's atlases.
    SpriteRectangleCache::instance().clear();
    // Goes before the level renderer, to which it was given a reference.
    particleEngine.reset();
    if (playerSkins != nullptr) {
        // The hook dereferences playerSkins, so it is cleared before the object is.
        PlayerRenderer::skinTexture = nullptr;
        playerSkins.reset();
    }
    gameRenderer.reset();
    levelRenderer.reset();
    // Compares the dispatchers' pointers with this client's texture manager, so it runs while that
    // manager still exists.
    _forgetInDispatchers();
    snoopClient.reset();
    if (initialised) {
        // Follows the renderers, which drew with these buffers.
        factory->releaseConstantBuffers();
    }
    pendingScreen.reset();
    // A screen change that was still waiting is dropped, so it cannot bring up a screen on a
    // client that is going away.
    pendingScreenSet = false;
    screen.reset();
    // Each before what it was made over.
    eventManager.reset();
    multiplayerService.reset();
    userManager.reset();
    // Cleared ahead of the base teardown, so code run from there finds no local player.
    localPlayer = nullptr;
    Kubrin::teardown();
}

void KubrinClient::_forgetInDispatchers() {
    // The dispatchers outlive clients: what they hold of this one goes with
    // it, so a later client never draws through a freed texture manager.
    // (The level renderer took back the level, camera and region already.)
    if (EntityRenderDispatcher* entities = EntityRenderer::entityRenderDispatcher) {
        // Another client may have put itself in already, so the pointer is cleared only if it is
        // this one. The texture manager below is tested in the same way.
        if (entities->client == this) {
            entities->setClient(nullptr);
        }
        if (entities->textureManager == textures.get()) {
            entities->textureManager = nullptr;
        }
        entities->options = nullptr;
        entities->font = nullptr;
    }
    TileEntityRenderDispatcher& tiles = TileEntityRenderDispatcher::getInstance();
    if (tiles.client == this) {
        tiles.client = nullptr;
    }
    if (tiles.textures == textures.get()) {
        tiles.textures = nullptr;
    }
    tiles.font = nullptr;
}

void KubrinClient::beginFrame() {
    const double now = processClock();
    // A negative frameStart means there has been no frame yet, so the first frame reports a
    // duration of 0 and not the whole time since the clock's origin.
    frameDuration = frameStart >= 0.0 ? now - frameStart : 0.0;
    frameStart = now;
    // The number is fixed before the loop, so a press queued by a handler cannot make the loop run
    // on.
    const size_t presses = backPresses.size();
    for (size_t i = 0; i < presses; ++i) {
        // Kept alive over the call, which may replace it.
        if (std::shared_ptr<AbstractScreen> current = screen) {
            (void)current->handleBack(false);
        }
    }
    backPresses.clear();
    // Look movement held back in closingLookX and closingLookY goes to the camera only if no
    // screen is open any more and the mouse is grabbed. It is zeroed below in either case, so it
    // is applied once at most.
    if (screen == nullptr && mouseGrabbed && gameRenderer != nullptr) {
        gameRenderer->lookDeltaX += closingLookX;
        gameRenderer->lookDeltaY += closingLookY;
    }
    closingLookX = 0.0f;
    closingLookY = 0.0f;
    if (playerSkins != nullptr) {
        playerSkins->nextFrame();
    }
    // Stays locked when this returns. renderFrame unlocks it as its first act, so each beginFrame
    // needs a renderFrame after it before the next one.
    getClientMutex().lock();
}

void KubrinClient::tick(int32_t tickIndex, int32_t lastTickIndex) {
    tickInFrame = tickIndex;
    Kubrin::tick(tickIndex, lastTickIndex);
    // Counts down one per tick and stops at 0.
    if (missTime > 0) {
        --missTime;
    }
    _tickInput();
    if (mobEffectsLayout != nullptr) {
        mobEffectsLayout->tick();
    }
    if (gui != nullptr) {
        gui->tick();
    }
    // Fetched after the base tick and the input step, so a change of level made by either is seen
    // here.
    Level* level = getLevel();
    if (level != nullptr) {
        if (gameRenderer != nullptr) {
            gameRenderer->tick(tickIndex, lastTickIndex);
        }
        if (levelRenderer != nullptr) {
            levelRenderer->tick();
        }
        if (localPlayer != nullptr) {
            level->animateTick(*localPlayer);
        }
        // Textures are animated only while the game can be seen, that is without a screen or
        // behind one that shows it.
        if (screen == nullptr || screen->renderGameBehind()) {
            if (options == nullptr || options->animateTextures) {
                // Only the last tick of a frame uploads. With ticks 0, 1 and 2 in one frame the
                // pictures advance three times but are sent once, as the first two would never be
                // drawn.
                _tickTextures(tickIndex == lastTickIndex);
            } else if (!texturesWarmed) {
                // Animated textures stand still at a settled frame.
                texturesWarmed = true;
                // Steps the animations without uploading, then once more with an upload, which
                // makes kTextureWarmUpTicks + 1 steps. texturesWarmed keeps this from being
                // repeated on later ticks.
                for (int32_t i = 0; i < kTextureWarmUpTicks; ++i) {
                    _tickTextures(false);
                }
                _tickTextures(true);
            }
        }
    }
    if (particleEngine != nullptr) {
        particleEngine->tick();
    }
    if (screen != nullptr) {
        // The local copy keeps the screen alive during its own tick. While screenTicking is set,
        // setScreen only stores the wish, and _applyPendingScreen carries it out once the tick has
        // returned.
        const std::shared_ptr<AbstractScreen> current = screen;
        screenTicking = true;
        current->tick();
        screenTicking = false;
        _applyPendingScreen();
    }
    if (snoopClient != nullptr) {
        snoopClient->update();
    }
    if (eventManager != nullptr) {
        eventManager->update();
    }
    // An invitation that arrives before the user is signed in waits in invitationHandle until this
    // test passes.
    if (userManager != nullptr && userManager->isSignedIn() && !invitationHandle.empty()) {
        joinInvitedGame();
    }
    if (userManager != nullptr) {
        userManager->tick();
    }
}

void KubrinClient::_tickTextures(bool upload) {
    if (textures != nullptr) {
        textures->tick(upload);
    }
}

void KubrinClient::_tickInput() {
    if (inputHandler != nullptr) {
        // The handler ticks first, so the screen and the build actions below work with this tick's
        // input.
        inputHandler->tick();
    }
    if (screen != nullptr) {
        const std::shared_ptr<AbstractScreen> current = screen;
        // The same guard as around the screen's tick: a change asked for by updateInput takes
        // effect only after it has returned.
        screenTicking = true;
        current->updateInput();
        screenTicking = false;
        _applyPendingScreen();
    }
    if (localPlayer != nullptr) {
        _tickBuildActions();
    }
    if (inputHandler != nullptr) {
        // Done last, since the steps above may still read the queues; whatever was not used is
        // dropped here and does not reach the next tick.
        inputHandler->clearInputDeviceQueues();
    }
    // Milliseconds of the client's clock, narrowed through int64 so that a long-running clock
    // wraps where a direct conversion would be undefined.
    lastInputTime = static_cast<int32_t>(static_cast<int64_t>(processClock() * 1000.0));
}

void KubrinClient::_applyPendingScreen() {
    // The flag is needed beside the pointer because null is a valid request: it means closing the
    // current screen.
    if (!pendingScreenSet) {
        return;
    }
    // Cleared before setScreen is called, so a request made while the new screen opens is not lost
    // or applied twice.
    pendingScreenSet = false;
    std::shared_ptr<AbstractScreen> next = std::move(pendingScreen);
    pendingScreen.reset();
    setScreen(std::move(next));
}

std::string KubrinClient::chooseMusic() const {
    if (localPlayer == nullptr) {
        return "music.menu";
    }
    // The dimension is tested before the creative ability, so a creative player there hears the
    // nether music.
    if (localPlayer->getDimensionId() == 1) {
        return "music.game.nether";
    }
    if (localPlayer->abilities.instabuild) {
        return "music.game.creative";
    }
    return "music.game";
}

void KubrinClient::renderFrame(Timer& frameTimer) {
    // Gives back the mutex that beginFrame took; drawing and sound below run without it.
    getClientMutex().unlock();
    if (renderAllowed) {
        GameSession* session = getSession();
        // The progress drawn lies between the last two ticks. With 0.4 before, 0.6 now and alpha
        // 0.5 it is 0.5. It is forced to 0 as soon as destroyProgress is 0, so that no crack fades
        // out from the old value.
        if (const GameMode* mode = session != nullptr ? session->getGameMode() : nullptr) {
            const float progress =
                mode->destroyProgress > 0.0f
                    ? mode->lastDestroyProgress +
                          (mode->destroyProgress - mode->lastDestroyProgress) * frameTimer.alpha
                    : 0.0f;
            if (levelRenderer != nullptr) {
                levelRenderer->destroyProgress = progress;
            }
        }
        if (gameRenderer != nullptr) {
            gameRenderer->render(frameTimer.alpha);
        }
    } else {
        // With nothing to draw the loop would otherwise spin at full speed.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (musicManager != nullptr) {
        // Music and sound go on even while rendering is not allowed.
        musicManager->tick(chooseMusic());
    }
    if (soundEngine != nullptr) {
        soundEngine->update(localPlayer, frameTimer.alpha);
    }
}

void KubrinClient::endFrame() {
    // The host presents the frame after update returns.
    if (getLevel() != nullptr && getPeer().hostNeedsRestart() && getPeer().isServer()) {
        _restartHosting();
    }
    // A joined game's copy of the host's world is the host's to save.
    if (Level* level = getLevel(); level != nullptr && !level->isClientSide()) {
        // Chunks read in play may drop what they cannot place.
        _tellLoadNotices(*level);
        // Called each frame, and the saver decides whether there is anything to do. Success passes
        // silently, while a failure goes to the log and, if there is a gui, into the chat. The
        // level is captured by pointer only to read its name.
        periodicSaver->afterFrame(*level, [this, level](const StorageStatus& saved, int64_t) {
            if (saved.isOk()) {
                return;
            }
            const std::string line =
                "Could not save \"" + level->getLevelData().levelName + "\": " + saved.message();
            Log::write(line, "KubrinClient");
            if (gui != nullptr) {
                gui->addMessage("", "\u00a7e" + line);
            }
        });
    }
}

bool KubrinClient::isSaving() const {
    return periodicSaver->isSaving();
}

void KubrinClient::beginSave() {
    // The same test as in endFrame: a joined game's level is not saved from here.
    if (Level* level = getLevel(); level != nullptr && !level->isClientSide()) {
        periodicSaver->begin(*level);
    }
}

std::unique_ptr<SkinInfoData> KubrinClient::createSkinInfoData(uint8_t value) {
    // The object keeps the raw texture manager pointer and unregisters itself through it when
    // destroyed, so it has to go before the manager does.
    return std::make_unique<ClientSkinInfoData>(value, textures.get());
}

bool KubrinClient::handleBack(bool isDown) {
    // Outside a game the screen gets both the press and the release and decides alone. Without a
    // screen the event counts as handled.
    if (getLevel() == nullptr) {
        if (screen == nullptr) {
            return true;
        }
        const std::shared_ptr<AbstractScreen> current = screen;
        return current->handleBack(isDown);
    }
    // In a game only the release acts. The press is reported as handled, so one push of the key
    // does not act twice.
    if (isDown) {
        return true;
    }
    if (screen == nullptr) {
        if (screenChooser != nullptr) {
            screenChooser->showPauseScreen();
        }
        return false;
    }
    const std::shared_ptr<AbstractScreen> current = screen;
    // The screen may use the event itself; only if it declines does the code below close it.
    if (current->handleBack(false)) {
        return true;
    }
    // An open container is closed through the player and not by removing the screen directly, so
    // the player's side of it ends as well.
    if (localPlayer != nullptr && localPlayer->containerMenu != nullptr) {
        localPlayer->closeContainer();
    } else if (localPlayer == nullptr || static_cast<int32_t>(localPlayer->getHealth()) > 0) {
        // A dead player's screen stays.
        setScreen(nullptr);
    }
    return true;
}

void KubrinClient::setScreen(std::shared_ptr<AbstractScreen> next) {
    if (next != nullptr && localPlayer != nullptr) {
        // Opening any screen ends the breaking of a block, at once even if the screen change
        // itself is postponed.
        localPlayer->stopDestroying();
    }
    // Swapping now could destroy the screen whose method is still running. A second request before
    // the tick ends replaces the first.
    if (screenTicking) {
        pendingScreen = std::move(next);
        pendingScreenSet = true;
        return;
    }
    // Closing when nothing is open changes nothing, so it does not grab the mouse either.
    if (next == nullptr && screen == nullptr) {
        return;
    }
    if (screen != nullptr) {
        // The old screen is told while it is still the current one. Its input mapping is then
        // popped, matching the push made when it was opened, so the handler holds one mapping per
        // open screen.
        screen->removed();
        if (inputHandler != nullptr) {
            inputHandler->popInputMapping();
        }
    }
    // The member already holds the new screen when the old one is released on the next line, so
    // code run by its destructor sees the new state.
    std::shared_ptr<AbstractScreen> old = std::exchange(screen, std::move(next));
    old.reset();
    AppPlatform* platform = getPlatform() != nullptr ? getPlatform() : AppPlatform::instance();
    if (screen != nullptr) {
        // Keeps the new screen alive if its own init opens another one in its place.
        const std::shared_ptr<AbstractScreen> current = screen;
        if (inputHandler != nullptr) {
            inputHandler->pushScreenInputMapping();
        }
        releaseMouse();
        // Screens are laid out in GUI units: a window 1280 pixels wide at scale 4 gives 320.
        current->init(*this, _toInt(static_cast<float>(width) * invGuiScale),
                      _toInt(static_cast<float>(height) * invGuiScale));
        current->setInputMode(inputHandler != nullptr ? inputHandler->getCurrentInputMode()
                                                      : InputMode::Undefined);
        // Opening a screen in a game also saves the game data. The result is ignored, so a failed
        // save does not stop the screen.
        if (Level* level = getLevel()) {
            (void)level->saveGameData();
        }
    } else if (!mouseGrabbed) {
        // The last screen has closed, so the pointer goes back to the game.
        mouseGrabbed = true;
        if (platform != nullptr) {
            platform->grabMouse();
        }
    }
}

// Picks the scale by width, with density counting only from 1000 pixels up. A width of 1920 gives
// 4 at 10 pixels per millimetre and 6 at 16; 2560 gives at least 6 and 3840 gives 8 at any
// density. Below that, 800 gives 3, 400 gives 2 and anything smaller 1.
float KubrinClient::computeGuiScale(int32_t surfaceWidth, float pixelsPerMm) {
    if (surfaceWidth >= 1000) {
        float scale = 4.0f;
        if (pixelsPerMm > 15.0f || surfaceWidth > 2000) {
            scale = 6.0f;
        }
        if (surfaceWidth > 3600) {
            scale = 8.0f;
        }
        return scale;
    }
    if (surfaceWidth >= 800) {
        return 3.0f;
    }
    if (surfaceWidth >= 400) {
        return 2.0f;
    }
    return 1.0f;
}

void KubrinClient::setSize(int32_t newWidth, int32_t newHeight, float scale) {
    // A size of 0 is replaced by 240 by 140, so the scales computed from it have something to work
    // with.
    width = newWidth != 0 ? newWidth : 240;
    height = newHeight != 0 ? newHeight : 140;
    // Zero or NaN stands for no scale given, and the scale is then computed from the width.
    // Without a platform the density counts as 10, which is below the limit that raises the scale.
    if (scale != 0.0f && !std::isnan(scale)) {
        guiScale = scale;
    } else {
        const AppPlatform* platform = getPlatform() != nullptr ? getPlatform() : AppPlatform::instance();
        guiScale = computeGuiScale(width, platform != nullptr ? platform->getPixelsPerMillimeter() : 10.0f);
    }
    // Updated together with guiScale, since the screen's size below is computed from the inverse.
    invGuiScale = 1.0f / guiScale;
    if (options != nullptr) {
        options->convertPixelDensity(height);
    }
    updateConfig();
    if (screen != nullptr) {
        screen->setSize(_toInt(static_cast<float>(width) * invGuiScale),
                        _toInt(static_cast<float>(height) * invGuiScale));
    }
}

Config KubrinClient::makeConfig() {
    Config config;
    config.width = width;
    config.height = height;
    config.guiScale = guiScale;
    config.invGuiScale = 1.0f / guiScale;
    // Cut, not rounded: 1279 pixels at scale 4 are 319.75 units and become 319.
    config.guiWidth = _toInt(static_cast<float>(width) * config.invGuiScale);
    config.guiHeight = _toInt(static_cast<float>(height) * config.invGuiScale);
    config.touchScale = touchScale;
    config.invTouchScale = invTouchScale;
    // Listeners get a copy of the record, but these two are plain pointers that are good only
    // while this client and its options live.
    config.client = this;
    config.options = options.get();
    return config;
}

void KubrinClient::updateConfig() {
    const float dpad = options != nullptr ? options->dpadScale : 0.5f;
    // The factor is 1/48, so the full scale is height / 96, and dpad slides between 3 at 0 and
    // that value at 1. A height of 768 gives 8, and with dpad 0.5 the result is (8 - 3) * 0.5 + 3
    // = 5.5.
    touchScale = (static_cast<float>(height) * 0.5f * 0.020833334f - 3.0f) * dpad + 3.0f;
    invTouchScale = 1.0f / touchScale;
    const Config config = makeConfig();
    if (gui != nullptr) {
        gui->onConfigChanged(config);
    }
    if (inputHandler != nullptr) {
        inputHandler->onConfigChanged(config);
    }
    if (mobEffectsLayout != nullptr) {
        // The icon size is the smaller of a touch-based and a GUI-based one. With touchScale 5.5
        // and guiScale 4 it is min(55, 72) = 55, and the origin becomes 4 + 110 = 114 in both
        // directions.
        const float m = std::min(touchScale * 10.0f, guiScale * 18.0f);
        mobEffectsLayout->setIconSize(static_cast<float>(_toInt(m)));
        const float origin = 4.0f - static_cast<float>(_toInt(-2.0f * m));
        mobEffectsLayout->setOrigin(origin, origin);
    }
}

void KubrinClient::releaseMouse() {
    // Makes repeated calls harmless: the movement is cleared and the platform called only when the
    // mouse was really held.
    if (!mouseGrabbed) {
        return;
    }
    mouseGrabbed = false;
    if (inputHandler != nullptr) {
        // A movement key held while the mouse is let go would otherwise keep the player walking.
        inputHandler->getMoveInput().clearMovement();
    }
    AppPlatform* platform = getPlatform() != nullptr ? getPlatform() : AppPlatform::instance();
    if (platform != nullptr) {
        platform->releaseMouse();
    }
}

void KubrinClient::onPointerReleased() {
    AppPlatform* platform = getPlatform() != nullptr ? getPlatform() : AppPlatform::instance();
    // True without a screen as well, since the cast of a null pointer gives null. The shared
    // button state is then reset here.
    if (dynamic_cast<Screen*>(screen.get()) == nullptr) {
        ScreenInputState::setPointerButton(false);
    }
    if (screen != nullptr) {
        // The copy keeps the screen alive should the button handler close it.
        const std::shared_ptr<AbstractScreen> current = screen;
        current->handlePointerButton(false);
        pointerReady = true;
        return;
    }
    // The first release in play grabs the mouse. Later ones do nothing while pointerReady stays
    // set.
    if (!pointerReady) {
        pointerReady = true;
        if (platform != nullptr) {
            platform->grabMouse();
        }
    }
}

void KubrinClient::onInputModeChanged(InputMode mode) {
    if (screen != nullptr) {
        screen->setInputMode(mode);
    }
    // Other input modes may never send a pointer release, so they do not wait for
    // onPointerReleased to grab.
    if (mode != InputMode::MouseAndKeyboard && !pointerReady) {
        pointerReady = true;
        AppPlatform* platform = getPlatform() != nullptr ? getPlatform() : AppPlatform::instance();
        if (platform != nullptr) {
            platform->grabMouse();
        }
    }
    if (gui != nullptr) {
        // The touch scale depends on height and dpad size, not on the input mode, so a fresh
        // record is enough and updateConfig is not needed.
        gui->onConfigChanged(makeConfig());
    }
}

InputMode KubrinClient::getInputMode() const {
    // Mouse and keyboard is the answer without a handler, which agrees with isTouchMode returning
    // false then.
    return inputHandler != nullptr ? inputHandler->getCurrentInputMode() : InputMode::MouseAndKeyboard;
}

bool KubrinClient::isTouchMode() const {
    return inputHandler != nullptr && inputHandler->getCurrentInputMode() == InputMode::Touch;
}

void KubrinClient::setTextboxText(const std::string& text) {
    if (screen != nullptr) {
        screen->setTextboxText(text);
    }
}

void KubrinClient::setGameMode(int32_t gameType) {
    Kubrin::setGameMode(gameType);
    if (inputHandler != nullptr) {
        // Follows the base call, so the handler is told after the mode has changed.
        inputHandler->onConfigChanged(makeConfig());
    }
}

std::unique_ptr<ClientNetworkHandler> KubrinClient::createLocalPacketObserver() {
    return std::make_unique<ClientNetworkHandler>(getPacketSender(), *this, getLevel());
}

void KubrinClient::showDisconnectionScreen(const std::string& messageKey) {
    if (screenChooser != nullptr) {
        screenChooser->showDisconnectionScreen(messageKey);
    }
}

void KubrinClient::clearChatMessages() {
    if (gui != nullptr) {
        gui->clearMessages();
    }
}

void KubrinClient::addChatMessage(const std::string& sender, const std::string& text) {
    if (gui != nullptr) {
        gui->addMessage(sender, text);
        // Chat from a sender also brings the chat up; displayClientMessage only adds its line.
        gui->showChat();
    }
}

void KubrinClient::addTranslatedMessage(const std::string& key, const std::vector<std::string>& parameters) {
    if (gui != nullptr) {
        gui->addTranslatedMessage(key, parameters);
    }
}

void KubrinClient::showPopupNotice(const std::string& key) {
    if (gui != nullptr) {
        gui->showPopupNotice(key);
    }
}

void KubrinClient::showTipMessage(const std::string& text) {
    if (gui != nullptr) {
        gui->showTipMessage(text);
    }
}

void KubrinClient::redirectTo(const std::string& host, int32_t port) {
    // The old game is left first, and the progress screen is up before discovery and joining
    // begin. The result of the join is not looked at here.
    leaveGame(false);
    if (screenChooser != nullptr) {
        screenChooser->showProgressScreen(0, {});
    }
    startMultiplayerDiscovery();
    (void)joinMultiplayer(host, port);
}

SoundPlayer& KubrinClient::getSoundPlayer() {
    // Until init has made the sound engine, callers get the base class's player, so the reference
    // is valid at any time.
    if (soundEngine != nullptr) {
        return *soundEngine;
    }
    return Kubrin::getSoundPlayer();
}

void KubrinClient::displayClientMessage(const std::string& text) {
    if (gui != nullptr) {
        gui->addMessage("", text);
    }
}

void KubrinClient::onContainerChanged() {
    if (screen != nullptr) {
        screen->onContainerChanged();
    }
}

void KubrinClient::showItemTaken(Level& level, ItemEntity& item, Player& player, const Vec3& offset) {
    if (particleEngine != nullptr) {
        // The engine takes ownership of the particle. Without an engine the item is taken with no
        // animation.
        particleEngine->addCustomParticle(
            std::make_unique<TakeAnimationParticle>(level, item, player, offset));
    }
}

void KubrinClient::muteAudio() {
    // Nothing is remembered without an engine, so muting before init has no effect on the engine
    // made later.
    if (soundEngine != nullptr) {
        soundEngine->mute();
    }
}

void KubrinClient::unmuteAudio() {
    if (soundEngine != nullptr) {
        soundEngine->unmute();
    }
}

void KubrinClient::playUI(const std::string& name, float volume, float pitch) {
    if (soundEngine != nullptr) {
        soundEngine->playUI(name, volume, pitch);
    }
}
