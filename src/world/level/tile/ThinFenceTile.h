#pragma once

#include "world/level/tile/Tile.h"

// Iron bars (id 101) and glass panes (id 102): thin full-height panes that
// join their neighbours on the four sides.
class ThinFenceTile : public Tile {
public:
    // The narrow edge the pane mesh draws.
    TextureUVSet edgeTexture;
    bool dropsSelf = false;

    ThinFenceTile(int id, const std::string& textureName, const std::string& edgeTextureName,
                  const Material& material, bool dropsSelf);

    // Solid tiles, itself, glass and every pane or bars.
    bool joinsWith(TileID other) const;

    // A bar to each joined side; a pane joined nowhere, or on both sides of
    // an axis, spans the whole cell along it.
    const AABB& getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const override;
    using Tile::getVisualShape;
    // Two crossing bars, each shortened to the half that joins when only one
    // of its sides does; none along an axis that only the other one joins.
    void addAABBs(TileSource& region, int x, int y, int z, const AABB* area,
                  std::vector<AABB>& out) const override;
    bool addCollisionShapes(Entity& entity, int x, int y, int z, const AABB* area,
                            std::vector<AABB>& out) const override;
    // Never against the same tile.
    bool shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                          const AABB& shape) const override;
    // Bars drop themselves, a glass pane nothing.
    int getResource(Random& random, int data, int bonus) const override;

private:
    struct Joins {
        bool north, south, west, east;
    };
    Joins _joinsAt(TileSource& region, int x, int y, int z) const;
};
