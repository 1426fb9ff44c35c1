/*
 * Loads the textures of two log woods and builds the translated name from the item's aux.
 */
#include "world/level/tile/NewLogTile.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemInstance.h"

#include <array>
#include <string>

NewLogTile::NewLogTile() : LogTile(162) {
    for (int t = 0; t < 2; ++t) {
        // Entries alternate side and end, so wood 1 takes 2 and 3.
        sideTextures.push_back(_getTextureUVCoordinateSet("log2", 2 * t));
        endTextures.push_back(_getTextureUVCoordinateSet("log2", 2 * t + 1));
    }
    // Added last, so the two woods keep their own ends ahead of it.
    endTextures.push_back(_getTextureUVCoordinateSet("log", 7));
}

std::string NewLogTile::getName(const ItemInstance* stack) const {
    static const std::array<std::string, 2> kWoodNames = {"acacia", "big_oak"};
    const int aux = stack != nullptr ? stack->aux & 7 : 0;
    return I18n::get("log." + kWoodNames[aux > 1 ? 0 : static_cast<size_t>(aux)] + ".name");
}
