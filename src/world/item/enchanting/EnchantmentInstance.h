#pragma once

#include <cstdint>

// One enchantment of a stack: its id and its level (1-based).
struct EnchantmentInstance {
    int32_t id = 0;
    int32_t level = 0;

    bool operator==(const EnchantmentInstance&) const = default;
};
