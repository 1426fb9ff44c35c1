#pragma once

#include <string_view>

// The font's inline format codes: the section sign U+00A7 and one byte.
// Colours 0-9 and a-f (the font's colour table), bold, italic and reset.
namespace ColorFormat {

inline constexpr std::string_view ESCAPE = "\u00a7";
inline constexpr std::string_view BLACK = "\u00a70";
inline constexpr std::string_view DARK_BLUE = "\u00a71";
inline constexpr std::string_view DARK_GREEN = "\u00a72";
inline constexpr std::string_view DARK_AQUA = "\u00a73";
inline constexpr std::string_view DARK_RED = "\u00a74";
inline constexpr std::string_view DARK_PURPLE = "\u00a75";
inline constexpr std::string_view GOLD = "\u00a76";
inline constexpr std::string_view GRAY = "\u00a77";
inline constexpr std::string_view DARK_GRAY = "\u00a78";
inline constexpr std::string_view BLUE = "\u00a79";
inline constexpr std::string_view GREEN = "\u00a7a";
inline constexpr std::string_view AQUA = "\u00a7b";
inline constexpr std::string_view RED = "\u00a7c";
inline constexpr std::string_view LIGHT_PURPLE = "\u00a7d";
inline constexpr std::string_view YELLOW = "\u00a7e";
inline constexpr std::string_view WHITE = "\u00a7f";
inline constexpr std::string_view BOLD = "\u00a7l";
inline constexpr std::string_view ITALIC = "\u00a7o";
inline constexpr std::string_view RESET = "\u00a7r";

} // namespace ColorFormat
