#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A 128-bit identifier, most significant half first. All zero means none.
struct UUID {
    uint64_t most = 0;
    uint64_t least = 0;

    constexpr UUID() = default;
    constexpr UUID(uint64_t most, uint64_t least) : most(most), least(least) {}
    constexpr bool operator==(const UUID&) const = default;
    constexpr bool isEmpty() const { return most == 0 && least == 0; }

    // Takes every hexadecimal digit and skips everything else; exactly 32
    // digits are required, any other count gives the zero UUID.
    static UUID fromString(std::string_view text);
    // Lower-case 8-4-4-4-12, always 36 characters.
    std::string asString() const;
};

template <>
struct std::hash<UUID> {
    size_t operator()(const UUID& id) const noexcept {
        return static_cast<size_t>(id.most * 0x9E3779B97F4A7C15ull ^ id.least);
    }
};
