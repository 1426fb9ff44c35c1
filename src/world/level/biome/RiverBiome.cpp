/*
 * Empties the land spawn list and changes nothing else.
 */
#include "world/level/biome/RiverBiome.h"

RiverBiome::RiverBiome(int32_t id) : Biome(id, kKindRiver) {
    creatures.clear();
}
