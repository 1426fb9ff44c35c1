#include "client/KubrinClient.h"

#include "client/Options.h"
#include "client/online/SnoopClient.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"
#include "game/GameSession.h"
#include "network/ServerNetworkHandler.h"
#include "world/level/Level.h"
#include "world/level/Spawner.h"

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
    ASSERT_TRUE(textures.bindTexture("gui/gui.png"));
    ASSERT_NE(textures.findTexture("gui/gui.png")->getTextureObject(), 0u);
    client->setTexturesWarmed(true);

    client->onAppSuspended();
    EXPECT_FALSE(client->isRenderAllowed());
    EXPECT_EQ(textures.findTexture("gui/gui.png")->getTextureObject(), 0u);

    client->onAppResumed();
    EXPECT_TRUE(client->isRenderAllowed());
    EXPECT_FALSE(client->areTexturesWarmed());
    EXPECT_NE(textures.findTexture("gui/gui.png")->getTextureObject(), 0u);
}

TEST_F(KubrinClientPlatformTest, HidingTheWindowStopsDrawingUnlessTheKeyboardShows) {
    auto focus = std::make_shared<FocusScreen>();
    client->setScreen(focus);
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
    client->releaseMouse();
    client->onAppFocusGained();
    EXPECT_TRUE(client->isMouseGrabbed());
}

TEST_F(KubrinClientPlatformTest, TheStartIsReportedLocallyAndAgainWithoutTheFirstLaunchReports) {
    const SnoopClient& snoop = *client->getSnoopClient();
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
    EXPECT_FLOAT_EQ(client->getTouchScale(), (300.0f * 0.5f * 0.020833334f - 3.0f) + 3.0f);
    options.toggle(&Options::Option::graphics, 1);
    EXPECT_EQ(RenderMaterialGroup::graphicsMode.getListPath(), "materials/sad.json");
    options.toggle(&Options::Option::graphics, 1);
    EXPECT_EQ(RenderMaterialGroup::graphicsMode.getListPath(), "materials/fancy.json");
    // Nothing hosted: visibility changes act on nothing.
    options.toggle(&Options::Option::servervisible, 1);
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
    RecordingClient fresh(std::make_unique<WidgetClientFactory>(fontSheet), &clock);
    fresh.start(holder, first, 400, 300);
    std::vector<std::string> names;
    for (const SnoopClient::Event& event : fresh.getSnoopClient()->events) {
        names.push_back(event.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"FirstTimeClientOpen", "HardwareInfo", "StartClient"}));
    const SnoopClient::Properties& hardware = fresh.getSnoopClient()->events[1].properties;
    ASSERT_EQ(hardware.size(), 14u);
    EXPECT_EQ(hardware.front().first, "deviceName");
    EXPECT_EQ(hardware[11], (std::pair<std::string, std::string>{"screenWidth", "854"}));
    EXPECT_EQ(hardware.back(), (std::pair<std::string, std::string>{"isTablet", "false"}));
}

// A hosted game with its local player.
class KubrinClientHostedOptionsTest : public HudTestEnvironment {};

TEST_F(KubrinClientHostedOptionsTest, TheRenderDistanceGoesToTheLocalPlayer) {
    client->getOptions().setInt(&Options::Option::renderDistance, 96);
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
    options.setInt(&Options::Option::difficulty, 0);
    EXPECT_EQ(level.getDifficulty(), 0);
    EXPECT_FALSE(level.getSpawner().allowMonsters);
}

} // namespace
