/*
 * Carves the nether's caves into one chunk. Visits from LargeFeature::apply reach addFeature,
 * whose tunnels and rooms are stored by addTunnel and walked together once the last visit is over.
 * NetherRules then decides which tiles open up and which ones stop a tunnel.
 */
#include "world/level/levelgen/LargeHellCaveFeature.h"

#include "Core/Math/SineTable.h"
#include "util/Random.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/CaveTunnel.h"

namespace {

constexpr TileID kGrass = 2;
constexpr TileID kDirt = 3;
constexpr TileID kFlowingLava = 10;
constexpr TileID kStillLava = 11;
constexpr TileID kNetherrack = 87;

// Sines come from the shared table and carve computes in double. Both shape the tunnels, so
// replacing either could move the walls of caves.
struct NetherRules {
    static float sin(float a) { return SineTable::instance().sin(a); }
    static float cos(float a) { return SineTable::instance().cos(a); }
    static bool isStopTile(TileID id) { return id == kFlowingLava || id == kStillLava; }

    static void carve(LevelChunk& chunk, const CaveTunnel::Box& box, int32_t cx16, int32_t cz16, float x,
                      float y, float z, float horiz, float vert) {
        const double inverseHoriz = 1.0 / static_cast<double>(horiz);
        const double inverseVert = 1.0 / static_cast<double>(vert);
        for (int32_t i = box.x0; i < box.x1; ++i) {
            const double dx = (static_cast<double>(cx16 + i) + 0.5 - static_cast<double>(x)) * inverseHoriz;
            for (int32_t k = box.z0; k < box.z1; ++k) {
                const double dz =
                    (static_cast<double>(cz16 + k) + 0.5 - static_cast<double>(z)) * inverseHoriz;
                if (!(dx * dx + dz * dz < 1.0)) {
                    continue;
                }
                const int32_t base = LevelChunk::tileIndex(i, 0, k);
                for (int32_t h = box.y1 - 1; h >= box.y0; --h) {
                    // Tiles more than 0.7 of vert below the centre stay, which flattens the floor.
                    // The tile opened is the one above the tested h: on the axis with y 50 and
                    // vert 2, h 49 gives -0.25 and opens y 50, while h 48 gives -0.75 and is
                    // skipped.
                    const double dy = (static_cast<double>(h) + 0.5 - static_cast<double>(y)) * inverseVert;
                    if (!(dy > -0.7 && dy * dy + dx * dx + dz * dz < 1.0)) {
                        continue;
                    }
                    const size_t index = static_cast<size_t>(base + h + 1);
                    const TileID id = chunk.tiles[index];
                    // Soul sand, gravel and bedrock are not listed, so the surfaces laid before
                    // the caves survive as ledges and shells. Opened tiles become air at any
                    // height; no lava is put in.
                    if (id == kNetherrack || id == kDirt || id == kGrass) {
                        chunk.tiles[index] = 0;
                        chunk.data.set(base + h + 1, 0);
                    }
                }
            }
        }
    }
};

} // namespace

void LargeHellCaveFeature::addFeature(LevelChunk& chunk, BiomeSource&, Random& random, int32_t x, int32_t z) {
    // The count is 0 to 9 and leans towards 0, as each draw bounds the next. It is drawn even when
    // the one in five test then discards it, so the test always uses the same place in the stream.
    uint32_t caves = random.nextInt(random.nextInt(random.nextInt(10) + 1) + 1);
    if (random.nextInt(5) != 0) {
        caves = 0;
    }
    for (uint32_t cave = 0; cave < caves; ++cave) {
        const int32_t sz = static_cast<int32_t>(static_cast<uint32_t>(z) * 16u + random.nextInt(16));
        // Starts are spread evenly over y 0 to 127. The order z, y, x belongs to the stream and
        // must stay.
        const int32_t sy = static_cast<int32_t>(random.nextInt(128));
        const int32_t sx = static_cast<int32_t>(static_cast<uint32_t>(x) * 16u + random.nextInt(16));
        const float px = static_cast<float>(sx);
        const float py = static_cast<float>(sy);
        const float pz = static_cast<float>(sz);
        uint32_t tunnels = 1;
        // One start in four gets a room, and then one to four tunnels leave from the same point
        // instead of one.
        if (random.nextInt(4) == 0) {
            addRoom(random, chunk, px, py, pz);
            tunnels = random.nextInt(4) + 1;
        }
        for (uint32_t t = 0; t < tunnels; ++t) {
            const float yaw = random.nextFloat() * CaveTunnel::kPi * 2.0f;
            const float pitch = (random.nextFloat() - 0.5f) * 2.0f * 0.125f;
            // Drawn apart from the next line to fix the order of the two draws. With c 0.75 and a
            // second draw of 0.5 the thickness is (0.5 + 1.5) * 2 = 4; it stays below 6.
            const float c = random.nextFloat();
            const float thickness = (random.nextFloat() + c * 2.0f) * 2.0f;
            addTunnel(random, chunk, px, py, pz, thickness, yaw, pitch, 0, 0, 0.5f);
        }
    }
}

void LargeHellCaveFeature::apply(ChunkSource& source, LevelChunk& chunk, BiomeSource& biomes,
                                 Random& random) {
    // The chunk's tiles stay untouched while the visits run, since addTunnel only stores.
    // gathering goes down before the walk, so a later direct call of addTunnel carves at once.
    pending.clear();
    pending.gathering = true;
    LargeFeature::apply(source, chunk, biomes, random);
    pending.gathering = false;
    pending.walkAll<NetherRules>(chunk, radius);
}

void LargeHellCaveFeature::addRoom(Random& random, LevelChunk& chunk, float x, float y, float z) {
    // This draw comes ahead of the tunnel count in addFeature, so a room shifts the draws of the
    // tunnels that follow it.
    const float thickness = 1.0f + random.nextFloat() * 6.0f;
    addTunnel(random, chunk, x, y, z, thickness, 0.0f, 0.0f, -1, -1, 0.5f);
}

void LargeHellCaveFeature::addTunnel(Random& random, LevelChunk& chunk, float x, float y, float z,
                                     float thickness, float yaw, float pitch, int32_t step, int32_t count,
                                     float yScale) {
    if (pending.gathering) {
        pending.add(random, x, y, z, thickness, yaw, pitch, step, count, yScale);
        return;
    }
    CaveTunnel::walk<NetherRules>(random, chunk, x, y, z, thickness, yaw, pitch, step, count, yScale, radius);
}
