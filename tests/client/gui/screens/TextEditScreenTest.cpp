/*
 * Drives a sign editor over a real sign tile entity and checks text entry, the marker on the
 * selected line and two ways the editor closes. Set-up places the sign in a small world, points
 * the local player's region at that world and hosts a game, so an update the client sends reaches
 * the local observer. A test that types has to open the editor first, because the typing helper
 * goes through the pointer that opening stores.
 */
#include "client/gui/screens/TextEditScreen.h"

#include "network/IRakNetInstance.h"
#include "network/RakNetPacketSender.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/entity/SignTileEntity.h"

#include "support/HudTestEnvironment.h"
#include "support/RecordingNetEventCallback.h"
#include "support/TileBehaviourWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

const TilePos kAt(2, 64, 2);

// Writes down the sign updates it hears.
class SignUpdates : public RecordingNetEventCallback {
public:
    using RecordingNetEventCallback::handle;
    void handle(const RakNet::RakNetGUID& /*source*/, TileEntityDataPacket& packet) override {
        texts.push_back(packet.data.getString("Text1"));
    }
    std::vector<std::string> texts;
};

// The sign editor over a sign of a small world that the local player's
// region shows; what the client sends is heard.
class TextEditScreenTest : public HudTestEnvironment {
protected:
    void SetUp() override {
        HudTestEnvironment::SetUp();
        world = std::make_unique<TileBehaviourWorld>();
        // The player only borrows this region, so teardown sets the pointer to null before the
        // world goes.
        player->region = &world->region();
        // Placing this tile also creates the tile entity that the next line fetches as a sign.
        world->set(kAt, {63, 0});
        sign = TileEntity::as<SignTileEntity>(world->region().getTileEntity(kAt));
        ASSERT_NE(sign, nullptr);
        // Hosting on a free loopback port: what it sends reaches its own observers.
        (void)client->getPeer().host("World", 0, 1);
        ASSERT_TRUE(client->getPeer().isServer());
        client->getPacketSender().addLocalObserver(heard);
    }

    // The order matters: the observer leaves while the sender still exists, and the screen and the
    // editor go before the world, because the editor works on a sign that lives there.
    void TearDown() override {
        client->getPacketSender().removeLocalObserver(heard);
        client->getPeer().disconnect();
        client->setScreen(nullptr);
        editor.reset();
        player->region = nullptr;
        world.reset();
        HudTestEnvironment::TearDown();
    }

    // The fixture keeps its own share of the editor, so a test can still use it after the client
    // has let the screen go.
    std::shared_ptr<TextEditScreen> open() {
        editor = std::make_shared<TextEditScreen>(*sign);
        client->setScreen(editor);
        return editor;
    }

    void type(const std::string& text) {
        // Each byte becomes one event, so this suits ASCII text only; a multi-byte UTF-8 character
        // would arrive in pieces.
        for (char c : text) {
            editor->handleTextChar(std::string(1, c), false);
        }
    }

    std::unique_ptr<TileBehaviourWorld> world;
    SignTileEntity* sign = nullptr;
    std::shared_ptr<TextEditScreen> editor;
    SignUpdates heard;
};

TEST_F(TextEditScreenTest, LinesTakeFifteenCodePointsAndBackspaceAndNewlineMoveBetweenThem) {
    open();
    EXPECT_TRUE(images->isKeyboardVisible());
    type("abcdefghijklmnopq");
    // Seventeen characters were typed; the last two, p and q, find the line full and are dropped.
    EXPECT_EQ(sign->lines[0], "abcdefghijklmno");
    // The text box replaces the whole line instead of adding to it, and its twenty characters are
    // cut to the same fifteen.
    editor->setTextboxText("0123456789abcdefghij"); // from the platform text box
    EXPECT_EQ(sign->lines[0], "0123456789abcde");

    editor->handleTextChar("\n", false);
    editor->handleTextChar("\n", false);
    editor->handleTextChar("\n", false);
    EXPECT_EQ(editor->currentLine, 3);
    editor->handleTextChar("\n", false);
    EXPECT_EQ(editor->currentLine, 0);
    // Return in the platform's text box: its carriage return moves on too.
    editor->handleTextChar("\r", false);
    EXPECT_EQ(editor->currentLine, 1);
    EXPECT_EQ(sign->lines[0], "0123456789abcde");
    EXPECT_EQ(sign->lines[1], "");
    editor->currentLine = 0;
    editor->handleTextChar("\b", false); // a line with text loses a character
    EXPECT_EQ(editor->currentLine, 0);
    EXPECT_EQ(sign->lines[0], "0123456789abcd");
    sign->lines[0].clear();
    editor->handleTextChar("\b", false); // an empty first line moves to the fourth
    EXPECT_EQ(editor->currentLine, 3);
}

TEST_F(TextEditScreenTest, TheSelectedLineIsMarkedWhileShorterThan14) {
    EXPECT_EQ(TextEditScreen::_shownLine("hi", true), "> hi <");
    EXPECT_EQ(TextEditScreen::_shownLine("hi", false), "hi");
    // Thirteen characters is the longest text that gets the markers, seventeen with them; the
    // fourteen of the next case come back bare.
    EXPECT_EQ(TextEditScreen::_shownLine("abcdefghijklm", true), "> abcdefghijklm <");
    EXPECT_EQ(TextEditScreen::_shownLine("abcdefghijklmn", true), "abcdefghijklmn");
}

TEST_F(TextEditScreenTest, ClosingTheKeyboardSendsTheUpdateAndCloses) {
    open();
    type("hello");
    images->hideKeyboard();
    editor->setKeyboardHeight(0);
    // Comparing the whole list also shows that the update went out exactly once.
    EXPECT_EQ(heard.texts, std::vector<std::string>{"hello"});
    EXPECT_EQ(client->getScreen(), nullptr);
}

TEST_F(TextEditScreenTest, BreakingTheSignClosesTheEditorWithoutAnUpdate) {
    open();
    type("gone");
    world->set(kAt, {0, 0});
    // The sign has left the world, but the editor now holds that same tile entity, so the sign it
    // edits stays alive until the editor has closed.
    ASSERT_NE(editor->removedSign, nullptr);
    EXPECT_EQ(editor->removedSign.get(), static_cast<TileEntity*>(sign));
    EXPECT_EQ(editor->removedSign->type, SignTileEntity::kType);
    // The editor closes in its tick, not at the moment the tile changes.
    editor->tick();
    EXPECT_EQ(client->getScreen(), nullptr);
    EXPECT_TRUE(heard.texts.empty());
}

} // namespace
