/*
 * Decorates plains from one slow noise that separates flower meadows from ordinary grassland.
 * decorate reads it once per chunk to set the plant counts, and getFlowerTypeAndData reads it
 * again at each position to choose the flower. The sunflower variant is the same class with a flag
 * that adds one more planting pass.
 */
#include "world/level/biome/PlainsBiome.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/biome/BiomeDecorator.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

namespace {

constexpr TileID kYellowFlower = 37;
constexpr TileID kRedFlower = 38;
constexpr int32_t kSunflower = 0;
constexpr int32_t kDoubleTallGrass = 2;

void _doublePlants(TileSource& source, Random& random, const BiomeDecorator& decorator,
                   const TilePos& chunkMin, int32_t attempts, int32_t type) {
    for (int32_t i = 0; i < attempts; ++i) {
        const int32_t x = chunkMin.x + static_cast<int32_t>(random.nextInt(16));
        const int32_t z = chunkMin.z + static_cast<int32_t>(random.nextInt(16));
        // A height of 64 gives y 0 to 95. The 32 also keeps the range above zero where the height
        // is 0.
        const int32_t y =
            static_cast<int32_t>(random.nextInt(static_cast<uint32_t>(source.getHeightmap(x, z) + 32)));
        decorator.doublePlantFeature.place(source, x, y, z, random, type);
    }
}

} // namespace

PlainsBiome::PlainsBiome(int32_t id) : Biome(id, kKindPlains) {
    temperature = 0.9f;
    downfall = 0.4f;
    depth = 0.125f;
    scale = 0.05f;
    decorator->treeCount = 0.05f;
    decorator->flowerCount = 4;
    decorator->grassCount = 10;
}

const Feature* PlainsBiome::getTreeFeature(Random& random) const {
    if (random.nextInt(3) != 0) {
        return &decorator->normalTree;
    }
    return &decorator->fancyTree;
}

void PlainsBiome::getFlowerTypeAndData(FullTile& out, Random& random, const TilePos& pos) const {
    const float n = noiseA->getValue(static_cast<float>(pos.x) * 0.005f, static_cast<float>(pos.z) * 0.005f);
    // Drawn before the noise test because both outcomes use it; only the red flowers at the end
    // need a second draw.
    const uint32_t a = random._genRandInt32();
    if (static_cast<double>(n) < -0.8) {
        out = FullTile(kRedFlower, static_cast<uint8_t>((a & 3u) + 4u));
        return;
    }
    // One in three is yellow, which leaves each of the three red flower kinds two in nine.
    if (a % 3u == 0) {
        out = FullTile(kYellowFlower, 0);
        return;
    }
    static constexpr uint8_t kRedData[] = {0, 3, 8};
    out = FullTile(kRedFlower, kRedData[random._genRandInt32() % 3u]);
}

void PlainsBiome::decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                           float springLimit) const {
    // Sampled 8 blocks in from the corner, so one value stands for the whole chunk. At a meadow's
    // border, single flowers may still fall on the other side of the threshold.
    const float n = noiseA->getValue(static_cast<float>(chunkMin.x + 8) * 0.005f,
                                     static_cast<float>(chunkMin.z + 8) * 0.005f);
    // A limited world's chunk outside a meadow keeps the decorator's own
    // counts (4 and 10), as the constructor set them.
    BiomeDecorator::ChunkCounts counts{decorator->flowerCount, decorator->grassCount};
    if (static_cast<double>(n) < -0.8) {
        counts = {15, 5};
    } else if (!limited) {
        counts = {4, 10};
        _doublePlants(source, random, *decorator, chunkMin, 7, kDoubleTallGrass);
    }
    // Independent of the meadow choice and of limited, so a sunflower chunk always makes these 10
    // attempts, after any tall grass.
    if (sunflowers) {
        _doublePlants(source, random, *decorator, chunkMin, 10, kSunflower);
    }
    decorator->decorate(source, random, *this, chunkMin, limited, springLimit, counts);
}

std::unique_ptr<Biome> PlainsBiome::createMutatedCopy(int32_t id) {
    // Starts from the constructor's values, not from this object, so settings changed here since
    // construction are not carried over.
    auto variant = std::make_unique<PlainsBiome>(id);
    variant->name = "Sunflower Plains";
    variant->sunflowers = true;
    variant->setColor(0x8DB360);
    variant->secondColor = 0xD9CB4A;
    return variant;
}
