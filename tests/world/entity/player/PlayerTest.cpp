/*
 * Checks a player's defaults, name rules, item use, flying, riding, death and portal cooldown by
 * calling its methods directly and reading its public state. Most tests build their own
 * PlayerWorld, as a host or, with true as the first argument, as a client, because several rules
 * differ between the two. Where the host has to tell the owner something, the packets captured by
 * the world's sender are read as well. No level is ticked, so a test calls rideTick or baseTick
 * itself when it needs time to pass.
 */
#include "world/entity/player/Player.h"

#include "support/PlayerWorld.h"
#include "support/ScopedItem.h"
#include "support/TestEntity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/item/ItemEntity.h"
#include "world/item/Item.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/net/PlayerPackets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kCobblestone = 4;
constexpr int kDirt = 3;

// Counts dropped stacks and not single items: 20 cobblestone in one entity count as one. The three
// by three chunks around the origin are searched, since a drop may land across a chunk border.
int32_t itemEntities(ChunkNeighborhood& world) {
    int32_t count = 0;
    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z) {
            for (const auto& entity : world.chunk(x, z).entities) {
                count += entity->getEntityTypeId() == ItemEntity::kType ? 1 : 0;
            }
        }
    }
    return count;
}

} // namespace

TEST(PlayerTest, ConstructionGivesAPlayerItsDefaultsAtTheSpawn) {
    PlayerWorld host;
    // A player made separately from the world's own, so its position is still the one its
    // construction gave it. The raw pointer is handed to a new owner on the next line, which frees
    // it when the test ends.
    Player& player = *TestPlayer::make(host.world.level, "new", 9).release();
    std::unique_ptr<Player> owned(&player);
    const TilePos& spawn = host.world.level.getLevelData().spawn;
    EXPECT_FLOAT_EQ(player.heightOffset, 1.62f);
    // The position is at the eyes, so with the offset of 1.62 the y is the spawn's plus 2.62.
    EXPECT_EQ(player.getPos(), Vec3(spawn.x + 0.5f, spawn.y + 1.0f + player.heightOffset, spawn.z + 0.5f))
        << "the shared spawn plus (0.5, 1, 0.5), at the eyes";
    EXPECT_EQ(player.rendererId, 27);
    EXPECT_EQ(player.flameTime, 20);
    EXPECT_EQ(player.getHealth(), 20.0f);
    EXPECT_EQ(player.getMaxHealth(), 20.0f);
    EXPECT_EQ(player.getAttribute(Player::hungerAttribute).getCurrentValue(), 20.0f);
    EXPECT_EQ(player.getAttribute(Player::saturationAttribute).getCurrentValue(), 5.0f);
    EXPECT_EQ(player.getAttribute(Player::exhaustionAttribute).getCurrentValue(), 0.0f);
    EXPECT_EQ(player.getAttribute(SharedAttributes::movementSpeed).getDefaultValue(), 0.1f);
    EXPECT_EQ(player.getXpNeededForNextLevel(), 7);
    EXPECT_GE(player.enchantmentSeed, 0);
    EXPECT_EQ(player.entityData.getByte(Player::kDataPlayerFlags), 0);
    EXPECT_EQ(player.entityData.getPos(Player::kDataBedPosition), TilePos(0, 0, 0));
    // Nine hot bar links, with -1 meaning that an entry points at no slot.
    EXPECT_EQ(player.inventory.links, std::vector<int32_t>(9, -1));
    EXPECT_NE(player.getAttribute(Player::hungerAttribute).getDelegate(), nullptr)
        << "the host runs the food tick";

    PlayerWorld client(true);
    // A client's attributes have no delegate, so hunger and exhaustion do not advance there on
    // their own.
    EXPECT_EQ(client.player->getAttribute(Player::hungerAttribute).getDelegate(), nullptr);
    EXPECT_EQ(client.player->getAttribute(Player::exhaustionAttribute).getDelegate(), nullptr);

    PlayerWorld creative(false, 1);
    EXPECT_TRUE(creative.player->abilities.invulnerable);
    EXPECT_TRUE(creative.player->abilities.mayfly);
    EXPECT_TRUE(creative.player->abilities.instabuild);
    // Flying is switched on by hand, so that the change to game type 0 is seen to end a flight in
    // progress as well as take away the abilities.
    creative.player->abilities.flying = true;
    creative.player->setPlayerGameType(0);
    EXPECT_FALSE(creative.player->abilities.flying || creative.player->abilities.mayfly ||
                 creative.player->abilities.invulnerable || creative.player->abilities.instabuild);
}

TEST(PlayerTest, UserNames) {
    // The cases mark the limits: 16 characters pass and 17 fail, and an empty name fails. Letters,
    // digits, space, underscore and parentheses are accepted, while a hyphen, a dot and bytes
    // outside ASCII are not.
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"abcdefghijklmnop", true},
        {"abcdefghijklmnopq", false},
        {"Bruno_(2) x9", true},
        {"a-b", false},
        {"a.b", false},
        {"\xc3\xa9t\xc3\xa9", false},
    };
    for (const auto& [name, valid] : cases) {
        EXPECT_EQ(Player::isValidUserName(name), valid) << '"' << name << '"';
    }
}

TEST(PlayerTest, ItemUseStartsOnceAndEndsWithoutWritingAChangedStack) {
    PlayerWorld host;
    Player& player = *host.player;
    ItemInstance dirt(kDirt, 5, 0);
    ASSERT_TRUE(player.inventory.add(dirt));
    ASSERT_NE(player.getCarriedItem(), nullptr);

    player.startUsingItem(*player.getCarriedItem(), 32);
    EXPECT_TRUE(player.isUsingItem());
    EXPECT_TRUE(player.getStatusFlag(Entity::kFlagUsingItem));
    // A value other than 32 makes a restart visible: had the second call begun again, the duration
    // would be back at 32.
    player.itemUseDuration = 10;
    player.startUsingItem(*player.getCarriedItem(), 32);
    EXPECT_EQ(player.itemUseDuration, 10) << "the same stack does not restart";

    // Changes the stack in the inventory while it is being used. It no longer matches the one that
    // use began with, so completing ends the use and leaves the count at 4.
    player.getSelectedItem()->count = 4;
    player.completeUsingItem();
    EXPECT_FALSE(player.isUsingItem());
    EXPECT_FALSE(player.getStatusFlag(Entity::kFlagUsingItem));
    EXPECT_EQ(player.getCarriedItem()->count, 4) << "a stack that changed is not written over";

    ItemInstance stack(kDirt, 3, 0);
    player.consumeItem(stack);
    EXPECT_EQ(stack.count, 2);
    // With instabuild set, consuming costs nothing, so the count stays at 2 after the second call.
    player.abilities.instabuild = true;
    player.consumeItem(stack);
    EXPECT_EQ(stack.count, 2);

    player.handsBusy = true;
    EXPECT_EQ(player.getCarriedItem(), nullptr);
    player.handsBusy = false;
    // The hot bar has entries 0 to 8. An index past them must give null and not an inventory slot.
    player.inventory.selectedSlot = 12;
    EXPECT_EQ(player.getCarriedItem(), nullptr) << "a selected entry outside the hot bar carries nothing";
}

TEST(PlayerTest, FlyingKeepsSixTenthsOfTheVerticalMotion) {
    PlayerWorld host;
    Player& player = *host.player;
    player.abilities.flying = true;
    // With no movement input, the vertical speed after the step comes from the old one: -0.5 * 0.6
    // = -0.3. The usual pull of gravity does not show in the result.
    player.motion = Vec3(0.0f, -0.5f, 0.0f);
    player.travel(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(player.motion.y, -0.3f);
    EXPECT_FLOAT_EQ(player.flyingSpeed, 0.02f) << "the air speed is put back";
}

TEST(PlayerTest, APigsRiderKeepsItsOwnRotationAndTakesThePigsBodyYaw) {
    PlayerWorld host;
    Player& player = *host.player;
    TestMob pig(*host.world.region, Player::kPigType);
    pig.setPos(Vec3(8.0f, 65.0f, 8.0f));
    // The yaw differs from the rider's 30, so the assertions can tell which rotation was copied:
    // the body takes 77 and the head keeps 30.
    pig.yBodyRot = 77.0f;
    ASSERT_TRUE(player.startRiding(pig));
    player.yRot = 30.0f;
    player.xRot = 10.0f;
    // Bob and fall distance start above zero to show that a riding tick clears them. A kept fall
    // distance would otherwise build up during the ride.
    player.bob = 0.5f;
    player.fallDistance = 3.0f;
    player.rideTick();
    EXPECT_EQ(player.yRot, 30.0f);
    EXPECT_EQ(player.xRot, 10.0f);
    EXPECT_EQ(player.yBodyRot, 77.0f);
    EXPECT_EQ(player.bob, 0.0f);
    EXPECT_EQ(player.fallDistance, 0.0f);

    // Sneaking is the request to get off. The tick that honours it also clears the flag, so the
    // player does not go on sneaking after landing.
    player.setSneaking(true);
    player.rideTick();
    EXPECT_EQ(player.riding, nullptr) << "a sneaking rider gets off on the host";
    EXPECT_FALSE(player.isSneaking());
}

TEST(PlayerTest, DeathOnTheHostDropsTheInventoryAndSendsIt) {
    PlayerWorld host;
    Player& player = *host.player;
    ItemInstance cobble(kCobblestone, 20, 0);
    ItemInstance dirt(kDirt, 3, 0);
    ASSERT_TRUE(player.inventory.add(cobble));
    ASSERT_TRUE(player.inventory.add(dirt));
    // A horizontal speed that must be gone after death. With no attacker to be thrown from, the
    // motion is replaced by 0.1 straight up.
    player.motion = Vec3(0.4f, 0.0f, 0.4f);

    player.die(EntityDamageSource(EntityDamageSource::kCauseFall));
    EXPECT_EQ(itemEntities(host.world), 2);
    EXPECT_EQ(player.inventory.getEmptySlotsCount(), 45);
    EXPECT_FLOAT_EQ(player.heightOffset, 0.1f);
    EXPECT_EQ(player.motion, Vec3(0.0f, 0.1f, 0.0f)) << "no attacker: it falls straight";
    EXPECT_FLOAT_EQ(player.bbWidth, 0.2f);

    // The host sends two contents packets to the owner, the inventory first and the armour second.
    // Container 0 carries the 45 slots and the hot bar links; container 120 carries the 4 armour
    // slots and no links.
    const auto contents = host.sender.of<ContainerSetContentPacket>();
    ASSERT_EQ(contents.size(), 2u);
    const auto* items = contents[0]->as<ContainerSetContentPacket>();
    EXPECT_EQ(contents[0]->peer, player.owner);
    EXPECT_EQ(items->containerId, 0);
    EXPECT_EQ(items->items.size(), 45u);
    // The two stacks added before death are linked as 9 and 10, and the seven other entries are
    // -1.
    EXPECT_EQ(items->hotbar, (std::vector<int32_t>{9, 10, -1, -1, -1, -1, -1, -1, -1}));
    const auto* armour = contents[1]->as<ContainerSetContentPacket>();
    EXPECT_EQ(armour->containerId, 120);
    EXPECT_EQ(armour->items.size(), 4u);
    EXPECT_TRUE(armour->hotbar.empty());
}

TEST(PlayerTest, DeathOnAClientOnlyEmptiesTheInventory) {
    PlayerWorld client(true);
    Player& player = *client.player;
    ItemInstance cobble(kCobblestone, 20, 0);
    ASSERT_TRUE(player.inventory.add(cobble));
    TestEntity attacker(*client.world.region, 0xB20);
    player.yRot = 0.0f;
    // With a yaw of 0, a hurt direction of 90 gives a push of 0.1 along negative z and nothing
    // along x. The comparison is approximate because the zero comes from trigonometry.
    player.hurtDir = 90.0f;
    player.die(EntityDamageByEntitySource(2, attacker));
    EXPECT_EQ(itemEntities(client.world), 0);
    EXPECT_EQ(player.inventory.getEmptySlotsCount(), 45);
    EXPECT_NEAR(player.motion.x, 0.0f, 1e-4f);
    EXPECT_NEAR(player.motion.z, -0.1f, 1e-4f) << "thrown back from the attacker";
}

// A trip starts a long cooldown; standing in the portal arrived in brings it
// down to the player's short one, so that a player who steps out may go back
// half a second later.
TEST(PlayerTest, APortalTripsCooldownShrinksToTenTicksInThePortal) {
    PlayerWorld host;
    Player& player = *host.player;
    EXPECT_EQ(player.getPortalCooldown(), 10);
    player.portalCooldown = Player::kTripPortalCooldown;
    // Three ticks inside leave 9 and not 7: while the player stands in the portal the cooldown is
    // brought back to 10 on each tick and then loses one. The flag is set before each tick to
    // stand for continued contact.
    for (int i = 0; i < 3; ++i) {
        player.insidePortal = true;
        player.baseTick();
    }
    EXPECT_EQ(player.portalCooldown, 9);
    player.insidePortal = false;
    // Outside the portal the remaining 9 run down by one a tick and reach 0.
    for (int i = 0; i < 9; ++i) {
        player.baseTick();
    }
    EXPECT_EQ(player.portalCooldown, 0);
}
