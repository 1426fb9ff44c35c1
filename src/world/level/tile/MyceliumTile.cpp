/*
 * Spreads or decays on random ticks according to the light in the cell above, and does neither on
 * a client. Dim light turns the tile to dirt, middling light leaves it alone, and bright light
 * lets it try four random cells. The texture lookup by position leaves the bottom and top to the
 * plain lookup and chooses between the two sides itself.
 */
#include "world/level/tile/MyceliumTile.h"

#include "util/Random.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"

namespace {

constexpr TileID kDirt = 3;

} // namespace

MyceliumTile::MyceliumTile()
    : Tile(110, *Material::dirt), bottomTexture(_getTextureUVCoordinateSet("dirt", 0)),
      topTexture(_getTextureUVCoordinateSet("mycelium", 1)),
      sideTexture(_getTextureUVCoordinateSet("mycelium", 0)),
      sideSnowTexture(_getTextureUVCoordinateSet("grass", 1)) {
    isotropicFaces = 3;
    shouldTick[this->id] = 1;
}

const TextureUVSet& MyceliumTile::getTexture(int8_t face, int) const {
    switch (face) {
    case 0: return bottomTexture;
    case 1: return topTexture;
    default: return sideTexture;
    }
}

const TextureUVSet& MyceliumTile::getTexture(TileSource& region, int x, int y, int z, int8_t face) const {
    if (face == 0 || face == 1) {
        return getTexture(face, 0);
    }
    // Materials are compared by address, so this works only with the shared Material objects, not
    // with an equal copy.
    const Material& above = region.getMaterial(x, y + 1, z);
    return &above == Material::topSnow || &above == Material::snow ? sideSnowTexture : sideTexture;
}

void MyceliumTile::tick(TileSource& region, int x, int y, int z, Random& random) const {
    if (region.level->isClientSide()) {
        return;
    }
    const Brightness light = region.getRawBrightness(TilePos(x, y + 1, z), true);
    if (light < 4) {
        const Material& above = region.getMaterial(x, y + 1, z);
        // Only a liquid that is not solid holds off the decay. At light 3 the tile turns to dirt
        // under air or stone, but stays under water.
        if (above.solid || !above.liquid) {
            region.setTileAndData(x, y, z, FullTile(kDirt, 0), kUpdateAll);
        }
        return;
    }
    // From light 4 up to this limit the tile neither decays nor spreads.
    if (light < kBrightnessMax - 6) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const int dz = static_cast<int>(random._genRandInt32() % 3u) - 1;
        // The remainder 0 to 4 less 3 gives -3 to 1, so it reaches three cells down but only one
        // up.
        const int dy = static_cast<int>(random._genRandInt32() % 5u) - 3;
        const int dx = static_cast<int>(random._genRandInt32() % 3u) - 1;
        const TilePos target(x + dx, y + dy, z + dz);
        // The data is compared too, so dirt with a data value other than 0 is never converted.
        if (region.getTileAndData(target) != FullTile(kDirt, 0)) {
            continue;
        }
        const TilePos above = target.above();
        const Material& material = region.getMaterial(above);
        // Light 4 is enough here, though the spreading tile needs more. It matches the decay
        // limit, so a new tile does not fall back to dirt at once in the same light.
        if (region.getRawBrightness(above, true) >= 4 && !material.solid && !material.liquid) {
            region.setTileAndData(target.x, target.y, target.z, FullTile(id, 0), kUpdateAll);
        }
    }
}

void MyceliumTile::animateTick(TileSource& region, int x, int y, int z, Random& random) const {
    const float first = random.nextFloat();
    const float second = random.nextFloat();
    // The first draw goes to z and the second to x; 1.1 starts the particle just above the tile's
    // top face.
    region.level->addParticle(
        ParticleType::SuspendedTown,
        Vec3(static_cast<float>(x) + second, static_cast<float>(y) + 1.1f, static_cast<float>(z) + first),
        Vec3(0.0f, 0.0f, 0.0f), 0);
}

int MyceliumTile::getResource(Random&, int, int) const {
    return kDirt;
}
