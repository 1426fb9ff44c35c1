#pragma once

#include "world/level/tile/Tile.h"

// The cobblestone wall (id 139); data 1 mossy, anything else plain. A post
// that joins walls, gates and solid tiles, which entities meet 1.5 high.
class WallTile : public Tile {
public:
    static constexpr TileID kId = 139;

    // Built on cobblestone, which must be registered first.
    explicit WallTile(const Tile& baseTile);

    // Another wall, a gate, or a solid blocking tile that is neither liquid
    // nor a pumpkin or melon.
    static bool linksTo(TileSource& region, int x, int y, int z);
    // The post and its links from y 0 to 1; a straight run is thin and
    // 0.8125 high.
    static AABB shapeAt(TileSource& region, int x, int y, int z);

    const AABB& getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const override;
    using Tile::getVisualShape;
    // The shape, topped at 1 for the selection box and at 1.5 for collision.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool selection,
                        int index) const override;
    // Mossy cobblestone's for data 1, cobblestone's otherwise.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    // Every face but the bottom is drawn.
    bool shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                          const AABB& shape) const override;
    // "tile.cobbleWall.<kind>.name"; a kind outside the table names "normal".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
    int getSpawnResourcesAuxValue(int data) const override;
};
