#pragma once

#include "world/level/tile/BushTile.h"

#include <array>

// The sapling (id 6). Data bits 0-2 are the wood type (0 oak, 1 spruce, 2
// birch, 3 jungle, 4 acacia, 5 dark oak; 6 and 7 grow oaks), bit 3 marks the
// first growth stage passed. In light 9 or more it passes a stage 1 time in 7
// per random tick and then grows its tree; spruce, jungle and dark oak
// saplings in a 2 by 2 square grow the large tree, and a dark oak sapling
// grows only so.
class Sapling : public BushTile {
public:
    static constexpr int kReadyBit = 8;

    std::array<TextureUVSet, 6> textures;

    explicit Sapling(const std::string& textureName);

    // Grows the tree at once, in any light and stage; always true.
    bool onFertilized(TileSource& region, int x, int y, int z) const override;
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // "tile.sapling.<wood type>.name".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
    // The wood type, without the ready bit.
    int getSpawnResourcesAuxValue(int data) const override;

    // Host: replaces the sapling (or its square) by its tree; when the tree
    // does not fit the saplings come back with their ready bit cleared.
    void growTree(TileSource& region, int x, int y, int z, Random& random) const;

private:
    // The corner offset (0 or -1 on x and z) of a 2 by 2 square of saplings
    // of `type` that holds (x, y, z), tried in the order (0, 0), (0, -1),
    // (-1, 0), (-1, -1); false when there is none.
    bool _findSquare(TileSource& region, int x, int y, int z, int type, int& dx, int& dz) const;
};
