/*
 * Calls the chooser's show methods and checks which screen, if any, comes out of each. The chooser
 * does not display anything itself: it hands the screen to a function given at construction, so
 * most tests pass one that collects the screens in a list, and a null entry there is a request to
 * close. In classic mode the screens are C++ classes; in data-driven mode most are views built
 * from definitions in the shared UIDefRepository, and a missing definition closes the screen. The
 * last test goes through the client itself to check when a screen change takes effect.
 */
#include "client/gui/screens/ScreenChooser.h"

#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/UIDefRepository.h"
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
#include "client/gui/screens/InBedScreen.h"
#include "client/gui/screens/KeyboardLayoutScreen.h"
#include "client/gui/screens/LanguageScreen.h"
#include "client/gui/screens/MakeInfiniteScreen.h"
#include "client/gui/screens/ManageQTVServerScreen.h"
#include "client/gui/screens/OptionsScreen.h"
#include "client/gui/screens/PauseScreen.h"
#include "client/gui/screens/PlayScreen.h"
#include "client/gui/screens/ProgressScreen.h"
#include "client/gui/screens/ScreenView.h"
#include "client/gui/screens/SelectSkinTypeScreen.h"
#include "client/gui/screens/StartMenuScreen.h"
#include "client/gui/screens/SurvivalInventoryScreen.h"
#include "client/gui/screens/TextEditScreen.h"
#include "client/gui/screens/TouchDeleteWorldScreen.h"
#include "client/player/LocalPlayer.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

class ScreenChooserTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(400, 300);
    }
    void TearDown() override {
        // The screens and their chooser go before the client they were made for.
        shown.clear();
        made.reset();
        // The players live in the test bodies, which have ended, so the pointer is dropped before
        // the client goes.
        client->setLocalPlayer(nullptr);
        // The repository is one for the whole process; definitions left in it would reach the next
        // test.
        UIDefRepository::instance().clear();
        WidgetTestEnvironment::TearDown();
    }

    // A chooser whose screens are kept here, not shown.
    ScreenChooser& capturing(bool dataDriven) {
        // Replaces the chooser of an earlier call, so a reference from that call is dead
        // afterwards. The list is kept: screens made by both choosers stand in it in order.
        made = std::make_unique<ScreenChooser>(
            *client, [this](std::shared_ptr<AbstractScreen> next) { shown.push_back(std::move(next)); },
            dataDriven, 1);
        return *made;
    }

    template <typename T>
    T* last() const {
        // Null in three cases: nothing was shown, the newest entry is a close request, or it is a
        // screen of another type. A test that must tell a close request from the others looks at
        // shown.back() itself.
        return shown.empty() ? nullptr : dynamic_cast<T*>(shown.back().get());
    }

    std::unique_ptr<ScreenChooser> made;
    std::vector<std::shared_ptr<AbstractScreen>> shown;
    TestLevel level;
};

TEST_F(ScreenChooserTest, EveryClassicOperationBuildsItsScreen) {
    // The client is not given this player; it is passed to the container screens alone. The
    // inventory case therefore runs without a local player and gets the survival screen.
    LocalPlayer player{level, NullPacketSender::shared()};
    ChestTileEntity chest{TilePos(0, 0, 0)};
    FurnaceTileEntity furnace{TilePos(1, 0, 0)};
    BrewingStandTileEntity stand{TilePos(2, 0, 0)};
    WorldSummary world;
    world.id = "w1";
    world.name = "My World";
    // The name is what shows, in two of the cases below, that the server's data reached the
    // screen.
    QTVServerInfo server;
    server.name = "Hosted";
    ScreenChooser& chooser = capturing(false);
    // One row per operation: the call, then a check of what it built. Both capture by reference
    // and run later in the loop, so everything they name must live until then.
    struct Case {
        const char* what;
        std::function<void()> open;
        // Many checks return a bare pointer from last(), which converts to bool: null, the wrong
        // type, is a failure.
        std::function<bool()> built;
    };
    const Case cases[] = {
        {"start menu", [&] { chooser.showStartMenuScreen(); },
         [&] { return last<Touch::StartMenuScreen>(); }},
        {"play", [&] { chooser.showPlayScreen(true); },
         [&] { return last<PlayScreen>() && last<PlayScreen>()->localWorlds; }},
        {"hosted play", [&] { chooser.showHostedServerPlayScreen(); },
         [&] { return last<PlayScreen>() && !last<PlayScreen>()->localWorlds; }},
        {"create world", [&] { chooser.showCreateWorldScreen(CreateWorldScreen::TarrowReset, server); },
         [&] {
             // Looked up once, as two of its fields are read: the mode and the server passed on.
             const auto* s = last<CreateWorldScreen>();
             return s && s->mode == CreateWorldScreen::TarrowReset && s->serverInfo.name == "Hosted";
         }},
        {"edit world", [&] { chooser.showEditWorldScreen(world); },
         [&] {
             // The edit form is the same class as the create form, so the mode is what tells them
             // apart.
             return last<CreateWorldScreen>() &&
                    last<CreateWorldScreen>()->mode == CreateWorldScreen::EditLocal;
         }},
        {"delete world", [&] { chooser.showDeleteWorldScreen(world); },
         [&] {
             return last<Touch::TouchDeleteWorldScreen>() &&
                    last<Touch::TouchDeleteWorldScreen>()->world.id == "w1";
         }},
        {"make infinite", [&] { chooser.showMakeInfiniteScreen(world, 3); },
         [&] { return last<MakeInfiniteScreen>() && last<MakeInfiniteScreen>()->storageVersion == 3; }},
        {"manage server", [&] { chooser.showManageQTVServerScreen(server); },
         [&] {
             return last<ManageQTVServerScreen>() &&
                    last<ManageQTVServerScreen>()->serverInfo.name == "Hosted";
         }},
        {"external server", [&] { chooser.showAddExternalServerScreen(); },
         [&] { return last<AddExternalServerScreen>(); }},
        {"progress", [&] { chooser.showProgressScreen(1, [] {}); },
         [&] {
             return last<ProgressScreen>() && last<ProgressScreen>()->kind == 1 &&
                    last<ProgressScreen>()->onFirstFrame;
         }},
        {"disconnection", [&] { chooser.showDisconnectionScreen("disconnectionScreen.noReason"); },
         [&] {
             return last<DisconnectionScreen>() &&
                    last<DisconnectionScreen>()->message == "disconnectionScreen.noReason";
         }},
        {"options", [&] { chooser.showOptionsScreen(1, 0, "x"); },
         [&] {
             // The arguments 1 and 0 arrive as fromGame and mode. The skin options share this
             // class and differ by mode 1.
             return last<OptionsScreen>() && last<OptionsScreen>()->fromGame &&
                    last<OptionsScreen>()->mode == 0;
         }},
        {"skin options", [&] { chooser.showSkinOptionsScreen(); },
         [&] { return last<OptionsScreen>() && last<OptionsScreen>()->mode == 1; }},
        {"skin type", [&] { chooser.showSelectSkinTypeScreen(false, "visit"); },
         [&] { return last<SelectSkinTypeScreen>() && !last<SelectSkinTypeScreen>()->isValid(); }},
        {"language", [&] { chooser.showLanguageScreen(); }, [&] { return last<LanguageScreen>(); }},
        {"keyboard layout", [&] { chooser.showKeyboardLayoutScreen(); },
         [&] { return last<KeyboardLayoutScreen>(); }},
        {"pause", [&] { chooser.showPauseScreen(); }, [&] { return last<PauseScreen>(); }},
        {"inventory", [&] { chooser.showInventoryScreen(); },
         [&] { return last<SurvivalInventoryScreen>() && last<SurvivalInventoryScreen>()->kind == 0; }},
        {"crafting", [&] { chooser.showCraftingScreen(2); },
         [&] { return last<SurvivalInventoryScreen>() && last<SurvivalInventoryScreen>()->kind == 2; }},
        {"chest", [&] { chooser.showChestScreen(player, chest); },
         [&] { return last<ChestScreen>() && &last<ChestScreen>()->chest == &chest; }},
        {"furnace", [&] { chooser.showFurnaceScreen(player, furnace); },
         [&] { return last<FurnaceScreen>() && &last<FurnaceScreen>()->furnace == &furnace; }},
        {"enchanting", [&] { chooser.showEnchantingScreen(player, chest); },
         [&] { return last<EnchantingScreen>(); }},
        {"anvil", [&] { chooser.showAnvilScreen(player, TilePos(1, 2, 3)); },
         [&] { return last<AnvilScreen>() && last<AnvilScreen>()->position == TilePos(1, 2, 3); }},
        {"brewing", [&] { chooser.showBrewingStandScreen(player, stand); },
         [&] { return last<BrewingStandScreen>() && &last<BrewingStandScreen>()->stand == &stand; }},
        {"sign", [&] { chooser.showTextEditScreen(chest); }, [&] { return last<TextEditScreen>(); }},
        {"death", [&] { chooser.showDeathScreen(); },
         [&] { return last<DeathScreen>() && last<DeathScreen>()->respawnAllowed == 2; }},
        {"in bed", [&] { chooser.showInBedScreen(); }, [&] { return last<InBedScreen>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = shown.size();
        c.open();
        // Exactly one screen for each call. The loop stops here otherwise, because last() would
        // look at the screen of an earlier row and judge the wrong one.
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_TRUE(c.built());
    }
    // A fresh screen every time.
    chooser.showPauseScreen();
    chooser.showPauseScreen();
    // Both screens are still held by the list, so two different addresses really mean two objects
    // and not one address used again.
    EXPECT_NE(shown[shown.size() - 1], shown[shown.size() - 2]);
    chooser.closeScreen();
    // Closing is also a call of the set function, with null in place of a screen.
    EXPECT_EQ(shown.back(), nullptr);
    // The container screens' menus go before the tile entities and the player they name.
    shown.clear();
}

TEST_F(ScreenChooserTest, CreativePlayersGetTheCreativeInventoryInBothModes) {
    // The last argument is the game type, 1 for creative.
    LocalPlayer player{level, NullPacketSender::shared(), 1};
    // The chooser learns the game type from the client's player, so the player has to be set
    // before the inventory is opened.
    client->setLocalPlayer(&player);
    for (bool dataDriven : {false, true}) {
        SCOPED_TRACE(dataDriven);
        // The second round replaces the chooser and appends its screen, and last() looks at that
        // one. No definitions are loaded, so a view could not have been built in data-driven mode.
        capturing(dataDriven).showInventoryScreen();
        EXPECT_NE(last<CreativeInventoryScreen>(), nullptr);
    }
}

TEST_F(ScreenChooserTest, OpeningAScreenStopsThePlayerDestroying) {
    LocalPlayer player{level, NullPacketSender::shared()};
    client->setLocalPlayer(&player);
    player.destroying = true;
    // Going to no screen leaves the digging alone; it is the opening of a screen that ends it.
    client->setScreen(nullptr);
    EXPECT_TRUE(player.destroying);
    // The client's own chooser is used here, because the collecting one would never set a screen
    // on the client.
    client->getScreenChooser()->showPauseScreen();
    EXPECT_FALSE(player.destroying);
}

TEST_F(ScreenChooserTest, DataDrivenModeComesFromThePlatformOrTheToggle) {
    ScreenChooser& chooser = capturing(false);
    EXPECT_FALSE(chooser.isDataDriven());
    // The toggle alone is enough to make isDataDriven() true, on a chooser that was built with
    // false.
    chooser.dataDrivenToggle = true;
    EXPECT_TRUE(chooser.isDataDriven());
    // The options screen's mode follows the platform alone.
    chooser.showOptionsScreen(0, 0, "");
    // Still 0 with the toggle on. Mode 2 needs a chooser built with true, as at the end of this
    // test.
    EXPECT_EQ(last<OptionsScreen>()->mode, 0);
    // The pause screen is always the classic one.
    chooser.showPauseScreen();
    EXPECT_NE(last<PauseScreen>(), nullptr);
    // This destroys the chooser that the reference above names, so the reference is not used from
    // here on.
    capturing(true).showOptionsScreen(0, 0, "");
    EXPECT_EQ(last<OptionsScreen>()->mode, 2);
}

TEST_F(ScreenChooserTest, AViewIsBuiltFromItsDefinitionAndAMissingOneClosesTheScreen) {
    // Loaded before the view is asked for, since the chooser looks the definition up when it
    // builds the view.
    UIDefRepository::instance().loadDefinitions("ui/_ui_defs.json");
    ScreenChooser& chooser = capturing(true);
    chooser.showStartMenuScreen();
    auto* view = last<ScreenView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getRoot()->name, "screen");

    // Without the inventory's definitions: no screen, on every crafting kind.
    images->files["ui/_ui_defs.json"] = R"({"ui_defs": ["ui/ui_common.json", "ui/start_screen.json"]})";
    // Loading again takes the place of the first set: the inventory's definitions were there
    // before and are not found afterwards.
    UIDefRepository::instance().loadDefinitions("ui/_ui_defs.json");
    for (int32_t kind : {0, 1, 2, 3}) {
        chooser.showCraftingScreen(kind);
        // Guards the call of back() below, which is undefined on an empty list.
        ASSERT_FALSE(shown.empty());
        // The null is the point of the check: the chooser asks for the screen to be closed instead
        // of leaving the old one up.
        EXPECT_EQ(shown.back(), nullptr) << kind;
    }

    // Through the client: the current screen goes.
    ScreenChooser real(
        *client, [this](std::shared_ptr<AbstractScreen> next) { client->setScreen(std::move(next)); }, true,
        1);
    // There must be a screen to lose, or the check after the call would prove nothing.
    ASSERT_NE(client->getScreen(), nullptr);
    real.showPlayScreen(false);
    EXPECT_EQ(client->getScreen(), nullptr);
}

TEST_F(ScreenChooserTest, CraftingKindsPickTheirDefinitions) {
    // A set of one small file, so that the test decides which definitions exist. It names two
    // panels and leaves out one for kind 2.
    images->files["ui/_ui_defs.json"] = R"({"ui_defs": ["ui/inventory.json"]})";
    images->files["ui/inventory.json"] =
        R"({"namespace": "inventory", "survival_screen": {"type": "panel"}, "stone_cutter_screen": {"type": "panel"}})";
    UIDefRepository::instance().loadDefinitions("ui/_ui_defs.json");
    ScreenChooser& chooser = capturing(true);
    struct Case {
        int32_t kind;
        const char* root; // null: no definition, no screen
    };
    // Kinds 0 and 1 share the survival panel, 3 has its own, and 2 finds none and closes the
    // screen.
    for (const Case& c : {Case{0, "survival_screen"}, Case{1, "survival_screen"}, Case{2, nullptr},
                          Case{3, "stone_cutter_screen"}}) {
        SCOPED_TRACE(c.kind);
        chooser.showCraftingScreen(c.kind);
        // Null is expected for kind 2, so the pointer is asserted in the other branch and not
        // here.
        auto* view = last<ScreenView>();
        if (c.root == nullptr) {
            EXPECT_EQ(shown.back(), nullptr);
        } else {
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->getRoot()->name, c.root);
        }
    }
    // Opening the inventory leads to the same definition as crafting kinds 0 and 1.
    chooser.showInventoryScreen();
    ASSERT_NE(last<ScreenView>(), nullptr);
    EXPECT_EQ(last<ScreenView>()->getRoot()->name, "survival_screen");
}

TEST_F(ScreenChooserTest, AScreenChangeDuringATickIsAppliedAfterItAndKeepsTheCallerAlive) {
    // Opens screens from its own tick or input update, then looks again.
    class OpeningScreen : public Screen {
    public:
        // The flag belongs to the test and is held by reference, because the screen is gone by the
        // time the flag is read.
        OpeningScreen(bool fromTick, bool& stillCurrent) : fromTick(fromTick), stillCurrent(stillCurrent) {}
        void tick() override {
            if (fromTick) {
                client->getScreenChooser()->showPauseScreen();
                client->getScreenChooser()->showLanguageScreen(); // the last request wins
                // If the change were applied at once, this object could be destroyed inside its
                // own method. The client must still name it as current after both requests.
                stillCurrent = client->getScreen() == this;
            }
        }
        // The input update runs within the client's tick as well, so a request made here is held
        // back in the same way.
        void updateInput() override {
            if (!fromTick) {
                client->getScreenChooser()->showPauseScreen();
                stillCurrent = client->getScreen() == this;
            }
        }
        bool fromTick;
        bool& stillCurrent;
    };
    for (bool fromTick : {true, false}) {
        SCOPED_TRACE(fromTick);
        // Starts false, so the check also fails if the tick never reaches the overridden method.
        bool stillCurrent = false;
        auto opening = std::make_shared<OpeningScreen>(fromTick, stillCurrent);
        client->setScreen(opening);
        const std::weak_ptr<OpeningScreen> watch = opening;
        // The client is now the sole owner, so an expired watch means that the client itself let
        // the screen go.
        opening.reset();
        client->tick(1, 1);
        EXPECT_TRUE(stillCurrent);
        // The old screen lives through the call that replaced it and no longer than the tick.
        ASSERT_TRUE(watch.expired());
        AbstractScreen* now = client->getScreen();
        // From tick() two screens were asked for and the later one stands; from the input update
        // there was just the pause screen.
        if (fromTick) {
            EXPECT_NE(dynamic_cast<LanguageScreen*>(now), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<PauseScreen*>(now), nullptr);
        }
    }
}

} // namespace
