#pragma once

#include "world/level/tile/DirectionalTile.h"

// The pumpkin (id 86) and the lit pumpkin (id 91); data bits 0-1 are the
// facing of the carved face, turned towards the mob that placed it. Set on
// top of two snow blocks, or of an iron block column with arms, it becomes a
// snow golem or an iron golem.
class PumpkinTile : public DirectionalTile {
public:
    bool lit = false;
    TextureUVSet topTexture;
    TextureUVSet sideTexture;
    TextureUVSet faceTexture;

    PumpkinTile(int id, bool lit);

    // The carved face: data 0 face 3, 1 face 4, 2 face 2, 3 face 5.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    // A free cell over a tile that is solid on top, at any height.
    bool mayPlace(TileSource& region, int x, int y, int z) const override;
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    // The golems, on the host.
    void onPlace(TileSource& region, int x, int y, int z) const override;
};
