#pragma once

#include "Core/Math/TilePos.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AbstractScreen;
class ImagePickingCallback;
class BrewingStandTileEntity;
class ChestTileEntity;
class Container;
class FurnaceTileEntity;
class KubrinClient;
class KubrinUISoundPlayer;
class Player;
class TileEntity;
struct QTVServerInfo;
struct SkinPack;
struct WorldSummary;

// The client's screen factory and the only way screens are opened: each
// show operation builds a fresh screen (a classic one, or a data-driven
// view of a user-interface definition) and hands it to the client's
// set-screen function, which owns it from then on. A view whose definition
// does not build is handed over as no screen.
//
// Data-driven mode holds when the platform asked for it at construction or
// the "button.new_ui_screens" toggle is on; the options screen's mode
// follows the platform alone.
//
// Frame thread only.
class ScreenChooser {
public:
    using SetScreen = std::function<void(std::shared_ptr<AbstractScreen>)>;

    // `flags` is kept and not used.
    ScreenChooser(KubrinClient& client, SetScreen setScreen, bool useDataDrivenScreens, int32_t flags);
    virtual ~ScreenChooser();

    bool isDataDriven() const { return useDataDrivenScreens || dataDrivenToggle; }

    // No screen: back to the game.
    virtual void closeScreen();
    // Back to the world once it shows (the progress screen done, or its
    // notice read): the bed screen for a local player in bed, else none.
    void backToGame();
    virtual void showStartMenuScreen();
    virtual void showSignInScreen();
    virtual void showPlayScreen(bool friends);
    virtual void showHostedServerPlayScreen();
    virtual void showCreateWorldScreen(int32_t mode, const QTVServerInfo& server);
    virtual void showEditWorldScreen(const WorldSummary& world);
    virtual void showDeleteWorldScreen(const WorldSummary& world);
    virtual void showMakeInfiniteScreen(const WorldSummary& world, int32_t storageVersion);
    virtual void showManageQTVServerScreen(const QTVServerInfo& server);
    virtual void showAddExternalServerScreen();
    // `completion` may be empty; it moves into the screen.
    virtual void showProgressScreen(int32_t kind, std::function<void()> completion);
    virtual void showDisconnectionScreen(const std::string& messageKey);
    // The same screen, whose OK goes back to the game in play.
    virtual void showWorldNoticeScreen(const std::string& messageKey);
    virtual void showOptionsScreen(int32_t first, int32_t second, const std::string& text);
    virtual void showSkinOptionsScreen();
    virtual void showSelectSkinTypeScreen(bool valid, const std::string& skinVisitId);
    // Where the desktop has no file chooser: the picture's path typed in.
    virtual void showImagePathScreen(ImagePickingCallback& callback);
    virtual void showSkinPackScreen(const SkinPack& pack, const std::string& contextText,
                                    int32_t returnToSkinOptions);
    virtual void showLanguageScreen();
    virtual void showKeyboardLayoutScreen();
    // Always the classic pause screen.
    virtual void showPauseScreen();
    // Creative players get the creative inventory; others the survival one,
    // after the crafting session's telemetry.
    virtual void showInventoryScreen();
    // Kind 3 stone cutter, 2 crafting table, any other the inventory's grid.
    virtual void showCraftingScreen(int32_t kind);
    virtual void showChestScreen(Player& player, ChestTileEntity& chest);
    virtual void showFurnaceScreen(Player& player, FurnaceTileEntity& furnace);
    virtual void showEnchantingScreen(Player& player, TileEntity& table);
    virtual void showAnvilScreen(Player& player, const TilePos& position);
    virtual void showBrewingStandScreen(Player& player, BrewingStandTileEntity& stand);
    virtual void showTextEditScreen(TileEntity& sign);
    virtual void showDeathScreen();
    virtual void showInBedScreen();

    KubrinClient& client;
    SetScreen setScreenFunction;
    std::unique_ptr<KubrinUISoundPlayer> uiSoundPlayer;
    // Flipped by "button.new_ui_screens".
    bool dataDrivenToggle = false;
    bool useDataDrivenScreens;
    int32_t flags;

private:
    void _set(std::shared_ptr<AbstractScreen> screen);
    void _craftingTelemetry(int32_t kind);
};
