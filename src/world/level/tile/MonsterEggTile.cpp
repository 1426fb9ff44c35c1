#include "world/level/tile/MonsterEggTile.h"

MonsterEggTile::MonsterEggTile() : Tile(97, "stone", *Material::clay) {}
