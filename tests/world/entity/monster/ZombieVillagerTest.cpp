/*
 * Follows zombie villagers from spawning through the cure to the villager that takes their place,
 * and through saving and loading. A golden apple given to a weakened one starts a countdown; ticks
 * wear it down, faster when certain tiles are near, and at its end the zombie is removed and a
 * villager of the same profession and age appears. What the mob tells the outside is read from the
 * test world's records of packets and sounds. These records pile up, so a test that repeats a
 * round clears them first.
 */
#include "world/entity/monster/ZombieVillager.h"

#include "nbt/CompoundTag.h"
#include "support/MonsterWorld.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/npc/Villager.h"
#include "world/entity/player/Inventory.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ZombieVillagerTest : public testing::Test {
protected:
    static constexpr float kX = 8.5f;
    static constexpr float kZ = 8.5f;

    ZombieVillager& spawn() { return world.add<ZombieVillager>(Vec3(kX, GoalWorld::kFeet, kZ)); }
    // The player holding `count` golden apples of that aux in its first
    // hot-bar entry.
    TestPlayer& playerWith(int32_t count, int32_t aux = 0) {
        // Counted up before use, so that players of one test differ in name and id: the first is
        // "healer1" with id 21.
        ++players;
        TestPlayer& player = world.addPlayer(Vec3(kX + 1.0f, GoalWorld::kFeet, kZ),
                                             "healer" + std::to_string(players), 20 + players);
        ItemInstance apples(ZombieVillager::kGoldenApple, count, aux);
        // The stack goes into a slot beyond the hot-bar links, and hot-bar entry 0 is then linked
        // to it. The item has to be there before the link is made.
        player.inventory.setItem(Inventory::kLinkCount + 20, &apples);
        EXPECT_TRUE(player.inventory.linkSlot(0, Inventory::kLinkCount + 20));
        player.inventory.selectedSlot = 0;
        return player;
    }
    static int32_t held(Player& player) {
        const ItemInstance* stack = player.getSelectedItem();
        // An emptied slot may show as no stack or as a null stack; both count as 0.
        return stack == nullptr || stack->isNull() ? 0 : stack->count;
    }
    // Effect 18 is the weakness that the cure asks for, given here for 1200 ticks, one minute.
    void weaken(ZombieVillager& zombie) { zombie.addEffect(ActiveMobEffect(18, 1200)); }
    // Picks the reports of a cure out of all telemetry, by type and by value 3. The pointers lead
    // into the sender's record, so they must not be used once that is cleared.
    std::vector<const TelemetryEventPacket*> cures() const {
        std::vector<const TelemetryEventPacket*> out;
        for (const auto* sent : world.sender.of<TelemetryEventPacket>()) {
            const auto* packet = sent->as<TelemetryEventPacket>();
            if (packet->type == TelemetryEventPacket::kMobInteraction && packet->value == 3) {
                out.push_back(packet);
            }
        }
        return out;
    }

    MonsterWorld world;
    uint64_t players = 0;
};

} // namespace

TEST_F(ZombieVillagerTest, OnlyAPlainGoldenAppleCuresAWeakenedZombieVillager) {
    world.level.difficulty = 3;
    ZombieVillager& zombie = spawn();
    // Two apples, so that one is left at the end and the last refusal is due to the missing
    // weakness, not to an empty hand.
    TestPlayer& player = playerWith(2);
    EXPECT_FALSE(zombie.interactWith(player)) << "not weakened";
    EXPECT_EQ(held(player), 2);

    weaken(zombie);
    TestPlayer& enchanted = playerWith(1, 1);
    EXPECT_FALSE(zombie.interactWith(enchanted)) << "an enchanted apple";
    EXPECT_EQ(held(enchanted), 1);

    EXPECT_TRUE(zombie.interactWith(player));
    EXPECT_EQ(held(player), 1);
    EXPECT_TRUE(zombie.isConverting());
    // The countdown is drawn from 2400 values starting at 3600: three minutes to just under five.
    EXPECT_GE(zombie.conversionTime, 3600);
    EXPECT_LE(zombie.conversionTime, 5999);
    EXPECT_FALSE(zombie.hasEffect(18));
    ASSERT_TRUE(zombie.hasEffect(5));
    // The amplifier is the difficulty less one: 3 gives 2 here, and 1 gives 0 in the next test.
    EXPECT_EQ(zombie.getEffect(5)->amplifier, 2) << "hard";
    EXPECT_EQ(zombie.getEffect(5)->duration, zombie.conversionTime);
    const std::vector<const TelemetryEventPacket*> reports = cures();
    // Exactly one report, so the refused attempts before it have sent none.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]->id, player.uniqueId);
    EXPECT_EQ(reports[0]->mobId, zombie.uniqueId);
    bool event = false;
    for (const auto* sent : world.sender.of<EntityEventPacket>()) {
        // Other entity events may be in the record, so a single match among them is enough.
        event |= sent->as<EntityEventPacket>()->event == ZombieVillager::kEventCureStarted;
    }
    EXPECT_TRUE(event);

    EXPECT_FALSE(zombie.interactWith(player)) << "no weakness any more";
    EXPECT_EQ(held(player), 1);
}

TEST_F(ZombieVillagerTest, TheLastAppleLeavesTheSlotAndCreativePlayersKeepTheirs) {
    world.level.difficulty = 1;
    ZombieVillager& zombie = spawn();
    weaken(zombie);
    TestPlayer& player = playerWith(1);
    EXPECT_TRUE(zombie.interactWith(player));
    EXPECT_EQ(held(player), 0) << "the slot is emptied";
    EXPECT_EQ(zombie.getEffect(5)->amplifier, 0) << "easy";

    ZombieVillager& other = spawn();
    weaken(other);
    TestPlayer& creative = playerWith(1);
    // An instabuild player does not use up the apple, yet the cure starts all the same.
    creative.abilities.instabuild = true;
    EXPECT_TRUE(other.interactWith(creative));
    EXPECT_EQ(held(creative), 1);
    EXPECT_TRUE(other.isConverting());
}

TEST_F(ZombieVillagerTest, TheCureEndsWithAVillagerOfTheProfession) {
    struct Case {
        const char* name;
        bool baby;
    };
    for (const Case& c : {Case{"adult", false}, Case{"baby", true}}) {
        SCOPED_TRACE(c.name);
        // Drops the packets of the row before, whose cure event would otherwise satisfy the check
        // at the end of this one.
        world.sender.sent.clear();
        ZombieVillager& zombie = spawn();
        zombie.setProfession(3);
        zombie.setBaby(c.baby);
        // Two ticks are left: the first brings the count to 1 and the zombie stays, the second
        // brings it to 0 and ends the cure.
        zombie.startConverting(2);
        zombie.tick();
        EXPECT_FALSE(zombie.removed);
        // A draw of 0.01 or more makes the coming tick an ordinary one that takes off 1.
        zombie.random = Random(MonsterWorld::seedWhere([](Random& r) { return r.nextFloat() >= 0.01f; }));
        zombie.tick();
        // Removal must not destroy the object during the tick, because its box and position are
        // read below.
        EXPECT_TRUE(zombie.removed);

        const std::vector<Entity*> villagers =
            world.region->getEntitiesOfType(Villager::kType, zombie.bb.grow(Vec3(1, 1, 1)), nullptr);
        ASSERT_FALSE(villagers.empty());
        auto* villager = dynamic_cast<Villager*>(villagers.back());
        ASSERT_NE(villager, nullptr);
        EXPECT_EQ(villager->getProfession(), 3);
        EXPECT_EQ(villager->isBaby(), c.baby);
        if (c.baby) {
            // A baby starts at a negative age and is grown at 0, so it has all 24000 ticks ahead
            // of it.
            EXPECT_EQ(villager->getAge(), -24000);
        }
        ASSERT_TRUE(villager->hasEffect(9));
        EXPECT_EQ(villager->getEffect(9)->duration, 200);
        EXPECT_LT(villager->pos.distanceTo(zombie.pos), 0.5f) << "in its place";
        bool cured = false;
        for (const auto* sent : world.sender.of<LevelEventPacket>()) {
            cured |= sent->as<LevelEventPacket>()->eventId == 1017;
        }
        EXPECT_TRUE(cured);
        // Taken away so that the next row's search of the same place cannot find this villager.
        villager->remove();
    }
}

TEST_F(ZombieVillagerTest, IronBarsAndBedsHurryTheCureNowAndThen) {
    ZombieVillager& zombie = spawn();
    const uint32_t luckySeed = MonsterWorld::seedWhere([](Random& r) { return r.nextFloat() < 0.01f; });
    zombie.random = Random(luckySeed);
    EXPECT_EQ(zombie.getConversionProgress(), 1) << "nothing near";

    world.fill({5, 64, 5}, {9, 64, 9}, FullTile(101, 0)); // 25 iron bars within reach
    int32_t most = 0;
    int32_t quick = 0;
    // About one seed in a hundred is lucky, so forty turn up after some 4000 seeds, and the upper
    // bound only stops a search that goes wrong. The probe looks at the first draw on a generator
    // of its own, leaving the zombie's untouched.
    for (uint32_t seed = 1; seed < 20000 && quick < 40; ++seed) {
        Random probe(seed);
        if (probe.nextFloat() >= 0.01f) {
            continue;
        }
        zombie.random = Random(seed);
        const int32_t progress = zombie.getConversionProgress();
        most = std::max(most, progress);
        // One for the tick itself and one for each tile that helps: 1 + 14 = 15, although 25 bars
        // lie within reach.
        EXPECT_LE(progress, 15) << "at most 14 tiles count";
        ++quick;
    }
    // Tiles help only by chance, so the best of the forty rolls is judged: above 3 means that at
    // least three bars helped at once.
    EXPECT_GT(most, 3);
    // The bars are still in place, so this shows that without the lucky draw they do not matter.
    zombie.random = Random(MonsterWorld::seedWhere([](Random& r) { return r.nextFloat() >= 0.01f; }));
    EXPECT_EQ(zombie.getConversionProgress(), 1) << "ninety-nine ticks in a hundred";
}

TEST_F(ZombieVillagerTest, TheProfessionIsSavedAndTheCureIsNot) {
    ZombieVillager& zombie = spawn();
    EXPECT_EQ(zombie.getTexture(), "mob/zombie_villager/zombie_farmer.png");
    zombie.setProfession(2);
    EXPECT_EQ(zombie.getTexture(), "mob/zombie_villager/zombie_priest.png");
    // Started before saving, so that a countdown written to the tag would show up in the loaded
    // zombie.
    zombie.startConverting(4000);
    CompoundTag tag;
    ASSERT_TRUE(zombie.save(tag));
    EXPECT_EQ(tag.getInt("Profession"), 2);
    std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&tag, *world.region);
    auto* back = dynamic_cast<ZombieVillager*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getProfession(), 2);
    EXPECT_FALSE(back->isConverting());
    EXPECT_EQ(back->conversionTime, 0);
    EXPECT_TRUE(back->hasEffect(5)) << "the strength stays with the effects";

    CompoundTag odd;
    // An unknown profession is kept as it is, and only the texture falls back to the farmer's.
    odd.putInt("Profession", 7);
    ZombieVillager strange(*world.region);
    strange.readAdditionalSaveData(odd);
    EXPECT_EQ(strange.getProfession(), 7);
    EXPECT_EQ(strange.getTexture(), "mob/zombie_villager/zombie_farmer.png");
    CompoundTag wrong;
    // The zombie still holds 7, so reading 0 afterwards shows that a key of the wrong type resets
    // the profession and does not leave the old one.
    wrong.putByte("Profession", 3);
    strange.readAdditionalSaveData(wrong);
    EXPECT_EQ(strange.getProfession(), 0) << "only an int counts";
}

TEST_F(ZombieVillagerTest, ASpawnedZombieVillagerHasAProfessionAndNoEquipment) {
    // Hard is where plain zombies get weapons most often, so empty hands here mean more than on an
    // easier setting.
    world.level.difficulty = 3;
    world.level.levelData.time = 200000;
    std::vector<int32_t> seen(5, 0);
    for (int32_t i = 0; i < 200; ++i) {
        std::unique_ptr<Mob> made =
            EntityFactory::createEntity(ZombieVillager::kType, *world.region, Vec3(kX, 64.0f, kZ), Vec2());
        auto* zombie = dynamic_cast<ZombieVillager*>(made.get());
        ASSERT_NE(zombie, nullptr);
        zombie->random = Random(static_cast<uint32_t>(i + 1));
        zombie->finalizeSpawn();
        // These two checks stop the test before a profession outside 0 to 4 could index past the
        // end of `seen`.
        ASSERT_GE(zombie->getProfession(), 0);
        ASSERT_LE(zombie->getProfession(), 4);
        ++seen[static_cast<size_t>(zombie->getProfession())];
        EXPECT_EQ(zombie->getCarriedItem(), nullptr);
        EXPECT_EQ(zombie->getArmorCount(), 0);
        EXPECT_EQ(zombie->riding, nullptr);
        // A failed EXPECT lets the test go on, so a zombie that did mount would still get off
        // before its pointer frees it.
        zombie->stopRiding(false);
    }
    for (const int32_t n : seen) {
        // Two hundred spawns over five professions give about 40 each, so more than 10 is a loose
        // bound that still catches one hardly ever chosen.
        EXPECT_GT(n, 10);
    }
}

TEST_F(ZombieVillagerTest, TheCureEventPlaysTheRemedy) {
    ZombieVillager& zombie = spawn();
    // This is the receiving end of the event that a started cure sends, called directly without a
    // packet.
    zombie.handleEntityEvent(ZombieVillager::kEventCureStarted);
    // Comparing the whole list demands exactly one sound, which also makes sounds[0] valid below.
    ASSERT_EQ(world.effects.soundNames(), std::vector<std::string>{"mob.zombie.remedy"});
    // Volume and pitch are given as ranges here, so the test does not depend on a seed.
    EXPECT_GE(world.effects.sounds[0].volume, 1.0f);
    EXPECT_LE(world.effects.sounds[0].pitch, 1.0f);
    EXPECT_GE(world.effects.sounds[0].pitch, 0.3f);
}
