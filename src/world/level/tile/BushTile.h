#pragma once

#include "world/level/tile/Tile.h"

// The base of the small plants that stand on one tile: no collision box, the
// crossed-quads shape, random ticks, and ground that must suit them. A plant
// that can no longer survive where it stands drops its resources and leaves
// air on its next random tick or neighbour change.
class BushTile : public Tile {
public:
    BushTile(int id, const std::string& textureName, const Material& material);

    // No box, except the whole cell for picking.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    // As the form with a facing.
    bool mayPlace(TileSource& region, int x, int y, int z) const override;
    // The cell holds air or a replaceable material, y is below 128 and the
    // tile below is ground the plant may stand on.
    bool mayPlace(TileSource& region, int x, int y, int z, int8_t face) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    // Raw brightness 8 or more or the sky in view, and ground it may stand on.
    bool canSurvive(TileSource& region, int x, int y, int z) const override;

    // Grass, dirt, farmland and podzol.
    virtual bool canStandOn(TileID below) const;
    // When the plant cannot survive: its resources drop (tall grass, double
    // plants and the dead bush also show destroy effects) and the cell
    // becomes air.
    virtual void dropIfUnsupported(TileSource& region, int x, int y, int z) const;

protected:
    // dropIfUnsupported; true when the cell still holds this plant, so that a
    // tick that goes on never writes back a plant it dropped.
    bool _staysAfterSupportCheck(TileSource& region, int x, int y, int z) const;
};
