/*
 * Feeds saved data with extreme numbers through the loaders and then uses what was loaded. The
 * clamp itself is checked first, then explosion power, fall distance, enchantment level and
 * attributes, which each go through their own loading or reading code. Most records start as a
 * real save with one field overwritten, so the rest stays valid. The blasts, falls and drops are
 * run as well, because a number that slipped through would show up there as endless work.
 */
#include "world/level/SavedRange.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/MonsterWorld.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/item/FallingTile.h"
#include "world/entity/monster/Ghast.h"
#include "world/entity/monster/Zombie.h"
#include "world/entity/projectile/LargeFireball.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/EnchantHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

constexpr int32_t kLooting = 14;
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A sword whose saved enchantment list holds looting at `level`.
ItemInstance lootingSword(int16_t level) {
    // Builds the tag by hand, {ench: [{id: 14, lvl: level}]}, so that the extreme level reaches
    // the reading code exactly as given.
    auto entry = std::make_unique<CompoundTag>();
    entry->putShort("id", kLooting);
    entry->putShort("lvl", level);
    auto list = std::make_unique<ListTag>();
    list->add(std::move(entry));
    auto data = std::make_unique<CompoundTag>();
    data->setName("tag");
    data->put("ench", std::move(list));
    ItemInstance sword(276, 1, 0);
    sword.setUserData(std::move(data));
    return sword;
}

} // namespace

TEST(SavedRangeTest, ClampsIntoTheRangeAndGivesNaNTheFallback) {
    EXPECT_EQ(SavedRange::clamp(kIntMax, 0, 8, "k"), 8);
    EXPECT_EQ(SavedRange::clamp(kIntMin, 0, 8, "k"), 0);
    EXPECT_EQ(SavedRange::clamp(5, 0, 8, "k"), 5);
    // NaN compares false with both bounds, so bounding by comparison could let it through; that is
    // why the float form takes a fallback. An infinity is ordered and goes to the nearer bound
    // instead.
    EXPECT_EQ(SavedRange::clamp(kNaN, 0.0f, 1.0f, 0.5f, "k"), 0.5f);
    EXPECT_EQ(SavedRange::clamp(-kInf, 0.0f, 1.0f, 0.5f, "k"), 0.0f);
    EXPECT_EQ(SavedRange::clamp(0.25f, 0.0f, 1.0f, 0.5f, "k"), 0.25f);
}

// Saved records with the extremes of their types load bounded, and what they
// drive (a blast, a fall, loot) stays short.
TEST(SavedRangeTest, RecordsWithExtremeNumbersLoadWithoutRunaways) {
    MonsterWorld world;
    world.level.difficulty = 2;

    for (const int32_t power : {kIntMax, kIntMin, -1, 0, 1, 8, 9}) {
        SCOPED_TRACE(power);
        LargeFireball fireball(*world.region);
        fireball.setPos(Vec3(8.5f, 70.0f, 8.5f));
        fireball.motion = Vec3(0.0f, -0.1f, 0.0f);
        CompoundTag tag;
        ASSERT_TRUE(fireball.save(tag));
        // Overwrites the field after saving: kIntMax must come back as the maximum, kIntMin and -1
        // as 0.
        tag.putInt("ExplosionPower", power);
        std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&tag, *world.region);
        ASSERT_NE(loaded, nullptr);
        auto& back = static_cast<LargeFireball&>(*loaded);
        EXPECT_EQ(back.explosionPower, std::clamp(power, 0, LargeFireball::kMaxExplosionPower));
        // Sets off the blast with the loaded power. Time isn't measured, so a runaway would show
        // as a test that doesn't finish.
        back.onHit(HitResult());
        EXPECT_TRUE(back.removed) << "exploded";

        Ghast ghast(*world.region);
        CompoundTag ghastTag;
        ASSERT_TRUE(ghast.save(ghastTag));
        // The ghast stores its power under the same key and has to keep the same bound.
        ghastTag.putInt("ExplosionPower", power);
        Ghast ghastBack(*world.region);
        ASSERT_TRUE(ghastBack.load(ghastTag));
        EXPECT_EQ(ghastBack.explosionPower, std::clamp(power, 0, LargeFireball::kMaxExplosionPower));
    }

    for (const float fall : {kNaN, kInf, -kInf, kFloatMax, -kFloatMax, -1.0f, 0.0f, 40.0f, 4096.0f}) {
        SCOPED_TRACE(fall);
        Zombie zombie(*world.region);
        zombie.setPos(Vec3(8.5f, GoalWorld::kFeet, 8.5f));
        CompoundTag tag;
        ASSERT_TRUE(zombie.save(tag));
        tag.putFloat("FallDistance", fall);
        Zombie back(*world.region);
        ASSERT_TRUE(back.load(tag));
        // Also rules out NaN, for which this comparison is false. Infinity and kFloatMax must end
        // at or below 4096, negative values at or above 0.
        EXPECT_GE(back.fallDistance, 0.0f);
        EXPECT_LE(back.fallDistance, 4096.0f);
        // NaN fails both comparisons and skips the exact check, so its result only has to lie in
        // the range.
        if (fall >= 0.0f && fall <= 4096.0f) {
            EXPECT_EQ(back.fallDistance, fall) << "a fall a world can give stays";
        }
        back.causeFallDamage(back.fallDistance);

        FallingTile tile(*world.region);
        // The falling tile loads the zombie's record, which carries the fall distance under test.
        ASSERT_TRUE(tile.load(tag));
        tile.hurtEntities = true;
        tile.causeFallDamage(tile.fallDistance);
    }

    for (const int16_t level : {int16_t{32767}, int16_t{-32768}, int16_t{-2}, int16_t{3}, int16_t{10}}) {
        SCOPED_TRACE(level);
        const ItemInstance sword = lootingSword(level);
        const int32_t read = EnchantHelper::getEnchantLevel(kLooting, sword);
        // 32767 is read as 127, -32768 and -2 as 0, while 3 and 10 stay. The template argument is
        // needed because an int16_t and int bounds would not deduce one type.
        EXPECT_EQ(read, std::clamp<int32_t>(level, 0, 127));
        DropRecorder<Zombie> zombie(*world.region);
        zombie.dropDeathLoot(read);
        // Allows two drops plus one for each level, so at most 129 at level 127.
        EXPECT_LE(zombie.drops.size(), 2u + 127u);
    }

    Zombie zombie(*world.region);
    for (const float value : {kNaN, kInf, -kInf}) {
        AttributeInstance& speed = zombie.getAttribute(SharedAttributes::movementSpeed);
        CompoundTag saved;
        saved.putFloat("Base", value);
        saved.putFloat("Current", value);
        // The same live attribute is loaded in each round. No particular replacement is required,
        // only that neither value ends up NaN or infinite.
        speed.load(saved);
        EXPECT_TRUE(std::isfinite(speed.getDefaultValue()));
        EXPECT_TRUE(std::isfinite(speed.getCurrentValue()));
    }
}
