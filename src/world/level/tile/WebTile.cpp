#include "world/level/tile/WebTile.h"

WebTile::WebTile() : Tile(30, "web", *Material::web) {
    solid[this->id] = 0;
    renderLayer = 4;
    renderShape = 1;
}
