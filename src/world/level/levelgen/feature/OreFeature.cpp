#include "world/level/levelgen/feature/OreFeature.h"

#include "Core/Debug/DebugUtils.h"
#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"

using namespace FeatureTiles;

namespace {

constexpr float kPi = 3.1415927f;

} // namespace

OreFeature::OreFeature(FullTile ore, int size) : Feature(false), ore(ore), size(size) {
    KUBRIN_ASSERT(size >= 1, "an ore vein needs a size of at least 1");
}

bool OreFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const SineTable& table = SineTable::instance();
    const float n = static_cast<float>(size);
    const float angle = random.nextFloat() * kPi;
    const float s = n * table.sin(angle) * 0.125f;
    const float c = n * table.cos(angle) * 0.125f;
    const float xA = static_cast<float>(x + 8) + s;
    const float xB = static_cast<float>(x + 8) - s;
    const float zA = static_cast<float>(z + 8) + c;
    const float zB = static_cast<float>(z + 8) - c;
    const float yA = static_cast<float>(y + 2 + static_cast<int>(random.nextInt(3)));
    const float yB = static_cast<float>(y + 2 + static_cast<int>(random.nextInt(3)));
    const float step = 1.0f / n;

    for (int i = 0; i <= size; ++i) {
        const float fi = static_cast<float>(i);
        const float cx = xA + (xB - xA) * fi * step;
        const float cy = yA + (yB - yA) * fi * step;
        const float cz = zA + (zB - zA) * fi * step;
        const float q = n * random.nextFloat() * 0.0625f;
        const float t = table.at(fi * kPi / n * SineTable::kScale);
        const float r = (t + 1.0f) * q + 1.0f;
        const float h = r * 0.5f;
        const float invH = 1.0f / h;

        // Truncated towards zero, not floored.
        const int x0 = Mth::truncToInt(cx - h);
        const int x1 = Mth::truncToInt(cx + h);
        const int y0 = Mth::truncToInt(cy - h);
        const int y1 = Mth::truncToInt(cy + h);
        const int z0 = Mth::truncToInt(cz - h);
        const int z1 = Mth::truncToInt(cz + h);
        for (int xx = x0; xx <= x1; ++xx) {
            const float dx = (static_cast<float>(xx) + 0.5f - cx) * invH;
            const float dx2 = dx * dx;
            if (dx2 >= 1.0f) {
                continue;
            }
            for (int yy = y0; yy <= y1; ++yy) {
                const float dy = (static_cast<float>(yy) + 0.5f - cy) * invH;
                const float dxy2 = dx2 + dy * dy;
                if (dxy2 >= 1.0f) {
                    continue;
                }
                for (int zz = z0; zz <= z1; ++zz) {
                    const float dz = (static_cast<float>(zz) + 0.5f - cz) * invH;
                    if (dxy2 + dz * dz >= 1.0f) {
                        continue;
                    }
                    const TileID there = region.getTile(xx, yy, zz);
                    if (there == kStone || there == kNetherrack) {
                        region.setTileAndData(xx, yy, zz, ore, 4);
                    }
                }
            }
        }
    }
    return true;
}
