/*
 * Gives the villager its goals, its ties to a village and its replacement by a zombie villager.
 * The constructor adds the goals that all villagers share; finalizeSpawn or readAdditionalSaveData
 * then sets the profession and calls _addAgeGoals for the rest. newServerAiStep refreshes the weak
 * village link from time to time, and setLastHurtByMob and die use that link to record attackers,
 * standing and breeding pauses. Moods arrive as entity events, which handleEntityEvent turns into
 * particles.
 */
#include "world/entity/npc/Villager.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "util/Util.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/AvoidMobTypeGoal.h"
#include "world/entity/ai/goal/FloatGoal.h"
#include "world/entity/ai/goal/HarvestFarmBlockGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/MakeLoveGoal.h"
#include "world/entity/ai/goal/MoveIndoorsGoal.h"
#include "world/entity/ai/goal/MoveTowardsRestrictionGoal.h"
#include "world/entity/ai/goal/OpenDoorGoal.h"
#include "world/entity/ai/goal/PlayGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/ai/goal/RestrictOpenDoorGoal.h"
#include "world/entity/ai/goal/TakeFlowerGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/village/Village.h"
#include "world/entity/ai/village/Villages.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/monster/ZombieVillager.h"
#include "world/entity/player/Player.h"
#include "world/item/trading/MerchantRecipeList.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"

#include <cmath>
#include <cstdio>

namespace {

// Indexed by profession, so the order must follow kFarmer to kButcher.
constexpr const char* kTextures[] = {
    "mob/villager/farmer.png", "mob/villager/librarian.png", "mob/villager/priest.png",
    "mob/villager/smith.png",  "mob/villager/butcher.png",
};
// Every zombie kind: undead zombie monsters.
constexpr EntityType kZombieKinds = 0x30B00;
constexpr int32_t kParticleHeart = 14;
constexpr int32_t kParticleAngry = 29;
constexpr int32_t kParticleHappy = 30;

// Rounds down, also below zero: -0.5 gives -1, where a plain cast would give 0 and name the
// neighbouring block.
int32_t _floor(float value) {
    return static_cast<int32_t>(std::floor(value));
}

} // namespace

Villager::Villager(TileSource& region, int profession) : AgableMob(region) {
    setSize(0.6f, 1.8f);
    rendererId = 12;
    texture = kTextures[kFarmer];
    getNavigation().canOpenDoors = true;
    getNavigation().avoidWater = true;
    goalSelector->addGoal(0, std::make_unique<FloatGoal>(*this));
    goalSelector->addGoal(1, std::make_unique<AvoidMobTypeGoal>(*this, kZombieKinds, 8.0f, 0.6f, 0.6f));
    goalSelector->addGoal(2, std::make_unique<MoveIndoorsGoal>(*this, 0.8f));
    goalSelector->addGoal(3, std::make_unique<RestrictOpenDoorGoal>(*this));
    goalSelector->addGoal(4, std::make_unique<OpenDoorGoal>(*this, true));
    goalSelector->addGoal(5, std::make_unique<MoveTowardsRestrictionGoal>(*this, 0.6f));
    goalSelector->addGoal(6, std::make_unique<MakeLoveGoal>(*this));
    goalSelector->addGoal(7, std::make_unique<TakeFlowerGoal>(*this));
    goalSelector->addGoal(8, std::make_unique<PlayGoal>(*this, 0.32f));
    goalSelector->addGoal(9, std::make_unique<InteractGoal>(*this, 3.0f, kEntityTypePlayer, 1.0f));
    goalSelector->addGoal(9, std::make_unique<InteractGoal>(*this, 5.0f, kType, 0.02f));
    goalSelector->addGoal(9, std::make_unique<RandomStrollGoal>(*this, 0.6f));
    goalSelector->addGoal(10, std::make_unique<LookAtPlayerGoal>(*this, 8.0f, 0.02f));
    // The slot has to exist before setProfession writes to it. That call also replaces the farmer
    // skin set above when the profession has another.
    entityData.define<int8_t>(kDataProfession, static_cast<int8_t>(profession));
    setProfession(profession);
    walkAnimScale = 1.8f;
    // During AgableMob's constructor a virtual call cannot reach this class's override, so the
    // villager's attribute values are applied here.
    Villager::registerAttributes();
    canPickUpLoot = true;
}

// Defaulted here rather than in the header because destroying offers needs the complete
// MerchantRecipeList.
Villager::~Villager() = default;

void Villager::registerAttributes() {
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.5f);
    getAttribute(SharedAttributes::health).setRange(0.0f, 20.0f, 20.0f);
    getAttribute(SharedAttributes::health).resetToDefaultValue();
}

void Villager::setProfession(int profession) {
    entityData.set<int8_t>(kDataProfession, static_cast<int8_t>(profession));
    // The range test guards the array. A profession of 9 would be stored as 9 and show the
    // farmer's skin, while careerLabel calls it unknown.
    texture = profession >= kFarmer && profession <= kButcher ? kTextures[profession] : kTextures[kFarmer];
}

std::unique_ptr<AgableMob> Villager::getBreedOffspring(AgableMob& partner) {
    // Dereferences partner.region, so the partner must be in a region. The child's age is not set
    // here.
    return std::make_unique<Villager>(*partner.region, kFarmer);
}

bool Villager::hasEnoughFood(int multiplier) const {
    for (const std::unique_ptr<ItemInstance>& stack : inventory.items) {
        if (stack == nullptr) {
            continue;
        }
        const int id = stack->getId();
        const int count = stack->count;
        // Counts are compared per slot and not added up: with multiplier 1, two slots of 2 bread
        // fail while one slot of 3 passes. Multiplier 2 asks for 6 bread or 24 carrots.
        if ((id == kBread && count >= 3 * multiplier) || (id == kPotato && count >= 12 * multiplier) ||
            (id == kCarrot && count >= 12 * multiplier) ||
            (id == kWheat && getProfession() == kFarmer && count >= 9 * multiplier)) {
            return true;
        }
    }
    return false;
}

bool Villager::hasFarmSeeds() const {
    for (const std::unique_ptr<ItemInstance>& stack : inventory.items) {
        if (stack != nullptr && isSeed(stack->getId())) {
            return true;
        }
    }
    return false;
}

void Villager::_addAgeGoals() {
    // Spawning and loading both call this. The first call decides, from the age and profession
    // held at that moment; later calls do nothing.
    if (ageGoalsAdded) {
        return;
    }
    ageGoalsAdded = true;
    if (isBaby()) {
        goalSelector->addGoal(8, std::make_unique<PlayGoal>(*this, 0.72f));
    } else if (getProfession() == kFarmer) {
        goalSelector->addGoal(6, std::make_unique<HarvestFarmBlockGoal>(*this, 0.6f));
    }
}

void Villager::onGrownUp() {
    // For a child, _addAgeGoals took the PlayGoal branch and left harvesting out, so it is added
    // now, by the profession held on growing up. ageGoalsAdded plays no part here.
    if (getProfession() == kFarmer) {
        goalSelector->addGoal(8, std::make_unique<HarvestFarmBlockGoal>(*this, 0.6f));
    }
}

void Villager::finalizeSpawn() {
    // The profession comes first because _addAgeGoals reads it. The remainder of 5 gives 0 to 4,
    // the five known professions.
    setProfession(static_cast<int>(random._genRandInt32() % 5u));
    _addAgeGoals();
}

void Villager::newServerAiStep() {
    // The timer starts at 0, so the first step checks at once; each later check comes 70 to 119
    // steps after the one before.
    if (--villageCheckTimer < 1) {
        const int32_t x = _floor(pos.x);
        const int32_t y = _floor(pos.y);
        const int32_t z = _floor(pos.z);
        Villages* villages = level->villages.get();
        if (villages != nullptr) {
            villages->requestDoorScan(x, y, z);
        }
        villageCheckTimer = 70 + static_cast<int32_t>(random._genRandInt32() % 50u);
        village = villages != nullptr ? villages->getClosestVillage(x, y, z, 32) : std::weak_ptr<Village>();
        if (const std::shared_ptr<Village> home = village.lock()) {
            // The allowed distance is six tenths of the village radius with the fraction cut off:
            // radius 32 gives 19.2, then 19.
            restrictTo(home->center,
                       static_cast<float>(static_cast<int32_t>(static_cast<float>(home->radius) * 0.6f)));
        } else {
            // Without this the villager would stay tied to the centre of a village it no longer
            // belongs to.
            restrictRadius = kNoRestriction;
        }
    }
    AgableMob::newServerAiStep();
}

void Villager::setLastHurtByMob(Mob* mob) {
    AgableMob::setLastHurtByMob(mob);
    const std::shared_ptr<Village> home = village.lock();
    // A villager without a village stops here, so it neither reports the attacker nor shows anger.
    if (home == nullptr || mob == nullptr) {
        return;
    }
    home->addAggressor(*mob);
    if (mob->getEntityTypeId() == kEntityTypePlayer) {
        // The type id test above is what makes the cast to Player valid. A hit on a child costs
        // three points of standing, on an adult one.
        home->modifyStanding(static_cast<Player*>(mob)->name, isBaby() ? -3 : -1);
        if (isAlive()) {
            level->broadcastEntityEvent(*this, kEventAngry);
        }
    }
}

void Villager::die(const EntityDamageSource& source) {
    Entity* killer = source.getEntity();
    if (const std::shared_ptr<Village> home = village.lock()) {
        // With no killer entity, the breeding tick is stamped only if a player is within 16
        // blocks. A player as killer costs two points of standing and leaves the stamp alone, a
        // monster sets it, and any other killer leaves the village as it is.
        if (killer == nullptr) {
            if (level->getNearestPlayer(dimensionId, pos.x, pos.y, pos.z, 16.0f) != nullptr) {
                home->noBreedTick = home->currentTick;
            }
        } else if (killer->getEntityTypeId() == kEntityTypePlayer) {
            home->modifyStanding(static_cast<Player*>(killer)->name, -2);
        } else if (killer->isType(kMobCategoryMonster)) {
            home->noBreedTick = home->currentTick;
        }
    }
    AgableMob::die(source);
    // What follows needs a killer, a region to build the zombie in, and the host. The village and
    // the base class have already dealt with the death by now.
    if (killer == nullptr || region == nullptr || level->isClientSide()) {
        return;
    }
    const int32_t difficulty = level->getDifficulty();
    // One bit of a random draw is set half the time, so on difficulty 2 or 3 a zombie's kill
    // converts about one villager in two. The draw comes last and is taken only when the other
    // conditions hold.
    if ((difficulty != 2 && difficulty != 3) || !killer->isType(kZombieKinds) ||
        (random._genRandInt32() & 0x8000000u) != 0) {
        return;
    }
    auto zombie = std::make_unique<ZombieVillager>(*region);
    zombie->moveTo(pos.x, pos.y, pos.z, yRot, xRot);
    zombie->yRotO = yRot;
    zombie->xRotO = xRot;
    zombie->setProfession(getProfession());
    if (isBaby()) {
        zombie->setBaby(true);
    }
    zombie->_resetAttributeValues();
    remove();
    level->addEntity(std::move(zombie));
    level->broadcastLevelEvent(kLevelEventZombified, pos, 0, nullptr);
}

void Villager::pickUpItem(ItemEntity& entity) {
    if (!isFoodOrSeed(entity.item.getId())) {
        return;
    }
    // addItem hands back what did not fit, or null when it all did: of 10 carrots with room for 6,
    // the other 4 stay in the item entity.
    if (std::unique_ptr<ItemInstance> rest = inventory.addItem(entity.item)) {
        entity.item.count = rest->count;
    } else {
        entity.remove();
    }
}

void Villager::handleEntityEvent(int8_t event) {
    switch (event) {
    case kEventLove: _spawnParticles(kParticleHeart); break;
    case kEventAngry: _spawnParticles(kParticleAngry); break;
    case kEventHappy: _spawnParticles(kParticleHappy); break;
    default: AgableMob::handleEntityEvent(event); break;
    }
}

void Villager::_spawnParticles(int32_t type) {
    for (int i = 0; i < 5; ++i) {
        const float gx = random.nextGaussian() * 0.02f;
        const float gy = random.nextGaussian() * 0.02f;
        const float gz = random.nextGaussian() * 0.02f;
        // The factor is 1 / 2^32, which scales a 32-bit draw to the range 0 to 1.
        const float u1 = static_cast<float>(random._genRandInt32() * 2.3283064365386963e-10);
        const float u2 = static_cast<float>(random._genRandInt32() * 2.3283064365386963e-10);
        const float u3 = static_cast<float>(random._genRandInt32() * 2.3283064365386963e-10);
        // With a size of 0.6 by 1.8, particles start within 0.6 of the villager on x and z, and
        // between 1.0 and 2.8 above pos.y.
        const Vec3 at(pos.x + 2.0f * bbWidth * u3 - bbWidth, pos.y + 1.0f + bbHeight * u2,
                      pos.z + 2.0f * bbWidth * u1 - bbWidth);
        level->addParticle(static_cast<ParticleType>(type), at, Vec3(gx, gy, gz), 0);
    }
}

void Villager::onSynchedDataUpdate(int32_t id) {
    AgableMob::onSynchedDataUpdate(id);
    // Writes the stored value back for the sake of the skin that setProfession picks with it. The
    // id is not looked at, so a change to another item does the same.
    setProfession(getProfession());
}

const char* Villager::careerLabel(int profession, int career) {
    switch (profession) {
    case kFarmer:
        switch (career) {
        case 2: return "fisherman";
        case 3: return "shepherd";
        case 4: return "fletcher";
        // Career 0, which a new villager has, and career 1 share the first label. For a farmer, 2
        // gives "fisherman" and 5 gives "unknown".
        default: return career <= 1 ? "farmer" : "unknown";
        }
    case kLibrarian: return "librarian";
    case kPriest: return "priest";
    case kSmith:
        switch (career) {
        case 2: return "smith weapon";
        case 3: return "smith tool";
        default: return career <= 1 ? "smith armor" : "unknown";
        }
    case kButcher:
        if (career <= 1) {
            return "butcher";
        }
        return career == 2 ? "leather" : "unknown";
    default: return "unknown";
    }
}

void Villager::buildDebugInfo(std::string& out) {
    // Appends to what out already holds. A new farmer with no running goal and speed 0.5 adds
    // "farmer 0.50"; the " : " appears only with goals.
    out += careerLabel(getProfession(), career);
    std::string running;
    goalSelector->buildDebugInfo(running);
    if (!running.empty()) {
        out += " : ";
        out += running;
    }
    char speedText[32];
    std::snprintf(speedText, sizeof(speedText), " %.2f", static_cast<double>(getSpeed()));
    out += speedText;
}

void Villager::addAdditionalSaveData(CompoundTag& tag) {
    AgableMob::addAdditionalSaveData(tag);
    tag.putInt("Profession", getProfession());
    tag.putInt("Riches", riches);
    tag.putInt("Career", career);
    tag.putInt("CareerLevel", careerLevel);
    tag.putByte("Willing", willing ? 1 : 0);
    if (offers != nullptr && !offers->empty()) {
        tag.put("Offers", offers->createTag());
    }
    auto items = std::make_unique<ListTag>();
    for (const std::unique_ptr<ItemInstance>& stack : inventory.items) {
        // Empty slots are skipped and no slot number is added here, so gaps between stacks are not
        // recorded.
        if (stack != nullptr && !stack->isNull()) {
            items->add(stack->save());
        }
    }
    tag.put("Inventory", std::move(items));
}

void Villager::readAdditionalSaveData(const CompoundTag& tag) {
    AgableMob::readAdditionalSaveData(tag);
    setProfession(tag.getInt("Profession"));
    riches = tag.getInt("Riches");
    career = tag.getInt("Career");
    careerLevel = tag.getInt("CareerLevel");
    willing = tag.getByte("Willing") != 0;
    if (tag.contains("Offers", Tag::Compound)) {
        offers = std::make_unique<MerchantRecipeList>();
    }
    const ListTag& items = tag.getList("Inventory");
    for (int32_t i = 0; i < items.size(); ++i) {
        const Tag* entry = items.get(i);
        // The type is checked before the cast below; entries of another type are passed over.
        if (entry == nullptr || entry->getId() != Tag::Compound) {
            continue;
        }
        if (std::unique_ptr<ItemInstance> stack =
                ItemInstance::fromTag(*static_cast<const CompoundTag*>(entry))) {
            inventory.addItem(*stack);
        }
    }
    // Set after the base class has loaded, so a villager picks up items whatever that load left in
    // the field.
    canPickUpLoot = true;
    _addAgeGoals();
}
