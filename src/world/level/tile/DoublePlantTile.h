#pragma once

#include "world/level/tile/BushTile.h"

// The double plants (id 175), two tiles high: sunflower, syringa, double
// tall grass, double fern, rose and paeonia. Lower half data bits 0-2 are
// the variant; the upper half has data 8. The halves stand and go together;
// the grass variants give tall grass to shears and seeds by chance, the
// flowers drop themselves.
class DoublePlantTile : public BushTile {
public:
    static constexpr TileID kId = 175;
    static constexpr int kUpperBit = 8;

    // Each indexed by variant.
    TextureAtlasTextureItem sunflowerTextures;
    TextureAtlasTextureItem bottomTextures;
    TextureAtlasTextureItem topTextures;
    TextureAtlasTextureItem carriedTextures;

    DoublePlantTile();

    const TextureUVSet& getTexture(int8_t face, int data) const override;
    const TextureUVSet& getCarriedTexture(int8_t face, int data) const override;
    // The bottom, top and sunflower-head textures.
    std::vector<TextureUVSet> getTextureList() const override;
    // The bush rule at the position and air above it.
    bool mayPlace(TileSource& region, int x, int y, int z, int8_t face) const override;
    using BushTile::mayPlace;
    // Takes the other half along: a flower pops itself, the grass variants
    // give tall grass to shears; nothing for an instant builder.
    FullTile playerWillDestroy(Player& player, int x, int y, int z, int data) const override;
    // A placed lower half grows its upper half.
    void onPlace(TileSource& region, int x, int y, int z) const override;
    // The other half.
    bool getSecondPart(TileSource& region, const TilePos& pos, TilePos& out) const override;
    void onGraphicsModeChanged(bool fancy, bool second) override;
    // Nothing for an upper half and the fern; seeds 1 in 8 for the grass;
    // the plant itself for the flowers.
    int getResource(Random& random, int data, int bonus) const override;
    int getResourceCount(Random& random, int data, int bonus) const override;
    // The grass colour for the grass variants, else white.
    int getColor(TileSource& region, int x, int y, int z) const override;
    void playerDestroy(Player& player, int x, int y, int z, int data) const override;
    // Each half needs the other; the lower half also the bush rule.
    bool canSurvive(TileSource& region, int x, int y, int z) const override;
    // "<description id>.<variant name>.name".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
    int getSpawnResourcesAuxValue(int data) const override;
    // Both halves go; the lower half shows its destroy effects.
    void dropIfUnsupported(TileSource& region, int x, int y, int z) const override;

    // The lower half (data `variant`) at pos and the upper half above it.
    static void placeAt(TileSource& region, const TilePos& pos, int variant, int flags);
    // For the grass variants (2 and 3) two tall grass items (aux 1 and 2)
    // and true; false for the others.
    static bool shearDrop(TileSource& region, const TilePos& pos, int data);
    // One double plant item of the variant.
    static void plantDrop(TileSource& region, const TilePos& pos, int variant);
};
