/*
 * One class serves the plain and the glowing tile: the flag only decides whether animation ticks
 * shed dust, and the drop is the same fixed id.
 */
#include "world/level/tile/ObsidianTile.h"

#include "world/level/tile/RedStoneOreTile.h"

ObsidianTile::ObsidianTile(int id, const std::string& textureName, bool glowing)
    : Tile(id, textureName, *Material::stone), glowing(glowing) {
    isotropicFaces = 255;
}

int ObsidianTile::getResource(Random&, int, int) const {
    return kObsidian;
}

void ObsidianTile::animateTick(TileSource& region, int x, int y, int z, Random& random) const {
    if (glowing) {
        RedStoneOreTile::addDustParticles(region, x, y, z, random);
    }
}
