#include "world/level/tile/GravelTile.h"

GravelTile::GravelTile() : HeavyTile(13, "gravel", *Material::sand) {}
