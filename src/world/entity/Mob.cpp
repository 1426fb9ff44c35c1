/*
 * Builds a mob and keeps the state that its combat, animation and networking share. Construction
 * registers the attributes and makes the controls; health is then read from its attribute rather
 * than from a field. Attackers and targets are stored as unique ids, with -1 for none, and each
 * getter looks the entity up through the level again. Changed attributes and synchronised data
 * gather until sendDirtyData passes them to the dimension.
 */
#include "world/entity/Mob.h"

#include "Core/Math/Mth.h"
#include "Core/Resources/TextureUVSet.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/HealthAttributeDelegate.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/attributes/SharedModifiers.h"
#include "world/entity/ai/control/BodyControl.h"
#include "world/entity/ai/control/JumpControl.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/control/MoveControl.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/sensing/Sensing.h"
#include "world/entity/player/Player.h"
#include "world/item/ArmorItem.h"
#include "world/item/Item.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/Level.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/SetEntityDataPacket.h"
#include "world/level/net/StatusPackets.h"

#include <algorithm>

namespace {

constexpr float kPi = 3.1415927f;
// The enchantments read here.
constexpr int32_t kKnockbackEnchant = 12;

} // namespace

Mob::Mob(TileSource& region) : Entity(region, false), random(EntityRandom::nextOwnSeed()) {
    _construct();
}

Mob::Mob(Level& level) : Entity(level), random(EntityRandom::nextOwnSeed()) {
    _construct();
}

// The common part of both constructors. The order matters: the attribute table must exist before
// anything is registered in it, and health must be registered before it can be filled.
void Mob::_construct() {
    attributes = std::make_unique<MobAttributeTable>();
    // Mob's own during construction, whatever the kind.
    Mob::registerAttributes();
    _initMovementTracking();
    entityData.define<int32_t>(kDataEffectColor, 0);
    entityData.define<int8_t>(kDataEffectAmbient, 0);
    _reset();
    getAttribute(SharedAttributes::health).resetToMaxValue();
    footSize = 0.5f;
    blocksBuilding = true;
    if (level != nullptr) {
        // Starts between -99 and 0, so that mobs made together do not all reach their ambient
        // sound on the same tick. The level can be null here, hence the test.
        ambientSoundTime = -static_cast<int32_t>(level->random._genRandInt32() % 100u);
    }
    setPos(pos);
    yRot = yHeadRot = Random::global().nextFloat() * kPi * 2.0f;
    canPickUpLoot = false;
    // The controls receive a reference to a mob whose derived part is not constructed yet, so
    // their constructors must not count on a derived kind's overrides or fields.
    lookControl = std::make_unique<LookControl>(*this);
    moveControl = std::make_unique<MoveControl>(*this);
    jumpControl = std::make_unique<JumpControl>(*this);
    bodyControl = std::make_unique<BodyControl>(*this);
    navigation = std::make_unique<PathNavigation>(*this);
    sensing = std::make_unique<Sensing>(*this);
    goalSelector = std::make_unique<PrioritizedGoalList>();
    targetSelector = std::make_unique<PrioritizedGoalList>();
}

Mob::~Mob() {
    if (!effectsPresent) {
        return;
    }
    // The effects go without their removal hooks: those change the mob's
    // attributes, whose listeners make virtual calls that a mob half
    // destroyed cannot answer, and the attributes go with the mob.
    activeEffects.clear();
    effectsPresent = false;
    removeEffectParticles();
}

// The whole interpolator is replaced, which discards a movement still in progress; only addsFall
// is carried over.
void Mob::lerpTo(const Vec3& position, const Vec2& rotation, int32_t steps) {
    interpolator = {position.x, position.y, position.z, rotation.x, rotation.y, steps, interpolator.addsFall};
}

bool Mob::isImmobile() const {
    // The threshold is 1, not 0, matching isAlive: a mob left with 0.5 health already counts as
    // dead.
    return Entity::isImmobile() || getHealth() < 1.0f;
}

bool Mob::isAlive() const {
    return !removed && getHealth() >= 1.0f;
}

// Needs a fully constructed mob, so that attributes registered by a derived kind are included. The
// loop also puts health at its default, which may differ from its maximum, so health is filled
// afterwards.
void Mob::postInit() {
    for (AttributeInstance& instance : attributes->instances) {
        instance.resetToDefaultValue();
    }
    getAttribute(SharedAttributes::health).resetToMaxValue();
}

void Mob::_resetAttributeValues() {
    for (AttributeInstance& instance : attributes->instances) {
        // Definitions are compared by address, which works because each instance refers to the
        // shared definition object.
        if (instance.getDefinition() != &SharedAttributes::health) {
            instance.resetToDefaultValue();
        }
    }
}

// Makes the attributes all mobs have. The table must already exist, and a derived kind that
// overrides this has to keep these, since getHealth and setSprinting look them up without asking
// whether they are there.
void Mob::registerAttributes() {
    attributes->registerAttribute(SharedAttributes::absorption);
    const AttributeInstanceHandle health = attributes->registerAttribute(SharedAttributes::health);
    AttributeInstance& healthInstance = getAttribute(SharedAttributes::health);
    // The range and starting value are set before the delegate is attached, so this set-up takes
    // place without it.
    healthInstance.setRange(0.0f, 10.0f, 10.0f);
    healthInstance.resetToDefaultValue();
    healthInstance.setDelegate(std::make_shared<HealthAttributeDelegate>(health, *this));
    attributes->registerAttribute(SharedAttributes::knockbackResistance);
    attributes->registerAttribute(SharedAttributes::movementSpeed);
    attributes->registerAttribute(SharedAttributes::followRange);
    getAttribute(SharedAttributes::followRange).setDefaultValue(16.0f);
}

AttributeInstance& Mob::getAttribute(const AttributeDefinition& definition) {
    return attributes->getInstance(definition);
}

const AttributeInstance& Mob::getAttribute(const AttributeDefinition& definition) const {
    return attributes->getInstance(definition);
}

bool Mob::hasAttribute(const AttributeDefinition& definition) const {
    return attributes->hasAttribute(definition);
}

float Mob::getHealth() const {
    return getAttribute(SharedAttributes::health).getCurrentValue();
}

float Mob::getMaxHealth() const {
    return getAttribute(SharedAttributes::health).getMaxValue();
}

int32_t Mob::getWholeHealth() const {
    // Dropping the fraction agrees with isAlive: 0.9 gives 0, and 19.7 gives 19.
    return Mth::truncToInt(getHealth());
}

void Mob::setSprinting(bool value) {
    setStatusFlag(kFlagSprinting, value);
    AttributeInstance& speedAttribute = getAttribute(SharedAttributes::movementSpeed);
    // Taken off first in both cases, so calling this twice with true still leaves a single boost.
    speedAttribute.removeModifier(SharedModifiers::sprintingSpeedBoost);
    if (value) {
        speedAttribute.addModifier(SharedModifiers::sprintingSpeedBoost);
    }
}

float Mob::getVoicePitch() {
    // Two separate statements fix the order of the draws. Their difference centres the pitch: an
    // adult stays within 0.2 of 1.0 and a baby within 0.2 of 1.5, with values near the middle the
    // likeliest.
    const float r1 = random.nextFloat();
    const float r2 = random.nextFloat();
    return (r1 - r2) * 0.2f + (isBaby() ? 1.5f : 1.0f);
}

void Mob::playAmbientSound() {
    if (const char* name = getAmbientSound()) {
        playSound(name, getSoundVolume(), getVoicePitch());
    }
}

const TextureUVSet& Mob::getItemIcon(const ItemInstance& item) {
    // Static because the function returns a reference, which must outlive the call.
    static const TextureUVSet none;
    if (item.item == nullptr) {
        return none;
    }
    return item.item->getIcon(item.getAuxValue(), item.item->getAnimationFrameFor(this), false);
}

float Mob::getSpeed() const {
    return usesGoalAi() ? speed : getAttribute(SharedAttributes::movementSpeed).getCurrentValue();
}

int32_t Mob::getAttackDamage(Entity& target) {
    const ItemInstance* carried = getCarriedItem();
    // Without a carried item the answer is 0 and no enchantment is consulted, so a kind that hits
    // bare-handed has to supply its own damage.
    if (carried == nullptr || carried->item == nullptr) {
        return 0;
    }
    return carried->item->getAttackDamage() + EnchantHelper::getDamageBonus(target, *this);
}

int32_t Mob::getKnockbackBonus() {
    const ItemInstance* carried = getCarriedItem();
    return carried != nullptr ? EnchantHelper::getEnchantLevel(kKnockbackEnchant, *carried) : 0;
}

bool Mob::isUndead() const {
    return isType(kMobCategoryUndead);
}

bool Mob::checkSpawnRules() {
    return isFree(0.0f, 0.0f, 0.0f);
}

float Mob::getAttackAnim(float a) const {
    float difference = attackAnim - oAttackAnim;
    // When a swing ends the fraction falls back to 0, and adding 1 keeps the motion going forward.
    // From 5/6 to 0 the difference is -5/6, corrected to 1/6, so at a = 0.5 the answer is about
    // 0.917.
    if (difference < 0.0f) {
        difference += 1.0f;
    }
    return oAttackAnim + difference * a;
}

int32_t Mob::getCurrentSwingDuration() const {
    int32_t duration = 6;
    // Haste takes precedence: mining fatigue is looked at only when there is no haste.
    if (const ActiveMobEffect* haste = getEffect(MobEffect::kHaste)) {
        duration = 5 - haste->amplifier;
    } else if (const ActiveMobEffect* fatigue = getEffect(MobEffect::kMiningFatigue)) {
        duration = 8 + 2 * fatigue->amplifier;
    }
    // A high haste level would end no swing (and divide by zero).
    return std::max(duration, 1);
}

void Mob::swing() {
    const int32_t duration = getCurrentSwingDuration();
    // With a duration of 6, a new swing is refused at times 0, 1 and 2 and accepted from 3 on.
    if (swinging && swingTime >= 0 && swingTime < duration / 2) {
        return;
    }
    // One below the start, because updateAttackAnim increments before it uses the time; the first
    // update therefore shows 0.
    swingTime = -1;
    swinging = true;
}

int32_t Mob::updateAttackAnim() {
    const int32_t duration = getCurrentSwingDuration();
    if (swinging) {
        // The test is >= because the duration can shrink in mid-swing when haste arrives. A
        // duration of 6 gives the fractions 0/6 to 5/6 and then 0, so attackAnim stays below 1.
        // oAttackAnim is not touched here.
        if (++swingTime >= duration) {
            swingTime = 0;
            swinging = false;
        }
    } else {
        swingTime = 0;
    }
    attackAnim = static_cast<float>(swingTime) / static_cast<float>(duration);
    return duration;
}

Mob* Mob::getLastHurtByMob() {
    if (lastHurtByMob == -1) {
        return nullptr;
    }
    auto* found = dynamic_cast<Mob*>(level->getEntity(lastHurtByMob, false));
    if (found == nullptr) {
        // An id that no longer leads to a mob is forgotten, which spares later calls the lookup.
        // The timer is left as it was.
        lastHurtByMob = -1;
    }
    return found;
}

void Mob::setLastHurtByMob(Mob* mob) {
    if (mob == nullptr) {
        lastHurtByMob = -1;
        lastHurtByMobTimer = 0;
        return;
    }
    lastHurtByMob = mob->getOrCreateUniqueID();
    lastHurtByMobTimer = kLastHurtByMobTime;
}

Player* Mob::getLastHurtByPlayer() {
    if (lastHurtByPlayer == -1) {
        return nullptr;
    }
    Entity* found = level->getEntity(lastHurtByPlayer, false);
    // The type id is tested first, so the cast is tried only on an entity that says it is a
    // player.
    auto* player = found != nullptr && found->getEntityTypeId() == kEntityTypePlayer
                       ? dynamic_cast<Player*>(found)
                       : nullptr;
    if (player == nullptr) {
        lastHurtByPlayer = -1;
    }
    return player;
}

void Mob::setLastHurtByPlayer(Entity* player) {
    if (player == nullptr) {
        // Compared before the player's id is cleared below. The last attacking mob is forgotten
        // only if it was this same player; another mob that hit since then stays recorded.
        if (lastHurtByMob == lastHurtByPlayer) {
            setLastHurtByMob(nullptr);
        }
        lastHurtByPlayer = -1;
        lastHurtByPlayerTime = 0;
        return;
    }
    lastHurtByPlayer = player->getOrCreateUniqueID();
    lastHurtByPlayerTime = kLastHurtByPlayerTime;
    // A player is a mob as well, so one hit fills both records and starts both timers.
    if (auto* mob = dynamic_cast<Mob*>(player)) {
        setLastHurtByMob(mob);
    }
}

Entity* Mob::getLastHurtMob() {
    if (lastHurtMob == -1) {
        return nullptr;
    }
    Entity* found = level->getEntity(lastHurtMob, false);
    if (found == nullptr || !found->isMob()) {
        lastHurtMob = -1;
        return nullptr;
    }
    return found;
}

void Mob::setLastHurtMob(Entity* entity) {
    if (entity != nullptr && entity->isMob()) {
        lastHurtMob = entity->getOrCreateUniqueID();
    }
    // The time is noted even for null or for something that is not a mob, while the id of the last
    // mob hit is kept.
    lastHurtMobTimestamp = tickCount;
}

Mob* Mob::getTarget() {
    if (target == -1) {
        return nullptr;
    }
    Entity* found = level->getEntity(target, false);
    // Unlike the lookups above, a failed one leaves the id in place, so the target is found again
    // if the level can resolve it later.
    return found != nullptr && found->isType(kEntityTypeMob) ? dynamic_cast<Mob*>(found) : nullptr;
}

void Mob::setTarget(Entity* entity) {
    target = entity != nullptr ? entity->getOrCreateUniqueID() : -1;
}

bool Mob::canAttack(const Entity* entity) const {
    return entity != nullptr && entity->getEntityTypeId() != 0xB29;
}

// The base only records whom it hit; it deals no damage and answers false, so kinds that attack
// must override it.
bool Mob::doHurtTarget(Entity& entity) {
    setLastHurtMob(&entity);
    return false;
}

void Mob::moveTo(float x, float y, float z) {
    Entity::moveTo(x, y, z, yRot, xRot);
}

int32_t Mob::getArmorCount() const {
    return static_cast<int32_t>(getAllArmor().size());
}

Random& Mob::getSharedRandom() const {
    return EntityRandom::shared();
}

int32_t Mob::getArmorValue() const {
    int32_t value = 0;
    for (const ItemInstance& piece : armor) {
        // The cast below relies on isArmor, because any item can be put in a slot.
        if (!piece.isNull() && piece.item != nullptr && piece.item->isArmor()) {
            value += static_cast<const ArmorItem*>(piece.item)->defense;
        }
    }
    return value;
}

float Mob::getArmorCoverPercentage() const {
    return static_cast<float>(getArmorCount()) * 0.25f;
}

void Mob::setArmor(int32_t slot, const ItemInstance* item) {
    if (slot < 0 || slot >= kArmorSlots) {
        return;
    }
    // The slot holds its own copy, so the caller's item may go away afterwards; null stores an
    // empty instance.
    armor[static_cast<size_t>(slot)] = item != nullptr ? *item : ItemInstance();
}

const ItemInstance* Mob::getArmor(int32_t slot) const {
    if (slot < 0 || slot >= kArmorSlots || armor[static_cast<size_t>(slot)].isNull()) {
        return nullptr;
    }
    // Points into the mob's own array: a later setArmor on the slot changes what the pointer
    // shows, and the pointer must not outlive the mob.
    return &armor[static_cast<size_t>(slot)];
}

// Empty slots are left out, so an index in the result is not a slot number. The pointers refer to
// the mob's own array.
std::vector<const ItemInstance*> Mob::getAllArmor() const {
    std::vector<const ItemInstance*> worn;
    for (const ItemInstance& piece : armor) {
        if (!piece.isNull()) {
            worn.push_back(&piece);
        }
    }
    return worn;
}

int32_t Mob::getArmorTypeHash() const {
    uint32_t hash = 0;
    for (int32_t slot = kArmorSlots - 1; slot >= 0; --slot) {
        // Going from the highest slot down leaves slot 0 in the lowest byte: ids 1, 2, 3 and 4 in
        // slots 0 to 3 give 0x04030201. The arithmetic is unsigned so that a wrap is well defined.
        hash = hash * 256u + static_cast<uint32_t>(armor[static_cast<size_t>(slot)].getId());
    }
    return static_cast<int32_t>(hash);
}

std::unique_ptr<Packet> Mob::getArmorEquipmentPacket() {
    return std::make_unique<MobArmorEquipmentPacket>(uniqueId);
}

void Mob::sendDirtyData() {
    if (level->isClientSide()) {
        return;
    }
    Dimension* dimension = level->getDimension(getDimensionId());
    if (attributes->hasDirtyAttributes()) {
        UpdateAttributesPacket packet;
        packet.id = getOrCreateUniqueID();
        for (const AttributeInstanceHandle& handle : attributes->getDirtyAttributes()) {
            const AttributeInstance& instance = handle.resolve();
            packet.attributes.push_back({instance.getCurrentValue(), instance.getMinValue(),
                                         instance.getMaxValue(), handle.attributeName});
        }
        // Cleared only after the loop has read the dirty handles, and cleared even when there is
        // no dimension; those changes are then not sent later.
        attributes->clearDirtyAttributes();
        if (dimension != nullptr) {
            dimension->sendPacketForDimension(packet, nullptr);
        }
    }
    if (entityData.isDirty()) {
        SetEntityDataPacket packet(getOrCreateUniqueID(), entityData.packDirty());
        if (dimension != nullptr) {
            dimension->sendPacketForDimension(packet, nullptr);
        }
    }
}

void Mob::checkDespawn(Entity* nearestPlayer) {
    if (nearestPlayer == nullptr) {
        return;
    }
    const bool far = removeWhenFarAway();
    // The limits are squares, which saves a square root: a player 100 tiles away gives 10000,
    // beyond the 9216 of the outer limit.
    const float d2 = nearestPlayer->getPos().distanceToSqr(pos);
    if (far && d2 > kDespawnDistanceSqr) {
        remove();
    }
    // The generator is drawn from only once the idle count has passed 600, and then one draw in
    // 800 passes.
    if (idleCounter > kIdleTimeBeforeDespawn && random._genRandInt32() % 800u == 0 && far &&
        d2 > kIdleDespawnDistanceSqr) {
        remove();
        return;
    }
    idleCounter = 0;
}
