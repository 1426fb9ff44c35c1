/*
 * Maps the six faces to four textures and hands a click over to the player's crafting screen.
 */
#include "world/level/tile/WorkbenchTile.h"

#include "world/entity/player/Player.h"

WorkbenchTile::WorkbenchTile()
    : Tile(58, *Material::wood), bottomTexture(_getTextureUVCoordinateSet("planks", 0)),
      topTexture(_getTextureUVCoordinateSet("crafting_table", 0)),
      sideTexture1(_getTextureUVCoordinateSet("crafting_table", 1)),
      sideTexture2(_getTextureUVCoordinateSet("crafting_table", 2)) {}

const TextureUVSet& WorkbenchTile::getTexture(int8_t face) const {
    switch (face) {
    case 0: return bottomTexture;
    case 1: return topTexture;
    case 2:
    case 3: return sideTexture2;
    // Faces 4 and 5 land here, as would any value outside 0 to 5.
    default: return sideTexture1;
    }
}

bool WorkbenchTile::use(Player& player, int, int, int) const {
    // Returning true reports the click as handled.
    player.openCrafting(1);
    return true;
}
