/*
 * Builds a tapering spike of packed ice on snow, then carries its foot downwards in columns. The
 * cone is mirrored below its base while it is wide, and the columns continue through that ice into
 * the ground. Draws depend on the shape and on the tiles met, so the order of loops and conditions
 * affects every later draw.
 */
#include "world/level/levelgen/feature/IceSpikeFeature.h"

#include "Core/Math/Mth.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"
#include "world/level/material/Material.h"

#include <cmath>
#include <cstdlib>

using namespace FeatureTiles;

IceSpikeFeature::IceSpikeFeature() : Feature(false) {}

namespace {

const FullTile kIceTile(kPackedIce, 0);

} // namespace

bool IceSpikeFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    // The tiles that ice may take the place of. Packed ice is not among them, so the column loop
    // below tests for it separately.
    const auto replaceable = [&region](int xx, int yy, int zz) {
        const TileID id = region.getTile(xx, yy, zz);
        return &_materialOf(id) == Material::air || id == kDirt || id == kSnowBlock || id == kIce;
    };
    while (region.getTile(x, y, z) == kAir && y > 2) {
        --y;
    }
    if (region.getTile(x, y, z) != kSnowBlock) {
        return false;
    }
    y += static_cast<int>(random.nextInt(4));
    const int h = static_cast<int>(random.nextInt(4)) + 7;
    // h is 7 to 10, so h / 4 is 1 for 7 and 2 otherwise, and w ends up 1 to 3.
    const int w = static_cast<int>(random.nextInt(2)) + h / 4;
    // The 1 in 60 draw is taken only for w above 1. A hit lifts the spike by 10 to 39 tiles.
    if (w > 1 && random.nextInt(60) == 0) {
        y += 10 + static_cast<int>(random.nextInt(30));
    }

    const float step = 1.0f / static_cast<float>(h);
    for (int i = 0; i < h; ++i) {
        // The radius shrinks evenly with height: for h 8 and w 2, f is 2 at i 0, 1 at i 4 and 0.25
        // at i 7.
        const float f = (1.0f - static_cast<float>(i) * step) * static_cast<float>(w);
        const int r = Mth::truncToInt(std::ceil(f));
        for (int dx = -r; dx <= r; ++dx) {
            const float ax = static_cast<float>(std::abs(dx)) - 0.25f;
            for (int dz = -r; dz <= r; ++dz) {
                const float az = static_cast<float>(std::abs(dz)) - 0.25f;
                // The centre is exempt because near the tip it would fail: its sum is 0.125, while
                // f 0.25 squared is 0.0625.
                if ((dx != 0 || dz != 0) && ax * ax + az * az > f * f) {
                    continue;
                }
                // Leaves out about a quarter of the outermost tiles to roughen the edge.
                if ((std::abs(dx) == r || std::abs(dz) == r) && random.nextFloat() > 0.75f) {
                    continue;
                }
                if (replaceable(x + dx, y + i, z + dz)) {
                    region.setTileAndData(x + dx, y + i, z + dz, kIceTile, 4);
                }
                // Skips i 0, which is the layer just written, and stops where the cone narrows to
                // radius 1.
                if (i > 0 && r > 1 && replaceable(x + dx, y - i, z + dz)) {
                    region.setTileAndData(x + dx, y - i, z + dz, kIceTile, 4);
                }
            }
        }
    }

    // A spike of w 1 gets one column, a wider one 3 by 3.
    const int w2 = Mth::clamp(w - 1, 0, 1);
    for (int dx = -w2; dx <= w2; ++dx) {
        for (int dz = -w2; dz <= w2; ++dz) {
            int yy = y - 1;
            // Corner columns start with a run of 0 to 4, the others with 50, so the corners break
            // up early.
            int count = std::abs(dx) == 1 && std::abs(dz) == 1 ? static_cast<int>(random.nextInt(5)) : 50;
            while (yy > 50) {
                const TileID there = region.getTile(x + dx, yy, z + dz);
                if (!replaceable(x + dx, yy, z + dz) && there != kPackedIce) {
                    break;
                }
                region.setTileAndData(x + dx, yy, z + dz, kIceTile, 4);
                --yy;
                --count;
                // After a run the column skips 1 to 5 tiles and starts a short new one. The count
                // is tested after the write, so a run of 0 still places one tile.
                if (count <= 0) {
                    yy -= static_cast<int>(random.nextInt(5)) + 1;
                    count = static_cast<int>(random.nextInt(5));
                }
            }
        }
    }
    return true;
}
