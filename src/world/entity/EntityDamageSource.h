#pragma once

#include "world/entity/EntityTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class Entity;
class Player;

// A death message: its localisation key and the texts put into it.
struct DeathMessage {
    std::string key;
    std::vector<std::string> arguments;
};

// What hurt an entity. Causes used by the world: 10 an explosion, 11 an
// explosion caused by an entity.
//
// Stand-in until damage sources exist: the four kinds the world makes, each
// answering the plain message of its cause.
class EntityDamageSource {
public:
    static constexpr int32_t kCauseExplosion = 10;
    static constexpr int32_t kCauseEntityExplosion = 11;

    explicit EntityDamageSource(int32_t cause) : cause(cause) {}
    virtual ~EntityDamageSource() = default;

    virtual DeathMessage getDeathMessage(const std::string& victimName, Player& victim) const;

    int32_t cause;
};

// Caused by a living attacker.
class EntityDamageByEntitySource : public EntityDamageSource {
public:
    EntityDamageByEntitySource(Entity& attacker, int32_t cause)
        : EntityDamageSource(cause), attacker(&attacker) {}
    Entity* attacker; // not owned
};

// Caused by a projectile or an explosive that `owner` set off.
class EntityDamageByChildEntitySource : public EntityDamageByEntitySource {
public:
    EntityDamageByChildEntitySource(Entity& owner, Entity& child, int32_t cause)
        : EntityDamageByEntitySource(owner, cause), child(&child) {}
    Entity* child; // not owned
};

// Caused by an attacker that is gone; only its type is known.
class RemovedEntityDamageByType : public EntityDamageSource {
public:
    RemovedEntityDamageByType(EntityType type, int32_t cause) : EntityDamageSource(cause), type(type) {}
    EntityType type;
};
