#include "world/level/tile/BeetrootTile.h"

BeetrootTile::BeetrootTile() : CropTile(244, "wheat"), cropTextures(_getTextureItem("beetroot")) {}
