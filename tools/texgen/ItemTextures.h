#pragma once

#include "texgen/TerrainTextures.h"

#include <cstdint>

namespace texgen {

// The item icons, by family; each adds its names with their variants in the
// order the items index them.
void addEquipmentIcons(uint64_t seed, EntryMap& out);
void addMaterialIcons(uint64_t seed, EntryMap& out);
void addFoodIcons(uint64_t seed, EntryMap& out);
void addBrewingIcons(uint64_t seed, EntryMap& out);

// The colour of each mob effect by id (0 for water), as the potions show it.
Rgba effectColor(int id);

} // namespace texgen
