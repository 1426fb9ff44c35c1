/*
 * Runs a mob spawner: tick waits for a nearby player, animates, counts spawnDelay down and, on the
 * host at 0, tries to place mobs. delay ends a round by setting a new countdown and copying one
 * weighted potential into nextSpawnData, whose type getEntityId prefers over entityId. A round
 * that places nothing and meets no crowd leaves spawnDelay at 0, so the next tick tries again.
 * load and save carry the same state through a tag.
 */
#include "world/level/BaseMobSpawner.h"

#include "Core/Math/AABB.h"
#include "Core/Math/Vec3.h"
#include "nbt/ListTag.h"
#include "world/entity/Entity.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/SavedRange.h"
#include "world/level/Spawner.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Each try makes a mob and searches a box four times the range wide, so
// saved counts and ranges beyond these would stall the tick.
constexpr int32_t kMaxSavedSpawnCount = 64;
constexpr int32_t kMaxSavedSpawnRange = 64;

Vec3 _corner(const TilePos& pos) {
    return {static_cast<float>(pos.x), static_cast<float>(pos.y), static_cast<float>(pos.z)};
}

} // namespace

SpawnData::SpawnData(const CompoundTag& tag)
    : weight(tag.getInt("Weight")), type(tag.getInt("Type")),
      properties(tag.getCompound("Properties").copyTo()) {}

// Declaring the copy leaves this type without a move, so growing spawnPotentials copies its
// entries, just as delay copies the one it picks.
SpawnData::SpawnData(const SpawnData& other)
    : weight(other.weight), type(other.type), properties(other.properties.copyTo()) {}

SpawnData& SpawnData::operator=(const SpawnData& other) {
    if (this != &other) {
        weight = other.weight;
        type = other.type;
        properties = other.properties.copyTo();
    }
    return *this;
}

std::unique_ptr<CompoundTag> SpawnData::save() const {
    auto tag = std::make_unique<CompoundTag>();
    tag->putCompound("Properties", properties.clone());
    tag->putInt("Type", type);
    tag->putInt("Weight", weight);
    return tag;
}

BaseMobSpawner::BaseMobSpawner() = default;
// Defined here because the header only forward-declares Entity, and destroying the unique_ptr to
// it needs the complete type.
BaseMobSpawner::~BaseMobSpawner() = default;

void BaseMobSpawner::setEntityId(EntityType type) {
    // getDisplayEntity builds a mob only when none is held, so the old type would stay on show
    // without this.
    displayEntity.reset();
    entityId = type;
}

Entity* BaseMobSpawner::getDisplayEntity(TileSource& region) {
    // The test looks at entityId, but the mob built is of getEntityId(), so a pending entry
    // decides what is shown. If creation fails, the next call tries again.
    if (entityId == kEntityTypeNone) {
        return nullptr;
    }
    if (displayEntity == nullptr) {
        displayEntity = EntityFactory::createSpawnedEntity(getEntityId(), region, _corner(getPos()));
    }
    return displayEntity.get();
}

void BaseMobSpawner::tick(TileSource& region) {
    Level& level = *region.level;
    const TilePos at = getPos();
    const Vec3 centre = _corner(at) + Vec3(0.5f, 0.5f, 0.5f);
    // Without a player in range everything stops, the countdown included; it resumes where it
    // stood.
    if (entityId == kEntityTypeNone ||
        level.getNearestPlayer(region.dimension->id, centre.x, centre.y, centre.z,
                               static_cast<float>(requiredPlayerRange)) == nullptr) {
        return;
    }

    // The old turn must be kept before spin is overwritten. The turn quickens as the delay runs
    // out: 2.5 a tick at 200, 5 at 0, with the fraction cut off, so 358 at delay 0 goes to 363 and
    // wraps to 3.
    oSpin = spin;
    // Loading keeps the delay at -1 or above, so the divisor is positive.
    spin =
        static_cast<float>(static_cast<int32_t>(spin + 1000.0f / static_cast<float>(spawnDelay + 200)) % 360);

    Random& random = level.random;
    // The first draw becomes z and the last x. Separate statements fix that order, which argument
    // evaluation would not.
    const float a = random.nextFloat();
    const float b = random.nextFloat();
    const float c = random.nextFloat();
    const Vec3 particle = _corner(at) + Vec3(c, b, a);
    level.addParticle(ParticleType::Smoke, particle, Vec3(), 0);
    level.addParticle(ParticleType::Flame, particle, Vec3(), 0);

    // A delay of 1 drops to 0 here and returns, so the attempt comes one tick later.
    if (spawnDelay > 0) {
        --spawnDelay;
        return;
    }
    if (level.isClientSide()) {
        return;
    }
    if (spawnDelay == -1) {
        delay(region);
        return;
    }

    bool spawned = false;
    const float range = static_cast<float>(spawnRange);
    for (int32_t i = 0; i < spawnCount; ++i) {
        // One draw per statement: the order of the draws is part of the behaviour.
        const float x1 = random.nextFloat();
        const float x2 = random.nextFloat();
        // The difference of two draws favours the middle: 0.75 and 0.25 with range 4 land 2 blocks
        // along x.
        const float x = static_cast<float>(at.x) + (x1 - x2) * range;
        // The remainder 0..2 less 1 puts the mob one block below, level with or one above the
        // spawner.
        const float y = static_cast<float>(at.y + static_cast<int32_t>(random._genRandInt32() % 3u) - 1);
        const float z1 = random.nextFloat();
        const float z2 = random.nextFloat();
        const float z = static_cast<float>(at.z) + (z1 - z2) * range;
        std::unique_ptr<Mob> mob = EntityFactory::createSpawnedEntity(getEntityId(), region, Vec3(x, y, z));
        // Returning without delay leaves spawnDelay at 0, so the next tick tries again.
        if (mob == nullptr) {
            return;
        }
        // Range 4 reaches 8 blocks each way in x and z, and 4 in y. The mob is made first because
        // its own type decides what is counted.
        const AABB box = AABB(_corner(at), _corner(at)).grow(Vec3(range * 2.0f, 4.0f, range * 2.0f));
        const size_t nearby = region.getEntitiesOfType(mob->getEntityTypeId(), box).size();
        // Compared as signed values, since a saved maximum may be negative: -1 is reached at once,
        // where an unsigned comparison would make it a huge limit.
        if (static_cast<int64_t>(nearby) >= maxNearbyEntities) {
            delay(region);
            return;
        }
        if (mob->checkSpawnRules()) {
            // Height goes above the low eight bits and width into them: 1.8 by 0.6 gives 2 * 256 +
            // 1 = 513. Both are read before the mob is moved away below.
            const int32_t data = (static_cast<int32_t>(std::ceil(mob->bbHeight)) << 8) +
                                 static_cast<int32_t>(std::ceil(mob->bbWidth));
            level.broadcastLevelEvent(kEventSpawned, _corner(at), data, nullptr);
            level.getSpawner().addMob(std::move(mob), true);
            spawned = true;
        }
    }
    if (spawned) {
        delay(region);
    }
}

void BaseMobSpawner::delay(TileSource& region) {
    Random& random = region.level->random;
    // Equal or reversed bounds would make the modulus zero or negative. Otherwise the maximum is
    // excluded: 200 and 800 give 200..799.
    if (maxSpawnDelay <= minSpawnDelay) {
        spawnDelay = minSpawnDelay;
    } else {
        spawnDelay =
            minSpawnDelay + static_cast<int32_t>(random._genRandInt32() %
                                                 static_cast<uint32_t>(maxSpawnDelay - minSpawnDelay));
    }
    if (!spawnPotentials.empty()) {
        // Weights come from saves: add them wide so that no sum overflows.
        int64_t total = 0;
        for (const SpawnData& entry : spawnPotentials) {
            total += entry.weight;
        }
        int64_t d =
            total > 0 ? static_cast<int64_t>(random._genRandInt32() % static_cast<uint64_t>(total)) : 0;
        const SpawnData* chosen = nullptr;
        for (const SpawnData& entry : spawnPotentials) {
            // Weights 1 and 3 total 4: a draw of 0 falls below zero at the first entry, draws 1 to
            // 3 at the second.
            d -= entry.weight;
            if (d < 0) {
                chosen = &entry;
                break;
            }
        }
        // When all weights are zero nothing is chosen, and getEntityId falls back to entityId.
        nextSpawnData = chosen != nullptr ? std::make_unique<SpawnData>(*chosen) : nullptr;
    }
    const TilePos at = getPos();
    region.tileEvent(at.x, at.y, at.z, kTileEventDelay, 0);
}

void BaseMobSpawner::load(const CompoundTag& tag) {
    // Read first, because a "SpawnData" without a type takes it further down.
    entityId = tag.getInt("EntityId");
    spawnDelay = std::max<int32_t>(tag.getShort("Delay"), -1);

    spawnPotentials.clear();
    if (tag.contains("SpawnPotentials", Tag::List)) {
        const ListTag& list = tag.getList("SpawnPotentials");
        for (int32_t i = 0; i < list.size(); ++i) {
            const Tag* element = list.get(i);
            if (element != nullptr && element->getId() == Tag::Compound) {
                spawnPotentials.emplace_back(static_cast<const CompoundTag&>(*element));
            }
        }
    }

    if (tag.contains("SpawnData", Tag::Compound)) {
        const CompoundTag& data = tag.getCompound("SpawnData");
        if (data.contains("Type", Tag::Int)) {
            nextSpawnData = std::make_unique<SpawnData>(data);
        } else {
            // save writes the pending entry's properties alone: its type is
            // the "EntityId" written beside them.
            nextSpawnData = std::make_unique<SpawnData>(1, entityId);
            nextSpawnData->properties = data.copyTo();
        }
    } else {
        nextSpawnData.reset();
    }

    // This one key stands for all three: without it they keep their present values.
    if (tag.contains("MinSpawnDelay", Tag::Short)) {
        minSpawnDelay = tag.getShort("MinSpawnDelay");
        maxSpawnDelay = tag.getShort("MaxSpawnDelay");
        spawnCount = SavedRange::clamp(tag.getShort("SpawnCount"), 0, kMaxSavedSpawnCount, "SpawnCount");
    }
    if (tag.contains("MaxNearbyEntities", Tag::Short)) {
        maxNearbyEntities = tag.getShort("MaxNearbyEntities");
        requiredPlayerRange = tag.getShort("RequiredPlayerRange");
    }
    if (tag.contains("SpawnRange", Tag::Short)) {
        spawnRange = SavedRange::clamp(tag.getShort("SpawnRange"), 0, kMaxSavedSpawnRange, "SpawnRange");
    }
    displayEntity.reset();
}

void BaseMobSpawner::save(CompoundTag& tag) const {
    // Writes the pending type when there is one, so after loading, entityId holds that type.
    tag.putInt("EntityId", getEntityId());
    tag.putShort("Delay", static_cast<int16_t>(spawnDelay));
    tag.putShort("MinSpawnDelay", static_cast<int16_t>(minSpawnDelay));
    tag.putShort("MaxSpawnDelay", static_cast<int16_t>(maxSpawnDelay));
    tag.putShort("SpawnCount", static_cast<int16_t>(spawnCount));
    tag.putShort("MaxNearbyEntities", static_cast<int16_t>(maxNearbyEntities));
    tag.putShort("RequiredPlayerRange", static_cast<int16_t>(requiredPlayerRange));
    tag.putShort("SpawnRange", static_cast<int16_t>(spawnRange));
    if (nextSpawnData != nullptr) {
        tag.putCompound("SpawnData", nextSpawnData->properties.clone());
    }
    if (nextSpawnData != nullptr || !spawnPotentials.empty()) {
        auto list = std::make_unique<ListTag>();
        if (!spawnPotentials.empty()) {
            for (const SpawnData& entry : spawnPotentials) {
                list->add(entry.save());
            }
        } else {
            // Without potentials the pending entry is saved as the only one, so a loaded spawner
            // has it to pick from again.
            list->add(nextSpawnData->save());
        }
        tag.put("SpawnPotentials", std::move(list));
    }
}
