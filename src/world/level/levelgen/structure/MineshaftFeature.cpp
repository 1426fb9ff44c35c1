/*
 * Decides which chunks start a mineshaft and builds the whole piece tree in the start's
 * constructor, before moving it to its final height.
 */
#include "world/level/levelgen/structure/MineshaftFeature.h"

#include "util/Random.h"
#include "world/level/biome/Biome.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/levelgen/structure/MineshaftPieces.h"

#include <algorithm>
#include <cstdlib>

bool MineshaftFeature::isFeatureChunk(BiomeSource&, Random& random, const ChunkPos& pos) {
    if (!(random.nextFloat() < 0.004f)) {
        return false;
    }
    // Widening first lets the lowest 32-bit coordinate be negated. Chunk (0, 0) has reach 0 and
    // never starts one; reach 20 passes for draws 0 to 19.
    const int64_t reach =
        std::max(std::llabs(static_cast<int64_t>(pos.x)), std::llabs(static_cast<int64_t>(pos.z)));
    return static_cast<int64_t>(random.nextInt(80)) < reach;
}

std::unique_ptr<StructureStart> MineshaftFeature::createStart(BiomeSource& biomes, Random& random,
                                                              const ChunkPos& pos) {
    return std::make_unique<MineshaftStart>(biomes, random, pos.x, pos.z);
}

MineshaftStart::MineshaftStart(BiomeSource& biomes, Random& random, int32_t chunkX, int32_t chunkZ)
    : StructureStart(chunkX, chunkZ) {
    const Biome* biome = biomes.getBiome(chunkX * 16, chunkZ * 16);
    const bool mesa = biome != nullptr && biome->kind == Biome::kKindMesa;
    const MineshaftData data = mesa ? MineshaftData::mesa() : MineshaftData();
    pieces.push_back(std::make_unique<MineshaftRoom>(data, random, chunkX * 16 + 2, chunkZ * 16 + 2));
    StructurePiece* room = pieces.back().get();
    // The children must exist before computeBox, because the move below uses the box's height.
    room->addChildren(room, pieces, random);
    computeBox();
    if (mesa) {
        // Centres the box near 68: one from 30 to 59 moves up by 15 - 59 + 68 = 24, to 54 to 83.
        moveY((boundingBox.y1 - boundingBox.y0 + 1) / 2 - boundingBox.y1 + 68);
    } else {
        sinkBelowSeaLevel(random, 10);
    }
}
