/*
 * Supplies textures, names and drops for two leaf variants, told apart by the low two bits of the
 * data. The higher bits are masked off for textures and saplings, but they do count for apples.
 */
#include "world/level/tile/NewLeafTile.h"

#include "world/item/ItemInstance.h"
#include "world/level/tile/TileVariantNames.h"

namespace {
const std::array<std::string, 2> kWoodNames = {"acacia", "big_oak"};
constexpr int kAppleId = 260;
} // namespace

NewLeafTile::NewLeafTile() : LeafTile(161, "leaves2") {
    for (int i = 0; i < 2; ++i) {
        const size_t v = static_cast<size_t>(i);
        opaqueTextures[v] = _getTextureUVCoordinateSet("leaves_opaque2", i);
        fancyTextures[v] = _getTextureUVCoordinateSet("leaves2", i);
        // The icons follow the two fancy textures in the same atlas item, so variant 1 takes entry
        // 3.
        carriedTextures[v] = _getTextureUVCoordinateSet("leaves2", i + 2);
    }
}

std::string NewLeafTile::getName(const ItemInstance* stack) const {
    return TileVariantNames::get(kWoodNames, stack != nullptr ? stack->aux : 0);
}

const TextureUVSet& NewLeafTile::getTexture(int8_t, int data) const {
    const size_t variant = static_cast<size_t>(data & 3);
    return leafFancy ? fancyTextures[variant] : opaqueTextures[variant];
}

const TextureUVSet& NewLeafTile::getCarriedTexture(int8_t, int data) const {
    return carriedTextures[static_cast<size_t>(data & 3)];
}

int NewLeafTile::getSpawnResourcesAuxValue(int data) const {
    // Setting bit 2 shifts the variant into the second group of saplings: data 1 gives 5, and so
    // does data 9.
    return (data & 3) | 4;
}

void NewLeafTile::dropApple(TileSource& region, int x, int y, int z, int data) const {
    // The whole value is compared, so data 5, also variant 1, gives no apple.
    if (data == 1) {
        _popItem(region, x, y, z, kAppleId);
    }
}
