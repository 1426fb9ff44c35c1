#include "world/level/tile/PortalTile.h"

PortalTile::PortalTile(const std::string& textureName)
    : HalfTransparentTile(90, textureName, *Material::portal) {
    tileKind = kTileKindPortal;
    shouldTick[this->id] = 1;
}
