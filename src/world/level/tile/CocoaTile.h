#pragma once

#include "world/level/tile/DirectionalTile.h"

// The cocoa pod (id 127). Data bits 0-1 are the direction d of its jungle
// log, at (x + dx[d], z + dz[d]) with dx (0, -1, 0, 1) and dz (1, 0, -1, 0);
// bits 2-3 the age 0-2 (2 ripe). It ripens 1 time in 5 per random tick,
// drops one bean (three when ripe) and falls off when its log goes.
class CocoaTile : public DirectionalTile {
public:
    static constexpr TileID kId = 127;

    // One texture per age.
    TextureAtlasTextureItem textures;

    CocoaTile();

    // One age more; false when ripe.
    bool onFertilized(TileSource& region, int x, int y, int z) const override;
    // Grows with its age, hanging against its log.
    const AABB& getVisualShape(uint8_t data, AABB& buffer, bool forItem) const override;
    using Tile::getVisualShape;
    const TextureUVSet& getTexture(int8_t face) const override;
    // One texture per age.
    std::vector<TextureUVSet> getTextureList() const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    // 3 cocoa beans when ripe, else 1; chance and bonus do not matter.
    void spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                        int bonus) const override;
    // The direction of the clicked log face; age 0.
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    // A jungle log in its direction.
    bool canSurvive(TileSource& region, int x, int y, int z) const override;

private:
    void _drop(TileSource& region, int x, int y, int z) const;
};
