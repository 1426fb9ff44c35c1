/*
 * Checks sand and gravel: when they start to fall, where they land or drop, which neighbours they
 * wake, and what they drop or shed as dust. A placed heavy tile gets a scheduled check; if the
 * cell below is free, the tile turns into a FallingTile entity, which becomes a tile again on
 * landing or drops as an item. FallWorld gives both ways of writing tiles, with and without
 * updates, and steps the scheduled ticks. Most tests build the scene quietly and then cause one
 * update.
 */
#include "world/level/tile/HeavyTile.h"

#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/ScheduledTicks.h"
#include "support/ScopedTile.h"
#include "world/entity/item/FallingTile.h"
#include "world/entity/item/ItemEntity.h"
#include "world/item/ItemInstance.h"
#include "world/level/TileSource.h"
#include "world/level/tile/GravelTile.h"
#include "world/level/tile/SandTile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const FullTile kStone(1, 0);
const FullTile kSand(12, 0);
const FullTile kGravel(13, 0);
const FullTile kAir = FullTile::AIR;

// A stone floor at y 63 over the neighbourhood (x and z -16 to 31).
class FallWorld {
public:
    explicit FallWorld(ChunkNeighborhood::Options options = {}) : world(options), ticks(world) {
        world.fill({-16, 0, -16}, {31, 63, 31}, kStone);
        world.recalcHeightmaps();
    }

    void put(const TilePos& pos, FullTile tile) { region().setTileAndData(pos, tile, kUpdateAll); }
    // Writes without waking anything, so a heavy tile can hang in the air until the test sets it
    // off; put is the way that schedules its check.
    void raw(const TilePos& pos, FullTile tile) { world.fill(pos, pos, tile); }
    FullTile at(const TilePos& pos) { return region().getTileAndData(pos); }
    TileSource& region() { return *world.region; }
    // The entities belong to the level, so use the pointers before running more ticks. The cast
    // holds because the list is already filtered by type.
    std::vector<FallingTile*> falling() const {
        std::vector<FallingTile*> out;
        for (Entity* entity : ticks.entitiesOfType(FallingTile::kType)) {
            out.push_back(static_cast<FallingTile*>(entity));
        }
        return out;
    }
    std::vector<ItemEntity*> items() const {
        std::vector<ItemEntity*> out;
        for (Entity* entity : ticks.entitiesOfType(ItemEntity::kType)) {
            out.push_back(static_cast<ItemEntity*>(entity));
        }
        return out;
    }
    // Runs ticks (entities too) until nothing falls any more.
    void landAll(int maxTicks = 200) {
        // Both conditions are needed: before its check a tile is only a pending tick, and
        // afterwards only an entity. The limit ends the loop if something never lands.
        for (int i = 0; i < maxTicks && (ticks.pending() > 0 || !falling().empty()); ++i) {
            ticks.run(1, true);
        }
    }

    // Declared before ticks, which is built from it.
    ChunkNeighborhood world;
    ScheduledTicks ticks;
};

const TilePos kAt(8, 70, 8);

// A decoration nothing lands on and nothing may replace (as a torch is once
// torches lose their box).
class Ornament : public Tile {
public:
    explicit Ornament(int id) : Tile(id, *Material::decoration) { solid[id] = 0; }
    const AABB& getAABB(TileSource&, int, int, int, AABB& buffer, int, bool, int) const override {
        // With an empty box the cell does not stop a falling tile, which sinks into it and only
        // then finds that it cannot be placed there.
        buffer = AABB();
        return buffer;
    }
};

// The cast is unchecked, so pass only the id of a heavy tile.
const HeavyTile& heavy(TileID id) {
    return static_cast<const HeavyTile&>(*Tile::tiles[id]);
}

} // namespace

TEST(HeavyTileTest, AHeavyTileOverAFreeTileStartsFallingTwoToSevenTicksAfterItIsPlaced) {
    struct Case {
        const char* name;
        FullTile below;
        bool falls;
    };
    const Case cases[] = {
        {"air", kAir, true},
        {"water", FullTile(9, 0), true},
        {"lava", FullTile(11, 0), true},
        {"fire", FullTile(51, 0), true},
        {"stone", kStone, false},
        {"sand", kSand, false},
        {"torch", FullTile(50, 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FallWorld w;
        w.raw(kAt.below(), c.below);
        // Gives the fire and the torch ground of their own to stand on.
        w.raw(kAt.below(2), kStone);
        w.put(kAt, kSand);
        const std::vector<uint64_t> due = w.ticks.dueAt(kAt);
        ASSERT_EQ(due.size(), 1u);
        EXPECT_GE(due[0], 2u);
        EXPECT_LE(due[0], 7u);
        // Runs to just before the check and then one tick more. With a check due at 5, four ticks
        // must leave the sand and the fifth decides.
        w.ticks.run(static_cast<int>(due[0]) - 1);
        EXPECT_EQ(w.at(kAt), kSand) << "not before its check";
        w.ticks.run(1);
        EXPECT_EQ(w.at(kAt) == kAir, c.falls);
        ASSERT_EQ(w.falling().size(), c.falls ? 1u : 0u);
        if (c.falls) {
            const FallingTile& entity = *w.falling()[0];
            EXPECT_EQ(entity.getFullTile(), kSand);
            EXPECT_FALSE(entity.noDrop);
            EXPECT_EQ(entity.getPos(), kAt.center());
        }
    }
}

TEST(HeavyTileTest, AColumnFallsBottomFirstOneTickApart) {
    FallWorld w;
    for (int y = 65; y <= 67; ++y) {
        // Written quietly, so that no check is pending before the floor goes.
        w.raw({8, y, 8}, kGravel);
    }
    w.raw({8, 64, 8}, kStone);
    // This update wakes the lowest gravel; the stone before it was written without one.
    w.put({8, 64, 8}, kAir);
    std::vector<int> leftAt; // the tick at which each of y 65, 66, 67 left
    for (int tick = 1; tick <= 10; ++tick) {
        w.ticks.run(1);
        // The size of leftAt tells how many have gone, so the search starts at the lowest tile
        // still standing. The second condition keeps the entries in order from the bottom up.
        for (int y = 65 + static_cast<int>(leftAt.size()); y <= 67; ++y) {
            if (w.at({8, y, 8}) == kAir && leftAt.size() == static_cast<size_t>(y - 65)) {
                leftAt.push_back(tick);
            }
        }
        for (int y = 65; y <= 67; ++y) {
            const bool gone = w.at({8, y, 8}) == kAir;
            for (int below = 65; below < y; ++below) {
                EXPECT_FALSE(gone && w.at({8, below, 8}) == kGravel) << "bottom first";
            }
        }
    }
    // One tile leaves on each of the first three ticks, without the delay of 2 to 7 that a placed
    // tile waits.
    EXPECT_EQ(leftAt, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w.falling().size(), 3u);
}

TEST(HeavyTileTest, NothingFallsAtTheWorldsFloorOrOnAClient) {
    FallWorld w;
    w.world.fill({4, 0, 4}, {4, 2, 4}, kSand); // a column reaching y 0
    w.raw({4, 3, 4}, kAir);
    const HeavyTile& sand = heavy(12);
    // Sand fills y 0 to 2, yet the search ends at y 1 and leaves the lowest layer out.
    EXPECT_EQ(HeavyTile::findColumnBottom(w.region(), {4, 2, 4}), TilePos(4, 1, 4));
    sand.tryToFall(w.region(), 4, 2, 4);
    sand.tryToFall(w.region(), 4, 0, 4);
    EXPECT_EQ(w.at({4, 0, 4}), kSand);
    EXPECT_TRUE(w.falling().empty());

    w.raw({6, 1, 6}, kSand);
    w.raw({6, 0, 6}, kAir);
    sand.tryToFall(w.region(), 6, 1, 6);
    EXPECT_EQ(w.falling().size(), 1u) << "a tile at y 1 may fall to y 0";

    // The sand hangs over air, so on a server this tick would make it fall; on a client the tile
    // must stay.
    FallWorld client({.clientLevel = true});
    client.raw(kAt, kSand);
    heavy(12).tick(client.region(), kAt.x, kAt.y, kAt.z, client.ticks.world.level.random);
    EXPECT_EQ(client.at(kAt), kSand);
}

TEST(HeavyTileTest, AFallenTileLandsInPlaceOrDropsWhereItCannotBePlaced) {
    FallWorld w;
    // Placed at y 70, it has to come down to y 64, the first cell above the floor.
    w.put(kAt, kSand);
    w.landAll();
    EXPECT_EQ(w.at({8, 64, 8}), kSand) << "back on the floor";
    EXPECT_TRUE(w.falling().empty());
    EXPECT_TRUE(w.items().empty());

    // Into an ornament's cell: it cannot go there and drops one sand item,
    // unless the world is creative.
    ScopedTile<Ornament> ornament(ScopedTileSlot::spareId());
    const FullTile kOrnament(ornament->id, 0);
    for (const bool creative : {false, true}) {
        SCOPED_TRACE(creative);
        FallWorld t;
        t.world.level.getLevelData().gameType = creative ? 1 : 0;
        t.raw({8, 64, 8}, kOrnament);
        t.put(kAt, FullTile(12, 1));
        // The check comes at tick 7 at the latest, so after 8 the sand is an entity and still on
        // its way down.
        t.ticks.run(8);
        ASSERT_EQ(t.falling().size(), 1u);
        // Whether an item may drop is settled when the entity is made, from the game type of the
        // level.
        EXPECT_EQ(t.falling()[0]->noDrop, creative);
        t.landAll();
        EXPECT_EQ(t.at({8, 64, 8}), kOrnament);
        const std::vector<ItemEntity*> items = t.items();
        ASSERT_EQ(items.size(), creative ? 0u : 1u);
        if (!creative) {
            EXPECT_EQ(items[0]->item.getId(), 12);
            EXPECT_EQ(items[0]->item.count, 1);
        }
    }
}

TEST(HeavyTileTest, AFallingTileThatNeverLandsIsGoneAfterAHundredTicks) {
    FallWorld w;
    auto entity = std::make_unique<FallingTile>(w.region(), 8.5f, 70.5f, 8.5f, kSand, false);
    // The object stays where it is when its owner moves into the level, so this reference outlives
    // the move.
    FallingTile& falling = *entity;
    falling.noPhysics = true; // falls through everything
    ASSERT_TRUE(w.world.level.addEntity(std::move(entity)));
    // The entity is ticked by hand, so the level does not take it away and its removed flag can
    // still be read. It survives kMaxFallTicks ticks, and the next one removes it.
    for (int i = 0; i < FallingTile::kMaxFallTicks; ++i) {
        falling.tick();
    }
    EXPECT_FALSE(falling.removed);
    falling.tick();
    EXPECT_TRUE(falling.removed);
    EXPECT_TRUE(w.items().empty());
}

TEST(HeavyTileTest, TheHeavyTilesBesideTheCellsAboveAndBelowAFallenOneAreWoken) {
    FallWorld w;
    w.raw({8, 65, 8}, kSand);
    w.raw({8, 64, 8}, kAir);
    // The sand leaves y 65, so the cells above and below it are at y 66 and 64, and these two lie
    // beside them. The other two are one cell too high and one too far.
    const TilePos besideAbove(9, 66, 8);
    const TilePos besideBelow(8, 64, 9);
    const TilePos higher(9, 67, 8);
    const TilePos farther(10, 65, 8);
    for (const TilePos& p : {besideAbove, besideBelow, higher, farther}) {
        // Written quietly, so any check found later was scheduled by the fall.
        w.raw(p, kGravel);
    }
    heavy(12).tryToFall(w.region(), 8, 65, 8);
    EXPECT_EQ(w.at({8, 65, 8}), kAir);
    for (const TilePos& p : {besideAbove, besideBelow}) {
        const std::vector<uint64_t> due = w.ticks.dueAt(p);
        ASSERT_EQ(due.size(), 1u);
        EXPECT_GE(due[0], 2u);
        EXPECT_LE(due[0], 7u);
    }
    EXPECT_TRUE(w.ticks.dueAt(higher).empty());
    EXPECT_TRUE(w.ticks.dueAt(farther).empty());
}

TEST(HeavyTileTest, GravelDropsFlintByTheFortuneTable) {
    FallWorld w;
    const Tile& gravel = *Tile::tiles[13];
    Random random(11);
    struct Case {
        int bonus;
        double share;
    };
    // Flint comes once in 10, 7, 4 and 1 draws for bonus 0 to 3, three fewer for each step. Bonus
    // 9 gives the same as 3.
    const Case cases[] = {{0, 0.1}, {1, 1.0 / 7.0}, {2, 0.25}, {3, 1.0}, {9, 1.0}};
    constexpr int kDraws = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        int flint = 0;
        for (int i = 0; i < kDraws; ++i) {
            const int resource = gravel.getResource(random, 0, c.bonus);
            ASSERT_TRUE(resource == 318 || resource == 13) << resource;
            flint += resource == 318 ? 1 : 0;
        }
        // Over 20000 draws the share strays by about 0.003 at most as its standard deviation, so
        // 0.01 leaves ample room and still tells the cases apart.
        EXPECT_NEAR(static_cast<double>(flint) / kDraws, c.share, 0.01);
    }
}

TEST(HeavyTileTest, SandAndRedSand) {
    FallWorld w;
    const auto& sand = static_cast<const SandTile&>(*Tile::tiles[12]);
    // Compares addresses, so the call must return the member itself and not an equal copy.
    EXPECT_EQ(&sand.getTexture(1, 0), &sand.sandTexture);
    EXPECT_EQ(&sand.getTexture(3, 1), &sand.redSandTexture);
    EXPECT_EQ(&sand.getTexture(0, 7), &sand.redSandTexture);
    EXPECT_EQ(sand.getSpawnResourcesAuxValue(1), 1) << "red sand drops as red sand";
    const ItemInstance red(12, 1, 1);
    const ItemInstance plain(12, 1, 0);
    EXPECT_EQ(sand.getName(&red), "tile.sand.red.name");
    EXPECT_EQ(sand.getName(&plain), "tile.sand.default.name");
    EXPECT_EQ(sand.getDustColor(0), Color(0.85882354f, 0.827451f, 0.627451f, 1.0f));
    EXPECT_EQ(sand.getDustColor(1), Color(0.6627451f, 0.34509805f, 0.12941177f, 1.0f));
    // Data above 1 has no dust colour, although the textures treat data 7 as red sand.
    EXPECT_EQ(sand.getDustColor(2), Color::TRANSPARENT);
    EXPECT_EQ(heavy(13).getDustColor(0), Color(0.5019608f, 0.4862745f, 0.48235294f, 1.0f));
}

TEST(HeavyTileTest, OnlyAnUnsupportedTileShedsDust) {
    FallWorld w;
    EffectsListener effects;
    w.world.level.addListener(effects);
    w.raw(kAt, FullTile(12, 1));
    w.raw({8, 64, 8}, kSand);
    Random random(3);
    for (int i = 0; i < 200; ++i) {
        // The supported sand goes first, because the listener keeps adding up and its count must
        // still be 0 here.
        heavy(12).animateTick(w.region(), 8, 64, 8, random);
    }
    EXPECT_EQ(effects.count(ParticleType::FallingDust), 0) << "on the floor";
    for (int i = 0; i < 200; ++i) {
        heavy(12).animateTick(w.region(), kAt.x, kAt.y, kAt.z, random);
    }
    const int dust = effects.count(ParticleType::FallingDust);
    // One in four of 200 calls is 50, and the limits allow half as many either way.
    EXPECT_GT(dust, 25) << "about one call in four";
    EXPECT_LT(dust, 75);
    const EffectsListener::Effect& last = effects.particles.back();
    // The red sand colour packed with alpha on top: 0xA9 is 169, and 169 / 255 = 0.6627, the red
    // part checked in the test above.
    EXPECT_EQ(static_cast<uint32_t>(last.data), 0xFFA95821u) << "red sand's dust";
    // The x lies anywhere within the cell, while the height is fixed at 0.3 above its bottom.
    EXPECT_GE(last.position.x, 8.0f);
    EXPECT_LT(last.position.x, 9.0f);
    EXPECT_FLOAT_EQ(last.position.y, 70.3f);
    // The listener dies before the world, so it is taken off the level first.
    w.world.level.removeListener(effects);
}
