#pragma once

#include "Core/Math/Mth.h"
#include "util/Random.h"
#include "world/level/TileID.h"
#include "world/level/chunk/LevelChunk.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// The tunnel walk shared by the overworld's and the nether's caves. `Rules`
// gives what differs: sin and cos, the liquid that stops a step
// (isStopTile) and the carving of one step's box (carve).
namespace CaveTunnel {

constexpr float kPi = 3.1415927f;

// A step's box in the chunk's own coordinates: x0 <= i < x1, y0 <= h < y1.
struct Box {
    int32_t x0, x1, y0, y1, z0, z1;
};

// Whether the widened box holds the stopping liquid; interior columns are
// looked at only at the top and just below the bottom.
template <typename Rules>
bool _touchesLiquid(const LevelChunk& chunk, const Box& box) {
    for (int32_t i = box.x0; i < box.x1; ++i) {
        for (int32_t k = box.z0; k < box.z1; ++k) {
            const bool edge = i == box.x0 || i == box.x1 - 1 || k == box.z0 || k == box.z1 - 1;
            const int32_t base = LevelChunk::tileIndex(i, 0, k);
            for (int32_t h = box.y1 + 1; h >= box.y0 - 1; --h) {
                if (h >= 0 && h < kChunkHeight &&
                    Rules::isStopTile(chunk.tiles[static_cast<size_t>(base + h)])) {
                    return true;
                }
                if (h != box.y0 - 1 && !edge) {
                    h = box.y0;
                }
            }
        }
    }
    return false;
}

template <typename Rules>
void walk(Random& random, LevelChunk& chunk, float x, float y, float z, float thickness, float yaw,
          float pitch, int32_t step, int32_t count, float yScale, int32_t radius);

// The walk of a tunnel whose own generator is already seeded.
template <typename Rules>
void walkSeeded(Random& tunnel, LevelChunk& chunk, float x, float y, float z, float thickness, float yaw,
                float pitch, int32_t step, int32_t count, float yScale, int32_t radius) {
    const int32_t cx16 = static_cast<int32_t>(static_cast<uint32_t>(chunk.position.x) * 16u);
    const int32_t cz16 = static_cast<int32_t>(static_cast<uint32_t>(chunk.position.z) * 16u);
    const float xMid = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(cx16) + 8u));
    const float zMid = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(cz16) + 8u));
    float yawVelocity = 0.0f;
    float pitchVelocity = 0.0f;
    if (count <= 0) {
        const int32_t most = radius * 16 - 16;
        count = most - static_cast<int32_t>(tunnel.nextInt(static_cast<uint32_t>(most / 4)));
    }
    bool singleStep = false;
    if (step == -1) {
        step = count / 2;
        singleStep = true;
    }
    const int32_t half = count / 2;
    const int32_t split =
        (half > 0 ? static_cast<int32_t>(tunnel.nextInt(static_cast<uint32_t>(half))) : 0) + count / 4;
    const bool steep = tunnel.nextInt(6) == 0;
    const float inverseCount = 1.0f / static_cast<float>(count);
    for (; step < count; ++step) {
        const float horiz = 1.5f + Rules::sin(static_cast<float>(step) * kPi * inverseCount) * thickness;
        const float vert = horiz * yScale;
        const float cp = Rules::cos(pitch);
        x += Rules::cos(yaw) * cp;
        y += Rules::sin(pitch);
        z += Rules::sin(yaw) * cp;
        pitch *= steep ? 0.92f : 0.7f;
        pitch += pitchVelocity * 0.1f;
        yaw += yawVelocity * 0.1f;
        const float a = tunnel.nextFloat();
        const float b = tunnel.nextFloat();
        const float c = tunnel.nextFloat();
        pitchVelocity = pitchVelocity * 0.9f + c * (a - b) * 2.0f;
        const float d = tunnel.nextFloat();
        const float e = tunnel.nextFloat();
        const float f = tunnel.nextFloat();
        yawVelocity = yawVelocity * 0.75f + f * (d - e) * 4.0f;
        if (!singleStep) {
            if (step == split && thickness > 1.0f) {
                const float left = (tunnel.nextFloat() + 1.0f) * 0.5f;
                walk<Rules>(tunnel, chunk, x, y, z, left, yaw - kPi / 2.0f, pitch / 3.0f, step, count, 1.0f,
                            radius);
                const float right = (tunnel.nextFloat() + 1.0f) * 0.5f;
                walk<Rules>(tunnel, chunk, x, y, z, right, yaw + kPi / 2.0f, pitch / 3.0f, step, count, 1.0f,
                            radius);
                return;
            }
            if (tunnel.nextInt(4) == 0) {
                continue;
            }
        }
        const float dx = x - xMid;
        const float dz = z - zMid;
        const float remaining = static_cast<float>(count - step);
        const float reach = thickness + 2.0f + 16.0f;
        if (dx * dx + dz * dz - remaining * remaining > reach * reach) {
            return;
        }
        const float margin = 16.0f + horiz * 2.0f;
        if (x < xMid - margin || z < zMid - margin || x > xMid + margin || z > zMid + margin) {
            if (singleStep) {
                break;
            }
            continue;
        }
        Box box{Mth::floorToInt(x - horiz) - cx16 - 1, Mth::floorToInt(x + horiz) - cx16 + 1,
                Mth::floorToInt(y - vert) - 1,         Mth::floorToInt(y + vert) + 1,
                Mth::floorToInt(z - horiz) - cz16 - 1, Mth::floorToInt(z + horiz) - cz16 + 1};
        box.x0 = std::max(box.x0, 0);
        box.x1 = std::min(box.x1, 16);
        box.y0 = std::max(box.y0, 1);
        box.y1 = std::min(box.y1, 120);
        box.z0 = std::max(box.z0, 0);
        box.z1 = std::min(box.z1, 16);
        if (!_touchesLiquid<Rules>(chunk, box)) {
            Rules::carve(chunk, box, cx16, cz16, x, y, z, horiz, vert);
        }
        if (singleStep) {
            break;
        }
    }
}

// One tunnel: its generator seeded from `random`, then its walk.
template <typename Rules>
void walk(Random& random, LevelChunk& chunk, float x, float y, float z, float thickness, float yaw,
          float pitch, int32_t step, int32_t count, float yScale, int32_t radius) {
    Random tunnel(random._genRandInt32() >> 1);
    walkSeeded<Rules>(tunnel, chunk, x, y, z, thickness, yaw, pitch, step, count, yScale, radius);
}

// The tunnels of one apply, gathered while the visits draw their caves and
// walked afterwards in the same order: a tunnel's walk draws only from its
// own generator, so the visits' draws do not depend on it, and the tunnels'
// generators can be seeded side by side.
class Pending {
public:
    struct Tunnel {
        float x, y, z, thickness, yaw, pitch;
        int32_t step, count;
        float yScale;
        uint32_t seed;
    };

    void clear() { tunnels.clear(); }
    // Takes the tunnel's seed from `random` as its walk would.
    void add(Random& random, float x, float y, float z, float thickness, float yaw, float pitch, int32_t step,
             int32_t count, float yScale) {
        tunnels.push_back({x, y, z, thickness, yaw, pitch, step, count, yScale, random._genRandInt32() >> 1});
    }

    template <typename Rules>
    void walkAll(LevelChunk& chunk, int32_t radius) {
        Random* targets[kBatch];
        for (int32_t i = 0; i < kBatch; ++i) {
            targets[i] = &generators[static_cast<size_t>(i)];
        }
        for (size_t first = 0; first < tunnels.size(); first += kBatch) {
            const int32_t count = static_cast<int32_t>(std::min<size_t>(kBatch, tunnels.size() - first));
            uint32_t seeds[kBatch];
            for (int32_t i = 0; i < count; ++i) {
                seeds[i] = tunnels[first + static_cast<size_t>(i)].seed;
            }
            // A tunnel draws hundreds of numbers: every word is seeded.
            Random::setSeeds(targets, seeds, count, true);
            for (int32_t i = 0; i < count; ++i) {
                const Tunnel& t = tunnels[first + static_cast<size_t>(i)];
                walkSeeded<Rules>(generators[static_cast<size_t>(i)], chunk, t.x, t.y, t.z, t.thickness,
                                  t.yaw, t.pitch, t.step, t.count, t.yScale, radius);
            }
        }
        tunnels.clear();
    }

    bool gathering = false;

private:
    static constexpr int32_t kBatch = 16;
    std::vector<Tunnel> tunnels;
    std::array<Random, kBatch> generators;
};

} // namespace CaveTunnel
