/*
 * Maps the variant in the data to one of seven textures and to a name. The same number passes from
 * the placed block to the dropped item, so a variant survives being mined.
 */
#include "world/level/tile/QuartzBlockTile.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemInstance.h"

QuartzBlockTile::QuartzBlockTile() : Tile(155, "quartz_block", *Material::stone) {
    for (int i = 0; i < 7; ++i) {
        textures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet("quartz_block", i);
    }
}

// Sides use texture 2 for plain, 5 for chiseled and 3 for pillar. Top and bottom share 6 or 4 for
// those two variants; only the plain block tells them apart, with 1 and 0.
const TextureUVSet& QuartzBlockTile::getTexture(int8_t face, int data) const {
    if (face >= 2) {
        return textures[data == 1 ? 5 : (data == 2 ? 3 : 2)];
    }
    if (data == 1) {
        return textures[6];
    }
    if (data == 2) {
        return textures[4];
    }
    return textures[face == 1 ? 1 : 0];
}

int QuartzBlockTile::getSpawnResourcesAuxValue(int data) const {
    return data;
}

std::string QuartzBlockTile::getName(const ItemInstance* stack) const {
    // A missing stack is named as the plain block, and only the low four bits count, so aux 17
    // reads as 1.
    const int aux = (stack != nullptr ? stack->aux : 0) & 15;
    const char* suffix = aux == 1 ? ".chiseled" : (aux == 2 ? ".lines" : ".default");
    return I18n::get(std::string("quartzBlock") + suffix + ".name");
}
