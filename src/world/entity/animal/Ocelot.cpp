/*
 * Runs a shy wild cat that can be tamed with fish and then sits, breeds and follows its owner. The
 * coat type in entityData is the source for the texture, and taming, breeding and loading all set
 * it through setCatType. interactWith leans on temptGoal, so a wild one can be tamed only while it
 * is being tempted. Movement goals signal the pose through their speed, which customServerAiStep
 * turns into sneaking or sprinting.
 */
#include "world/entity/animal/Ocelot.h"

#include "nbt/CompoundTag.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/control/MoveControl.h"
#include "world/entity/ai/goal/AvoidMobTypeGoal.h"
#include "world/entity/ai/goal/BreedGoal.h"
#include "world/entity/ai/goal/FloatGoal.h"
#include "world/entity/ai/goal/FollowOwnerGoal.h"
#include "world/entity/ai/goal/LeapAtTargetGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"
#include "world/entity/ai/goal/OcelotAttackGoal.h"
#include "world/entity/ai/goal/OcelotSitOnBlockGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/ai/goal/SitGoal.h"
#include "world/entity/ai/goal/TemptGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"

#include <array>
#include <utility>

namespace {

constexpr EntityType kPlayerType = 0x13F;
constexpr EntityType kChickenType = 0x170A;
constexpr int32_t kAttackCause = 2;
constexpr int32_t kAttackDamage = 3;
constexpr int32_t kKittenChance = 7;
constexpr int32_t kKittens = 2;

// The strings are static, so the returned reference stays valid. The test for a negative type must
// come before the cast to size_t, which would turn -1 into a huge index; types outside 0 to 3 get
// the fallback name.
const std::string& _textureOf(int32_t type) {
    static const std::array<std::string, 4> textures{"mob/cat/ocelot.png", "mob/cat/black.png",
                                                     "mob/cat/red.png", "mob/cat/siamese.png"};
    static const std::string other = "ocelot";
    return type >= 0 && type < static_cast<int32_t>(textures.size()) ? textures[static_cast<size_t>(type)]
                                                                     : other;
}

} // namespace

Ocelot::Ocelot(TileSource& region) : TamableAnimal(region) {
    rendererId = 43;
    texture = _textureOf(kWild);
    // Both slots must be defined before any setter or loader uses them.
    entityData.define<int32_t>(kDataHealth, getWholeHealth());
    entityData.define<int8_t>(kDataCatType, 0);
    setSize(0.6f, 0.7f);

    auto sit = std::make_unique<SitGoal>(*this);
    // The raw pointer is taken before the goal is moved into the selector, which then owns it. It
    // stays valid only while the goal remains there; the same holds for temptGoal.
    sitGoal = sit.get();
    auto tempt = std::make_unique<TemptGoal>(*this, kSneakSpeed, std::vector<int16_t>{kRawFishId}, true);
    temptGoal = tempt.get();
    getNavigation().avoidWater = true;
    goalSelector->addGoal(1, std::make_unique<FloatGoal>(*this));
    goalSelector->addGoal(2, std::move(sit));
    goalSelector->addGoal(3, std::move(tempt));
    // Every ocelot is wild here, so it always gets the fear of players.
    goalSelector->addGoal(4,
                          std::make_unique<AvoidMobTypeGoal>(*this, kPlayerType, 16.0f, 0.8f, kSprintSpeed));
    goalSelector->addGoal(4, std::make_unique<FollowOwnerGoal>(*this, 1.0f, 10.0f, 5.0f));
    goalSelector->addGoal(5, std::make_unique<OcelotSitOnBlockGoal>(*this));
    goalSelector->addGoal(6, std::make_unique<LeapAtTargetGoal>(*this, 0.3f));
    goalSelector->addGoal(7, std::make_unique<OcelotAttackGoal>(*this));
    goalSelector->addGoal(8, std::make_unique<BreedGoal>(*this, 0.8f));
    goalSelector->addGoal(9, std::make_unique<RandomStrollGoal>(*this, 0.8f));
    goalSelector->addGoal(9, std::make_unique<LookAtPlayerGoal>(*this, 10.0f, 0.02f));
    targetSelector->addGoal(1,
                            std::make_unique<NonTameRandomTargetGoal>(*this, kChickenType, 8.0f, 4, false));

    walkAnimScale = 1.2f;
    Ocelot::registerAttributes();
}

void Ocelot::registerAttributes() {
    // The range comes first, since the reset to the maximum depends on it.
    getAttribute(SharedAttributes::health).setRange(0.0f, 10.0f, 10.0f);
    getAttribute(SharedAttributes::health).resetToMaxValue();
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.3f);
}

void Ocelot::setCatType(int32_t type) {
    entityData.set<int8_t>(kDataCatType, static_cast<int8_t>(type));
    // The texture is taken from the stored value, after narrowing to a byte, so the field and the
    // synced data agree.
    texture = _textureOf(getCatType());
}

// Reads the synced type instead of the texture field, so a coat that arrives through entityData
// shows even if setCatType never ran on this side.
const std::string& Ocelot::getTexture() const {
    return _textureOf(getCatType());
}

bool Ocelot::isFood(const ItemInstance* item) const {
    return item != nullptr && !item->isNull() && item->getId() == kRawFishId;
}

// The type check comes before the cast and makes it valid. Both animals must be tame and in love,
// and one cannot mate with itself.
bool Ocelot::canMate(const Animal* other) const {
    if (!isTame() || other == nullptr || other == this || other->getEntityTypeId() != kType) {
        return false;
    }
    return static_cast<const Ocelot*>(other)->isTame() && inLove > 0 && other->inLove > 0;
}

std::unique_ptr<Mob> Ocelot::getBreedOffspring(Animal&) {
    auto kitten = std::make_unique<Ocelot>(*region);
    // Owner and coat come from this parent alone; the partner is not consulted. The kitten of a
    // wild parent keeps the constructor's defaults.
    if (isTame()) {
        kitten->setOwner(getOwnerId());
        kitten->setCatType(getCatType());
    }
    return kitten;
}

bool Ocelot::interactWith(Player& player) {
    ItemInstance* carried = player.getSelectedItem();
    const bool client = level->isClientSide();
    if (isTame() && !client) {
        // The owner toggles sitting with anything but fish in hand. Fish, or another player, goes
        // to the base class, which leaves feeding possible.
        if (player.getOrCreateUniqueID() == getOwnerId() && !isFood(carried)) {
            setSitOrder(!isSitting());
            return false;
        }
        return Animal::interactWith(player);
    }
    // The null tests must precede getId. The distance is compared squared, which saves a square
    // root, so the reach is squared as well.
    if (temptGoal == nullptr || !temptGoal->isRunning() || carried == nullptr || carried->isNull() ||
        carried->getId() != kRawFishId ||
        pos.distanceToSqr(player.pos) >= static_cast<float>(kTamingReach * kTamingReach)) {
        return false;
    }
    // The fish is taken before the draw, so a failed attempt costs one too, except for players
    // with instabuild.
    if (!player.abilities.instabuild) {
        carried->remove(1);
    }
    // The client stops here because the outcome is random and must be decided once, by the server.
    if (client) {
        return true;
    }
    // One try in three succeeds. The coat is 1 plus 0 to 2, so a tamed cat becomes black, red or
    // siamese and never keeps entry 0.
    if (random._genRandInt32() % 3u == 0) {
        setCatType(1 + static_cast<int32_t>(level->random._genRandInt32() % 3u));
        setOwner(player.getOrCreateUniqueID());
        setSitOrder(true);
        level->broadcastEntityEvent(*this, kEventTamed);
        sendTameTelemetry(player);
    } else {
        level->broadcastEntityEvent(*this, kEventTameFailed);
    }
    return true;
}

bool Ocelot::hurt(const EntityDamageSource& source, int32_t damage) {
    // The order to sit is cancelled before the damage is judged, so even a blow that does nothing
    // makes it stand up.
    setSitOrder(false);
    return Animal::hurt(source, damage);
}

bool Ocelot::doHurtTarget(Entity& target) {
    return target.hurt(EntityDamageByEntitySource(kAttackCause, *this), kAttackDamage);
}

// The speed doubles as a signal: the exact float comparison works because goals such as the
// tempting one are given these very constants. A goal with a slightly different speed would move
// it without the pose. With no wanted position the speed counts as 0, so both poses are cleared.
void Ocelot::customServerAiStep() {
    const MoveControl& control = getMoveControl();
    const float speedModifier = control.hasWanted() ? control.getSpeedModifier() : 0.0f;
    const bool sneaking = speedModifier == kSneakSpeed;
    const bool sprinting = speedModifier == kSprintSpeed;
    setSneaking(sneaking);
    setSprinting(sprinting);
}

const char* Ocelot::getAmbientSound() const {
    if (!isTame()) {
        // A wild one stays silent, so callers have to cope with a null name.
        return nullptr;
    }
    if (inLove > 0) {
        return "mob.cat.purr";
    }
    // The mob's own generator; sounds are asked for through a const view.
    Random& own = const_cast<Ocelot*>(this)->random;
    // The low two bits are zero in one draw out of four, which picks the rarer sound.
    return (own._genRandInt32() & 3u) == 0 ? "mob.cat.purreow" : "mob.cat.meow";
}

void Ocelot::finalizeSpawn() {
    // Six spawns in seven end here; the seventh brings a litter of two.
    if (random._genRandInt32() % static_cast<uint32_t>(kKittenChance) != 0) {
        return;
    }
    for (int32_t i = 0; i < kKittens; ++i) {
        std::unique_ptr<Mob> kitten = EntityFactory::createSpawnedEntity(kType, *region, pos);
        if (kitten == nullptr) {
            continue;
        }
        kitten->moveTo(pos.x, pos.y, pos.z, yRot, 0.0f);
        // The factory returns a plain Mob, so the cast is checked before an age is set. This has
        // to happen before addEntity takes the pointer.
        if (auto* young = dynamic_cast<AgableMob*>(kitten.get())) {
            young->setAge(kBabyAge);
        }
        level->addEntity(std::move(kitten));
    }
}

void Ocelot::addAdditionalSaveData(CompoundTag& tag) {
    TamableAnimal::addAdditionalSaveData(tag);
    tag.putByte("CatType", static_cast<int8_t>(getCatType()));
}

void Ocelot::readAdditionalSaveData(const CompoundTag& tag) {
    TamableAnimal::readAdditionalSaveData(tag);
    // Loading through the setter refreshes the texture along with the stored type.
    setCatType(tag.getByte("CatType"));
}
