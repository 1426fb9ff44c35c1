#include "world/level/tile/StairTile.h"

StairTile::StairTile(int id, const Tile& baseTile, int baseData)
    : Tile(id, *baseTile.material), baseTile(&baseTile), baseData(baseData) {
    setDestroyTime(baseTile.destroyTime);
    setExplodeable(baseTile.explosionResistance / 3.0f);
    soundType = baseTile.soundType;
    renderLayer = baseTile.renderLayer;
    isotropicFaces = baseTile.isotropicFaces;
    lightBlock[this->id] = kBrightnessMin;
    solid[this->id] = 0;
    renderShape = 10;
    tileKind = kTileKindStairs;
}
