/*
 * Lists the value types of shader constants and samplers, together with a parallel table of their
 * spellings. The enumerator value is the index into the table, so text becomes a type by finding
 * its position and a type becomes text by direct indexing. Order and count must therefore stay in
 * step in both.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zge {

// The types a constant of "shaders/uniforms.json" may have.
enum class ShaderPrimitiveTypes : uint8_t {
    // As value 0, this is also what a value-initialised variable of the type holds.
    UnknownPrimitiveType = 0,
    Float1 = 1,
    Float2 = 2,
    Float3 = 3,
    Float4 = 4,
    Int1 = 5,
    Int2 = 6,
    Int3 = 7,
    Int4 = 8,
    // The numbers are written out because they double as table indexes: Matrix2x2 is 9, and
    // kShaderPrimitiveTypeNames[9] is "Matrix2x2". A type inserted here shifts the later ones, so
    // its name must go in at the same position.
    Matrix2x2 = 9,
    Matrix3x3 = 10,
    Matrix4x4 = 11,
    Sampler1d = 12,
    Sampler2d = 13,
    Sampler3d = 14,
};

// The names the metadata file spells the types with, by value.
inline constexpr std::array<std::string_view, 15> kShaderPrimitiveTypeNames = {"UnknownPrimitiveType",
                                                                               "Float1",
                                                                               "Float2",
                                                                               "Float3",
                                                                               "Float4",
                                                                               "Int1",
                                                                               "Int2",
                                                                               "Int3",
                                                                               "Int4",
                                                                               "Matrix2x2",
                                                                               "Matrix3x3",
                                                                               "Matrix4x4",
                                                                               "Sampler1d",
                                                                               "Sampler2d",
                                                                               "Sampler3d"};

} // namespace zge
