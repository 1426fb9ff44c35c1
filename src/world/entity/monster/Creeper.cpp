/*
 * Runs a monster that swells and blows up. Its swell, swell direction, powered and ignited states
 * live in synchronised entity data: the hosting side changes the swell in tick(), and
 * getSwelling() blends the last two values for drawing. Flint and steel sets the ignited flag,
 * which forces the swell upward until _explode(). Lightning sets the powered flag, which enlarges
 * the blast and makes kills by this creature drop a head.
 */
#include "world/entity/monster/Creeper.h"

#include "Core/Resources/I18n.h"
#include "nbt/CompoundTag.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/AvoidMobTypeGoal.h"
#include "world/entity/ai/goal/FloatGoal.h"
#include "world/entity/ai/goal/HurtByTargetGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/MeleeAttackGoal.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/RandomLookAroundGoal.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/ai/goal/SwellGoal.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"

#include <algorithm>
#include <memory>

namespace {

constexpr EntityType kOcelotType = 0x5716;
// NearestAttackableTargetGoal reads 1 as the player type.
constexpr EntityType kAnyPlayer = 1;

bool _holdsFlintAndSteel(const Player& player) {
    // Item::flintAndSteel may be null, in which case nothing counts as flint and steel.
    const ItemInstance* carried = player.getCarriedItem();
    return carried != nullptr && !carried->isNull() && Item::flintAndSteel != nullptr &&
           carried->getId() == Item::flintAndSteel->id;
}

} // namespace

Creeper::Creeper(TileSource& region) : Monster(region) {
    rendererId = kRendererId;
    texture = "mob/creeper.png";
    walkAnimScale = 1.8f;
    // The direction starts at -1, shrinking, so a new creeper stays at swell 0 until something
    // turns it to a positive value.
    entityData.define<int8_t>(kDataSwellDir, -1);
    entityData.define<int8_t>(kDataSwell, 0);
    entityData.define<int8_t>(kDataOldSwell, 0);
    entityData.define<int8_t>(kDataPowered, 0);
    entityData.define<int8_t>(kDataIgnited, 0);
    goalSelector->addGoal(1, std::make_unique<FloatGoal>(*this));
    goalSelector->addGoal(2, std::make_unique<SwellGoal>(*this));
    goalSelector->addGoal(3, std::make_unique<AvoidMobTypeGoal>(*this, kOcelotType, 6.0f, 1.0f, 1.2f));
    goalSelector->addGoal(4, std::make_unique<MeleeAttackGoal>(*this, 1.25f, false));
    goalSelector->addGoal(5, std::make_unique<RandomStrollGoal>(*this, 1.0f));
    goalSelector->addGoal(6, std::make_unique<LookAtPlayerGoal>(*this, 8.0f));
    goalSelector->addGoal(6, std::make_unique<RandomLookAroundGoal>(*this));
    targetSelector->addGoal(1,
                            std::make_unique<NearestAttackableTargetGoal>(*this, kAnyPlayer, 16.0f, 0, true));
    targetSelector->addGoal(2, std::make_unique<HurtByTargetGoal>(*this, false));
    // Named with its class, since virtual dispatch in a constructor goes no further than this
    // class anyway.
    Creeper::registerAttributes();
}

void Creeper::registerAttributes() {
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.2f);
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, 20.0f, 20.0f);
    health.resetToMaxValue();
}

void Creeper::tick() {
    // A client does not advance the swell itself, and a dead creeper stops swelling.
    if (!level->isClientSide() && isAlive()) {
        const int32_t swell = entityData.getByte(kDataSwell);
        // The old value is stored before the swell changes, so that getSwelling() has both ends of
        // this tick's step.
        entityData.set<int8_t>(kDataOldSwell, static_cast<int8_t>(swell));
        // Set again on each tick, so a direction of -1 written in between can't calm an ignited
        // creeper.
        if (isIgnited()) {
            setSwellDir(1);
        }
        const int32_t direction = getSwellDir();
        // Sounds only as the swell leaves 0. A creeper that calms down completely and swells again
        // sounds again.
        if (direction > 0 && swell == 0) {
            playSound("random.fuse", 1.0f, 0.5f);
        }
        const int32_t next = swell + direction;
        if (next >= kFuseTicks) {
            _explode();
        } else {
            // The floor at 0 matters because the resting direction is -1: 0 - 1 would otherwise go
            // negative and keep falling.
            entityData.set<int8_t>(kDataSwell, static_cast<int8_t>(std::max(0, next)));
        }
    }
    Mob::tick();
}

bool Creeper::interactWith(Player& player) {
    if (!_holdsFlintAndSteel(player)) {
        return false;
    }
    playSound("fire.ignite", 1.0f, 0.8f + 0.4f * level->random.nextFloat());
    player.swing();
    // The client only plays the sound and swings the arm; the flag, the tool's wear and the
    // telemetry belong to the host.
    if (level->isClientSide()) {
        return false;
    }
    // Nothing in this class clears the flag again, so lighting a creeper can't be undone.
    entityData.set<int8_t>(kDataIgnited, 1);
    if (ItemInstance* selected = player.getSelectedItem(); selected != nullptr && !selected->isNull()) {
        selected->applyWear(1, player);
    }
    TelemetryEvents::fireMobInteracted(player, *this, kIgnitedInteraction);
    return true;
}

bool Creeper::canInteractWith(Player& player) {
    return _holdsFlintAndSteel(player);
}

std::string Creeper::getInteractText(Player&) {
    return I18n::get("action.interact.creeper");
}

void Creeper::thunderHit(LightningBolt&) {
    entityData.set<int8_t>(kDataPowered, 1);
}

void Creeper::readAdditionalSaveData(const CompoundTag& tag) {
    Monster::readAdditionalSaveData(tag);
    // Any nonzero byte counts as powered and is stored as 1.
    entityData.set<int8_t>(kDataPowered, tag.getByte("IsPowered") != 0 ? 1 : 0);
}

void Creeper::addAdditionalSaveData(CompoundTag& tag) {
    Monster::addAdditionalSaveData(tag);
    // Of the five synchronised values, only this one is written here; the swell and the ignited
    // flag are not.
    tag.putByte("IsPowered", isPowered() ? 1 : 0);
}

void Creeper::die(const EntityDamageSource& source) {
    Mob::die(source);
    // The cast gives null when there is no killer or it is something else. The type comparison
    // then also rules out classes derived from Creeper that report another type.
    const auto* killer = dynamic_cast<const Creeper*>(source.getEntity());
    if (killer != nullptr && killer->getEntityTypeId() == kType && killer->isPowered() &&
        Item::skull != nullptr) {
        spawnAtLocation(ItemInstance(*Item::skull, 1, kCreeperHeadAux), 1.0f);
    }
}

int32_t Creeper::getDeathLoot() const {
    return Item::sulphur != nullptr ? Item::sulphur->id : 0;
}

float Creeper::getSwelling(float a) const {
    const float swell = entityData.getByte(kDataSwell);
    const float old = entityData.getByte(kDataOldSwell);
    // A swell of 28 counts as 1.0. Going from 6 to 7 with a at 0.5 gives 6.5 / 28, about 0.23. The
    // result is not clamped, so a swell above 28 gives more than 1.
    return ((swell - old) * a + old) / 28.0f;
}

void Creeper::setSwellDir(int32_t direction) {
    entityData.set<int8_t>(kDataSwellDir, static_cast<int8_t>(direction));
}

void Creeper::_explode() {
    const float radius = isPowered() ? kPoweredExplosionRadius : kExplosionRadius;
    // Passes itself as the source of the explosion and is removed only afterwards, so its powered
    // flag can still be read while the blast is handled.
    level->explode(*region, this, pos.x, pos.y, pos.z, radius, false);
    remove();
}
