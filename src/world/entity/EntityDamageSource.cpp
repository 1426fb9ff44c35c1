/*
 * Turns the cause of a death into a translation key and the texts that fill it. Each override
 * first takes the causes it can say more about, then hands the rest to its parent class, so a call
 * climbs until the base looks the cause up in one switch. The victim's name is the first argument
 * of every message.
 */
#include "world/entity/EntityDamageSource.h"

#include "world/entity/Entity.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/player/Player.h"
#include "world/level/tile/Tile.h"

namespace {

// Wraps the factory's key for use as an argument: a zombie gives "%entity.Zombie.name".
std::string _typeName(EntityType type) {
    return "%" + EntityFactory::getEntityNameKey(type) + ".name";
}

const char* _causeKey(int32_t cause, const Entity* victim) {
    switch (cause) {
    case EntityDamageSource::kCauseInWall: return "death.attack.inWall";
    case EntityDamageSource::kCauseFall:
        // The limit is exclusive: a fallDistance of 5.0 still gives "death.attack.fall", 5.5 the
        // other key. A null victim counts as a short fall.
        return victim != nullptr && victim->fallDistance > 5.0f ? "death.fell.accident.generic"
                                                                : "death.attack.fall";
    case EntityDamageSource::kCauseInFire: return "death.attack.inFire";
    case EntityDamageSource::kCauseOnFire: return "death.attack.onFire";
    case EntityDamageSource::kCauseLava: return "death.attack.lava";
    case EntityDamageSource::kCauseDrown: return "death.attack.drown";
    case EntityDamageSource::kCauseExplosion:
    case EntityDamageSource::kCauseEntityExplosion: return "death.attack.explosion";
    case EntityDamageSource::kCauseOutOfWorld: return "death.attack.outOfWorld";
    case EntityDamageSource::kCauseWither: return "death.attack.wither";
    case EntityDamageSource::kCauseStarve: return "death.attack.starve";
    case EntityDamageSource::kCauseAnvil: return "death.attack.anvil";
    // Tile, attack, projectile and magic causes have no case, so they end here when no override
    // claimed them.
    default: return "death.attack.generic";
    }
}

} // namespace

DeathMessage EntityDamageSource::getDeathMessage(const std::string& victimName, const Entity* victim) const {
    return {_causeKey(cause, victim), {victimName}};
}

std::string EntityDamageByEntitySource::attackerName(const Entity& attacker) {
    if (attacker.getEntityTypeId() == kEntityTypePlayer) {
        // An entity that reports the player type without being a Player falls through to its type
        // name.
        if (const auto* player = dynamic_cast<const Player*>(&attacker)) {
            return player->name;
        }
    }
    return _typeName(attacker.getEntityTypeId());
}

DeathMessage EntityDamageByEntitySource::getDeathMessage(const std::string& victimName,
                                                         const Entity* victim) const {
    if (attacker != nullptr && cause == kCauseAttack) {
        const bool byPlayer = attacker->getEntityTypeId() == kEntityTypePlayer;
        return {byPlayer ? "death.attack.player" : "death.attack.mob", {victimName, attackerName(*attacker)}};
    }
    if (attacker != nullptr && cause == kCauseEntityExplosion) {
        return {"death.attack.explosion.player", {victimName, attackerName(*attacker)}};
    }
    return EntityDamageSource::getDeathMessage(victimName, victim);
}

DeathMessage EntityDamageByChildEntitySource::getDeathMessage(const std::string& victimName,
                                                              const Entity* victim) const {
    // Other projectiles pass through both parents and end as "death.attack.generic". Cause 11 is
    // taken by the direct parent, which names the owner, not the projectile.
    if (cause == kCauseProjectile && attacker != nullptr && projectile != nullptr &&
        projectile->getEntityTypeId() == kEntityTypeArrow) {
        return {"death.attack.arrow", {victimName, attackerName(*attacker)}};
    }
    return EntityDamageByEntitySource::getDeathMessage(victimName, victim);
}

DeathMessage EntityDamageByTileSource::getDeathMessage(const std::string& victimName,
                                                       const Entity* victim) const {
    // The null test guards the read of the id. Any other tile gets the generic message.
    if (cause == kCauseTile && Tile::cactus != nullptr && tile == Tile::cactus->id) {
        return {"death.attack.cactus", {victimName}};
    }
    return EntityDamageSource::getDeathMessage(victimName, victim);
}

DeathMessage RemovedEntityDamageByType::getDeathMessage(const std::string& victimName,
                                                        const Entity* victim) const {
    // With no entity left to ask for a name, even a player type gets the mob key and its type
    // name.
    if (cause == kCauseAttack) {
        return {"death.attack.mob", {victimName, _typeName(type)}};
    }
    if (cause == kCauseEntityExplosion) {
        return {"death.attack.explosion.player", {victimName, _typeName(type)}};
    }
    return EntityDamageSource::getDeathMessage(victimName, victim);
}
