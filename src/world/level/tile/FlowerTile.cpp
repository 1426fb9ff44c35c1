#include "world/level/tile/FlowerTile.h"

FlowerTile::FlowerTile(int id, int type) : BushTile(id, "stone", *Material::plant), type(type) {
    renderLayer = 0;
    renderShape = 65;
    textures[type == 0 ? 0 : 1] = _getTextureItem(type == 0 ? "flower1" : "flower2");
}
