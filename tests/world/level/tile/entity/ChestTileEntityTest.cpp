/*
 * Checks how chests pair into one large container, how a pair is saved and found again, how the
 * lid and the delayed opening advance with ticks, and what a broken chest drops. Most tests place
 * chests with world.set, which lets neighbours pair, while placeQuietly writes to the chunk
 * directly to keep them single. Tile entities are then fetched with chestAt and advanced by hand,
 * so tick counts are exact. The order of placement matters, because the chest placed second
 * becomes the lead half.
 */
#include "world/level/tile/entity/ChestTileEntity.h"

#include "nbt/CompoundTag.h"
#include "support/TileBehaviourWorld.h"
#include "world/level/Level.h"
#include "world/level/tile/ChestTile.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

constexpr TileID kChest = 54;

// Writes down the chests it is given to open.
class OpeningPlayer : public TestPlayer {
public:
    using TestPlayer::TestPlayer;
    // The pointers are borrowed from the world and are compared by address to see which chest was
    // opened, and how often.
    void openContainer(ChestTileEntity& chest) override { opened.push_back(&chest); }
    std::vector<ChestTileEntity*> opened;
};

// Several callers use the result without a check, so a chest has to stand at pos.
ChestTileEntity* chestAt(TileBehaviourWorld& world, const TilePos& pos) {
    return TileEntity::as<ChestTileEntity>(world.region().getTileEntity(pos));
}

// Sets the tile in its chunk with its tile entity, telling nobody: nothing
// pairs.
void placeQuietly(TileBehaviourWorld& world, const TilePos& pos, FullTile tile) {
    // The shift rounds down for negative positions too: x -3 lies in chunk -1, not in chunk 0.
    world.world.chunk(pos.x >> 4, pos.z >> 4).setTileAndData(ChunkTilePos(pos), tile, nullptr);
}

// Ticks the given chest alone, neither its partner nor the level, so a test can stop exactly one
// step before a change.
void tick(TileBehaviourWorld& world, ChestTileEntity& chest, int times) {
    for (int i = 0; i < times; ++i) {
        chest.tick(world.region());
    }
}

} // namespace

TEST(ChestTileEntityTest, AdjacentChestsFacingAcrossTheirLinePairIntoOneLargeChest) {
    TileBehaviourWorld world;
    const TilePos a(0, 64, 0);
    const TilePos b(1, 64, 0); // same z: the line runs along x
    // Facing 2 looks along z, across the x line the two chests form, which is what lets them pair.
    world.set(a, {kChest, 2});
    world.set(b, {kChest, 2});
    ChestTileEntity* first = chestAt(world, a);
    ChestTileEntity* second = chestAt(world, b);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    EXPECT_EQ(first->getPaired(), second);
    EXPECT_EQ(second->getPaired(), first);
    EXPECT_TRUE(second->isLeadHalf()) << "the chest that appeared leads";
    EXPECT_FALSE(first->isLeadHalf());
    EXPECT_EQ(first->getContainerSize(), 54);
    EXPECT_EQ(second->getName(), "container.largechest");
    // The lead's box grows over both tiles, x from 0 to 2.
    EXPECT_EQ(second->bb, AABB(0, 64, 0, 2, 65, 1));

    ItemInstance stone(*Tile::stone, 5);
    // The second chest leads, so indices 0 to 26 are its own slots and 27 to 53 belong to the
    // first. Index 27 therefore lands in slot 27 - 27 = 0 of the first chest, even though the call
    // is made on that chest.
    first->setItem(27, &stone); // through either half: the lead's slots come first
    EXPECT_EQ(second->getItem(27), first->getItem(27));
    ASSERT_NE(first->items[0], nullptr);
    EXPECT_EQ(first->items[0]->count, 5);
    // Index 0 means the lead's own first slot, which was never filled.
    EXPECT_EQ(second->getItem(0), nullptr);

    // Out of range: nothing read, nothing written.
    EXPECT_EQ(first->getItem(-1), nullptr);
    EXPECT_EQ(first->getItem(54), nullptr);
    first->setItem(54, &stone);
    first->removeItem(-3, 1);
    first->removeItem(99, 1);
    EXPECT_EQ(first->getItem(27)->count, 5);

    first->removeItem(27, 2);
    EXPECT_EQ(first->getItem(27)->count, 3);
    // Asking for more than the 3 left takes what is there, and the emptied slot reads as null.
    first->removeItem(27, 10);
    EXPECT_EQ(first->getItem(27), nullptr);
}

TEST(ChestTileEntityTest, OnlyNeighboursWithTheSameFacingAcrossTheLinePair) {
    struct Case {
        TilePos second;
        int dataA;
        int dataB;
        bool pairs;
    };
    // Facings 2 and 3 pair along x, 4 and 5 along z. Two chests looking in opposite directions
    // stay single, and so do two stacked ones.
    const std::vector<Case> cases = {
        {{1, 64, 0}, 2, 2, true},  {{1, 64, 0}, 3, 3, true},  {{1, 64, 0}, 4, 4, false},
        {{0, 64, 1}, 4, 4, true},  {{0, 64, 1}, 5, 5, true},  {{0, 64, 1}, 2, 2, false},
        {{1, 64, 0}, 2, 3, false}, {{0, 65, 0}, 2, 2, false},
    };
    for (const Case& c : cases) {
        TileBehaviourWorld world;
        world.set({0, 64, 0}, {kChest, static_cast<uint8_t>(c.dataA)});
        world.set(c.second, {kChest, static_cast<uint8_t>(c.dataB)});
        EXPECT_EQ(chestAt(world, {0, 64, 0})->getPaired() != nullptr, c.pairs)
            << c.second.x << "," << c.second.y << "," << c.second.z << " data " << c.dataA << "/" << c.dataB;
    }

    // A third chest never joins a pair.
    TileBehaviourWorld world;
    world.set({0, 64, 0}, {kChest, 2});
    world.set({1, 64, 0}, {kChest, 2});
    // This chest touches the one at x 0, but that one already has its partner at x 1.
    world.set({-1, 64, 0}, {kChest, 2});
    EXPECT_EQ(chestAt(world, {-1, 64, 0})->getPaired(), nullptr);
    EXPECT_EQ(chestAt(world, {0, 64, 0})->getPaired(), chestAt(world, {1, 64, 0}));
}

TEST(ChestTileEntityTest, TheLeadSavesThePairAndALoadedPairIsCheckedBeforeItJoins) {
    TileBehaviourWorld world;
    world.set({0, 64, 0}, {kChest, 2});
    world.set({1, 64, 0}, {kChest, 2});
    CompoundTag lead;
    CompoundTag other;
    ASSERT_TRUE(chestAt(world, {1, 64, 0})->save(lead));
    ASSERT_TRUE(chestAt(world, {0, 64, 0})->save(other));
    // The lead stands at x 1 and names its partner's position, 0 and 0. The other half writes no
    // partner, so the pair is recorded once.
    EXPECT_EQ(lead.getInt("pairx"), 0);
    EXPECT_EQ(lead.getInt("pairz"), 0);
    EXPECT_FALSE(other.contains("pairx"));
    EXPECT_TRUE(other.contains("Items", Tag::List)) << "an empty list still";

    // A saved partner position is taken up only for a single chest beside
    // this one with the same facing.
    struct Case {
        TilePos partner;
        bool pairs;
    };
    const std::vector<Case> cases = {
        {{0, 64, 0}, false},  // beside it, but paired already
        {{-3, 64, 0}, false}, // two steps away
        {{-1, 64, 1}, false}, // beside it, facing elsewhere
        {{-2, 64, 0}, true},
    };
    for (const Case& c : cases) {
        TileBehaviourWorld loaded;
        loaded.set({0, 64, 0}, {kChest, 2});
        loaded.set({1, 64, 0}, {kChest, 2});
        // The row from -3 to -1 has to be placed quietly. With world.set these chests would pair
        // among themselves or be refused before the loaded tag is tried.
        placeQuietly(loaded, {-1, 64, 0}, {kChest, 2});
        placeQuietly(loaded, {-2, 64, 0}, {kChest, 2});
        placeQuietly(loaded, {-3, 64, 0}, {kChest, 2});
        placeQuietly(loaded, {-1, 64, 1}, {kChest, 4});
        ChestTileEntity* chest = chestAt(loaded, {-1, 64, 0});
        CompoundTag tag;
        tag.putInt("pairx", c.partner.x);
        tag.putInt("pairz", c.partner.z);
        // load is given no region, so the saved position can be looked up in the world no earlier
        // than the tick that follows.
        chest->load(tag);
        chest->tick(loaded.region());
        EXPECT_EQ(chest->getPaired() != nullptr, c.pairs) << c.partner.x << "," << c.partner.z;
        // Whatever the loaded tag claims, the pair that already stood must come through unchanged.
        EXPECT_EQ(chestAt(loaded, {1, 64, 0})->getPaired(), chestAt(loaded, {0, 64, 0}));
    }
}

TEST(ChestTileEntityTest, EitherHalfGoingLeavesTheOtherSingle) {
    TileBehaviourWorld world;
    world.set({0, 64, 0}, {kChest, 2});
    world.set({1, 64, 0}, {kChest, 2});
    ChestTileEntity* kept = chestAt(world, {0, 64, 0});
    ItemInstance stone(*Tile::stone, 7);
    kept->setItem(27, &stone); // its own slot 0
    // Removes the lead. The remaining half becomes a lead itself, its box shrinks to one tile, and
    // the stack that was read at index 27 is now at index 0.
    world.set({1, 64, 0}, FullTile::AIR);
    EXPECT_EQ(kept->getPaired(), nullptr);
    EXPECT_TRUE(kept->isLeadHalf());
    EXPECT_EQ(kept->getContainerSize(), 27);
    EXPECT_EQ(kept->bb, AABB(0, 64, 0, 1, 65, 1));
    ASSERT_NE(kept->getItem(0), nullptr);
    EXPECT_EQ(kept->getItem(0)->count, 7);

    // A partner destroyed without removal (its chunk went away) is looked
    // for again and rejoins in its old role.
    auto lead = std::make_unique<ChestTileEntity>(TilePos(1, 64, 0));
    auto other = std::make_unique<ChestTileEntity>(TilePos(0, 64, 0));
    world.put({1, 64, 0}, {kChest, 2});
    // Each half is told about the other separately, and the flag gives the role of the chest it is
    // called on: true for the lead.
    other->pairWith(lead.get(), false);
    lead->pairWith(other.get(), true);
    // Destruction clears the partner's pointer, so no half keeps one to a dead chest, but the lead
    // remembers the position. That is what its save writes and its next tick searches.
    other.reset();
    EXPECT_EQ(lead->getPaired(), nullptr);
    EXPECT_EQ(lead->getContainerSize(), 27);
    CompoundTag saved;
    lead->save(saved);
    EXPECT_EQ(saved.getInt("pairx"), 0) << "the pair is still saved";
    lead->tick(world.region());
    EXPECT_EQ(lead->getPaired(), kept);
    EXPECT_TRUE(lead->isLeadHalf());
    lead.reset();
    EXPECT_EQ(kept->getPaired(), nullptr);
}

TEST(ChestTileEntityTest, TheLidOpensAndClosesInTenTicksWithItsSounds) {
    TileBehaviourWorld world;
    world.set({0, 64, 0}, {kChest, 2});
    ChestTileEntity& chest = *chestAt(world, {0, 64, 0});
    // Event 1 carries the lid state: a value of 1 opens it and 0 closes it.
    chest.triggerEvent(1, 1);
    tick(world, chest, 9);
    EXPECT_LT(chest.openness, 1.0f);
    tick(world, chest, 1);
    // The comparison is exact, so the tenth step must end on 1.0 itself, just as the closing must
    // end on 0.0.
    EXPECT_EQ(chest.openness, 1.0f);
    EXPECT_EQ(world.listener.only("sound random.chestopen"),
              std::vector<std::string>{"sound random.chestopen 0.5,64.5,0.5"});

    chest.triggerEvent(1, 0);
    // Four closing steps are silent and the fifth plays the sound. Nine steps in all leave the lid
    // slightly open, and the tenth shuts it.
    tick(world, chest, 4);
    EXPECT_TRUE(world.listener.only("sound random.chestclosed").empty());
    tick(world, chest, 1);
    EXPECT_EQ(world.listener.only("sound random.chestclosed").size(), 1u) << "on the fifth step";
    tick(world, chest, 4);
    EXPECT_GT(chest.openness, 0.0f);
    tick(world, chest, 1);
    EXPECT_EQ(chest.openness, 0.0f);
    EXPECT_EQ(world.listener.only("sound").size(), 2u);
}

TEST(ChestTileEntityTest, UsingTheChestOpensItsContainerSixTicksLater) {
    TileBehaviourWorld world;
    auto& player = world.addPlayer<OpeningPlayer>("opener", 7, Vec3(2.5f, 64.0f, 0.5f));
    world.set({0, 64, 0}, {kChest, 2});
    ChestTileEntity& chest = *chestAt(world, {0, 64, 0});
    // use raises openCount and sends the lid event at once; the container itself waits for the
    // sixth tick.
    ASSERT_TRUE(Tile::chest->use(player, 0, 64, 0));
    EXPECT_EQ(chest.openCount, 1);
    EXPECT_EQ(world.listener.only("event"), std::vector<std::string>{"event 0,64,0 1 1"});
    tick(world, chest, 5);
    EXPECT_TRUE(player.opened.empty());
    tick(world, chest, 1);
    EXPECT_EQ(player.opened, std::vector<ChestTileEntity*>{&chest});
    // The count taken by use is given back when the container opens, or a closed menu would leave
    // the chest counted as open.
    EXPECT_EQ(chest.openCount, 0) << "the menu's own startOpen raises it again";

    // A creative player gets no container; a player gone before the delay
    // runs out is forgotten.
    auto& creative = world.addPlayer<OpeningPlayer>("creative", 8, Vec3(2.5f, 64.0f, 0.5f), false, 1);
    Tile::chest->use(creative, 0, 64, 0);
    // Waits out the full delay, so an empty list cannot mean that the opening is still pending.
    tick(world, chest, 6);
    EXPECT_TRUE(creative.opened.empty());
    EXPECT_EQ(chest.openCount, 0);

    auto& leaving = world.addPlayer<OpeningPlayer>("leaving", 9, Vec3(2.5f, 64.0f, 0.5f));
    Tile::chest->use(leaving, 0, 64, 0);
    EXPECT_EQ(chest.openCount, 1);
    leaving.remove();
    // One tick is enough here, not six: the missing player is noticed during the wait, the count
    // is given back, and -1 marks that nobody is pending.
    tick(world, chest, 1);
    EXPECT_EQ(chest.pendingOpener, -1);
    EXPECT_EQ(chest.openCount, 0);
    EXPECT_TRUE(leaving.opened.empty());

    // An opaque solid tile above keeps the lid down; use still answers true.
    world.set({0, 65, 0}, {1, 0});
    EXPECT_TRUE(Tile::chest->use(player, 0, 64, 0));
    EXPECT_EQ(chest.openCount, 0);
}

TEST(ChestTileEntityTest, ABrokenChestScattersItsStacksWithoutTheirUserData) {
    TileBehaviourWorld world;
    world.set({0, 64, 0}, {kChest, 2});
    ChestTileEntity& chest = *chestAt(world, {0, 64, 0});
    ItemInstance named(*Tile::stone, 64);
    named.setCustomName("kept?");
    chest.setItem(3, &named);
    world.set({0, 64, 0}, FullTile::AIR);

    std::vector<const ItemEntity*> drops;
    // Walks all loaded chunks, because the drops sit in the entity list of whichever chunk they
    // landed in. The chunks keep ownership of them.
    for (const auto& [pos, chunk] : world.world.chunks.chunks) {
        for (const std::unique_ptr<Entity>& entity : chunk->entities) {
            if (entity->getEntityTypeId() == ItemEntity::kType) {
                drops.push_back(static_cast<const ItemEntity*>(entity.get()));
            }
        }
    }
    // No drop holds more than 30, so 64 items need at least three: 30 + 30 + 4. The last may be
    // smaller than 10, which is why the lower bound below is 1.
    ASSERT_GE(drops.size(), 3u);
    int total = 0;
    for (const ItemEntity* drop : drops) {
        EXPECT_GE(drop->item.count, 1) << "10 to 30, the last one what is left";
        EXPECT_LE(drop->item.count, 30);
        EXPECT_EQ(drop->item.getId(), 1);
        EXPECT_FALSE(drop->item.hasUserData());
        EXPECT_EQ(drop->pos, drops[0]->pos) << "all from one point";
        total += drop->item.count;
    }
    // Splitting the stack must neither lose nor duplicate an item.
    EXPECT_EQ(total, 64);
}
