#pragma once

#include <cstdint>

namespace zge {

// The capability tiers the engine's formats and shader profiles are chosen
// by. The GL back end reports 11_0 on an OpenGL 3.3 context; the lower tiers
// stay selectable so that their packing can be checked.
enum class FeatureLevel : uint32_t {
    Level_9_1 = 0x9100,
    Level_9_2 = 0x9200,
    Level_9_3 = 0x9300,
    Level_10_0 = 0xA000,
    Level_10_1 = 0xA100,
    Level_11_0 = 0xB000,
    Level_11_1 = 0xB100,
};

inline constexpr bool isAtLeast10_0(FeatureLevel level) {
    return static_cast<uint32_t>(level) >= static_cast<uint32_t>(FeatureLevel::Level_10_0);
}

} // namespace zge
