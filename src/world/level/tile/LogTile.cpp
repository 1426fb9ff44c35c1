#include "world/level/tile/LogTile.h"

LogTile::LogTile(int id) : RotatedPillarTile(id, *Material::wood) {}
