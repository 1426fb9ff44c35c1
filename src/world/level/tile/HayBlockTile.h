/*
 * Adds an end and a side texture to the rotating pillar tile it builds on.
 */
#pragma once

#include "world/level/tile/RotatedPillarTile.h"

// The hay bale (id 170).
class HayBlockTile : public RotatedPillarTile {
public:
    TextureUVSet endTexture;
    TextureUVSet sideTexture;

    HayBlockTile();

    const TextureUVSet& getAxisTexture(int faceKind, int data) const override;
};
