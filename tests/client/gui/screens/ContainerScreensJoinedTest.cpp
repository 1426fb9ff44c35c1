// On a joined client the container screens change their copies at once and
// the host's slot messages have the last word.

#include "client/gui/screens/ChestScreen.h"
#include "client/gui/screens/FurnaceScreen.h"
#include "client/network/LegacyClientNetworkHandler.h"

#include "client/KubrinClient.h"
#include "network/RakNetPacketSender.h"
#include "support/ItemTestEnvironment.h"
#include "support/WidgetTestEnvironment.h"
#include "world/entity/player/Inventory.h"
#include "world/entity/player/Player.h"
#include "world/item/BaseContainerMenu.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Plays a client that has joined a host without any network traffic: the tests hand packets
// straight to the client's own handler, as if they came from the host's GUID. A move is made first
// through the screen, and then the host's answer for the same container id is handled.
class ContainerScreensJoinedTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        ItemTestEnvironment::registerItems();
        WidgetTestEnvironment::SetUp();
        RecordingClient& made = makeClient();
        // The raw pointer is taken before ownership moves into the client, because the tests still
        // need the handler to feed it packets.
        auto owned = std::make_unique<LegacyClientNetworkHandler>(
            made, made.getPeer(), made.getPacketSender(), made.getSoundPlayer());
        handler = owned.get();
        made.setupClientGame(std::move(owned));
        // Handling this packet is what gives the client its local player, which the assertion
        // below relies on.
        StartGamePacket start;
        start.id = 42;
        start.spawn = TilePos(8, 4, 8);
        start.pos = Vec3(8.5f, 5.62f, 8.5f);
        handler->handle(host, start);
        local = client->getLocalPlayer();
        ASSERT_NE(local, nullptr);
        // The hold is reached through a static call and outlives a screen, so it is reset to keep
        // one test's hold out of the next.
        ChestScreen::hold() = ContainerHold();
    }
    void TearDown() override {
        // A fatal failure in SetUp still leads here, possibly before the player was found, hence
        // the null check.
        if (local != nullptr) {
            local->closeContainer();
        }
        WidgetTestEnvironment::TearDown();
    }
    // The menu exists only once the screen is set, so its id is written afterwards. The id must
    // equal the one in the packets, which is how the host's message is matched to this container.
    void open(std::shared_ptr<Screen> screen) {
        client->setScreen(screen);
        ASSERT_NE(local->containerMenu, nullptr);
        local->containerMenu->containerId = kId;
    }

    static constexpr uint8_t kId = 5;
    const RakNet::RakNetGUID host{77};
    LegacyClientNetworkHandler* handler = nullptr;
    Player* local = nullptr;
};

} // namespace

TEST_F(ContainerScreensJoinedTest, TheHostsSlotMessageOverwritesAChestMove) {
    ChestTileEntity chest(TilePos(3, 4, 3));
    ItemInstance stones(*Tile::cobblestone, 10, 0);
    local->inventory.setItem(9, &stones);
    auto screen = std::make_shared<ChestScreen>(*local, chest);
    open(screen);
    // Index 0 of the pane stands for inventory slot 9, filled above. One selection moves a single
    // stone of the ten, hence the count of 1 in the chest.
    EXPECT_TRUE(screen->onItemSelected(*screen->inventoryPane, 0));
    ASSERT_NE(chest.getItem(0), nullptr);
    EXPECT_EQ(chest.getItem(0)->count, 1);

    // The host disagrees: the slot was taken by someone else.
    ContainerSetSlotPacket answer(kId, 0, ItemInstance(*Tile::planks, 3, 0));
    handler->handle(host, answer);
    ASSERT_NE(chest.getItem(0), nullptr);
    EXPECT_EQ(chest.getItem(0)->getId(), Tile::planks->id);
    EXPECT_EQ(chest.getItem(0)->count, 3);
    // The chest is a local of this test, so its menu is closed before it goes out of scope.
    local->closeContainer();
}

TEST_F(ContainerScreensJoinedTest, TheHostsSlotMessageOverwritesAFurnaceMove) {
    FurnaceTileEntity furnace(TilePos(3, 4, 3));
    furnace.clientSideOnly = true;
    ItemInstance ore(*Tile::ironOre, 4, 0);
    local->inventory.setItem(9, &ore);
    auto screen = std::make_shared<FurnaceScreen>(*local, furnace);
    open(screen);
    // The furnace slot is chosen first; the selection from the pane then goes into it.
    screen->selectedSlot = FurnaceScreen::kInput;
    EXPECT_TRUE(screen->onItemSelected(*screen->pane, 0));
    ASSERT_NE(furnace.getItem(FurnaceScreen::kInput), nullptr);

    // A default item instance is an empty stack, so here the host's answer takes the ore back out.
    ContainerSetSlotPacket answer(kId, FurnaceScreen::kInput, ItemInstance());
    handler->handle(host, answer);
    const ItemInstance* input = furnace.getItem(FurnaceScreen::kInput);
    // An emptied slot may show as no item, a null item or a zero count, and the test accepts each
    // form.
    EXPECT_TRUE(input == nullptr || input->isNull() || input->count == 0);
    local->closeContainer();
}
