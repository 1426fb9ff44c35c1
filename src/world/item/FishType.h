#pragma once

#include <array>
#include <cstdint>
#include <string>

// One kind of fish: the aux value of the fish items, the name their keys
// use, and the food values of the raw and the cooked fish.
struct FishType {
    int16_t id;
    std::string name;
    int32_t rawNutrition;
    float rawSaturationModifier;
    int32_t cookedNutrition;
    float cookedSaturationModifier;
    // A cooked form exists.
    bool cookable;

    // By id: cod, salmon, clownfish, pufferfish.
    static const std::array<FishType, 4> types;
    // The pufferfish, a brewing ingredient.
    static constexpr int16_t kPufferfish = 3;
};
