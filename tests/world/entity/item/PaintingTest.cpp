/*
 * Builds small walls in an in-memory level, hangs paintings on them and checks what they choose,
 * where they sit, when they break and what they drop, save and send. A painting takes its motive
 * from the wall present when it is constructed, so a test that relies on the random choice fills
 * its tiles first. Tests of geometry or of client copies name the motive instead and need no wall.
 * The fixture seeds the shared entity random before a test and releases it afterwards. Hung
 * paintings belong to the level, and the tests keep plain references to them.
 */
#include "world/entity/item/Painting.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/ScopedItem.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/item/PaintingMotive.h"
#include "world/item/ItemInstance.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A survival host level with an anchor tile at (8, 64, 8); paintings hang
// on its -z side (direction 2) unless a test says otherwise.
class PaintingTest : public testing::Test {
protected:
    void SetUp() override {
        // The painting constructor draws its motive from this generator, so the seed has to be set
        // before the first painting is built for a run to be repeatable.
        EntityRandom::seedForTests(11);
        // Game type 0 lets a broken painting drop its item; a test that wants none sets 1.
        world.level.getLevelData().gameType = 0;
    }
    // The seeding is static and would outlive the fixture, reaching tests that run later in the
    // same process.
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // A wall in the plane z = 8 over x0..x1 and y0..y1.
    void wall(int x0, int x1, int y0, int y1) {
        // Both corners are included: wall(7, 9, 63, 65) places 3 by 3 tiles, and equal corners
        // place a single one.
        world.fill({x0, y0, 8}, {x1, y1, 8}, FullTile(Tile::stone->id, 0));
    }
    // Hands the painting to the level and returns a reference to the same object. The reference is
    // taken before the move because the pointer is empty afterwards. Tests go on reading it after
    // the painting breaks, to see its removed flag.
    Painting& hang(std::unique_ptr<Painting> painting) {
        Painting& raw = *painting;
        EXPECT_TRUE(world.level.addEntity(std::move(painting)));
        return raw;
    }
    // Passes no motive, so the painting chooses one that fits the tiles standing at that moment.
    // The result still belongs to the caller and is not in the level until hang() adds it.
    std::unique_ptr<Painting> make(int32_t direction = 0) {
        return std::make_unique<Painting>(*world.region, 8, 64, 8, direction);
    }
    // Searches a box of 32 by 128 by 32 around the anchor and skips items already marked removed,
    // so clearing old drops with remove() shows in the next count at once. The pointers are
    // borrowed from the level.
    std::vector<ItemEntity*> drops() {
        std::vector<ItemEntity*> found;
        for (Entity* entity : world.region->getEntities(nullptr, AABB(0, 0, 0, 32, 128, 32))) {
            if (auto* item = dynamic_cast<ItemEntity*>(entity); item != nullptr && !item->removed) {
                found.push_back(item);
            }
        }
        return found;
    }

    ChunkNeighborhood world{{.radius = 1}};
    ScopedItem<Item> paintingItem{Painting::kItemId};
};

} // namespace

TEST_F(PaintingTest, TheListHas29MotivesOfWhich25ArePlaceable) {
    const std::vector<const PaintingMotive*>& all = PaintingMotive::getAll();
    ASSERT_EQ(all.size(), 29u);
    // The table has one row more than the list, so an index past the omitted row means a different
    // motive in each of them.
    ASSERT_EQ(PaintingMotive::table().size(), 30u);
    std::set<std::string> names;
    int placeable = 0;
    for (const PaintingMotive* motive : all) {
        names.insert(motive->id);
        // With 25 of 29 counted here, 4 motives remain that the random choice must pass over.
        placeable += motive->randomPlaceable ? 1 : 0;
    }
    EXPECT_EQ(names.size(), 29u) << "unique names";
    EXPECT_EQ(placeable, 25);
    EXPECT_EQ(all[2]->u, 48) << "the third and fourth rows change places";
    EXPECT_EQ(all[3]->u, 32);
    EXPECT_EQ(all[19]->width, 64) << "the 20th row of the table is left out";
    EXPECT_EQ(all[19]->height, 32);
    EXPECT_EQ(all[24]->v, 112);
    EXPECT_FALSE(all[25]->randomPlaceable);

    // The comparison is by address: the lookup returns the list's own entry, which is why other
    // tests can compare motive pointers directly.
    EXPECT_EQ(&PaintingMotive::byName(all[23]->id), all[23]);
    // A failed lookup yields the first entry instead of null, so a painting with a bad name still
    // has a motive.
    EXPECT_EQ(&PaintingMotive::byName("no such picture"), all[0]);
    EXPECT_EQ(&PaintingMotive::byName(PaintingMotive::table()[19].id), all[0]) << "not in the list";
}

TEST_F(PaintingTest, AMotiveFitsOnlyAWallThatHoldsItWhole) {
    // The tiles to fill, and the largest motive width and height, in pixels, that they can carry.
    struct Case {
        const char* wall;
        int x0, x1, y0, y1;
        int maxWidth, maxHeight;
    };
    // Direction 2 hangs on -z: a 64-wide motive covers x 6..9, 32-wide
    // x 7..8, 16-wide x 8; 64 high y 63..66, 48 high 63..65, 32 high 64..65.
    for (const Case& c : {Case{"4 by 4", 6, 9, 63, 66, 64, 64}, Case{"4 by 3", 6, 9, 63, 65, 64, 48},
                          Case{"3 by 3", 7, 9, 63, 65, 32, 48}, Case{"1 by 1", 8, 8, 64, 64, 16, 16}}) {
        SCOPED_TRACE(c.wall);
        // A new level per case keeps tiles of an earlier, larger wall from holding up a motive
        // that should fail on this one.
        ChunkNeighborhood fresh({.radius = 1});
        fresh.fill({c.x0, c.y0, 8}, {c.x1, c.y1, 8}, FullTile(Tile::stone->id, 0));
        Painting painting(*fresh.region, 8, 64, 8, 2);
        for (const PaintingMotive* motive : PaintingMotive::getAll()) {
            painting.motive = motive;
            // Position and box follow from the motive's size, so the direction is set again after
            // the motive changes; otherwise they would still belong to the previous one.
            painting.setDirection(2);
            // Both limits must hold. On the 3 by 3 wall a 64-wide motive needs x 6, which is
            // empty, so 32 is the widest; 48 high needs y 63..65 and fits, while 64 high would
            // need y 66.
            const bool fits = motive->width <= c.maxWidth && motive->height <= c.maxHeight;
            EXPECT_EQ(painting.survives(), fits) << motive->width << "x" << motive->height;
        }
    }
}

TEST_F(PaintingTest, ANewPaintingPicksAmongTheMotivesThatFit) {
    wall(7, 9, 63, 65); // 3 by 3
    std::set<const PaintingMotive*> chosen;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        // Reseeding per round gives 200 separate, repeatable draws. The paintings are locals and
        // never join the level, so the wall is the same for each round.
        EntityRandom::seedForTests(seed);
        Painting painting(*world.region, 8, 64, 8, 2);
        ASSERT_TRUE(painting.survives());
        // The wall is three tiles wide, yet a 64-wide motive would need x 6..9 and must not be
        // chosen.
        EXPECT_LE(painting.motive->width, 32);
        EXPECT_TRUE(painting.motive->randomPlaceable);
        chosen.insert(painting.motive);
    }
    EXPECT_GT(chosen.size(), 10u) << "a random choice, not always the same";

    // Nothing fits: row 1, and it does not survive.
    ChunkNeighborhood bare({.radius = 1});
    // With no tile to hang on, construction still succeeds and leaves a usable motive; it is
    // survives() that reports the failure.
    Painting nowhere(*bare.region, 8, 64, 8, 2);
    EXPECT_EQ(nowhere.motive, PaintingMotive::getAll().front());
    EXPECT_FALSE(nowhere.survives());
}

TEST_F(PaintingTest, TheDirectionTurnsItAndPutsItsBoxAgainstTheAnchor) {
    // Yaw and centre expected for a direction. Direction 2 covers x 7..9, so its centre is x 8.0,
    // and z is 8 - 1/16 = 7.9375. Direction 0 faces the other way and covers x 8..10, which moves
    // the centre to x 9.0, with z at 9 + 1/16 = 9.0625.
    struct Case {
        int32_t direction;
        float yaw;
        Vec3 centre;
    };
    // A 32 by 16 motive (two blocks by one): centred on a tile edge along the
    // wall, its box a sixteenth thick and a thirty-second off the anchor.
    for (const Case& c :
         {Case{0, 180.0f, {9.0f, 64.5f, 9.0625f}}, Case{1, 90.0f, {7.9375f, 64.5f, 9.0f}},
          Case{2, 0.0f, {8.0f, 64.5f, 7.9375f}}, Case{3, 270.0f, {9.0625f, 64.5f, 8.0f}},
          Case{7, 180.0f, {9.0f, 64.5f, 9.0625f}}, Case{-1, 180.0f, {9.0f, 64.5f, 9.0625f}}}) {
        SCOPED_TRACE(c.direction);
        // The motive is named because there is no wall here: a free choice would fall back to the
        // first entry, not this 32-wide one.
        Painting painting(*world.region, 8, 64, 8, 0, PaintingMotive::getAll()[7]->id);
        ASSERT_EQ(painting.getWidth(), 32);
        painting.setDirection(c.direction);
        // Values outside 0..3 become 0 and are not wrapped: 7 gives 0, where a remainder by 4
        // would give 3.
        EXPECT_EQ(painting.direction, c.direction >= 0 && c.direction <= 3 ? c.direction : 0);
        EXPECT_EQ(painting.yRot, c.yaw);
        EXPECT_EQ(painting.yRotO, c.yaw);
        EXPECT_EQ(painting.pos, c.centre);
        const AABB& box = painting.bb;
        // The box is a sixteenth of a block shorter than the picture in height and width: 0.9375
        // for 16 pixels and 1.9375 for 32.
        EXPECT_FLOAT_EQ(box.max.y - box.min.y, 1.0f - 1.0f / 16.0f);
        // Even directions run along x, odd ones along z. The corrected direction is used, since 7
        // is stored as 0 and the raw value would pick the wrong axis.
        const bool alongX = painting.direction % 2 == 0;
        EXPECT_FLOAT_EQ(alongX ? box.max.x - box.min.x : box.max.z - box.min.z, 2.0f - 1.0f / 16.0f);
        EXPECT_FLOAT_EQ(alongX ? box.max.z - box.min.z : box.max.x - box.min.x, 1.0f / 16.0f);
        // For direction 2 the box is centred at z 7.9375 and half of a sixteenth thick to either
        // side, so it ends at 7.96875, a thirty-second short of the anchor.
        EXPECT_FALSE(box.intersects(AABB(8, 64, 8, 9, 65, 9))) << "clear of the anchor";
    }
}

TEST_F(PaintingTest, BesideTheEdgeOfTheLoadedChunksItHangsAsInTheMiddle) {
    // Chunks -1..1 cover x from -16 to 31.
    world.fill({31, 64, 8}, {31, 64, 8}, FullTile(Tile::stone->id, 0));
    world.fill({30, 64, 12}, {30, 64, 12}, FullTile(Tile::stone->id, 0));
    const std::string& small = PaintingMotive::getAll()[0]->id;
    EXPECT_TRUE(Painting(*world.region, 31, 64, 8, 2, small).survives()) << "on the wall's -z side";
    // The anchor is at x 30, so the picture occupies x 31, the last loaded column.
    EXPECT_TRUE(Painting(*world.region, 30, 64, 12, 3, small).survives())
        << "on the +x side, a tile from the edge";
    // From x 31 the +x side is x 32, which lies in chunk 2, outside the loaded range.
    EXPECT_FALSE(Painting(*world.region, 31, 64, 8, 3, small).survives()) << "in the missing chunk";
}

TEST_F(PaintingTest, ASurvivalCheckEvery101TicksDropsAPaintingWhoseWallIsGone) {
    wall(7, 9, 63, 65);
    Painting& painting = hang(make(2));
    // These ticks run through one full interval, so the check on tick 101 has passed with the wall
    // standing and the count starts afresh for the second half.
    for (int tick = 1; tick <= 101; ++tick) {
        painting.tick();
    }
    EXPECT_FALSE(painting.removed) << "the wall holds";
    world.fill({7, 63, 8}, {9, 65, 8}, FullTile(0, 0));
    // The wall is already gone, but nothing may happen before the next check is due on the 101st
    // tick after the last.
    for (int tick = 1; tick <= 100; ++tick) {
        painting.tick();
        ASSERT_FALSE(painting.removed) << tick;
    }
    painting.tick();
    EXPECT_TRUE(painting.removed);
    ASSERT_EQ(drops().size(), 1u);
    EXPECT_EQ(drops()[0]->item.getId(), Painting::kItemId);

    // A client's copy never checks.
    ChunkNeighborhood client({.radius = 1, .clientLevel = true});
    // This copy has no wall at all, and 300 ticks cover two intervals, so a check on the client
    // would have removed it.
    Painting copy(*client.region, 8, 64, 8, 2, PaintingMotive::getAll()[0]->id);
    for (int tick = 0; tick < 300; ++tick) {
        copy.tick();
    }
    EXPECT_FALSE(copy.removed);
}

TEST_F(PaintingTest, AnyMovePushHitOrUseBreaksItWithTheDropsTheBreakerDeserves) {
    wall(7, 9, 63, 65);
    auto bruno = TestPlayer::make(world.level, "bruno", 1);
    auto maker = TestPlayer::make(world.level, "maker", 2);
    // The level stays in game type 0, so the missing drop in the creative cases comes from this
    // player's ability alone.
    maker->abilities.instabuild = true;
    const EntityDamageSource explosion(EntityDamageSource::kCauseExplosion);
    const EntityDamageByEntitySource byBruno(EntityDamageSource::kCauseAttack, *bruno);
    const EntityDamageByEntitySource byMaker(EntityDamageSource::kCauseAttack, *maker);
    // An action that should break the painting and the number of items it should leave. The two
    // void calls return true themselves so that they fit the same signature as the others.
    struct Case {
        const char* what;
        std::function<bool(Painting&)> act;
        size_t drops;
    };
    const std::vector<Case> cases = {
        {"a move",
         [](Painting& p) {
             p.move(0.0f, -0.1f, 0.0f);
             return true;
         },
         1},
        {"a push",
         [](Painting& p) {
             p.push(0.1f, 0.0f, 0.0f);
             return true;
         },
         1},
        {"an explosion", [&](Painting& p) { return p.hurt(explosion, 1); }, 1},
        {"a survival player's hit", [&](Painting& p) { return p.hurt(byBruno, 1); }, 1},
        {"a creative player's hit", [&](Painting& p) { return p.hurt(byMaker, 1); }, 0},
        {"a survival player's use", [&](Painting& p) { return p.interactWith(*bruno); }, 1},
        {"a creative player's use", [&](Painting& p) { return p.interactWith(*maker); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case dropped, so the counts below belong to this case.
        for (ItemEntity* drop : drops()) {
            drop->remove();
        }
        Painting& painting = hang(make(2));
        EXPECT_TRUE(c.act(painting));
        EXPECT_TRUE(painting.removed);
        EXPECT_EQ(drops().size(), c.drops);
        // The painting is already marked removed; repeating the action must not add a second item,
        // whatever the call returns.
        c.act(painting);
        EXPECT_EQ(drops().size(), c.drops) << "broken once only";
    }

    Painting& still = hang(make(2));
    still.move(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(still.removed) << "no movement";

    ScopedItem<Item> bowItem{261};
    ItemInstance bow(261, 1, 0);
    bruno->inventory.add(bow);
    // The bow has to be in hand for the next check to mean anything: bare-handed, the same
    // player's use breaks a painting.
    ASSERT_NE(bruno->getCarriedItem(), nullptr);
    EXPECT_FALSE(still.interactWith(*bruno)) << "drawing a bow near it";
    EXPECT_FALSE(still.removed);
}

TEST_F(PaintingTest, ACreativeLevelKeepsItsPaintingsToItself) {
    wall(7, 9, 63, 65);
    world.level.getLevelData().gameType = 1;
    auto bruno = TestPlayer::make(world.level, "bruno", 1);
    const EntityDamageByEntitySource byBruno(EntityDamageSource::kCauseAttack, *bruno);
    Painting& painting = hang(make(2));
    // The hit still succeeds and removes the painting; the level's game type holds back the item,
    // although a survival player's hit leaves one in game type 0.
    EXPECT_TRUE(painting.hurt(byBruno, 1));
    EXPECT_TRUE(painting.removed);
    EXPECT_TRUE(drops().empty());
}

TEST_F(PaintingTest, SavedMotiveDirectionAndAnchorComeBack) {
    wall(6, 9, 63, 66);
    Painting& painting = hang(make(1));
    CompoundTag tag;
    ASSERT_TRUE(painting.save(tag));
    EXPECT_EQ(tag.getString("Motive"), painting.motive->id);
    EXPECT_EQ(tag.getByte("Direction"), 1);
    // The direction is written under two keys. They agree for 1, but the older key has 0 and 2
    // exchanged, as the cases below show.
    EXPECT_EQ(tag.getByte("Dir"), 1);
    EXPECT_EQ(tag.getInt("TileX"), 8);

    // Goes through the factory, so the saved tag must also identify the entity type; the cast
    // yields null if another type was made.
    std::unique_ptr<Entity> made = EntityFactory::loadEntity(&tag, *world.region);
    auto* loaded = dynamic_cast<Painting*>(made.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->motive, painting.motive);
    EXPECT_EQ(loaded->direction, 1);
    EXPECT_EQ(loaded->anchorY, 64);
    EXPECT_EQ(loaded->pos, painting.pos);
    EXPECT_EQ(loaded->bb.min, painting.bb.min);
    EXPECT_EQ(loaded->rendererId, 32);

    // A change to the saved tag and the direction and motive expected after loading it. The
    // painting is saved with direction 1, so a case expecting 1 shows that its edit left the
    // direction alone.
    struct Case {
        const char* save;
        std::function<void(CompoundTag&)> edit;
        int32_t direction;
        const PaintingMotive* motive;
    };
    const std::vector<const PaintingMotive*>& all = PaintingMotive::getAll();
    // In the out-of-range case the older key still holds 1, yet the result is 0: the newer key
    // wins whenever it is present, even with a bad value.
    const std::vector<Case> cases = {
        {"only the old key, 0",
         [](CompoundTag& t) {
             t.remove("Direction");
             t.putByte("Dir", 0);
         },
         2, painting.motive},
        {"only the old key, 2",
         [](CompoundTag& t) {
             t.remove("Direction");
             t.putByte("Dir", 2);
         },
         0, painting.motive},
        {"only the old key, 3",
         [](CompoundTag& t) {
             // 3 stays 3, so the older key differs by a swap of 0 and 2, not by a reversed order.
             t.remove("Direction");
             t.putByte("Dir", 3);
         },
         3, painting.motive},
        {"an unknown motive", [](CompoundTag& t) { t.putString("Motive", "Nowhere"); }, 1, all[0]},
        {"a motive that is no text", [](CompoundTag& t) { t.putInt("Motive", 4); }, 1, all[0]},
        {"a direction out of range", [](CompoundTag& t) { t.putByte("Direction", 9); }, 0, painting.motive},
        {"a motive not placed at random", [&](CompoundTag& t) { t.putString("Motive", all[27]->id); }, 1,
         all[27]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        // Saved anew for each case so that edits do not pile up.
        CompoundTag edited;
        ASSERT_TRUE(painting.save(edited));
        c.edit(edited);
        Painting again(*world.region);
        ASSERT_TRUE(again.load(edited));
        EXPECT_EQ(again.direction, c.direction);
        EXPECT_EQ(again.motive, c.motive);
    }
}

TEST_F(PaintingTest, TheAddPacketNamesTheMotiveAndTheClientCopyFollowsIt) {
    wall(6, 9, 63, 66);
    Painting& painting = hang(make(3));
    const std::unique_ptr<Packet> packet = painting.getAddPacket();
    const auto* add = dynamic_cast<const AddPaintingPacket*>(packet.get());
    ASSERT_NE(add, nullptr);
    // Checked apart from the equality below, which would also hold if neither side had been given
    // an id.
    EXPECT_NE(add->id, -1);
    EXPECT_EQ(add->id, painting.uniqueId);
    EXPECT_EQ(add->x, 8);
    EXPECT_EQ(add->y, 64);
    EXPECT_EQ(add->z, 8);
    EXPECT_EQ(add->direction, 3);
    EXPECT_EQ(add->motive, painting.motive->id);

    // Built from the packet's fields alone. Position is not among them: it follows from anchor,
    // direction and motive, which is why the two positions must match.
    Painting copy(*world.region, add->x, add->y, add->z, add->direction, add->motive);
    EXPECT_EQ(copy.motive, painting.motive);
    EXPECT_EQ(copy.pos, painting.pos);
    EXPECT_EQ(copy.rendererId, 32);
    EXPECT_EQ(copy.getShadowRadius(), 0.0f);
}
