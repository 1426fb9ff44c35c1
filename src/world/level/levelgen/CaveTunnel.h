#pragma once

#include "Core/Math/Mth.h"
#include "util/Random.h"
#include "world/level/TileID.h"
#include "world/level/chunk/LevelChunk.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <unordered_map>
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

// A tunnel's walk drawn once, apart from any chunk: the draws, turns and
// splits of a walk do not depend on the chunk it carves, only where it stops
// early and what it carves do. So a tunnel met again by the next chunk is
// replayed from its trace instead of drawn again.
struct Trace {
    // A step that reaches the chunk tests (one not passed over by its
    // draw of 1 in 4).
    struct Step {
        float x, y, z, horiz, vert;
        int32_t step;
    };
    std::vector<Step> steps;
    float thickness = 0.0f;
    int32_t count = 0;
    bool singleStep = false;
    // The two tunnels the walk splits into after its steps, or none.
    std::unique_ptr<Trace> left;
    std::unique_ptr<Trace> right;
};

// The draws of walkSeeded, recorded in `out` instead of tested against a
// chunk.
template <typename Rules>
void trace(Random& tunnel, Trace& out, float x, float y, float z, float thickness, float yaw, float pitch,
           int32_t step, int32_t count, float yScale, int32_t radius) {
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
    out.thickness = thickness;
    out.count = count;
    out.singleStep = singleStep;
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
                Random leftTunnel(tunnel._genRandInt32() >> 1);
                out.left = std::make_unique<Trace>();
                trace<Rules>(leftTunnel, *out.left, x, y, z, left, yaw - kPi / 2.0f, pitch / 3.0f, step,
                             count, 1.0f, radius);
                const float right = (tunnel.nextFloat() + 1.0f) * 0.5f;
                Random rightTunnel(tunnel._genRandInt32() >> 1);
                out.right = std::make_unique<Trace>();
                trace<Rules>(rightTunnel, *out.right, x, y, z, right, yaw + kPi / 2.0f, pitch / 3.0f, step,
                             count, 1.0f, radius);
                return;
            }
            if (tunnel.nextInt(4) == 0) {
                continue;
            }
        }
        out.steps.push_back({x, y, z, horiz, vert, step});
        if (singleStep) {
            break;
        }
    }
}

// The chunk's part of walkSeeded, from a trace: the same tests and carving
// at the same steps.
template <typename Rules>
void replay(const Trace& t, LevelChunk& chunk) {
    const int32_t cx16 = static_cast<int32_t>(static_cast<uint32_t>(chunk.position.x) * 16u);
    const int32_t cz16 = static_cast<int32_t>(static_cast<uint32_t>(chunk.position.z) * 16u);
    const float xMid = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(cx16) + 8u));
    const float zMid = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(cz16) + 8u));
    for (const Trace::Step& s : t.steps) {
        const float dx = s.x - xMid;
        const float dz = s.z - zMid;
        const float remaining = static_cast<float>(t.count - s.step);
        const float reach = t.thickness + 2.0f + 16.0f;
        if (dx * dx + dz * dz - remaining * remaining > reach * reach) {
            return;
        }
        const float margin = 16.0f + s.horiz * 2.0f;
        if (s.x < xMid - margin || s.z < zMid - margin || s.x > xMid + margin || s.z > zMid + margin) {
            if (t.singleStep) {
                break;
            }
            continue;
        }
        Box box{Mth::floorToInt(s.x - s.horiz) - cx16 - 1, Mth::floorToInt(s.x + s.horiz) - cx16 + 1,
                Mth::floorToInt(s.y - s.vert) - 1,         Mth::floorToInt(s.y + s.vert) + 1,
                Mth::floorToInt(s.z - s.horiz) - cz16 - 1, Mth::floorToInt(s.z + s.horiz) - cz16 + 1};
        box.x0 = std::max(box.x0, 0);
        box.x1 = std::min(box.x1, 16);
        box.y0 = std::max(box.y0, 1);
        box.y1 = std::min(box.y1, 120);
        box.z0 = std::max(box.z0, 0);
        box.z1 = std::min(box.z1, 16);
        if (!_touchesLiquid<Rules>(chunk, box)) {
            Rules::carve(chunk, box, cx16, cz16, s.x, s.y, s.z, s.horiz, s.vert);
        }
        if (t.singleStep) {
            break;
        }
    }
    if (t.left != nullptr) {
        replay<Rules>(*t.left, chunk);
        replay<Rules>(*t.right, chunk);
    }
}

// The tunnels of one apply, gathered while the visits draw their caves and
// walked afterwards in the same order: a tunnel's walk draws only from its
// own generator, so the visits' draws do not depend on it, and its trace can
// be kept for the next chunks.
class Pending {
public:
    struct Tunnel {
        float x, y, z, thickness, yaw, pitch;
        int32_t step, count;
        float yScale;
        uint32_t seed;
    };

    void clear() { tunnels.clear(); }
    size_t size() const { return tunnels.size(); }
    // Takes the tunnel's seed from `random` as its walk would.
    void add(Random& random, float x, float y, float z, float thickness, float yaw, float pitch, int32_t step,
             int32_t count, float yScale) {
        tunnels.push_back({x, y, z, thickness, yaw, pitch, step, count, yScale, random._genRandInt32() >> 1});
    }

    // Walks the tunnels in the order they were added, each from its trace:
    // the one kept from an earlier apply when the same tunnel (its start and
    // seed) was walked before, else a new one. Traces no apply has used for
    // kTraceLife applies are dropped.
    template <typename Rules>
    void walkAll(LevelChunk& chunk, int32_t radius) {
        ++applies;
        for (const Tunnel& t : tunnels) {
            auto [entry, added] = traces.try_emplace(t);
            Cached& cached = entry->second;
            if (added || cached.radius != radius) {
                Random generator(t.seed);
                cached.trace = std::make_unique<Trace>();
                cached.radius = radius;
                trace<Rules>(generator, *cached.trace, t.x, t.y, t.z, t.thickness, t.yaw, t.pitch, t.step,
                             t.count, t.yScale, radius);
            }
            cached.lastUse = applies;
            replay<Rules>(*cached.trace, chunk);
        }
        tunnels.clear();
        if (applies % kTraceLife == 0) {
            std::erase_if(traces,
                          [&](const auto& item) { return item.second.lastUse + kTraceLife < applies; });
        }
    }

    bool gathering = false;

private:
    struct Cached {
        int32_t radius = 0;
        uint64_t lastUse = 0;
        std::unique_ptr<Trace> trace;
    };
    static constexpr uint64_t kTraceLife = 64;

    struct TunnelHash {
        size_t operator()(const Tunnel& t) const {
            uint64_t h = t.seed * 0x9E3779B97F4A7C15u;
            h ^= std::bit_cast<uint32_t>(t.x) * 0x85EBCA77C2B2AE63u;
            h ^= std::bit_cast<uint32_t>(t.z) * 0xC2B2AE3D27D4EB4Fu;
            h ^= std::bit_cast<uint32_t>(t.y) + static_cast<uint32_t>(t.step);
            return static_cast<size_t>(h ^ h >> 29);
        }
    };
    // Bit for bit, so that a trace is only ever replayed for its own draws.
    struct TunnelSame {
        bool operator()(const Tunnel& a, const Tunnel& b) const {
            const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
            return a.seed == b.seed && bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) &&
                   bits(a.z) == bits(b.z) && bits(a.thickness) == bits(b.thickness) &&
                   bits(a.yaw) == bits(b.yaw) && bits(a.pitch) == bits(b.pitch) && a.step == b.step &&
                   a.count == b.count && bits(a.yScale) == bits(b.yScale);
        }
    };

    std::vector<Tunnel> tunnels;
    std::unordered_map<Tunnel, Cached, TunnelHash, TunnelSame> traces;
    uint64_t applies = 0;
};

} // namespace CaveTunnel
