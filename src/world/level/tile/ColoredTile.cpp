/*
 * Block data passes unchanged as texture index and spawn aux value, while the name lookup reads
 * the same value in reverse order from DyeColorNames.
 */
#include "world/level/tile/ColoredTile.h"

#include "Core/Resources/I18n.h"
#include "world/item/DyeColorNames.h"
#include "world/item/ItemInstance.h"

ColoredTile::ColoredTile()
    : Tile(159, "stained_clay", *Material::stone), textures(_getTextureItem("stained_clay")) {}

const TextureUVSet& ColoredTile::getTexture(int8_t, int data) const {
    return textures.getUV(data);
}

int ColoredTile::getSpawnResourcesAuxValue(int data) const {
    return data;
}

std::string ColoredTile::getName(const ItemInstance* stack) const {
    int aux = stack != nullptr ? stack->aux : 0;
    if (aux < 0 || aux > 15) {
        aux = 0;
    }
    // Aux 0 reads entry 15 and aux 14 reads entry 1; the range check above keeps the index within
    // 0 to 15.
    return I18n::get(descriptionId + "." + DyeColorNames[static_cast<size_t>(15 - aux)] + ".name");
}
