/*
 * Keeps the shared generator and the test seed as function-local statics, built on first use, so a
 * call during another file's static initialisation finds them ready. Seeding for tests resets two
 * generators at once and reaches mobs through nextOwnSeed.
 */
#include "world/entity/EntityRandom.h"

#include "Core/Math/Mth.h"
#include "Core/Timing/Timing.h"

#include <chrono>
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
    // Mobs built within the same millisecond get equal seeds.
    return static_cast<uint32_t>(Mth::truncToInt(Timing::getTimeS() * 1000.0));
}

uint32_t EntityRandom::startSeed(uint32_t salt) {
    const auto wall = static_cast<uint64_t>(std::time(nullptr));
    const auto counter = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The salt sits in the upper half; the fold below brings it into the 32 bits that are
    // returned.
    const uint64_t mixed = (wall * 0x9E3779B97F4A7C15ull) ^ counter ^ (static_cast<uint64_t>(salt) << 32);
    return static_cast<uint32_t>(mixed ^ (mixed >> 32));
}

void EntityRandom::seedForTests(uint32_t seed) {
    shared().setSeed(seed);
    Random::global().setSeed(seed);
    _testSeed() = seed;
}

void EntityRandom::stopSeedingForTests() {
    _testSeed().reset();
}
