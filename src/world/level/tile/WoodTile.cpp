/*
 * Uses the data value unchanged as texture index, name index and drop aux, so broken planks keep
 * their wood kind.
 */
#include "world/level/tile/WoodTile.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/TileVariantNames.h"

WoodTile::WoodTile() : Tile(5, "planks", *Material::wood), textures(_getTextureItem("planks")) {
    // Gives the plain texture field kind 0, for code that reads it without a data value.
    texture = textures.getUV(0);
}

std::string WoodTile::getName(const ItemInstance* stack) const {
    return I18n::get(descriptionId + "." +
                     TileVariantNames::get(TileVariantNames::WOOD, stack != nullptr ? stack->aux : 0) +
                     ".name");
}

const TextureUVSet& WoodTile::getTexture(int8_t, int data) const {
    return textures.getUV(data);
}

int WoodTile::getSpawnResourcesAuxValue(int data) const {
    return data;
}
