#include "world/level/tile/NewLeafTile.h"

#include "world/item/ItemInstance.h"
#include "world/level/tile/TileVariantNames.h"

namespace {
const std::array<std::string, 2> kWoodNames = {"acacia", "big_oak"};
} // namespace

NewLeafTile::NewLeafTile() : LeafTile(161, "leaves2") {
    for (int i = 0; i < 2; ++i) {
        const size_t v = static_cast<size_t>(i);
        opaqueTextures[v] = _getTextureUVCoordinateSet("leaves_opaque2", i);
        fancyTextures[v] = _getTextureUVCoordinateSet("leaves2", i);
        carriedTextures[v] = _getTextureUVCoordinateSet("leaves2", i + 2);
    }
}

std::string NewLeafTile::getName(const ItemInstance* stack) const {
    return TileVariantNames::get(kWoodNames, stack != nullptr ? stack->aux : 0);
}
