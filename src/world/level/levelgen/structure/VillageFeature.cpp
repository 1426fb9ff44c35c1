/*
 * Decides which chunks start a village and grows the piece list of one. A chunk passes by two
 * draws from a generator seeded with the level seed and its own position, then by a biome test.
 * The same generator, left just after those draws, goes on to createStart, so a layout depends on
 * the number and order of draws throughout. VillageStart spends it on the weight table, the well
 * and the growth of roads and houses.
 */
#include "world/level/levelgen/structure/VillageFeature.h"

#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/levelgen/structure/VillagePieces.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kRegion = 40;
constexpr uint32_t kCandidates = 28;

// Each row costs one draw, in this order, even when its limit comes out 0, so reordering rows or
// skipping a draw changes the numbers that the rest of the village sees. SimpleHouse gets 2 to 4,
// SmallTemple 0 or 1. Types with a limit of 0 are dropped only after the draws are made.
std::vector<WeightedPieceType> _weights(Random& random) {
    const auto draw = [&random] { return random._genRandInt32(); };
    std::vector<WeightedPieceType> table;
    table.push_back({"SimpleHouse", 4, 0, static_cast<int32_t>(2 + draw() % 3u), 0, false});
    table.push_back({"SmallTemple", 20, 0, static_cast<int32_t>(draw() & 1u), 0, false});
    table.push_back({"BookHouse", 20, 0, static_cast<int32_t>(draw() % 3u), 0, false});
    table.push_back({"SmallHut", 3, 0, static_cast<int32_t>(2 + (draw() & 3u)), 0, false});
    table.push_back({"PigHouse", 15, 0, static_cast<int32_t>(draw() % 3u), 0, false});
    table.push_back({"DoubleFarmland", 3, 0, static_cast<int32_t>(1 + (draw() & 3u)), 0, false});
    table.push_back({"Farmland", 3, 0, static_cast<int32_t>(2 + draw() % 3u), 0, false});
    table.push_back({"Smithy", 15, 0, static_cast<int32_t>(draw() & 1u), 0, false});
    table.push_back({"TwoRoomHouse", 8, 0, static_cast<int32_t>(draw() & 3u), 0, false});
    std::erase_if(table, [](const WeightedPieceType& type) { return type.maxPlaced == 0; });
    return table;
}

} // namespace

VillageFeature::VillageFeature() : StructureFeature(VisitUse::Reseeds), allowedBiomes{1, 2, 35} {
    radius = 4;
}

// Unsigned arithmetic lets the products wrap. The shifted coordinates are not divided by kRegion,
// so neighbouring chunks in one region get different seeds.
uint32_t VillageFeature::_chunkSeed(uint32_t levelSeed, const ChunkPos& pos) {
    const int32_t x = pos.x < 0 ? pos.x - (kRegion - 1) : pos.x;
    const int32_t z = pos.z < 0 ? pos.z - (kRegion - 1) : pos.z;
    return levelSeed + 10387312u - 1724254968u * static_cast<uint32_t>(x) -
           245998635u * static_cast<uint32_t>(z);
}

// The shift by 39 makes the truncating division round down below zero: x = -1 becomes -40 and
// gives region start -40, x = -41 becomes -80 and gives -80. Offsets run from 0 to 27, so the last
// 12 chunks of a region on either axis never match. Both draws come before the comparison, which
// leaves the generator two draws on whatever the answer.
bool VillageFeature::_isCandidate(const ChunkPos& pos, Random& seeded) {
    const int32_t x = pos.x < 0 ? pos.x - (kRegion - 1) : pos.x;
    const int32_t z = pos.z < 0 ? pos.z - (kRegion - 1) : pos.z;
    const auto a = static_cast<int32_t>(seeded._genRandInt32() % kCandidates);
    const auto b = static_cast<int32_t>(seeded._genRandInt32() % kCandidates);
    return pos.x == x / kRegion * kRegion + a && pos.z == z / kRegion * kRegion + b;
}

bool VillageFeature::_isCandidateRemembered(uint32_t levelSeed, const ChunkPos& pos) {
    // Every decoration asks about the 9 x 9 chunks around it, so each chunk
    // is asked about up to 81 times; the answer costs a generator's seeding.
    // Direct-mapped by position, per thread so that the workers share no
    // lines.
    struct Entry {
        int32_t x = 0;
        int32_t z = 0;
        uint32_t seed = 0;
        uint32_t answer = 0; // 0: not known, 1: no, 2: a candidate
    };
    static constexpr size_t kEntries = 1024;
    thread_local std::array<Entry, kEntries> memo{};
    thread_local Random random;
    const uint32_t hash =
        (static_cast<uint32_t>(pos.x) * 0x9E3779B1u) ^ (static_cast<uint32_t>(pos.z) * 0x85EBCA77u);
    // Folds the high half of the hash into the low ten bits that pick the slot; the mask needs
    // kEntries to be a power of two. Chunks may share a slot, but the whole key is compared, so a
    // clash only costs a recomputation.
    Entry& entry = memo[(hash ^ hash >> 16) & (kEntries - 1)];
    if (entry.answer == 0 || entry.x != pos.x || entry.z != pos.z || entry.seed != levelSeed) {
        random.setSeed(_chunkSeed(levelSeed, pos));
        entry = {pos.x, pos.z, levelSeed, _isCandidate(pos, random) ? 2u : 1u};
    }
    return entry.answer == 2;
}

bool VillageFeature::isFeatureChunk(BiomeSource& biomes, Random& random, const ChunkPos& pos) {
    if (!_isCandidateRemembered(biomes.seed, pos)) {
        return false;
    }
    // The start draws on from the candidate test's generator.
    random.setSeed(_chunkSeed(biomes.seed, pos));
    // Called for its two draws, since the answer is already known to be yes. Without them
    // createStart would begin with the numbers that chose the position.
    _isCandidate(pos, random);
    return biomes.containsOnly(pos.x * 16 + 8, pos.z * 16 + 8, 0, allowedBiomes);
}

// Works in batches of up to 16, so a count of 20 gives 16 and then 4. Biomes are looked up only
// for candidates. The generators are its own: the caller gets an index, not a generator ready for
// createStart.
int32_t VillageFeature::firstFeatureChunk(BiomeSource& biomes, const ChunkPos* chunks, int32_t count) {
    constexpr int32_t kBatch = 16;
    thread_local std::array<Random, kBatch> batch;
    Random* targets[kBatch];
    uint32_t seeds[kBatch];
    for (int32_t first = 0; first < count; first += kBatch) {
        const int32_t n = std::min(kBatch, count - first);
        for (int32_t i = 0; i < n; ++i) {
            targets[i] = &batch[static_cast<size_t>(i)];
            seeds[i] = _chunkSeed(biomes.seed, chunks[first + i]);
        }
        Random::setSeeds(targets, seeds, n);
        for (int32_t i = 0; i < n; ++i) {
            const ChunkPos& pos = chunks[first + i];
            if (_isCandidate(pos, batch[static_cast<size_t>(i)]) &&
                biomes.containsOnly(pos.x * 16 + 8, pos.z * 16 + 8, 0, allowedBiomes)) {
                return first + i;
            }
        }
    }
    return -1;
}

std::unique_ptr<StructureStart> VillageFeature::createStart(BiomeSource& biomes, Random& random,
                                                            const ChunkPos& pos) {
    return std::make_unique<VillageStart>(biomes, random, pos.x, pos.z);
}

VillageStart::VillageStart(BiomeSource& biomes, Random& random, int32_t chunkX, int32_t chunkZ)
    : StructureStart(chunkX, chunkZ) {
    const std::vector<WeightedPieceType> weights = _weights(random);
    auto root = std::make_unique<StartPiece>(biomes, random, chunkX * 16 + 2, chunkZ * 16 + 2, weights);
    // Still valid after the move below, which hands over ownership without moving the piece
    // itself.
    StartPiece& start = *root;
    pieces.push_back(std::move(root));
    start.addChildren(&start, pieces, random);
    while (!start.openRoads.empty() || !start.openHouses.empty()) {
        std::vector<StructurePiece*>& open = start.openRoads.empty() ? start.openHouses : start.openRoads;
        const size_t i = random._genRandInt32() % static_cast<uint32_t>(open.size());
        StructurePiece* piece = open[i];
        // Removed before addChildren runs, because that call may append to this same vector. The
        // piece stays alive, owned by the piece list.
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
        piece->addChildren(&start, pieces, random);
    }
    computeBox();
    valid = true;
}

void VillageStart::addAdditionalSaveData(CompoundTag& tag) const {
    tag.putByte("Valid", valid ? 1 : 0);
}

void VillageStart::readAdditionalSaveData(const CompoundTag& tag) {
    valid = tag.getBoolean("Valid");
}
