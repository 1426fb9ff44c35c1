/*
 * Fills in spawns and decoration counts once in the constructor, then picks trees, grass,
 * decoration and surface by testing `type`. The two mega types take extra branches; shared work
 * goes on to the Biome base. The const methods draw from the Random they are handed, so the number
 * and order of draws decide what a given seed builds.
 */
#include "world/level/biome/TaigaBiome.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/biome/BiomeDecorator.h"

namespace {

constexpr TileID kGrass = 2;
constexpr TileID kDirt = 3;
constexpr TileID kPodzol = 243;
constexpr EntityType kWolf = 0x570E;
constexpr int32_t kLargeFern = 3;

// n is passed on as unsigned, so it must not be negative: -1 would become 4294967295.
int32_t _nextInt(Random& random, int32_t n) {
    return static_cast<int32_t>(random.nextInt(static_cast<uint32_t>(n)));
}

} // namespace

TaigaBiome::TaigaBiome(int32_t id, int32_t type) : Biome(id, kKindTaiga), type(type) {
    creatures.push_back({8, kWolf, 4, 4});
    decorator->treeCount = 10.0f;
    if (type == kTypeMega || type == kTypeMegaSpruce) {
        decorator->grassCount = 7;
        decorator->deadBushCount = 1;
        decorator->mushroomCount = 3;
    } else {
        decorator->grassCount = 1;
        decorator->mushroomCount = 1;
    }
}

const Feature* TaigaBiome::getTreeFeature(Random& random) const {
    // The type test comes first, so a plain taiga skips this draw. For kTypeMega the odds come to
    // 1/39 mega spruce, 12/39 mega pine, 2/9 pine and 4/9 spruce.
    if ((type == kTypeMega || type == kTypeMegaSpruce) && random.nextInt(3) == 0) {
        if (type == kTypeMegaSpruce || random.nextInt(13) == 0) {
            return &decorator->megaSpruceTree;
        }
        return &decorator->megaPineTree;
    }
    if (random.nextInt(3) == 0) {
        return &decorator->pineTree;
    }
    return &decorator->spruceTree;
}

const Feature& TaigaBiome::getGrassFeature(Random& random) const {
    if (random.nextInt(5) != 0) {
        return decorator->fernFeature;
    }
    return decorator->grassFeature;
}

void TaigaBiome::decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                          float springLimit) const {
    if (type == kTypeMega || type == kTypeMegaSpruce) {
        const int32_t boulders = _nextInt(random, 3);
        for (int32_t i = 0; i < boulders; ++i) {
            // z is drawn before x, the reverse of the ferns below; swapping the two would move the
            // boulders a seed gives.
            const int32_t z = chunkMin.z + _nextInt(random, 16);
            const int32_t x = chunkMin.x + _nextInt(random, 16);
            decorator->mossyBoulderFeature.place(source, x, source.getHeightmap(x, z), z, random);
        }
    }
    if (!limited) {
        for (int32_t i = 0; i < 7; ++i) {
            const int32_t x = chunkMin.x + _nextInt(random, 16);
            const int32_t z = chunkMin.z + _nextInt(random, 16);
            // With a height of 64 this gives 0 to 95, so a try may start far from the surface.
            const int32_t y = _nextInt(random, source.getHeightmap(x, z) + 32);
            decorator->doublePlantFeature.place(source, x, y, z, random, kLargeFern);
        }
    }
    Biome::decorate(source, random, chunkMin, limited, springLimit);
}

void TaigaBiome::buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column, float noise) const {
    if (type != kTypeMega && type != kTypeMegaSpruce) {
        Biome::buildSurfaceAt(random, chunk, column, noise);
        return;
    }
    FullTile top(kGrass, 0);
    if (noise > 1.75f) {
        top = FullTile(kDirt, 1);
    } else if (static_cast<double>(noise) > -0.95) {
        top = FullTile(kPodzol, 0);
    }
    _buildSurface(random, chunk, column, noise, top, kDirt);
}

std::unique_ptr<Biome> TaigaBiome::createMutatedCopy(int32_t id) {
    if (this->id != BiomeId::kMegaTaiga) {
        return Biome::createMutatedCopy(id);
    }
    // The constructor sets the mega decoration counts from the type; depth and scale are copied
    // below, so the variant keeps this biome's values for them.
    auto variant = std::make_unique<TaigaBiome>(id, kTypeMegaSpruce);
    variant->name = "Mega Spruce Taiga";
    variant->setColor(0x596651, true);
    variant->extraColor = 0x4EBA31;
    variant->temperature = 0.25f;
    variant->downfall = 0.8f;
    variant->depth = depth;
    variant->scale = scale;
    return variant;
}
