// The host's handling of what joined players do to tiles and entities:
// breaking, hitting, their animations, events and actions.

#include "network/ServerNetworkHandler.h"

#include "support/ItemTestEnvironment.h"
#include "support/ServerHandlerTest.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/item/Boat.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The flat world's ground is 4 tiles deep.
constexpr float kStandingY = 4.0f + Player::kEyeHeight;

class ServerActionPacketsTest : public ServerHandlerTest {
protected:
    void SetUp() override {
        ServerHandlerTest::SetUp();
        ItemTestEnvironment::registerItems();
    }

    // A survival player standing at (8.5, 8.5) with `held` in its hand.
    ServerPlayer& stand(const std::string& name, uint64_t guid, Item* held = nullptr) {
        ServerPlayer& player = loginAs(name, guid);
        player.setPos(Vec3(8.5f, kStandingY, 8.5f));
        Inventory& inventory = player.inventory;
        inventory.selectedSlot = 0;
        if (held != nullptr) {
            ItemInstance stack(*held, 1, 0);
            inventory.setItem(Inventory::kLinkCount, &stack);
            inventory.linkSlot(0, Inventory::kLinkCount);
        } else {
            inventory.clearSlot(Inventory::kLinkCount);
        }
        return player;
    }
    void setTile(const ServerPlayer& player, const TilePos& pos, const Tile* tile) {
        player.region->setTileAndData(pos.x, pos.y, pos.z, FullTile(tile != nullptr ? tile->id : 0), 3);
    }
    // The tiles sent back to the client of `guid`.
    std::vector<UpdateBlockPacket::Entry> sentBack(uint64_t guid) const {
        std::vector<UpdateBlockPacket::Entry> out;
        for (const UpdateBlockPacket* packet : sentTo<UpdateBlockPacket>(guid)) {
            out.insert(out.end(), packet->entries.begin(), packet->entries.end());
        }
        return out;
    }
};

// A survival player's break waits for the tile's breaking time with what it
// holds, counted from its start at that tile; a refused one sends its
// client the tile back.
TEST_F(ServerActionPacketsTest, ABreakWaitsForTheTilesTimeWithWhatThePlayerHolds) {
    struct Case {
        const char* what;
        const Tile* tile;
        Item* held;
        bool started;
        int64_t afterMs;
        bool broken;
    };
    // 70 percent of the client's time, less 200 ms.
    const std::vector<Case> cases = {
        {"dirt by hand at once", Tile::dirt, nullptr, true, 0, false},
        {"dirt by hand, early", Tile::dirt, nullptr, true, 300, false},
        {"dirt by hand", Tile::dirt, nullptr, true, 325, true},
        {"dirt by hand, never started", Tile::dirt, nullptr, false, 5000, false},
        {"stone by hand after a second", Tile::stone, nullptr, true, 1000, false},
        {"stone by hand", Tile::stone, nullptr, true, 5050, true},
        {"stone with a wooden pickaxe", Tile::stone, Item::pickaxeWood, true, 605, true},
        {"stone with a wooden pickaxe, early", Tile::stone, Item::pickaxeWood, true, 500, false},
        {"tall grass, at the first hit", Tile::tallGrass, nullptr, false, 0, true},
    };
    uint64_t guid = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerPlayer& tova = stand("Tova" + std::to_string(guid), guid, c.held);
        const TilePos at(9, 4, 10);
        setTile(tova, at.neighbor(0, -1, 0), Tile::grass);
        setTile(tova, at, c.tile);
        sender.sent.clear();
        if (c.started) {
            from(guid, PlayerActionPacket(tova.uniqueId, PlayerActionPacket::StartDestroyBlock, at, 1));
        }
        nowMs += c.afterMs;
        from(guid, RemoveBlockPacket(tova.uniqueId, at));
        EXPECT_EQ(tova.region->getTile(at), c.broken ? 0 : c.tile->id);
        const std::vector<UpdateBlockPacket::Entry> back = sentBack(guid);
        ASSERT_EQ(back.size(), c.broken ? 0u : 1u);
        if (!c.broken) {
            EXPECT_EQ(back[0].pos, at);
            EXPECT_EQ(back[0].id, c.tile->id);
        }
        nowMs += 10000;
        ++guid;
    }
}

// One batch of starts and removals breaks no stone by hand, and no more than
// ten of the tiles that go at the first hit.
TEST_F(ServerActionPacketsTest, OneBatchBreaksNoMoreThanTheTimeAllows) {
    ServerPlayer& tova = stand("Tova", 1);
    std::vector<TilePos> stones;
    std::vector<TilePos> grass;
    for (int32_t x = 6; x < 12; ++x) {
        stones.emplace_back(x, 5, 10);
        grass.emplace_back(x, 4, 6);
        grass.emplace_back(x, 4, 7);
    }
    for (const TilePos& at : stones) {
        setTile(tova, at, Tile::stone);
    }
    for (const TilePos& at : grass) {
        setTile(tova, at, Tile::tallGrass);
    }
    sender.sent.clear();
    for (const TilePos& at : stones) {
        from(1, PlayerActionPacket(tova.uniqueId, PlayerActionPacket::StartDestroyBlock, at, 1));
        from(1, RemoveBlockPacket(tova.uniqueId, at));
    }
    for (const TilePos& at : stones) {
        EXPECT_EQ(tova.region->getTile(at), Tile::stone->id);
    }
    for (const TilePos& at : grass) {
        from(1, RemoveBlockPacket(tova.uniqueId, at));
    }
    int32_t broken = 0;
    for (const TilePos& at : grass) {
        broken += tova.region->getTile(at) == 0 ? 1 : 0;
    }
    EXPECT_EQ(broken, 10);
    EXPECT_EQ(sentBack(1).size(), stones.size() + grass.size() - 10);
}

// Gravel falling into the place of a broken tile is broken again in its own
// time, without a new start, as its client does it.
TEST_F(ServerActionPacketsTest, GravelFallingIntoTheBrokenPlaceIsTimedFromTheBreakBefore) {
    ServerPlayer& tova = stand("Tova", 1);
    const TilePos at(9, 5, 10);
    setTile(tova, at, Tile::gravel);
    from(1, PlayerActionPacket(tova.uniqueId, PlayerActionPacket::StartDestroyBlock, at, 1));
    nowMs += 430;
    from(1, RemoveBlockPacket(tova.uniqueId, at));
    ASSERT_EQ(tova.region->getTile(at), 0);
    setTile(tova, at, Tile::gravel);
    nowMs += 100;
    from(1, RemoveBlockPacket(tova.uniqueId, at));
    EXPECT_EQ(tova.region->getTile(at), Tile::gravel->id) << "too soon";
    nowMs += 330;
    from(1, RemoveBlockPacket(tova.uniqueId, at));
    EXPECT_EQ(tova.region->getTile(at), 0);
}

// Reach runs from the eyes: a survival player's pick range and a block,
// a creative player's 12 and a block; the host's own rules for what may
// go hold for remote players too.
TEST_F(ServerActionPacketsTest, RemovingATileNeedsReachAndTheHostsRules) {
    struct Case {
        int32_t gameType;
        TilePos at;
        bool broken;
    };
    const std::vector<Case> cases = {
        {0, TilePos(14, 4, 8), true},  // 5.5 to its near face
        {0, TilePos(16, 4, 8), false}, // 7.5
        {0, TilePos(8, 4, 20), false}, // 11.5: within the old 12 blocks
        {1, TilePos(20, 4, 8), true},  // 11.5
        {1, TilePos(22, 4, 8), false}, // 13.5
    };
    uint64_t guid = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameType << ": " << c.at.x << ", " << c.at.z);
        ServerPlayer& player = stand("Player" + std::to_string(guid), guid);
        player.changeGameType(c.gameType);
        setTile(player, c.at, Tile::tallGrass);
        from(guid, RemoveBlockPacket(player.uniqueId, c.at));
        EXPECT_EQ(player.region->getTile(c.at), c.broken ? 0 : Tile::tallGrass->id);
        handler->onDisconnect(RakNet::RakNetGUID(guid++), "");
    }

    ServerPlayer& tova = stand("Tova", 1);
    TileSource& region = *tova.region;
    const TilePos grass(9, 4, 9);
    setTile(tova, grass, Tile::tallGrass);
    from(2, RemoveBlockPacket(tova.uniqueId, grass));
    EXPECT_EQ(region.getTile(grass), Tile::tallGrass->id) << "not the sender's player";
    level->adventureSettings.immutableWorld = true;
    const TilePos stone(9, 5, 9);
    setTile(tova, stone, Tile::stone);
    tova.changeGameType(1);
    from(1, RemoveBlockPacket(tova.uniqueId, stone));
    EXPECT_EQ(region.getTile(stone), Tile::stone->id)
        << "the world's no-breaking rule holds for remote players";
    level->adventureSettings.immutableWorld = false;
    from(1, RemoveBlockPacket(tova.uniqueId, stone));
    EXPECT_EQ(region.getTile(stone), 0) << "a creative player breaks at once";
    tova.changeGameType(0);
    setTile(tova, stone, Tile::bedrock);
    from(1, PlayerActionPacket(tova.uniqueId, PlayerActionPacket::StartDestroyBlock, stone, 1));
    nowMs += 100000;
    from(1, RemoveBlockPacket(tova.uniqueId, stone));
    EXPECT_EQ(region.getTile(stone), Tile::bedrock->id) << "a survival player never breaks bedrock";
}

// Hits and interactions reach as far as a pick: from the eyes to the
// target's box (attacks went to 12 blocks).
TEST_F(ServerActionPacketsTest, AnAttackNeedsTheTargetWithinReach) {
    struct Case {
        int32_t gameType;
        float dx;
        bool attacked;
    };
    const std::vector<Case> cases = {
        {0, 5.0f, true},   // 4.6 to the target's box
        {0, 8.0f, false},  // 7.6
        {0, 11.0f, false}, // 10.6
        {1, 12.0f, true},  // 11.6
        {1, 14.0f, false}, // 13.6
    };
    ServerPlayer& tova = stand("Tova", 1);
    ServerPlayer& sam = stand("Sam", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameType << ": " << c.dx);
        tova.changeGameType(c.gameType);
        sam.setPos(tova.getPos() + Vec3(c.dx, 0.0f, 0.0f));
        const int before = mode->attacks;
        from(1, InteractPacket(InteractPacket::kAttack, sam.uniqueId));
        EXPECT_EQ(mode->attacks - before, c.attacked ? 1 : 0);
    }
}

// A fall of 12 blocks hurts a joined survival player: a respawn action
// while it lives changes nothing, nor does its client's word that it never
// landed. A dead player respawns.
TEST_F(ServerActionPacketsTest, AFallHurtsWhatTheClientSaysAndOnlyTheDeadRespawn) {
    struct Case {
        const char* what;
        bool respawnOnTheWay;
        bool saysItLanded;
    };
    const std::vector<Case> cases = {
        {"a plain fall", false, true},
        {"a respawn action on the way down", true, true},
        {"a client that never lands", false, false},
    };
    uint64_t guid = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerPlayer& tova = stand("Tova" + std::to_string(guid), guid);
        const Vec3 top(8.5f, kStandingY + 12.0f, 8.5f);
        tova.setPos(top);
        for (int32_t i = 0; i < 4; ++i) {
            level->tick();
        }
        const float health = tova.getHealth();
        MovePlayerPacket move;
        move.id = tova.uniqueId;
        for (int32_t fallen = 1; fallen <= 12; ++fallen) {
            nowMs += 50;
            move.pos = top - Vec3(0.0f, static_cast<float>(fallen), 0.0f);
            move.onGround = fallen == 12 && c.saysItLanded;
            if (fallen == 10 && c.respawnOnTheWay) {
                from(guid, PlayerActionPacket(tova.uniqueId, PlayerActionPacket::Respawn, TilePos(), -1));
            }
            from(guid, move);
            for (int32_t i = 0; i < 3; ++i) {
                level->tick();
            }
        }
        EXPECT_LT(tova.getHealth(), health - 6.0f);
        handler->onDisconnect(RakNet::RakNetGUID(guid++), "");
    }

    ServerPlayer& tova = stand("Tova", guid);
    tova.getAttribute(SharedAttributes::health).setCurrentValue(0.0f);
    tova.respawnReady = true;
    from(guid, PlayerActionPacket(tova.uniqueId, PlayerActionPacket::Respawn, TilePos(), -1));
    EXPECT_GE(tova.getHealth(), 1.0f) << "respawned";
}

// What one player's packets make the host send to the others is held to
// what a player does: twenty of each kind at once, then twenty a second.
TEST_F(ServerActionPacketsTest, RelaysToTheOtherPlayersAreHeldToWhatAPlayerDoes) {
    ServerPlayer& tova = stand("Tova", 1);
    stand("Sam", 2);
    struct Case {
        const char* what;
        std::function<void()> send;
        std::function<size_t()> relayed;
    };
    const std::vector<Case> cases = {
        {"swings", [&] { from(1, AnimatePacket(AnimatePacket::kSwing, tova.uniqueId)); },
         [&] { return sentTo<AnimatePacket>(2).size(); }},
        {"sprints", [&] { from(1, PlayerActionPacket(tova.uniqueId, PlayerActionPacket::StartSprint)); },
         [&] { return sentTo<PlayerActionPacket>(2).size(); }},
        {"held items",
         [&] {
             PlayerEquipmentPacket held;
             held.id = tova.uniqueId;
             from(1, held);
         },
         [&] { return sentTo<PlayerEquipmentPacket>(2).size(); }},
        {"armour", [&] { from(1, MobArmorEquipmentPacket(tova.uniqueId)); },
         [&] { return sentTo<MobArmorEquipmentPacket>(2).size(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sender.sent.clear();
        for (int32_t i = 0; i < 8777; ++i) {
            c.send();
        }
        EXPECT_EQ(c.relayed(), 20u);
        nowMs += 1000;
        for (int32_t i = 0; i < 8777; ++i) {
            c.send();
        }
        EXPECT_EQ(c.relayed(), 40u);
        nowMs += 10000;
    }
}

TEST_F(ServerActionPacketsTest, PaddlePhasesCountOnlyFromARiderOfThatBoat) {
    ServerPlayer& tova = loginAs("Tova", 1);
    loginAs("Sam", 2);
    auto made = std::make_unique<Boat>(*tova.region);
    made->setPos(Vec3(10.0f, 4.0f, 10.0f));
    Boat& boat = *made;
    ASSERT_TRUE(level->addEntity(std::move(made)));
    const EntityUniqueID id = boat.getOrCreateUniqueID();

    from(1, AnimatePacket(AnimatePacket::kPaddleRight, id, 0.5f));
    EXPECT_EQ(boat.getPaddlePhase(0), 0.0f) << "Tova does not ride it";
    ASSERT_TRUE(tova.startRiding(boat));
    from(2, AnimatePacket(AnimatePacket::kPaddleRight, id, 0.5f));
    EXPECT_EQ(boat.getPaddlePhase(0), 0.0f) << "Sam does not ride it";

    from(1, AnimatePacket(AnimatePacket::kPaddleRight, id, 0.5f));
    from(1, AnimatePacket(AnimatePacket::kPaddleLeft, id, 0.25f));
    EXPECT_EQ(boat.getPaddlePhase(0), 0.5f) << "129 is paddle 0";
    EXPECT_EQ(boat.getPaddlePhase(1), 0.25f) << "128 is paddle 1";
    from(1, AnimatePacket(AnimatePacket::kPaddleLeft, id, std::nanf("")));
    EXPECT_EQ(boat.getPaddlePhase(1), 0.25f) << "not a number";
    from(1, AnimatePacket(AnimatePacket::kPaddleLeft, tova.uniqueId, 0.75f));
    EXPECT_EQ(boat.getPaddlePhase(1), 0.25f) << "naming no boat";
}

TEST_F(ServerActionPacketsTest, TheActionTableSaysWhatIsRelayed) {
    ServerPlayer& tova = loginAs("Tova", 1);
    loginAs("Sam", 2);
    struct Case {
        int32_t action;
        bool relayed;
    };
    const std::vector<Case> cases = {{0, true},   {1, true},   {2, true},   {3, true}, {5, false},
                                     {6, true},   {7, false},  {8, false},  {9, true}, {10, true},
                                     {11, false}, {12, false}, {13, false}, {14, true}};
    // The start of breaking names a tile within reach.
    const TilePos below = TilePos(tova.getPos()).neighbor(0, -2, 0);
    for (const Case& c : cases) {
        sender.sent.clear();
        from(1, PlayerActionPacket(tova.uniqueId, c.action, c.action == 0 ? below : TilePos(), 1));
        EXPECT_EQ(sentTo<PlayerActionPacket>(2).size(), c.relayed ? 1u : 0u) << "action " << c.action;
        EXPECT_TRUE(sentTo<PlayerActionPacket>(1).empty()) << "action " << c.action;
    }
    sender.sent.clear();
    from(1, PlayerActionPacket(tova.uniqueId, PlayerActionPacket::StartDestroyBlock, below + TilePos(8, 0, 0),
                               1));
    EXPECT_TRUE(sentTo<PlayerActionPacket>(2).empty()) << "a start out of reach";
    EXPECT_TRUE(tova.isSneaking() == false);
    from(1, PlayerActionPacket(tova.uniqueId, PlayerActionPacket::StartSneak));
    EXPECT_TRUE(tova.isSneaking());
}

// Sprinting takes more than six food, or the ability to fly: a start
// without it is neither taken nor relayed, and a sprint stops once the food
// runs down to six.
TEST_F(ServerActionPacketsTest, SprintingTakesTheFoodForIt) {
    ServerPlayer& tova = stand("Tova", 1);
    loginAs("Sam", 2);
    struct Case {
        const char* what;
        float food;
        bool mayFly;
        bool sprints;
    };
    const std::vector<Case> cases = {
        {"7 food", 7.0f, false, true},
        {"6 food", 6.0f, false, false},
        {"no food", 0.0f, false, false},
        {"6 food, able to fly", 6.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nowMs += 2000;
        tova.setSprinting(false);
        tova.abilities.mayfly = c.mayFly;
        tova.getAttribute(Player::hungerAttribute).setCurrentValue(c.food);
        sender.sent.clear();
        from(1, PlayerActionPacket(tova.uniqueId, PlayerActionPacket::StartSprint));
        EXPECT_EQ(tova.isSprinting(), c.sprints);
        EXPECT_EQ(sentTo<PlayerActionPacket>(2).size(), c.sprints ? 1u : 0u);
    }
    tova.abilities.mayfly = false;
    tova.getAttribute(Player::hungerAttribute).setCurrentValue(7.0f);
    from(1, PlayerActionPacket(tova.uniqueId, PlayerActionPacket::StartSprint));
    tova.tick();
    EXPECT_TRUE(tova.isSprinting());
    tova.getAttribute(Player::hungerAttribute).setCurrentValue(6.0f);
    tova.tick();
    EXPECT_FALSE(tova.isSprinting()) << "the food ran out";
}

// Of the entity events a client sends about its player only the use of an
// item done is taken, and only once the host's own count of the use has
// run out: hurt (it would open the window in which hits do nothing),
// death, revival and every other event change nothing and go to nobody.
TEST_F(ServerActionPacketsTest, OfItsOwnEntityEventsAClientReportsOnlyAnItemUsedUp) {
    auto host = TestPlayer::make(*level, "Host", 99, true);
    Player& local = level->addPlayer(std::move(host));
    handler->localPlayer = &local;
    ServerPlayer& tova = stand("Tova", 1, Item::apple);
    loginAs("Sam", 2);
    struct Case {
        const char* what;
        uint8_t event;
        bool eating;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"hurt", 2, false, false},
        {"death", 3, false, false},
        {"an ambient sound", 17, false, false},
        {"revival", 18, false, false},
        {"a golem's attack", 4, false, false},
        {"taming", 7, false, false},
        {"an item used up, eating", 9, true, true},
        {"an item used up, eating nothing", 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tova.heal(20);
        tova.invulnerableTime = 0;
        tova.hurtTime = 0;
        tova.getAttribute(Player::hungerAttribute).setCurrentValue(10.0f);
        ItemInstance apples(*Item::apple, 5, 0);
        tova.inventory.setItem(Inventory::kLinkCount, &apples);
        if (c.eating) {
            tova.startUsingItem(*tova.getSelectedItem(), 32);
            tova.itemUseDuration = 0;
        }
        sender.sent.clear();
        from(1, EntityEventPacket(tova.uniqueId, c.event));
        EXPECT_EQ(tova.invulnerableTime, 0);
        EXPECT_EQ(tova.hurtTime, 0);
        EXPECT_FLOAT_EQ(tova.getHealth(), 20.0f);
        EXPECT_TRUE(tova.isAlive());
        const bool ate = tova.getSelectedItem()->count == 4;
        EXPECT_EQ(ate, c.taken);
        EXPECT_EQ(tova.getAttribute(Player::hungerAttribute).getCurrentValue() > 10.0f, c.taken);
        // Back to its sender and on to the others, not to the host's own
        // player, who shares the host's level.
        EXPECT_EQ(sentTo<EntityEventPacket>(1).size(), c.taken ? 1u : 0u);
        EXPECT_EQ(sentTo<EntityEventPacket>(2).size(), c.taken ? 1u : 0u);
        EXPECT_TRUE(sentTo<EntityEventPacket>(99).empty());
        tova.stopUsingItem();
    }

    // Told at once as it starts to eat, it eats when the host's count of
    // the use runs out, not before.
    ItemInstance apples(*Item::apple, 5, 0);
    tova.inventory.setItem(Inventory::kLinkCount, &apples);
    tova.startUsingItem(*tova.getSelectedItem(), 32);
    from(1, EntityEventPacket(tova.uniqueId, Player::kEventItemUsed));
    int32_t ticks = 0;
    while (tova.getSelectedItem()->count == 5 && ticks < 100) {
        tova.tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 32);
    // A flood of the event eats nothing more.
    for (int32_t i = 0; i < 100; ++i) {
        from(1, EntityEventPacket(tova.uniqueId, Player::kEventItemUsed));
        tova.tick();
    }
    EXPECT_EQ(tova.getSelectedItem()->count, 4);
}

} // namespace

namespace {

// What a joined player breaks, uses and hits it must see from its eyes: a
// tile buried in the ground, or behind a wall, is not reached; one seen past
// a corner, over a fence, through glass or through tall grass is.
TEST_F(ServerActionPacketsTest, BreakingUsingAndHittingNeedASightOfTheTarget) {
    ServerPlayer& tova = stand("Tova", 1);
    tova.changeGameType(1);
    const int32_t eyes = 5; // the tile of the eyes, standing on the ground
    struct Case {
        const char* what;
        TilePos target;
        std::vector<std::pair<TilePos, const Tile*>> around;
        bool seen;
    };
    const std::vector<Case> cases = {
        {"stone buried two under the ground", TilePos(10, 1, 8), {}, false},
        {"behind a wall", TilePos(11, eyes, 8), {{TilePos(10, eyes, 8), Tile::stone}, {TilePos(10, eyes - 1, 8), Tile::stone}, {TilePos(10, eyes + 1, 8), Tile::stone}, {TilePos(10, eyes, 7), Tile::stone}, {TilePos(10, eyes, 9), Tile::stone}, {TilePos(11, eyes + 1, 8), Tile::stone}, {TilePos(11, eyes - 1, 8), Tile::stone}}, false},
        {"past a corner", TilePos(10, eyes, 9), {{TilePos(9, eyes, 9), Tile::stone}}, true},
        {"over a fence", TilePos(11, 4, 8), {{TilePos(10, 4, 8), Tile::fence}}, true},
        {"through glass", TilePos(11, eyes, 8), {{TilePos(10, eyes, 8), Tile::glass}, {TilePos(10, eyes - 1, 8), Tile::glass}, {TilePos(10, eyes + 1, 8), Tile::glass}, {TilePos(10, eyes, 7), Tile::glass}, {TilePos(10, eyes, 9), Tile::glass}, {TilePos(11, eyes + 1, 8), Tile::glass}, {TilePos(11, eyes - 1, 8), Tile::glass}}, true},
        {"through tall grass", TilePos(11, 4, 8), {{TilePos(10, 4, 8), Tile::tallGrass}, {TilePos(9, 4, 8), Tile::tallGrass}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [pos, tile] : c.around) {
            setTile(tova, pos, tile);
        }
        setTile(tova, c.target, Tile::planks);
        EXPECT_EQ(tova.canSee(c.target), c.seen);
        sender.sent.clear();
        from(1, RemoveBlockPacket(tova.uniqueId, c.target));
        EXPECT_EQ(tova.region->getTile(c.target) == 0, c.seen);
        EXPECT_EQ(sentBack(1).empty(), c.seen) << "a refused break sends the tile back";
        // Used: a tile that answers use is none of these, so the game mode
        // hears of every use that is taken.
        setTile(tova, c.target, Tile::planks);
        const int uses = mode->tileUses;
        ItemInstance held(*Tile::dirt, 1, 0);
        tova.inventory.setItem(Inventory::kLinkCount, &held);
        tova.inventory.linkSlot(0, Inventory::kLinkCount);
        from(1, UseItemPacket(c.target, 1, held, tova.getPos(), c.target.toVec3() + Vec3(0.5f, 1.0f, 0.5f)));
        EXPECT_EQ(mode->tileUses - uses, c.seen ? 1 : 0);
        for (const auto& [pos, tile] : c.around) {
            setTile(tova, pos, nullptr);
        }
        setTile(tova, c.target, c.target.y < 4 ? Tile::dirt : nullptr);
    }

    // Hits: through a wall of stone not, through one of glass yes.
    ServerPlayer& sam = stand("Sam", 2);
    sam.setPos(Vec3(11.5f, kStandingY, 8.5f));
    for (const Tile* wall : {Tile::stone, Tile::glass}) {
        for (int32_t y = 4; y <= 6; ++y) {
            for (int32_t z = 7; z <= 9; ++z) {
                setTile(tova, TilePos(10, y, z), wall);
            }
        }
        const int attacks = mode->attacks;
        from(1, InteractPacket(InteractPacket::kAttack, sam.uniqueId));
        EXPECT_EQ(mode->attacks - attacks, wall == Tile::glass ? 1 : 0) << wall->descriptionId;
    }
}

} // namespace
