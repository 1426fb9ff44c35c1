/*
 * Loads the side and end textures of four log woods and builds the translated name from the item's
 * aux.
 */
#include "world/level/tile/OldLogTile.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemInstance.h"

#include <array>
#include <string>

OldLogTile::OldLogTile() : LogTile(17) {
    for (int t = 0; t < 4; ++t) {
        // Entries alternate side and end, so wood 2 takes 4 and 5.
        sideTextures.push_back(_getTextureUVCoordinateSet("log", 2 * t));
        endTextures.push_back(_getTextureUVCoordinateSet("log", 2 * t + 1));
    }
}

std::string OldLogTile::getName(const ItemInstance* stack) const {
    static const std::array<std::string, 4> kWoodNames = {"oak", "spruce", "birch", "jungle"};
    const int aux = stack != nullptr ? stack->aux : 0;
    // Aux 5 has bit 2 set and gives wood 0, while aux 9 gives wood 1.
    const size_t wood = (aux & 4) != 0 ? 0 : static_cast<size_t>(aux & 3);
    return I18n::get("log." + kWoodNames[wood] + ".name");
}
