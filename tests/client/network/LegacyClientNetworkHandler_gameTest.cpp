// A joined client's handling of the host's entity, player and tile packets.

#include "client/network/LegacyClientNetworkHandler.h"

#include "client/KubrinClient.h"
#include "client/particle/BoundParticles.h"
#include "client/particle/ParticleEngine.h"
#include "game/GameSession.h"
#include "network/RakNetPacketSender.h"
#include "support/WidgetTestEnvironment.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/item/Painting.h"
#include "world/entity/item/PaintingMotive.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/RemotePlayer.h"
#include "world/item/BaseContainerMenu.h"
#include "world/item/ContainerMenus.h"
#include "world/level/MultiPlayerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gives each test a client that is already in its world, with no connection behind it. SetUp()
// puts a handler into the client's session and feeds it a start packet; the tests then pass host
// packets to handle() and look at the level, the local player and the open menu for the effect.
class ClientGamePacketsTest : public WidgetTestEnvironment {
protected:
    // A client in its joined world.
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        RecordingClient& made = makeClient();
        auto owned = std::make_unique<LegacyClientNetworkHandler>(
            made, made.getPeer(), made.getPacketSender(), made.getSoundPlayer());
        // The session takes ownership below, so this plain pointer is good for as long as the
        // session keeps the handler.
        handler = owned.get();
        made.setupClientGame(std::move(owned));
        StartGamePacket start;
        start.id = 42;
        start.spawn = TilePos(8, 4, 8);
        start.pos = Vec3(8.5f, 5.62f, 8.5f);
        handler->handle(host, start);
        local = client->getLocalPlayer();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so tests can use local
        // and its region without checking again.
        ASSERT_NE(local, nullptr);
        ASSERT_NE(local->region, nullptr);
    }
    Level& level() const { return *client->getLevel(); }
    // Brings a player in by packet, as the host would, and then finds it by its id. The id is also
    // the first half of the UUID, so players with different ids get different UUIDs.
    RemotePlayer& addPlayer(EntityUniqueID id, const std::string& name) {
        AddPlayerPacket packet;
        packet.id = id;
        packet.uuid = UUID(static_cast<uint64_t>(id), 1);
        packet.name = name;
        packet.pos = Vec3(9.0f, 5.0f, 9.0f);
        handler->handle(host, packet);
        auto* made = dynamic_cast<RemotePlayer*>(level().getEntity(id, false));
        EXPECT_NE(made, nullptr);
        return *made;
    }

    const RakNet::RakNetGUID host{77};
    LegacyClientNetworkHandler* handler = nullptr;
    Player* local = nullptr;
};

TEST_F(ClientGamePacketsTest, AnEntityUnderAKnownIdReplacesItAndTypeOneOnlyRemoves) {
    AddEntityPacket boat;
    boat.id = 500;
    boat.type = kEntityTypeBoat;
    boat.pos = Vec3(4.0f, 5.0f, 4.0f);
    handler->handle(host, boat);
    Entity* first = level().getEntity(500, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getEntityTypeId(), kEntityTypeBoat);

    // From here on first may point at an entity that is gone. It is only compared with the new
    // pointer and never read through.
    handler->handle(host, boat);
    Entity* second = level().getEntity(500, false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "the old one went before the new one came";

    AddEntityPacket nothing;
    nothing.id = 500;
    // With this type the old entity under the id goes and no new one takes its place.
    nothing.type = kEntityTypeNone;
    handler->handle(host, nothing);
    EXPECT_EQ(level().getEntity(500, false), nullptr);
}

// The boat the local player steers moves by its own side: the host's echo
// of its moves, less than two blocks off, is passed over; a position two
// blocks or more off (the host put it back) places it there at once, as a
// boat its own side moves glides to no position.
TEST_F(ClientGamePacketsTest, TheHostPutsBackTheBoatTheLocalPlayerSteers) {
    AddEntityPacket add;
    add.id = 500;
    add.type = kEntityTypeBoat;
    add.pos = Vec3(8.5f, 4.0f, 8.5f);
    handler->handle(host, add);
    Entity* boat = level().getEntity(500, false);
    ASSERT_NE(boat, nullptr);
    // Riding is what makes the boat the local player's to steer, and so brings in the distance
    // rule tested below.
    ASSERT_TRUE(local->startRiding(*boat));
    auto moveTo = [&](const Vec3& to) {
        MoveEntityPacket packet;
        MoveEntityData record;
        record.id = 500;
        record.pos = to;
        packet.entries.push_back(record);
        handler->handle(host, packet);
    };
    // 1.5 blocks off in x, under the limit of 2, so the boat stays where it is.
    moveTo(Vec3(10.0f, 4.0f, 8.5f));
    EXPECT_FLOAT_EQ(boat->getPos().x, 8.5f) << "its own moves' echo";
    // The boat has not moved, so this is 3.5 blocks off in z, beyond the limit.
    moveTo(Vec3(8.5f, 4.0f, 12.0f));
    EXPECT_FLOAT_EQ(boat->getPos().z, 12.0f) << "put back";
    // A tick would reveal a glide away from the new place; the tolerance leaves room for a little
    // motion of the boat's own.
    boat->tick();
    EXPECT_NEAR(boat->getPos().z, 12.0f, 0.1f) << "and it stays there";
    local->stopRiding(false);
}

TEST_F(ClientGamePacketsTest, MovesAndSwingsOfOtherPlayers) {
    RemotePlayer& sam = addPlayer(7, "Sam");
    EXPECT_EQ(sam.name, "Sam");
    EXPECT_FLOAT_EQ(sam.getPos().x, 9.0f);

    MovePlayerPacket pitchOnly;
    pitchOnly.id = 7;
    // Far from the 9.0 where Sam stands, so a position taken over by mistake would show in the
    // check on x. The rotations of the same packet still apply.
    pitchOnly.pos = Vec3(20.0f, 5.0f, 20.0f);
    pitchOnly.xRot = 30.0f;
    pitchOnly.headYaw = 45.0f;
    pitchOnly.mode = MovePlayerPacket::Riding;
    handler->handle(host, pitchOnly);
    EXPECT_FLOAT_EQ(sam.xRot, 30.0f);
    EXPECT_FLOAT_EQ(sam.getPos().x, 9.0f) << "mode 2 moves nothing";
    EXPECT_FLOAT_EQ(sam.yHeadRot, 45.0f);

    AnimatePacket swing(AnimatePacket::kSwing, 7);
    handler->handle(host, swing);
    EXPECT_TRUE(sam.swinging);
    // The same swing, but under the local player's own id: the handler passes it over.
    AnimatePacket mine(AnimatePacket::kSwing, local->uniqueId);
    handler->handle(host, mine);
    EXPECT_FALSE(dynamic_cast<Mob*>(local)->swinging) << "the local player swung already";

    RemovePlayerPacket gone(7, sam.clientUUID);
    handler->handle(host, gone);
    // The removal sets a flag and the object is still there to be read, so the reference stays
    // usable here.
    EXPECT_TRUE(sam.removed);
}

// A reset places the player and gives it the packet's view, its pitch
// too: the host brings a joined player in looking as it left, and puts one
// back without turning its view.
TEST_F(ClientGamePacketsTest, AResetPlacesThePlayerWithThePacketsView) {
    // Some motion to begin with, so that the zero found after the reset is the reset's work.
    local->motion = Vec3(0.3f, 0.0f, 0.0f);
    MovePlayerPacket reset;
    reset.id = local->uniqueId;
    reset.pos = Vec3(10.5f, 5.62f, 7.5f);
    reset.yRot = 135.0f;
    reset.headYaw = 135.0f;
    reset.xRot = 60.0f;
    reset.mode = MovePlayerPacket::Reset;
    handler->handle(host, reset);
    EXPECT_EQ(local->getPos(), reset.pos);
    EXPECT_FLOAT_EQ(local->yRot, 135.0f);
    EXPECT_FLOAT_EQ(local->xRot, 60.0f);
    EXPECT_EQ(local->motion, Vec3()) << "and stops it";
}

TEST_F(ClientGamePacketsTest, RemotePlayersUseItemsByTheirFlagsAndGoWithTheLocalRegion) {
    RemotePlayer& sam = addPlayer(7, "Sam");
    RemotePlayer& kim = addPlayer(8, "Kim");
    EXPECT_EQ(sam.region, sam.tileSource.get()) << "its own source over the local player's chunks";
    // The flag is set directly in the synced data, as an update from the host would leave it.
    // tick() carries it over into usingItem, both when it is set and when it is cleared, while
    // isUsingItem() stays false because there is no item to use.
    sam.entityData.setFlag(Entity::kDataFlags, Entity::kFlagUsingItem);
    sam.tick();
    EXPECT_TRUE(sam.usingItem) << "using, with nothing in slot 9";
    EXPECT_FALSE(sam.isUsingItem());
    sam.entityData.clearFlag(Entity::kDataFlags, Entity::kFlagUsingItem);
    sam.tick();
    EXPECT_FALSE(sam.usingItem);

    // Remote players read the chunks of the local player's region, so they cannot outlast it. All
    // of them are removed, and Sam's region and localPlayer are null afterwards, leaving no
    // pointer to what was destroyed.
    local->destroyRegion();
    EXPECT_TRUE(sam.removed);
    EXPECT_TRUE(kim.removed);
    EXPECT_EQ(sam.region, nullptr);
    EXPECT_EQ(sam.localPlayer, nullptr);
}

} // namespace

// The fixture sits in the unnamed namespace closed above, but its names stay visible for the rest
// of this source file.
TEST_F(ClientGamePacketsTest, TheHostsSlotOfAnAnvilReplacesWhatTheScreenPutThere) {
    ContainerOpenPacket open;
    open.containerId = 7;
    open.type = ContainerOpenPacket::kAnvil;
    open.pos = TilePos(8, 4, 8);
    handler->handle(host, open);
    ASSERT_NE(local->containerMenu, nullptr);
    EXPECT_EQ(local->containerMenu->containerId, 7);
    // The screen's own guess of 5 items; the host's answer of 2 has to win over it.
    local->containerMenu->setSlot(0, ItemInstance(1, 5, 0));

    ContainerSetSlotPacket answer(7, 0, ItemInstance(1, 2, 0));
    handler->handle(host, answer);
    const ItemInstance* input = local->containerMenu->getSlot(0);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->count, 2);
    ContainerSetSlotPacket other(8, 0, ItemInstance(1, 9, 0)); // not this menu's id
    handler->handle(host, other);
    // Still 2 and not 9: a slot packet counts only when its container id matches the open menu.
    EXPECT_EQ(local->containerMenu->getSlot(0)->count, 2);
}

// The host's report of a critical hit on a player and of a picked-up item
// reach the particle engine: crit particles follow the player, and the item
// flies to the player who took it.
TEST_F(ClientGamePacketsTest, ACriticalHitAndATakenItemReachTheParticles) {
    ParticleEngine* particles = client->getParticleEngine();
    ASSERT_NE(particles, nullptr);
    RemotePlayer& sam = addPlayer(7, "Sam");
    AnimatePacket crit(AnimatePacket::kCriticalHit, 7);
    handler->handle(host, crit);
    EXPECT_EQ(particles->emitters.size(), 1u);

    // The item must exist before the take packet comes, because that packet names it, and its
    // taker, by id alone.
    AddItemEntityPacket drop;
    drop.id = 600;
    drop.item = ItemInstance(4, 1, 0);
    drop.pos = Vec3(9.0f, 5.0f, 9.5f);
    handler->handle(host, drop);
    ASSERT_NE(level().getEntity(600, false), nullptr);
    TakeItemEntityPacket take(600, sam.getOrCreateUniqueID());
    handler->handle(host, take);
    ASSERT_EQ(particles->customParticles.size(), 1u);
    EXPECT_NE(dynamic_cast<TakeAnimationParticle*>(particles->customParticles.front().get()), nullptr);
}

// A painting from the host hangs with the motive it names; a direction
// outside 0 to 3 counts as 0.
TEST_F(ClientGamePacketsTest, APaintingArrivesWithItsMotiveAndASafeDirection) {
    // The painting is expected to point at this same shared motive object, so the check below
    // compares addresses and not contents.
    const PaintingMotive& motive = *PaintingMotive::getAll()[9];
    // Both rounds use the id 700, so the second also shows that a new painting takes over from the
    // old one under a known id.
    for (int32_t direction : {3, 17}) {
        SCOPED_TRACE(direction);
        AddPaintingPacket packet;
        packet.id = 700;
        packet.x = 8;
        packet.y = 5;
        packet.z = 8;
        packet.direction = direction;
        packet.motive = motive.id;
        handler->handle(host, packet);
        const auto* painting = dynamic_cast<const Painting*>(level().getEntity(700, false));
        ASSERT_NE(painting, nullptr);
        EXPECT_EQ(painting->motive, &motive);
        // 17 becomes 0 and is not wrapped: 17 modulo 4 would give 1.
        EXPECT_EQ(painting->direction, direction == 3 ? 3 : 0);
        EXPECT_EQ(painting->anchorX, 8);
        EXPECT_EQ(painting->rendererId, 32);
    }
}

// The host's slots and progress values reach the open furnace and brewing
// stand under their container id, so that their gauges move; other ids
// change nothing.
TEST_F(ClientGamePacketsTest, TheHostsSlotsAndGaugesReachTheOpenFurnaceAndBrewingStand) {
    // Opens a menu the way the host does. Both menus use the same position, so the container id
    // and the type tell them apart.
    auto openAs = [&](uint8_t id, uint8_t type) {
        ContainerOpenPacket open;
        open.containerId = id;
        open.type = type;
        open.pos = TilePos(8, 4, 8);
        handler->handle(host, open);
    };
    openAs(5, ContainerOpenPacket::kFurnace);
    auto* furnaceMenu = dynamic_cast<FurnaceMenu*>(local->containerMenu.get());
    ASSERT_NE(furnaceMenu, nullptr);
    // Belongs to the open menu, so it must not be used after the brewing stand's menu has replaced
    // this one.
    FurnaceTileEntity& furnace = *furnaceMenu->furnace;
    // Property 0 is the cook time, 1 the burn time and 2 the burn duration. Three different values
    // make a mix-up between them visible.
    for (const auto& [property, value] : {std::pair<int16_t, int16_t>{0, 120}, {1, 900}, {2, 1600}}) {
        ContainerSetDataPacket data(5, property, value);
        handler->handle(host, data);
    }
    EXPECT_EQ(furnace.cookTime, 120);
    EXPECT_EQ(furnace.burnTime, 900);
    EXPECT_EQ(furnace.burnDuration, 1600);
    // Container 6 is not open; if its id were overlooked, the cook time would fall from 120 to 7.
    ContainerSetDataPacket elsewhere(6, 0, 7);
    handler->handle(host, elsewhere);
    EXPECT_EQ(furnace.cookTime, 120) << "another container's value";

    ContainerSetSlotPacket fuel(5, 1, ItemInstance(263, 3, 0));
    handler->handle(host, fuel);
    ASSERT_NE(furnace.getItem(1), nullptr);
    EXPECT_EQ(furnace.getItem(1)->count, 3);
    ContainerSetContentPacket content;
    content.containerId = 5;
    // The stacks go to the slots in list order. The empty second one clears the fuel that was just
    // put into slot 1, and a fourth follows the three that are checked.
    content.items = {ItemInstance(4, 2, 0), ItemInstance(), ItemInstance(1, 1, 0), ItemInstance(1, 9, 0)};
    handler->handle(host, content);
    EXPECT_EQ(furnace.getItem(0)->count, 2);
    EXPECT_EQ(furnace.getItem(1), nullptr) << "an empty stack empties the slot";
    EXPECT_EQ(furnace.getItem(2)->count, 1);

    openAs(9, ContainerOpenPacket::kBrewingStand);
    auto* standMenu = dynamic_cast<BrewingStandMenu*>(local->containerMenu.get());
    ASSERT_NE(standMenu, nullptr);
    // Property 0 now means the brew time, where the furnace took it as the cook time: the open
    // menu decides what a property number stands for.
    ContainerSetDataPacket brew(9, 0, 300);
    handler->handle(host, brew);
    EXPECT_EQ(standMenu->brewingStand->brewTime, 300);
    ContainerSetSlotPacket bottle(9, 0, ItemInstance(373, 1, 0));
    handler->handle(host, bottle);
    ASSERT_NE(standMenu->brewingStand->getItem(0), nullptr);
    EXPECT_EQ(standMenu->brewingStand->getItem(0)->getId(), 373);
}
