/*
 * Marks the lake's hollow in a boolean grid, which every later pass reads. The first pass checks
 * the shell around the hollow and may still refuse; after it come the writes: liquid and air, then
 * grass on dirt laid bare under the sky, then stone around lava. The grid stays unchanged once the
 * ellipsoids are in, so the checked shell and the stone rim are drawn from the same cells.
 */
#include "world/level/levelgen/feature/LakeFeature.h"

#include "util/Random.h"
#include "world/level/LightLayer.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/material/Material.h"

#include <array>

using namespace FeatureTiles;

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 8;
// The half of the box that holds liquid: y below it.
constexpr int kSurface = 4;

using Grid = std::array<bool, kWidth * kWidth * kHeight>;

// Flat index with y running fastest: the last cell (15, 15, 7) gives (15 * 16 + 15) * 8 + 7 =
// 2047, the end of the 2048-cell grid. The arguments come in the order x, z, y.
constexpr int _cell(int x, int z, int y) {
    return (x * kWidth + z) * kHeight + y;
}

// Not set itself, with a set neighbour inside the grid.
bool _isShell(const Grid& grid, int x, int z, int y) {
    if (grid[static_cast<size_t>(_cell(x, z, y))]) {
        return false;
    }
    // Each bound is checked before its lookup, since an index past an edge would land in another
    // row or outside the array.
    return (x < kWidth - 1 && grid[static_cast<size_t>(_cell(x + 1, z, y))]) ||
           (x > 0 && grid[static_cast<size_t>(_cell(x - 1, z, y))]) ||
           (z < kWidth - 1 && grid[static_cast<size_t>(_cell(x, z + 1, y))]) ||
           (z > 0 && grid[static_cast<size_t>(_cell(x, z - 1, y))]) ||
           (y < kHeight - 1 && grid[static_cast<size_t>(_cell(x, z, y + 1))]) ||
           (y > 0 && grid[static_cast<size_t>(_cell(x, z, y - 1))]);
}

} // namespace

LakeFeature::LakeFeature(TileID tile) : Feature(false), tile(tile) {}

bool LakeFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const int x0 = x - 8;
    const int z0 = z - 8;
    // Only the corner column is probed. With y0 four lower, the tile it stops at is level with the
    // lowest air layer (yy 4), and the top liquid layer lies one below.
    while (y > 0 && region.getTile(x0, y, z0) == kAir) {
        --y;
    }
    const int y0 = y - 4;

    Grid grid{};
    const uint32_t spheres = (random._genRandInt32() & 3u) + 4u;
    for (uint32_t i = 0; i < spheres; ++i) {
        const float xr = random.nextFloat() * 6.0f + 3.0f;
        const float yr = random.nextFloat() * 4.0f + 2.0f;
        const float zr = random.nextFloat() * 6.0f + 3.0f;
        // xr, yr and zr are diameters. An ellipsoid close to 9 wide gets its centre in 5.5..10.5,
        // so it spans 1..15 at most.
        const float xp = random.nextFloat() * (16.0f - xr - 2.0f) + 1.0f + xr * 0.5f;
        // For yr above 4 the factor turns negative, yet the centre still lands in 3..5: yr 2 gives
        // 3 + 0..2, yr 6 gives 5 - 0..2.
        const float yp = random.nextFloat() * (8.0f - yr - 4.0f) + 2.0f + yr * 0.5f;
        const float zp = random.nextFloat() * (16.0f - zr - 2.0f) + 1.0f + zr * 0.5f;
        const float ix = 1.0f / (xr * 0.5f);
        const float iy = 1.0f / (yr * 0.5f);
        const float iz = 1.0f / (zr * 0.5f);
        // The outermost cells stay clear, so the shell closes around the hollow inside the box.
        for (int xx = 1; xx < kWidth - 1; ++xx) {
            for (int zz = 1; zz < kWidth - 1; ++zz) {
                for (int yy = 1; yy < kHeight - 1; ++yy) {
                    const float dx = (static_cast<float>(xx) - xp) * ix;
                    const float dy = (static_cast<float>(yy) - yp) * iy;
                    const float dz = (static_cast<float>(zz) - zp) * iz;
                    if (dy * dy + dx * dx + dz * dz < 1.0f) {
                        grid[static_cast<size_t>(_cell(xx, zz, yy))] = true;
                    }
                }
            }
        }
    }

    for (int xx = 0; xx < kWidth; ++xx) {
        for (int zz = 0; zz < kWidth; ++zz) {
            for (int yy = 0; yy < kHeight; ++yy) {
                if (!_isShell(grid, xx, zz, yy)) {
                    continue;
                }
                const TileID there = region.getTile(x0 + xx, y0 + yy, z0 + zz);
                const Material& material = _materialOf(there);
                if (yy >= kSurface && material.liquid) {
                    return false;
                }
                // The lake's own liquid passes as a wall, so the lake may join a body of the same
                // tile.
                if (yy < kSurface && !material.solid && there != tile) {
                    return false;
                }
            }
        }
    }

    for (int xx = 0; xx < kWidth; ++xx) {
        for (int zz = 0; zz < kWidth; ++zz) {
            for (int yy = 0; yy < kHeight; ++yy) {
                if (grid[static_cast<size_t>(_cell(xx, zz, yy))]) {
                    region.setTileAndData(x0 + xx, y0 + yy, z0 + zz,
                                          FullTile(yy < kSurface ? tile : upperTile, 0), 4);
                }
            }
        }
    }

    for (int xx = 0; xx < kWidth; ++xx) {
        for (int zz = 0; zz < kWidth; ++zz) {
            for (int yy = kSurface; yy < kHeight; ++yy) {
                if (!grid[static_cast<size_t>(_cell(xx, zz, yy))]) {
                    continue;
                }
                const TilePos at(x0 + xx, y0 + yy, z0 + zz);
                // Runs after the carving, so a carved tile below is already the lake's own, and
                // only dirt left at the bottom of the opening turns to grass.
                if (region.getTile(at.x, at.y - 1, at.z) == kDirt &&
                    region.getBrightness(LightLayer::Sky, at) > 0) {
                    region.setTileAndData(at.x, at.y - 1, at.z, FullTile(kGrass, 0), 4);
                }
            }
        }
    }

    if (&_materialOf(tile) == Material::lava) {
        for (int xx = 0; xx < kWidth; ++xx) {
            for (int zz = 0; zz < kWidth; ++zz) {
                for (int yy = 0; yy < kHeight; ++yy) {
                    if (!_isShell(grid, xx, zz, yy)) {
                        continue;
                    }
                    // Below the surface every solid shell tile turns to stone, from it up about
                    // half do. The bit is drawn before the tile is read, so the number of draws
                    // depends on the grid alone.
                    if (yy >= kSurface && (random._genRandInt32() & 1u) == 0) {
                        continue;
                    }
                    const TilePos at(x0 + xx, y0 + yy, z0 + zz);
                    if (region.getMaterial(at).solid) {
                        region.setTileAndData(at.x, at.y, at.z, FullTile(kStone, 0), 4);
                    }
                }
            }
        }
    }
    return true;
}
