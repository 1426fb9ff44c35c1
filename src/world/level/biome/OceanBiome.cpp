/*
 * Empties the land spawn list and adds squid to the water list.
 */
#include "world/level/biome/OceanBiome.h"

namespace {

constexpr EntityType kSquid = 0x2711;

} // namespace

OceanBiome::OceanBiome(int32_t id) : Biome(id, kKindOcean) {
    creatures.clear();
    waterCreatures.push_back({10, kSquid, 1, 2});
}
