/*
 * Tests the list of worlds and servers, the form for a new world and the form for a hosted server.
 * Worlds are written through the level storage source and servers through the external server
 * file, and the list is then read by a freshly opened screen. Button presses change the selected
 * row or request a refresh, while the highlight and the rebuilt list are checked after a tick. The
 * server form is driven through its own methods, with serverInfo as the state that its widgets
 * feed.
 */
#include "client/gui/screens/PlayScreen.h"

#include "client/gui/components/LocalServerListItemElement.h"
#include "client/gui/components/OptionButton.h"
#include "client/gui/components/QTVServerListItemElement.h"
#include "client/gui/components/TButton.h"
#include "client/gui/components/TextBox.h"
#include "client/gui/screens/CreateWorldScreen.h"
#include "client/gui/screens/ManageQTVServerScreen.h"
#include "network/ExternalServerFile.h"
#include "support/FileFixtures.h"
#include "support/WidgetTestEnvironment.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/LevelStorageSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class PlayScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(427, 240);
    }
    void writeWorld(const std::string& id) {
        std::unique_ptr<LevelStorage> storage = client->getLevelStorageSource()->createLevelStorage(id);
        LevelData data;
        // The level name repeats the folder id, so a test can recognise a world by either.
        data.levelName = id;
        ASSERT_TRUE(storage->saveLevelData(data));
    }
};

} // namespace

TEST_F(PlayScreenTest, AnEmptyListAndTheRowsOfWorldsAndServersWithAWrappingHighlight) {
    {
        auto empty = std::make_shared<PlayScreen>(true);
        client->setScreen(empty);
        EXPECT_TRUE(empty->getRows().empty());
        EXPECT_EQ(empty->guiElements.size(), 1u) << "the panel's list, empty";
    }
    writeWorld("one");
    writeWorld("two");
    client->getExternalServerFile()->addServer("Mine", "127.0.0.1", 19140);
    auto target = std::make_shared<PlayScreen>(true);
    client->setScreen(target);
    // Order matters below: row 0 is the server, rows 1 and 2 are the worlds.
    ASSERT_EQ(target->getRows().size(), 3u) << "the server, then both worlds";

    setMode(InputMode::GamePad);
    target->selectedRow = 2;
    target->handleButtonPress(*client, buttonId("button.menu_right"));
    EXPECT_EQ(target->selectedRow, 0) << "right on the last row wraps to the first";
    // The selection has already moved; the tick carries it over to the rows' highlight.
    target->tick();
    EXPECT_TRUE(target->getRows()[0]->highlighted);
    EXPECT_FALSE(target->getRows()[2]->highlighted);
    target->handleButtonPress(*client, buttonId("button.menu_left"));
    EXPECT_EQ(target->selectedRow, 2);

    // Removing the server asks for a new list.
    target->selectedRow = 0;
    // With row 0 selected this removes the server. The press itself just sets the request, and the
    // tick then builds the list of two worlds.
    target->handleButtonPress(*client, buttonId("button.controller_secondary_select"));
    EXPECT_TRUE(target->refreshRequested);
    target->tick();
    EXPECT_EQ(target->getRows().size(), 2u);
}

// A world whose settings cannot be read keeps its row, under its folder's
// name and marked damaged; opening it says it is damaged.
TEST_F(PlayScreenTest, ADamagedWorldIsListedAndMarked) {
    writeWorld("whole");
    const std::string broken = client->getLevelStorageSource()->getBasePath() + "/Bruno's";
    // Forty bytes of 0xFF hold no readable settings, and the empty level.dat_old offers none
    // either.
    writeFile(broken + "/level.dat", std::string(40, '\xff'));
    writeFile(broken + "/level.dat_old", "");
    auto target = std::make_shared<PlayScreen>(true);
    client->setScreen(target);
    ASSERT_EQ(target->getRows().size(), 2u);
    const WorldSummary* damaged = nullptr;
    for (const auto& row : target->getRows()) {
        // No server was added, so each row has to stand for a world. The check comes before the
        // pointer is used.
        ASSERT_NE(row->getWorld(), nullptr);
        if (row->getWorld()->damaged) {
            damaged = row->getWorld();
        } else {
            EXPECT_EQ(row->getWorld()->name, "whole");
        }
    }
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->id, "Bruno's");
    EXPECT_EQ(damaged->name, "Bruno's");
    // The damage text is looked at for the file's name alone, leaving its wording free.
    EXPECT_NE(damaged->damage.find("level.dat"), std::string::npos) << damaged->damage;
}

TEST_F(PlayScreenTest, NewOpensTheFormOfItsSide) {
    auto local = std::make_shared<PlayScreen>(true);
    client->setScreen(local);
    // This screen is initialised by hand and not set on the client, so both sides can be looked at
    // together. Its button still opens the form on the client given to init().
    PlayScreen hosted(false);
    hosted.init(*client, 427, 240);
    EXPECT_TRUE(local->newButton->visible);
    EXPECT_FALSE(hosted.newButton->visible) << "the hosted home has no New button";
    EXPECT_TRUE(hosted.guiElements.empty()) << "and no list";
    local->buttonClicked(local->newButton.get());
    EXPECT_NE(dynamic_cast<CreateWorldScreen*>(client->getScreen()), nullptr);
    EXPECT_EQ(static_cast<CreateWorldScreen*>(client->getScreen())->mode, CreateWorldScreen::Local);
    // The handler is called directly, so it runs although the button is not visible.
    hosted.buttonClicked(hosted.newButton.get());
    EXPECT_EQ(static_cast<CreateWorldScreen*>(client->getScreen())->mode, CreateWorldScreen::Tarrow);
}

TEST_F(PlayScreenTest, TheHostedServerFormKeepsOneRowPerNameAndANameAlways) {
    QTVServerInfo server;
    server.name = "Castle";
    server.invitedNames = {"bob"};
    auto target = std::make_shared<ManageQTVServerScreen>(server);
    client->setScreen(target);
    // A name invited earlier has its row as soon as the form opens.
    EXPECT_EQ(target->inviteRows.size(), 1u);
    EXPECT_NE(target->_addInvite("Ann"), nullptr);
    // Names are matched without regard to case, so "ann" is refused after "Ann". With the empty
    // name refused too, bob and Ann make two rows.
    EXPECT_EQ(target->_addInvite("ann"), nullptr);
    EXPECT_EQ(target->_addInvite(""), nullptr);
    EXPECT_EQ(target->inviteRows.size(), 2u);
    EXPECT_TRUE(target->inviteRows.contains("ann"));
    EXPECT_TRUE(target->serverInfo.invitedNames.contains("ann"));

    target->serverNameBox->setText("");
    // The change is passed on by hand with the box's number; an empty text is then replaced by a
    // default name.
    target->onTextBoxChanged(1);
    EXPECT_EQ(target->serverInfo.name, "My World");

    target->tick();
    EXPECT_FALSE(target->serverInfo.open);
    // The toggle is followed by a tick before the flag is read, as the form takes over the
    // toggle's state there.
    target->openToggle->toggle(client->getOptions());
    target->tick();
    EXPECT_TRUE(target->serverInfo.open);

    // Press and release have the opposite roles here from the language, options and pause screens,
    // which leave on the release.
    EXPECT_TRUE(target->handleBack(false));
    EXPECT_EQ(client->getScreen(), target.get()) << "the release does nothing here";
    EXPECT_TRUE(target->handleBack(true));
    EXPECT_NE(client->getScreen(), target.get()) << "the press goes back";
}
