/*
 * Checks the external-server form at two levels: the static address and port checks on plain
 * strings, then the whole screen inside a widget test client. The fixture shows the screen, and
 * tests fill its boxes and pass the add button straight to buttonClicked. The outcome is read from
 * the server list, the file on disk and the client's current screen.
 */
#include "client/gui/screens/AddExternalServerScreen.h"

#include "client/gui/components/TButton.h"
#include "client/gui/components/TextBox.h"
#include "network/ExternalServerFile.h"
#include "support/FileFixtures.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

class AddExternalServerScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(427, 240);
        target = std::make_shared<AddExternalServerScreen>();
        client->setScreen(target);
    }
    void fill(const std::string& name, const std::string& address, const std::string& port) {
        target->nameBox->setText(name);
        target->addressBox->setText(address);
        target->portBox->setText(port);
    }
    // Opens the file anew on each call, so a comparison sees what has reached the disk and not the
    // list in memory. A file that cannot be opened gives an empty string.
    std::string file() const {
        std::ifstream in(client->getExternalServerFile()->getPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::shared_ptr<AddExternalServerScreen> target;
};

} // namespace

TEST(AddExternalServerCheckTest, DottedAddresses) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"1.2.3.4", true},  {"010.0.0.1", true},  {"255.255.255.255", true},
        {"1.2.3", false},   {"1.2.3.4.", false},  {"256.1.1.1", false},
        {"1..2.3", false},  {"1.2.3.4.5", false}, {"1.2.3.1000", false},
        {"a.b.c.d", false}, {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddExternalServerScreen::_isValidIPv4(c.text), c.valid) << c.text;
    }
    EXPECT_TRUE(AddExternalServerScreen::_isAcceptableAddress("play.example.org")) << "a host name as typed";
    EXPECT_FALSE(AddExternalServerScreen::_isAcceptableAddress("1.2.3")) << "numeric: checked";
    EXPECT_FALSE(AddExternalServerScreen::_isAcceptableAddress("-1.2.3.4"));
    EXPECT_FALSE(AddExternalServerScreen::_isAcceptableAddress("host:19132")) << "a colon: checked";
    EXPECT_FALSE(AddExternalServerScreen::_isAcceptableAddress(""));
}

// Zero doubles as the answer for refused text. A leading zero does not mean octal, so "010" is 10,
// yet the six characters of "019132" are refused although their value would fit.
TEST(AddExternalServerCheckTest, PortsAreDecimalWithinTheUdpRange) {
    const struct {
        const char* text;
        int32_t port;
    } cases[] = {
        {"19132", 19132}, {"010", 10}, {"019132", 0}, {"65535", 65535}, {"65536", 0},
        {"999999", 0},    {"0", 0},    {"", 0},       {"0x10", 0},      {"1", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddExternalServerScreen::_parsePort(c.text), c.port) << c.text;
    }
}

TEST_F(AddExternalServerScreenTest, AValidServerIsAddedAndTheFileRewritten) {
    EXPECT_EQ(target->portBox->getText(), "19132");
    // Each of the three attempts breaks one rule: an empty name, an address of three parts, then
    // port 0.
    fill("", "1.2.3.4", "19132");
    target->buttonClicked(target->addButton.get());
    fill("Mine", "1.2.3", "19132");
    target->buttonClicked(target->addButton.get());
    fill("Mine", "1.2.3.4", "0");
    target->buttonClicked(target->addButton.get());
    EXPECT_TRUE(client->getExternalServerFile()->getEntries().empty());
    EXPECT_EQ(client->getScreen(), target.get());

    fill("Mine", "127.0.0.1", "19140");
    target->buttonClicked(target->addButton.get());
    // The exact match also shows that the refused attempts left no line behind.
    EXPECT_EQ(file(), "1:Mine:127.0.0.1:19140\n");
    EXPECT_NE(client->getScreen(), target.get()) << "back to the play screen";
}

TEST_F(AddExternalServerScreenTest, BackWhileEditingOnlyEndsTheEntry) {
    // The argument is true for the press and false for the release. Two releases are needed: the
    // first only takes the focus from the box, the second leaves the screen.
    target->nameBox->focus(*client);
    ASSERT_TRUE(target->nameBox->hasFocus());
    EXPECT_TRUE(target->handleBack(true));
    EXPECT_TRUE(target->nameBox->hasFocus()) << "the press is ignored";
    EXPECT_TRUE(target->handleBack(false));
    EXPECT_FALSE(target->nameBox->hasFocus());
    EXPECT_EQ(client->getScreen(), target.get());
    EXPECT_TRUE(target->handleBack(false));
    EXPECT_NE(client->getScreen(), target.get());
}
