/*
 * Checks the yes/no dialog and the world deletion dialog, which has the same pair of buttons. A
 * plain dialog hands its answer to the parent's confirmResult together with its dialogId, whether
 * it came from a button or from a back release. The deletion dialog is judged by its effects
 * instead: whether the world's folder still exists and which screen the client shows afterwards.
 * Worlds are represented by empty folders in the test's storage.
 */
#include "client/gui/screens/ConfirmScreen.h"

#include "client/gui/components/TButton.h"
#include "client/gui/screens/PlayScreen.h"
#include "client/gui/screens/TouchDeleteWorldScreen.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class ConfirmScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(400, 300);
    }

    // The folder of a stored world, made empty.
    std::filesystem::path worldFolder(const std::string& id) {
        const std::filesystem::path folder =
            std::filesystem::path(storage.path + ExternalFileLevelStorageSource::kWorldsFolder) / id;
        std::filesystem::create_directories(folder);
        return folder;
    }

    // The id must equal the name of the folder made by worldFolder, as it decides what gets
    // deleted; the name is what the question shows to the player.
    std::shared_ptr<Touch::TouchDeleteWorldScreen> showDelete(const std::string& id,
                                                              const std::string& name) {
        WorldSummary world;
        world.id = id;
        world.name = name;
        auto made = std::make_shared<Touch::TouchDeleteWorldScreen>(world);
        client->setScreen(made);
        return made;
    }
};

// Writes down the answers it is given.
class AskingScreen : public Screen {
public:
    // The bool is written as 1 or 0, so a yes to dialog 7 is recorded as "1 7".
    void confirmResult(bool answer, int32_t dialogId) override {
        answers.push_back(std::to_string(answer) + " " + std::to_string(dialogId));
    }
    std::vector<std::string> answers;
};

TEST_F(ConfirmScreenTest, TheAnswerGoesToTheParentWithTheDialogIdAndBackSaysNo) {
    auto parent = std::make_shared<AskingScreen>();
    auto confirm = std::make_shared<ConfirmScreen>("title", "message", "gui.yes", "gui.no");
    confirm->parent = parent;
    confirm->dialogId = 7;
    client->setScreen(confirm);
    confirm->buttonClicked(confirm->yesButton.get());
    confirm->buttonClicked(confirm->noButton.get());
    EXPECT_TRUE(confirm->handleBack(true)); // the press is used and ignored
    EXPECT_TRUE(confirm->handleBack(false));
    // Four calls give three answers, because the back press adds none. The dialog answers each
    // time it is asked, so a single instance serves for all of them.
    EXPECT_EQ(parent->answers, (std::vector<std::string>{"1 7", "0 7", "0 7"}));
    // Without a parent the answer goes nowhere.
    confirm->parent = nullptr;
    // Nothing is checked afterwards; the test is that the call returns with a null parent.
    confirm->buttonClicked(confirm->yesButton.get());
}

TEST_F(ConfirmScreenTest, TheButtonsStandSideBySideUnderTheMessage) {
    auto confirm = std::make_shared<ConfirmScreen>("title", "message", "gui.yes", "gui.no");
    client->setScreen(confirm);
    const Touch::TButton& yes = *confirm->yesButton;
    const Touch::TButton& no = *confirm->noButton;
    // The buttons are centred in the width of 400: yes spans 76 to 196, no spans 204 to 324, with
    // a gap of 8 between them and 76 free on either side.
    EXPECT_EQ((std::vector<int32_t>{yes.x, yes.y, yes.width, yes.height}),
              (std::vector<int32_t>{76, 122, 120, 24}));
    EXPECT_EQ((std::vector<int32_t>{no.x, no.y, no.width, no.height}),
              (std::vector<int32_t>{204, 122, 120, 24}));
    EXPECT_EQ(confirm->tabButtons, (std::vector<Button*>{confirm->yesButton.get(), confirm->noButton.get()}));
}

TEST_F(ConfirmScreenTest, DeletingAWorldAsksWithItsNameAndFocusesCancelFirst) {
    setMode(InputMode::GamePad);
    std::shared_ptr<Touch::TouchDeleteWorldScreen> target = showDelete("w1", "My World");
    EXPECT_EQ(target->title, "selectWorld.deleteQuestion");
    EXPECT_EQ(target->message, "'My World' selectWorld.deleteWarning");
    EXPECT_EQ(target->yesButton->message, "selectServer.delete");
    EXPECT_EQ(target->noButton->message, "gui.cancel");
    EXPECT_TRUE(target->noButton->highlighted);
    // Any stick movement focuses the other button.
    for (int32_t direction : {1, 2, 3, 4}) {
        SCOPED_TRACE(direction);
        // Each direction is sent twice, once to reach yes and once to return. The loop thus ends
        // with cancel highlighted, which the check after it depends on.
        target->directionChanged(1, direction, 0);
        EXPECT_TRUE(target->yesButton->highlighted);
        target->directionChanged(1, direction, 0);
        EXPECT_TRUE(target->noButton->highlighted);
    }
    // With 2 as the first argument instead of 1, the same direction leaves the focus on cancel.
    target->directionChanged(2, 4, 0);
    EXPECT_TRUE(target->noButton->highlighted);
}

// One folder serves all three answers, so the order matters: the two refusals must leave it in
// place for the final yes, which removes it.
TEST_F(ConfirmScreenTest, BackKeepsTheWorldAndYesDeletesIt) {
    const std::filesystem::path kept = worldFolder("w1");
    std::shared_ptr<Touch::TouchDeleteWorldScreen> back = showDelete("w1", "One");
    EXPECT_TRUE(back->handleBack(false));
    EXPECT_TRUE(std::filesystem::exists(kept));
    // Going back does not leave the client without a screen; it shows the play screen.
    EXPECT_NE(dynamic_cast<PlayScreen*>(client->getScreen()), nullptr);

    std::shared_ptr<Touch::TouchDeleteWorldScreen> cancel = showDelete("w1", "One");
    cancel->buttonClicked(cancel->noButton.get());
    EXPECT_TRUE(std::filesystem::exists(kept));

    std::shared_ptr<Touch::TouchDeleteWorldScreen> yes = showDelete("w1", "One");
    yes->buttonClicked(yes->yesButton.get());
    EXPECT_FALSE(std::filesystem::exists(kept));
    auto* play = dynamic_cast<PlayScreen*>(client->getScreen());
    ASSERT_NE(play, nullptr);
    // After the deletion the play screen is on its local worlds.
    EXPECT_TRUE(play->localWorlds);
}

} // namespace
