/*
 * Keeps the count of eaten slices in the data, which drives the shape and the texture. use feeds
 * the player, then writes the next count, or air in place of a count of 6. Losing the support
 * below ends the cake through neighborChanged instead.
 */
#include "world/level/tile/CakeTile.h"

#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

CakeTile::CakeTile(int id)
    : Tile(id, *Material::cake), topTexture(_getTextureUVCoordinateSet("cake_top", 0)),
      bottomTexture(_getTextureUVCoordinateSet("cake_bottom", 0)),
      innerTexture(_getTextureUVCoordinateSet("cake_inner", 0)),
      sideTexture(_getTextureUVCoordinateSet("cake_side", 0)) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
}

const AABB& CakeTile::getVisualShape(uint8_t data, AABB& buffer, bool) const {
    // Each slice moves the low x edge by 2/16: data 0 starts at 1/16 and data 5 at 11/16, which
    // leaves 4/16 up to the fixed edge at 15/16.
    buffer.set(static_cast<float>(2 * data + 1) / 16.0f, 0.0f, 0.0625f, 0.9375f, 0.5f, 0.9375f);
    return buffer;
}

const TextureUVSet& CakeTile::getTexture(int8_t face, int data) const {
    switch (face) {
    case 0: return bottomTexture;
    case 1: return topTexture;
    // Face 4 is the -x side, where slices are cut, so it shows the inside once one is gone.
    case 4: return data > 0 ? innerTexture : sideTexture;
    default: return sideTexture;
    }
}

bool CakeTile::mayPlace(TileSource&, int, int, int, int8_t face) const {
    return face == 1;
}

void CakeTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    if (!canSurvive(region, x, y, z)) {
        region.level->addDestroyEffects(region, x, y, z);
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
    }
}

int CakeTile::getResourceCount(Random&, int, int) const {
    return 0;
}

bool CakeTile::use(Player& player, int x, int y, int z) const {
    // A player at 20 or more leaves the cake as it is, but the click still counts as handled.
    if (player.abilities.invulnerable || player.getAttribute(Player::hungerAttribute).getCurrentValue() >= 20.0f || player.region == nullptr) {
        return true;
    }
    player.eat(2, 0.1f);
    TileSource& region = *player.region;
    const int eaten = region.getData(x, y, z) + 1;
    if (eaten >= 6) {
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
    } else {
        region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(eaten)), kUpdateListeners);
    }
    return true;
}

bool CakeTile::canSurvive(TileSource& region, int x, int y, int z) const {
    return region.getMaterial(x, y - 1, z).solid;
}
