// The host's admission test, its per-frame flush, and its handling of
// what joined players hold, use, drop and say.

#include "network/ServerNetworkHandler.h"

#include "network/packet/BatchPacket.h"
#include "support/ServerHandlerTest.h"
#include "world/entity/item/ItemEntity.h"
#include "world/item/AnvilMenu.h"
#include "world/item/BaseContainerMenu.h"
#include "world/item/Item.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sends packets to a host's handler as logged-in players would and checks what becomes of them in
// the world, the inventories and the record of sent packets. A test usually gives the player a
// stack with hold(), sends a packet that names an item, and compares the result with what the host
// itself knows. Tests that only ask whether a use got through read the counters on mode; those
// that look at the placed tiles set its passThrough first. Time moves by hand, through nowMs or
// the player's tickCount, so a case that must not run into a rate limit has to move it.
class ServerGamePacketsTest : public ServerHandlerTest {
protected:
    // The host's own copy: `stack` in the first slot after the links, held.
    static void hold(ServerPlayer& player, const ItemInstance& stack) {
        ItemInstance copy(stack);
        player.inventory.setItem(Inventory::kLinkCount, &copy);
        // A hot-bar entry is a link to an inventory slot, not a stack of its own. The link is made
        // anew each time because an earlier packet may have left it at -1, and the hand would then
        // be empty although the slot is filled.
        player.inventory.linkSlot(0, Inventory::kLinkCount);
        player.inventory.selectedSlot = 0;
    }
    size_t itemEntities(int id) {
        size_t n = 0;
        for (const auto& [key, entity] : level->getDimension(0)->entitiesById) {
            (void)key;
            // The type is tested before the cast, which would be wrong for another kind of entity.
            // This counts entities, not items: one dropped stack of five is 1. Removed entities
            // can still be in the map and are passed over.
            n += entity->getEntityTypeId() == ItemEntity::kType && !entity->removed &&
                         static_cast<ItemEntity&>(*entity).item.getId() == id
                     ? 1u
                     : 0u;
        }
        return n;
    }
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
    // Guid 1 has a player, the others have none, and each is used once since a refusal ends its
    // connection. Ids 1 and 4 are let through before a login, while 15 and 5 are known but come
    // too early. Id 200 from a connection without a player is reported as unknown rather than
    // unexpected, so being unknown takes precedence.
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
    // The same id that ended guid 2's connection passes once a player is bound.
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
    // The login has sent packets of its own, which would otherwise stand in front of the three
    // compared below.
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
    // The check above looks at the queue of moves alone. A second frame covers the other two as
    // well: an entry left in any of them would be sent again.
    handler->onFrame();
    EXPECT_TRUE(sender.sent.empty()) << "emptied";
}

TEST_F(ServerGamePacketsTest, UseInTheAirAtMostOncePerFiveTicksAndNeverOnTheBarrier) {
    ServerPlayer& tova = loginAs("Tova", 1);
    ItemInstance dirt(*Tile::dirt, 1, 0);
    hold(tova, ItemInstance(*Tile::dirt, 64, 0));
    auto inAir = [&](const Vec3& direction) { from(1, UseItemPacket(dirt, direction)); };
    tova.tickCount = 100;
    inAir(Vec3(0.0f, 1.0f, 0.0f));
    tova.tickCount = 104;
    inAir(Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(mode->itemUses, 1) << "4 ticks apart";
    tova.tickCount = 109;
    // Tick 109 is far enough from both earlier attempts, so the zero direction is the one reason
    // to refuse this use. It must not count as a use either: the next one comes in the same tick
    // and has to pass.
    inAir(Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(mode->itemUses, 1) << "a zero direction points nowhere";
    inAir(Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(mode->itemUses, 2) << "5 ticks apart";
    EXPECT_FLOAT_EQ(tova.itemUseDirection.x, 1.0f);

    const TilePos at(TilePos(tova.getPos()).x + 1, 3, TilePos(tova.getPos()).z);
    tova.region->setTileAndData(at.x, at.y, at.z, FullTile(Tile::invisible->id), 3);
    from(1, UseItemPacket(at, 1, dirt, tova.getPos(), Vec3(at.x + 0.5f, at.y + 1.0f, at.z + 0.5f)));
    EXPECT_EQ(mode->tileUses, 0);
    // The same packet is sent again with another tile under it. That it now counts shows that
    // neither reach, item nor rate stopped the first one.
    tova.region->setTileAndData(at.x, at.y, at.z, FullTile(Tile::stone->id), 3);
    from(1, UseItemPacket(at, 1, dirt, tova.getPos(), Vec3(at.x + 0.5f, at.y + 1.0f, at.z + 0.5f)));
    EXPECT_EQ(mode->tileUses, 1);
}

// Each kind: a burst at once, then its rate.
TEST_F(ServerGamePacketsTest, DropsAndUsesAreHeldToWhatAPlayerDoesInTheTime) {
    ServerPlayer& tova = loginAs("Tova", 1);
    const ItemInstance dirt(*Tile::dirt, 1, 0);
    const TilePos at(static_cast<int32_t>(tova.getPos().x) + 1, 3, static_cast<int32_t>(tova.getPos().z));
    struct Case {
        const char* what;
        std::function<void()> send;
        std::function<size_t()> done;
        // The time that earns exactly one more: 200 ms a drop is five a second, 100 ms a use on a
        // tile is ten a second.
        int64_t waitMs;
        size_t burst;
        // Counted from the start of the case, so the burst is included: 10 at once and 1 of the 5
        // sent after the wait make 11.
        size_t afterWait;
    };
    const std::vector<Case> cases = {
        {"drops", [&] { from(1, DropItemPacket(dirt)); }, [&] { return itemEntities(Tile::dirt->id); }, 200,
         10, 11},
        {"uses on a tile",
         [&] { from(1, UseItemPacket(at, 1, dirt, tova.getPos(), Vec3(0.5f, 1.0f, 0.5f))); },
         [&] { return static_cast<size_t>(mode->tileUses); }, 100, 10, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 64 items outlast the 11 that get through, so it is the rate that refuses the rest and
        // not an empty hand.
        hold(tova, ItemInstance(*Tile::dirt, 64, 0));
        const size_t before = c.done();
        for (int i = 0; i < 50; ++i) {
            c.send();
        }
        EXPECT_EQ(c.done() - before, c.burst) << "at once";
        nowMs += c.waitMs;
        for (int i = 0; i < 5; ++i) {
            c.send();
        }
        EXPECT_EQ(c.done() - before, c.afterWait) << "then at the rate";
        // Ten drops at 200 ms each are earned back in 2 seconds, so the next case starts with a
        // full burst whatever this one used up.
        nowMs += 10000;
    }
}

// Drops, uses and placements take what the host knows the player holds;
// nothing is made from the packet's item.
TEST_F(ServerGamePacketsTest, DropsAndPlacementsTakeTheHeldItem) {
    ServerPlayer& tova = loginAs("Tova", 1);
    mode->passThrough = true;
    const TilePos ground(TilePos(tova.getPos()).x + 2, 3, TilePos(tova.getPos()).z);
    const TilePos above(ground.x, ground.y + 1, ground.z);
    auto place = [&](const Tile& tile) {
        // A second between placements keeps the limit on uses from deciding any of these results.
        nowMs += 1000;
        // The target is emptied first, so a tile found there afterwards was put there by this
        // packet and not by an earlier one.
        tova.region->setTileAndData(above.x, above.y, above.z, FullTile::AIR, 3);
        from(1, UseItemPacket(ground, 1, ItemInstance(tile, 1, 0), tova.getPos(),
                              Vec3(ground.x + 0.5f, ground.y + 1.0f, ground.z + 0.5f)));
        return tova.region->getTile(above);
    };
    for (const Tile* tile : {Tile::bedrock, Tile::tnt, Tile::mobSpawner, Tile::obsidian}) {
        EXPECT_EQ(place(*tile), 0) << "from an empty hand: " << tile->id;
    }
    hold(tova, ItemInstance(*Tile::stone, 2, 0));
    // Neither tile may appear, and the refusal must not cost a stone: the two placements that
    // follow need both.
    EXPECT_EQ(place(*Tile::bedrock), 0) << "another kind than the held one";
    EXPECT_EQ(place(*Tile::stone), Tile::stone->id);
    EXPECT_EQ(place(*Tile::stone), Tile::stone->id);
    EXPECT_EQ(tova.inventory.getItem(Inventory::kLinkCount), nullptr) << "both stones used";
    EXPECT_EQ(place(*Tile::stone), 0);

    nowMs += 10000;
    from(1, DropItemPacket(ItemInstance(*Item::diamond, 64, 0)));
    EXPECT_EQ(itemEntities(Item::diamond->id), 0u) << "from an empty inventory";
    hold(tova, ItemInstance(*Item::diamond, 5, 0));
    // The packet asks for 64 while five are held. One entity with no more than five comes out, and
    // the slot is left empty.
    from(1, DropItemPacket(ItemInstance(*Item::diamond, 64, 0)));
    ASSERT_EQ(itemEntities(Item::diamond->id), 1u);
    for (const auto& [key, entity] : level->getDimension(0)->entitiesById) {
        (void)key;
        if (entity->getEntityTypeId() == ItemEntity::kType) {
            EXPECT_LE(static_cast<ItemEntity&>(*entity).item.count, 5) << "no more than was held";
        }
    }
    EXPECT_EQ(tova.inventory.getItem(Inventory::kLinkCount), nullptr);
}

// A use on a tile reaches as far as the player's game mode lets it break,
// from where the host has its eyes, and the tile placed goes where the
// host has its body: the position its client claims counts for nothing.
// A player placing under itself at the top of a jump builds; one placing
// into its own body does not.
TEST_F(ServerGamePacketsTest, AUseOnATileReachesAsFarAsItsGameModeFromTheHostsEyes) {
    ServerPlayer& tova = loginAs("Tova", 1);
    mode->passThrough = true;
    // The feet are at height 4, on top of the ground tile at 3, in the middle of the column x = 8,
    // z = 8. A tile placed under the player therefore fills the heights 4 to 5, where its legs
    // are.
    const Vec3 eyes(8.5f, 4.0f + Player::kEyeHeight, 8.5f);
    struct Case {
        const char* what;
        int32_t gameType;
        // The tile built on: the ground this far along +x from the
        // player's feet, or under them.
        int32_t along;
        // Where the client says its player is, from where the host has it.
        Vec3 claimed;
        // How far the last move taken lifts the player.
        float lifted;
        bool placed;
    };
    // Survival's reach ends between 6 and 8 blocks along, creative's between 10 and 14. The claim
    // of 9 puts the client one block from a tile 10 off and does not help, and a claim of 50 away
    // does no harm. A lift of 1.2 brings the feet to 5.2, clear of a tile that ends at 5, so the
    // placement passes even when the client claims to stand at 4.
    const std::vector<Case> cases = {
        {"survival, 2 blocks off", 0, 2, Vec3(), 0.0f, true},
        {"survival, 6 blocks off", 0, 6, Vec3(), 0.0f, true},
        {"survival, 8 blocks off", 0, 8, Vec3(), 0.0f, false},
        {"survival, 10 blocks off", 0, 10, Vec3(), 0.0f, false},
        {"survival, 10 blocks off, claiming to stand by it", 0, 10, Vec3(9.0f, 0.0f, 0.0f), 0.0f, false},
        {"survival, 2 blocks off, claiming to be 50 away", 0, 2, Vec3(-50.0f, 0.0f, 0.0f), 0.0f, true},
        {"creative, 10 blocks off", 1, 10, Vec3(), 0.0f, true},
        {"creative, 14 blocks off", 1, 14, Vec3(), 0.0f, false},
        {"into its own body", 0, 0, Vec3(), 0.0f, false},
        {"into its own body, claiming to be up in the air", 0, 0, Vec3(0.0f, 3.0f, 0.0f), 0.0f, false},
        {"under itself at the top of a jump", 0, 0, Vec3(), 1.2f, true},
        {"under itself at the top of a jump, claiming to stand", 0, 0, Vec3(0.0f, -1.2f, 0.0f), 1.2f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nowMs += 2000;
        tova.changeGameType(c.gameType);
        tova.setPos(eyes);
        tova.interpolator.steps = 0;
        // The position, the interpolation steps and the record of moves are all set back, because
        // the case before may have ended in a jump and the use is judged from where the host last
        // had the player.
        tova.moves.placedAt(tova, nowMs);
        hold(tova, ItemInstance(*Tile::stone, 64, 0));
        const TilePos ground(8 + c.along, 3, 8);
        const TilePos above = ground.above();
        tova.region->setTileAndData(above.x, above.y, above.z, FullTile::AIR, 3);
        if (c.lifted > 0.0f) {
            MovePlayerPacket jump;
            jump.id = tova.uniqueId;
            jump.pos = eyes + Vec3(0.0f, c.lifted, 0.0f);
            from(1, jump);
            // Were the move refused, the player would still stand on the ground and the case would
            // repeat "into its own body" under another name.
            ASSERT_FLOAT_EQ(tova.getTakenEyes().y, jump.pos.y) << "the jump is taken";
        }
        // The claim is added to the eyes the host has taken, so a zero claim is a client that
        // agrees with the host.
        from(1, UseItemPacket(ground, 1, ItemInstance(*Tile::stone, 1, 0), tova.getTakenEyes() + c.claimed,
                              Vec3(ground.x + 0.5f, ground.y + 1.0f, ground.z + 0.5f)));
        EXPECT_EQ(tova.region->getTile(above) == Tile::stone->id, c.placed);
        // The next case clears its own target alone, so a stone left here would still stand in its
        // world.
        tova.region->setTileAndData(above.x, above.y, above.z, FullTile::AIR, 3);
    }
}

// The packet claims 64 dirt in slot 20, where nothing was put. Sam is logged in to receive the
// relay, and the null item he gets shows that it is filled from the host's inventory and not from
// the claim.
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

TEST_F(ServerGamePacketsTest, ChatIsResentOnlyUnderTheSendersOwnNameAndACommandNeverAsChat) {
    loginAs("Tova", 1);
    auto resent = [&](TextPacket packet) {
        sender.sent.clear();
        from(1, std::move(packet));
        size_t chats = 0;
        for (const auto* sent : sender.of<TextPacket>()) {
            // Texts of other types are left out, so an answer to a command would not be mistaken
            // for the command resent as chat.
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

// A joined player's moves reach the inventory, the armour and every
// container it has open under that id, within the container's slots; a
// chest's edit is announced.
TEST_F(ServerGamePacketsTest, SlotEditsReachEveryOpenContainerOfThatId) {
    ServerPlayer& tova = loginAs("Tova", 1);
    const ItemInstance dirt(*Tile::dirt, 5, 0);
    auto holdsDirt = [&](const ItemInstance* stack) {
        return stack != nullptr && stack->tile == Tile::dirt && stack->count == 5;
    };
    ChestTileEntity chest(TilePos(8, 4, 10));
    ChestTileEntity lead(TilePos(10, 4, 10));
    ChestTileEntity other(TilePos(11, 4, 10));
    // Each half is told of the other. The large chest's slots run through lead first and then
    // other: of 54 slots, slot 40 is 40 - 27 = 13 in the second half, and 54 is the first one past
    // the end.
    other.pairWith(&lead, false);
    lead.pairWith(&other, true);
    FurnaceTileEntity furnace(TilePos(12, 4, 10));
    BrewingStandTileEntity stand(TilePos(13, 4, 10));
    struct Case {
        const char* what;
        std::function<void()> open;
        int32_t slot;
        // What the slot holds afterwards; null for a slot the container
        // does not have.
        std::function<const ItemInstance*()> held;
        int announced;
    };
    const std::vector<Case> cases = {
        {"a chest", [&] { tova.openContainer(chest); }, 3, [&] { return chest.getItem(3); }, 1},
        {"the large chest's second half", [&] { tova.openContainer(lead); }, 40,
         [&] { return other.items[40 - ChestTileEntity::kSlots].get(); }, 1},
        {"past the large chest's end", [&] { tova.openContainer(lead); }, 54, nullptr, 0},
        {"a furnace", [&] { tova.openFurnace(furnace); }, 1, [&] { return furnace.getItem(1); }, 0},
        {"a brewing stand", [&] { tova.openBrewingStand(stand); }, 3, [&] { return stand.getItem(3); }, 0},
        {"an anvil", [&] { tova.openAnvil(TilePos(14, 4, 10)); }, AnvilMenu::kMaterial,
         [&] { return tova.containerMenu->getSlot(AnvilMenu::kMaterial); }, 0},
        {"past the anvil's slots", [&] { tova.openAnvil(TilePos(14, 4, 10)); }, 7, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        // Read once the container is open, so that anything opening it does to the counter is left
        // out of the difference.
        const int before = game->containerChanges;
        // Taken from the menu just opened, since the packets must name that one and a container
        // from an earlier case may have had another id.
        const auto id = static_cast<uint8_t>(tova.containerMenu->containerId);
        hold(tova, dirt);
        // Moving a stack takes two edits. This one empties the slot that hold() filled, which is
        // slot 0 of id 0, and the next puts the same five dirt in the container, so the stack is
        // moved and not made.
        from(1, ContainerSetSlotPacket(0, 0, ItemInstance()));
        from(1, ContainerSetSlotPacket(id, static_cast<int16_t>(c.slot), dirt));
        // A slot past the end has no stack to look at; there the counter below is the whole check.
        if (c.held) {
            EXPECT_TRUE(holdsDirt(c.held()));
        }
        // Both edits lie within the count, so a chest's 1 also shows that the one to the inventory
        // was not announced.
        EXPECT_EQ(game->containerChanges - before, c.announced) << "only a chest's change is announced";
        // Another id than the open menu's: nothing.
        from(1, ContainerSetSlotPacket(static_cast<uint8_t>(id + 1), static_cast<int16_t>(c.slot),
                                       ItemInstance()));
        // The packet carried an empty item: had its id been accepted, the dirt would be gone.
        if (c.held) {
            EXPECT_TRUE(holdsDirt(c.held()));
        }
    }

    // The inventory past its hot-bar links, and the armour.
    (void)tova.items.takeAll();
    hold(tova, dirt);
    from(1, ContainerSetSlotPacket(0, 0, ItemInstance()));
    // Slots under id 0 are counted from the first one after the nine links, so its slot 2 is
    // inventory slot 2 + 9 = 11.
    from(1, ContainerSetSlotPacket(0, 2, dirt));
    EXPECT_TRUE(holdsDirt(tova.inventory.getItem(2 + 9)));
    from(1, ContainerSetSlotPacket(0, 2, ItemInstance()));
    EXPECT_EQ(tova.inventory.getItem(2 + 9), nullptr) << "an empty stack empties the slot";
    const ItemInstance helmet(*Tile::pumpkin, 1, 0);
    hold(tova, helmet);
    from(1, ContainerSetSlotPacket(0, 0, ItemInstance()));
    // The pumpkin has just been taken out of the inventory and is now put on. Under id 120 the
    // slot is the armour piece itself, with no links to add.
    from(1, ContainerSetSlotPacket(120, 0, helmet));
    ASSERT_NE(tova.getArmor(0), nullptr);
    EXPECT_EQ(tova.getArmor(0)->tile, Tile::pumpkin);
    from(1, ContainerSetSlotPacket(120, 4, helmet)); // no such armour slot
    // Slot -1 under id 0 would come to 9 - 1 = 8, the last of the links. The content is kept as a
    // value because getItem may give null, and a pointer would not show a change made in place.
    const ItemInstance before = ItemInstance::fromPointer(tova.inventory.getItem(8));
    from(1, ContainerSetSlotPacket(0, -1, dirt));
    EXPECT_TRUE(ItemInstance::fromPointer(tova.inventory.getItem(8)) == before) << "never into the links";
}

} // namespace

TEST_F(ServerGamePacketsTest, ChunksReadyAtOnceLeaveInSmallBatchesEachChunkOnce) {
    // Each batch is compressed on a worker of its own: a burst of chunks is
    // split so that several workers compress it at once. A full batch goes
    // out as the next chunk comes; the rest waits for the player's tick.
    ServerPlayer& tova = loginAs("Tova", 1);
    tova.pendingBatch = std::make_unique<BatchPacket>();
    // This reference is read through the whole loop, so it relies on the handler emptying the
    // batch in place; a handler that put a new object in pendingBatch would leave it dangling.
    const BatchPacket& pending = static_cast<const BatchPacket&>(*tova.pendingBatch);
    const auto recordsIn = [](const BatchPacket& batch) {
        // Each a big-endian uint32 length, then the message.
        const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(batch.payload[k])); };
        int32_t records = 0;
        for (size_t i = 0; i + 4 <= batch.payload.size(); ++records) {
            // The bytes 00 00 01 2C give 256 + 44 = 300, so the next record starts 304 further on.
            // The cast to uint8_t in byte() matters for values from 0x80, which a signed char
            // would widen into a negative number.
            i += 4 + (byte(i) << 24 | byte(i + 1) << 16 | byte(i + 2) << 8 | byte(i + 3));
        }
        return records;
    };
    sender.sent.clear();
    const ChunkPos at(TilePos(tova.getPos()));
    int32_t announced = 0;
    int32_t records = 0;
    int32_t waiting = 0;
    int32_t batchesSent = 0;
    for (int32_t dz = -1; dz <= 1; ++dz) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            LevelChunk* chunk = tova.region->getChunk(ChunkPos(at.x + dx, at.z + dz));
            ASSERT_NE(chunk, nullptr);
            const size_t sentBefore = sender.sent.size();
            handler->onChunkLoaded(tova, *chunk);
            ++announced;
            // A full batch leaves before the new chunk is added, so what went out is what was
            // counted as waiting after the chunk before. If four were waiting and the fifth call
            // sends, records grows by 4 and waiting then starts again from the new chunk.
            if (sender.sent.size() > sentBefore) {
                ++batchesSent;
                records += waiting;
            }
            waiting = recordsIn(pending);
            // What is left waiting after each chunk stays within 256 * 1024 = 262144 bytes.
            EXPECT_LE(pending.payload.size(), 256u * 1024u);
        }
    }
    // The nine chunks around the player must add up exactly: a lost one would make the sum
    // smaller, one written twice would make it larger.
    EXPECT_EQ(records + waiting, announced);
    // Fewer than two would mean that the burst was held back in one piece, with nothing to share
    // among workers.
    EXPECT_GE(batchesSent, 2);
}
