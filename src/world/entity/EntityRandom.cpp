#include "world/entity/EntityRandom.h"

#include "Core/Math/Mth.h"
#include "Core/Timing/Timing.h"

#include <ctime>
#include <optional>

namespace {

std::optional<uint32_t>& _testSeed() {
    static std::optional<uint32_t> seed;
    return seed;
}

} // namespace

Random& EntityRandom::shared() {
    static Random random(static_cast<uint32_t>(std::time(nullptr)));
    return random;
}

uint32_t EntityRandom::nextOwnSeed() {
    if (const std::optional<uint32_t>& seed = _testSeed()) {
        return *seed;
    }
    return static_cast<uint32_t>(Mth::truncToInt(Timing::getTimeS() * 1000.0));
}

void EntityRandom::seedForTests(uint32_t seed) {
    shared().setSeed(seed);
    Random::global().setSeed(seed);
    _testSeed() = seed;
}

void EntityRandom::stopSeedingForTests() {
    _testSeed().reset();
}
