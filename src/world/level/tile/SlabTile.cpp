#include "world/level/tile/SlabTile.h"

SlabTile::SlabTile(int id, bool fullSize, const Material& material)
    : Tile(id, "planks", material), fullSize(fullSize) {
    solid[this->id] = fullSize ? 1 : 0;
    lightBlock[this->id] = fullSize ? kBrightnessMax : kBrightnessMin;
    if (!fullSize) {
        tileKind = kTileKindSlab;
        renderShape = 67;
    }
}
