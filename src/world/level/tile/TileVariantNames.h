#pragma once

#include <array>
#include <cstddef>
#include <string>

// The words that turn a stack's aux value (the data of the tile it places)
// into the variant part of its localisation key, as in
// "tile.stoneSlab.smoothStoneBrick.name".
namespace TileVariantNames {

inline const std::array<std::string, 7> STONE_SLAB = {
    "stone", "sand", "wood", "cobble", "brick", "smoothStoneBrick", "quartz"};
inline const std::array<std::string, 2> WALL = {"normal", "mossy"};
inline const std::array<std::string, 6> WOOD = {"oak", "spruce", "birch", "jungle", "acacia", "big_oak"};
inline const std::array<std::string, 7> STONE = {"stone",         "granite",  "graniteSmooth", "diorite",
                                                 "dioriteSmooth", "andesite", "andesiteSmooth"};
// Whole names of the wooden fence by wood kind.
inline const std::array<std::string, 6> FENCE = {"fence",       "spruceFence", "birchFence",
                                                 "jungleFence", "acaciaFence", "darkOakFence"};
// Suffixes (with their point); any other aux has none.
inline const std::array<std::string, 5> STONE_BRICK = {".default", ".mossy", ".cracked", ".chiseled",
                                                       ".smooth"};
inline const std::array<std::string, 3> SANDSTONE = {".default", ".chiseled", ".smooth"};

// The entry for `aux`; any aux outside the table, negative ones included
// (aux values arrive from saved worlds and from peers), names entry 0.
template <size_t N>
const std::string& get(const std::array<std::string, N>& names, int aux) {
    return aux >= 0 && static_cast<size_t>(aux) < N ? names[static_cast<size_t>(aux)] : names[0];
}

// The entry for `aux`, or the empty text outside the table.
template <size_t N>
std::string suffix(const std::array<std::string, N>& names, int aux) {
    return aux >= 0 && static_cast<size_t>(aux) < N ? names[static_cast<size_t>(aux)] : std::string();
}

} // namespace TileVariantNames
