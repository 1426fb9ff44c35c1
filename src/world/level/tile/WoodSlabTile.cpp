/*
 * Gives the wood slabs their textures, names and drops, and routes clicks with the slab item. A
 * click that would complete a half slab goes to placeOn through a placement context; others take
 * the ordinary tile item path.
 */
#include "world/level/tile/WoodSlabTile.h"

#include "Core/Resources/I18n.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/item/PlayerPlacementContext.h"
#include "world/level/tile/TileVariantNames.h"

// The half slab is read from the tile table here, so it must be registered before the item is
// built.
WoodSlabTile::Item::Item(int n) : AuxDataTileItem(n, Tile::tiles[kWoodHalf]) {}

bool WoodSlabTile::Item::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face,
                               float clickX, float clickY, float clickZ) const {
    if (player.region == nullptr || stack.count == 0) {
        return false;
    }
    PlayerPlacementContext context(player);
    if (!mergesAt(context, TilePos(x, y, z), face)) {
        return TileItem::useOn(stack, player, x, y, z, face, clickX, clickY, clickZ);
    }
    return placeOn(stack, context, x, y, z, face, clickX, clickY, clickZ);
}

WoodSlabTile::WoodSlabTile(int id, bool fullSize)
    : SlabTile(id, fullSize, *Material::wood), textures(_getTextureItem("planks")) {}

const TextureUVSet& WoodSlabTile::getTexture(int8_t, int data) const {
    // The mask strips bit 3 and leaves the kind: data 10 gives 2, the same planks as data 2.
    return textures.getUV(data & 7);
}

// The double slab drops the half slab's id too.
int WoodSlabTile::getResource(Random&, int, int) const {
    return kWoodHalf;
}

int WoodSlabTile::getSpawnResourcesAuxValue(int data) const {
    return data & 7;
}

std::string WoodSlabTile::getName(const ItemInstance* stack) const {
    const int aux = stack != nullptr ? stack->aux : 0;
    const std::string word = aux == 6 ? std::string() : TileVariantNames::get(TileVariantNames::WOOD, aux);
    return I18n::get(descriptionId + "." + word + ".name");
}
