#include "world/entity/item/ExperienceOrb.h"

void ExperienceOrb::spawnOrbs(TileSource&, const Vec3&, int32_t) {}
