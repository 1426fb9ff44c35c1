/*
 * Picks the stronghold chunks of a world from its seed, tells whether a chunk is one of them, and
 * grows the piece list of each start. Questions about positions go through `_positions`, which
 * searches on the first call and then hands out the finished list. The search walks outward in a
 * spiral and asks the village feature for a usable chunk around each point. A start is built whole
 * in its constructor: the first piece adds children, then pending pieces are expanded until none
 * is left.
 */
#include "world/level/levelgen/structure/StrongholdFeature.h"

#include "Core/Math/SineTable.h"
#include "nbt/CompoundTag.h"
#include "nbt/Tag.h"
#include "util/Random.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/levelgen/structure/StrongholdPieces.h"
#include "world/level/levelgen/structure/VillageFeature.h"

#include <algorithm>
#include <array>
#include <cmath>

bool StrongholdFeature::isFeatureChunk(BiomeSource& biomes, Random&, const ChunkPos& pos) {
    const std::vector<ChunkPos>& found = _positions(biomes);
    return std::find(found.begin(), found.end(), pos) != found.end();
}

std::vector<ChunkPos> StrongholdFeature::getPositions(BiomeSource& biomes) {
    return _positions(biomes);
}

const std::vector<ChunkPos>& StrongholdFeature::_positions(BiomeSource& biomes) {
    // Every decoration tests each chunk of its radius: after the search that
    // is a read of the finished list, with no lock for the workers to share.
    if (!positionsComputed.load(std::memory_order_acquire)) {
        const std::lock_guard<std::mutex> lock(positionsMutex);
        // A thread that waited for the lock looks again, as another may have finished the search
        // meanwhile; the mutex already orders the two, so relaxed is enough.
        if (!positionsComputed.load(std::memory_order_relaxed)) {
            _computePositions(biomes);
            positionsComputed.store(true, std::memory_order_release);
        }
    }
    return positions;
}

void StrongholdFeature::_computePositions(BiomeSource& biomes) {
    // A generator of its own: the visit that happens to search is left as
    // every other visit is, so its start does not depend on the order of the
    // visits.
    Random random(biomes.seed);
    VillageFeature& villageTest = *villages;
    const SineTable& sines = SineTable::instance();
    float angle = random.nextFloat() * 6.2831855f;
    int32_t dist = 40 + static_cast<int32_t>(random._genRandInt32() % 16u);
    for (int32_t scan = 0; scan < kMaxScans && static_cast<int32_t>(positions.size()) < kCount; ++scan) {
        const float d = static_cast<float>(dist);
        const int32_t px = static_cast<int32_t>(std::floor(d * sines.cos(angle)));
        const int32_t pz = static_cast<int32_t>(std::floor(d * sines.sin(angle)));
        bool found = false;
        // With px = 40 and pz = 0 this covers x 32 to 47 and z -8 to 7. The scan stops at its
        // first hit, so it adds at most one position.
        for (int32_t x = px - 8; x < px + 8 && !found; ++x) {
            std::array<ChunkPos, 16> row;
            for (int32_t i = 0; i < 16; ++i) {
                row[static_cast<size_t>(i)] = ChunkPos(x, pz - 8 + i);
            }
            const int32_t first = villageTest.firstFeatureChunk(biomes, row.data(), 16);
            if (first >= 0) {
                positions.push_back(row[static_cast<size_t>(first)]);
                found = true;
            }
        }
        if (found) {
            // A hit turns 108 degrees and moves 8 chunks out; a miss turns only 45 degrees and
            // moves 4.
            angle += 1.8849558f;
            dist += 8;
        } else {
            angle += 0.7853982f;
            dist += 4;
        }
    }
}

std::unique_ptr<StructureStart> StrongholdFeature::createStart(BiomeSource&, Random& random,
                                                               const ChunkPos& pos) {
    return std::make_unique<StrongholdStart>(random, pos.x, pos.z);
}

StrongholdStart::StrongholdStart(Random& random, int32_t chunkX, int32_t chunkZ)
    : StructureStart(chunkX, chunkZ) {
    pieces.push_back(std::make_unique<SHStartPiece>(random, chunkX * 16 + 2, chunkZ * 16 + 2));
    // The reference stays good while `pieces` grows, because the list moves its owning pointers
    // and not the pieces.
    auto& start = static_cast<SHStartPiece&>(*pieces.back());
    start.addChildren(&start, pieces, random);
    while (!start.openPieces.empty()) {
        const size_t i = random._genRandInt32() % static_cast<uint32_t>(start.openPieces.size());
        StructurePiece* open = start.openPieces[i];
        // Taken out before it expands, since its children append themselves to this same list.
        start.openPieces.erase(start.openPieces.begin() + static_cast<std::ptrdiff_t>(i));
        open->addChildren(&start, pieces, random);
    }
    computeBox();
    sinkBelowSeaLevel(random, 5);
    valid = true;
}

void StrongholdStart::addAdditionalSaveData(CompoundTag& tag) const {
    tag.putByte("Valid", valid ? 1 : 0);
}

void StrongholdStart::readAdditionalSaveData(const CompoundTag& tag) {
    const Tag* entry = tag.get("Valid");
    // A missing entry, or one of another type, reads as not valid.
    valid = entry != nullptr && entry->getId() == Tag::Byte && tag.getByte("Valid") != 0;
}
