/*
 * Decides which chunk of a region starts a nether fortress and builds the full list of its pieces
 * in one go. isFeatureChunk draws from a generator reseeded for the region, so its chunks agree on
 * the chosen one in whatever order they are asked. createStart passes that chunk to
 * NetherBridgeStart, whose constructor grows the pieces from one root and sets their box and
 * height last.
 */
#include "world/level/levelgen/structure/NetherBridgeFeature.h"

#include "util/Random.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/levelgen/structure/NetherBridgePieces.h"

NetherBridgeFeature::NetherBridgeFeature()
    : StructureFeature(VisitUse::Reseeds), fortressMobs{{10, 0xB2B, 2, 3},
                                                        {5, 0x10B24, 4, 4},
                                                        {10, 0x10B22, 4, 4},
                                                        {3, 0xB2A, 4, 4}} {}

bool NetherBridgeFeature::isFeatureChunk(BiomeSource& biomes, Random& random, const ChunkPos& pos) {
    const std::lock_guard<std::mutex> lock(chunkTestMutex);
    // The shift rounds down for negative chunks as well: x -1 lies in region -1, whose chosen
    // chunk has an x from -12 to -5.
    const int32_t rx = pos.x >> 4;
    const int32_t rz = pos.z >> 4;
    random.setSeed(static_cast<uint32_t>(rz) << 4 ^ static_cast<uint32_t>(rx) ^ biomes.seed);
    random._genRandInt32();
    if (random._genRandInt32() % 3u != 0) {
        return false;
    }
    if (pos.x != (rx << 4) + 4 + static_cast<int32_t>(random._genRandInt32() & 7u)) {
        return false;
    }
    return pos.z == (rz << 4) + 4 + static_cast<int32_t>(random._genRandInt32() & 7u);
}

std::unique_ptr<StructureStart> NetherBridgeFeature::createStart(BiomeSource&, Random& random,
                                                                 const ChunkPos& pos) {
    return std::make_unique<NetherBridgeStart>(random, pos.x, pos.z);
}

NetherBridgeStart::NetherBridgeStart(Random& random, int32_t chunkX, int32_t chunkZ)
    : StructureStart(chunkX, chunkZ) {
    auto root = std::make_unique<NBStartPiece>(random, chunkX * 16 + 2, chunkZ * 16 + 2);
    NBStartPiece& start = *root;
    pieces.push_back(std::move(root));
    start.addChildren(&start, pieces, random);
    while (!start.openPieces.empty()) {
        const size_t i = random._genRandInt32() % static_cast<uint32_t>(start.openPieces.size());
        StructurePiece* piece = start.openPieces[i];
        // Taken out before addChildren runs, since that call can append to openPieces and move its
        // elements.
        start.openPieces.erase(start.openPieces.begin() + static_cast<std::ptrdiff_t>(i));
        piece->addChildren(&start, pieces, random);
    }
    computeBox();
    shiftIntoHeights(random);
}
