#include "world/level/tile/DeadBush.h"

DeadBush::DeadBush() : BushTile(32, "tallgrass", *Material::replaceablePlant) {
    texture = _getTextureUVCoordinateSet("tallgrass", 1);
    renderLayer = 0;
    renderShape = 65;
}
