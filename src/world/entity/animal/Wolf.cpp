/*
 * Drives the wolf from wild to tame through its goals, its attributes and the player's
 * interactions. The constructor fills the goal lists, and setOwner is the point where a change of
 * owner also switches health and attack. The server step decides anger and the start of a shake
 * and copies health into the entity data, which the tail, the whine and the feeding test read. The
 * tick then advances the shake and begging animations, with entity events starting the shake where
 * they are received. Interactions use the same item tests as the prompt text, so the two must be
 * changed together.
 */
#include "world/entity/animal/Wolf.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "Core/Resources/I18n.h"
#include "nbt/CompoundTag.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/BegGoal.h"
#include "world/entity/ai/goal/BreedGoal.h"
#include "world/entity/ai/goal/FloatGoal.h"
#include "world/entity/ai/goal/FollowOwnerGoal.h"
#include "world/entity/ai/goal/HurtByTargetGoal.h"
#include "world/entity/ai/goal/LeapAtTargetGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/MeleeAttackGoal.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"
#include "world/entity/ai/goal/OwnerHurtByTargetGoal.h"
#include "world/entity/ai/goal/OwnerHurtTargetGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/RandomLookAroundGoal.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/ai/goal/SitGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/FoodItem.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kPi = 3.1415927f;
constexpr EntityType kPlayerType = 0x13F;
constexpr EntityType kSheepType = 0x170D;
constexpr EntityType kSkeletonType = 0x10B22;
constexpr int32_t kAttackCause = 2;
constexpr int32_t kFleeTicks = 60;
constexpr int32_t kFullHealth = 20;

const std::string kWildTexture = "mob/wolf.png";
const std::string kTameTexture = "mob/wolf_tame.tga";
const std::string kAngryTexture = "mob/wolf_angry.png";

} // namespace

Wolf::Wolf(TileSource& region) : TamableAnimal(region) {
    rendererId = 11;
    texture = kWildTexture;
    entityData.define<int32_t>(kDataHealth, getWholeHealth());
    entityData.define<int8_t>(kDataCollarColor, 0);
    setSize(0.6f, 0.8f);

    auto sit = std::make_unique<SitGoal>(*this);
    // The raw pointer is taken before the move below hands ownership to the goal list; afterwards
    // sit is empty. It stays valid only while the list keeps the goal.
    sitGoal = sit.get();
    getNavigation().avoidWater = true;
    goalSelector->addGoal(1, std::make_unique<FloatGoal>(*this));
    goalSelector->addGoal(2, std::move(sit));
    goalSelector->addGoal(3, std::make_unique<LeapAtTargetGoal>(*this, 0.4f));
    goalSelector->addGoal(4, std::make_unique<MeleeAttackGoal>(*this, 1.2f, true));
    goalSelector->addGoal(5, std::make_unique<FollowOwnerGoal>(*this, 1.0f, 10.0f, 2.0f));
    goalSelector->addGoal(6, std::make_unique<BreedGoal>(*this, 1.0f));
    goalSelector->addGoal(7, std::make_unique<RandomStrollGoal>(*this, 1.0f));
    goalSelector->addGoal(8, std::make_unique<BegGoal>(*this, 8.0f));
    goalSelector->addGoal(9, std::make_unique<LookAtPlayerGoal>(*this, 8.0f, 0.02f));
    goalSelector->addGoal(9, std::make_unique<RandomLookAroundGoal>(*this));
    targetSelector->addGoal(1, std::make_unique<OwnerHurtByTargetGoal>(*this));
    targetSelector->addGoal(2, std::make_unique<OwnerHurtTargetGoal>(*this));
    targetSelector->addGoal(3, std::make_unique<HurtByTargetGoal>(*this, true));
    targetSelector->addGoal(4,
                            std::make_unique<NonTameRandomTargetGoal>(*this, kSheepType, 16.0f, 200, false));
    targetSelector->addGoal(
        5, std::make_unique<NearestAttackableTargetGoal>(*this, kSkeletonType, 16.0f, 200, false));

    walkAnimScale = 1.2f;
    Wolf::registerAttributes();
}

void Wolf::registerAttributes() {
    // Attack damage has to be registered before _updateTameAttributes looks it up. During
    // construction the owner is still -1, so the wild values are applied.
    attributes->registerAttribute(SharedAttributes::attackDamage);
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.3f);
    _updateTameAttributes();
}

void Wolf::_updateTameAttributes() {
    const bool tame = isTame();
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    const float maxHealth = tame ? 20.0f : 8.0f;
    health.setRange(0.0f, maxHealth, maxHealth);
    // Every call refills health to the new maximum, so setOwner heals the wolf as well as changing
    // its limits.
    health.resetToMaxValue();
    AttributeInstance& damage = getAttribute(SharedAttributes::attackDamage);
    damage.setDefaultValue(tame ? 4.0f : 2.0f);
}

void Wolf::setOwner(EntityUniqueID id) {
    TamableAnimal::setOwner(id);
    _updateTameAttributes();
}

void Wolf::setAngry(bool angry) {
    if (angry) {
        entityData.setFlag(kDataAgeFlags, kFlagAngry);
    } else {
        entityData.clearFlag(kDataAgeFlags, kFlagAngry);
    }
}

const std::string& Wolf::getTexture() const {
    // Anger is tested first, so it hides the tame texture too.
    if (isAngry()) {
        return kAngryTexture;
    }
    return isTame() ? kTameTexture : kWildTexture;
}

float Wolf::getTailAngle() const {
    if (isAngry()) {
        return 1.5393804f;
    }
    if (!isTame()) {
        return 0.62831855f;
    }
    const auto health = static_cast<float>(entityData.getInt(kDataHealth));
    // The angle falls by 0.02 * pi for each lost health point: 20 health gives 0.55 * pi, about
    // 1.73, and 10 gives 0.35 * pi, about 1.10.
    return (0.55f - (20.0f - health) * 0.02f) * kPi;
}

float Wolf::getBodyRollAngle(float a, float offset) const {
    // The clamp keeps parts with an offset still before their shake begins and after it ends. At a
    // shake of 0.9 with no offset, t is 0.5: the slow sine is 1 and the fast one -1, so the roll
    // is -0.15 * pi, about -0.47 radians. The slow sine brings the roll to zero at both ends.
    const float t = std::clamp(((shakeAnim - shakeAnimO) * a + shakeAnimO + offset) / 1.8f, 0.0f, 1.0f);
    const SineTable& table = SineTable::instance();
    return table.sin(t * kPi) * table.sin(t * kPi * 11.0f) * 0.15f * kPi;
}

bool Wolf::isFood(const ItemInstance* item) const {
    return _isMeat(item);
}

bool Wolf::_isMeat(const ItemInstance* item) const {
    if (item == nullptr || item->isNull() || item->item == nullptr || !item->item->isFood()) {
        return false;
    }
    const auto* food = dynamic_cast<const FoodItem*>(item->item);
    // The cast result is checked here, which is what lets interactWith use a plain static_cast on
    // an item that passed.
    return food != nullptr && food->isMeat;
}

bool Wolf::_wouldRecolour(const ItemInstance* item) const {
    // Dye values run opposite to collar colours: aux value 1 stands for colour 14, so on a wolf
    // with collar 14 it changes nothing and the answer is false.
    return item != nullptr && !item->isNull() && item->getId() == kDyeId &&
           15 - item->getAuxValue() != getCollarColor();
}

bool Wolf::canMate(const Animal* other) const {
    if (!Animal::canMate(other) || !isTame()) {
        return false;
    }
    // The cast needs the partner to be a Wolf, so it must stay behind the base check, which sees
    // the partner first.
    const auto* partner = static_cast<const Wolf*>(other);
    return partner->isTame() && !partner->isSitting();
}

std::unique_ptr<Mob> Wolf::getBreedOffspring(Animal&) {
    auto pup = std::make_unique<Wolf>(*region);
    if (getOwnerId() != -1) {
        // Going through setOwner gives the pup the tame health and attack along with the owner.
        pup->setOwner(getOwnerId());
    }
    return pup;
}

void Wolf::tick() {
    TamableAnimal::tick();
    interestAngleO = interestAngle;
    if (entityData.getFlag(kDataAgeFlags, BegGoal::kFlagInterested)) {
        // Each tick closes 40 percent of the remaining gap: from 0 the tilt goes 0.4, 0.64, 0.784,
        // and it fades out at the same rate.
        interestAngle += (1.0f - interestAngle) * 0.4f;
    } else {
        interestAngle += (0.0f - interestAngle) * 0.4f;
    }
    if (isInWaterOrRain()) {
        // Getting wet again cancels a running shake. The wet mark then stays until a shake runs to
        // its end, so a later server step can start a new one.
        wet = true;
        shaking = false;
        shakeAnim = shakeAnimO = 0.0f;
        return;
    }
    if (!shaking) {
        return;
    }
    // Zero marks the first tick of a shake, so the sound plays once. Its pitch lies between 0.8
    // and 1.2.
    if (shakeAnim == 0.0f) {
        const float r1 = random.nextFloat();
        const float r2 = random.nextFloat();
        playSound("mob.wolf.shake", getSoundVolume(), (r1 - r2) * 0.2f + 1.0f);
    }
    shakeAnimO = shakeAnim;
    shakeAnim += 0.05f;
    // The previous value is tested, so the shake ends one tick after shakeAnim reaches 2, and the
    // interpolation gets its last step.
    if (shakeAnimO >= 2.0f) {
        wet = false;
        shaking = false;
        shakeAnimO = shakeAnim = 0.0f;
    }
    if (shakeAnim > 0.4f) {
        const float bottom = bb.min.y;
        // The number of splashes follows a half sine: none at 0.4, seven at 0.9, none again at
        // 1.4. Beyond that the sine is negative and the loop does not run.
        const int32_t count = Mth::truncToInt(SineTable::instance().sin((shakeAnim - 0.4f) * kPi) * 7.0f);
        for (int32_t i = 0; i < count; ++i) {
            const float dx = (random.nextFloat() * 2.0f - 1.0f) * bbWidth * 0.5f;
            const float dz = (random.nextFloat() * 2.0f - 1.0f) * bbWidth * 0.5f;
            level->addParticle(ParticleType::Splash, Vec3(pos.x + dx, bottom + 0.8f, pos.z + dz), motion, 0);
        }
    }
}

void Wolf::newServerAiStep() {
    TamableAnimal::newServerAiStep();
    // A shake waits until the wolf has no path and stands on the ground. The shaking test keeps
    // the event from being sent again on each step of the same shake.
    if (wet && !shaking && path == nullptr && onGround) {
        shaking = true;
        shakeAnim = shakeAnimO = 0.0f;
        level->broadcastEntityEvent(*this, kEventShake);
    }
    Mob* chased = getTarget();
    if (chased != nullptr && chased->getEntityTypeId() == kPlayerType && !isTame()) {
        // Only a wild wolf with a player as target turns angry here. Anger is dropped once there
        // is no target at all, not when the target merely changes.
        setAngry(true);
    } else if (isAngry() && chased == nullptr) {
        setAngry(false);
    }
    entityData.set<int32_t>(kDataHealth, getWholeHealth());
}

void Wolf::handleEntityEvent(int8_t event) {
    if (event == kEventShake) {
        shaking = true;
        // Restarting from zero also makes the next dry tick play the shake sound.
        shakeAnim = shakeAnimO = 0.0f;
        return;
    }
    TamableAnimal::handleEntityEvent(event);
}

const char* Wolf::getAmbientSound() const {
    if (isAngry()) {
        return "mob.wolf.growl";
    }
    // The mob's own generator; sounds are asked for through a const view.
    Random& own = const_cast<Wolf*>(this)->random;
    // Two draws in three bark. The rest pant, or whine when the wolf is tame and its published
    // health is below 10.
    if (own._genRandInt32() % 3u != 0) {
        return "mob.wolf.bark";
    }
    return isTame() && entityData.getInt(kDataHealth) < 10 ? "mob.wolf.whine" : "mob.wolf.panting";
}

bool Wolf::doHurtTarget(Entity& target) {
    const int32_t damage = Mth::truncToInt(getAttribute(SharedAttributes::attackDamage).getCurrentValue());
    return target.hurt(EntityDamageByEntitySource(kAttackCause, *this), damage);
}

bool Wolf::hurt(const EntityDamageSource& source, int32_t damage) {
    Entity* attacker = source.isEntitySource() ? source.getEntity() : nullptr;
    Entity* player = attacker != nullptr && attacker->getEntityTypeId() == kPlayerType ? attacker : nullptr;
    // These resets come before the base call, so they happen even when the hit is refused and hurt
    // returns false.
    fleeTime = kFleeTicks;
    attackTarget = -1;
    inLove = 0;
    const bool hurtDone = AgableMob::hurt(source, damage);
    if (hurtDone && player != nullptr && !isTame()) {
        setAngry(true);
    }
    // This runs after the base call, so a player recorded there is cleared again. Unlike the anger
    // above, it does not depend on the damage having been done.
    if (isTame() && player != nullptr && player->getOrCreateUniqueID() == getOwnerId()) {
        setLastHurtByPlayer(nullptr);
    }
    return hurtDone;
}

bool Wolf::interactWith(Player& player) {
    ItemInstance* carried = player.getSelectedItem();
    const bool client = level->isClientSide();
    if (isTame()) {
        if (_isMeat(carried)) {
            // The client answers at once and leaves the health test, the item and the healing to
            // the server.
            if (client) {
                return true;
            }
            if (entityData.getInt(kDataHealth) < kFullHealth) {
                // Nutrition is read before consumeItem, which may change the stack it is read
                // from.
                const int32_t nutrition = static_cast<const FoodItem*>(carried->item)->getNutrition(carried);
                player.consumeItem(*carried);
                heal(nutrition);
                TelemetryEvents::fireMobInteracted(player, *this, kHealedInteraction);
                return true;
            }
        }
        const bool recolour = _wouldRecolour(carried);
        if (player.getOrCreateUniqueID() == getOwnerId() && !recolour) {
            // Only the goal's order is flipped here; the sitting flag is not written. Jump, path
            // and target are dropped so that the wolf does not carry on with what it was doing.
            setSitOrder(!isSitting());
            jumping = false;
            path.reset();
            setTarget(nullptr);
        }
        return Animal::interactWith(player);
    }
    if (carried == nullptr || carried->isNull() || carried->getId() != kBoneId) {
        return Animal::interactWith(player);
    }
    if (isAngry()) {
        return Animal::interactWith(player);
    }
    // The bone is used up whether or not the taming succeeds.
    player.consumeItem(*carried);
    // The client test comes first, so a client neither draws from the generator nor sets an owner.
    if (!client && random._genRandInt32() % 3u == 0) {
        setOwner(player.getOrCreateUniqueID());
        path.reset();
        setTarget(nullptr);
        // The new pet is told to sit straight away, after its old path and target are gone.
        setSitOrder(true);
        AttributeInstance& health = getAttribute(SharedAttributes::health);
        health.setRange(0.0f, 20.0f, 20.0f);
        health.resetToMaxValue();
        level->broadcastEntityEvent(*this, kEventTamed);
        setCollarColor(kTamedCollar);
        sendTameTelemetry(player);
    } else {
        level->broadcastEntityEvent(*this, kEventTameFailed);
    }
    TelemetryEvents::fireMobInteracted(player, *this, kFedInteraction);
    return true;
}

std::string Wolf::getInteractText(Player& player) {
    const ItemInstance* carried = player.getSelectedItem();
    if (isTame()) {
        // Feeding and dyeing are offered to any player, while sit and stand are only for the
        // owner. An empty result makes canInteractWith false.
        if (_isMeat(carried)) {
            return I18n::get("action.interact.feed");
        }
        if (_wouldRecolour(carried)) {
            return I18n::get("action.interact.wolfcollar");
        }
        if (player.getOrCreateUniqueID() == getOwnerId()) {
            return I18n::get(isSitting() ? "action.interact.stand" : "action.interact.sit");
        }
        return {};
    }
    if (carried != nullptr && !carried->isNull() && carried->getId() == kBoneId && !isAngry()) {
        return I18n::get("action.interact.tame");
    }
    return {};
}

void Wolf::addAdditionalSaveData(CompoundTag& tag) {
    TamableAnimal::addAdditionalSaveData(tag);
    tag.putByte("Angry", isAngry() ? 1 : 0);
    tag.putByte("CollarColor", static_cast<int8_t>(getCollarColor()));
}

void Wolf::readAdditionalSaveData(const CompoundTag& tag) {
    // The base restores the owner first, and with it the tame attributes, before the wolf's own
    // keys are read.
    TamableAnimal::readAdditionalSaveData(tag);
    setAngry(tag.getByte("Angry") != 0);
    // Without this key the collar keeps its present colour, which is 0 on a newly built wolf.
    if (tag.contains("CollarColor")) {
        setCollarColor(tag.getByte("CollarColor"));
    }
    setSitOrder(isSitting());
}
