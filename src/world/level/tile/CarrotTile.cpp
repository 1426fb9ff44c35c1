#include "world/level/tile/CarrotTile.h"

CarrotTile::CarrotTile() : CropTile(141, "wheat"), cropTextures(_getTextureItem("carrots")) {}
