/*
 * Derives the texture, drop and name of a stone slab from its data. The constructor looks the
 * textures up once and getTexture chooses among them by kind. Tile::spawnResources joins the
 * results of getResource and getSpawnResourcesAuxValue into one stack, so both must treat kind 2
 * alike.
 */
#include "world/level/tile/StoneSlabTile.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/TileVariantNames.h"

StoneSlabTile::StoneSlabTile(int id, bool fullSize)
    : SlabTile(id, fullSize, *Material::stone), stoneTopTexture(_getTextureUVCoordinateSet("stone_slab", 0)),
      stoneSideTexture(_getTextureUVCoordinateSet("stone_slab", 1)),
      sandstoneTopTexture(_getTextureUVCoordinateSet("sandstone", 3)),
      sandstoneBottomTexture(_getTextureUVCoordinateSet("sandstone", 3)),
      sandstoneSideTexture(_getTextureUVCoordinateSet("sandstone", 0)),
      planksTexture(_getTextureUVCoordinateSet("planks", 0)),
      cobblestoneTexture(_getTextureUVCoordinateSet("cobblestone", 0)),
      brickTexture(_getTextureUVCoordinateSet("brick", 0)),
      stoneBrickTexture(_getTextureUVCoordinateSet("stonebrick", 0)),
      quartzTexture(_getTextureUVCoordinateSet("quartz_block", 0)) {}

std::string StoneSlabTile::getName(const ItemInstance* stack) const {
    // Without a stack the name is that of kind 0. The aux value goes to the name table unmasked,
    // unlike the data in getTexture.
    const int aux = stack != nullptr ? stack->aux : 0;
    return I18n::get(descriptionId + "." + TileVariantNames::get(TileVariantNames::STONE_SLAB, aux) +
                     ".name");
}

const TextureUVSet& StoneSlabTile::getTexture(int8_t face, int data) const {
    // The mask makes data 8 to 15 repeat 0 to 7, so 9 looks like 1, sandstone.
    switch (data & 7) {
    case 0: return face <= 1 ? stoneTopTexture : stoneSideTexture;
    case 1:
        return face == 0 ? sandstoneBottomTexture : (face == 1 ? sandstoneTopTexture : sandstoneSideTexture);
    case 2: return planksTexture;
    case 3: return cobblestoneTexture;
    case 4: return brickTexture;
    case 5: return stoneBrickTexture;
    case 6: return quartzTexture;
    default: return stoneTopTexture;
    }
}

const TextureUVSet& StoneSlabTile::getTexture(int8_t face) const {
    return getTexture(face, 0);
}

int StoneSlabTile::getResource(Random&, int data, int) const {
    // Data 10 masks to 2 and so drops the wood half slab, with aux 0 from the method below.
    return (data & 7) == 2 ? kWoodHalf : kStoneHalf;
}

int StoneSlabTile::getSpawnResourcesAuxValue(int data) const {
    return (data & 7) == 2 ? 0 : data & 7;
}
