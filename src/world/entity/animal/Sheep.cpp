/*
 * Runs a sheep's fleece and its grazing. Colour and shearing share one synched byte, which
 * shearing, grazing, spawning, breeding and saving all go through by way of the header's setters.
 * The eating timer has two sources: on the server it is copied from the grazing goal at each AI
 * step, while on a client an entity event starts it and aiStep counts it down. A lamb's colour is
 * chosen in getBreedOffspring and protected by a flag from the random colour that finalizeSpawn
 * would otherwise give it.
 */
#include "world/entity/animal/Sheep.h"

#include "Core/Resources/I18n.h"
#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/BreedGoal.h"
#include "world/entity/ai/goal/EatTileGoal.h"
#include "world/entity/ai/goal/FloatGoal.h"
#include "world/entity/ai/goal/FollowParentGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/PanicGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/RandomLookAroundGoal.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/ai/goal/TemptGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/net/LevelPackets.h"

#include <algorithm>

namespace {

constexpr int32_t kShearsId = 359;
constexpr int32_t kWoolId = 35;
constexpr int32_t kShearedInteraction = 5;
constexpr int32_t kGrassAgeBonus = 1200;

} // namespace

Sheep::Sheep(TileSource& region) : Animal(region) {
    rendererId = 9;
    texture = "mob/sheep.tga";
    setSize(0.9f, 1.3f);
    entityData.define<int8_t>(kDataWool, 0);
    auto eat = std::make_unique<EatTileGoal>(*this);
    // The plain pointer is taken before the goal is moved into the list below, because eat is
    // empty afterwards. It stays usable only while the list keeps that goal; newServerAiStep
    // dereferences it with no null test.
    eatTileGoal = eat.get();
    getNavigation().avoidWater = true;
    goalSelector->addGoal(0, std::make_unique<FloatGoal>(*this));
    goalSelector->addGoal(1, std::make_unique<PanicGoal>(*this, 1.25f));
    goalSelector->addGoal(2, std::make_unique<BreedGoal>(*this, 1.0f));
    goalSelector->addGoal(3, std::make_unique<TemptGoal>(*this, 1.2f, std::vector<int16_t>{kWheatId}, false));
    goalSelector->addGoal(4, std::make_unique<FollowParentGoal>(*this, 1.1f));
    goalSelector->addGoal(5, std::move(eat));
    goalSelector->addGoal(6, std::make_unique<RandomStrollGoal>(*this, 1.0f));
    goalSelector->addGoal(7, std::make_unique<LookAtPlayerGoal>(*this, 6.0f, 0.02f));
    goalSelector->addGoal(8, std::make_unique<RandomLookAroundGoal>(*this));
    walkAnimScale = 1.2f;
    Sheep::registerAttributes();
}

Sheep::~Sheep() = default;

void Sheep::registerAttributes() {
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, 8.0f, 8.0f);
    health.resetToDefaultValue();
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.23f);
}

bool Sheep::canInteractWith(Player& player) {
    const ItemInstance* held = player.getCarriedItem();
    return !isSheared() && !isBaby() && held != nullptr && held->getId() == kShearsId;
}

std::string Sheep::getInteractText(Player&) {
    return I18n::get("action.interact.shear");
}

bool Sheep::interactWith(Player& player) {
    ItemInstance* held = player.getSelectedItem();
    if (held != nullptr && held->getId() == kShearsId && !isSheared() && !isBaby()) {
        if (!level->isClientSide()) {
            // Only the sheared bit changes, so getColor still gives the fleece's colour for the
            // wool dropped below.
            setSheared(true);
            // The remainder is 0 to 2, so a draw of 7 gives 7 % 3 + 1 = 2 wool.
            const uint32_t count = random._genRandInt32() % 3u + 1u;
            for (uint32_t i = 0; i < count; ++i) {
                ItemEntity* item = spawnAtLocation(ItemInstance(kWoolId, 1, getColor()), 1.0f);
                // The five draws sit in separate statements to fix their order, and they happen
                // even when no item was spawned. Wool pops up by at most 0.05 and drifts less than
                // 0.1 either way along x and z.
                const float f1 = random.nextFloat();
                const float f2 = random.nextFloat();
                const float f3 = random.nextFloat();
                const float f4 = random.nextFloat();
                const float f5 = random.nextFloat();
                if (item != nullptr) {
                    item->motion.y += f1 * 0.05f;
                    item->motion.x += (f2 - f3) * 0.1f;
                    item->motion.z += (f4 - f5) * 0.1f;
                }
            }
            TelemetryEventPacket packet;
            packet.id = player.getOrCreateUniqueID();
            packet.type = TelemetryEventPacket::kMobInteraction;
            packet.value = kShearedInteraction;
            packet.mobId = getOrCreateUniqueID();
            player.sendNetworkPacket(packet);
        }
        // Wear and sound lie outside the server branch, so both sides apply them; a player with
        // instabuild keeps the shears unworn.
        if (!player.abilities.instabuild) {
            held->applyWear(1, player);
        }
        playSound("mob.sheep.shear", 1.0f, 1.0f);
    }
    return Animal::interactWith(player);
}

void Sheep::handleEntityEvent(int8_t event) {
    if (event == kEntityEventEat) {
        eatAnimationTick = kEatAnimationTicks;
        return;
    }
    Animal::handleEntityEvent(event);
}

void Sheep::aiStep() {
    // Only a client counts down here, since on the server the goal's own timer replaces the value.
    if (level->isClientSide() && eatAnimationTick > 0) {
        --eatAnimationTick;
    }
    Animal::aiStep();
}

void Sheep::newServerAiStep() {
    // Copied ahead of the base step, so whatever runs in that step, a jump included, sees the
    // current grazing timer.
    eatAnimationTick = eatTileGoal->getEatAnimationTick();
    Animal::newServerAiStep();
}

void Sheep::finalizeSpawn() {
    // The flag works once: the first call after breeding clears it and leaves the colour alone,
    // and a later call would draw a random one.
    if (keepsBredColor) {
        keepsBredColor = false;
        return;
    }
    setColor(getRandomSheepColor(level->random));
}

void Sheep::ateGrass() {
    setSheared(false);
    if (isBaby()) {
        // A lamb's age is negative and rises to 0. The cap stops grazing from pushing it past
        // adulthood: -5000 becomes -3800, but -500 would reach 700 and is held at 0.
        setAge(std::min(getAge() + kGrassAgeBonus, 0));
    }
}

int32_t Sheep::getDeathLoot() const {
    return kWoolId;
}

void Sheep::dropDeathLoot(int32_t) {
    if (!isSheared()) {
        spawnAtLocation(ItemInstance(kWoolId, 1, getColor()), 0.0f);
    }
}

void Sheep::jumpFromGround() {
    if (eatAnimationTick > 0) {
        return;
    }
    Animal::jumpFromGround();
}

int Sheep::getRandomSheepColor(Random& random) {
    // The limits are cumulative, so their order matters: 0 to 4 gives 15, 5 to 9 gives 7, 10 to 14
    // gives 8 and 15 to 17 gives 12. The other 82 values make a second draw, which puts colour 6
    // at 82/100 * 1/500, about 0.16 percent.
    const uint32_t n = random._genRandInt32() % 100u;
    if (n < 5) {
        return 15;
    }
    if (n < 10) {
        return 7;
    }
    if (n < 15) {
        return 8;
    }
    if (n < 18) {
        return 12;
    }
    return random._genRandInt32() % 500u == 0 ? 6 : 0;
}

int Sheep::getOffspringColor(Sheep& parent, Sheep& partner) {
    return (level->random._genRandInt32() & 0x8000000u) != 0 ? parent.getColor() : partner.getColor();
}

std::unique_ptr<Mob> Sheep::getBreedOffspring(Animal& partner) {
    auto lamb = std::make_unique<Sheep>(*region);
    auto* other = dynamic_cast<Sheep*>(&partner);
    // A partner that is not a sheep has no fleece colour to offer, so the lamb then takes this
    // parent's.
    lamb->setColor(other != nullptr ? getOffspringColor(*this, *other) : getColor());
    lamb->keepsBredColor = true;
    return lamb;
}

void Sheep::readAdditionalSaveData(const CompoundTag& tag) {
    Animal::readAdditionalSaveData(tag);
    // The two setters may run in either order, as each preserves the other's bits. setColor also
    // masks what was saved: 18 would load as 2.
    setSheared(tag.getByte("Sheared") != 0);
    setColor(tag.getByte("Color"));
}

void Sheep::addAdditionalSaveData(CompoundTag& tag) {
    Animal::addAdditionalSaveData(tag);
    tag.putByte("Sheared", isSheared() ? 1 : 0);
    tag.putByte("Color", static_cast<int8_t>(getColor()));
}
