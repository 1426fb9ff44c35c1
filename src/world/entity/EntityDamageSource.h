#pragma once

#include "world/entity/EntityTypes.h"
#include "world/level/TileID.h"

#include <cstdint>
#include <string>
#include <vector>

class Entity;

// A death message: its translation key and the texts that fill it.
struct DeathMessage {
    std::string key;
    std::vector<std::string> arguments;
};

// Where damage came from: a plain cause, or one of the kinds below. Sources
// are small values made on the stack where the damage is dealt and passed by
// reference; nothing keeps them. The entities they name are not owned.
class EntityDamageSource {
public:
    static constexpr int32_t kCauseTile = 1;
    static constexpr int32_t kCauseAttack = 2;
    static constexpr int32_t kCauseProjectile = 3;
    static constexpr int32_t kCauseInWall = 4;
    static constexpr int32_t kCauseFall = 5;
    static constexpr int32_t kCauseInFire = 6;
    static constexpr int32_t kCauseOnFire = 7;
    static constexpr int32_t kCauseLava = 8;
    static constexpr int32_t kCauseDrown = 9;
    static constexpr int32_t kCauseExplosion = 10;
    static constexpr int32_t kCauseEntityExplosion = 11;
    static constexpr int32_t kCauseOutOfWorld = 12;
    // Harm through an attribute: instant damage, poison, a change of health
    // from the host.
    static constexpr int32_t kCauseMagic = 14;
    static constexpr int32_t kCauseWither = 15;
    static constexpr int32_t kCauseStarve = 16;
    static constexpr int32_t kCauseAnvil = 17;

    explicit EntityDamageSource(int32_t cause) : cause(cause) {}
    virtual ~EntityDamageSource() = default;

    virtual bool isEntitySource() const { return false; }
    // The attacker (a projectile's owner); null for none.
    virtual Entity* getEntity() const { return nullptr; }
    virtual bool isChildEntitySource() const { return false; }
    // The projectile; null for none.
    virtual Entity* getDamagingEntity() const { return nullptr; }
    virtual bool isTileSource() const { return false; }
    // The message of a death by this source, for a victim of that name;
    // `victim` may be null. The arguments start with victimName.
    virtual DeathMessage getDeathMessage(const std::string& victimName, const Entity* victim) const;

    int32_t cause;
};

// Dealt by an entity.
class EntityDamageByEntitySource : public EntityDamageSource {
public:
    EntityDamageByEntitySource(int32_t cause, Entity& attacker)
        : EntityDamageSource(cause), attacker(&attacker) {}

    bool isEntitySource() const override { return true; }
    Entity* getEntity() const override { return attacker; }
    // Cause 2: "death.attack.player" or "death.attack.mob"; cause 11:
    // "death.attack.explosion.player"; both naming the attacker.
    DeathMessage getDeathMessage(const std::string& victimName, const Entity* victim) const override;

    // The name a message gives an attacker: a player's own name, else
    // "%entity.<TypeName>.name".
    static std::string attackerName(const Entity& attacker);

    Entity* attacker;
};

// Dealt by a projectile (or an explosive) that `owner` launched.
class EntityDamageByChildEntitySource : public EntityDamageByEntitySource {
public:
    EntityDamageByChildEntitySource(int32_t cause, Entity& owner, Entity& projectile)
        : EntityDamageByEntitySource(cause, owner), projectile(&projectile) {}

    bool isChildEntitySource() const override { return true; }
    Entity* getDamagingEntity() const override { return projectile; }
    // An arrow's hit (cause 3): "death.attack.arrow", naming the owner.
    DeathMessage getDeathMessage(const std::string& victimName, const Entity* victim) const override;

    Entity* projectile;
};

// Dealt by a tile (the cactus).
class EntityDamageByTileSource : public EntityDamageSource {
public:
    EntityDamageByTileSource(int32_t cause, TileID tile) : EntityDamageSource(cause), tile(tile) {}

    bool isTileSource() const override { return true; }
    DeathMessage getDeathMessage(const std::string& victimName, const Entity* victim) const override;

    TileID tile;
};

// Dealt by an attacker that is gone; only its type is known.
class RemovedEntityDamageByType : public EntityDamageSource {
public:
    RemovedEntityDamageByType(int32_t cause, EntityType type) : EntityDamageSource(cause), type(type) {}

    DeathMessage getDeathMessage(const std::string& victimName, const Entity* victim) const override;

    EntityType type;
};
