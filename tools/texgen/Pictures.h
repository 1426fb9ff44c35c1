#pragma once

#include "texgen/Atlas.h"
#include "texgen/Generator.h"

#include <cstdint>
#include <vector>

namespace texgen {

// The item icons in file order, each 16 by 16.
std::vector<AtlasEntry> itemEntries(uint64_t seed);

// Particles, fire frames, the portal frames, the enchantment glint, the
// clock and compass frames.
void addEffectImages(uint64_t seed, Output& out);
// Sun, moon, clouds, rain and snow, and the menu panorama.
void addEnvironmentImages(uint64_t seed, Output& out);
// The GUI sheets, the title and the menu background.
void addGuiImages(uint64_t seed, Output& out);
// Mob, armour and player skin textures in the layouts of their models.
void addModelImages(uint64_t seed, Output& out);
// Chests, signs, the book, vehicles, projectiles, the orb and paintings.
void addEntityImages(uint64_t seed, Output& out);

} // namespace texgen
