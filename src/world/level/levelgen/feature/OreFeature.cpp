#include "world/level/levelgen/feature/OreFeature.h"

#include "Core/Debug/DebugUtils.h"
#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/feature/FeatureTiles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using namespace FeatureTiles;

namespace {

constexpr float kPi = 3.1415927f;
// Veins whose balls fit in a box this many columns wide (and 64 tiles high)
// are gathered in a mask first; a vein of size n spans about n / 2 + 4.
constexpr int kMaskSide = 40;

struct Ball {
    float cx, cy, cz, invH;
    int x0, x1, y0, y1, z0, z1;
};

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

    // The balls of the worm. A tile turns to ore when it lies in any of
    // them and was stone or netherrack: their order does not matter, so the
    // union is gathered first and each of its tiles read once.
    thread_local std::vector<Ball> balls;
    balls.clear();
    int minX = INT32_MAX;
    int maxX = INT32_MIN;
    int minY = INT32_MAX;
    int maxY = INT32_MIN;
    int minZ = INT32_MAX;
    int maxZ = INT32_MIN;
    for (int i = 0; i <= size; ++i) {
        const float fi = static_cast<float>(i);
        Ball ball;
        ball.cx = xA + (xB - xA) * fi * step;
        ball.cy = yA + (yB - yA) * fi * step;
        ball.cz = zA + (zB - zA) * fi * step;
        const float q = n * random.nextFloat() * 0.0625f;
        const float t = table.at(fi * kPi / n * SineTable::kScale);
        const float r = (t + 1.0f) * q + 1.0f;
        const float h = r * 0.5f;
        ball.invH = 1.0f / h;
        // Truncated towards zero, not floored. Heights outside the world
        // hold nothing.
        ball.x0 = Mth::truncToInt(ball.cx - h);
        ball.x1 = Mth::truncToInt(ball.cx + h);
        ball.y0 = std::max(Mth::truncToInt(ball.cy - h), 0);
        ball.y1 = std::min(Mth::truncToInt(ball.cy + h), kChunkHeight - 1);
        ball.z0 = Mth::truncToInt(ball.cz - h);
        ball.z1 = Mth::truncToInt(ball.cz + h);
        minX = std::min(minX, ball.x0);
        maxX = std::max(maxX, ball.x1);
        minY = std::min(minY, ball.y0);
        maxY = std::max(maxY, ball.y1);
        minZ = std::min(minZ, ball.z0);
        maxZ = std::max(maxZ, ball.z1);
        balls.push_back(ball);
    }

    // Whether the tile lies in the ball, by its test: (dx^2 + dy^2) + dz^2
    // below 1.
    const auto inside = [](const Ball& ball, int xx, int yy, int zz) {
        const float dx = (static_cast<float>(xx) + 0.5f - ball.cx) * ball.invH;
        const float dy = (static_cast<float>(yy) + 0.5f - ball.cy) * ball.invH;
        const float dz = (static_cast<float>(zz) + 0.5f - ball.cz) * ball.invH;
        return dx * dx + dy * dy + dz * dz < 1.0f;
    };
    const auto convert = [&](int xx, int yy, int zz) {
        const TileID there = region.getTile(xx, yy, zz);
        if (there == kStone || there == kNetherrack) {
            region.setTileAndData(xx, yy, zz, ore, 4);
        }
    };

    const bool masked = minY <= maxY && int64_t{maxX} - minX < kMaskSide &&
                        int64_t{maxZ} - minZ < kMaskSide && maxY - minY < 64;
    if (!masked) {
        for (const Ball& ball : balls) {
            for (int xx = ball.x0; xx <= ball.x1; ++xx) {
                for (int yy = ball.y0; yy <= ball.y1; ++yy) {
                    for (int zz = ball.z0; zz <= ball.z1; ++zz) {
                        if (inside(ball, xx, yy, zz)) {
                            convert(xx, yy, zz);
                        }
                    }
                }
            }
        }
        return true;
    }

    // One bit per height of each column of the box; every column read
    // below is cleared again, so that the mask is all zero between veins.
    thread_local std::array<uint64_t, kMaskSide * kMaskSide> mask{};
    // A ball's tiles in one column form one run of heights around the
    // height nearest its centre: the test grows with dy * dy, which falls
    // and then rises along the column (each rounding step is monotonic).
    // So each column tests that height first and then walks out from it.
    std::array<float, kChunkHeight> dy2{};
    for (const Ball& ball : balls) {
        if (ball.y0 > ball.y1) {
            continue;
        }
        int nearest = ball.y0;
        for (int yy = ball.y0; yy <= ball.y1; ++yy) {
            const float dy = (static_cast<float>(yy) + 0.5f - ball.cy) * ball.invH;
            dy2[static_cast<size_t>(yy)] = dy * dy;
            if (dy2[static_cast<size_t>(yy)] < dy2[static_cast<size_t>(nearest)]) {
                nearest = yy;
            }
        }
        for (int xx = ball.x0; xx <= ball.x1; ++xx) {
            const float dx = (static_cast<float>(xx) + 0.5f - ball.cx) * ball.invH;
            const float dx2 = dx * dx;
            for (int zz = ball.z0; zz <= ball.z1; ++zz) {
                const float dz = (static_cast<float>(zz) + 0.5f - ball.cz) * ball.invH;
                const float dz2 = dz * dz;
                const auto in = [&](int yy) { return dx2 + dy2[static_cast<size_t>(yy)] + dz2 < 1.0f; };
                if (!in(nearest)) {
                    continue;
                }
                int lo = nearest;
                int hi = nearest;
                while (lo > ball.y0 && in(lo - 1)) {
                    --lo;
                }
                while (hi < ball.y1 && in(hi + 1)) {
                    ++hi;
                }
                const int run = hi - lo + 1;
                const uint64_t bits = run >= 64 ? ~uint64_t{0} : (uint64_t{1} << run) - 1;
                mask[static_cast<size_t>((xx - minX) * kMaskSide + (zz - minZ))] |= bits << (lo - minY);
            }
        }
    }
    for (int xx = minX; xx <= maxX; ++xx) {
        for (int zz = minZ; zz <= maxZ; ++zz) {
            uint64_t& column = mask[static_cast<size_t>((xx - minX) * kMaskSide + (zz - minZ))];
            uint64_t bits = column;
            if (bits == 0) {
                continue;
            }
            column = 0;
            LevelChunk* chunk = region.getChunkAt(TilePos(xx, 0, zz));
            if (chunk == nullptr) {
                continue;
            }
            // A source that does not notify writes the chunk and nothing
            // else (flag 4 changes nothing there): write it directly.
            const bool direct = !region.notifiesFor(*chunk);
            const int base = LevelChunk::tileIndex(xx & 15, 0, zz & 15);
            while (bits != 0) {
                const int yy = minY + __builtin_ctzll(bits);
                bits &= bits - 1;
                const TileID there = chunk->tiles[static_cast<size_t>(base + yy)];
                if (there == kStone || there == kNetherrack) {
                    if (direct) {
                        chunk->setTileAndDataAt(base + yy, ore, nullptr);
                    } else {
                        region.setTileAndData(xx, yy, zz, ore, 4);
                    }
                }
            }
        }
    }
    return true;
}
