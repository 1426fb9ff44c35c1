#pragma once

#include "world/level/tile/RotatedPillarTile.h"

#include <vector>

// The base of the two log tiles; data bits 0-1 are the wood type. Removing a
// log marks the leaves around it for their decay check.
class LogTile : public RotatedPillarTile {
public:
    // By wood type.
    std::vector<TextureUVSet> sideTextures;
    std::vector<TextureUVSet> endTextures;

    explicit LogTile(int id);

    // The wood type's end or side; the first of the list for a type it lacks.
    const TextureUVSet& getAxisTexture(int faceKind, int data) const override;
    // The wood type, without the axis.
    int getSpawnResourcesAuxValue(int data) const override;
    void onRemove(TileSource& region, int x, int y, int z) const override;
};
