#pragma once

#include "world/level/tile/Tile.h"

// The ladder (id 65); the data is the side 2-5 of its cell that it covers:
// 2 the +z side (leaning on the tile at z + 1), 3 the -z side, 4 the +x
// side, 5 the -x side. It drops when the tile it leans on goes.
class LadderTile : public Tile {
public:
    static constexpr TileID kId = 65;

    explicit LadderTile(const std::string& textureName);

    // The tile a ladder of that data leans on; the position itself for data
    // outside 2..5.
    static TilePos supportOf(const TilePos& pos, int data);

    // 1/16 thick for selection, 2/16 for collision, against the covered side
    // (the +z side for data outside 2..5). A data argument of 0 reads the
    // position's.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool selection,
                        int index) const override;
    // Any solid blocking side; the facing is not read.
    bool mayPlace(TileSource& region, int x, int y, int z, int8_t face) const override;
    using Tile::mayPlace;
    // The first solid side in the order +z, -z, +x, -x, the clicked face's
    // side winning over an earlier one.
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
};
