#include "network/ServerPlayer.h"

#include "game/SkinInfoFactory.h"
#include "support/HostLevelTest.h"
#include "support/ItemTestEnvironment.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

class ServerPlayerActionsTest : public HostLevelTest {
protected:
    void SetUp() override {
        HostLevelTest::SetUp();
        ItemTestEnvironment::registerItems();
        open();
        player = std::make_unique<ServerPlayer>(*level, sender, 0, RakNet::RakNetGUID(7), nullptr,
                                                std::make_unique<ServerSkinInfoData>(0), UUID(7, 7));
        player->onGround = true;
    }

    // `item` (or an empty hand) in the selected hot-bar slot.
    void hold(Item* item) {
        Inventory& inventory = player->inventory;
        inventory.selectedSlot = 0;
        if (item == nullptr) {
            inventory.clearSlot(Inventory::kLinkCount);
            return;
        }
        ItemInstance stack(*item, 1, 0);
        inventory.setItem(Inventory::kLinkCount, &stack);
        inventory.linkSlot(0, Inventory::kLinkCount);
    }

    std::unique_ptr<ServerPlayer> player;
};

// The breaking time is the client's: the tile's hardness against what the
// player holds, per tick of holding the button, standing or not.
TEST_F(ServerPlayerActionsTest, TheBreakingTimeIsTheTilesWithWhatThePlayerHolds) {
    struct Case {
        const char* what;
        const Tile* tile;
        Item* held;
        int64_t ms;
    };
    const std::vector<Case> cases = {
        {"dirt by hand", Tile::dirt, nullptr, 15 * 50},
        {"stone by hand", Tile::stone, nullptr, 150 * 50},
        {"stone with a wooden pickaxe", Tile::stone, Item::pickaxeWood, 23 * 50},
        {"stone with a diamond pickaxe", Tile::stone, Item::pickaxeDiamond, 6 * 50},
        {"a torch", Tile::torch, nullptr, 0},
        {"tall grass", Tile::tallGrass, nullptr, 0},
        {"bedrock", Tile::bedrock, Item::pickaxeDiamond, INT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hold(c.held);
        player->onGround = true;
        EXPECT_EQ(player->getBreakingMs(*c.tile), c.ms);
        player->onGround = false;
        EXPECT_EQ(player->getBreakingMs(*c.tile), c.ms) << "the host's view of the ground lags";
    }
    hold(nullptr);
    player->addEffect(ActiveMobEffect(MobEffect::kHaste, 200, 1));
    EXPECT_LT(player->getBreakingMs(*Tile::dirt), 15 * 50) << "haste";
}

// A break is taken once most of the breaking time has gone since the start
// at that very tile; another break at the same place (gravel falling in) is
// timed from the one before.
TEST_F(ServerPlayerActionsTest, ABreakIsTakenOnlyInItsTimeSinceTheStartAtThatTile) {
    const TilePos at(3, 4, 5);
    const int64_t dirt = 15 * 50 * ServerPlayer::kBreakPercent / 100 - ServerPlayer::kBreakLatencyMs;
    EXPECT_FALSE(player->mayBreak(at, *Tile::dirt, 10000)) << "never started";
    EXPECT_TRUE(player->mayBreak(at, *Tile::torch, 10000)) << "a tile that goes at the first hit";
    player->startBreaking(at, 1000);
    EXPECT_FALSE(player->mayBreak(at, *Tile::dirt, 1000 + dirt - 1));
    EXPECT_TRUE(player->mayBreak(at, *Tile::dirt, 1000 + dirt));
    EXPECT_FALSE(player->mayBreak(TilePos(3, 4, 6), *Tile::dirt, 5000)) << "started elsewhere";
    player->broke(at, 2000);
    EXPECT_FALSE(player->mayBreak(at, *Tile::gravel, 2000));
    EXPECT_TRUE(player->mayBreak(at, *Tile::dirt, 2000 + dirt));
    player->startBreaking(TilePos(9, 9, 9), 3000);
    EXPECT_FALSE(player->mayBreak(at, *Tile::dirt, 9000)) << "the client moved on to another tile";
    EXPECT_FALSE(player->mayBreak(TilePos(9, 9, 9), *Tile::bedrock, 90000));
}

// Reach runs from the eyes to the nearest point of the tile or of the
// target's box: the pick range of mouse and keyboard and a block more in
// survival, 12 and a block more in creative.
TEST_F(ServerPlayerActionsTest, ReachRunsFromTheEyesToTheNearestPointOfWhatIsReached) {
    player->setPos(Vec3(0.5f, 5.62f, 0.5f));
    struct Case {
        int32_t gameType;
        TilePos tile;
        bool reached;
    };
    const std::vector<Case> cases = {
        {0, TilePos(6, 5, 0), true},   // 5.5 to its near face
        {0, TilePos(7, 5, 0), true},   // 6.5
        {0, TilePos(8, 5, 0), false},  // 7.5
        {0, TilePos(-8, 5, 0), false}, // 7.5 the other way
        {0, TilePos(0, -2, 0), true},  // 6.62 below the eyes
        {0, TilePos(5, 5, 5), true},   // 6.36 to its near edge
        {0, TilePos(5, 9, 5), false},  // 7.2 to its near corner
        {1, TilePos(12, 5, 0), true},  // 11.5
        {1, TilePos(14, 5, 0), false}, // 13.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.gameType << ": " << c.tile.x << ", " << c.tile.y << ", " << c.tile.z);
        player->gameType = c.gameType;
        EXPECT_EQ(player->isWithinReach(c.tile), c.reached);
    }

    player->gameType = 0;
    ServerPlayer target(*level, sender, 0, RakNet::RakNetGUID(8), nullptr,
                        std::make_unique<ServerSkinInfoData>(0), UUID(8, 8));
    target.setPos(Vec3(6.5f, 5.62f, 0.5f));
    EXPECT_TRUE(player->isWithinReach(target)) << "5.6 to its box";
    target.setPos(Vec3(8.5f, 5.62f, 0.5f));
    EXPECT_FALSE(player->isWithinReach(target)) << "7.6 to its box";
    player->lerpTo(Vec3(2.5f, 5.62f, 0.5f), Vec2(), 3);
    EXPECT_TRUE(player->isWithinReach(target)) << "from where its client has gone";
}

} // namespace
