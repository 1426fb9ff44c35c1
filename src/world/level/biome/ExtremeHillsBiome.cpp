/*
 * Gives the hills their trees, ores and surface, steered by a type that is plain, extra trees or
 * mutated. The constructor picks one of the first two, and createMutatedCopy sets the third
 * afterwards. Decoration draws from the shared random stream, so the order of its draws is part of
 * the world a seed gives.
 */
#include "world/level/biome/ExtremeHillsBiome.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/biome/BiomeDecorator.h"

namespace {

constexpr TileID kStone = 1;
constexpr TileID kGrass = 2;
constexpr TileID kDirt = 3;
constexpr TileID kGravel = 13;
constexpr TileID kMonsterEggStone = 97;
constexpr TileID kEmeraldOre = 129;

int32_t _nextInt(Random& random, int32_t n) {
    return static_cast<int32_t>(random.nextInt(static_cast<uint32_t>(n)));
}

} // namespace

ExtremeHillsBiome::ExtremeHillsBiome(int32_t id, bool extraTrees)
    : Biome(id, kKindExtremeHills), type(extraTrees ? kTypeExtraTrees : kTypePlain),
      silverfishFeature(FullTile(kMonsterEggStone, 0), 8) {
    if (extraTrees) {
        decorator->treeCount = 3.0f;
    }
}

// Overall the spruce comes up in 2 of 3 calls, the fancy tree in 1 of 30 and the normal tree in 3
// of 10.
const Feature* ExtremeHillsBiome::getTreeFeature(Random& random) const {
    if (random.nextInt(3) != 0) {
        return &decorator->spruceTree;
    }
    if (random.nextInt(10) == 0) {
        return &decorator->fancyTree;
    }
    return &decorator->normalTree;
}

void ExtremeHillsBiome::decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                                 float springLimit) const {
    Biome::decorate(source, random, chunkMin, limited, springLimit);
    const int32_t emeralds = _nextInt(random, 6) + 3;
    // All three coordinates are drawn before the tile is tested, so the number of draws does not
    // depend on the rock found. y runs from 4 to 31 above the chunk's minimum.
    for (int32_t i = 0; i < emeralds; ++i) {
        const int32_t x = chunkMin.x + _nextInt(random, 16);
        const int32_t y = chunkMin.y + 4 + _nextInt(random, 28);
        const int32_t z = chunkMin.z + _nextInt(random, 16);
        if (source.getTile(x, y, z) == kStone) {
            source.setTileAndData(x, y, z, FullTile(kEmeraldOre, 0), 2);
        }
    }
    for (int32_t i = 0; i < 7; ++i) {
        const int32_t x = chunkMin.x + _nextInt(random, 16);
        const int32_t y = chunkMin.y + _nextInt(random, 32);
        const int32_t z = chunkMin.z + _nextInt(random, 16);
        silverfishFeature.place(source, x, y, z, random);
    }
}

void ExtremeHillsBiome::buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column,
                                       float noise) const {
    FullTile top(kGrass, 0);
    TileID filler = kDirt;
    // A NaN counts as below -0.1.
    if (type == kTypeMutated && (!(noise >= -0.1f) || noise > 0.2f)) {
        top = FullTile(kGravel, 0);
        filler = kGravel;
    } else if (noise > 1.0f && type != kTypeExtraTrees) {
        // At noise 1.5 plain hills get stone here, hills with extra trees keep grass over dirt,
        // and the mutated type has already taken gravel above.
        top = FullTile(kStone, 0);
        filler = kStone;
    }
    _buildSurface(random, chunk, column, noise, top, filler);
}

std::unique_ptr<Biome> ExtremeHillsBiome::createMutatedCopy(int32_t id) {
    // Built with false even when the base has extra trees, so the variant does not get the tree
    // count of 3; its type is then set by hand.
    auto variant = std::make_unique<ExtremeHillsBiome>(id, false);
    variant->type = kTypeMutated;
    variant->setColor(color, true);
    variant->name = name + " M";
    variant->depth = depth;
    variant->scale = scale;
    variant->temperature = temperature;
    variant->downfall = downfall;
    return variant;
}
