#pragma once

#include <cstdint>

// An entity kind: the low byte is its save id, the bits above are category
// flags. A value of 256 or more with a zero low byte is a pure category mask.
using EntityType = int32_t;

// The level-wide id of an entity; -1 for none.
using EntityUniqueID = int64_t;

// A category mask of EntityType, as the spawn lists are chosen by.
using MobCategory = int32_t;

// The category bits.
constexpr EntityType kEntityTypeMob = 0x100;
constexpr EntityType kEntityTypePathfinder = 0x200;
constexpr EntityType kEntityTypeAgeable = 0x400;
constexpr EntityType kEntityTypeMonster = 0x800;
constexpr EntityType kEntityTypeAnimal = 0x1000;
constexpr EntityType kEntityTypeWaterAnimal = 0x2000;
constexpr EntityType kEntityTypeTamable = 0x4000;
constexpr EntityType kEntityTypeAmbient = 0x8000;
constexpr EntityType kEntityTypeUndead = 0x10000;
constexpr EntityType kEntityTypeZombieKind = 0x20000;
constexpr EntityType kEntityTypeArthropod = 0x40000;

// No type: such an entity is neither saved nor sent.
constexpr EntityType kEntityTypeNone = 1;
constexpr EntityType kEntityTypePlayer = 0x13F;
constexpr EntityType kEntityTypeVillager = 0x70F;
constexpr EntityType kEntityTypeArrow = 0x50;
constexpr EntityType kEntityTypeBoat = 0x5A;

constexpr MobCategory kMobCategoryMonster = 0xB00;
constexpr MobCategory kMobCategoryCreature = 0x1700;
constexpr MobCategory kMobCategoryWaterCreature = 0x2700;
constexpr MobCategory kMobCategoryAmbient = 0x8100;
// Every bit set: an undead monster (zombies, skeletons, the pig zombie).
constexpr MobCategory kMobCategoryUndead = 0x10B00;
// Creatures that grow up.
constexpr MobCategory kMobCategoryAgeable = 0x700;

// The test of LevelChunk::getEntitiesOfType and Entity::isType: a pure
// category mask needs all of its bits in `type`, any other value equality.
constexpr bool entityTypeMatches(EntityType type, EntityType wanted) {
    if (wanted >= 256 && (wanted & 0xFF) == 0) {
        return (type & wanted) == wanted;
    }
    return type == wanted;
}
