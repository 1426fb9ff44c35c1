/*
 * Runs addFeature for each chunk in a square around the one being filled, with a generator seeded
 * per visited chunk. Features that draw on every visit are seeded in batches, and visits known to
 * add nothing are skipped through a memo kept between calls. Either way the caller's generator
 * ends in the state of the last visit.
 */
#include "world/level/levelgen/LargeFeature.h"

#include "util/Random.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <array>

LargeFeature::~LargeFeature() = default;

void LargeFeature::factorsFor(Random& random, uint32_t seed, uint32_t& t, uint32_t& u) {
    random.setSeed(seed);
    // Both factors come out odd: a draw of 11 gives 11 / 4 = 2, then 2 * 2 + 1 = 5. t has to be
    // drawn before u.
    t = random._genRandInt32() / 4u * 2u + 1u;
    u = random._genRandInt32() / 4u * 2u + 1u;
}

void LargeFeature::apply(ChunkSource&, LevelChunk& chunk, BiomeSource& biomes, Random& random) {
    const uint32_t seed = biomes.seed;
    uint32_t t = 0;
    uint32_t u = 0;
    factorsFor(random, seed, t, u);
    const int32_t cx = chunk.position.x;
    const int32_t cz = chunk.position.z;
    const int32_t side = radius * 2 + 1;
    const int32_t visits = side * side;
    // With radius 8, side is 17 and there are 289 visits; visit 18 is one step in on both axes, at
    // cx - 7 and cz - 7. Unsigned sums wrap at the ends of the coordinate range.
    const auto visitX = [&](int32_t visit) {
        return static_cast<int32_t>(static_cast<uint32_t>(cx) - static_cast<uint32_t>(radius) +
                                    static_cast<uint32_t>(visit / side));
    };
    const auto visitZ = [&](int32_t visit) {
        return static_cast<int32_t>(static_cast<uint32_t>(cz) - static_cast<uint32_t>(radius) +
                                    static_cast<uint32_t>(visit % side));
    };
    if (!drawsEveryVisit) {
        for (int32_t visit = 0; visit < visits; ++visit) {
            random.setSeed(visitSeed(seed, t, u, visitX(visit), visitZ(visit)));
            addFeature(chunk, biomes, random, visitX(visit), visitZ(visit));
        }
        return;
    }
    // The visits' generators are seeded sixteen at a time, side by side; the
    // order of the visits stays that of the loop over x, then z. Visits known
    // to add nothing are left out (they draw from their own generator only),
    // but for the last one, which `random` continues from.
    const bool remembers = _startsAdded() >= 0;
    if (remembers && emptyVisits.empty()) {
        emptyVisits.assign(size_t{1} << kEmptyVisitBits, 0);
    }
    const auto slot = [](uint32_t s) {
        return static_cast<size_t>((s * 0x9E3779B1u) >> (32 - kEmptyVisitBits));
    };
    // The whole seed is compared, so two seeds sharing a slot merely evict each other and cost a
    // repeated visit. The low 1 bit tells seed 0 from an empty slot.
    const auto known = [&](uint32_t s) {
        return remembers && emptyVisits[slot(s)] == (uint64_t{s} << 1 | 1u);
    };
    constexpr int32_t kBatch = 16;
    // Shared by all calls on this thread, so addFeature must not start another batched apply.
    thread_local std::array<Random, kBatch> batch;
    Random* targets[kBatch];
    for (int32_t i = 0; i < kBatch; ++i) {
        targets[i] = &batch[static_cast<size_t>(i)];
    }
    int32_t last = -1;
    int32_t visit = 0;
    while (visit < visits) {
        int32_t chosen[kBatch];
        uint32_t seeds[kBatch];
        int32_t count = 0;
        for (; visit < visits && count < kBatch; ++visit) {
            const uint32_t s = visitSeed(seed, t, u, visitX(visit), visitZ(visit));
            // The last visit is chosen even when known, so each batch holds at least one visit and
            // the final one ends with the state that random needs.
            if (visit + 1 < visits && known(s)) {
                continue;
            }
            chosen[count] = visit;
            seeds[count] = s;
            ++count;
        }
        Random::setSeeds(targets, seeds, count);
        for (int32_t i = 0; i < count; ++i) {
            const int64_t before = remembers ? _startsAdded() : 0;
            addFeature(chunk, biomes, batch[static_cast<size_t>(i)], visitX(chosen[i]), visitZ(chosen[i]));
            // An unchanged count means this seed adds nothing, wherever it turns up again.
            if (remembers && _startsAdded() == before) {
                emptyVisits[slot(seeds[i])] = uint64_t{seeds[i]} << 1 | 1u;
            }
        }
        last = count - 1;
    }
    if (last >= 0) {
        random = batch[static_cast<size_t>(last)];
    }
}
