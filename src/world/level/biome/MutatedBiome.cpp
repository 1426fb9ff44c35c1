/*
 * Takes a snapshot of another biome's settings when built, then forwards most questions to that
 * biome. Later changes to the base's copied fields do not reach the variant, while forwarded calls
 * always see its current state.
 */
#include "world/level/biome/MutatedBiome.h"

#include "world/level/biome/BiomeDecorator.h"

MutatedBiome::MutatedBiome(int32_t id, Biome& base) : Biome(id, base.kind), base(&base) {
    // The base's stored colour value is reordered once more, as setColor does.
    setColor(base.color);
    // Halves each colour channel; the mask drops bits shifted in from the neighbouring channel.
    // 0x8DB360 becomes 0x465930.
    secondColor = static_cast<int32_t>(static_cast<uint32_t>(base.color) >> 1 & 0x7F7F7Fu);
    name = base.name + " M";
    topTile = base.topTile;
    fillerTile = base.fillerTile;
    extraColor = base.extraColor;
    depth = base.depth;
    scale = base.scale;
    temperature = base.temperature;
    downfall = base.downfall;
    waterColor = base.waterColor;
    snowAccumulation = base.getSnowAccumulation();
    initialSnowAccumulation = base.initialSnowAccumulation;
    rain = base.rain;
    creatures = base.creatures;
    monsters = base.monsters;
    // Water spawns are not taken over, unlike the other two lists.
    waterCreatures.clear();
    depth = base.depth + 0.1f;
    scale = base.scale + 0.2f;
}

const Feature* MutatedBiome::getTreeFeature(Random& random) const {
    return base->getTreeFeature(random);
}

float MutatedBiome::getCreatureProbability() const {
    return base->getCreatureProbability();
}

int32_t MutatedBiome::getFoliageColor(const TilePos& pos) const {
    return base->getFoliageColor(pos);
}

void MutatedBiome::decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                            float springLimit) const {
    // Goes straight to the base's decorator, so extra steps in the base's own decorate override do
    // not run. Passing *this lets the variant's overrides answer.
    base->decorator->decorate(source, random, *this, chunkMin, limited, springLimit);
}

void MutatedBiome::buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column,
                                  float noise) const {
    // Runs with the base's fields; a topTile changed on the variant alone has no effect here.
    base->buildSurfaceAt(random, chunk, column, noise);
}

int32_t MutatedBiome::getGrassColor(const TilePos& pos) const {
    return base->getGrassColor(pos);
}

int32_t MutatedBiome::getTemperatureCategory() const {
    return base->getTemperatureCategory();
}

bool MutatedBiome::isSame(const Biome* other) const {
    return base->isSame(other);
}
