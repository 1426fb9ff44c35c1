#pragma once

#include "util/Random.h"
#include "world/level/tile/EntityTile.h"

// The furnace, unlit (id 61) and lit (id 62); the data is the facing 2-5
// of its front. The tile entity swaps the two ids as its fire starts and
// goes out and keeps its contents across the swap.
class FurnaceTile : public EntityTile {
public:
    static constexpr TileID kUnlitId = 61;
    static constexpr TileID kLitId = 62;

    // Scatters the contents of a broken furnace.
    mutable Random random;
    bool lit = false;
    TextureUVSet frontTexture;
    TextureUVSet litFrontTexture;
    TextureUVSet sideTexture;
    TextureUVSet topTexture;

    FurnaceTile(int id, bool lit);

    // The furnace at the position becomes lit or unlit, same data, keeping
    // its tile entity and contents. Nothing without a furnace tile entity.
    static void setLit(bool lit, TileSource& region, int x, int y, int z);

    const TextureUVSet& getTexture(TileSource& region, int x, int y, int z, int8_t face) const override;
    const TextureUVSet& getTexture(int8_t face) const override;
    using Tile::getTexture;
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    // Host: the furnace screen. True.
    bool use(Player& player, int x, int y, int z) const override;
    // Smoke and a flame before the front of a lit furnace.
    void animateTick(TileSource& region, int x, int y, int z, Random& random) const override;
    // Host, unless swapping: every stack is dropped whole.
    void onRemove(TileSource& region, int x, int y, int z) const override;
    // Unlit, lit or not.
    int getResource(Random& random, int data, int bonus) const override;

private:
    // Set around the swap of setLit, so that onRemove keeps the contents;
    // per thread, as each level ticks on one.
    static thread_local bool keepContents;
};
