/*
 * Picks sand's look, name, drop and dust from the data value alone. Texture and name test only for
 * non-zero, while the dust colour is matched value by value.
 */
#include "world/level/tile/SandTile.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemInstance.h"

SandTile::SandTile()
    : HeavyTile(12, "sand", *Material::sand), sandTexture(_getTextureUVCoordinateSet("sand", 0)),
      redSandTexture(_getTextureUVCoordinateSet("sand", 1)) {}

const TextureUVSet& SandTile::getTexture(int8_t, int data) const {
    return data != 0 ? redSandTexture : sandTexture;
}

std::string SandTile::getName(const ItemInstance* stack) const {
    // A null stack counts as plain sand and takes the default name.
    const bool red = stack != nullptr && stack->getAuxValue() != 0;
    return I18n::get(descriptionId + (red ? ".red.name" : ".default.name"));
}

int SandTile::getSpawnResourcesAuxValue(int data) const {
    // The data passes through unchanged, so a broken tile's kind carries over to its drop.
    return data;
}

Color SandTile::getDustColor(int data) const {
    switch (data) {
    case 0: return {0.85882354f, 0.827451f, 0.627451f, 1.0f};
    case 1: return {0.6627451f, 0.34509805f, 0.12941177f, 1.0f};
    default: return Color::TRANSPARENT;
    }
}
