/*
 * Checks which translation key and which arguments a damage source produces for a death message.
 * Plain sources are tested by cause number, with falls apart because they also depend on the
 * victim. Sources that carry an attacker, a projectile, a tile or the type of an entity that is
 * gone are then compared through their common base class. The last checks ask the sources what
 * kind they are and which entities they hold.
 */
#include "world/entity/EntityDamageSource.h"

#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/entity/projectile/Arrow.h"
#include "world/entity/projectile/Snowball.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(EntityDamageSourceTest, EveryCauseHasItsMessage) {
    ChunkNeighborhood world({.radius = 0});
    TestEntity victim(*world.region);
    struct Case {
        int32_t cause;
        const char* key;
    };
    // Several causes share the generic key, and so do the numbers 0 and 99. Falls are left out
    // because their message needs the victim's fall distance.
    const Case cases[] = {
        {1, "death.attack.generic"},    {2, "death.attack.generic"},     {3, "death.attack.generic"},
        {4, "death.attack.inWall"},     {6, "death.attack.inFire"},      {7, "death.attack.onFire"},
        {8, "death.attack.lava"},       {9, "death.attack.drown"},       {10, "death.attack.explosion"},
        {11, "death.attack.explosion"}, {12, "death.attack.outOfWorld"}, {13, "death.attack.generic"},
        {14, "death.attack.generic"},   {15, "death.attack.wither"},     {16, "death.attack.starve"},
        {17, "death.attack.anvil"},     {0, "death.attack.generic"},     {99, "death.attack.generic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        const DeathMessage message = EntityDamageSource(c.cause).getDeathMessage("Bruno", &victim);
        EXPECT_EQ(message.key, c.key);
        // A source without an attacker passes on just the victim's name, so the translated text
        // must not expect a second argument.
        EXPECT_EQ(message.arguments, std::vector<std::string>{"Bruno"});
    }

    // A fall counts as an accident beyond 5 blocks.
    const EntityDamageSource fall(EntityDamageSource::kCauseFall);
    // Without a victim there is no distance to read, and the plain fall message is used.
    EXPECT_EQ(fall.getDeathMessage("Bruno", nullptr).key, "death.attack.fall");
    // Exactly 5 blocks is still a plain fall; the limit itself does not count as beyond.
    victim.fallDistance = 5.0f;
    EXPECT_EQ(fall.getDeathMessage("Bruno", &victim).key, "death.attack.fall");
    victim.fallDistance = 5.1f;
    EXPECT_EQ(fall.getDeathMessage("Bruno", &victim).key, "death.fell.accident.generic");
}

TEST(EntityDamageSourceTest, AttackersAreNamedByPlayerNameOrByTheirKind) {
    ChunkNeighborhood world({.radius = 0});
    TileSource& region = *world.region;
    TestPlayer tova(world.level, "Tova", 1);
    const std::unique_ptr<Mob> zombie = EntityFactory::createEntity(0x30B20, region, Vec3(), Vec2());
    const std::unique_ptr<Mob> skeleton = EntityFactory::createEntity(0x10B22, region, Vec3(), Vec2());
    Arrow arrow(region);
    Snowball snowball(region);
    struct Case {
        const char* what;
        // Held by reference so that the call reaches the derived class; a copy would be cut down
        // to the base source. The sources therefore have to be declared before the table and
        // outlive it.
        const EntityDamageSource& source;
        DeathMessage expected;
    };
    const EntityDamageByEntitySource punch(2, tova);
    const EntityDamageByEntitySource bite(2, *zombie);
    const EntityDamageByEntitySource blast(11, *zombie);
    // Cause 4 has a message of its own that names no attacker, so the zombie is dropped from the
    // arguments.
    const EntityDamageByEntitySource squeeze(4, *zombie);
    const EntityDamageByChildEntitySource shot(3, *skeleton, arrow);
    // A thrown snowball falls back to the generic message without its thrower, whereas the arrow
    // with the same cause 3 names the shooter.
    const EntityDamageByChildEntitySource thrown(3, tova, snowball);
    // For an explosion the message names the owner, Tova, and not the arrow.
    const EntityDamageByChildEntitySource arrowBlast(11, tova, arrow);
    const EntityDamageByTileSource cactus(1, Tile::cactus->id);
    const EntityDamageByTileSource stone(1, Tile::stone->id);
    // The cactus message needs both the cactus tile and cause 1; with cause 4 the cause decides.
    const EntityDamageByTileSource cactusWall(4, Tile::cactus->id);
    // These keep a type id instead of an entity, which is enough to name the creeper by its kind
    // after it has gone. As with living attackers, the name is used for causes 2 and 11 but not
    // for 8.
    const RemovedEntityDamageByType goneMob(2, 0xB21);
    const RemovedEntityDamageByType goneBomber(11, 0xB21);
    const RemovedEntityDamageByType goneOther(8, 0xB21);
    const Case cases[] = {
        {"a player's punch", punch, {"death.attack.player", {"Bruno", "Tova"}}},
        {"a zombie's bite", bite, {"death.attack.mob", {"Bruno", "%entity.Zombie.name"}}},
        {"an explosion set off", blast, {"death.attack.explosion.player", {"Bruno", "%entity.Zombie.name"}}},
        {"another cause by a mob", squeeze, {"death.attack.inWall", {"Bruno"}}},
        {"a skeleton's arrow", shot, {"death.attack.arrow", {"Bruno", "%entity.Skeleton.name"}}},
        {"a player's snowball", thrown, {"death.attack.generic", {"Bruno"}}},
        {"an arrow's explosion", arrowBlast, {"death.attack.explosion.player", {"Bruno", "Tova"}}},
        {"a cactus", cactus, {"death.attack.cactus", {"Bruno"}}},
        {"another tile", stone, {"death.attack.generic", {"Bruno"}}},
        {"a cactus, another cause", cactusWall, {"death.attack.inWall", {"Bruno"}}},
        {"a creeper gone", goneMob, {"death.attack.mob", {"Bruno", "%entity.Creeper.name"}}},
        {"a creeper gone, its blast",
         goneBomber,
         {"death.attack.explosion.player", {"Bruno", "%entity.Creeper.name"}}},
        {"a creeper gone, lava", goneOther, {"death.attack.lava", {"Bruno"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeathMessage message = c.source.getDeathMessage("Bruno", nullptr);
        EXPECT_EQ(message.key, c.expected.key);
        EXPECT_EQ(message.arguments, c.expected.arguments);
    }

    // The two getters differ for projectiles: getEntity gives the one who shot, getDamagingEntity
    // the arrow that hit.
    EXPECT_EQ(shot.getEntity(), skeleton.get());
    EXPECT_EQ(shot.getDamagingEntity(), &arrow);
    EXPECT_TRUE(shot.isChildEntitySource() && shot.isEntitySource());
    EXPECT_TRUE(cactus.isTileSource());
    // It can name an attacker, yet it is no entity source, and getEntity returns null. Callers
    // have to check before using the pointer.
    EXPECT_FALSE(goneMob.isEntitySource());
    EXPECT_EQ(goneMob.getEntity(), nullptr);
}
