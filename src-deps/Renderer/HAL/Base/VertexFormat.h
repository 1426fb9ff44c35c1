#pragma once

#include "Renderer/HAL/Enums/VertexField.h"

#include <array>
#include <compare>
#include <cstdint>

namespace zge {

// The layout of one vertex: which fields it has, where each lies, and its
// size. Fields are laid out in the order they are enabled; the stride is
// kept a multiple of 4.
struct VertexFormat {
    static constexpr uint8_t kAbsent = 255;

    uint8_t fieldMask = 0;
    std::array<uint8_t, kVertexFieldCount> fieldOffsets = {kAbsent, kAbsent, kAbsent, kAbsent, kAbsent};
    uint8_t stride = 0;

    static const VertexFormat EMPTY;

    // Appends the field at the current stride; a present field changes
    // nothing.
    void enableField(VertexField field);
    bool hasField(VertexField field) const { return (fieldMask & (1u << static_cast<uint8_t>(field))) != 0; }
    uint8_t getFieldOffset(VertexField field) const { return fieldOffsets[static_cast<uint8_t>(field)]; }

    auto operator<=>(const VertexFormat&) const = default;
};

inline constexpr VertexFormat VertexFormat::EMPTY{};

} // namespace zge
