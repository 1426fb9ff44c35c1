/*
 * Makes both surface layers stone and cuts land spawns and plant counts when built; it overrides
 * no behaviour.
 */
#include "world/level/biome/StoneBeachBiome.h"

#include "world/level/biome/BiomeDecorator.h"

namespace {

constexpr TileID kStone = 1;

} // namespace

StoneBeachBiome::StoneBeachBiome(int32_t id) : Biome(id, kKindStoneBeach) {
    creatures.clear();
    topTile = kStone;
    fillerTile = kStone;
    decorator->treeCount = -999.0f;
    decorator->deadBushCount = 0;
    decorator->reedsCount = 0;
    decorator->cactusCount = 0;
}
