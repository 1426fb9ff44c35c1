/*
 * Rolls the dust dropped by glowstone; a higher bonus makes the cap of 4 likelier.
 */
#include "world/level/tile/LightGemTile.h"

#include "util/Random.h"

#include <algorithm>

LightGemTile::LightGemTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    isotropicFaces = 255;
}

int LightGemTile::getResource(Random&, int, int) const {
    return kGlowstoneDust;
}

int LightGemTile::getResourceCount(Random& random, int, int bonus) const {
    const uint32_t modulus = static_cast<uint32_t>(bonus) + 3u;
    // Only a bonus of -3 wraps round to 0.
    if (modulus == 0) {
        return 2;
    }
    // Bonus 3 draws 0 to 5, and any draw of 2 or more gives 4.
    return static_cast<int>(std::min(random.nextInt(modulus) + 2u, 4u));
}
