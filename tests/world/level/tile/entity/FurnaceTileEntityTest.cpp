/*
 * Checks the furnace's smelting timers, its fuel table, its save format and the tile's placement
 * and drops. FurnaceWorld sets up one furnace at kAt, and the tests fill its slots directly and
 * then count ticks. Lighting and going out swap the tile between two ids while the contents,
 * timers and facing must survive, so several checks fetch the tile entity again after a swap. Item
 * counts follow from two numbers: one coal burns 1600 ticks and one item takes 200.
 */
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/TileBehaviourWorld.h"
#include "world/level/tile/FurnaceTile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr TileID kFurnace = 61;
constexpr TileID kLitFurnace = 62;
constexpr int kCoal = 263;
const TilePos kAt(0, 64, 0);

// A host world with a furnace facing -z and the items the furnace reads.
class FurnaceWorld : public TileBehaviourWorld {
public:
    FurnaceWorld() {
        // Fills in item ids that are still unregistered and leaves existing ones alone. This comes
        // before the furnace is placed, so the items are there for whatever it looks up.
        for (int id : {265, 280, 325, 369, 261, 268, 333}) {
            if (Item::items[static_cast<size_t>(id)] == nullptr) {
                items.push_back(std::make_unique<ScopedItem<Item>>(id));
            }
        }
        set(kAt, {kFurnace, 2});
    }
    // Looked up on each call instead of being stored, so tick always reaches the tile entity now
    // in the world, also after a swap between lit and unlit.
    FurnaceTileEntity& furnace() { return *TileEntity::as<FurnaceTileEntity>(region().getTileEntity(kAt)); }
    void tick(int times) {
        for (int i = 0; i < times; ++i) {
            furnace().tick(region());
        }
    }
};

// An empty slot counts as 0, so callers can compare counts without a null check.
int countOf(FurnaceTileEntity& furnace, int slot) {
    const ItemInstance* stack = furnace.getItem(slot);
    return stack != nullptr ? stack->count : 0;
}

} // namespace

TEST(FurnaceTileEntityTest, OneCoalSmeltsEightItemsAndTheFireGoesOnWithTheNextCoal) {
    FurnaceWorld world;
    FurnaceTileEntity* furnace = &world.furnace();
    // Nine ores against one coal: 1600 / 200 = 8 get smelted, and the ninth is left to show what
    // happens when the fuel runs out.
    ItemInstance ore(*Tile::ironOre, 9);
    ItemInstance coal(kCoal, 1, 0);
    furnace->setItem(FurnaceTileEntity::kInput, &ore);
    furnace->setItem(FurnaceTileEntity::kFuel, &coal);

    world.tick(1);
    EXPECT_EQ(furnace->getItem(FurnaceTileEntity::kFuel), nullptr) << "taken on the first tick";
    EXPECT_EQ(furnace->burnTime, 1600);
    EXPECT_EQ(furnace->cookTime, 1) << "cooking starts on the same tick";
    EXPECT_EQ(world.at(kAt), FullTile(kLitFurnace, 2));
    furnace = &world.furnace();
    EXPECT_EQ(furnace->getItem(FurnaceTileEntity::kInput)->count, 9) << "the swap keeps the tile entity";
    EXPECT_EQ(furnace->lastFuel.getId(), kCoal);

    // Brings the total to 1599 ticks. Seven items were done at tick 1400, and the eighth needs
    // exactly tick 1600.
    world.tick(1598);
    EXPECT_EQ(countOf(*furnace, FurnaceTileEntity::kResult), 7);
    world.tick(1); // tick 1600
    EXPECT_EQ(countOf(*furnace, FurnaceTileEntity::kResult), 8);
    EXPECT_EQ(furnace->getItem(FurnaceTileEntity::kResult)->getId(), 265);
    EXPECT_EQ(world.at(kAt).id, kLitFurnace);

    // A second coal waiting: tick 1601 takes it without a break.
    ItemInstance more(kCoal, 1, 0);
    furnace->setItem(FurnaceTileEntity::kFuel, &more);
    // The first coal set burnTime to 1600 on tick 1, so after tick 1600 it still stands at 1. This
    // tick brings it to 0 and refuels at once, before the tile could turn unlit.
    world.tick(1);
    EXPECT_EQ(world.at(kAt).id, kLitFurnace);
    EXPECT_EQ(furnace->getItem(FurnaceTileEntity::kFuel), nullptr);
    EXPECT_EQ(furnace->burnTime, 1600);

    // Without it the fire goes out and the tile turns unlit, keeping its
    // contents and facing.
    furnace->burnTime = 1;
    world.tick(1);
    EXPECT_EQ(world.at(kAt), FullTile(kFurnace, 2));
    // Of nine ores eight were smelted. The progress on the ninth is lost with the fire, so
    // cookTime is back at 0.
    EXPECT_EQ(world.furnace().getItem(FurnaceTileEntity::kInput)->count, 1);
    EXPECT_EQ(world.furnace().cookTime, 0);
    // The swaps between the two tile ids must not count as breaking the furnace, which would spill
    // its slots.
    EXPECT_TRUE(world.drops().empty());
}

TEST(FurnaceTileEntityTest, FuelIsTakenOnlyWhenSomethingCanBeSmelted) {
    FurnaceWorld world;
    FurnaceTileEntity& furnace = world.furnace();
    ItemInstance coal(kCoal, 3, 0);
    furnace.setItem(FurnaceTileEntity::kFuel, &coal);
    world.tick(5);
    EXPECT_EQ(countOf(furnace, FurnaceTileEntity::kFuel), 3) << "empty input";
    ItemInstance dirt(*Tile::dirt, 4);
    furnace.setItem(FurnaceTileEntity::kInput, &dirt);
    world.tick(5);
    EXPECT_EQ(countOf(furnace, FurnaceTileEntity::kFuel), 3) << "input without a result";

    // A full result slot stops the cooking.
    ItemInstance ore(*Tile::ironOre, 4);
    // Iron ore smelts to item 265, and 64 of it leave no room for one more.
    ItemInstance full(265, 64, 0);
    furnace.setItem(FurnaceTileEntity::kInput, &ore);
    furnace.setItem(FurnaceTileEntity::kResult, &full);
    EXPECT_FALSE(furnace.canBurn());
    world.tick(3);
    EXPECT_EQ(furnace.cookTime, 0);
    EXPECT_EQ(countOf(furnace, FurnaceTileEntity::kFuel), 3);

    // A lava bucket burns 20000 ticks and leaves the bucket.
    ItemInstance lava(ItemInstance::kBucketId, 1, ItemInstance::kLavaBucketAux);
    // Emptying the result slot lets the waiting ore be smelted; otherwise the lava bucket would
    // not be taken either.
    furnace.setItem(FurnaceTileEntity::kResult, nullptr);
    furnace.setItem(FurnaceTileEntity::kFuel, &lava);
    world.tick(1);
    EXPECT_EQ(world.furnace().burnDuration, 20000);
    const ItemInstance* bucket = world.furnace().getItem(FurnaceTileEntity::kFuel);
    ASSERT_NE(bucket, nullptr);
    EXPECT_EQ(bucket->getId(), ItemInstance::kBucketId);
    // The bucket stays in the fuel slot with aux 0, the same form that the table below lists with
    // a burn time of 0.
    EXPECT_EQ(bucket->aux, 0);
}

TEST(FurnaceTileEntityTest, BurnDurations) {
    FurnaceWorld world;
    struct Case {
        ItemInstance stack;
        int ticks;
    };
    // Zero means that the stack is no fuel. The times can be read as smelted items at 200 ticks
    // each: planks give one and a half, a sapling half of one, a coal block 80. For buckets the id
    // is not enough, since the aux value decides between 20000 and 0.
    const std::vector<Case> cases = {
        {ItemInstance(*Tile::planks, 1), 300},
        {ItemInstance(*Tile::log, 1), 300},
        {ItemInstance(*Tile::chest, 1), 300},
        {ItemInstance(*Tile::sapling, 1), 100},
        {ItemInstance(*Tile::stone, 1), 0},
        {ItemInstance(*Tile::coalBlock, 1), 16000},
        {ItemInstance(280, 1, 0), 100},
        {ItemInstance(kCoal, 1, 0), 1600},
        {ItemInstance(ItemInstance::kBucketId, 1, ItemInstance::kLavaBucketAux), 20000},
        {ItemInstance(ItemInstance::kBucketId, 1, 0), 0},
        {ItemInstance(369, 1, 0), 2400},
        {ItemInstance(261, 1, 0), 200},
        {ItemInstance(268, 1, 0), 200},
        {ItemInstance(333, 1, 0), 1200},
        {ItemInstance(265, 1, 0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FurnaceTileEntity::getBurnDuration(&c.stack), c.ticks) << c.stack.getId();
    }
    EXPECT_EQ(FurnaceTileEntity::getBurnDuration(nullptr), 0);
}

TEST(FurnaceTileEntityTest, SavedTimersAndSlotsComeBackAndStraySlotsAreDropped) {
    FurnaceWorld world;
    FurnaceTileEntity& furnace = world.furnace();
    ItemInstance ore(*Tile::ironOre, 3);
    ItemInstance coal(kCoal, 2, 0);
    furnace.setItem(FurnaceTileEntity::kInput, &ore);
    furnace.setItem(FurnaceTileEntity::kFuel, &coal);
    // The timers are set by hand and no tick follows, so these exact values must come back.
    furnace.burnTime = 77;
    furnace.cookTime = 12;
    furnace.burnDuration = 1600;
    CompoundTag saved;
    ASSERT_TRUE(furnace.save(saved));
    EXPECT_TRUE(saved.contains("BurnTime", Tag::Short));
    auto stray = std::make_unique<CompoundTag>();
    stray->putShort("id", kCoal);
    stray->putByte("Count", 1);
    // The furnace's slots are 0 to 2, so 3 is the first index outside them.
    stray->putByte("Slot", 3);
    std::unique_ptr<CompoundTag> withStray = saved.clone();
    // The list is copied, extended and put back under the same name. All of this happens on a
    // clone, which keeps saved as the untouched reference for the last comparison.
    auto items =
        std::unique_ptr<ListTag>(static_cast<ListTag*>(withStray->getList("Items").copy().release()));
    items->add(std::move(stray));
    withStray->put("Items", std::move(items));

    FurnaceTileEntity loaded(kAt);
    loaded.load(*withStray);
    EXPECT_EQ(loaded.burnTime, 77);
    EXPECT_EQ(loaded.cookTime, 12);
    EXPECT_EQ(loaded.burnDuration, 1600);
    EXPECT_EQ(countOf(loaded, FurnaceTileEntity::kInput), 3);
    EXPECT_EQ(countOf(loaded, FurnaceTileEntity::kFuel), 2);
    EXPECT_EQ(loaded.getItem(3), nullptr);
    EXPECT_EQ(loaded.getItem(-1), nullptr);
    // Neither call may change anything. The second save proves it, as it has to equal the one made
    // before the stray entry was added.
    loaded.setItem(3, &coal);
    loaded.removeItem(7, 1);
    CompoundTag again;
    loaded.save(again);
    EXPECT_TRUE(again.equals(saved));
}

TEST(FurnaceTileEntityTest, TheFurnaceTileFacesItsPlacerAndSpillsWholeStacks) {
    FurnaceWorld world;
    // Yaw is rounded to the nearest quarter turn: 44 still counts as 0 and gives 2, while 45 goes
    // up to 90 and gives 5.
    for (const auto& [yaw, data] : std::vector<std::pair<float, int>>{
             {0.0f, 2}, {90.0f, 5}, {180.0f, 3}, {270.0f, 4}, {44.0f, 2}, {45.0f, 5}}) {
        world.player.setRot(yaw, 0.0f);
        EXPECT_EQ(Tile::furnace->getPlacementDataValue(world.player, 0, 64, 0, 1, 0, 0, 0, 0), data) << yaw;
    }
    ItemInstance coal(kCoal, 64, 0);
    world.furnace().setItem(FurnaceTileEntity::kFuel, &coal);
    world.set(kAt, FullTile::AIR);
    // The 64 coal fall as one stack, unlike a chest's contents, which are split into smaller ones.
    EXPECT_EQ(world.drops(), (std::vector<TileBehaviourWorld::Drop>{{kCoal, 64, 0}}));
    EXPECT_EQ(Tile::litFurnace->getResource(world.world.level.random, 0, 0), kFurnace);
}
