/*
 * Drives a whole client through what its platform, options and user profile can do to it:
 * suspending, focus changes, edited settings, sign-ins and the reports sent at the start. Most
 * tests use a client their fixture has built, while the sign-in and first-launch tests build one
 * by hand because files or the platform must be ready before it starts. Results are read from the
 * client's state, from the recorded screens and exits, and from the local list of events. Signing
 * in takes several ticks, so those tests tick the user manager until a condition holds.
 */
#include "client/KubrinClient.h"

#include "client/Options.h"
#include "client/online/SnoopClient.h"
#include "client/online/UserManager.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"
#include "game/GameSession.h"
#include "network/ServerNetworkHandler.h"
#include "world/level/Level.h"
#include "world/level/Spawner.h"

#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/HudTestEnvironment.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A screen that counts how often it lost focus.
class FocusScreen : public Screen {
public:
    void onFocusLost() override { ++lost; }
    int lost = 0;
};

class KubrinClientPlatformTest : public WidgetTestEnvironment {
protected:
    // The window height of 300 given here enters the touch scale expected further down.
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(400, 300);
    }

    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const SnoopClient::Event& event : client->getSnoopClient()->events) {
            names.push_back(event.name);
        }
        return names;
    }
};

TEST_F(KubrinClientPlatformTest, SuspendLetsGoOfTheTexturesAndDrawingResumeBringsBothBack) {
    TextureManager& textures = *client->getTextures();
    // Binding gives the texture a real object, so there is something for the suspend to release.
    ASSERT_TRUE(textures.bindTexture("gui/gui.png"));
    ASSERT_NE(textures.findTexture("gui/gui.png")->getTextureObject(), 0u);
    // Set by hand, so finding it false after the resume shows that the client cleared it.
    client->setTexturesWarmed(true);

    client->onAppSuspended();
    EXPECT_FALSE(client->isRenderAllowed());
    // The entry itself can still be found. Only its texture object is gone, and the resume gives
    // it a new one.
    EXPECT_EQ(textures.findTexture("gui/gui.png")->getTextureObject(), 0u);

    client->onAppResumed();
    EXPECT_TRUE(client->isRenderAllowed());
    EXPECT_FALSE(client->areTexturesWarmed());
    EXPECT_NE(textures.findTexture("gui/gui.png")->getTextureObject(), 0u);
}

TEST_F(KubrinClientPlatformTest, HidingTheWindowStopsDrawingUnlessTheKeyboardShows) {
    // The test keeps its own share of the screen, so the counter can be read whatever the client
    // does with its share.
    auto focus = std::make_shared<FocusScreen>();
    client->setScreen(focus);
    // A keyboard on screen can take the focus while the window still shows, so drawing must go on.
    // The screen is told of the loss in both cases.
    images->showKeyboard("", 10, false);
    client->onAppFocusLost();
    EXPECT_TRUE(client->isRenderAllowed());
    EXPECT_EQ(focus->lost, 1);
    EXPECT_FALSE(client->isMouseGrabbed());

    images->hideKeyboard();
    client->onAppFocusLost();
    EXPECT_FALSE(client->isRenderAllowed());
    EXPECT_EQ(focus->lost, 2);

    // Shown again with a screen open: drawing, but no grab.
    client->onAppFocusGained();
    EXPECT_TRUE(client->isRenderAllowed());
    EXPECT_FALSE(client->isMouseGrabbed());
    client->setScreen(nullptr);
    // Lets the mouse go first, so the grab seen below can only come from regaining the focus.
    client->releaseMouse();
    client->onAppFocusGained();
    EXPECT_TRUE(client->isMouseGrabbed());
}

TEST_F(KubrinClientPlatformTest, TheStartIsReportedLocallyAndAgainWithoutTheFirstLaunchReports) {
    const SnoopClient& snoop = *client->getSnoopClient();
    // Compares the complete list, so any first-launch report would make it fail.
    EXPECT_EQ(eventNames(), std::vector<std::string>{"StartClient"});
    EXPECT_EQ(snoop.events.back().properties,
              (SnoopClient::Properties{{"locale", "en_US"}, {"applicationId", "test"}}));
    EXPECT_EQ(snoop.folder, client->getStorageRoot() + "/snooper");
    EXPECT_TRUE(std::filesystem::is_directory(snoop.folder));
    EXPECT_EQ(snoop.applicationTag, "zkvo");
    EXPECT_EQ(snoop.productVersion, "v0.12.0 alpha");
}

TEST_F(KubrinClientPlatformTest, OptionChangesReachTheGameTheTouchScaleAndTheMaterials) {
    Options& options = client->getOptions();
    options.setString(&Options::Option::name, "Robin");
    EXPECT_EQ(client->getPlayerName(), "Robin");
    options.setFloat(&Options::Option::dpadscale, 1.0f);
    // Half of 300 times 0.020833334 is 3.125. Taking away 3 leaves 0.125, and adding 3 again gives
    // 3.125.
    EXPECT_FLOAT_EQ(client->getTouchScale(), (300.0f * 0.5f * 0.020833334f - 3.0f) + 3.0f);
    options.toggle(&Options::Option::graphics, 1);
    EXPECT_EQ(RenderMaterialGroup::graphicsMode.getListPath(), "materials/sad.json");
    // The second toggle turns the first one back, so both lists are seen and the shared setting
    // ends on the fancy one.
    options.toggle(&Options::Option::graphics, 1);
    EXPECT_EQ(RenderMaterialGroup::graphicsMode.getListPath(), "materials/fancy.json");
    // Nothing hosted: visibility changes act on nothing.
    options.toggle(&Options::Option::servervisible, 1);
}

// The start's silent sign-in makes the profile under the options' name.
// Each sign-in names the player after the profile and keeps the name from
// edits while signed in; a sign-out that a silent sign-in cannot mend
// leaves the game for the sign-in screen.
TEST_F(KubrinClientPlatformTest, TheProfileNamesThePlayerAndASignOutLeavesForTheSignInScreen) {
    Social::UserManager& users = *client->getUserManager();
    Options& options = client->getOptions();
    const std::string profile =
        storage.path + KubrinClient::kStorageFolder + "/" + KubrinClient::kProfileFile;
    // Ticks only the user manager, not the whole client, until the condition holds or the deadline
    // passes.
    const auto tickUntil = [&](auto done) { Deadline::waitUntil(done, [&] { users.tick(); }); };
    tickUntil([&] { return users.getLiveContext() != nullptr; });
    const std::string first = options.playerName;
    // The first sign-in found no profile and wrote one under the name in the options.
    EXPECT_EQ(readFile(profile), "name:" + first + "\nprivileges:252 254\n");
    EXPECT_EQ(users.getGamertag(), first);
    EXPECT_FALSE(options.canModify(&Options::Option::name)) << "the profile holds the name";

    // Signed out, and back in silently under the profile's new name.
    writeFile(profile, "name:Wren\n");
    // The profile was rewritten before the sign-out, so the silent sign-in that follows finds the
    // new name.
    users.getUser()->signOut();
    tickUntil([&] { return options.playerName == "Wren"; });
    EXPECT_EQ(client->getPlayerName(), "Wren");
    // A sign-out that is mended silently must not interrupt the game.
    EXPECT_TRUE(client->left.empty());

    // Signed out for good: the game is left, then the sign-in screen opens.
    writeFile(profile, "name:\n");
    // The profile now has an empty name, which the silent sign-in refuses, so this sign-out is
    // final.
    users.getUser()->signOut();
    tickUntil([&] { return !chooser->shown.empty(); });
    EXPECT_EQ(chooser->shown, std::vector<std::string>{"sign in"});
    EXPECT_EQ(client->left, std::vector<bool>{true});
    EXPECT_TRUE(options.canModify(&Options::Option::name));
    // The last profile name stays in the options, though it can now be edited again.
    EXPECT_EQ(options.playerName, "Wren");
}

// A profile that refuses the start's silent sign-in: the sign-in screen
// opens and the player keeps the options' name.
class KubrinClientSignInTest : public WidgetTestEnvironment {};

TEST_F(KubrinClientSignInTest, ARefusedSilentSignInOpensTheSignInScreen) {
    // The options and the profile are read during the start, so both files have to be written
    // before the client is built.
    const std::string folder = storage.path + KubrinClient::kStorageFolder;
    std::filesystem::create_directories(folder);
    writeFile(folder + "/options.txt", "mp_username:Ann\n");
    writeFile(folder + "/" + KubrinClient::kProfileFile, "name:\n");
    makeFont();
    images->storagePath = storage.path;
    auto factory = std::make_unique<WidgetClientFactory>(fontSheet);
    // Kept because the factory is moved into the client, and the chooser it makes during the start
    // is reached through it. The reference relies on the client keeping the factory alive.
    WidgetClientFactory& made = *factory;
    client = std::make_unique<RecordingClient>(std::move(factory), &clock);
    client->start(platformHolder, *images, 400, 300);
    chooser = made.chooser;
    Deadline::waitUntil([&] { return !chooser->shown.empty(); }, [&] { client->getUserManager()->tick(); });
    EXPECT_EQ(chooser->shown, std::vector<std::string>{"sign in"});
    EXPECT_FALSE(client->getUserManager()->isSignedIn());
    EXPECT_EQ(client->getOptions().playerName, "Ann");
    EXPECT_TRUE(client->getOptions().canModify(&Options::Option::name));
    EXPECT_TRUE(client->left.empty()) << "nothing to leave at the start";
}

// A platform on its first launch.
class FirstLaunchPlatform : public TestAppPlatform {
public:
    bool isFirstLaunch() const override { return true; }
    std::string getStoragePath() const override { return storagePath; }
    std::string storagePath;
};

class KubrinClientFirstLaunchTest : public WidgetTestEnvironment {};

TEST_F(KubrinClientFirstLaunchTest, AFirstLaunchReportsItselfAndTheHardwareBeforeTheStart) {
    makeFont();
    FirstLaunchPlatform first;
    first.storagePath = storage.path;
    AppPlatformHolder holder;
    // Declared after the platform and the holder, so it is destroyed before them.
    RecordingClient fresh(std::make_unique<WidgetClientFactory>(fontSheet), &clock);
    fresh.start(holder, first, 400, 300);
    std::vector<std::string> names;
    for (const SnoopClient::Event& event : fresh.getSnoopClient()->events) {
        names.push_back(event.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"FirstTimeClientOpen", "HardwareInfo", "StartClient"}));
    const SnoopClient::Properties& hardware = fresh.getSnoopClient()->events[1].properties;
    // Asserted before the list is indexed, as the entry at 11 would otherwise be read past the end
    // of a shorter one.
    ASSERT_EQ(hardware.size(), 14u);
    EXPECT_EQ(hardware.front().first, "deviceName");
    // The width is not the 400 passed to the start, so the report takes it from elsewhere.
    EXPECT_EQ(hardware[11], (std::pair<std::string, std::string>{"screenWidth", "854"}));
    EXPECT_EQ(hardware.back(), (std::pair<std::string, std::string>{"isTablet", "false"}));
}

// A hosted game with its local player.
class KubrinClientHostedOptionsTest : public HudTestEnvironment {};

TEST_F(KubrinClientHostedOptionsTest, TheRenderDistanceGoesToTheLocalPlayer) {
    client->getOptions().setInt(&Options::Option::renderDistance, 96);
    // No tick runs in between, so the option has to reach the player within setInt.
    EXPECT_EQ(player->viewRadius, 96);
}

// The difficulty set in a running world reaches its level at once, both
// ways: a harder setting lets monsters in, peaceful sends them away.
TEST_F(KubrinClientHostedOptionsTest, TheDifficultyGoesToTheRunningLevel) {
    Level& level = *client->getLevel();
    Options& options = client->getOptions();
    options.setInt(&Options::Option::difficulty, 3);
    EXPECT_EQ(level.getDifficulty(), 3);
    EXPECT_TRUE(level.getSpawner().allowMonsters);
    // Starts from a level that allows monsters, as just checked, so the false below shows a real
    // change.
    options.setInt(&Options::Option::difficulty, 0);
    EXPECT_EQ(level.getDifficulty(), 0);
    EXPECT_FALSE(level.getSpawner().allowMonsters);
}

} // namespace
