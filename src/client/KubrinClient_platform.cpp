/*
 * Connects the client to its surroundings: app lifecycle calls, sign-in changes, option changes
 * and start-up reporting. The suspend, resume and focus calls share the renderAllowed flag, which
 * suspending clears and resuming or regaining focus sets. Option listeners push changed settings
 * into the session, level, renderers and local player, so those follow Options without polling it.
 * The start report creates snoopClient, which the hardware report then posts through.
 */
#include "client/KubrinClient.h"

#include "Core/File/File.h"
#include "Core/Memory/PoolAllocator.h"
#include "Core/Platform/AppPlatform.h"
#include "Renderer/HAL/GL/RenderContextGL.h"
#include "Renderer/RenderDevice.h"
#include "client/ClientFactory.h"
#include "client/Options.h"
#include "client/gui/screens/AbstractScreen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/input/KubrinInputHandler.h"
#include "client/online/SnoopClient.h"
#include "client/online/UserManager.h"
#include "client/renderer/LevelRenderer.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"
#include "game/GameSession.h"
#include "network/ServerNetworkHandler.h"
#include "util/Util.h"
#include "world/entity/player/EventManager.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/PlayerChunkSource.h"

#include <string>

// Works without a level or session, since the chunk pool is reached through a static accessor; the
// render distance listener purges the same pool.
void KubrinClient::onLowMemory() {
    (void)LevelChunk::getPool().purge();
}

void KubrinClient::onAppSuspended() {
    // The system may kill a suspended app with no further call, so this is the last sure chance
    // for an update.
    if (eventManager != nullptr) {
        eventManager->update();
    }
    if (textures != nullptr) {
        textures->unloadAll();
    }
    renderAllowed = false;
}

// Textures and GL state are restored first and renderAllowed is set last, so drawing is not
// allowed before both are back.
void KubrinClient::onAppResumed() {
    texturesWarmed = false;
    if (textures != nullptr) {
        textures->reloadAll();
    }
    // hasInstance() is tested first, so getInstance() is called only once a device exists.
    if (zge::RenderDevice::hasInstance() && zge::RenderDevice::isGLAvailable()) {
        if (zge::RenderContextGL* context = zge::RenderDevice::getInstance()->getRenderContext()) {
            context->initDefaultStates();
        }
    }
    renderAllowed = true;
}

void KubrinClient::onAppFocusLost() {
    AppPlatform* platform = getPlatform();
    // An on-screen keyboard can itself take the focus, so rendering goes on while it is visible.
    // Without a platform the keyboard counts as hidden.
    if (platform == nullptr || !platform->isKeyboardVisible()) {
        renderAllowed = false;
    }
    // The local shared pointer keeps the screen alive through the call even if the handler
    // replaces the current screen.
    if (const std::shared_ptr<AbstractScreen> current = screen) {
        current->onFocusLost();
    }
    releaseMouse();
}

void KubrinClient::onAppFocusGained() {
    // The mouse is grabbed only during play; with a screen open it stays free for the pointer.
    if (screen == nullptr && !mouseGrabbed) {
        mouseGrabbed = true;
        if (AppPlatform* platform = getPlatform()) {
            platform->grabMouse();
        }
    }
    renderAllowed = true;
}

void KubrinClient::_onSignedIn() {
    // Without a user manager the name is empty, which leaves the stored player name and its lock
    // alone.
    const std::string name = userManager != nullptr ? userManager->getGamertag() : std::string();
    if (!name.empty() && options != nullptr) {
        options->setString(&Options::Option::name, name);
        // Registered once, however many sign-ins follow. The condition asks for the sign-in state
        // at each check, so the name is locked while signed in and becomes editable after sign-out
        // without being removed.
        if (!nameHeldBySignIn) {
            nameHeldBySignIn = true;
            options->addNameModifyCondition(
                this, [this] { return userManager == nullptr || !userManager->isSignedIn(); });
        }
    }
    if (const std::shared_ptr<AbstractScreen> current = screen) {
        current->onContainerChanged();
    }
}

void KubrinClient::_onSignedOut() {
    // Leaving comes before the sign-in screen is requested, so that screen is put up after
    // whatever leaving does to the screens.
    leaveGame(true);
    if (screenChooser != nullptr) {
        screenChooser->showSignInScreen();
    }
}

// Call once per Options object: a second call would add every listener again and run each handler
// twice. Registering runs no handler, so values already loaded are not applied here. All entries
// carry this client as owner, so one removeListeners(this) drops them together.
void KubrinClient::registerOptionListeners() {
    if (options == nullptr) {
        return;
    }
    using O = Options::Option;
    Options& o = *options;
    o.addNameListener(this, [this](const std::string& name) { setPlayerName(name); });
    o.addFloatListener(this, &O::dpadscale, [this](float) { updateConfig(); });
    o.addBoolListener(this, &O::servervisible, [this](bool visible) {
        GameSession* session = getSession();
        ServerNetworkHandler* server = session != nullptr ? session->getServerHandler() : nullptr;
        const Level* level = getLevel();
        // Only a host has connections to open or close. With a server handler but no level yet,
        // the change still goes through.
        if (server == nullptr || (level != nullptr && level->isClientSide())) {
            return;
        }
        if (visible) {
            server->allowIncomingConnections(getPlayerName());
        } else {
            server->disallowIncomingConnections();
        }
    });
    o.addBoolListener(this, &O::graphics, [this](bool fancy) {
        if (levelRenderer != nullptr) {
            levelRenderer->allChanged();
        }
        EntityRenderDispatcher::getInstance().onAppSuspended();
        RenderMaterialGroup::graphicsMode.loadList(fancy ? "materials/fancy.json" : "materials/sad.json");
    });
    // These switches need no handling of their own, so one handler that ignores the new value
    // serves all four.
    for (const O* option : {&O::lefthanded, &O::usetouchpad, &O::usetouchscreen, &O::invertYAxis}) {
        o.addBoolListener(this, option, [this](bool) { updateConfig(); });
    }
    o.addFloatListener(this, &O::sensitivity, [this](float) { updateConfig(); });
    o.addIntListener(this, &O::keyboardLayout, [this](int32_t) { updateConfig(); });
    // A hosted level takes the new difficulty at once (peaceful sends the
    // monsters away); a joined game's copy keeps the host's.
    o.addIntListener(this, &O::difficulty, [this](int32_t difficulty) {
        if (Level* level = getLevel()) {
            level->setDifficulty(difficulty);
        }
    });
    o.addIntListener(this, &O::renderDistance, [this](int32_t distance) {
        if (levelRenderer != nullptr) {
            levelRenderer->allChanged();
        }
        (void)LevelChunk::getPool().purge();
        if (localPlayer != nullptr) {
            // The radius is stored before prepareRegion runs, so the region is prepared with the
            // new distance.
            localPlayer->viewRadius = distance;
            // The view area follows with its margin past the view.
            if (localPlayer->viewArea != nullptr) {
                localPlayer->prepareRegion(*localPlayer->viewArea->parent);
            }
        }
    });
}

// Creates the report client, fills in its fields, opens it and posts the start events. The fields
// are set before open() and the first event, so both can rely on them.
void KubrinClient::_sendStartReport() {
    AppPlatform* platform = getPlatform() != nullptr ? getPlatform() : AppPlatform::instance();
    const std::string folder = getStorageRoot() + "/snooper";
    (void)File::createDirectories(folder);
    snoopClient = factory->makeSnoopClient();
    if (snoopClient == nullptr) {
        return;
    }
    snoopClient->folder = folder;
    snoopClient->applicationTag = "zkvo";
    snoopClient->productVersion = Util::getGameVersionStringAlpha();
    // Without a platform the client exists but stays unopened, and no event is posted.
    if (platform == nullptr) {
        return;
    }
    snoopClient->deviceId = platform->getDeviceId();
    snoopClient->reportSessionId = platform->createUUID();
    const std::string host = platform->getReportHost();
    snoopClient->open(platform,
                      host.empty() ? std::string() : "https://" + host + SnoopClient::kEndpointPath);
    // A first launch posts FirstTimeClientOpen and then the hardware report; later launches send
    // the hardware report only when the platform asks for it. StartClient follows in either case.
    if (platform->isFirstLaunch()) {
        snoopClient->postEvent("FirstTimeClientOpen", {});
        _sendHardwareReport();
    } else if (platform->shouldSendHardwareInfo()) {
        _sendHardwareReport();
    }
    snoopClient->postEvent(
        "StartClient", {{"locale", platform->getLocale()}, {"applicationId", platform->getApplicationId()}});
}

// Does nothing until _sendStartReport has created snoopClient.
void KubrinClient::_sendHardwareReport() {
    AppPlatform* platform = getPlatform() != nullptr ? getPlatform() : AppPlatform::instance();
    if (platform == nullptr || snoopClient == nullptr) {
        return;
    }
    HardwareInformation hardware = platform->getHardwareInformation();
    // Graphics and screen values come from separate platform calls and overwrite those fields of
    // the hardware record before it is posted.
    hardware.graphicsVendor = platform->getGraphicsVendor();
    hardware.graphicsRenderer = platform->getGraphicsRenderer();
    hardware.graphicsVersion = platform->getGraphicsVersion();
    hardware.graphicsExtensions = platform->getGraphicsExtensions();
    hardware.screenWidth = platform->getScreenWidth();
    hardware.screenHeight = platform->getScreenHeight();
    // Event values are strings, so numbers and the tablet flag are turned into text here: 8 cores
    // become "8".
    snoopClient->postEvent("HardwareInfo", {
                                               {"deviceName", hardware.deviceName},
                                               {"cpuType", hardware.cpuType},
                                               {"cpuName", hardware.cpuName},
                                               {"cpuFeatures", hardware.cpuFeatures},
                                               {"cpuCores", std::to_string(hardware.cpuCores)},
                                               {"memorySize", std::to_string(hardware.memorySize)},
                                               {"graphicsVendor", hardware.graphicsVendor},
                                               {"graphicsRenderer", hardware.graphicsRenderer},
                                               {"graphicsVersion", hardware.graphicsVersion},
                                               {"graphicsExtensions", hardware.graphicsExtensions},
                                               {"os", hardware.os},
                                               {"screenWidth", std::to_string(hardware.screenWidth)},
                                               {"screenHeight", std::to_string(hardware.screenHeight)},
                                               {"isTablet", platform->isTablet() ? "true" : "false"},
                                           });
}
