#pragma once

#include "world/level/tile/Tile.h"

// The base of the pillars (logs, the hay bale). Data bits 2-3 are the axis,
// chosen from the clicked face: 0 y, 4 x, 8 z, 12 none (sides all round).
// The two faces across the axis show the end texture, the others the side.
class RotatedPillarTile : public Tile {
public:
    static constexpr int kAxisMask = 12;

    RotatedPillarTile(int id, const Material& material);
    RotatedPillarTile(int id, const TextureUVSet& texture);

    // The item's type bits with the axis of the clicked face.
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    const TextureUVSet& getTexture(int8_t face, int data) const override;

    // Kind 0 for an end face, 5 for a side face.
    virtual const TextureUVSet& getAxisTexture(int faceKind, int data) const = 0;
};
