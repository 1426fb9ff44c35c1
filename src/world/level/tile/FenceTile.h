#pragma once

#include "world/level/tile/Tile.h"

// The fences (ids 85 and 113); a wooden fence's data is its wood kind. A
// post that reaches out to the fences, gates and solid tiles beside it, and
// that entities meet 1.5 tiles high.
class FenceTile : public Tile {
public:
    static constexpr TileID kNetherFence = 113;

    TextureAtlasTextureItem textures;

    FenceTile(int id, const std::string& textureName, const Material& material);

    // Whether the fence at `self` reaches out to `neighbour`: a fence of its
    // own id; a gate in line with it (along x for an east or west neighbour,
    // along z for a north or south one); a solid blocking tile other than
    // pumpkins and melons.
    static bool connectsTo(TileSource& region, const TilePos& self, const TilePos& neighbour);
    // The post and its arms, from y 0 to `height`.
    static AABB shapeAt(TileSource& region, const TilePos& pos, float height);

    const AABB& getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const override;
    using Tile::getVisualShape;
    // 1.5 high for collision, 1 for the selection box.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool selection,
                        int index) const override;
    // Frame `data` of the texture item.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    // The wood kind's own name ("tile.spruceFence.name"); the nether brick
    // fence keeps its own.
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
    int getSpawnResourcesAuxValue(int data) const override;
};
