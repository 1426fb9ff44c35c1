#include "world/entity/EntityDamageSource.h"

DeathMessage EntityDamageSource::getDeathMessage(const std::string& victimName, Player&) const {
    const bool explosion = cause == kCauseExplosion || cause == kCauseEntityExplosion;
    return {explosion ? "death.attack.explosion" : "death.attack.generic", {victimName}};
}
