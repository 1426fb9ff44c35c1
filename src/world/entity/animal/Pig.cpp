/*
 * Gives a pig its goals, size and attributes when it is built, then answers the questions its base
 * classes put to it about feeding, riding, loot and breeding. Potatoes, carrots and beetroots
 * appear both in the tempting goal and in isFood, so a change to the diet has to touch both lists.
 * A lightning strike is the one path that ends the pig: a zombie is prepared, handed to the level,
 * and the pig is then removed.
 */
#include "world/entity/animal/Pig.h"

#include "Core/Resources/I18n.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/BreedGoal.h"
#include "world/entity/ai/goal/FloatGoal.h"
#include "world/entity/ai/goal/FollowParentGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/PanicGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/RandomLookAroundGoal.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/ai/goal/TemptGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/monster/PigZombie.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"

namespace {

constexpr int16_t kCarrotId = 391;
constexpr int16_t kPotatoId = 392;
constexpr int16_t kBeetrootId = 457;
constexpr int32_t kPorkchopRawId = 319;
constexpr int32_t kPorkchopCookedId = 320;
// An entity type, unrelated to the raw porkchop's item id of the same value.
constexpr EntityType kPlayerType = 319;

} // namespace

Pig::Pig(TileSource& region) : Animal(region) {
    rendererId = 8;
    texture = "mob/pig.png";
    setSize(0.9f, 0.9f);
    entityData.define<int8_t>(kDataPig, 0);
    getNavigation().avoidWater = true;
    goalSelector->addGoal(0, std::make_unique<FloatGoal>(*this));
    goalSelector->addGoal(1, std::make_unique<PanicGoal>(*this, 1.25f));
    goalSelector->addGoal(2, std::make_unique<BreedGoal>(*this, 1.0f));
    goalSelector->addGoal(
        3, std::make_unique<TemptGoal>(*this, 1.2f, std::vector<int16_t>{kPotatoId, kCarrotId, kBeetrootId},
                                       false));
    goalSelector->addGoal(4, std::make_unique<FollowParentGoal>(*this, 1.1f));
    goalSelector->addGoal(5, std::make_unique<RandomStrollGoal>(*this, 1.0f));
    goalSelector->addGoal(6, std::make_unique<LookAtPlayerGoal>(*this, 6.0f, 0.02f));
    goalSelector->addGoal(7, std::make_unique<RandomLookAroundGoal>(*this));
    walkAnimScale = 1.8f;
    // The qualified name says outright what C++ does anyway: during construction a virtual call
    // never reaches an override in a further derived class.
    Pig::registerAttributes();
}

void Pig::registerAttributes() {
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, 10.0f, 10.0f);
    health.resetToDefaultValue();
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.25f);
}

bool Pig::interactWith(Player& player) {
    return Animal::interactWith(player);
}

bool Pig::canInteractWith(Player& player) {
    const ItemInstance* held = player.getCarriedItem();
    return held != nullptr && !held->isNull() && held->getId() == kCarrotId;
}

std::string Pig::getInteractText(Player&) {
    return I18n::get("action.interact.feed");
}

// The sound comes first and remove() last, because the steps between still read the pig's
// position, rotation and age. A pig that is already removed or has no region yields no zombie.
void Pig::thunderHit(LightningBolt&) {
    playSound(getDeathSound(), 2.0f, getVoicePitch());
    if (!removed && region != nullptr) {
        // Set up in full before the level takes it: a refused entity is gone.
        std::unique_ptr<Mob> made = EntityFactory::createSpawnedEntity(PigZombie::kType, *region, pos);
        if (made != nullptr) {
            made->moveTo(pos.x, pos.y, pos.z, yRot, xRot);
            made->finalizeSpawn();
            // The factory hands back a plain Mob, hence the cast. Setting the age after
            // finalizeSpawn gives the pig's own age the last word.
            if (auto* zombie = dynamic_cast<Zombie*>(made.get())) {
                zombie->setBaby(isBaby());
            }
            level->addEntity(std::move(made));
        }
    }
    remove();
}

bool Pig::canBeControlledByRider() const {
    for (const Entity* rider : riders) {
        // The type test must stay ahead of the cast, since static_cast does not check that the
        // rider really is a Mob.
        if (rider->getEntityTypeId() == kPlayerType &&
            static_cast<const Mob*>(rider)->getCarriedItem() != nullptr) {
            return true;
        }
    }
    return false;
}

int32_t Pig::getDeathLoot() const {
    return isOnFire() ? kPorkchopCookedId : kPorkchopRawId;
}

bool Pig::isFood(const ItemInstance* item) const {
    if (item == nullptr) {
        return false;
    }
    const int id = item->getId();
    return id == kPotatoId || id == kCarrotId || id == kBeetrootId;
}

std::unique_ptr<Mob> Pig::getBreedOffspring(Animal&) {
    // The partner has no influence on the piglet. The region is dereferenced, so the parent must
    // have one; the caller owns the result.
    return std::make_unique<Pig>(*region);
}
