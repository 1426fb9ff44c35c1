#pragma once

#include "texgen/Atlas.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace texgen {

using EntryMap = std::map<std::string, AtlasEntry>;

// The pictures of the terrain atlas, by family. Each adds its names with
// the variants in the order the tiles index them.
void addGroundTextures(uint64_t seed, EntryMap& out);
void addStoneTextures(uint64_t seed, EntryMap& out);
void addWoodTextures(uint64_t seed, EntryMap& out);
void addPlantTextures(uint64_t seed, EntryMap& out);
void addObjectTextures(uint64_t seed, EntryMap& out);
void addLiquidAndEffectTextures(uint64_t seed, EntryMap& out);

// Every terrain atlas entry in file order: the crack stages "destroy"
// first, so that each stage's column equals its running index, then the
// other names alphabetically.
std::vector<AtlasEntry> terrainEntries(uint64_t seed);

// The dye colours by wool data value 0..15 (white, orange, magenta, light
// blue, yellow, lime, pink, grey, silver, cyan, purple, blue, brown, green,
// red, black).
Rgba dyeColor(int data);

// A seed for one picture of one name.
uint64_t pictureSeed(uint64_t seed, const std::string& name, int variant = 0);

} // namespace texgen
