/*
 * Follows a brewing stand from placing to breaking: a player opens it, its four slots are filled,
 * and replacing the tile with air spills the contents as item entities. The tile and its tile
 * entity work as a pair, so the entity is fetched once the tile is set and is not used again after
 * the tile is gone.
 */
#include "world/level/tile/BrewingStandTile.h"

#include "support/TileBehaviourWorld.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/TileEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

// Records the stand a player was shown.
class BrewingPlayer : public TestPlayer {
public:
    using TestPlayer::TestPlayer;
    void openBrewingStand(BrewingStandTileEntity& stand) override { opened = &stand; }
    BrewingStandTileEntity* opened = nullptr;
};

} // namespace

TEST(BrewingStandTileTest, BreakingSpillsWholeStacksAndUseOpensTheStand) {
    TileBehaviourWorld world;
    ScopedItem<Item> potion{373};
    ScopedItem<Item> wart{372};
    const TilePos at(2, 64, 2);
    world.set(at, {117, 0});
    // Setting the tile has to have created its entity; the ASSERT below guards the later uses of
    // this pointer.
    auto* stand = TileEntity::as<BrewingStandTileEntity>(world.region().getTileEntity(at));
    ASSERT_NE(stand, nullptr);
    const Tile& tile = *Tile::tiles[117];

    BrewingPlayer& user = world.addPlayer<BrewingPlayer>("user", 7, Vec3(2.5f, 64.0f, 0.5f));
    EXPECT_TRUE(tile.use(user, at.x, at.y, at.z));
    EXPECT_EQ(user.opened, stand);
    EXPECT_EQ(tile.getResource(world.world.level.random, 0, 0), 117);

    ItemInstance named(*potion, 1, 5);
    named.setCustomName("Mine");
    ItemInstance water(*potion, 1, 0);
    ItemInstance warts(*wart, 9, 0);
    // Slots 2 and 3 get equal stacks to show that they drop as two items and are not merged into
    // one of two.
    stand->setItem(0, &warts);
    stand->setItem(1, &named);
    stand->setItem(2, &water);
    stand->setItem(3, &water);
    world.set(at, FullTile::AIR);
    std::vector<TileBehaviourWorld::Drop> drops = world.drops();
    // The spill order is not part of the check, so drops are sorted by id and then aux value. The
    // two that tie are equal in count as well, so their order can't matter.
    std::sort(drops.begin(), drops.end(), [](const auto& a, const auto& b) {
        return std::tie(a.id, a.aux) < std::tie(b.id, b.aux);
    });
    EXPECT_EQ(drops, (std::vector<TileBehaviourWorld::Drop>{{372, 9, 0}, {373, 1, 0}, {373, 1, 0}, {373, 1, 5}}));
    // The box is wide enough for scattered items and also takes in the player, hence the cast that
    // skips other entities. The stack named "Mine" is among the drops but must have lost its name.
    for (Entity* entity : world.region().getEntities(nullptr, AABB(-16.0f, 0.0f, -16.0f, 32.0f, 128.0f, 32.0f))) {
        if (auto* item = dynamic_cast<ItemEntity*>(entity)) {
            EXPECT_FALSE(item->item.hasCustomName()) << "dropped without user data";
        }
    }
}
