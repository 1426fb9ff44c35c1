#pragma once

#include "texgen/Generator.h"

#include <cstdint>

namespace texgen {

// Model textures by family, in the layouts their box models read.
void addHumanoidImages(uint64_t seed, Output& out);
void addAnimalImages(uint64_t seed, Output& out);
void addMonsterImages(uint64_t seed, Output& out);

} // namespace texgen
