/*
 * Overrides the surface tiles, creature list and plant counts after the Biome constructor has set
 * the defaults; monsters are kept.
 */
#include "world/level/biome/BeachBiome.h"

#include "world/level/biome/BiomeDecorator.h"

namespace {

constexpr TileID kSand = 12;

} // namespace

BeachBiome::BeachBiome(int32_t id) : Biome(id, kKindBeach) {
    creatures.clear();
    topTile = kSand;
    fillerTile = kSand;
    decorator->treeCount = -999.0f;
    decorator->deadBushCount = 0;
    decorator->reedsCount = 0;
    decorator->cactusCount = 0;
}
