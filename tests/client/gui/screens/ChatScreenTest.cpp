/*
 * Drives the chat screen over a hosted game and checks typing, sending, recall, closing and
 * muting. Characters go through handleTextChar into input, and a sent line goes both to the packet
 * sender, where a local observer records it, and to the history. The history is static to
 * ChatScreen and outlives any one screen, so it must be cleared between tests. The muted case
 * builds its own client from a profile on disk, because that file has to exist before the client
 * starts.
 */
#include "client/gui/screens/ChatScreen.h"

#include "client/Options.h"
#include "client/gui/Gui.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/TButton.h"
#include "client/online/UserManager.h"
#include "network/IRakNetInstance.h"
#include "network/RakNetPacketSender.h"
#include "util/Util.h"

#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/HudTestEnvironment.h"
#include "support/RecordingNetEventCallback.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The chat over a hosted game; what the host sends is heard by a local
// observer.
class ChatScreenTest : public HudTestEnvironment {
protected:
    void SetUp() override {
        HudTestEnvironment::SetUp();
        ChatScreen::history().clear();
        // Hosting on a free loopback port: what it sends reaches its own observers.
        (void)client->getPeer().host("World", 0, 1);
        ASSERT_TRUE(client->getPeer().isServer());
        client->getPacketSender().addLocalObserver(heard);
    }

    void TearDown() override {
        // The observer is a member of the fixture and goes away with it, so it is unhooked before
        // the client is taken down.
        client->getPacketSender().removeLocalObserver(heard);
        client->getPeer().disconnect();
        client->setScreen(nullptr);
        ChatScreen::history().clear();
        HudTestEnvironment::TearDown();
    }

    // Makes the chat the client's current screen. The returned shared pointer keeps it alive, so a
    // test can still read its fields after the client has let go of it.
    std::shared_ptr<ChatScreen> open(bool slash = false) {
        auto made = std::make_shared<ChatScreen>(slash);
        client->setScreen(made);
        return made;
    }

    // Feeds one byte per call, so it suits ASCII text only: a character of two bytes would arrive
    // as two separate halves.
    void type(ChatScreen& chat, const std::string& text) {
        for (char c : text) {
            chat.handleTextChar(std::string(1, c), false);
        }
    }

    RecordingNetEventCallback heard;
};

TEST_F(ChatScreenTest, TypedAndPlatformTextStopAt160CodePointsAndBackspaceTakesAWholeOne) {
    std::shared_ptr<ChatScreen> chat = open(true);
    EXPECT_EQ(chat->input, "/");
    type(*chat, std::string(170, 'a'));
    // The opening slash counts towards the limit: 1 + 159 = 160, so the last 11 of the 170 letters
    // are dropped.
    EXPECT_EQ(chat->input, "/" + std::string(159, 'a'));
    chat->handleTextChar("\xC3\xA9", false); // only single-byte characters are typed
    EXPECT_EQ(chat->input.size(), 160u);

    // The platform's text box has no such limit of its own.
    const std::string e = "\xC3\xA9"; // one code point, two bytes
    std::string wide;
    for (int i = 0; i < 200; ++i) {
        wide += e;
    }
    chat->setTextboxText(wide);
    // The limit counts code points, not bytes. Of the 200 characters 160 stay, which is 320 bytes,
    // and one backspace takes both bytes of the last one, leaving 318.
    EXPECT_EQ(Util::utf8Length(chat->input), 160u);
    EXPECT_EQ(chat->input.size(), 320u);
    chat->handleTextChar("\b", false);
    EXPECT_EQ(chat->input.size(), 318u);

    // A provisional character is replaced by the next one.
    chat->setTextboxText("");
    chat->handleTextChar("a", true);
    chat->handleTextChar("b", false);
    EXPECT_EQ(chat->input, "b");
}

TEST_F(ChatScreenTest, SentLinesGoOutAsChatAndTheHistoryKeeps101WithRecall) {
    std::shared_ptr<ChatScreen> chat = open();
    chat->handleTextChar("\n", false); // an empty line
    EXPECT_EQ(heard.count("text "), 0u);
    EXPECT_TRUE(ChatScreen::history().empty());

    // Sends m0 to m101, one line more than the history keeps. The oldest, m0, drops out and m1
    // moves to the front, though m0 was still sent.
    for (int i = 0; i < 102; ++i) {
        type(*chat, "m" + std::to_string(i));
        chat->handleButtonPress(*client, buttonId("button.menu_ok"));
        EXPECT_TRUE(chat->input.empty());
    }
    EXPECT_EQ(heard.count("text m0"), 1u);
    EXPECT_EQ(heard.count("text m101"), 1u);
    const std::deque<std::string>& lines = ChatScreen::history();
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines.front(), "m1");
    // The position rests one past the newest line, which is at index 100. The first step up
    // therefore gives m101 and the next m100; stepping down past m101 gives an empty input again.
    EXPECT_EQ(chat->recallPosition, 101);

    chat->handleButtonPress(*client, buttonId("button.menu_up"));
    EXPECT_EQ(chat->input, "m101");
    chat->handleButtonPress(*client, buttonId("button.menu_up"));
    EXPECT_EQ(chat->input, "m100");
    chat->handleButtonPress(*client, buttonId("button.menu_down"));
    EXPECT_EQ(chat->input, "m101");
    chat->handleButtonPress(*client, buttonId("button.menu_down"));
    EXPECT_EQ(chat->input, "");
}

// Back arrives as a press (true) and a release (false). The press is consumed without effect. The
// first release only ends typing and hides the keyboard, and the second one removes the screen.
TEST_F(ChatScreenTest, TheFirstBackReleaseEndsTypingTheNextClosesTheChat) {
    std::shared_ptr<ChatScreen> chat = open();
    EXPECT_TRUE(chat->closeOnPlayerHurt());
    EXPECT_TRUE(gui().chatScreenOpen);
    chat->buttonClicked(chat->inputButton.get());
    EXPECT_TRUE(chat->typing);
    EXPECT_TRUE(chat->sendButton->visible);
    EXPECT_TRUE(images->isKeyboardVisible());

    EXPECT_TRUE(chat->handleBack(true));
    EXPECT_TRUE(chat->typing);
    EXPECT_TRUE(chat->handleBack(false));
    EXPECT_FALSE(chat->typing);
    EXPECT_FALSE(images->isKeyboardVisible());
    EXPECT_EQ(client->getScreen(), chat.get());
    EXPECT_TRUE(chat->handleBack(false));
    EXPECT_EQ(client->getScreen(), nullptr);
    EXPECT_FALSE(gui().chatScreenOpen);
}

TEST_F(ChatScreenTest, TheShownLinesFollowTheHud) {
    std::shared_ptr<ChatScreen> chat = open();
    gui().addMessage("Sam", "hello");
    // The message was given to the HUD, not to the screen; the shown lines are compared after a
    // tick.
    chat->tick();
    ASSERT_EQ(chat->shownLines.size(), 1u);
    EXPECT_EQ(chat->shownLines[0].displayText, "<Sam> hello");
}

class MutedChatScreenTest : public WidgetTestEnvironment {};

// The local profile names no communications privilege (252).
TEST_F(MutedChatScreenTest, WithoutThePrivilegeNothingIsSentOrStoredAndTheChatStaysHidden) {
    makeFont();
    images->storagePath = storage.path;
    const std::string folder = storage.path + KubrinClient::kStorageFolder;
    std::filesystem::create_directories(folder);
    writeFile(folder + "/" + KubrinClient::kProfileFile, "name:Ada\nprivileges:254\n");
    client = std::make_unique<RecordingClient>(std::make_unique<WidgetClientFactory>(fontSheet), &clock);
    client->start(platformHolder, *images, 400, 300);
    Social::UserManager& users = *client->getUserManager();
    // Ticks the user manager until the name from the profile reaches the options, so that the
    // checks below run with the profile's privileges in force.
    Deadline::waitUntil([&] { return client->getOptions().playerName == "Ada"; }, [&] { users.tick(); });
    ASSERT_TRUE(users.isSignedIn());
    RecordingNetEventCallback heard;
    client->getPacketSender().addLocalObserver(heard);
    // This fixture has no SetUp that clears the history, and a line left by an earlier test would
    // fail the empty check below.
    ChatScreen::history().clear();

    auto chat = std::make_shared<ChatScreen>(false);
    client->setScreen(chat);
    Gui& gui = *client->getGui();
    EXPECT_TRUE(gui.chatHidden);
    EXPECT_TRUE(gui.chatLocked);
    EXPECT_TRUE(chat->hideButton->pressed);
    // A click on the hide button must not bring the chat back while it is locked.
    chat->buttonClicked(chat->hideButton.get());
    EXPECT_TRUE(gui.chatHidden);

    chat->handleTextChar("h", false);
    chat->handleTextChar("\n", false);
    EXPECT_TRUE(chat->input.empty());
    EXPECT_TRUE(ChatScreen::history().empty());
    EXPECT_TRUE(heard.events.empty());
    // The observer is a local and dies before the client, which belongs to the fixture, so it has
    // to be removed here.
    client->getPacketSender().removeLocalObserver(heard);
    client->setScreen(nullptr);
}

} // namespace
