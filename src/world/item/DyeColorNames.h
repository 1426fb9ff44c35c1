#pragma once

#include <array>
#include <string>

// The sixteen dye colours by colour number; wool colour d is dye 15 - d.
inline const std::array<std::string, 16> DyeColorNames = {
    "black", "red",  "green", "brown",  "blue",      "purple",  "cyan",   "silver",
    "gray",  "pink", "lime",  "yellow", "lightBlue", "magenta", "orange", "white",
};
