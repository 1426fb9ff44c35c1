#include "world/level/tile/PumpkinTile.h"

PumpkinTile::PumpkinTile(int id, bool lit)
    : DirectionalTile(id, *Material::vegetable), lit(lit),
      topTexture(_getTextureUVCoordinateSet("pumpkin", 0)),
      sideTexture(_getTextureUVCoordinateSet("pumpkin", 1)),
      faceTexture(_getTextureUVCoordinateSet("pumpkin", lit ? 3 : 2)) {}
