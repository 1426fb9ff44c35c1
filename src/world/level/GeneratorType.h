#pragma once

#include <cstdint>

// How a world's terrain is made, stored in its level data.
enum class GeneratorType : int32_t {
    Limited = 0,  // a world of fixed size around the level data's limitedWorldOrigin
    Infinite = 1, // unbounded
    Flat = 2,
    Nether = 3, // the nether's dimension uses it whatever its world says
};

// True for the values above; level data with any other value loads as
// Infinite.
constexpr bool isKnownGeneratorType(int32_t value) {
    return value >= static_cast<int32_t>(GeneratorType::Limited) &&
           value <= static_cast<int32_t>(GeneratorType::Nether);
}
