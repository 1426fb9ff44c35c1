/*
 * Covers four kinds of forest with one class, whose type decides tree choice, flowers, climate and
 * decoration. The constructor sets the counts the shared decorator works with, and decorate adds
 * the roofed grid and double plants before handing over to it. Type tests stand ahead of the
 * random draws they guard, so a kind uses up only the draws meant for it.
 */
#include "world/level/biome/ForestBiome.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/biome/BiomeDecorator.h"
#include "world/level/biome/MutatedBirchForest.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include <algorithm>

namespace {

constexpr TileID kRedFlower = 38;
constexpr EntityType kSheep = 0x170D;
// The roofed grid's tall grass around each tree.
constexpr int32_t kGridGrassAttempts = 20;
constexpr int32_t kGridGrassSpread = 3;
constexpr int32_t kDoublePlantTries = 5;

int32_t _nextInt(Random& random, int32_t n) {
    return static_cast<int32_t>(random.nextInt(static_cast<uint32_t>(n)));
}

} // namespace

ForestBiome::ForestBiome(int32_t id, int32_t type) : Biome(id, kKindForest), type(type) {
    decorator->treeCount = 10.0f;
    decorator->grassCount = 0;
    if (type == kTypeFlower) {
        decorator->treeCount = 1.0f;
        decorator->flowerCount = 100;
        decorator->grassCount = 1;
    }
    if (type == kTypeRoofed) {
        // The roofed forest's trees come from the grid in decorate, not from this count.
        decorator->treeCount = -999.0f;
    }
    extraColor = 0x4EBA31;
    // The registry overwrites these for the base biomes, but the flower forest's copy sets no
    // climate, so it keeps 0.7 and 0.8 from here.
    temperature = 0.7f;
    downfall = 0.8f;
    if (type == kTypeBirch) {
        temperature = 0.6f;
        downfall = 0.6f;
    }
    if (type == kTypeForest) {
        creatures.push_back({5, kSheep, 4, 4});
    }
}

Biome& ForestBiome::setColor(int32_t rgb, bool halveSecond) {
    if (type != kTypeBirch) {
        return Biome::setColor(rgb, halveSecond);
    }
    color = rgb;
    secondColor = halveSecond ? 0x023310 : 0x056621;
    return *this;
}

// A birch forest returns without a draw. In a roofed forest the roof tree takes 1 of 3 calls; the
// rest fall through to the shared odds, where birch takes 1 in 5 and the fancy tree 1 in 10 of
// what remains.
const Feature* ForestBiome::getTreeFeature(Random& random) const {
    if (type == kTypeRoofed && random.nextInt(3) == 0) {
        return &decorator->roofTree;
    }
    if (type == kTypeBirch || random.nextInt(5) == 0) {
        return &decorator->birchTree;
    }
    if (random.nextInt(10) == 0) {
        return &decorator->fancyTree;
    }
    return &decorator->normalTree;
}

void ForestBiome::getFlowerTypeAndData(FullTile& out, Random& random, const TilePos& pos) const {
    if (type != kTypeFlower) {
        Biome::getFlowerTypeAndData(out, random, pos);
        return;
    }
    const float n =
        noiseA->getValue(static_cast<float>(pos.x) * 0.020833334f, static_cast<float>(pos.z) * 0.020833334f);
    // Maps noise from -1 to 1 onto 0 to 0.9999. The cap keeps the product with 9 below 9, so the
    // data value ends at 8; noise 0 gives 0.5, then 4.5, then 4.
    float v = std::min((n + 1.0f) * 0.5f, 0.9999f);
    if (v <= 0.0f) {
        v = 0.0f;
    }
    int32_t data = static_cast<int32_t>(v * 9.0f);
    // The value 1 is folded into 0: noise -0.7 gives 0.15, then 1.35, so 1, and comes out as 0.
    if (data == 1) {
        data = 0;
    }
    out = FullTile(kRedFlower, static_cast<uint8_t>(data));
}

void ForestBiome::decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                           float springLimit) const {
    if (type == kTypeRoofed) {
        for (int32_t i = 0; i < 4; ++i) {
            for (int32_t j = 0; j < 4; ++j) {
                // Each of the 16 cells is 4 columns wide and the offset is 1 to 3, so the trunk
                // positions run from 1 to 15 and stay within the chunk.
                const int32_t x = chunkMin.x + 4 * i + 1 + _nextInt(random, 3);
                const int32_t z = chunkMin.z + 4 * j + 1 + _nextInt(random, 3);
                const int32_t y = source.getHeightmap(x, z);
                if (random.nextInt(20) == 0) {
                    decorator->hugeMushroomFeature.place(source, x, y, z, random);
                    // A huge mushroom takes the whole cell, with no tree and no grass.
                    continue;
                }
                if (const Feature* tree = getTreeFeature(random)) {
                    tree->place(source, x, y, z, random);
                }
                if (!limited) {
                    decorator->grassFeature.scatter(source, x, y, z, random, kGridGrassAttempts,
                                                    kGridGrassSpread);
                }
            }
        }
    }
    // Gives -3 to 1, so one plant in a fifth of the chunks and otherwise none; the flower forest's
    // 2 extra make it -1 to 3. A count of zero or less skips the loop.
    int32_t plants = _nextInt(random, 5) - 3;
    if (type == kTypeFlower) {
        plants += 2;
    }
    for (int32_t i = 0; i < plants; ++i) {
        static constexpr int32_t kPlantTypes[] = {1, 4, 5};
        const int32_t plantType = kPlantTypes[random.nextInt(3)];
        for (int32_t attempt = 0; attempt < kDoublePlantTries; ++attempt) {
            const int32_t x = chunkMin.x + _nextInt(random, 16);
            const int32_t z = chunkMin.z + _nextInt(random, 16);
            // The 32 added tiles let the height fall above the surface as well as below it, so a
            // try can fail; up to five are made, and the first success ends them.
            const int32_t y = _nextInt(random, source.getHeightmap(x, z) + 32);
            if (decorator->doublePlantFeature.place(source, x, y, z, random, plantType)) {
                break;
            }
        }
    }
    Biome::decorate(source, random, chunkMin, limited, springLimit);
}

bool ForestBiome::isHumid() const {
    return type == kTypeRoofed || Biome::isHumid();
}

std::unique_ptr<Biome> ForestBiome::createMutatedCopy(int32_t id) {
    // The parameter hides the member, so this->id is the base's id and id the variant's.
    if (this->id == BiomeId::kForest) {
        auto variant = std::make_unique<ForestBiome>(id, kTypeFlower);
        variant->name = "Flower Forest";
        variant->depth = depth;
        // With the registry's forest scale of 0.2 this gives 0.4.
        variant->scale = scale + 0.2f;
        variant->setColor(0x6A7425, true);
        variant->extraColor = 0x7DA225;
        return variant;
    }
    if (this->id == BiomeId::kBirchForest || this->id == BiomeId::kBirchForestHills) {
        return std::make_unique<MutatedBirchForest>(id, *this);
    }
    return Biome::createMutatedCopy(id);
}
