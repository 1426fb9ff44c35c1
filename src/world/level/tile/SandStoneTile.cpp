/*
 * Gives sandstone its own top and bottom and leaves the four sides to the base class, which picks
 * them by variant.
 */
#include "world/level/tile/SandStoneTile.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/TileVariantNames.h"

SandStoneTile::SandStoneTile(const std::string& textureName)
    : MultiTextureTile(24, textureName, *Material::stone),
      topTexture(_getTextureUVCoordinateSet("sandstone", 3)),
      bottomTexture(_getTextureUVCoordinateSet("sandstone", 4)) {
    isotropicFaces = 3;
}

const TextureUVSet& SandStoneTile::getTexture(int8_t face, int data) const {
    if (face == 1) {
        return topTexture;
    }
    if (face == 0) {
        // Only plain sandstone has a distinct underside; the other variants show the top texture
        // there too.
        return data <= 0 ? bottomTexture : topTexture;
    }
    return MultiTextureTile::getTexture(face, data);
}

std::string SandStoneTile::getName(const ItemInstance* stack) const {
    // Without a stack the name is that of variant 0.
    const int aux = stack != nullptr ? stack->aux : 0;
    return I18n::get(descriptionId + TileVariantNames::suffix(TileVariantNames::SANDSTONE, aux) + ".name");
}
