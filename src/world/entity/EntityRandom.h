#pragma once

#include "util/Random.h"

#include <cstdint>

// The generators entity code draws from besides a level's own: the shared
// entity generator (seeded at start-up with the clock in whole seconds),
// the global generator (Random::global, seeded with the milliseconds since
// the process started) and the seed of every mob's own generator (the same
// milliseconds, read at the mob's construction).
//
// Tests make all of them reproducible with seedForTests.
//
// User-interface thread only; nothing here is synchronised.
class EntityRandom {
public:
    // The shared entity generator.
    static Random& shared();
    // The seed a new mob's own generator takes.
    static uint32_t nextOwnSeed();
    // A seed for a generator made during static initialisation, when the
    // process clock still reads about 0: the wall clock in seconds mixed
    // with the high-resolution counter, so that every run differs, and with
    // `salt`, so that generators seeded together differ.
    static uint32_t startSeed(uint32_t salt);

    // Tests: seeds the shared and the global generator with `seed`, and
    // gives every generator of a mob made afterwards `seed` as well, until
    // stopSeedingForTests.
    static void seedForTests(uint32_t seed);
    static void stopSeedingForTests();
};
