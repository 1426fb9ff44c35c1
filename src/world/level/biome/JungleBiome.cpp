/*
 * Sets up a jungle's spawns and plant counts, picks its trees and ground plants, and adds melons
 * and vines once the shared decoration is done. All choices draw from the Random passed in, so an
 * added, dropped or reordered draw changes what is placed after it.
 */
#include "world/level/biome/JungleBiome.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/biome/BiomeDecorator.h"

namespace {

constexpr EntityType kOcelot = 0x5716;
constexpr EntityType kChicken = 0x170A;

int32_t _nextInt(Random& random, int32_t n) {
    return static_cast<int32_t>(random.nextInt(static_cast<uint32_t>(n)));
}

} // namespace

JungleBiome::JungleBiome(int32_t id, bool edge) : Biome(id, kKindJungle), edge(edge) {
    decorator->treeCount = edge ? 2.0f : 25.0f;
    decorator->grassCount = 25;
    decorator->flowerCount = 4;
    if (!edge) {
        creatures.push_back({2, kOcelot, 1, 1});
    }
    creatures.push_back({10, kChicken, 4, 4});
}

const Feature* JungleBiome::getTreeFeature(Random& random) const {
    if (random.nextInt(10) == 0) {
        return &decorator->fancyTree;
    }
    // Reached 9 times in 10, so bushes take 45%. Away from the edge the rest splits into 4.5%
    // giant and 40.5% ordinary trees; the edge returns before that third draw.
    if (random.nextInt(2) == 0) {
        return &decorator->groundBush;
    }
    if (edge) {
        return &decorator->jungleTree;
    }
    if (random.nextInt(10) == 0) {
        return &decorator->megaJungleTree;
    }
    return &decorator->jungleTree;
}

const Feature& JungleBiome::getGrassFeature(Random& random) const {
    if (random.nextInt(4) != 0) {
        return decorator->grassFeature;
    }
    return decorator->fernFeature;
}

void JungleBiome::decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                           float springLimit) const {
    Biome::decorate(source, random, chunkMin, limited, springLimit);
    const int32_t x = chunkMin.x + _nextInt(random, 16);
    const int32_t z = chunkMin.z + _nextInt(random, 16);
    const int32_t h = source.getHeightmap(x, z);
    // A height of 64 gives y 0 to 127. At height 0 the draw is skipped, since nextInt(0) would
    // have no range.
    decorator->melonFeature.place(source, x, h > 0 ? _nextInt(random, h * 2) : 0, z, random);
    for (int32_t i = 0; i < 50; ++i) {
        // The extra 8 puts vines 8 to 23 blocks from the chunk's corner, reaching into the next
        // chunk.
        const int32_t vx = chunkMin.x + _nextInt(random, 16) + 8;
        const int32_t vz = chunkMin.z + _nextInt(random, 16) + 8;
        decorator->vinesFeature.place(source, vx, chunkMin.y + 64, vz, random);
    }
}
