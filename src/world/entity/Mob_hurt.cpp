// How a mob takes damage and dies: the invulnerability window, armour and
// resistance with their carried remainder, absorption, knockback, the
// damage of the surroundings, the death with its drops, and the events
// that clients replay.

#include "world/entity/Mob.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "Core/Math/TilePos.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/item/ExperienceOrb.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// Takes a hit from its source to lost health, knockback and death. hurt scales the damage by
// enchantments and applies the invulnerability window, actuallyHurt lowers absorption and health,
// and only then does hurtCore restart the window, push the mob and call die if no health is left.
// The two share lastHurt and invulnerableTime, so their order matters. Fire, falls and the void
// enter through hurt as well. On clients hurt and hurtCore do nothing; handleEntityEvent replays
// there what the server broadcasts.
constexpr int32_t kKnockbackEnchant = 12;
constexpr int32_t kLootingEnchant = 14;
constexpr int32_t kArrowKnockbackEnchant = 19;
constexpr float kTwoPi = 6.2831855f;
// The causes armour does not reduce: 0, 4, 5, 7, 9, 12, 13 and 14.
constexpr uint32_t kUnarmouredCauses = 0x72B1;
// Entity events.
constexpr int8_t kEventHurt = 2;
constexpr int8_t kEventDeath = 3;
constexpr int8_t kEventAmbientSound = 17;
constexpr int8_t kEventRevive = 18;

// Approximates 1/sqrt(x) with the well-known bit trick and one Newton step; x = 1 gives about
// 0.998. It needs x above 0.
float _fastInverseSqrt(float x) {
    const float half = x * 0.5f;
    const auto bits = 1597463007 - (std::bit_cast<int32_t>(x) >> 1);
    const float y = std::bit_cast<float>(bits);
    return y * (1.5f - half * y * y);
}

// (t / 25, t % 25) of a reduction t, with t never below 0.
int32_t _reduce(int64_t t, int32_t& remainder) {
    // The upper clamp makes the quotient fit an int32_t. Callers add the old remainder into t
    // before the call, so overwriting it here is fine.
    t = std::clamp<int64_t>(t, 0, std::numeric_limits<int32_t>::max());
    remainder = static_cast<int32_t>(t % 25);
    return static_cast<int32_t>(t / 25);
}

// floor(v) as an int, saturating; NaN gives 0.
int32_t _floorSaturated(float v) {
    const float floored = std::floor(v);
    // The negated test also catches NaN, which fails every ordered comparison; floored == floored
    // then tells it apart from a value that is too low.
    if (!(floored > -2147483648.0f)) {
        return floored == floored ? std::numeric_limits<int32_t>::min() : 0;
    }
    return floored < 2147483648.0f ? static_cast<int32_t>(floored) : std::numeric_limits<int32_t>::max();
}

} // namespace

bool Mob::hurt(const EntityDamageSource& source, int32_t damage) {
    if (level->isClientSide()) {
        return false;
    }
    idleCounter = 0;
    // A mob already gone (a creeper that exploded, one killed earlier in the
    // tick) takes no more hits, so it cannot die and drop its loot twice.
    if (removed || getWholeHealth() <= 0) {
        return false;
    }
    walkAnimSpeed = 1.5f;
    const float factor = EnchantHelper::getDamageProtectionFactor(source, *this);
    const int32_t dealt = _floorSaturated(static_cast<float>(damage) * factor);
    Entity* attacker = source.isEntitySource() ? source.getEntity() : nullptr;
    // Credit is given before the window is checked, so a hit that the window swallows still counts
    // for its attacker.
    if (attacker != nullptr && attacker->isType(kEntityTypeMob)) {
        if (attacker->getEntityTypeId() == kEntityTypePlayer) {
            persistent = true;
            setLastHurtByPlayer(attacker);
        } else {
            setLastHurtByMob(dynamic_cast<Mob*>(attacker));
        }
        EnchantHelper::doPostHurt(*this, *attacker);
    }
    int32_t applied = dealt;
    // Above half of the window only the excess over the last hit counts: after a hit of 5, one of
    // 8 applies 3 and one of 5 is refused.
    if (invulnerableTime > invulnerableDuration / 2) {
        if (dealt <= lastHurt) {
            return false;
        }
        // Subtracted in 64 bits because lastHurt can be negative, and a large hit minus it could
        // overflow an int32_t.
        applied = static_cast<int32_t>(
            std::min<int64_t>(static_cast<int64_t>(dealt) - lastHurt, std::numeric_limits<int32_t>::max()));
    }
    // Health has to drop first, since hurtCore decides on death by reading it. hurtCore gets the
    // full hit, not the excess, so that lastHurt becomes 8 in the case above.
    actuallyHurt(applied, source);
    return hurtCore(source, dealt);
}

bool Mob::hurtCore(const EntityDamageSource& source, int32_t damage) {
    if (level->isClientSide()) {
        return false;
    }
    if (const auto* player = dynamic_cast<const Player*>(this);
        player != nullptr && player->abilities.invulnerable) {
        return false;
    }
    bool loud = false;
    // Repeats the window test of hurt. A stronger hit inside the window raises lastHurt but does
    // not restart the timer, and stays without sound, event or knockback.
    if (invulnerableTime > invulnerableDuration / 2) {
        if (damage <= lastHurt) {
            return false;
        }
        lastHurt = damage;
    } else {
        lastHurt = damage;
        lastHealth = getWholeHealth();
        invulnerableTime = invulnerableDuration;
        hurtTime = hurtDuration = kHurtDuration;
        loud = true;
    }

    Entity* attacker = source.isEntitySource() ? source.getEntity() : nullptr;
    const Entity* projectile = source.getDamagingEntity();
    if ((attacker != nullptr && attacker->isOnFire()) || (projectile != nullptr && projectile->isOnFire())) {
        const int32_t difficulty = level->getDifficulty();
        // Fire spreads from a burning attacker or projectile for two seconds per difficulty step:
        // difficulty 3 gives 6 seconds, and a value outside 0 to 3 gives 0.
        setOnFire(difficulty >= 0 && difficulty <= 3 ? 2 * difficulty : 0);
    }
    hurtDir = 0.0f;
    if (loud) {
        level->broadcastEntityEvent(*this, kEventHurt);
        markHurt();
        Random& global = Random::global();
        if (attacker != nullptr) {
            float dx = attacker->pos.x - pos.x;
            float dz = attacker->pos.z - pos.z;
            // An attacker at almost the same spot gives no direction, so tiny random offsets are
            // drawn until one is long enough. This also keeps zero out of the inverse square root
            // in knockback.
            while (static_cast<double>(dx) * dx + static_cast<double>(dz) * dz < 0.0001) {
                dx = (global.nextFloat() - global.nextFloat()) * 0.01f;
                dz = (global.nextFloat() - global.nextFloat()) * 0.01f;
            }
            // Degrees relative to the mob's yaw: an attacker straight along +z is at 90, so a yaw
            // of 30 gives 60.
            hurtDir = std::atan2(dz, dx) * 57.295776f - yRot;
            knockback(attacker, damage, dx, dz);
            if (attacker->getEntityTypeId() == kEntityTypePlayer) {
                setLastHurtByPlayer(attacker);
            } else if (auto* mob = dynamic_cast<Mob*>(attacker)) {
                setLastHurtByMob(mob);
            }
        } else {
            // Without an attacker the side is picked at random, 0 or 180.
            hurtDir = static_cast<float>(Mth::truncToInt(global.nextFloat() * 2.0f) * 180);
        }
    }

    // A quiet hit inside the window can kill too. It plays no sound here, but die still broadcasts
    // the death event, whose handler plays one.
    if (getWholeHealth() <= 0) {
        if (loud) {
            playSound(getDeathSound(), getSoundVolume(), getVoicePitch());
        }
        die(source);
    } else if (loud) {
        playSound(getHurtSound(), getSoundVolume(), getVoicePitch());
    }
    return true;
}

// Reduces the damage by armour, then resistance, then absorption, and takes what is left from
// health. The window is not consulted here, so callers have to do that themselves.
void Mob::actuallyHurt(int32_t damage, const EntityDamageSource& source) {
    // A negative hit would be soaked up as absorption gained.
    damage = std::max(damage, 0);
    if (!skipArmor) {
        damage = getDamageAfterArmorAbsorb(source, damage);
    }
    damage = getDamageAfterMagicAbsorb(source, damage);
    AttributeInstance& absorption = getAttribute(SharedAttributes::absorption);
    const float soaked = absorption.getCurrentValue();
    // Health is charged in whole points: 7 damage against 4.5 absorption leaves 2.5, cut to 2. If
    // absorption covers the hit, rest is 0 and health is left alone.
    const float rest = std::trunc(std::max(static_cast<float>(damage) - soaked, 0.0f));
    absorption.addBuff(InstantaneousAttributeBuff(rest - static_cast<float>(damage), kBuffChange));
    if (rest != 0.0f) {
        getAttribute(SharedAttributes::health).addBuff(InstantaneousAttributeBuff(-rest, kBuffSilent));
        absorption.addBuff(InstantaneousAttributeBuff(-rest, kBuffChange));
    }
}

int32_t Mob::getDamageAfterArmorAbsorb(const EntityDamageSource& source, int32_t damage) {
    // The range check keeps the shift valid; a cause outside 0 to 14 is reduced by armour.
    if (source.cause >= 0 && source.cause <= 14 && (kUnarmouredCauses >> source.cause & 1u) != 0) {
        return damage;
    }
    // Read before hurtArmor, so wear from this hit cannot change the protection against it.
    const int32_t value = getArmorValue();
    hurtArmor(damage);
    // Each armour point takes off 1/25, and the lost fraction is carried to the next hit. Armour
    // 10 against 7 damage gives 105 / 25 = 4 with 5 carried; the same hit again starts from 110
    // and carries 10.
    return _reduce(static_cast<int64_t>(25 - value) * damage + damageRemainder, damageRemainder);
}

int32_t Mob::getDamageAfterMagicAbsorb(const EntityDamageSource&, int32_t damage) {
    // Each level takes off a fifth, counted in 25ths so that it can share damageRemainder with
    // armour. Amplifier 1 against 10 damage with 5 carried gives 155 / 25 = 6, with 5 carried on.
    const ActiveMobEffect* resistance = getEffect(MobEffect::kResistance);
    if (resistance == nullptr) {
        return damage;
    }
    // From level V on, resistance would turn the hit into a heal.
    return _reduce(static_cast<int64_t>(4 - resistance->amplifier) * damage * 5 + damageRemainder,
                   damageRemainder);
}

void Mob::hurtArmor(int32_t damage) {
    // Every armour piece takes the full wear, not a share of it: 9 damage costs each one 2, and 3
    // damage still costs 1.
    const int32_t wear = std::max(1, damage / 4);
    for (ItemInstance& piece : armor) {
        if (!piece.isNull() && piece.item != nullptr && piece.item->isArmor()) {
            piece.applyWear(wear, *this);
        }
    }
}

void Mob::knockback(Entity* attacker, int32_t, float dx, float dz) {
    // Resistance is a chance to ignore the push entirely; it does not weaken a push that happens.
    if (random.nextFloat() < getAttribute(SharedAttributes::knockbackResistance).getCurrentValue()) {
        return;
    }
    // dx and dz point towards the attacker, hence the minus signs. Half the old motion is kept and
    // 0.4 is added away from the attacker: an offset of (3, 4) adds about (-0.24, -0.32). dx and
    // dz must not both be 0.
    const float inverse = _fastInverseSqrt(dx * dx + dz * dz);
    motion.x = motion.x * 0.5f - dx * inverse * 0.4f;
    motion.y = motion.y * 0.5f + 0.4f;
    motion.z = motion.z * 0.5f - dz * inverse * 0.4f;
    if (auto* mob = dynamic_cast<Mob*>(attacker)) {
        const ItemInstance* carried = mob->getCarriedItem();
        int32_t strength =
            carried != nullptr ? EnchantHelper::getEnchantLevel(kKnockbackEnchant, *carried) : 0;
        float factor = 0.3f;
        // The arrow enchantment is looked up only if the first one is absent, and pushes a third
        // as hard per level.
        if (strength == 0) {
            strength =
                carried != nullptr ? EnchantHelper::getEnchantLevel(kArrowKnockbackEnchant, *carried) : 0;
            factor = 0.1f;
        }
        if (mob->getEntityTypeId() == kEntityTypePlayer && mob->isSprinting()) {
            ++strength;
        }
        if (strength > 0) {
            const auto k = static_cast<float>(strength);
            // Uses the real offset, not the unit direction, so this part grows with distance:
            // strength 2 at offset 2 with factor 0.3 adds 1.2.
            motion.x += k * (pos.x - attacker->pos.x) * factor;
            motion.z += k * (pos.z - attacker->pos.z) * factor;
        }
    }
    // Caps the rise, so repeated hits cannot add up to a higher launch.
    motion.y = std::min(motion.y, 0.4f);
}

void Mob::heal(int32_t amount) {
    // Healing does not bring back a mob whose health has run out.
    if (getWholeHealth() >= 1) {
        getAttribute(SharedAttributes::health)
            .addBuff(InstantaneousAttributeBuff(static_cast<float>(amount), kBuffHeal));
    }
}

void Mob::die(const EntityDamageSource& source) {
    // The player credited may differ from the source of the final blow, for example when a fall
    // finishes the mob.
    Player* killer = getLastHurtByPlayer();
    int32_t looting = 0;
    if (killer != nullptr) {
        if (const ItemInstance* carried = killer->getCarriedItem()) {
            looting = EnchantHelper::getEnchantLevel(kLootingEnchant, *carried);
        }
        if (deathScore > 0) {
            killer->awardKillScore(*this, deathScore);
        }
    }
    if (!level->isClientSide()) {
        dropAllDeathLoot(looting);
        if (region != nullptr) {
            ExperienceOrb::spawnOrbs(*region, pos, getExperienceReward());
        }
        level->broadcastEntityEvent(*this, kEventDeath);
    }
    Entity* sourceEntity = source.getEntity();
    // Sent only when a player has the credit and the final blow came with an entity.
    if (killer != nullptr && sourceEntity != nullptr) {
        TelemetryEventPacket packet;
        packet.id = killer->getOrCreateUniqueID();
        packet.type = TelemetryEventPacket::kMobKilled;
        packet.sourceId = sourceEntity->getOrCreateUniqueID();
        packet.victimId = getOrCreateUniqueID();
        packet.cause = source.cause;
        killer->sendNetworkPacket(packet);
    }
    removeAllRiders();
}

void Mob::dropDeathLoot(int32_t looting) {
    const int32_t id = getDeathLoot();
    if (id <= 0) {
        return;
    }
    uint32_t count = random._genRandInt32() % 3u;
    // A looting of -1 skips the bonus, which also avoids a modulo by zero. Otherwise the count is
    // 0 to 2 plus 0 to looting, so looting 3 gives at most 5.
    if (looting != -1) {
        count += random._genRandInt32() % static_cast<uint32_t>(looting + 1);
    }
    for (uint32_t i = 0; i < count; ++i) {
        spawnAtLocation(id, 1);
    }
}

void Mob::dropEquipment(int32_t looting) {
    // Equipment drops only while a player's hit is recent enough for this timer to be at least 1.
    if (lastHurtByPlayerTime < 1) {
        return;
    }
    Random& shared = getSharedRandom();
    // The carried item and each armour piece roll separately; looting 3 makes the chance 11.5
    // percent.
    const float chance = 0.085f + 0.01f * static_cast<float>(looting);
    if (shared.nextFloat() < chance) {
        dropCarriedItem();
    }
    for (ItemInstance& piece : armor) {
        if (piece.isNull() || piece.item == nullptr || !piece.item->isArmor()) {
            continue;
        }
        if (shared.nextFloat() < chance) {
            dropItem(&piece, false);
            // Emptied after the drop, so that the piece cannot drop a second time.
            piece = ItemInstance();
        }
    }
}

void Mob::dropAllArmor() {
    if (level->isClientSide()) {
        return;
    }
    // No chance is rolled here, unlike dropEquipment.
    for (ItemInstance& piece : armor) {
        if (!piece.isNull() && piece.item != nullptr && piece.item->isArmor()) {
            dropItem(&piece, true);
        }
        piece = ItemInstance();
    }
}

void Mob::dropCarriedItem() {
    dropItem(getCarriedItem(), true);
}

void Mob::dropItem(const ItemInstance* item, bool randomThrow) {
    // Accepting null lets dropCarriedItem pass on its item unchecked.
    if (item == nullptr || item->isNull() || region == nullptr) {
        return;
    }
    auto drop = std::make_unique<ItemEntity>(*region, pos.x, pos.y - 0.3f + getHeadHeight(), pos.z, *item);
    drop->pickupDelay = kItemDropPickupDelay;
    drop->throwDelay = kItemDropPickupDelay;
    const SineTable& table = SineTable::instance();
    // A random throw goes any way at up to 0.5 with a fixed lift of 0.2. The other kind follows
    // the mob's view: yaw and pitch 0 give (0, 0.1, 0.3) before a small scatter.
    if (randomThrow) {
        const float power = random.nextFloat() * 0.5f;
        const float angle = random.nextFloat() * kTwoPi;
        drop->motion = Vec3(-table.sin(angle) * power, 0.2f, table.cos(angle) * power);
    } else {
        const float yaw = yRot * 0.017453292f;
        const float pitch = xRot * 0.017453292f;
        Vec3 thrown(-table.sin(yaw) * table.cos(pitch) * 0.3f, -table.sin(pitch) * 0.3f + 0.1f,
                    table.cos(yaw) * table.cos(pitch) * 0.3f);
        const float angle = random.nextFloat() * kTwoPi;
        const float power = random.nextFloat() * 0.02f;
        thrown.x += table.cos(angle) * power;
        // Two statements, because the order of two calls within one expression is unspecified and
        // would decide the sign.
        const float r1 = random.nextFloat();
        const float r2 = random.nextFloat();
        thrown.y += (r1 - r2) * 0.1f;
        thrown.z += table.sin(angle) * power;
        drop->motion = thrown;
    }
    // Ownership passes to the level, so drop must not be used after this.
    level->addEntity(std::move(drop));
}

void Mob::animateHurt() {
    hurtTime = hurtDuration = kHurtDuration;
    hurtDir = 0.0f;
}

void Mob::handleEntityEvent(int8_t event) {
    switch (event) {
    case kEventHurt:
        // Clients leave hurt early, so their window and hurt timers start here.
        invulnerableTime = invulnerableDuration;
        hurtDuration = hurtTime = kHurtDuration;
        hurtDir = 0.0f;
        playSound(getHurtSound(), getSoundVolume(), getVoicePitch());
        break;
    case kEventDeath:
        playSound(getDeathSound(), getSoundVolume(), getVoicePitch());
        // Lowers the client's own health value, which the revive event tests before it restores
        // anything.
        getAttribute(SharedAttributes::health).resetToMinValue();
        break;
    case kEventAmbientSound: playAmbientSound(); break;
    case kEventRevive:
        if (getWholeHealth() <= 0) {
            getAttribute(SharedAttributes::health).resetToMaxValue();
            deathTime = 0;
        }
        break;
    default: Entity::handleEntityEvent(event); break;
    }
}

bool Mob::hurtByCause7(int32_t damage) {
    // Tested ahead of hurt, so a resistant mob gets no window, sound or attacker bookkeeping from
    // the fire.
    if (hasEffect(MobEffect::kFireResistance)) {
        return false;
    }
    return hurt(EntityDamageSource(EntityDamageSource::kCauseOnFire), damage);
}

void Mob::setOnFire(int32_t seconds) {
    const auto protection = static_cast<float>(EnchantHelper::getFireProtection(*this));
    // Each point of protection takes off 15 percent; unprotected, 4 seconds give 80 ticks. The
    // maximum below means a shorter fire never cuts a longer one.
    const int32_t ticks = Mth::truncToInt((1.0f - protection * 0.15f) * static_cast<float>(seconds) * 20.0f);
    fireTicks = std::max(fireTicks, ticks);
}

void Mob::causeFallDamage(float distance) {
    const ActiveMobEffect* boost = getEffect(MobEffect::kJumpBoost);
    const float jump = boost != nullptr ? static_cast<float>(boost->amplifier + 1) : 0.0f;
    // A saved fall distance may be anything; NaN deals nothing.
    const float tiles = std::ceil(distance - 3.0f - jump);
    if (!(tiles > 0.0f)) {
        return;
    }
    // Converting a float too large for int32_t is undefined, so it is capped first.
    const int32_t damage =
        tiles < 2147483648.0f ? static_cast<int32_t>(tiles) : std::numeric_limits<int32_t>::max();
    playSound(damage > 4 ? "damage.fallbig" : "damage.fallsmall", 0.75f, 1.0f);
    hurt(EntityDamageSource(EntityDamageSource::kCauseFall), damage);
    if (region == nullptr) {
        return;
    }
    // Looks 0.2 below the feet to find the tile landed on, whose step sound is added to the fall
    // sound.
    const TileID below = region->getTile(TilePos(
        Mth::floorToInt(pos.x), Mth::floorToInt(pos.y - 0.2f - heightOffset), Mth::floorToInt(pos.z)));
    const Tile* tile = Tile::tiles[below];
    if (below != 0 && tile != nullptr) {
        playSound(tile->soundType->stepSound, tile->soundType->volume * 0.5f, tile->soundType->pitch * 0.75f);
    }
}

void Mob::outOfWorld() {
    const int32_t before = getWholeHealth();
    const EntityDamageSource source(EntityDamageSource::kCauseOutOfWorld);
    hurt(source, 4);
    // The window may refuse the 4 points, for instance after a recent hit of 6. If health has not
    // dropped, the damage is applied directly, past the window.
    if (getWholeHealth() >= before) {
        actuallyHurt(4, source);
    }
}
