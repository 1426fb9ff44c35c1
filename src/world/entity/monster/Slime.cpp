/*
 * Derives a slime's behaviour from its size. setSlimeSize is the hub: it writes the synchronised
 * size and works out box, health, speed and damage, and spawning, loading and the split all go
 * through it. The constructor stores only size 1 and leaves the derived values to that later call.
 * tick eases the squash and notices landings and take-offs, while the hops come from the goals and
 * move control built in the constructor. When a slime with no health left is removed on the host,
 * remove has createChild build the smaller ones.
 */
#include "world/entity/monster/Slime.h"

#include "Core/Math/SineTable.h"
#include "nbt/CompoundTag.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/monster/SlimeGoals.h"
#include "world/entity/monster/SlimeMoveControl.h"
#include "world/entity/player/Player.h"
#include "world/level/GeneratorType.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr float kPi = 3.1415927f;
constexpr int32_t kPeaceful = 0;
constexpr int32_t kDayLength = 19200;
// By the day's place in the moon's cycle of eight.
constexpr float kMoonBrightness[8] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f};

float _moonBrightness(int32_t time) {
    const int32_t days = time / kDayLength;
    // The second step keeps the index in 0 to 7 for a negative time too: time -38400 gives days
    // -2, the remainder is -2, and (-2 + 8) % 8 = 6 picks 0.5.
    return kMoonBrightness[((days % 8) + 8) % 8];
}

} // namespace

Slime::Slime(TileSource& region) : Monster(region) {
    rendererId = kRendererId;
    texture = "mob/slime.png";
    entityData.define<int8_t>(kDataSize, 1);
    auto control = std::make_unique<SlimeMoveControl>(*this);
    // The typed pointer is taken before the move, which leaves control empty. It stays valid only
    // as long as moveControl keeps this same object, and the goals reach the control through it.
    slimeMoveControl = control.get();
    moveControl = std::move(control);
    goalSelector->addGoal(1, std::make_unique<SlimeFloatGoal>(*this));
    goalSelector->addGoal(2, std::make_unique<SlimeAttackGoal>(*this));
    goalSelector->addGoal(3, std::make_unique<SlimeRandomDirectionGoal>(*this));
    goalSelector->addGoal(5, std::make_unique<SlimeKeepOnJumpingGoal>(*this));
    targetSelector->addGoal(
        1, std::make_unique<NearestAttackableTargetGoal>(*this, kEntityTypeNone, 16.0f, 10, false));
}

Slime::~Slime() = default;

std::unique_ptr<Slime> Slime::makeSlime(TileSource& region) {
    return std::make_unique<Slime>(region);
}

// Health is the square of the size, the rest grows linearly. Size 4 gives a box edge of 2.04,
// health 16, speed 0.6 and damage 4; size 1 gives 0.51, 1, 0.3 and 0. The last line refills health
// to the new maximum, so resizing a hurt slime also heals it.
void Slime::setSlimeSize(int32_t size) {
    entityData.set<int8_t>(kDataSize, static_cast<int8_t>(size));
    const float edge = kSizeScale * static_cast<float>(size);
    setSize(edge, edge);
    const float square = static_cast<float>(size * size);
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, square, square);
    health.resetToDefaultValue();
    AttributeInstance& speed = getAttribute(SharedAttributes::movementSpeed);
    const float wantedSpeed = 0.2f + 0.1f * static_cast<float>(size);
    if (speed.getDefaultValue() != wantedSpeed) {
        speed.setDefaultValue(wantedSpeed);
    }
    AttributeInstance& damage = getAttribute(SharedAttributes::attackDamage);
    const float wantedDamage = size == 1 ? 0.0f : static_cast<float>(size);
    if (damage.getDefaultValue() != wantedDamage) {
        damage.setDefaultValue(wantedDamage);
    }
    health.resetToMaxValue();
}

void Slime::remove() {
    // Only once: a second call must not split again.
    if (!removed && level != nullptr && region != nullptr && !level->isClientSide()) {
        const int32_t size = getSlimeSize();
        // A slime removed with health left, as on peaceful or when it despawns, leaves no
        // children. Size 1 stops the chain, since half of it would be 0.
        if (size > 1 && getWholeHealth() <= 0) {
            const int32_t count = 2 + static_cast<int32_t>(random._genRandInt32() % 3u);
            for (int32_t i = 0; i < count; ++i) {
                level->addEntity(createChild(i));
            }
        }
    }
    // Set on the client as well, and after the split, so that the guard above still sees the first
    // call as the first.
    removed = true;
}

std::unique_ptr<Slime> Slime::createChild(int32_t index) {
    std::unique_ptr<Slime> child = makeSlime(*region);
    _placeChild(*child, index);
    return child;
}

void Slime::_placeChild(Slime& child, int32_t index) {
    const int32_t size = getSlimeSize();
    // Integer division: 4 gives 2, and 3 gives 1. This also sets the child's health, speed and
    // damage.
    child.setSlimeSize(size / 2);
    const float yaw = random.nextFloat() * 360.0f;
    const float offset = static_cast<float>(size) * 0.25f;
    // The low bit of the index picks the side in x, the next one the side in z. For size 4 the
    // offset is 1, so child 0 lands at (-0.5, -0.5) and child 3 at (+0.5, +0.5) from the parent.
    child.moveTo(pos.x + (static_cast<float>(index % 2) - 0.5f) * offset, pos.y + 0.5f,
                 pos.z + (static_cast<float>(index / 2) - 0.5f) * offset, yaw, 0.0f);
}

void Slime::tick() {
    if (level != nullptr && !level->isClientSide() && level->getDifficulty() == kPeaceful &&
        getSlimeSize() > 0) {
        remove();
    }
    // Halves the gap to the target each tick, while decreaseSquish shrinks the target itself.
    // After a take-off from rest the target is 1, cut to 0.6 in the same tick; the next tick
    // brings squish to 0.3 and the target to 0.36.
    squish += (targetSquish - squish) * 0.5f;
    oSquish = squish;
    // Read before the base tick, so that the comparison after it shows a landing or take-off
    // within this tick.
    const bool wasOnGround = onGround;
    Monster::tick();
    if (onGround && !wasOnGround) {
        const int32_t size = getSlimeSize();
        const SineTable& sine = SineTable::instance();
        // Eight fragments per size step, in a ring around the feet. The factor f runs from 0.5 to
        // 1, so for size 4 they appear 1 to 2 blocks from the centre.
        for (int32_t i = 1; i <= size * 8; ++i) {
            const float angle = random.nextFloat() * kPi * 2.0f;
            const float f = (random.nextFloat() + 1.0f) * 0.5f;
            const float reach = static_cast<float>(size) * 0.5f * f;
            if (level != nullptr) {
                level->addParticle(
                    static_cast<ParticleType>(landingParticle),
                    Vec3(pos.x + sine.sin(angle) * reach, bb.min.y, pos.z + sine.cos(angle) * reach),
                    Vec3(0.0f, 0.0f, 0.0f), 0);
            }
        }
        targetSquish = -0.5f;
    } else if (!onGround && wasOnGround) {
        targetSquish = 1.0f;
    }
    decreaseSquish();
}

void Slime::playerTouch(Player& player) {
    if (!canDamagePlayer()) {
        return;
    }
    // Compared as squares to spare a root: size 2 reaches 1.2, so the squared distance must be
    // below 1.44.
    const float reach = static_cast<float>(getSlimeSize()) * 0.6f;
    if (!canSee(player) || (player.pos - pos).lengthSquared() >= reach * reach) {
        return;
    }
    const auto damage = static_cast<int32_t>(getAttribute(SharedAttributes::attackDamage).getCurrentValue());
    // The sound follows only a hit that the player's hurt accepted.
    if (player.hurt(EntityDamageByEntitySource(EntityDamageSource::kCauseAttack, *this), damage)) {
        const float r1 = random.nextFloat();
        const float r2 = random.nextFloat();
        playSound("mob.attack", 1.0f, (r1 - r2) * 0.2f + 1.0f);
    }
}

void Slime::addAdditionalSaveData(CompoundTag& tag) {
    Monster::addAdditionalSaveData(tag);
    tag.putByte("Size", static_cast<int8_t>(getSlimeSize()));
}

void Slime::readAdditionalSaveData(const CompoundTag& tag) {
    Monster::readAdditionalSaveData(tag);
    // A saved size is no growth: the slime stays where it was saved, and
    // does not step aside as one that grows does.
    const Vec3 at = pos;
    setSlimeSize(std::max<int32_t>(tag.getByte("Size"), 1));
    setPos(at);
}

void Slime::onSynchedDataUpdate(int32_t id) {
    // Only the box is rebuilt here; the attributes change in setSlimeSize alone.
    if (id == kDataSize) {
        const float edge = kSizeScale * static_cast<float>(getSlimeSize());
        setSize(edge, edge);
    }
}

bool Slime::checkSpawnRules() {
    if (level == nullptr || region == nullptr) {
        return false;
    }
    const TilePos at(pos);
    // On a flat world three checks in four end here, before either rule below is tried.
    if (level->getLevelData().generator == GeneratorType::Flat && (random._genRandInt32() & 3u) != 1) {
        return false;
    }
    if (getSlimeSize() != 1 && level->getDifficulty() == kPeaceful) {
        return false;
    }
    // The swamp rule, for y 51 to 69. At the moon's dark phase its brightness is 0 and no draw is
    // below that, so the rule cannot pass. The light limit is drawn from 0 to 7: light 0 passes
    // each time, light 7 one time in eight, and light 8 or more not at all. A swamp position that
    // fails still gets the rule below.
    if (region->getBiome(at).id == BiomeId::kSwampland && at.y > 50 && at.y < 70 &&
        random.nextFloat() < 0.5f && random.nextFloat() < _moonBrightness(level->getTime()) &&
        region->getRawBrightness(at, true) <= (random._genRandInt32() & 7u)) {
        return Monster::checkSpawnRules();
    }
    // The chunk's own generator, made here for each check: its first seed
    // never shows in the result.
    const uint32_t seed = static_cast<uint32_t>(at.x >> 4) * 522133279u ^ static_cast<uint32_t>(at.z >> 4);
    Random chunkRandom(seed);
    // The first draw varies from check to check. The second comes from a generator seeded by the
    // chunk alone, so a given chunk either allows slimes on each check or on none.
    if (random._genRandInt32() % 10u == 0 && chunkRandom._genRandInt32() % 10u == 0 && at.y < 40) {
        return Monster::checkSpawnRules();
    }
    return false;
}

void Slime::finalizeSpawn() {
    // Shifts by 0, 1 or 2, each equally likely.
    setSlimeSize(1 << (random._genRandInt32() % 3u));
}

const char* Slime::getHurtSound() const {
    return getSlimeSize() > 1 ? "mob.slime.big" : "mob.slime.small";
}

const char* Slime::getDeathSound() const {
    return getSlimeSize() > 1 ? "mob.slime.big" : "mob.slime.small";
}

const char* Slime::getSquishSound() const {
    return getSlimeSize() > 1 ? "mob.slime.big" : "mob.slime.small";
}

int32_t Slime::getExperienceReward() const {
    return lastHurtByPlayerTime > 0 ? getSlimeSize() : 0;
}

int32_t Slime::getJumpDelay() {
    // 10 to 29 ticks.
    return 10 + static_cast<int32_t>(random._genRandInt32() % 20u);
}

void Slime::playJumpSound() {
    if (!doPlayJumpSound()) {
        return;
    }
    const float r1 = random.nextFloat();
    const float r2 = random.nextFloat();
    // The difference of two draws lies between -1 and 1 and favours 0, so the pitch runs from 0.64
    // to 0.96, mostly near 0.8.
    playSound(getSquishSound(), getSoundVolume(), ((r1 - r2) * 0.2f + 1.0f) * 0.8f);
}
