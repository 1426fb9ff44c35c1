#pragma once

#include "world/level/tile/TransparentTile.h"

#include <array>
#include <cstdint>

// The base of the two leaf tiles. Data bits 0-1 are the variant, bit 2 a
// pending decay check, bit 3 persistent (never decays). Removing a leaf or a
// log marks the leaves within 4 tiles for a check; a marked leaf decays on
// its next random tick unless a log is within 4 steps through connected
// leaves (face neighbours only).
//
// Threads: the decay check keeps its scratch array in the shared tile object,
// so it runs on the level's ticking thread only; the colour and texture
// queries may be asked from any thread.
class LeafTile : public TransparentTile {
public:
    static constexpr int kCheckBit = 4;
    static constexpr int kPersistentBit = 8;
    // How far a leaf may be from a log, in steps through leaves.
    static constexpr int kDecayRange = 4;

    // Fancy graphics: see-through leaves coloured from the colour map.
    bool leafFancy = false;

    LeafTile(int id, const std::string& textureName);

    // The decay check.
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    void onRemove(TileSource& region, int x, int y, int z) const override;
    void onGraphicsModeChanged(bool fancy, bool second) override;
    // The leaf fancy flag: getColor is then a colour-map position.
    bool usesSeasonColorMap() const override;
    // Fast graphics: the average grass colour of the biomes 4 tiles around;
    // fancy: the colour-map position of variant range 5 to 7.
    int getColor(TileSource& region, int x, int y, int z) const override;
    // Saplings.
    int getResource(Random& random, int data, int bonus) const override;
    // 1 time in 20.
    int getResourceCount(Random& random, int data, int bonus) const override;
    // Host: a sapling 1 in 20 and an apple drop 1 in 200, more often with a
    // loot bonus; the chance does not matter.
    void spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                        int bonus) const override;
    int getSpawnResourcesAuxValue(int data) const override;
    // Shears take the leaf itself.
    void playerDestroy(Player& player, int x, int y, int z, int data) const override;
    // A spider in the dark (raw brightness 7 or less), else nothing.
    const MobSpawnerData* getMobToSpawn(TileSource& region, const TilePos& pos) const override;

    // An apple when the data passed (unmasked) is the variant that bears
    // them; the base bears none.
    virtual void dropApple(TileSource& region, int x, int y, int z, int data) const;

    // Host: every leaf in the cube of 4 around pos gets its check bit, when
    // all chunks within 5 tiles are there.
    static void markNearbyLeavesForCheck(TileSource& region, const TilePos& pos);
    // Drops the leaf's resources and leaves air.
    void die(TileSource& region, int x, int y, int z) const;
    // The colour-map position: red the column across (low, plus 8 when only
    // leaves, snow and air lie above, plus up to high - low by a noise),
    // green the biome id; packed 0xAARRGGBB.
    static int getColorMapColor(TileSource& region, int x, int y, int z, int low, int high);
    // The average grass colour of the biomes of the eight columns 4 tiles
    // around (x, z); packed 0xRRGGBB.
    static int averageBiomeColor(TileSource& region, int x, int y, int z);

    // A leaf enclosed by leaves and opaque tiles (a snow layer may lie on
    // it): it hides the faces of its neighbours.
    template <TileReader R>
    static bool isDeepLeafTile(R& region, const TilePos& pos) {
        return _isDeepLeafTileIn(region, pos);
    }

private:
    // 9 by 9 by 9 cells around the leaf under test with a border that is
    // never a leaf, indexed by offset + 5 on each axis.
    static constexpr int kSide = 2 * kDecayRange + 3;
    bool _isConnectedToLog(TileSource& region, const TilePos& pos) const;

    mutable std::array<int8_t, kSide * kSide * kSide> decayCells{};
};
