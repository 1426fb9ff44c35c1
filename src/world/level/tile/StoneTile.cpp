/*
 * Chooses the texture, drop and name of stone by its data value, which is kept as the aux of the
 * dropped item.
 */
#include "world/level/tile/StoneTile.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/TileVariantNames.h"

StoneTile::StoneTile() : Tile(1, "stone", *Material::stone), textures(_getTextureItem("stone")) {}

const TextureUVSet& StoneTile::getTexture(int8_t, int data) const {
    return textures.getUV(data);
}

int StoneTile::getResource(Random&, int data, int) const {
    // Only data 0 turns into tile 4, so the cobblestone carries aux 0.
    return data == 0 ? 4 : id;
}

int StoneTile::getSpawnResourcesAuxValue(int data) const {
    return data;
}

std::string StoneTile::getName(const ItemInstance* stack) const {
    // No stack is named like aux 0.
    const int aux = stack != nullptr ? stack->aux : 0;
    return I18n::get(descriptionId + "." + TileVariantNames::get(TileVariantNames::STONE, aux) + ".name");
}
