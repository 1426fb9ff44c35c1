#pragma once

#include "world/level/tile/Tile.h"

// The torch (id 50). The data is its attachment: 1 the tile at x - 1, 2 at
// x + 1, 3 at z - 1, 4 at z + 1, 5 the tile below; 0 only until its first
// tick or placement picks one. It drops when that support goes.
class TorchTile : public Tile {
public:
    static constexpr TileID kId = 50;

    explicit TorchTile(const std::string& textureName);

    // The tile below the torch at (x, y, z) holds it up: a solid blocking
    // tile, a fence, glass, a cobblestone wall or a monster spawner.
    static bool isStandSupport(TileSource& region, int x, int y, int z);
    // Where the flame burns: (x + 0.5, y + 0.7, z + 0.5), moved towards the
    // wall it leans on.
    static Vec3 getFlamePosition(const TilePos& pos, int data);
    // True while the torch may stay; otherwise it drops and goes.
    bool dropIfDetached(TileSource& region, int x, int y, int z) const;

    const AABB& getVisualShape(uint8_t data, AABB& buffer, bool forItem) const override;
    using Tile::getVisualShape;
    // Only a selection box: torches do not collide.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool selection,
                        int index) const override;
    // A solid blocking side, or a stand support below.
    bool mayPlace(TileSource& region, int x, int y, int z) const override;
    using Tile::mayPlace;
    // The attachment of the clicked face when it holds; the item's value
    // otherwise.
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // A torch without an attachment takes the first support in the order
    // -x, +x, -z, +z, below.
    void onPlace(TileSource& region, int x, int y, int z) const override;
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    // Smoke and a flame at the flame point.
    void animateTick(TileSource& region, int x, int y, int z, Random& random) const override;
    int extraValueA() const override;

private:
    // Whether the support named by `data` (1 to 5) still holds; true for any
    // other data.
    static bool _attached(TileSource& region, int x, int y, int z, int data);
};
