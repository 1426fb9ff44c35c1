/*
 * Lets a tile's data value pick its texture, and carries that value on into the dropped item,
 * whose aux then picks the translated name.
 */
#include "world/level/tile/MultiTextureTile.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/TileVariantNames.h"

MultiTextureTile::MultiTextureTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, material), textures(_getTextureItem(textureName)) {}

const TextureUVSet& MultiTextureTile::getTexture(int8_t, int data) const {
    // Checked before the cast, which would turn a negative data into a huge index.
    if (data < 0 || data >= textures.uvCount) {
        return texture;
    }
    return textures.uvs[static_cast<size_t>(data)];
}

int MultiTextureTile::getSpawnResourcesAuxValue(int data) const {
    return data;
}

std::string MultiTextureTile::getName(const ItemInstance* stack) const {
    const int aux = stack != nullptr ? stack->aux : 0;
    return I18n::get(descriptionId + TileVariantNames::suffix(TileVariantNames::STONE_BRICK, aux) + ".name");
}
