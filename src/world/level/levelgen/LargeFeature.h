#pragma once

#include <cstdint>
#include <vector>

class BiomeSource;
class ChunkSource;
class LevelChunk;
class Random;

// Terrain work that reaches across chunk borders but is carved one chunk at a
// time while that chunk is filled: every chunk within `radius` of it is
// visited with a generator seeded from the level seed and the visited
// chunk's position, and addFeature adds what starts there and falls into the
// chunk being filled. The seed depends on nothing else, so every chunk sees
// the same caves and structures.
//
// Threads: apply keeps no state between calls but a memo of the seeds whose
// visits add nothing (see _startsAdded); the caves are owned per generating
// thread, the structure features guard their own caches.
class LargeFeature {
public:
    static constexpr int32_t kRadius = 8;

    LargeFeature() = default;
    virtual ~LargeFeature();
    LargeFeature(const LargeFeature&) = delete;
    LargeFeature& operator=(const LargeFeature&) = delete;

    // Seeds `random` with the biome source's seed, draws the two odd
    // factors t and u, and for every chunk (x, z) within the radius, x outer,
    // seeds it with (x * t + z * u) XOR seed and calls addFeature. `random`
    // ends as the last visit left it.
    virtual void apply(ChunkSource& source, LevelChunk& chunk, BiomeSource& biomes, Random& random);
    // Adds to `chunk` what starts in chunk (x, z).
    virtual void addFeature(LevelChunk& chunk, BiomeSource& biomes, Random& random, int32_t x, int32_t z) = 0;

    // The seed of the visit of chunk (x, z): (x * t + z * u) XOR seed, with
    // the factors of factorsFor, wrapping.
    static uint32_t visitSeed(uint32_t seed, uint32_t t, uint32_t u, int32_t x, int32_t z) {
        return (static_cast<uint32_t>(x) * t + static_cast<uint32_t>(z) * u) ^ seed;
    }
    // Seeds random with `seed` and draws t = (next / 4) * 2 + 1, then u.
    static void factorsFor(Random& random, uint32_t seed, uint32_t& t, uint32_t& u);

    int32_t radius = kRadius;
    // addFeature draws from every visit's generator: the visits are then
    // seeded ahead, side by side. Without, each is seeded as it comes (a
    // generator that is never drawn from costs nothing).
    bool drawsEveryVisit = true;

protected:
    // For a feature whose visits depend on their generator alone: the number
    // of starts addFeature has added in this apply, or -1 when it does not
    // count them. A visit that adds none is remembered by its seed and not
    // seeded again, except as the last visit (it leaves `random` behind).
    virtual int64_t _startsAdded() const { return -1; }

private:
    // Seeds of visits that add nothing, direct-mapped; 0 is an empty slot
    // (seed << 1 | 1 otherwise).
    static constexpr int32_t kEmptyVisitBits = 12;
    std::vector<uint64_t> emptyVisits;
};
