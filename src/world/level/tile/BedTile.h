#pragma once

#include "world/level/tile/DirectionalTile.h"

#include <array>

// The bed (id 26): a foot and a head side by side. Data bits 0-1 are the
// direction d from foot to head, bit 2 occupied, bit 3 the head. The head
// lies at foot + kHeadOffset[d].
class BedTile : public DirectionalTile {
public:
    static constexpr int kBedItem = 355;
    // (dx, dz) from foot to head by direction.
    static constexpr int kHeadOffset[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};

    std::array<TextureUVSet, 6> textures;

    BedTile();

    static bool isHead(int data) { return (data & 8) != 0; }
    static TilePos headOffset(int data) { return {kHeadOffset[data & 3][0], 0, kHeadOffset[data & 3][1]}; }
    // Sets or clears the occupied bit of the bed tile there (flags 2).
    static void markOccupied(TileSource& region, int x, int y, int z, bool occupied);
    // Where a player stands up from the bed at (x, y, z): the first spot on
    // a solid floor with two tiles of air, searched in the 3 by 3 square
    // around the position, then around the position one step back along the
    // bed, smallest x first, then smallest z.
    static bool findWakeUpSpot(TileSource& region, int x, int y, int z, TilePos& out);

    // Face 0 shows the planks; the others the foot's or the head's textures,
    // turned by the direction.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    std::vector<TextureUVSet> getTextureList() const override;
    // A half without its other half goes; a foot drops the bed.
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    bool getSecondPart(TileSource& region, const TilePos& pos, TilePos& out) const override;
    int getResource(Random& random, int data, int bonus) const override;
    // One bed item from a foot, whatever the chance; nothing from a head.
    void spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                        int bonus) const override;
    // The player tries to sleep, or is told why not; where beds do not work
    // the bed explodes. Always handled.
    bool use(Player& player, int x, int y, int z) const override;

private:
    void _explode(TileSource& region, const TilePos& head, int data) const;
};
