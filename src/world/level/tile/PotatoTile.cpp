#include "world/level/tile/PotatoTile.h"

PotatoTile::PotatoTile() : CropTile(142, "wheat"), cropTextures(_getTextureItem("potatoes")) {}
