/*
 * Replaces the inherited plant counts, top tile and spawns with the island's own when built.
 */
#include "world/level/biome/MushroomIslandBiome.h"

#include "world/level/biome/BiomeDecorator.h"

namespace {

constexpr TileID kMycelium = 110;
constexpr EntityType kMushroomCow = 0x1710;

} // namespace

MushroomIslandBiome::MushroomIslandBiome(int32_t id) : Biome(id, kKindMushroomIsland) {
    decorator->treeCount = -100.0f;
    decorator->flowerCount = -100;
    decorator->grassCount = -100;
    decorator->mushroomCount = 1;
    decorator->hugeMushroomCount = 1;
    topTile = kMycelium;
    // Clearing comes before the push, which leaves one entry as the only spawn.
    monsters.clear();
    creatures.clear();
    waterCreatures.clear();
    creatures.push_back({8, kMushroomCow, 4, 8});
}
