#pragma once

#include "world/level/tile/DirectionalTile.h"

#include <array>

// The end portal frame (id 120), 13/16 high; data bits 0-1 are the facing,
// bit 2 an eye on top, which stands up to the full height in the middle.
class EndPortalFrameTile : public DirectionalTile {
public:
    static constexpr float kFrameHeight = 0.8125f;
    static constexpr int kEyeBit = 4;

    std::array<TextureUVSet, 3> frameTextures;
    TextureUVSet endStoneTexture;

    EndPortalFrameTile();

    using Tile::getTexture;
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    // The frame box, and the eye's when the frame holds one.
    void addAABBs(TileSource& region, int x, int y, int z, const AABB* area,
                  std::vector<AABB>& out) const override;
    // addAABBs through the entity's region.
    bool addCollisionShapes(Entity& entity, int x, int y, int z, const AABB* area,
                            std::vector<AABB>& out) const override;
};
