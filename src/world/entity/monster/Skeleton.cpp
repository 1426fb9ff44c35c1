/*
 * Runs both kinds of skeleton from one synchronised byte. setSkeletonType writes it and applies
 * what follows from it, while getTexture, doHurtTarget, the drops and the save data read it back.
 * The attack goal is kept apart: the constructor adds the other goals, and finalizeSpawn or
 * readAdditionalSaveData adds the bow or melee goal once the kind or the held item is known.
 * aiStep handles burning by day, and die the special cases of who made the kill.
 */
#include "world/entity/monster/Skeleton.h"

#include "nbt/CompoundTag.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/ArrowAttackGoal.h"
#include "world/entity/ai/goal/FleeSunGoal.h"
#include "world/entity/ai/goal/FloatGoal.h"
#include "world/entity/ai/goal/HurtByTargetGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/MeleeAttackGoal.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/RandomLookAroundGoal.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/ai/goal/RestrictSunGoal.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/LevelPackets.h"

#include <memory>

namespace {

constexpr int32_t kBone = 352;
constexpr int32_t kCoal = 263;
constexpr int32_t kSkull = 397;
constexpr int32_t kStoneSword = 272;
constexpr int32_t kWitherSkullAux = 1;
constexpr int32_t kSkeletonSkullAux = 0;
constexpr EntityType kCreeper = 0xB21;
// The creeper's synchronised powered byte.
constexpr uint8_t kCreeperDataPowered = 19;
constexpr int32_t kWitherEffect = 20;
constexpr int32_t kWitherTicks = 200;
constexpr int32_t kTelemetryLongShot = 38;
constexpr float kLongShotDistance = 50.0f;
constexpr int32_t kNether = 1;
constexpr int32_t kRangedInterval = 60;
constexpr int32_t kArrowProjectile = 1;
constexpr uint8_t kNightDarkening = 4;
constexpr int32_t kBurnSeconds = 8;
constexpr float kTargetRange = 16.0f;

const std::string kNormalTexture = "mob/skeleton.png";
const std::string kWitherTexture = "mob/wither_skeleton.png";

// r mod n, without a draw when n is not positive.
int32_t _below(Random& random, int32_t n) {
    return n > 0 ? static_cast<int32_t>(random._genRandInt32() % static_cast<uint32_t>(n)) : 0;
}

} // namespace

Skeleton::Skeleton(TileSource& region) : HumanoidMonster(region) {
    rendererId = 19;
    walkAnimScale = 1.6f;
    texture = kNormalTexture;
    // The byte must be defined before anything reads or sets the kind; it starts as the normal
    // one.
    entityData.define<int8_t>(kDataSkeletonType, 0);
    goalSelector->addGoal(1, std::make_unique<FloatGoal>(*this));
    goalSelector->addGoal(2, std::make_unique<RestrictSunGoal>(*this));
    goalSelector->addGoal(3, std::make_unique<FleeSunGoal>(*this, 1.0f));
    goalSelector->addGoal(5, std::make_unique<RandomStrollGoal>(*this, 1.0f));
    goalSelector->addGoal(6, std::make_unique<LookAtPlayerGoal>(*this, 8.0f));
    goalSelector->addGoal(6, std::make_unique<RandomLookAroundGoal>(*this));
    // No goal is added at priority 4 here, as that place is for the attack goal, which depends on
    // the weapon.
    targetSelector->addGoal(1, std::make_unique<HurtByTargetGoal>(*this, false));
    targetSelector->addGoal(
        2, std::make_unique<NearestAttackableTargetGoal>(*this, kEntityTypePlayer, kTargetRange, 0, true));
    Skeleton::registerAttributes();
}

void Skeleton::registerAttributes() {
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.25f);
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, 20.0f, 20.0f);
    health.resetToMaxValue();
}

void Skeleton::rideTick() {
    HumanoidMonster::rideTick();
    // Both bits of the mask must be set: 0x10B22, the skeleton's own type, passes, while a type
    // with only 0x200 does not. The base step runs first, so the mount's rotation is what remains.
    if (riding != nullptr && (riding->getEntityTypeId() & 0x300) == 0x300) {
        if (auto* mount = dynamic_cast<Mob*>(riding)) {
            yBodyRot = mount->yBodyRot;
        }
    }
}

void Skeleton::readAdditionalSaveData(const CompoundTag& tag) {
    HumanoidMonster::readAdditionalSaveData(tag);
    // Data without the tag keeps the current kind. With it, setSkeletonType puts the kind's weapon
    // in hand, and the goal is picked from the hand afterwards, so the order matters.
    if (tag.contains("SkeletonType")) {
        setSkeletonType(tag.getByte("SkeletonType"));
    }
    _updateAttackGoal();
}

void Skeleton::addAdditionalSaveData(CompoundTag& tag) {
    HumanoidMonster::addAdditionalSaveData(tag);
    tag.putByte("SkeletonType", static_cast<int8_t>(getSkeletonType()));
}

void Skeleton::playStepSound(int32_t x, int32_t y, int32_t z, TileID tile) {
    HumanoidMonster::playStepSound(x, y, z, tile);
    playSound("mob.skeleton.walk", 1.0f, 1.0f);
}

void Skeleton::die(const EntityDamageSource& source) {
    HumanoidMonster::die(source);
    // For an arrow, getEntity gives the shooter and getDamagingEntity the arrow itself, which is
    // why the long-shot test below needs both.
    Entity* killer = source.getEntity();
    if (killer == nullptr) {
        return;
    }
    // The skull matches the kind of the victim, aux 1 for the wither kind and 0 for the normal
    // one. Returning here skips the long-shot test.
    if (killer->getEntityTypeId() == kCreeper && killer->entityData.getByte(kCreeperDataPowered) != 0) {
        const int32_t aux = getSkeletonType() == kWither ? kWitherSkullAux : kSkeletonSkullAux;
        spawnAtLocation(ItemInstance(kSkull, 1, aux), 1.0f);
        return;
    }
    Entity* projectile = source.getDamagingEntity();
    if (source.isChildEntitySource() && killer->getEntityTypeId() == kEntityTypePlayer &&
        source.cause == EntityDamageSource::kCauseProjectile && projectile != nullptr &&
        projectile->isType(kEntityTypeArrow) && killer->pos.distanceTo(pos) >= kLongShotDistance) {
        auto* player = dynamic_cast<Player*>(killer);
        if (player != nullptr) {
            TelemetryEventPacket packet;
            packet.id = player->getOrCreateUniqueID();
            packet.type = TelemetryEventPacket::kMobInteraction;
            packet.value = kTelemetryLongShot;
            player->sendNetworkPacket(packet);
        }
    }
}

// Goes by the synchronised byte and not the texture field, so it is right even where the byte
// arrived without a call to setSkeletonType.
const std::string& Skeleton::getTexture() const {
    return getSkeletonType() == kWither ? kWitherTexture : kNormalTexture;
}

void Skeleton::aiStep() {
    // The counter is raised before the test, so the first call checks and the next one skips. Only
    // the side that is not the client lights the fire.
    if ((++sunCheckCounter & 1) != 0 && region != nullptr && !level->isClientSide()) {
        const uint8_t darkening = region->dimension->skyDarken;
        // At a darkening of 3 the brightness must be above 0.5 + 0.2 = 0.7; the cast matters, as
        // whole-number division would give 0. A skeleton already burning is passed over, so its
        // fire is not restarted until it has gone out.
        if (darkening < kNightDarkening &&
            getBrightness(1.0f) - static_cast<float>(darkening) / 15.0f > 0.5f && !isOnFire() &&
            region->canSeeSky(TilePos(pos)) && getArmor(0) == nullptr) {
            setOnFire(kBurnSeconds);
        }
    }
    HumanoidMonster::aiStep();
}

void Skeleton::finalizeSpawn() {
    // Outside the nether the first test fails and no number is drawn. In it, remainders 1 to 4
    // make the wither kind and 0 a bowman.
    if (getDimensionId() == kNether && random._genRandInt32() % 5u != 0) {
        _addMeleeAttackGoal();
        setSkeletonType(kWither);
        // setSkeletonType leaves the attack damage alone, so the wither kind's 4 is set here.
        getAttribute(SharedAttributes::attackDamage).setDefaultValue(4.0f);
    } else {
        _addArrowAttackGoal();
        setSkeletonType(kNormal);
    }
}

bool Skeleton::doHurtTarget(Entity& target) {
    // A refused hit ends here, so the effect is added only after damage was taken.
    if (!HumanoidMonster::doHurtTarget(target)) {
        return false;
    }
    if (getSkeletonType() == kWither && target.isType(kEntityTypeMob)) {
        if (auto* mob = dynamic_cast<Mob*>(&target)) {
            mob->addEffect(ActiveMobEffect(kWitherEffect, kWitherTicks, 0, false, true));
        }
    }
    return true;
}

void Skeleton::dropDeathLoot(int32_t looting) {
    if (getSkeletonType() == kWither) {
        // Without looting the draw is 0, 1 or 2 and the count -1, 0 or 1, so one coal drops in a
        // third of cases; a negative count skips the loop. Looting 3 allows up to 4.
        const int32_t coal = _below(random, looting + 3) - 1;
        for (int32_t i = 0; i < coal; ++i) {
            spawnAtLocation(kCoal, 1);
        }
    } else {
        // Arrows and bones are drawn separately, each 0 to 2 without looting and up to one more
        // per level.
        const int32_t arrows = _below(random, looting + 3);
        for (int32_t i = 0; i < arrows; ++i) {
            spawnAtLocation(kArrow, 1);
        }
    }
    const int32_t bones = _below(random, looting + 3);
    for (int32_t i = 0; i < bones; ++i) {
        spawnAtLocation(kBone, 1);
    }
}

// Makes no roll of its own: the chance is decided in Monster::dropAllDeathLoot before this is
// called.
void Skeleton::dropRareDeathLoot() {
    if (getSkeletonType() == kWither) {
        spawnAtLocation(ItemInstance(kSkull, 1, kWitherSkullAux), 1.0f);
    }
}

void Skeleton::equipForSpawn() {
    _equipRandomArmor();
    // Setting the kind to itself changes no type but puts its weapon in hand, ready for the
    // enchanting that follows.
    setSkeletonType(getSkeletonType());
    _enchantCarriedItem();
}

// Replaces whatever is in hand, so anything that depends on the held item must come after it. The
// attack goal is not touched, and a caller that changes the kind has to see to it.
void Skeleton::setSkeletonType(int32_t kind) {
    entityData.set<int8_t>(kDataSkeletonType, static_cast<int8_t>(kind));
    const bool wither = kind == kWither;
    fireImmune = wither;
    texture = wither ? kWitherTexture : kNormalTexture;
    if (wither) {
        setSize(0.72f, 2.34f);
        setCarriedItem(ItemInstance(kStoneSword, 1, 0));
    } else {
        setSize(0.6f, 1.8f);
        setCarriedItem(ItemInstance(kBow, 1, 0));
    }
}

// An empty hand counts as melee. Goals are added and none is removed, so a second call would leave
// the skeleton with two attack goals.
void Skeleton::_updateAttackGoal() {
    const ItemInstance* carried = getCarriedItem();
    if (carried != nullptr && carried->getId() == kBow) {
        _addArrowAttackGoal();
    } else {
        _addMeleeAttackGoal();
    }
}

void Skeleton::_addArrowAttackGoal() {
    goalSelector->addGoal(4,
                          std::make_unique<ArrowAttackGoal>(*this, 1.0f, kArrowProjectile, kRangedInterval));
}

void Skeleton::_addMeleeAttackGoal() {
    goalSelector->addGoal(4, std::make_unique<MeleeAttackGoal>(*this, 1.0f, true));
}
