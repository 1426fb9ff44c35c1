/*
 * Drives a creeper through its fuse, its ignition, its blast and its save data, and compares what
 * it leaves in the world's recorders with fixed numbers. The fixture owns the world, and the
 * creepers and the player live in it, so the tests hold plain references and pointers to them.
 * Sounds land in `world.effects`, packets in `sender` and telemetry in a static log; a test that
 * looks at more than one case has to clear or tell apart what the earlier case left. Most fuse
 * tests force the swell direction before each tick, while one leaves the choice to the creeper's
 * goals.
 */
#include "world/entity/monster/Creeper.h"

#include "nbt/CompoundTag.h"
#include "nbt/IntTag.h"
#include "support/GoalWorld.h"
#include "support/ItemTestEnvironment.h"
#include "support/RecordingPacketSender.h"
#include "support/TelemetryLog.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/LightningBolt.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Inventory.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/Item.h"
#include "world/level/net/LevelPackets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A creeper on the stone floor of a goal world, a local player far out of
// its reach and the level's packets kept.
class CreeperTest : public testing::Test {
protected:
    void SetUp() override {
        // Items come first because the tests read pointers such as `Item::sulphur` and
        // `Item::flintAndSteel` directly.
        ItemTestEnvironment::registerItems();
        world.level.packetSender = &sender;
        // This log is static and outlives a fixture. Without the clear, the client test, which
        // expects an empty log, would see events left by an earlier test.
        TelemetryEvents::localLog().clear();
        auto made = TestPlayer::make(world.level, "bruno", 7, true);
        made->region = world.region.get();
        // The height offset is added to the feet's height, so a player set this way stands on the
        // floor instead of being sunk into it.
        made->setPos(Vec3(28.5f, GoalWorld::kFeet + made->heightOffset, 28.5f));
        // The level takes ownership here and `made` is empty afterwards, so the pointer has to
        // come from the reference that `addPlayer` returns.
        player = &static_cast<TestPlayer&>(world.level.addPlayer(std::move(made)));
    }

    // One tick with the fuse driven one way (0 leaves the goals' choice).
    void tickSwelling(Creeper& creeper, int32_t direction) {
        // The direction is written before the tick, so it takes effect in that same tick: the
        // first call with 1 takes a fresh creeper's swell from 0 to 1.
        if (direction != 0) {
            creeper.setSwellDir(direction);
        }
        creeper.tick();
    }
    // Reads the swell from the entity data, a signed byte there, so the tests see the stored value
    // and not a blend between two ticks.
    int32_t swell(const Creeper& creeper) const { return creeper.entityData.getByte(Creeper::kDataSwell); }
    int32_t countSounds(const std::string& name) const {
        const std::vector<std::string> names = world.effects.soundNames();
        return static_cast<int32_t>(std::count(names.begin(), names.end(), name));
    }
    // Searches every chunk, as a drop may lie in another chunk than the creeper that caused it.
    // Removed items are skipped because an entity can be marked removed while its chunk still
    // lists it. The pointers are borrowed from the chunks.
    std::vector<ItemEntity*> drops(int32_t itemId) {
        std::vector<ItemEntity*> found;
        for (auto& [pos, chunk] : world.chunks->chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                auto* item = dynamic_cast<ItemEntity*>(entity.get());
                if (item != nullptr && !item->removed && item->item.getId() == itemId) {
                    found.push_back(item);
                }
            }
        }
        return found;
    }
    // Puts the stack into an inventory slot behind the links, points link 0 at that slot and
    // selects link 0; the selected item is found through this link. A second call overwrites the
    // same slot, so a test can swap the held item. The final ASSERT leaves only this helper when
    // it fails, not the test that called it.
    void hold(const ItemInstance& stack) {
        // `setItem` is given a pointer to a stack that isn't const, so the caller's const stack is
        // copied first.
        ItemInstance copy = stack;
        player->inventory.setItem(Inventory::kLinkCount + 3, &copy);
        player->inventory.linkSlot(0, Inventory::kLinkCount + 3);
        player->inventory.selectedSlot = 0;
        ASSERT_NE(player->getSelectedItem(), nullptr);
    }

    GoalWorld world;
    RecordingPacketSender sender;
    TestPlayer* player = nullptr;
};

} // namespace

TEST_F(CreeperTest, ConstructionSettingsAndGoals) {
    Creeper& creeper = world.add<Creeper>(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    EXPECT_EQ(creeper.getEntityTypeId(), 0xB21);
    EXPECT_EQ(creeper.rendererId, 22);
    EXPECT_EQ(creeper.getTexture(), "mob/creeper.png");
    EXPECT_FLOAT_EQ(creeper.walkAnimScale, 1.8f);
    EXPECT_FLOAT_EQ(creeper.getMaxHealth(), 20.0f);
    EXPECT_FLOAT_EQ(creeper.getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.2f);
    // A new creeper already points toward shrinking, so its fuse stays unlit until something turns
    // the direction to 1.
    EXPECT_EQ(creeper.getSwellDir(), -1);
    // The loop relies on the data ids from swell to ignited being consecutive. The id is printed
    // as an int because a `uint8_t` would come out as a character.
    for (uint8_t id = Creeper::kDataSwell; id <= Creeper::kDataIgnited; ++id) {
        EXPECT_EQ(creeper.entityData.getByte(id), 0) << int(id);
    }
    EXPECT_EQ(std::string(creeper.getHurtSound()), "mob.creeper");
    EXPECT_EQ(std::string(creeper.getDeathSound()), "mob.creeperdeath");
    EXPECT_EQ(creeper.getAmbientSound(), nullptr);
    EXPECT_EQ(creeper.getDeathLoot(), Item::sulphur->id);

    // Turns a goal list into pairs of priority and debug word, so one comparison covers which
    // goals exist, their priorities and their order.
    const auto words = [](const PrioritizedGoalList& list) {
        std::vector<std::pair<int32_t, std::string>> out;
        for (const PrioritizedGoalList::Entry& entry : list.getEntries()) {
            std::string word;
            entry.goal->appendDebugInfo(word);
            out.emplace_back(entry.priority, word);
        }
        return out;
    };
    using Row = std::pair<int32_t, std::string>;
    // Two goals share priority 6, so this comparison also pins the order between them.
    EXPECT_EQ(words(*creeper.goalSelector), (std::vector<Row>{{1, "Float"},
                                                              {2, "Swell"},
                                                              {3, "AvoidMobType"},
                                                              {4, "MeleeAttack"},
                                                              {5, "RandomStroll"},
                                                              {6, "LookAtPlayer"},
                                                              {6, "RandomLookAround"}}));
    EXPECT_EQ(words(*creeper.targetSelector),
              (std::vector<Row>{{1, "NearestAttackableTarget"}, {2, "HurtByTarget"}}));
}

// Each tick adds 1 to the swell, and the tick that would make it 30 explodes instead. That is why
// the count of ticks ends at 30 while the stored swell stays at 29. Being powered doubles the
// blast from 2.4 to 4.8 and leaves the fuse's length alone.
TEST_F(CreeperTest, FuseBurns30TicksThenExplodesByPower) {
    struct Case {
        bool powered;
        float radius;
    };
    for (const Case c : {Case{false, 2.4f}, Case{true, 4.8f}}) {
        SCOPED_TRACE(c.powered ? "powered" : "plain");
        // Both recorders are emptied for each case, otherwise the powered case would count the
        // plain one's fuse sound and blast as well.
        sender.sent.clear();
        world.effects.clear();
        Creeper& creeper = world.add<Creeper>(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
        creeper.entityData.set<int8_t>(Creeper::kDataPowered, c.powered ? 1 : 0);
        int32_t ticks = 0;
        // Holds the position from before the latest tick. When the loop ends it is where the
        // creeper stood as the last tick began, which is where the blast packet must place the
        // explosion.
        Vec3 at = creeper.pos;
        // The bound of 40 ends the loop if the creeper fails to explode; the check for 30 below
        // then reports it.
        while (!creeper.removed && ticks < 40) {
            at = creeper.pos;
            tickSwelling(creeper, 1);
            ++ticks;
            if (!creeper.removed) {
                EXPECT_EQ(swell(creeper), ticks);
            }
        }
        EXPECT_EQ(ticks, 30);
        EXPECT_EQ(swell(creeper), 29) << "the swell is left as it was";
        // An ASSERT, since the iterator found below is dereferenced and must not be the end of the
        // list.
        ASSERT_EQ(countSounds("random.fuse"), 1);
        const auto fuse =
            std::find_if(world.effects.sounds.begin(), world.effects.sounds.end(),
                         [](const EffectsListener::Sound& s) { return s.name == "random.fuse"; });
        EXPECT_FLOAT_EQ(fuse->pitch, 0.5f);
        const auto blasts = sender.of<ExplodePacket>();
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_FLOAT_EQ(blasts[0]->as<ExplodePacket>()->power, c.radius);
        EXPECT_EQ(blasts[0]->as<ExplodePacket>()->pos, at);
        // The blast broke the floor: put it back for the next case.
        world.fill({-16, GoalWorld::kFloor, -16}, {31, GoalWorld::kFloor, 31}, FullTile(Tile::stone->id, 0));
    }
}

TEST_F(CreeperTest, ShrinksStepByStepAndResumesWithoutASecondFuseSound) {
    Creeper& creeper = world.add<Creeper>(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    // 29 ticks are one short of the blast, the highest swell a living creeper reaches here.
    for (int32_t i = 0; i < 29; ++i) {
        tickSwelling(creeper, 1);
    }
    ASSERT_EQ(swell(creeper), 29);
    // The swell is divided by 28, not 30, so the result goes slightly above 1 just before the
    // blast: 29 / 28 is about 1.036. Code that uses this value can't take 1 as its upper limit.
    EXPECT_FLOAT_EQ(creeper.getSwelling(1.0f), 29.0f / 28.0f);
    // Two ticks down take 29 to 27, and the tick up that follows gives 28. A change of direction
    // moves the swell by single steps and doesn't reset it.
    tickSwelling(creeper, -1);
    tickSwelling(creeper, -1);
    EXPECT_EQ(swell(creeper), 27);
    tickSwelling(creeper, 1);
    EXPECT_EQ(swell(creeper), 28);
    // The last tick went from 27 to 28, so halfway through it the blended swell is 27.5.
    EXPECT_FLOAT_EQ(creeper.getSwelling(0.5f), 27.5f / 28.0f) << "between the old swell and the swell";
    // Still one sound: turning back up at 27 doesn't replay it, as the fuse had not gone back to
    // 0.
    EXPECT_EQ(countSounds("random.fuse"), 1);
    // 28 ticks are enough to reach 0; the other 12 show that the swell stops there.
    for (int32_t i = 0; i < 40; ++i) {
        tickSwelling(creeper, -1);
    }
    EXPECT_EQ(swell(creeper), 0) << "never below 0";
    EXPECT_FALSE(creeper.removed);
}

// Uses the bare `tick`, so nothing but the creeper's own goals can set the direction. The player
// is moved to 2 tiles away along x. The 45 ticks leave 15 beyond the fuse's 30 for the goals to
// notice the player and start.
TEST_F(CreeperTest, NearPlayerLightsTheFuseThroughTheGoals) {
    Creeper& creeper = world.add<Creeper>(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    player->setPos(Vec3(2.5f, GoalWorld::kFeet + player->heightOffset, 0.5f));
    for (int32_t i = 0; i < 45 && !creeper.removed; ++i) {
        creeper.tick();
    }
    EXPECT_TRUE(creeper.removed) << "a player within 3 lights the fuse";
    EXPECT_EQ(countSounds("random.fuse"), 1);
}

TEST_F(CreeperTest, FlintAndSteelIgnitesForGoodWearsAndReports) {
    Creeper& creeper = world.add<Creeper>(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    EXPECT_FALSE(creeper.canInteractWith(*player)) << "empty hands";
    EXPECT_FALSE(creeper.interactWith(*player));
    hold(ItemInstance(*Item::sulphur, 1, 0));
    EXPECT_FALSE(creeper.canInteractWith(*player));
    // The text is asked for while the player holds sulphur, which can't ignite the creeper, so it
    // doesn't depend on the interaction being possible.
    EXPECT_EQ(creeper.getInteractText(*player), "action.interact.creeper");

    hold(ItemInstance(*Item::flintAndSteel, 1, 0));
    EXPECT_TRUE(creeper.canInteractWith(*player));
    EXPECT_TRUE(creeper.interactWith(*player));
    EXPECT_TRUE(creeper.isIgnited());
    EXPECT_TRUE(player->swinging);
    // A fresh flint and steel has aux value 0, and this value counts its wear.
    EXPECT_EQ(player->getSelectedItem()->getAuxValue(), 1) << "worn by one";
    ASSERT_EQ(countSounds("fire.ignite"), 1);
    // The events are read after a flush of the player's log. The ASSERT that follows protects
    // `back()`, which may not be called on an empty list.
    TelemetryLog::flush(*player);
    ASSERT_FALSE(TelemetryEvents::localLog().empty());
    const TelemetryEvents::Event& event = TelemetryEvents::localLog().back();
    EXPECT_EQ(event.name, "MobInteracted");
    EXPECT_EQ(event.properties["MobType"].asInt(), 0xB21);
    EXPECT_EQ(event.properties["InteractionType"].asUInt(), 9u);

    int32_t ticks = 0;
    while (!creeper.removed && ticks < 40) {
        tickSwelling(creeper, -1); // the goal's -1 is overridden
        ++ticks;
    }
    // Ignition burns for the same 30 ticks as a fuse driven by hand; it changes who decides the
    // direction, not the speed.
    EXPECT_EQ(ticks, 30);
}

TEST_F(CreeperTest, OnAClientFlintAndSteelOnlySoundsAndSwings) {
    Creeper& creeper = world.add<Creeper>(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    hold(ItemInstance(*Item::flintAndSteel, 1, 0));
    // The level is a client just for the interaction and is then switched back. On the host the
    // same call returns true, wears the item and reports an event; here it returns false, and the
    // ignited flag, the wear and the log stay untouched.
    world.level.isClient = true;
    EXPECT_FALSE(creeper.interactWith(*player));
    world.level.isClient = false;
    EXPECT_FALSE(creeper.isIgnited());
    EXPECT_EQ(player->getSelectedItem()->getAuxValue(), 0);
    EXPECT_EQ(countSounds("fire.ignite"), 1);
    EXPECT_TRUE(player->swinging);
    TelemetryLog::flush(*player);
    EXPECT_TRUE(TelemetryEvents::localLog().empty());
}

TEST_F(CreeperTest, LightningPowersWithoutBurning) {
    Creeper& creeper = world.add<Creeper>(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    // The bolt is a local object that never joins the level, so whatever happens to the creeper
    // comes from this one `thunderHit` call.
    LightningBolt bolt(*world.region);
    creeper.thunderHit(bolt);
    EXPECT_TRUE(creeper.isPowered());
    EXPECT_EQ(creeper.fireTicks, 0);
    EXPECT_FLOAT_EQ(creeper.getHealth(), 20.0f);
}

// The plain case has to run first. `drops` looks through the whole world, so a head left by the
// powered case would be found in the plain one too. The cases stand 20 tiles apart, and in each
// the victim is 1 tile beside the bomber.
TEST_F(CreeperTest, OnlyAPoweredCreepersBlastDropsAHead) {
    // Each case far from the other's remains, which stay listed until a
    // level tick.
    for (const bool powered : {false, true}) {
        SCOPED_TRACE(powered ? "powered" : "plain");
        const float x = powered ? 20.5f : 0.5f;
        Creeper& bomber = world.add<Creeper>(Vec3(x, GoalWorld::kFeet, 0.5f));
        Creeper& victim = world.add<Creeper>(Vec3(x + 1.0f, GoalWorld::kFeet, 0.5f));
        bomber.entityData.set<int8_t>(Creeper::kDataPowered, powered ? 1 : 0);
        // Called directly, which skips the 30 ticks of fuse.
        bomber._explode();
        EXPECT_TRUE(bomber.removed);
        EXPECT_LT(victim.getHealth(), 1.0f);
        const std::vector<ItemEntity*> heads = drops(Item::skull->id);
        if (powered) {
            ASSERT_EQ(heads.size(), 1u);
            EXPECT_EQ(heads[0]->item.count, 1);
            EXPECT_EQ(heads[0]->item.getAuxValue(), 4);
            // The head appears one tile above the victim's position. The victim can still be read
            // after its death because it remains listed in its chunk.
            EXPECT_FLOAT_EQ(heads[0]->pos.y - victim.pos.y, 1.0f);
        } else {
            EXPECT_TRUE(heads.empty());
        }
    }
}

TEST_F(CreeperTest, SavesOnlyThePoweredFlag) {
    Creeper& creeper = world.add<Creeper>(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    LightningBolt bolt(*world.region);
    creeper.thunderHit(bolt);
    // The creeper is given an ignited flag and a swell of 1 besides its power, so that the checks
    // after loading show these two are really dropped and weren't just at their defaults.
    creeper.entityData.set<int8_t>(Creeper::kDataIgnited, 1);
    tickSwelling(creeper, 1);
    CompoundTag tag;
    ASSERT_TRUE(creeper.save(tag));
    EXPECT_EQ(tag.getByte("IsPowered"), 1);

    struct Case {
        const char* name;
        std::function<void(CompoundTag&)> edit;
        bool powered;
    };
    // The flag has to be stored as a byte: an int of 1 counts as missing and loads as false. Among
    // bytes, 0 is false and another value such as 7 is true.
    const Case cases[] = {
        {"as saved", [](CompoundTag&) {}, true},
        {"missing", [](CompoundTag& t) { t.remove("IsPowered"); }, false},
        {"not a byte", [](CompoundTag& t) { t.putInt("IsPowered", 1); }, false},
        {"zero", [](CompoundTag& t) { t.putByte("IsPowered", 0); }, false},
        {"any other byte", [](CompoundTag& t) { t.putByte("IsPowered", 7); }, true},
    };
    for (const Case& c : cases) {
        CompoundTag copy;
        // Every case saves afresh because `edit` changes the tag it is given.
        ASSERT_TRUE(creeper.save(copy));
        c.edit(copy);
        const std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&copy, *world.region);
        // Casting a null pointer gives null, so the single ASSERT below covers both a failed load
        // and an entity of another type.
        auto* back = dynamic_cast<Creeper*>(loaded.get());
        ASSERT_NE(back, nullptr) << c.name;
        EXPECT_EQ(back->isPowered(), c.powered) << c.name;
        EXPECT_FALSE(back->isIgnited()) << c.name;
        EXPECT_EQ(swell(*back), 0) << c.name << ": reloads calm";
        EXPECT_EQ(back->getSwellDir(), -1) << c.name;
    }
}
