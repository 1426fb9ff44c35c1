#include "world/level/tile/OldLeafTile.h"

#include "world/item/ItemInstance.h"
#include "world/level/tile/TileVariantNames.h"

namespace {
const std::array<std::string, 4> kWoodNames = {"oak", "spruce", "birch", "jungle"};
} // namespace

OldLeafTile::OldLeafTile() : LeafTile(18, "leaves") {
    for (int i = 0; i < 4; ++i) {
        const size_t v = static_cast<size_t>(i);
        opaqueTextures[v] = _getTextureUVCoordinateSet("leaves_opaque", i);
        fancyTextures[v] = _getTextureUVCoordinateSet("leaves", i);
        carriedTextures[v] = _getTextureUVCoordinateSet("leaves", i + 4);
    }
}

std::string OldLeafTile::getName(const ItemInstance* stack) const {
    return TileVariantNames::get(kWoodNames, stack != nullptr ? stack->aux : 0);
}
