/*
 * Empties the three inherited spawn lists and refills only the monsters, so no land or water
 * animals remain listed.
 */
#include "world/level/biome/HellBiome.h"

namespace {

constexpr EntityType kGhast = 0xB29;
constexpr EntityType kPigZombie = 0x10B24;
constexpr EntityType kLavaSlime = 0xB2A;

} // namespace

HellBiome::HellBiome(int32_t id) : Biome(id, kKindHell) {
    monsters.clear();
    creatures.clear();
    waterCreatures.clear();
    monsters = {{50, kGhast, 4, 4}, {100, kPigZombie, 4, 4}, {1, kLavaSlime, 4, 4}};
}
