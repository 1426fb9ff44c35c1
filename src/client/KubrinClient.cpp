#include "client/KubrinClient.h"

#include "Core/Platform/AppPlatform.h"
#include "client/GuiScale.h"
#include "client/Options.h"
#include "client/gui/Gui.h"
#include "client/gui/screens/AbstractScreen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/input/KubrinInputHandler.h"
#include "network/ExternalServerFile.h"
#include "network/MultiplayerService.h"
#include "world/level/LevelSettings.h"

KubrinClient::KubrinClient(AppPlatform& platform, TextureManager& textures, Font& font)
    : platform(&platform), textures(textures), font(font), options(std::make_unique<Options>()),
      inputHandler(std::make_unique<KubrinInputHandler>()), gui(std::make_unique<Gui>(*this)),
      screenChooser(std::make_unique<ScreenChooser>()),
      externalServers(std::make_unique<ExternalServerFile>(platform.getStoragePath())),
      multiplayerService(std::make_unique<Social::MultiplayerService>()) {}

KubrinClient::~KubrinClient() = default;

void KubrinClient::setScreenChooser(std::unique_ptr<ScreenChooser> chooser) {
    screenChooser = std::move(chooser);
}

void KubrinClient::setScreen(std::shared_ptr<AbstractScreen> newScreen) {
    screen = std::move(newScreen);
    if (screen != nullptr) {
        screen->init(*this, static_cast<int32_t>(static_cast<float>(width) * invGuiScale),
                     static_cast<int32_t>(static_cast<float>(height) * invGuiScale));
    }
}

void KubrinClient::playUI(const std::string& /*name*/, float /*volume*/, float /*pitch*/) {}

bool KubrinClient::joinMultiplayer(const std::string& /*address*/, int32_t /*port*/) {
    return false;
}

bool KubrinClient::joinMultiplayerViaNAT(const std::string& /*address*/, int32_t /*port*/,
                                         const std::string& /*hostId*/) {
    return true;
}

void KubrinClient::startGame(const std::string& /*folderId*/, const std::string& /*worldName*/,
                             const LevelSettings& /*settings*/) {}
