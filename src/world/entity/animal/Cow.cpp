/*
 * Sets up a farm animal that can be milked and fed, and decides what its death leaves behind.
 * Milking hangs on ticksSinceMilked: tick counts it up, canInteractWith compares it with the
 * interval and interactWith sets it back to zero. Whatever is not a valid milking passes on to
 * Animal::interactWith. The constructor also serves MushroomCow, which keeps these goals, this
 * size and these attributes.
 */
#include "world/entity/animal/Cow.h"

#include "Core/Resources/I18n.h"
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
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/ItemInstance.h"

namespace {

constexpr int32_t kLeatherId = 334;
constexpr int32_t kBeefRawId = 363;
constexpr int32_t kBeefCookedId = 364;
constexpr int32_t kMilkAux = 1;
constexpr int32_t kMilkedInteraction = 6;

// Empty and milk buckets share one id and differ only in the aux value, 0 against kMilkAux, so the
// id alone is not enough.
bool _isEmptyBucket(const ItemInstance& stack) {
    return stack.getId() == ItemInstance::kBucketId && stack.getAuxValue() == 0;
}

} // namespace

Cow::Cow(TileSource& region) : Animal(region) {
    rendererId = 6;
    texture = "mob/cow.png";
    setSize(0.9f, 1.3f);
    getNavigation().avoidWater = true;
    goalSelector->addGoal(0, std::make_unique<FloatGoal>(*this));
    goalSelector->addGoal(1, std::make_unique<PanicGoal>(*this, 2.0f));
    goalSelector->addGoal(2, std::make_unique<BreedGoal>(*this, 1.0f));
    goalSelector->addGoal(3,
                          std::make_unique<TemptGoal>(*this, 1.25f, std::vector<int16_t>{kWheatId}, false));
    goalSelector->addGoal(4, std::make_unique<FollowParentGoal>(*this, 1.1f));
    goalSelector->addGoal(5, std::make_unique<RandomStrollGoal>(*this, 0.8f));
    goalSelector->addGoal(6, std::make_unique<LookAtPlayerGoal>(*this, 6.0f, 0.02f));
    goalSelector->addGoal(7, std::make_unique<RandomLookAroundGoal>(*this));
    walkAnimScale = 1.8f;
    // A virtual call made here would not reach an override in a derived class, so the class is
    // named outright.
    Cow::registerAttributes();
}

void Cow::registerAttributes() {
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, 10.0f, 10.0f);
    health.resetToDefaultValue();
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.2f);
}

// The count starts at 0 and must exceed 20, so a newly created cow also has to wait before its
// first milking.
void Cow::tick() {
    ++ticksSinceMilked;
    Animal::tick();
}

bool Cow::canInteractWith(Player& player) {
    const ItemInstance* held = player.getCarriedItem();
    if (held == nullptr || held->isNull()) {
        return false;
    }
    // The bucket needs all three conditions, while wheat counts at any time. A true result
    // therefore does not by itself mean the cow can be milked.
    return (ticksSinceMilked > kMilkingInterval && _isEmptyBucket(*held) && !player.abilities.instabuild) ||
           held->getId() == kWheatId;
}

std::string Cow::getInteractText(Player& player) {
    const ItemInstance* held = player.getCarriedItem();
    if (held == nullptr || held->isNull()) {
        return {};
    }
    if (held->getId() == ItemInstance::kBucketId) {
        return I18n::get("action.interact.milk");
    }
    if (held->getId() == kWheatId) {
        return I18n::get("action.interact.feed");
    }
    return {};
}

bool Cow::interactWith(Player& player) {
    ItemInstance* held = player.getSelectedItem();
    // The bucket is tested again because canInteractWith is also true for wheat. Babies are turned
    // away only here, and their case goes on to the base class.
    if (canInteractWith(player) && held != nullptr && !isBaby() && _isEmptyBucket(*held)) {
        ticksSinceMilked = 0;
        ItemInstance milk(ItemInstance::kBucketId, 1, kMilkAux);
        player.consumeItem(*held);
        TelemetryEvents::fireMobInteracted(player, *this, kMilkedInteraction);
        // The count is read after consumeItem. A single bucket is used up and the milk takes over
        // its stack; with more buckets left, the milk goes into the inventory as a separate item.
        if (held->count == 0) {
            *held = milk;
        } else {
            player.inventory.add(milk);
        }
        return true;
    }
    return Animal::interactWith(player);
}

int32_t Cow::getDeathLoot() const {
    return kLeatherId;
}

void Cow::dropDeathLoot(int32_t looting) {
    uint32_t leather = random._genRandInt32() % 3u;
    // Looting 0 gives a modulus of 1, which adds nothing but still takes a draw; the guard keeps
    // out a modulus of zero. Looting 3 makes it 0 to 5 leather.
    if (looting + 1 > 0) {
        leather += random._genRandInt32() % static_cast<uint32_t>(looting + 1);
    }
    for (uint32_t i = 0; i < leather; ++i) {
        spawnAtLocation(kLeatherId, 1);
    }
    // The 1 outside the modulus guarantees a piece of beef; looting 3 raises the range to 1 to 6.
    uint32_t beef = 1 + random._genRandInt32() % 3u;
    if (looting + 1 > 0) {
        beef += random._genRandInt32() % static_cast<uint32_t>(looting + 1);
    }
    for (uint32_t i = 0; i < beef; ++i) {
        spawnAtLocation(isOnFire() ? kBeefCookedId : kBeefRawId, 1);
    }
}

// The partner has no influence. The calf is handed to the caller, and nothing here adds it to the
// level.
std::unique_ptr<Mob> Cow::getBreedOffspring(Animal&) {
    return std::make_unique<Cow>(*region);
}
