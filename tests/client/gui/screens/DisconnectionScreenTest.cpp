#include "client/gui/screens/DisconnectionScreen.h"

#include "client/gui/Font.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/StartMenuScreen.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class DisconnectionScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(400, 300);
    }

    std::shared_ptr<DisconnectionScreen> show(const std::string& key) {
        auto made = std::make_shared<DisconnectionScreen>(key);
        client->setScreen(made);
        return made;
    }
};

TEST_F(DisconnectionScreenTest, OkAndABackReleaseLeaveForTheStartMenu) {
    std::shared_ptr<DisconnectionScreen> target = show("disconnectionScreen.noReason");
    EXPECT_EQ(target->message, "disconnectionScreen.noReason");
    const Touch::TButton& ok = *target->okButton;
    EXPECT_EQ((std::vector<int32_t>{ok.x, ok.y, ok.width}), (std::vector<int32_t>{136, 150, 128}));
    target->setSize(600, 400); // placed once, at init
    EXPECT_EQ(ok.x, 136);

    EXPECT_TRUE(target->handleBack(true));
    EXPECT_TRUE(client->left.empty());
    EXPECT_TRUE(target->handleBack(false));
    EXPECT_EQ(client->left, std::vector<bool>{true});
    EXPECT_NE(dynamic_cast<Touch::StartMenuScreen*>(client->getScreen()), nullptr);

    std::shared_ptr<DisconnectionScreen> again = show("disconnectionScreen.noReason");
    again->buttonClicked(again->okButton.get());
    EXPECT_EQ(client->left, (std::vector<bool>{true, true}));
}

TEST_F(DisconnectionScreenTest, AShortMessageIsCentredAndALongOneWrapsInsideTheMargins) {
    std::shared_ptr<DisconnectionScreen> shortOne = show("Lost");
    EXPECT_EQ(shortOne->_messageX(), (400 - client->getFont()->width("Lost")) / 2);

    std::string longText;
    for (int i = 0; i < 20; ++i) {
        longText += "connection lost ";
    }
    std::shared_ptr<DisconnectionScreen> longOne = show(longText);
    EXPECT_GT(client->getFont()->width(longText), 400);
    // Every wrapped line starts at 18 and ends by 382.
    EXPECT_EQ(longOne->_messageX(), 18);
    int32_t widest = 0;
    client->getFont()->splitIntoLines(
        longText, 400 - 36, [&](std::string_view, int32_t width) { widest = std::max(widest, width); });
    EXPECT_LE(longOne->_messageX() + widest, 382);
}

} // namespace
