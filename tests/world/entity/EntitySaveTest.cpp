/*
 * Checks how entities are written to a CompoundTag and rebuilt from one. Most tests fill a tag,
 * through save or by hand, pass it to EntityFactory::loadEntity or Entity::load, and compare the
 * fields of the result. Hand-made tags carry values a save would not normally hold, such as NaN,
 * short lists or keys of another type, to pin down what is clamped, zeroed or refused. Riders take
 * a longer path: the vehicle's save writes them as links, and loadLinks turns those into
 * EntityLink records. The tests that build entities place them in a ChunkNeighborhood whose region
 * must outlive them, so it is declared first.
 */
#include "world/entity/Entity.h"

#include "nbt/CompoundTag.h"
#include "nbt/DoubleTag.h"
#include "nbt/FloatTag.h"
#include "nbt/ListTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/entity/item/Boat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The caller gets ownership and normally hands the list straight to CompoundTag::put. An empty
// initializer gives a list without elements, which is not the same as a missing key.
std::unique_ptr<ListTag> floats(std::initializer_list<float> values) {
    auto list = std::make_unique<ListTag>();
    for (const float v : values) {
        list->add(std::make_unique<FloatTag>(v));
    }
    return list;
}

// The names of a compound's entries, in their order.
std::vector<std::string> keys(const CompoundTag& tag) {
    std::vector<std::string> names;
    // The result follows the order of this array, not the order of insertion into the compound. A
    // key that is not named here goes unnoticed, so a newly saved key has to be added before the
    // test can see it. LinksTag is named so that its absence shows for an entity without riders.
    for (const char* name : {"id", "UniqueID", "Pos", "Motion", "Rotation", "FallDistance", "Fire", "Air",
                             "OnGround", "PortalCooldown", "IsGlobal", "LinksTag"}) {
        if (tag.contains(name)) {
            names.push_back(name);
        }
    }
    return names;
}

} // namespace

TEST(EntitySaveTest, SavedKeysAndTheirTypes) {
    ChunkNeighborhood world({.radius = 0});
    // The Vec2 holds pitch first and yaw second, while the saved Rotation list is the other way
    // round: (5, 90) is written as 90 at index 0 and 5 at index 1.
    std::unique_ptr<Mob> zombie =
        EntityFactory::createEntity(0x30B20, *world.region, Vec3(1, 64, 2), Vec2(5, 90));
    zombie->motion = Vec3(0.5f, 0.0f, -0.5f);
    zombie->fireTicks = 12;
    zombie->airSupply = 200;
    zombie->onGround = true;
    zombie->portalCooldown = 7;
    zombie->fallDistance = 1.5f;
    CompoundTag tag;
    ASSERT_TRUE(zombie->save(tag));
    EXPECT_EQ(keys(tag),
              (std::vector<std::string>{"id", "UniqueID", "Pos", "Motion", "Rotation", "FallDistance", "Fire",
                                        "Air", "OnGround", "PortalCooldown", "IsGlobal"}));
    // Just the low byte of the type is saved: 0x30B20 ends in 0x20, which is 32. The category bits
    // above it are not in the tag, yet the loaded entity has the full type again.
    EXPECT_EQ(tag.getInt("id"), 32);
    EXPECT_EQ(tag.getInt64("UniqueID"), -1) << "an id is not made for a save";
    EXPECT_EQ(tag.getList("Pos").getFloat(1), 64.0f);
    EXPECT_EQ(tag.getList("Rotation").getFloat(0), 90.0f);
    EXPECT_EQ(tag.getList("Rotation").getFloat(1), 5.0f);
    EXPECT_EQ(tag.getShort("Fire"), 12);
    EXPECT_EQ(tag.getShort("Air"), 200);
    EXPECT_EQ(tag.getByte("OnGround"), 1);
    EXPECT_EQ(tag.getInt("PortalCooldown"), 7);
    EXPECT_EQ(tag.getFloat("FallDistance"), 1.5f);

    // Read back into a fresh zombie, everything returns.
    std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&tag, *world.region);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getEntityTypeId(), 0x30B20);
    EXPECT_EQ(loaded->getPos(), Vec3(1, 64, 2));
    EXPECT_EQ(loaded->motion, zombie->motion);
    EXPECT_EQ(loaded->yRot, 90.0f);
    EXPECT_EQ(loaded->fireTicks, 12);
    EXPECT_TRUE(loaded->onGround);

    // A removed entity and one of type 1 write nothing.
    CompoundTag none;
    // The zombie is removed last because its motion is still compared with the loaded one above.
    zombie->remove();
    EXPECT_FALSE(zombie->save(none));
    TestEntity untyped(*world.region, kEntityTypeNone);
    EXPECT_FALSE(untyped.save(none));
    // Both refused saves were given this same tag, so one check shows that neither left a partial
    // entry behind.
    EXPECT_TRUE(none.isEmpty());
}

TEST(EntitySaveTest, LoadClampsWhatTheSaveHolds) {
    ChunkNeighborhood world({.radius = 0});
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // One row of input lists and the state expected after the load. An empty list is still put
    // into the tag, and its missing elements are expected to read as 0.
    struct Case {
        const char* what;
        std::initializer_list<float> pos, motion, rotation;
        Vec3 expectedPos, expectedMotion;
        float yaw, pitch;
    };
    // Motion is judged per component: 11 and -12 are beyond 10 in size and become 0, while the 0.5
    // between them stays. Rotation loses whole turns but keeps its sign, so 725 - 720 gives 5 and
    // -400 + 360 gives -40. NaN and infinity become 0 without touching a finite neighbour, as the
    // 1 in the last row shows.
    const Case cases[] = {
        {"y clamped high", {0, 500, 0}, {}, {}, {0, 138, 0}, {}, 0, 0},
        {"y clamped low", {0, -50, 0}, {}, {}, {0, -5, 0}, {}, 0, 0},
        {"short lists", {1, 2}, {0.25f}, {30}, {1, 2, 0}, {0.25f, 0, 0}, 30, 0},
        {"motion above 10 dropped", {}, {11, 0.5f, -12}, {}, {}, {0, 0.5f, 0}, 0, 0},
        {"rotation wrapped", {}, {}, {725, -400}, {}, {}, 5, -40},
        {"not numbers", {}, {kNaN, kInf, 1}, {kNaN, kInf}, {0, 0, 0}, {0, 0, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompoundTag tag;
        // 11 is the low byte of the cow's type 0x170B.
        tag.putInt("id", 11);
        tag.put("Pos", floats(c.pos));
        tag.put("Motion", floats(c.motion));
        tag.put("Rotation", floats(c.rotation));
        std::unique_ptr<Entity> cow = EntityFactory::loadEntity(&tag, *world.region);
        ASSERT_NE(cow, nullptr);
        EXPECT_EQ(cow->getPos(), c.expectedPos);
        // The old position has to match too, or the entity would seem to have moved on its first
        // tick.
        EXPECT_EQ(cow->posOld, c.expectedPos);
        EXPECT_EQ(cow->motion, c.expectedMotion);
        EXPECT_EQ(cow->yRot, c.yaw);
        EXPECT_EQ(cow->xRot, c.pitch);
        // The box is derived from the position, so a NaN let through there would spread into it.
        EXPECT_FALSE(std::isnan(cow->bb.min.x));
    }

    // A position outside the world, or one that is no number, drops the
    // entity (it would land at the world's origin, or nowhere).
    const std::initializer_list<float> outside[] = {
        {0, 64, 3e7f}, {-9e6f, 64, 0}, {-1e30f, 64, 0}, {kNaN, 64, 0}, {0, 64, kInf}, {0, kNaN, 0},
    };
    for (const std::initializer_list<float>& far : outside) {
        CompoundTag tag;
        tag.putInt("id", 11);
        tag.put("Pos", floats(far));
        SCOPED_TRACE(Entity::_describePosition(tag));
        EXPECT_EQ(EntityFactory::loadEntity(&tag, *world.region), nullptr);
    }
}

// What a saved compound holds as a position: only three finite floats with x
// and z inside the world; y is clamped into the saved range.
TEST(EntitySaveTest, ASavedPositionIsOneOfTheWorldOrNone) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // The first row touches both ends of the range. 8388608 is 2^23, and floats just below it are
    // 0.5 apart, so 8388607.5 is the largest one under it. Two elements are refused here, although
    // loadEntity above accepts the same short list and fills in z as 0.
    const struct {
        const char* what;
        std::initializer_list<float> pos;
        bool whole;
        Vec3 read;
    } lists[] = {
        {"inside", {-8388608.0f, 70.5f, 8388607.5f}, true, {-8388608.0f, 70.5f, 8388607.5f}},
        {"y clamped", {1, 1e12f, 2}, true, {1, 138, 2}},
        {"x far", {1e12f, 70, 0}, false, {}},
        {"z far", {0, 70, -3e38f}, false, {}},
        {"NaN", {kNaN, 70, 0}, false, {}},
        {"two elements", {1, 2}, false, {}},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.what);
        CompoundTag tag;
        tag.put("Pos", floats(c.pos));
        // A marker value that no row expects: a refused read must leave the caller's vector
        // untouched.
        Vec3 read(7, 7, 7);
        EXPECT_EQ(Entity::readSavedPosition(tag, read), c.whole);
        EXPECT_EQ(read, c.whole ? c.read : Vec3(7, 7, 7));
    }

    // Doubles, no "Pos", a "Pos" that is no list: none.
    auto doubles = std::make_unique<ListTag>();
    for (int i = 0; i < 3; ++i) {
        // Three elements, so the count cannot be the reason for refusing the list. The value is
        // finite as a double but too large for a float.
        doubles->add(std::make_unique<DoubleTag>(1e308));
    }
    CompoundTag ofDoubles;
    ofDoubles.put("Pos", std::move(doubles));
    CompoundTag missing;
    CompoundTag notAList;
    notAList.putInt("Pos", 5);
    for (const CompoundTag* tag : {&ofDoubles, &missing, &notAList}) {
        Vec3 read(7, 7, 7);
        EXPECT_FALSE(Entity::readSavedPosition(*tag, read)) << Entity::_describePosition(*tag);
        EXPECT_EQ(read, Vec3(7, 7, 7));
    }
}

TEST(EntitySaveTest, AnIdAlreadyGivenIsKept) {
    ChunkNeighborhood world({.radius = 0});
    CompoundTag tag;
    tag.putInt("id", 11);
    tag.putInt64("UniqueID", 77);
    TestEntity fresh(*world.region);
    fresh.load(tag);
    EXPECT_EQ(fresh.uniqueId, 77);
    TestEntity known(*world.region);
    // The saved id is taken only by an entity that still has -1, so this 5 wins over the 77 in the
    // tag.
    known.uniqueId = 5;
    known.load(tag);
    EXPECT_EQ(known.uniqueId, 5);
    // This replaces the long under the same key with an int. The key is still present, so the load
    // uses it, but reading it as a long yields 0 and not the -1 of an entity without an id.
    tag.putInt("UniqueID", 77);
    TestEntity mistyped(*world.region);
    mistyped.load(tag);
    EXPECT_EQ(mistyped.uniqueId, 0) << "a key that is not a long";
}

TEST(EntitySaveTest, RidersAreSavedAsLinksOfTheVehicle) {
    ChunkNeighborhood world({.radius = 0});
    Boat boat(*world.region);
    std::unique_ptr<Mob> pig = EntityFactory::createEntity(0x170C, *world.region, Vec3(), Vec2());
    std::unique_ptr<Mob> cow = EntityFactory::createEntity(0x170B, *world.region, Vec3(), Vec2());
    ASSERT_TRUE(pig->startRiding(boat));
    CompoundTag tag;
    ASSERT_TRUE(boat.save(tag));
    const ListTag& links = tag.getList("LinksTag");
    ASSERT_EQ(links.size(), 1);
    // The cast is unchecked and relies on the save writing a compound for the rider.
    const auto& link = static_cast<const CompoundTag&>(*links.get(0));
    EXPECT_NE(pig->uniqueId, -1) << "the rider got an id for the link";
    EXPECT_EQ(link.getInt64("entityID"), pig->uniqueId);
    EXPECT_EQ(link.getInt("linkID"), 0);

    // Read back: the vehicle keeps its id; the first link is of type 1.
    std::unique_ptr<Entity> again = EntityFactory::loadEntity(&tag, *world.region);
    ASSERT_NE(again, nullptr);
    std::vector<EntityLink> read;
    again->loadLinks(tag, read);
    // The link type is the saved linkID plus one, here 0 + 1, followed by the vehicle's id and
    // then the rider's.
    EXPECT_EQ(read, (std::vector<EntityLink>{{1, again->uniqueId, pig->uniqueId}}));

    // A link made by hand: linkID 1 must come out as type 2. No entity with id 9 exists here, so
    // the link has to be built from the numbers alone.
    auto second = std::make_unique<CompoundTag>();
    second->putInt64("entityID", 9);
    second->putInt("linkID", 1);
    auto list = std::make_unique<ListTag>();
    list->add(std::move(second));
    CompoundTag more;
    more.put("LinksTag", std::move(list));
    read.clear();
    cow->loadLinks(more, read);
    EXPECT_EQ(read, (std::vector<EntityLink>{{2, cow->uniqueId, 9}})) << "the vehicle gets an id for it";
    EXPECT_NE(cow->uniqueId, -1);
}
