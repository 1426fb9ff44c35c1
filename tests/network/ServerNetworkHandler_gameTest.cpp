// The host's handling of joined players' game packets, its admission test
// and its per-frame flush.

#include "network/ServerNetworkHandler.h"

#include "game/GameMode.h"
#include "game/Kubrin.h"
#include "game/Vibration.h"
#include "network/IRakNetInstance.h"
#include "network/ServerPlayer.h"
#include "support/HostLevelTest.h"
#include "world/entity/item/Boat.h"
#include "world/entity/item/ItemEntity.h"
#include "world/level/ChunkPos.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/item/AnvilMenu.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/LevelSettings.h"
#include "world/item/BaseContainerMenu.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A game mode that counts what the host asks of it.
class CountingMode : public GameMode {
public:
    using GameMode::GameMode;
    bool useItem(Player&, ItemInstance&) override {
        ++itemUses;
        return true;
    }
    bool useItemOn(Player&, ItemInstance*, const TilePos&, int32_t, const Vec3&) override {
        ++tileUses;
        return true;
    }
    int itemUses = 0;
    int tileUses = 0;
};

// Counts the container-changed notifications.
class NotedGame : public Kubrin {
public:
    using Kubrin::Kubrin;
    void onContainerChanged() override { ++containerChanges; }
    int containerChanges = 0;
};

// A boat steered by its first rider.
class SteeredBoat : public Boat {
public:
    using Boat::Boat;
    EntityUniqueID getControllingEntityId() const override {
        return riders.empty() ? -1 : riders.front()->uniqueId;
    }
};

class ServerGamePacketsTest : public HostLevelTest {
protected:
    void SetUp() override {
        HostLevelTest::SetUp();
        game = std::make_unique<NotedGame>(static_cast<int>(arguments.size()), arguments.data());
        LevelSettings settings;
        settings.generator = GeneratorType::Flat;
        settings.spawnPos = TilePos(8, 4, 8);
        open(settings);
        mode = std::make_unique<CountingMode>(sender, level.get(), sounds, vibration);
        handler =
            std::make_unique<ServerNetworkHandler>(*game, *level, mode.get(), peer, sender, *game, nullptr);
        handler->clock = [this] { return nowMs; };
        handler->allowIncomingConnections("World");
    }
    void TearDown() override {
        handler.reset();
        mode.reset();
        HostLevelTest::TearDown();
        game.reset();
    }

    // A logged-in player whose surroundings are ready.
    ServerPlayer& loginAs(const std::string& name, uint64_t guid) {
        LoginPacket packet(name, guid, UUID(guid, guid), false, std::string(8192, '\x7f'));
        handler->handle(RakNet::RakNetGUID(guid), packet);
        auto* player = dynamic_cast<ServerPlayer*>(handler->getPlayer(RakNet::RakNetGUID(guid)));
        EXPECT_NE(player, nullptr);
        pumpUntil([&] { return readyAround(*player, 16); });
        return *player;
    }
    template <typename T>
    std::vector<const T*> sentTo(uint64_t guid) const {
        std::vector<const T*> out;
        for (const RecordingPacketSender::Sent& sent : sender.sent) {
            if (sent.how == RecordingPacketSender::How::To && sent.peer == RakNet::RakNetGUID(guid)) {
                if (const T* packet = sent.as<T>()) {
                    out.push_back(packet);
                }
            }
        }
        return out;
    }
    std::string disconnectText(uint64_t guid) const {
        const std::vector<const DisconnectPacket*> sent = sentTo<DisconnectPacket>(guid);
        return sent.empty() ? "" : sent.back()->message;
    }
    template <typename T>
    void from(uint64_t guid, T packet) {
        handler->handle(RakNet::RakNetGUID(guid), packet);
    }

    std::vector<const char*> arguments{"kubrin", "cores", "1"};
    std::unique_ptr<NotedGame> game;
    IRakNetInstance peer;
    NullVibration vibration;
    std::unique_ptr<CountingMode> mode;
    std::unique_ptr<ServerNetworkHandler> handler;
    int64_t nowMs = 0;
};

TEST_F(ServerGamePacketsTest, UnknownIdsAndGamePacketsBeforeTheLoginEndTheConnection) {
    ServerPlayer& tova = loginAs("Tova", 1);
    (void)tova;
    struct Case {
        uint64_t guid;
        int32_t id;
        bool admitted;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1, 53, false, "disconnectionScreen.unknownPacket"},
        {2, 15, false, "disconnectionScreen.unexpectedPacket"},
        {3, 1, true, ""},
        {4, 4, true, ""},
        {5, 200, false, "disconnectionScreen.unknownPacket"},
        {6, 5, false, "disconnectionScreen.unexpectedPacket"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(handler->allowIncomingPacketId(RakNet::RakNetGUID(c.guid), c.id), c.admitted) << c.id;
        EXPECT_EQ(disconnectText(c.guid), c.text) << c.id;
    }
    EXPECT_TRUE(tova.removed) << "a bound player sending an unknown id leaves";
    ServerPlayer& sam = loginAs("Sam", 7);
    EXPECT_TRUE(handler->allowIncomingPacketId(RakNet::RakNetGUID(7), 15));
    EXPECT_FALSE(sam.removed);
}

TEST_F(ServerGamePacketsTest, EachFrameSendsMovesThenMotionsThenTileUpdates) {
    loginAs("Tova", 1);
    Dimension& dimension = *level->getDimension(0);
    // Queued in the other order.
    dimension.pendingBlocks.entries.push_back({TilePos(1, 2, 3), 1, 0, 3});
    dimension.pendingMotions.entries.push_back({42, Vec3(0.0f, 1.0f, 0.0f)});
    MoveEntityData move;
    move.id = 42;
    dimension.queueMoveEntity(move);
    sender.sent.clear();
    handler->onFrame();
    std::vector<int32_t> order;
    for (const RecordingPacketSender::Sent& sent : sender.sent) {
        order.push_back(sent.packet->getId());
    }
    EXPECT_EQ(order, (std::vector<int32_t>{MoveEntityPacket::kId, SetEntityMotionPacket::kId,
                                           UpdateBlockPacket::kId}));
    EXPECT_TRUE(dimension.pendingMoves.entries.empty());
    sender.sent.clear();
    handler->onFrame();
    EXPECT_TRUE(sender.sent.empty()) << "emptied";
}

TEST_F(ServerGamePacketsTest, RemovingATileNeedsReachAndTheHostsRules) {
    ServerPlayer& tova = loginAs("Tova", 1);
    tova.setPos(Vec3(0.0f, 3.0f, 0.0f));
    TileSource& region = *tova.region;
    const TileID stone = Tile::stone->id;
    for (const TilePos& pos : {TilePos(12, 3, 0), TilePos(13, 3, 0), TilePos(0, 3, 5)}) {
        region.setTileAndData(pos.x, pos.y, pos.z, FullTile(stone), 3);
    }
    from(1, RemoveBlockPacket(tova.uniqueId, TilePos(12, 3, 0)));
    EXPECT_EQ(region.getTile(12, 3, 0), 0) << "12 blocks away";
    tova.setPos(Vec3(0.0f, 3.0f, 0.01f));
    from(1, RemoveBlockPacket(tova.uniqueId, TilePos(12, 3, 0)));
    from(1, RemoveBlockPacket(tova.uniqueId, TilePos(13, 3, 0)));
    EXPECT_EQ(region.getTile(13, 3, 0), stone) << "past 12 blocks";
    from(2, RemoveBlockPacket(tova.uniqueId, TilePos(0, 3, 5)));
    EXPECT_EQ(region.getTile(0, 3, 5), stone) << "not the sender's player";

    level->adventureSettings.immutableWorld = true;
    from(1, RemoveBlockPacket(tova.uniqueId, TilePos(0, 3, 5)));
    EXPECT_EQ(region.getTile(0, 3, 5), stone) << "the world's no-breaking rule holds for remote players";
    level->adventureSettings.immutableWorld = false;
    region.setTileAndData(0, 3, 4, FullTile(Tile::bedrock->id), 3);
    from(1, RemoveBlockPacket(tova.uniqueId, TilePos(0, 3, 4)));
    EXPECT_EQ(region.getTile(0, 3, 4), Tile::bedrock->id) << "a survival player cannot break bedrock";
    from(1, RemoveBlockPacket(tova.uniqueId, TilePos(0, 3, 5)));
    EXPECT_EQ(region.getTile(0, 3, 5), 0);
}

TEST_F(ServerGamePacketsTest, UseInTheAirAtMostOncePerFiveTicksAndNeverOnTheBarrier) {
    ServerPlayer& tova = loginAs("Tova", 1);
    ItemInstance dirt(*Tile::dirt, 1, 0);
    auto inAir = [&](const Vec3& direction) { from(1, UseItemPacket(dirt, direction)); };
    tova.tickCount = 100;
    inAir(Vec3(0.0f, 1.0f, 0.0f));
    tova.tickCount = 104;
    inAir(Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(mode->itemUses, 1) << "4 ticks apart";
    tova.tickCount = 109;
    inAir(Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(mode->itemUses, 1) << "a zero direction points nowhere";
    inAir(Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(mode->itemUses, 2) << "5 ticks apart";
    EXPECT_FLOAT_EQ(tova.itemUseDirection.x, 1.0f);

    const TilePos at(TilePos(tova.getPos()).x + 1, 3, TilePos(tova.getPos()).z);
    tova.region->setTileAndData(at.x, at.y, at.z, FullTile(Tile::invisible->id), 3);
    from(1, UseItemPacket(at, 1, dirt, tova.getPos(), Vec3(at.x + 0.5f, at.y + 1.0f, at.z + 0.5f)));
    EXPECT_EQ(mode->tileUses, 0);
    tova.region->setTileAndData(at.x, at.y, at.z, FullTile(Tile::stone->id), 3);
    from(1, UseItemPacket(at, 1, dirt, tova.getPos(), Vec3(at.x + 0.5f, at.y + 1.0f, at.z + 0.5f)));
    EXPECT_EQ(mode->tileUses, 1);
}

TEST_F(ServerGamePacketsTest, MovesAreClampedAndRelayedClamped) {
    ServerPlayer& tova = loginAs("Tova", 1);
    ServerPlayer& sam = loginAs("Sam", 2);
    (void)sam;
    sender.sent.clear();
    tova.setPos(Vec3(8.0f, 505.0f, 8.0f));
    MovePlayerPacket move;
    move.id = tova.uniqueId;
    move.pos = Vec3(8.0f, 1000.0f, 8.0f);
    from(1, move);
    EXPECT_FLOAT_EQ(tova.interpolator.y, 512.0f) << "the player glides there";
    const std::vector<const MovePlayerPacket*> relayed = sentTo<MovePlayerPacket>(2);
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_FLOAT_EQ(relayed[0]->pos.y, 512.0f);
    EXPECT_TRUE(sentTo<MovePlayerPacket>(1).empty()) << "not back to the sender";

    move.pos = Vec3(std::nanf(""), 5.0f, 8.0f);
    from(1, move);
    EXPECT_FLOAT_EQ(tova.interpolator.x, 8.0f) << "a position that is no number is dropped";
    EXPECT_EQ(sentTo<MovePlayerPacket>(2).size(), 1u);
}

TEST_F(ServerGamePacketsTest, AMoveFartherThanAPlayerGoesInTheTimeIsRefusedAndMakesNoTerrain) {
    ServerPlayer& tova = loginAs("Tova", 1);
    ServerPlayer& sam = loginAs("Sam", 2);
    (void)sam;
    sender.sent.clear();
    const Vec3 start = tova.getPos();
    MovePlayerPacket move;
    move.id = tova.uniqueId;
    move.pos = start + Vec3(5000.0f, 0.0f, 0.0f);
    from(1, move);
    EXPECT_TRUE(sentTo<MovePlayerPacket>(2).empty()) << "not relayed";
    for (int i = 0; i < 40; ++i) {
        level->tick();
    }
    EXPECT_LT(std::abs(tova.getPos().x - start.x), 1.0f) << "not taken";
    EXPECT_EQ(level->getDimension(0)->getChunkSource().getExistingChunk(ChunkPos(Vec3(move.pos))), nullptr)
        << "no terrain there";

    // Within a second's reach, then the next second's.
    move.pos = start + Vec3(100.0f, 0.0f, 0.0f);
    from(1, move);
    EXPECT_FLOAT_EQ(tova.interpolator.x, move.pos.x);
    move.pos = start + Vec3(150.0f, 0.0f, 0.0f);
    from(1, move);
    EXPECT_FLOAT_EQ(tova.interpolator.x, start.x + 100.0f) << "no time went by";
    nowMs += 500;
    from(1, move);
    EXPECT_FLOAT_EQ(tova.interpolator.x, move.pos.x);
    EXPECT_EQ(sentTo<MovePlayerPacket>(2).size(), 2u);
}

TEST_F(ServerGamePacketsTest, DropsAndUsesAreHeldToWhatAPlayerDoesInTheTime) {
    ServerPlayer& tova = loginAs("Tova", 1);
    const ItemInstance dirt(*Tile::dirt, 1, 0);
    auto items = [&] {
        size_t n = 0;
        for (const auto& [id, entity] : level->getDimension(0)->entitiesById) {
            (void)id;
            n += entity->getEntityTypeId() == ItemEntity::kType && !entity->removed ? 1u : 0u;
        }
        return n;
    };
    const size_t before = items();
    for (int i = 0; i < 50; ++i) {
        from(1, DropItemPacket(dirt));
    }
    EXPECT_EQ(items() - before, 10u) << "ten at once";
    nowMs += 200;
    for (int i = 0; i < 5; ++i) {
        from(1, DropItemPacket(dirt));
    }
    EXPECT_EQ(items() - before, 11u) << "then five a second";

    const TilePos at(static_cast<int32_t>(tova.getPos().x) + 1, 3, static_cast<int32_t>(tova.getPos().z));
    for (int i = 0; i < 30; ++i) {
        from(1, UseItemPacket(at, 1, dirt, tova.getPos(), Vec3(0.5f, 1.0f, 0.5f)));
    }
    EXPECT_EQ(mode->tileUses, 10);
    nowMs += 100;
    for (int i = 0; i < 5; ++i) {
        from(1, UseItemPacket(at, 1, dirt, tova.getPos(), Vec3(0.5f, 1.0f, 0.5f)));
    }
    EXPECT_EQ(mode->tileUses, 11) << "then ten a second";
}

TEST_F(ServerGamePacketsTest, AMoveOfAVehicleSomeoneElseSteersEndsThePacket) {
    ServerPlayer& tova = loginAs("Tova", 1);
    ServerPlayer& sam = loginAs("Sam", 2);
    auto boat = [&](float x) {
        auto made = std::make_unique<SteeredBoat>(*tova.region);
        made->setPos(Vec3(x, 4.0f, 10.0f));
        SteeredBoat* raw = made.get();
        EXPECT_TRUE(level->addEntity(std::move(made)));
        return raw;
    };
    SteeredBoat* samsBoat = boat(10.0f);
    SteeredBoat* tovasBoat = boat(12.0f);
    ASSERT_TRUE(sam.startRiding(*samsBoat));
    ASSERT_TRUE(tova.startRiding(*tovasBoat));
    MoveEntityPacket packet;
    for (SteeredBoat* each : {samsBoat, tovasBoat}) {
        MoveEntityData record;
        record.id = each->uniqueId;
        record.pos = each->getPos() + Vec3(0.0f, 0.0f, 2.0f);
        packet.entries.push_back(record);
    }
    from(1, packet);
    EXPECT_FLOAT_EQ(tovasBoat->getPos().z, 10.0f) << "the packet ended at Sam's boat";
    EXPECT_TRUE(level->getDimension(0)->pendingMoves.entries.empty());

    std::swap(packet.entries[0], packet.entries[1]);
    from(1, packet);
    EXPECT_EQ(level->getDimension(0)->pendingMoves.entries.size(), 1u) << "its own boat goes first now";
}

TEST_F(ServerGamePacketsTest, PaddlePhasesCountOnlyFromARiderOfThatBoat) {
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

TEST_F(ServerGamePacketsTest, AnEmptySlotEquipsAnEmptyHand) {
    ServerPlayer& tova = loginAs("Tova", 1);
    loginAs("Sam", 2);
    sender.sent.clear();
    PlayerEquipmentPacket packet;
    packet.id = tova.uniqueId;
    packet.item = ItemInstance(*Tile::dirt, 64, 0);
    packet.slot = 20;
    packet.selectedSlot = 0;
    from(1, packet);
    EXPECT_EQ(tova.inventory.links[0], -1) << "the selected entry links nowhere";
    const std::vector<const PlayerEquipmentPacket*> relayed = sentTo<PlayerEquipmentPacket>(2);
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_TRUE(relayed[0]->item.isNull());
}

TEST_F(ServerGamePacketsTest, TheActionTableSaysWhatIsRelayed) {
    ServerPlayer& tova = loginAs("Tova", 1);
    loginAs("Sam", 2);
    struct Case {
        int32_t action;
        bool relayed;
    };
    const std::vector<Case> cases = {{0, true},   {1, true},   {2, true},   {3, true}, {5, false},
                                     {6, true},   {7, false},  {8, false},  {9, true}, {10, true},
                                     {11, false}, {12, false}, {13, false}, {14, true}};
    for (const Case& c : cases) {
        sender.sent.clear();
        from(1, PlayerActionPacket(tova.uniqueId, c.action));
        EXPECT_EQ(sentTo<PlayerActionPacket>(2).size(), c.relayed ? 1u : 0u) << "action " << c.action;
        EXPECT_TRUE(sentTo<PlayerActionPacket>(1).empty()) << "action " << c.action;
    }
    EXPECT_TRUE(tova.isSneaking() == false);
    from(1, PlayerActionPacket(tova.uniqueId, PlayerActionPacket::StartSneak));
    EXPECT_TRUE(tova.isSneaking());
}

TEST_F(ServerGamePacketsTest, AnEntityEventComesBackToItsSenderButNotToTheHostsOwnPlayer) {
    auto host = TestPlayer::make(*level, "Host", 99, true);
    Player& local = level->addPlayer(std::move(host));
    handler->localPlayer = &local;
    ServerPlayer& tova = loginAs("Tova", 1);
    sender.sent.clear();
    from(1, EntityEventPacket(tova.uniqueId, 4));
    EXPECT_EQ(sentTo<EntityEventPacket>(1).size(), 1u);
    EXPECT_TRUE(sentTo<EntityEventPacket>(99).empty());
}

TEST_F(ServerGamePacketsTest, ChatIsResentOnlyUnderTheSendersOwnNameAndACommandNeverAsChat) {
    loginAs("Tova", 1);
    auto resent = [&](TextPacket packet) {
        sender.sent.clear();
        from(1, std::move(packet));
        size_t chats = 0;
        for (const auto* sent : sender.of<TextPacket>()) {
            chats += sent->as<TextPacket>()->type == TextPacket::kChat ? 1u : 0u;
        }
        return chats;
    };
    EXPECT_EQ(resent(TextPacket::createChat("Tova", "hello")), 1u);
    EXPECT_EQ(resent(TextPacket::createChat("Tova", "/give Tova 264")), 0u);
    EXPECT_EQ(resent(TextPacket::createChat("Sam", "I am Sam")), 0u);
    EXPECT_EQ(resent(TextPacket::createChat("Tova", "")), 0u);
    EXPECT_EQ(resent(TextPacket::createRaw("raw")), 0u);
}

// A joined player's slot edits reach the inventory, the armour and every
// container it has open under that id; a chest's edit is announced.
TEST_F(ServerGamePacketsTest, SlotEditsReachEveryOpenContainerOfThatId) {
    ServerPlayer& tova = loginAs("Tova", 1);
    const ItemInstance dirt(*Tile::dirt, 5, 0);
    auto edit = [&](int32_t slot) {
        const int32_t id = tova.containerMenu != nullptr ? tova.containerMenu->containerId : -1;
        from(1, ContainerSetSlotPacket(static_cast<uint8_t>(id), static_cast<int16_t>(slot), dirt));
    };
    auto holdsDirt = [&](const ItemInstance* stack) {
        return stack != nullptr && stack->tile == Tile::dirt && stack->count == 5;
    };

    ChestTileEntity chest(TilePos(8, 4, 10));
    tova.openContainer(chest);
    edit(3);
    EXPECT_TRUE(holdsDirt(chest.getItem(3)));
    EXPECT_EQ(game->containerChanges, 1) << "a chest's edit is announced";

    ChestTileEntity lead(TilePos(10, 4, 10));
    ChestTileEntity other(TilePos(11, 4, 10));
    other.pairWith(&lead, false);
    lead.pairWith(&other, true);
    tova.openContainer(lead);
    edit(40);
    EXPECT_TRUE(holdsDirt(other.items[40 - ChestTileEntity::kSlots].get())) << "the large chest's second half";
    edit(54);
    EXPECT_EQ(game->containerChanges, 3) << "past its end: nothing stored, still announced";

    FurnaceTileEntity furnace(TilePos(12, 4, 10));
    tova.openFurnace(furnace);
    edit(1);
    EXPECT_TRUE(holdsDirt(furnace.getItem(1)));

    BrewingStandTileEntity stand(TilePos(13, 4, 10));
    tova.openBrewingStand(stand);
    edit(3);
    EXPECT_TRUE(holdsDirt(stand.getItem(3)));

    tova.openAnvil(TilePos(14, 4, 10));
    edit(AnvilMenu::kMaterial);
    EXPECT_TRUE(holdsDirt(tova.containerMenu->getSlot(AnvilMenu::kMaterial)));
    EXPECT_EQ(game->containerChanges, 3) << "only chests are announced";

    // Another id than the open menu's: nothing.
    const uint8_t open = static_cast<uint8_t>(tova.containerMenu->containerId);
    from(1, ContainerSetSlotPacket(static_cast<uint8_t>(open + 1), AnvilMenu::kInput, dirt));
    EXPECT_TRUE(tova.containerMenu->getSlot(AnvilMenu::kInput)->isNull());

    // The inventory past its hot-bar links, and the armour.
    from(1, ContainerSetSlotPacket(0, 2, dirt));
    EXPECT_TRUE(holdsDirt(tova.inventory.getItem(2 + 9)));
    from(1, ContainerSetSlotPacket(0, 2, ItemInstance()));
    EXPECT_EQ(tova.inventory.getItem(2 + 9), nullptr) << "an empty stack empties the slot";
    const ItemInstance helmet(*Tile::pumpkin, 1, 0);
    from(1, ContainerSetSlotPacket(120, 0, helmet));
    ASSERT_NE(tova.getArmor(0), nullptr);
    EXPECT_EQ(tova.getArmor(0)->tile, Tile::pumpkin);
    from(1, ContainerSetSlotPacket(120, 4, helmet)); // no such armour slot
    const ItemInstance before = ItemInstance::fromPointer(tova.inventory.getItem(8));
    from(1, ContainerSetSlotPacket(0, -1, dirt));
    EXPECT_TRUE(ItemInstance::fromPointer(tova.inventory.getItem(8)) == before) << "never into the links";
}

} // namespace

TEST_F(ServerGamePacketsTest, AnOpenAnvilTakesTheSlotsItsPlayerSends) {
    ServerPlayer& ada = loginAs("Ada", 1);
    ada.openAnvil(TilePos(8, 4, 9));
    auto* anvil = dynamic_cast<AnvilMenu*>(ada.containerMenu.get());
    ASSERT_NE(anvil, nullptr);
    const auto id = static_cast<uint8_t>(anvil->containerId);
    from(1, ContainerSetSlotPacket(id, AnvilMenu::kInput, ItemInstance(*Tile::dirt, 3, 0)));
    EXPECT_EQ(anvil->input.count, 3);
    EXPECT_EQ(anvil->input.getId(), Tile::dirt->id);
    from(1, ContainerSetSlotPacket(static_cast<uint8_t>(id + 1), AnvilMenu::kInput, ItemInstance()));
    EXPECT_EQ(anvil->input.count, 3) << "another menu's id changes nothing";
    from(1, ContainerSetSlotPacket(id, 7, ItemInstance(*Tile::dirt, 1, 0)));
    EXPECT_EQ(anvil->input.count, 3) << "no such slot";
}
