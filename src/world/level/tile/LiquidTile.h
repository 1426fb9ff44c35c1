#pragma once

#include "world/level/tile/Tile.h"

#include <cstdint>

class Random;

// The base of water and lava, which the material tells apart. Data bits 0-2
// are the depth (0 a source, 1 to 7 ever thinner), bit 3 marks liquid that
// fell from above (keeping the depth it fell from).
//
// The reads (depths, flow, faces, slope) run over any TileReader so that the
// mesh builders can ask them of their own copies; everything else runs on
// the level's thread.
class LiquidTile : public Tile {
public:
    // Top and bottom faces.
    TextureUVSet stillTexture;
    // The four side faces.
    TextureUVSet flowingTexture;
    // The still texture's animation frames.
    TextureAtlasTextureItem stillTextureItem;
    int32_t stillFrameCount = 0;

    LiquidTile(int id, const Material& material, const std::string& stillTextureName,
               const std::string& flowingTextureName);

    using Tile::getTexture;
    using Tile::mayPick;

    // No collision box; the unit box at the position for picking.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    bool shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                          const AABB& shape) const override;
    const TextureUVSet& getTexture(int8_t face) const override;
    // Only sources, and only when liquids are asked for.
    bool mayPick(int data, bool liquid) const override;
    bool isPathfindable(Entity& entity, const TilePos& from, int x, int y, int z) const override;
    // 5 for water, 30 for lava.
    int getTickDelay() const override;
    int getResource(Random& random, int data, int bonus) const override;
    int getResourceCount(Random& random, int data, int bonus) const override;
    // motion += half the flow at the position.
    void handleEntityInside(TileSource& region, int x, int y, int z, Entity& entity,
                            Vec3& motion) const override;
    // Lava: -1. Water: the water colours of the biomes of the 3 x 3 columns
    // around, averaged, as 0xAARRGGBB.
    int getColor(TileSource& region, int x, int y, int z) const override;
    const MobSpawnerData* getMobToSpawn(TileSource& region, const TilePos& pos) const override;
    // Water's ripple, lava's pops and embers, drips under a ceiling.
    void animateTick(TileSource& region, int x, int y, int z, Random& random) const override;
    // Lava touching water hardens.
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    void onPlace(TileSource& region, int x, int y, int z) const override;

    // Frame `frame` of the still texture's animation; frame 0 for an index
    // outside it.
    const TextureUVSet& getTextureFrame(int frame) const;

    // -1 unless the tile there is of this liquid's material; else its data.
    template <TileReader R>
    int getDepthIn(R& region, const TilePos& pos) const;
    // As getDepthIn, with falling liquid (data 8 and more) counting as full.
    template <TileReader R>
    int getRenderedDepthIn(R& region, const TilePos& pos) const;
    // The unit direction the liquid at pos runs in (zero when level); liquid
    // falling past open sides points mostly down.
    template <TileReader R>
    Vec3 getFlowIn(R& region, const TilePos& pos) const;
    // False against the same liquid and ice; always true upwards; else the
    // base rule.
    template <TileReader R>
    bool shouldRenderFaceIn(R& region, const TilePos& neighbour, int8_t face, const AABB& shape) const;

    int getDepth(TileSource& region, const TilePos& pos) const;
    int getRenderedDepth(TileSource& region, const TilePos& pos) const;
    Vec3 getFlow(TileSource& region, int x, int y, int z) const;
    // The angle the renderer turns the texture of the liquid of `material`
    // at pos by: atan2(flow.z, flow.x) - pi/2 of the flowing tile of that
    // material; -1000 without a horizontal flow or for any other material.
    static float getSlopeAngle(TileSource& region, int x, int y, int z, const Material& material);
    // Whether the water in the tiles `box` reaches into flows: the flows of
    // its water tiles add up to more than nothing.
    static bool waterFlowsIn(TileSource& region, const AABB& box);

    // Lava at `self` touching water at `neighbour` (beside or above it)
    // becomes obsidian as a source, cobblestone at depth 1 to 4; true when it
    // did.
    bool solidify(TileSource& region, const TilePos& self, const TilePos& neighbour) const;
    // The hiss and smoke of hardening, on a public source only.
    static void fizz(TileSource& region, const TilePos& pos);
    // Lava's fire: up to 10 random tiles of the 3 x 3 x 3 cube around; the
    // first flammable one with air beside it gets fire there. Nothing while
    // the tick queue drains at once.
    static void igniteAround(TileSource& region, int x, int y, int z, Random& random);

protected:
    bool _isWater() const { return material == Material::water; }
    bool _isLava() const { return material == Material::lava; }

    template <TileReader R>
    static const Material& _materialIn(R& region, const TilePos& pos) {
        const TileID id = static_cast<TileID>(region.getTile(pos));
        const Tile* tile = tiles[id];
        return id != 0 && tile != nullptr ? *tile->material : *Material::air;
    }
};

template <TileReader R>
int LiquidTile::getDepthIn(R& region, const TilePos& pos) const {
    if (&_materialIn(region, pos) != material) {
        return -1;
    }
    return region.getData(pos);
}

template <TileReader R>
int LiquidTile::getRenderedDepthIn(R& region, const TilePos& pos) const {
    const int depth = getDepthIn(region, pos);
    return depth >= 8 ? 0 : depth;
}

template <TileReader R>
bool LiquidTile::shouldRenderFaceIn(R& region, const TilePos& neighbour, int8_t face,
                                    const AABB& shape) const {
    const Material& other = _materialIn(region, neighbour);
    if (&other == material || &other == Material::ice) {
        return false;
    }
    if (face == 1) {
        return true;
    }
    return Tile::shouldRenderFaceIn(region, neighbour, face, shape);
}

template <TileReader R>
Vec3 LiquidTile::getFlowIn(R& region, const TilePos& pos) const {
    Vec3 flow;
    const int mid = getRenderedDepthIn(region, pos);
    static constexpr int kSteps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (const auto& step : kSteps) {
        const TilePos side = pos.neighbor(step[0], 0, step[1]);
        int other = getRenderedDepthIn(region, side);
        int difference = 0;
        if (other >= 0) {
            difference = other - mid;
        } else if (!_materialIn(region, side).blocksMotion) {
            other = getRenderedDepthIn(region, side.below());
            if (other < 0) {
                continue;
            }
            difference = other - mid + 8;
        } else {
            continue;
        }
        flow.x += static_cast<float>(step[0] * difference);
        flow.z += static_cast<float>(step[1] * difference);
    }
    if (region.getData(pos) >= 8) {
        static constexpr int8_t kFaces[4] = {2, 3, 4, 5};
        bool open = false;
        for (int dy = 0; dy <= 1 && !open; ++dy) {
            for (const int8_t face : kFaces) {
                const TilePos side = pos.above(dy).relative(face);
                if (shouldRenderFaceIn(region, side, face, shape)) {
                    open = true;
                    break;
                }
            }
        }
        if (open) {
            flow = flow.normalized() + Vec3(0.0f, -6.0f, 0.0f);
        }
    }
    return flow.normalized();
}
