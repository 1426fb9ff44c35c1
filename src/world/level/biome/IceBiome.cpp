/*
 * Sets up the snowy plains and mountains and their spiked variant, which shares the class and
 * differs by a flag. The flag switches the ground to snow blocks and adds spikes and ice patches
 * ahead of the shared decoration.
 */
#include "world/level/biome/IceBiome.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/biome/BiomeDecorator.h"

namespace {

constexpr TileID kSnowBlock = 80;

} // namespace

IceBiome::IceBiome(int32_t id, bool spikes) : Biome(id, kKindIce), spikes(spikes) {
    if (spikes) {
        topTile = kSnowBlock;
    }
    creatures.clear();
}

const Feature* IceBiome::getTreeFeature(Random&) const {
    return &decorator->spruceTree;
}

void IceBiome::decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                        float springLimit) const {
    if (spikes) {
        for (int32_t i = 0; i < 5; ++i) {
            const int32_t z = chunkMin.z + static_cast<int32_t>(random.nextInt(16));
            const int32_t x = chunkMin.x + static_cast<int32_t>(random.nextInt(16));
            // The first three rounds place spikes and the last two patches. The cast gives both
            // branches one common type, as the two features differ in class.
            const Feature& feature =
                i < 3 ? static_cast<const Feature&>(decorator->iceSpikeFeature) : decorator->icePatchFeature;
            feature.place(source, x, source.getHeightmap(x, z), z, random);
        }
    }
    Biome::decorate(source, random, chunkMin, limited, springLimit);
}

std::unique_ptr<Biome> IceBiome::createMutatedCopy(int32_t id) {
    auto variant = std::make_unique<IceBiome>(id, true);
    variant->setColor(0xD2FFFF, true);
    variant->name = name + " Spikes";
    variant->setSnow(0.25f, 0.25f, 0.5f);
    variant->temperature = 0.0f;
    variant->downfall = 1.0f;
    // Raised relative to the base: Ice Plains at 0.125 and 0.05 becomes 0.425 and 0.45.
    variant->depth = depth + 0.3f;
    variant->scale = scale + 0.4f;
    return variant;
}
