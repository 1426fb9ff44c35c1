/*
 * Sets up a biome with emptied spawn lists, dirt as both top and filler tile, and one constant sky
 * colour.
 */
#include "world/level/biome/TheEndBiome.h"

namespace {

constexpr TileID kDirt = 3;

} // namespace

TheEndBiome::TheEndBiome(int32_t id) : Biome(id, kKindTheEnd) {
    monsters.clear();
    creatures.clear();
    waterCreatures.clear();
    topTile = kDirt;
    fillerTile = kDirt;
}

Color TheEndBiome::getSkyColor(float) const {
    return {128.0f / 255.0f, 128.0f / 255.0f, 255.0f / 255.0f, 255.0f / 255.0f};
}
