/*
 * Derives the seeds that all draws of a layer start from and holds the shared helpers for choosing
 * and comparing cell values. The constant gives the base seed on construction, and initWorldSeed
 * mixes that with the world seed. It must run before fillArea for the draws to follow the world,
 * since the world seed is 0 until then.
 */
#include "world/level/levelgen/layer/Layer.h"

#include "Core/Debug/DebugUtils.h"
#include "world/level/biome/Biome.h"

#include <utility>

namespace {

// Indices into the four values of selectModeOrRandom; unscoped so that they convert to array
// indices.
enum Cell : uint8_t {
    A,
    B,
    C,
    D
};
enum class Test : uint8_t {
    Equal,
    Unequal,
    Always
};

// A rule of selectModeOrRandom: it holds when cells same1 and same2 are equal
// and cells other1 and other2 pass the test; it then gives cell pick. The
// last rule always holds and picks at random.
struct ModeRule {
    Cell same1, same2;
    Cell other1, other2;
    Test test;
    Cell pick;
};

// The first four rules find three equal cells, the next six a single pair whose other two cells
// differ. Two pairs, such as 5, 5, 7, 7, match none of them and fall to the random pick, as do
// four different values.
constexpr ModeRule kModeRules[11] = {
    {B, C, C, D, Test::Equal, B},   {A, B, A, C, Test::Equal, A},   {A, B, A, D, Test::Equal, A},
    {A, C, A, D, Test::Equal, A},   {A, B, C, D, Test::Unequal, A}, {A, C, B, D, Test::Unequal, A},
    {A, D, B, C, Test::Unequal, A}, {B, C, A, D, Test::Unequal, B}, {B, D, A, C, Test::Unequal, B},
    {C, D, A, B, Test::Unequal, C}, {A, A, A, A, Test::Always, A},
};

} // namespace

Layer::Layer(int32_t constant, std::shared_ptr<Layer> parent) : parent(std::move(parent)) {
    const uint64_t c = static_cast<uint32_t>(constant);
    uint64_t s = c;
    for (int i = 0; i < 3; ++i) {
        s = _step(s, c);
    }
    baseSeed = s;
}

Layer::~Layer() = default;

int64_t Layer::initWorldSeed(int64_t seed) {
    if (parent != nullptr) {
        parent->initWorldSeed(seed);
    }
    // Starts from the argument and not from the old world seed, so a layer reached along several
    // paths may be seeded repeatedly with the same result.
    uint64_t s = static_cast<uint64_t>(seed);
    for (int i = 0; i < 3; ++i) {
        s = _step(s, baseSeed);
    }
    worldSeed = s;
    return static_cast<int64_t>(worldSeed);
}

int32_t Layer::selectModeOrRandom(int32_t a, int32_t b, int32_t c, int32_t d) {
    const int32_t v[4] = {a, b, c, d};
    for (const ModeRule& rule : kModeRules) {
        if (rule.test == Test::Always) {
            break;
        }
        if (v[rule.same1] == v[rule.same2] &&
            (v[rule.other1] == v[rule.other2]) == (rule.test == Test::Equal)) {
            return v[rule.pick];
        }
    }
    return selectRandom(v, 4);
}

Biome* Layer::biomeOf(int32_t id) {
    if (id >= 0 && id < Biome::kBiomeCount) {
        return Biome::biomes[static_cast<size_t>(id)];
    }
    return id == Biome::kBiomeCount ? Biome::defaultBiome : Biome::ocean;
}

bool Layer::isSameBiome(int32_t a, int32_t b) {
    if (a == b) {
        return true;
    }
    // For a mesa plateau the answer ends here, without a look at the biome's kind.
    if (a == BiomeId::kMesaPlateauF || a == BiomeId::kMesaPlateau) {
        return b == BiomeId::kMesaPlateauF || b == BiomeId::kMesaPlateau;
    }
    const Biome* first = biomeOf(a);
    const Biome* second = biomeOf(b);
    return first != nullptr && second != nullptr && first->isSame(second);
}

bool Layer::isOceanic(int32_t id) {
    return id == BiomeId::kOcean || id == BiomeId::kDeepOcean || id == BiomeId::kFrozenOcean;
}

bool Layer::_fits(int32_t width, int32_t height, int32_t capacity) {
    // Multiplied in 64 bits, because a request such as 65536 x 65536 would overflow 32.
    const bool fits = width >= 1 && height >= 1 && static_cast<int64_t>(width) * height <= capacity;
    KUBRIN_ASSERT(fits, "a layer was asked for an empty rectangle or one larger than its work area");
    return fits;
}
