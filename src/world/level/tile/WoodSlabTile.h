#pragma once

#include "world/item/AuxDataTileItem.h"
#include "world/level/tile/SlabTile.h"

// The wood slabs: double (id 157) and half (id 158); the kind is the wood
// kind 0-5.
class WoodSlabTile : public SlabTile {
public:
    // The half slab's item form; stacks are told apart by wood kind.
    class Item : public AuxDataTileItem {
    public:
        explicit Item(int n);
    };

    // The atlas item "planks", one texture per wood kind.
    TextureAtlasTextureItem textures;

    WoodSlabTile(int id, bool fullSize);
};
