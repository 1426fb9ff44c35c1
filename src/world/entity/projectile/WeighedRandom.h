#pragma once

#include "util/Random.h"

#include <cstdint>
#include <vector>

// Picks entries of a list by their weights, with one draw.
class WeighedRandom {
public:
    // The base of a weighted entry.
    struct WeighedRandomItem {
        int32_t weight = 0;
    };

    // The entry the draw (mod the total weight) falls on, walking the list in
    // order; null for an empty list or one whose weights are all 0. No draw
    // is made when the total is 0.
    template <typename T>
    static const T* getRandomItem(Random& random, const std::vector<T>& list) {
        if (list.empty()) {
            return nullptr;
        }
        uint32_t total = 0;
        for (const T& entry : list) {
            total += static_cast<uint32_t>(entry.weight);
        }
        int64_t left = total == 0 ? 0 : static_cast<int64_t>(random._genRandInt32() % total);
        for (const T& entry : list) {
            left -= entry.weight;
            if (left < 0) {
                return &entry;
            }
        }
        return nullptr;
    }
};
