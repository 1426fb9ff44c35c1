/*
 * Supplies textures, names, tints and drops for four leaf variants held in the low two bits of the
 * data. The fancy graphics flag switches both the texture and the way two of the variants get
 * their colour.
 */
#include "world/level/tile/OldLeafTile.h"

#include "world/item/ItemInstance.h"
#include "world/level/TileSource.h"
#include "world/level/tile/TileVariantNames.h"

namespace {
const std::array<std::string, 4> kWoodNames = {"oak", "spruce", "birch", "jungle"};
constexpr int kAppleId = 260;
} // namespace

OldLeafTile::OldLeafTile() : LeafTile(18, "leaves") {
    for (int i = 0; i < 4; ++i) {
        const size_t v = static_cast<size_t>(i);
        opaqueTextures[v] = _getTextureUVCoordinateSet("leaves_opaque", i);
        fancyTextures[v] = _getTextureUVCoordinateSet("leaves", i);
        // The icons follow the four fancy textures in the same atlas item, so variant 2 takes
        // entry 6.
        carriedTextures[v] = _getTextureUVCoordinateSet("leaves", i + 4);
    }
}

std::string OldLeafTile::getName(const ItemInstance* stack) const {
    return TileVariantNames::get(kWoodNames, stack != nullptr ? stack->aux : 0);
}

const TextureUVSet& OldLeafTile::getTexture(int8_t, int data) const {
    // The mask drops the higher data bits and keeps the index below 4: data 9 is variant 1.
    const size_t variant = static_cast<size_t>(data & 3);
    return leafFancy ? fancyTextures[variant] : opaqueTextures[variant];
}

const TextureUVSet& OldLeafTile::getCarriedTexture(int8_t, int data) const {
    return carriedTextures[static_cast<size_t>(data & 3)];
}

int OldLeafTile::getColor(TileSource& region, int x, int y, int z) const {
    switch (region.getData(x, y, z) & 3) {
    // Variants 1 and 2 look their colour up by position in fancy graphics and use one fixed colour
    // otherwise; 0 and 3 take the base leaf's colour.
    case 1: return leafFancy ? getColorMapColor(region, x, y, z, 1, 1) : 0x619961;
    case 2: return leafFancy ? getColorMapColor(region, x, y, z, 2, 4) : 0x80A755;
    default: return LeafTile::getColor(region, x, y, z);
    }
}

void OldLeafTile::dropApple(TileSource& region, int x, int y, int z, int data) const {
    // The whole value is compared, so data 4, also variant 0, gives no apple.
    if (data == 0) {
        _popItem(region, x, y, z, kAppleId);
    }
}
