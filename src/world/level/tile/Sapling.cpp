#include "world/level/tile/Sapling.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/TileVariantNames.h"

Sapling::Sapling(const std::string& textureName) : BushTile(6, textureName, *Material::plant) {
    for (int i = 0; i < 6; ++i) {
        textures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet(textureName, i);
    }
    setVisualShape(0.1f, 0.0f, 0.1f, 0.9f, 0.8f, 0.9f);
    renderLayer = 0;
    renderShape = 65;
}

std::string Sapling::getName(const ItemInstance* stack) const {
    const int aux = stack != nullptr ? stack->aux & 7 : 0;
    return I18n::get(descriptionId + "." + TileVariantNames::get(TileVariantNames::WOOD, aux) + ".name");
}
