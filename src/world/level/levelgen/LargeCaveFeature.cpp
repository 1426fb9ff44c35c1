/*
 * Carves the overworld's caves into one chunk. apply runs the visits of LargeFeature, during which
 * addFeature draws the starting points and addTunnel merely stores each tunnel; afterwards it
 * walks the stored tunnels, and OverworldRules::carve changes the tiles. The pending.gathering
 * flag is what switches addTunnel between storing a tunnel and walking it at once.
 */
#include "world/level/levelgen/LargeCaveFeature.h"

#include "util/Random.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/CaveTunnel.h"

#include <cmath>

namespace {

constexpr TileID kStone = 1;
constexpr TileID kGrass = 2;
constexpr TileID kDirt = 3;
constexpr TileID kFlowingWater = 8;
constexpr TileID kStillWater = 9;
constexpr TileID kStillLava = 11;
constexpr TileID kSand = 12;
constexpr TileID kSandstone = 24;
constexpr TileID kMycelium = 110;
constexpr TileID kStainedClay = 159;
constexpr TileID kHardenedClay = 172;
constexpr TileID kPodzol = 243;
// Carved tiles below it become lava.
constexpr int32_t kLavaLevel = 10;

// The rules the CaveTunnel walkers are instantiated with. Sines come from the standard library and
// carve computes in float; another precision could flip tiles on the very edge of a cave.
struct OverworldRules {
    static float sin(float a) { return std::sin(a); }
    static float cos(float a) { return std::cos(a); }
    static bool isStopTile(TileID id) { return id == kFlowingWater || id == kStillWater; }

    static void carve(LevelChunk& chunk, const CaveTunnel::Box& box, int32_t cx16, int32_t cz16, float x,
                      float y, float z, float horiz, float vert) {
        const float inverseHoriz = 1.0f / horiz;
        const float inverseVert = 1.0f / vert;
        for (int32_t i = box.x0; i < box.x1; ++i) {
            const float dx = (static_cast<float>(cx16 + i) + 0.5f - x) * inverseHoriz;
            for (int32_t k = box.z0; k < box.z1; ++k) {
                const float dz = (static_cast<float>(cz16 + k) + 0.5f - z) * inverseHoriz;
                if (!(dx * dx + dz * dz < 1.0f)) {
                    continue;
                }
                const int32_t base = LevelChunk::tileIndex(i, 0, k);
                const auto tile = [&](int32_t h) -> TileID& {
                    return chunk.tiles[static_cast<size_t>(base + h)];
                };
                // Clears the data value too, so nothing of the old tile, such as the colour of
                // stained clay, carries over to the new one.
                const auto set = [&](int32_t h, TileID id) {
                    tile(h) = id;
                    chunk.data.set(base + h, 0);
                };
                bool grass = false;
                for (int32_t h = box.y1 - 1; h >= box.y0; --h) {
                    // The cut at -0.7 leaves a flat floor. The test is made at h but the tile
                    // changed is h + 1: on the axis with y 40 and vert 4, h 37 gives -0.625 and
                    // opens y 38, while h 36 gives -0.875 and is skipped.
                    const float dy = (static_cast<float>(h) + 0.5f - y) * inverseVert;
                    if (!(static_cast<double>(dy) > -0.7 && dy * dy + dx * dx + dz * dz < 1.0f)) {
                        continue;
                    }
                    const TileID id = tile(h + 1);
                    if (id == kGrass) {
                        grass = true;
                    }
                    // Sand directly under still water stays, since opening it would let the water
                    // into the cave.
                    const bool carvable = id == kStone || id == kDirt || id == kGrass ||
                                          id == kHardenedClay || id == kStainedClay || id == kSandstone ||
                                          id == kMycelium || id == kPodzol ||
                                          (id == kSand && tile(h + 2) != kStillWater);
                    if (!carvable) {
                        continue;
                    }
                    // h lies one below the carved tile, so h 9 puts lava at y 10 and h 10 opens y
                    // 11.
                    if (h < kLavaLevel) {
                        set(h + 1, kStillLava);
                        chunk.queueLightUpdate(TilePos(cx16 + i, h + 1, cz16 + k));
                        continue;
                    }
                    // Loose sand would fall into the hole. When three tiles of it lie above, the
                    // lowest becomes sandstone before the hole is opened.
                    if (h < 125 && tile(h + 2) == kSand && tile(h + 3) == kSand && tile(h + 4) == kSand) {
                        set(h + 2, kSandstone);
                    }
                    set(h + 1, 0);
                    // Hands the grass down to dirt bared by the cut. This relies on h running
                    // downwards: the next step may carve the new grass and pass it on again.
                    if (grass && tile(h) == kDirt) {
                        set(h, kGrass);
                    }
                }
            }
        }
    }
};

} // namespace

void LargeCaveFeature::addFeature(LevelChunk& chunk, BiomeSource&, Random& random, int32_t x, int32_t z) {
    // Nested draws favour few caves: an inner 20 bounds the middle draw to 0 to 20, and a middle 8
    // bounds the count to 0 to 8. A visit left with 0 stores no tunnel, which lets LargeFeature
    // remember its seed.
    uint32_t caves = random.nextInt(random.nextInt(random.nextInt(40) + 1) + 1);
    if (random.nextInt(15) != 0) {
        caves = 0;
    }
    for (uint32_t cave = 0; cave < caves; ++cave) {
        const int32_t sz = static_cast<int32_t>(static_cast<uint32_t>(z) * 16u + random.nextInt(16));
        // The drawn bound puts more caves low down; the highest possible start is y 126.
        const int32_t sy = static_cast<int32_t>(random.nextInt(random.nextInt(120) + 8));
        const int32_t sx = static_cast<int32_t>(static_cast<uint32_t>(x) * 16u + random.nextInt(16));
        const float px = static_cast<float>(sx);
        const float py = static_cast<float>(sy);
        const float pz = static_cast<float>(sz);
        uint32_t tunnels = 1;
        if (random.nextInt(4) == 0) {
            addRoom(random, chunk, px, py, pz);
            tunnels = random.nextInt(4) + 1;
        }
        for (uint32_t t = 0; t < tunnels; ++t) {
            const float yaw = random.nextFloat() * CaveTunnel::kPi * 2.0f;
            const float pitch = (random.nextFloat() - 0.5f) * 2.0f * 0.125f;
            // c is drawn in its own statement because C++ leaves the order of two draws within one
            // expression open. The thickness lies between 0 and 3.
            const float c = random.nextFloat();
            const float thickness = random.nextFloat() + c * 2.0f;
            addTunnel(random, chunk, px, py, pz, thickness, yaw, pitch, 0, 0, 1.0f);
        }
    }
}

void LargeCaveFeature::apply(ChunkSource& source, LevelChunk& chunk, BiomeSource& biomes, Random& random) {
    // Clearing drops the tunnels of the previous chunk. The flag must be up throughout the visits,
    // as _startsAdded reports a count only then.
    pending.clear();
    pending.gathering = true;
    LargeFeature::apply(source, chunk, biomes, random);
    pending.gathering = false;
    pending.walkAll<OverworldRules>(chunk, radius);
}

void LargeCaveFeature::addRoom(Random& random, LevelChunk& chunk, float x, float y, float z) {
    // A room is a tunnel of one step with a thickness from 1 to 7, and its yScale is half that of
    // the tunnels.
    const float thickness = 1.0f + random.nextFloat() * 6.0f;
    addTunnel(random, chunk, x, y, z, thickness, 0.0f, 0.0f, -1, -1, 0.5f);
}

void LargeCaveFeature::addTunnel(Random& random, LevelChunk& chunk, float x, float y, float z,
                                 float thickness, float yaw, float pitch, int32_t step, int32_t count,
                                 float yScale) {
    if (pending.gathering) {
        pending.add(random, x, y, z, thickness, yaw, pitch, step, count, yScale);
        return;
    }
    CaveTunnel::walk<OverworldRules>(random, chunk, x, y, z, thickness, yaw, pitch, step, count, yScale,
                                     radius);
}
