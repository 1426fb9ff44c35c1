/*
 * Builds the screen for each request and passes it through _set to the client's set-screen
 * function, so opening and closing share one path. The start menu, play, inventory and crafting
 * requests ask isDataDriven at the moment of the call and then take either a classic screen object
 * or a view the client creates from a definition name. The sign-in request always uses a view, and
 * the other requests that build a screen always use a classic one. Views are created with the
 * chooser's own sound player, and the inventory and crafting paths also report telemetry for the
 * local player.
 */
#include "client/gui/screens/ScreenChooser.h"

#include "client/KubrinClient.h"
#include "client/gui/controls/UISoundPlayer.h"
#include "client/gui/screens/AddExternalServerScreen.h"
#include "client/gui/screens/AnvilScreen.h"
#include "client/gui/screens/BrewingStandScreen.h"
#include "client/gui/screens/ChestScreen.h"
#include "client/gui/screens/CreateWorldScreen.h"
#include "client/gui/screens/CreativeInventoryScreen.h"
#include "client/gui/screens/DeathScreen.h"
#include "client/gui/screens/DisconnectionScreen.h"
#include "client/gui/screens/EnchantingScreen.h"
#include "client/gui/screens/FurnaceScreen.h"
#include "client/gui/screens/ImagePathScreen.h"
#include "client/gui/screens/InBedScreen.h"
#include "client/gui/screens/KeyboardLayoutScreen.h"
#include "client/gui/screens/LanguageScreen.h"
#include "client/gui/screens/MakeInfiniteScreen.h"
#include "client/gui/screens/ManageQTVServerScreen.h"
#include "client/gui/screens/OptionsScreen.h"
#include "client/gui/screens/PauseScreen.h"
#include "client/gui/screens/PlayScreen.h"
#include "client/gui/screens/ProgressScreen.h"
#include "client/gui/screens/SelectSkinTypeScreen.h"
#include "client/gui/screens/ShowSkinPackScreen.h"
#include "client/gui/screens/StartMenuScreen.h"
#include "client/gui/screens/SurvivalInventoryScreen.h"
#include "client/gui/screens/TextEditScreen.h"
#include "client/gui/screens/TouchDeleteWorldScreen.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"

#include <utility>

// The sound player is created here once and lent by reference to every view the chooser requests.
// `setScreen` is moved in and may be empty, in which case _set does nothing.
ScreenChooser::ScreenChooser(KubrinClient& client, SetScreen setScreen, bool useDataDrivenScreens,
                             int32_t flags)
    : client(client), setScreenFunction(std::move(setScreen)),
      uiSoundPlayer(std::make_unique<KubrinUISoundPlayer>(client)),
      useDataDrivenScreens(useDataDrivenScreens), flags(flags) {}

// Defined here because the header only forward-declares KubrinUISoundPlayer, and the unique_ptr
// needs the complete type to destroy it.
ScreenChooser::~ScreenChooser() = default;

// A null screen is a valid argument and means that none should be open; closeScreen relies on
// that. With no set-screen function the new screen is simply released when this returns.
void ScreenChooser::_set(std::shared_ptr<AbstractScreen> screen) {
    if (setScreenFunction) {
        setScreenFunction(std::move(screen));
    }
}

void ScreenChooser::closeScreen() {
    _set(nullptr);
}

// Asks the local player's state at the moment of the call, so a player who is asleep when the
// world appears gets the bed screen instead of no screen. Having no local player yet counts as not
// sleeping.
void ScreenChooser::backToGame() {
    if (const Player* player = client.getLocalPlayer(); player != nullptr && player->isSleeping()) {
        showInBedScreen();
        return;
    }
    closeScreen();
}

// The mode is asked on every call, so flipping the toggle affects the next screen opened and
// leaves the current one as it is.
void ScreenChooser::showStartMenuScreen() {
    if (isDataDriven()) {
        _set(client.createStartMenuScreenView(*uiSoundPlayer, "start.screen"));
        return;
    }
    _set(std::make_shared<Touch::StartMenuScreen>());
}

// There is no classic counterpart, so the view is used whatever isDataDriven says.
void ScreenChooser::showSignInScreen() {
    _set(client.createSignInScreenView(*uiSoundPlayer, "xbl_login.screen"));
}

// `friends` only chooses between two definition names. The classic PlayScreen gets true in either
// case, because its argument tells this screen from the one showHostedServerPlayScreen opens with
// false.
void ScreenChooser::showPlayScreen(bool friends) {
    if (isDataDriven()) {
        _set(client.createPlayScreenView(*uiSoundPlayer,
                                         friends ? "play.default_friends" : "play.default_worlds"));
        return;
    }
    _set(std::make_shared<PlayScreen>(true));
}

void ScreenChooser::showHostedServerPlayScreen() {
    _set(std::make_shared<PlayScreen>(false));
}

// The cast does not check the number, so callers must pass a value that CreateWorldScreen::Mode
// defines.
void ScreenChooser::showCreateWorldScreen(int32_t mode, const QTVServerInfo& server) {
    _set(std::make_shared<CreateWorldScreen>(static_cast<CreateWorldScreen::Mode>(mode), server));
}

// Editing shares its class with creation; passing a world summary instead of a mode and server
// selects the other constructor.
void ScreenChooser::showEditWorldScreen(const WorldSummary& world) {
    _set(std::make_shared<CreateWorldScreen>(world));
}

void ScreenChooser::showDeleteWorldScreen(const WorldSummary& world) {
    _set(std::make_shared<Touch::TouchDeleteWorldScreen>(world));
}

void ScreenChooser::showMakeInfiniteScreen(const WorldSummary& world, int32_t storageVersion) {
    _set(std::make_shared<MakeInfiniteScreen>(world, storageVersion));
}

void ScreenChooser::showManageQTVServerScreen(const QTVServerInfo& server) {
    _set(std::make_shared<ManageQTVServerScreen>(server));
}

void ScreenChooser::showAddExternalServerScreen() {
    _set(std::make_shared<AddExternalServerScreen>());
}

void ScreenChooser::showProgressScreen(int32_t kind, std::function<void()> completion) {
    _set(std::make_shared<ProgressScreen>(kind, std::move(completion)));
}

void ScreenChooser::showDisconnectionScreen(const std::string& messageKey) {
    _set(std::make_shared<DisconnectionScreen>(messageKey));
}

void ScreenChooser::showWorldNoticeScreen(const std::string& messageKey) {
    _set(std::make_shared<DisconnectionScreen>(messageKey, true));
}

void ScreenChooser::showOptionsScreen(int32_t first, int32_t second, const std::string& text) {
    _set(std::make_shared<OptionsScreen>(first, second, text, useDataDrivenScreens ? 2 : 0));
}

// The last argument is the options screen's mode: 1 here, against 2 or 0 from showOptionsScreen.
// The empty string and zeros fill the parameters this entry has no values for.
void ScreenChooser::showSkinOptionsScreen() {
    _set(std::make_shared<OptionsScreen>(0, 0, std::string(), 1));
}

void ScreenChooser::showSelectSkinTypeScreen(bool valid, const std::string& skinVisitId) {
    _set(std::make_shared<SelectSkinTypeScreen>(valid, skinVisitId));
}

void ScreenChooser::showImagePathScreen(ImagePickingCallback& callback) {
    _set(std::make_shared<ImagePathScreen>(callback));
}

void ScreenChooser::showSkinPackScreen(const SkinPack& pack, const std::string& contextText,
                                       int32_t returnToSkinOptions) {
    _set(std::make_shared<ShowSkinPackScreen>(pack, contextText, returnToSkinOptions));
}

void ScreenChooser::showLanguageScreen() {
    _set(std::make_shared<LanguageScreen>());
}

void ScreenChooser::showKeyboardLayoutScreen() {
    _set(std::make_shared<KeyboardLayoutScreen>());
}

void ScreenChooser::showPauseScreen() {
    _set(std::make_shared<PauseScreen>());
}

// Sends the achievement event before starting the crafting session, both for the local player.
// Without a local player nothing is reported and the caller still opens its screen.
void ScreenChooser::_craftingTelemetry(int32_t kind) {
    if (Player* player = client.getLocalPlayer()) {
        TelemetryEvents::fireAwardAchievement(*player, 40);
        TelemetryEvents::startCraftingSession(*player, kind);
    }
}

// A missing player falls through to the survival inventory. The creative branch returns before the
// telemetry, so opening the creative inventory starts no crafting session; the others report kind
// 0.
void ScreenChooser::showInventoryScreen() {
    const Player* player = client.getLocalPlayer();
    if (player != nullptr && player->gameType == 1) {
        _set(std::make_shared<CreativeInventoryScreen>());
        return;
    }
    _craftingTelemetry(0);
    if (isDataDriven()) {
        _set(client.createInventoryScreenView(*uiSoundPlayer, "inventory.survival_screen"));
        return;
    }
    _set(std::make_shared<SurvivalInventoryScreen>(0));
}

// The classic screen takes `kind` as it is and sorts out the grid itself. The data-driven path
// maps it to a definition name: 3 gives the stone cutter and 2 the crafting table, while 0 gives
// the same definition that showInventoryScreen uses.
void ScreenChooser::showCraftingScreen(int32_t kind) {
    if (!isDataDriven()) {
        _set(std::make_shared<SurvivalInventoryScreen>(kind));
        return;
    }
    _craftingTelemetry(kind);
    const char* name = kind == 3   ? "inventory.stone_cutter_screen"
                       : kind == 2 ? "inventory.crafting_screen"
                                   : "inventory.survival_screen";
    _set(client.createInventoryScreenView(*uiSoundPlayer, name));
}

// This and the furnace, enchanting, anvil and brewing requests below never ask isDataDriven, so
// they open classic screens in both modes.
void ScreenChooser::showChestScreen(Player& player, ChestTileEntity& chest) {
    _set(std::make_shared<ChestScreen>(player, chest));
}

void ScreenChooser::showFurnaceScreen(Player& player, FurnaceTileEntity& furnace) {
    _set(std::make_shared<FurnaceScreen>(player, furnace));
}

void ScreenChooser::showEnchantingScreen(Player& player, TileEntity& table) {
    _set(std::make_shared<EnchantingScreen>(player, table));
}

void ScreenChooser::showAnvilScreen(Player& player, const TilePos& position) {
    _set(std::make_shared<AnvilScreen>(player, position));
}

void ScreenChooser::showBrewingStandScreen(Player& player, BrewingStandTileEntity& stand) {
    _set(std::make_shared<BrewingStandScreen>(player, stand));
}

void ScreenChooser::showTextEditScreen(TileEntity& sign) {
    _set(std::make_shared<TextEditScreen>(sign));
}

void ScreenChooser::showDeathScreen() {
    _set(std::make_shared<DeathScreen>());
}

void ScreenChooser::showInBedScreen() {
    _set(std::make_shared<InBedScreen>());
}
