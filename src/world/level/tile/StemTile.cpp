#include "world/level/tile/StemTile.h"

StemTile::StemTile(int id, const Tile& fruit) : BushTile(id, "melon_stem", *Material::plant), fruit(&fruit) {
    const std::string name = fruit.id == 103 ? "melon_stem" : "pumpkin_stem";
    connectedTexture = _getTextureUVCoordinateSet(name, 1);
    straightTexture = _getTextureUVCoordinateSet(name, 0);
    shouldTick[this->id] = 1;
    setVisualShape(0.375f, 0.0f, 0.375f, 0.625f, 0.25f, 0.625f);
    renderShape = 19;
}
