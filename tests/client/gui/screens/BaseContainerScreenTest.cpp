/*
 * Tests the base container screen with a small menu: who holds the menu, when changed slots are
 * reported, and how a removed player closes it. The screen takes the menu over and passes it to
 * the player, so tests keep only a raw pointer for reading slots. One fixture runs as a host,
 * which reports nothing, the other as a joined client.
 */
#include "client/gui/screens/BaseContainerScreen.h"

#include "support/HudTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Four slots kept as values.
class FourSlotMenu : public BaseContainerMenu {
public:
    // Slots outside 0 to 3 are ignored.
    void setSlot(int32_t slot, const ItemInstance& stack) override {
        if (slot >= 0 && slot < 4) {
            slots[static_cast<size_t>(slot)] = stack;
        }
    }
    ItemInstance slots[4];
};

// Writes down the slot reports it would send.
class RecordingContainerScreen : public BaseContainerScreen {
public:
    using BaseContainerScreen::BaseContainerScreen;
    // Notes "slot:id", with -1 for an empty stack; the count is not part of it.
    void sendSetSlot(int32_t slot, const ItemInstance& item) override {
        sent.push_back(std::to_string(slot) + ":" + std::to_string(item.isNull() ? -1 : item.getId()));
        BaseContainerScreen::sendSetSlot(slot, item);
    }
    std::vector<std::string> sent;
};

class BaseContainerScreenTest : public HudTestEnvironment {
protected:
    void TearDown() override {
        client->setScreen(nullptr);
        HudTestEnvironment::TearDown();
    }

    std::shared_ptr<RecordingContainerScreen> open() {
        auto menu = std::make_unique<FourSlotMenu>();
        menu->containerId = 3;
        // Taken before the move empties menu. It owns nothing and must not be followed once the
        // container has closed.
        menuObject = menu.get();
        auto screen = std::make_shared<RecordingContainerScreen>(std::move(menu));
        client->setScreen(screen);
        return screen;
    }
    FourSlotMenu* menuObject = nullptr;
};

class JoinedContainerScreenTest : public BaseContainerScreenTest {
protected:
    // Set before the base SetUp, so that the client is built as a joined one.
    void SetUp() override {
        joined = true;
        BaseContainerScreenTest::SetUp();
    }
};

} // namespace

TEST_F(BaseContainerScreenTest, TheMenuBecomesThePlayersAndAHostSendsNothing) {
    const auto screen = open();
    EXPECT_EQ(player->containerMenu.get(), menuObject);
    EXPECT_EQ(screen->getMenu(), menuObject);
    screen->setMenuSlot(1, ItemInstance(1, 5, 0));
    EXPECT_EQ(menuObject->slots[1].count, 5);
    EXPECT_TRUE(screen->sent.empty()) << "a hosting device reports no slots";

    // A removed player closes the container, and with it the screen.
    player->removed = true;
    // The removal is only noticed on a tick.
    screen->tick();
    EXPECT_EQ(player->containerMenu, nullptr);
    EXPECT_EQ(screen->getMenu(), nullptr);
    EXPECT_EQ(client->getScreen(), nullptr);
}

TEST_F(JoinedContainerScreenTest, AClientCopyReportsEveryChangedSlotOnce) {
    const auto screen = open();
    screen->setMenuSlot(0, ItemInstance(1, 5, 0));
    screen->setMenuSlot(2, ItemInstance());
    EXPECT_EQ(screen->sent, (std::vector<std::string>{"0:1", "2:-1"}));
    screen->tick();
    EXPECT_NE(screen->getMenu(), nullptr) << "a living player keeps it open";
}
