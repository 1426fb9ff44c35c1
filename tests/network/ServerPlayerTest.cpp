/*
 * Drives a ServerPlayer directly, without a client, and checks the packets it hands to a recording
 * sender together with the state it keeps. The fixture builds players bound to connection 7 and
 * picks out of the record what was addressed to that connection alone. Nothing here clears the
 * record, so within a test the expected packet counts are running totals, and a step that must
 * send nothing is checked by a count that stays put.
 */
#include "network/ServerPlayer.h"

#include "game/SkinInfoFactory.h"
#include "support/HostLevelTest.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/level/tile/entity/ChestTileEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class ServerPlayerTest : public HostLevelTest {
protected:
    void SetUp() override {
        HostLevelTest::SetUp();
        MobEffect::initEffects();
        open();
    }

    // A player of connection 7 that counts its starts; not in the level.
    std::unique_ptr<ServerPlayer> make(int32_t gameType = 0) {
        // The callback captures the fixture, so the player must not outlive it. The guid has to
        // stay the one toClient() filters by, or its results come back empty.
        auto player = std::make_unique<ServerPlayer>(
            *level, sender, gameType, RakNet::RakNetGUID(7), [this](ServerPlayer&) { ++starts; },
            std::make_unique<ServerSkinInfoData>(0), UUID(7, 7));
        player->setName("Bruno");
        return player;
    }

    // The packets of one kind sent to connection 7.
    template <typename T>
    std::vector<const T*> toClient() const {
        // Built anew on each call: a vector fetched before an action does not show what that
        // action sends. The pointers lead into the sender's record and hold only as long as it
        // keeps those packets.
        std::vector<const T*> out;
        for (const RecordingPacketSender::Sent* sent : sender.of<T>()) {
            // Both conditions are needed. A packet sent to all clients is left out here, so a test
            // of such packets reads the sender itself.
            if (sent->how == RecordingPacketSender::How::To && sent->peer == RakNet::RakNetGUID(7)) {
                out.push_back(sent->as<T>());
            }
        }
        return out;
    }

    int32_t starts = 0;
};

TEST_F(ServerPlayerTest, ContainerIdsRunFromTwoToNinetyNineThenOne) {
    std::unique_ptr<ServerPlayer> player = make();
    std::vector<int32_t> ids;
    // A hundred openings pass the wrap once: opening i gets the id (i + 1) % 99 + 1, so i = 97
    // gives 99, i = 98 gives 1 and i = 99 gives 2 again. Id 0 is never handed out.
    for (int32_t i = 0; i < 100; ++i) {
        player->openAnvil(TilePos(1, 2, 3));
        ids.push_back(player->containerMenu->containerId);
    }
    EXPECT_EQ(ids[0], 2);
    EXPECT_EQ(ids[97], 99);
    EXPECT_EQ(ids[98], 1);
    EXPECT_EQ(ids[99], 2);

    const std::vector<const ContainerOpenPacket*> opened = toClient<ContainerOpenPacket>();
    ASSERT_EQ(opened.size(), 100u);
    EXPECT_EQ(opened[98]->containerId, 1);
    EXPECT_EQ(opened[0]->type, ContainerOpenPacket::kAnvil);
    EXPECT_EQ(opened[0]->size, 3);
    EXPECT_EQ(opened[0]->pos, TilePos(1, 2, 3));
    EXPECT_TRUE(toClient<ContainerClosePacket>().empty()) << "a new menu replaces the old one silently";
}

TEST_F(ServerPlayerTest, AnOpenedChestSendsItsContentAndItsChangedSlots) {
    std::unique_ptr<ServerPlayer> player = make();
    ChestTileEntity chest(TilePos(4, 60, 4));
    ItemInstance stone(1, 5, 0);
    // Filled before the opening, so the stack has to arrive with the full content and not as a
    // slot change.
    chest.setItem(3, &stone);

    player->openContainer(chest);
    const std::vector<const ContainerOpenPacket*> opened = toClient<ContainerOpenPacket>();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->type, ContainerOpenPacket::kChest);
    EXPECT_EQ(opened[0]->size, ChestTileEntity::kSlots);
    const std::vector<const ContainerSetContentPacket*> content = toClient<ContainerSetContentPacket>();
    ASSERT_EQ(content.size(), 1u) << "registering as the listener sends everything at once";
    EXPECT_EQ(content[0]->containerId, 2);
    ASSERT_EQ(content[0]->items.size(), static_cast<size_t>(ChestTileEntity::kSlots));
    EXPECT_EQ(content[0]->items[3].count, 5);

    ItemInstance dirt(3, 2, 0);
    chest.setItem(5, &dirt);
    // Slot 3 is unchanged since the full content went out, so slot 5 is the only one sent.
    player->containerMenu->broadcastChanges();
    const std::vector<const ContainerSetSlotPacket*> slots = toClient<ContainerSetSlotPacket>();
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]->slot, 5);
    EXPECT_EQ(slots[0]->item.count, 2);

    player->closeContainer();
    ASSERT_EQ(toClient<ContainerClosePacket>().size(), 1u);
    EXPECT_EQ(toClient<ContainerClosePacket>()[0]->containerId, 2);
    EXPECT_EQ(player->containerMenu, nullptr);
    // The first close left containerMenu null; a second one must cope with that and send no
    // packet.
    player->closeContainer();
    EXPECT_EQ(toClient<ContainerClosePacket>().size(), 1u) << "nothing to close";
}

TEST_F(ServerPlayerTest, AGameTypeChangeIsSentOnlyWhenItChangesAndAlwaysApplied) {
    std::unique_ptr<ServerPlayer> player = make(0);
    // A flag that survival does not grant, set by hand: its loss shows that the abilities were
    // applied although the type stayed 0.
    player->abilities.mayfly = true;
    player->changeGameType(0);
    EXPECT_TRUE(toClient<SetPlayerGameTypePacket>().empty());
    EXPECT_FALSE(player->abilities.mayfly) << "survival is applied again";

    player->changeGameType(1);
    ASSERT_EQ(toClient<SetPlayerGameTypePacket>().size(), 1u);
    EXPECT_EQ(toClient<SetPlayerGameTypePacket>()[0]->gameType, 1);
    EXPECT_EQ(player->gameType, 1);
    EXPECT_TRUE(player->abilities.instabuild);
}

TEST_F(ServerPlayerTest, StartsOnceWhenMoreThan104IsReadyAroundItsSpawn) {
    std::unique_ptr<ServerPlayer> player = make();
    player->positioned = true;
    // The count must exceed 104, so 104 itself is the last value that does not start the player.
    player->startIfReady(104);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(toClient<PlayStatusPacket>().empty());

    // The reverse case: the count is now high enough and only the position is missing.
    player->positioned = false;
    player->startIfReady(105);
    EXPECT_EQ(starts, 0) << "not yet placed at its spawn";

    // Saved looking down to its right: it starts so, its client told
    // where it stands and looks after it spawned.
    player->positioned = true;
    player->setRot(120.0f, 55.0f);
    player->spawnVec = Vec3(3.5f, 5.62f, 9.5f);
    player->startIfReady(105);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(player->ready);
    ASSERT_EQ(toClient<PlayStatusPacket>().size(), 1u);
    EXPECT_EQ(toClient<PlayStatusPacket>()[0]->status, PlayStatusPacket::PlayerSpawn);
    EXPECT_FLOAT_EQ(player->yRot, 120.0f);
    EXPECT_FLOAT_EQ(player->xRot, 55.0f) << "the respawn's levelling does not keep";
    ASSERT_EQ(toClient<MovePlayerPacket>().size(), 1u);
    const MovePlayerPacket& view = *toClient<MovePlayerPacket>()[0];
    EXPECT_EQ(view.mode, MovePlayerPacket::Reset);
    EXPECT_EQ(view.pos, Vec3(3.5f, 5.62f, 9.5f));
    EXPECT_FLOAT_EQ(view.yRot, 120.0f);
    EXPECT_FLOAT_EQ(view.xRot, 55.0f);
    const auto& order = sender.sent;
    // Finds the first packet of an id in the order of sending. Both kinds were asserted to be
    // present, so neither search ends at end() and comparing the iterators compares the order.
    const auto at = [&](int32_t id) {
        return std::find_if(order.begin(), order.end(),
                            [&](const auto& each) { return each.packet->getId() == id; });
    };
    EXPECT_LT(at(PlayStatusPacket::kId), at(MovePlayerPacket::kId)) << "after its client's own respawn";

    // Both conditions hold again, so only the start already made can prevent a second one.
    player->positioned = true;
    player->startIfReady(114);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(toClient<PlayStatusPacket>().size(), 1u);
}

TEST_F(ServerPlayerTest, EffectsGoToEveryClientAndArmourDamageToItsOwn) {
    std::unique_ptr<ServerPlayer> player = make();
    player->addEffect(ActiveMobEffect(MobEffect::kFireResistance, 200, 1));
    EXPECT_TRUE(player->fireImmune);
    player->removeEffect(MobEffect::kFireResistance);
    EXPECT_FALSE(player->fireImmune);
    player->hurtArmor(4);

    // Read from the sender, as effects go out to all and toClient() would skip them.
    const std::vector<const RecordingPacketSender::Sent*> effects = sender.of<MobEffectPacket>();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->how, RecordingPacketSender::How::All);
    EXPECT_EQ(effects[0]->as<MobEffectPacket>()->event, MobEffectPacket::kAdded);
    EXPECT_EQ(effects[0]->as<MobEffectPacket>()->amplifier, 1);
    EXPECT_EQ(effects[0]->as<MobEffectPacket>()->duration, 200);
    EXPECT_EQ(effects[1]->as<MobEffectPacket>()->event, MobEffectPacket::kRemoved);
    // A removal carries no remaining time, though the effect had 200 when it was added.
    EXPECT_EQ(effects[1]->as<MobEffectPacket>()->duration, 0);
    ASSERT_EQ(toClient<HurtArmorPacket>().size(), 1u);
    EXPECT_EQ(toClient<HurtArmorPacket>()[0]->damage, 4);
}

} // namespace
