/*
 * Builds nether chunks in two passes. loadChunk fills a chunk by itself: noise densities become
 * tiles in prepareHeights, buildSurfaces lays bedrock and shores over the netherrack, and the
 * caves are cut after that. postProcess later decorates across chunk borders under a lock, with
 * fortress pieces, springs, fire, glowstone, mushrooms and quartz drawn from one random stream.
 * The noises are shared and set up in the constructor, while buffers and generators live in
 * ThreadData, one per thread. Results hang on the order of draws, so adding or moving one changes
 * what follows it in its stream.
 */
#include "world/level/levelgen/HellRandomLevelSource.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "Core/Timing/Timing.h"
#include "world/level/BiomeColors.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/TileTickingQueue.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/ChunkPostProcessLocks.h"
#include "world/level/chunk/ChunkViewSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/LargeFeature.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <mutex>

namespace {

constexpr TileID kBedrock = 7;
constexpr TileID kFlowingLava = 10;
constexpr TileID kGravel = 13;
constexpr TileID kBrownMushroom = 39;
constexpr TileID kRedMushroom = 40;
constexpr TileID kNetherrack = 87;
constexpr TileID kSoulSand = 88;
constexpr TileID kNetherBrick = 112;
constexpr TileID kQuartzOre = 153;
constexpr int32_t kLavaLevel = 32;

// An id with no registered tile counts as air, so the null entry is tested before its material is
// read.
bool _isAir(TileID id) {
    const Tile* tile = Tile::tiles[id];
    return tile == nullptr || tile->material == Material::air;
}

int32_t _nextInt(Random& random, int32_t n) {
    return static_cast<int32_t>(random.nextInt(static_cast<uint32_t>(n)));
}

} // namespace

// The clock only gives random a starting state. loadChunk reseeds it from the chunk position
// before the first draw, so the terrain depends neither on the time nor on the thread.
HellRandomLevelSource::ThreadData::ThreadData(uint32_t seed)
    : random(static_cast<uint32_t>(Mth::truncToInt(Timing::getTimeS() * 1000.0))),
      biomeSource(seed, BiomeId::kHell) {}

// The noises draw from noiseRandom in the order the members are declared in the class, whatever
// the order of this list. Moving one of them, or dropping one that is never sampled but stands
// before another, hands different draws to those after it. The lambda copies seed because it
// outlives the parameter.
HellRandomLevelSource::HellRandomLevelSource(Level& level, Dimension& dimension, uint32_t seed)
    : ChunkSource(&level, &dimension), seed(seed), noiseRandom(seed), limitNoiseA(noiseRandom, 16),
      limitNoiseB(noiseRandom, 16), mainNoise(noiseRandom, 8), surfaceNoise(noiseRandom, 4),
      depthNoise(noiseRandom, 4), scaleNoise(noiseRandom, 10), extraNoise(noiseRandom, 16),
      openSpring(kFlowingLava, false), brownMushroom(FullTile(kBrownMushroom, 0)),
      redMushroom(FullTile(kRedMushroom, 0)), quartz(FullTile(kQuartzOre, 0), 14),
      closedSpring(kFlowingLava, true), threads([seed] { return std::make_unique<ThreadData>(seed); }) {}

HellRandomLevelSource::~HellRandomLevelSource() = default;

LevelChunk* HellRandomLevelSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    return _newRootChunk(pos, mode);
}

void HellRandomLevelSource::loadChunk(LevelChunk& chunk) {
    ThreadData& td = threadData();
    const int32_t cx = chunk.position.x;
    const int32_t cz = chunk.position.z;
    // Both products wrap in 32 bits. The level seed is not part of this value; it reaches the
    // terrain through the noises and the biome source.
    td.random.setSeed(static_cast<uint32_t>(cx) * static_cast<uint32_t>(-1724254968) -
                      static_cast<uint32_t>(cz) * 245998635u);
    td.biomeSource.fillChunkBiomes(chunk, chunk.min.x, chunk.min.z);
    prepareHeights(td, chunk);
    buildSurfaces(td, chunk);
    // Caves come after the surfaces, so soul sand, gravel and bedrock are already in place and
    // resist the carving. The call reseeds td.random from the biome source's seed, so the surface
    // draws have no effect on it.
    td.caves.apply(*this, chunk, td.biomeSource, td.random);
    chunk.recalcHeightmap();
    chunk.generatorSource = this;
    chunk.setAllAges(LevelChunk::kAgeSaveNow);
    chunk.tryChangeState(ChunkState::Loading, ChunkState::Generated);
}

void HellRandomLevelSource::getHeights(ThreadData& td, int32_t cx, int32_t cz) {
    const float x = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(cx) * 4u));
    const float z = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(cz) * 4u));
    mainNoise.getRegion(td.mainRegion.data(), x, 0.0f, z, kGridSide, kGridHeight, kGridSide, 8.55515f,
                        34.220596f, 8.55515f);
    limitNoiseA.getRegion(td.limitRegionA.data(), x, 0.0f, z, kGridSide, kGridHeight, kGridSide, 684.412f,
                          2053.2358f, 684.412f);
    limitNoiseB.getRegion(td.limitRegionB.data(), x, 0.0f, z, kGridSide, kGridHeight, kGridSide, 684.412f,
                          2053.2358f, 684.412f);
    std::array<float, kGridHeight> profile{};
    const SineTable& table = SineTable::instance();
    for (int32_t y = 0; y < kGridHeight; ++y) {
        // 10430.378 is 65536 / (2 * pi), which turns radians into table units, and 16384 is a
        // quarter turn, which makes the sine a cosine. The wave has three periods in 17 layers and
        // swings between -2 and 2.
        const float units = static_cast<float>(y) * 3.1415927f * 6.0f * 0.05882353f * 10430.378f + 16384.0f;
        profile[static_cast<size_t>(y)] = table[Mth::truncToInt(units)] * 2.0f;
        // edge is the distance to the nearer end, 0 at y 0 and y 16. The profile drops by 640 at
        // edge 0, 270 at 1, 80 at 2 and 10 at 3; as it is subtracted below, the density rises by
        // as much.
        const int32_t edge = y > 8 ? 16 - y : y;
        if (edge < 4) {
            const float t = static_cast<float>(4 - edge);
            profile[static_cast<size_t>(y)] = profile[static_cast<size_t>(y)] - t * t * t * 10.0f;
        }
    }
    for (size_t i = 0; i < static_cast<size_t>(kGridSize); ++i) {
        const int32_t y = static_cast<int32_t>(i % kGridHeight);
        const float lo = td.limitRegionA[i] * 0.001953125f;
        const float hi = td.limitRegionB[i] * 0.001953125f;
        // The main noise chooses between the two limits: below -10 gives lo, above 10 gives hi,
        // and 0 gives t 0.5, halfway between them.
        const float t = (td.mainRegion[i] * 0.1f + 1.0f) * 0.5f;
        float value = t < 0.0f ? lo : (t > 1.0f ? hi : (hi - lo) * t + lo);
        value = value - profile[static_cast<size_t>(y)];
        // The top layers fade towards -10: y 14 keeps two thirds of its value, y 15 one third and
        // y 16 practically nothing, which cancels the rise the profile gave there.
        if (y > 13) {
            const float s = static_cast<float>(y - 13) * 0.33333334f;
            value = (1.0f - s) * value - s * 10.0f;
        }
        td.heights[i] = value;
    }
}

void HellRandomLevelSource::prepareHeights(ThreadData& td, LevelChunk& chunk) {
    getHeights(td, chunk.position.x, chunk.position.z);
    DensityFill{kNetherrack, kFlowingLava, kLavaLevel, false}.fill(td.heights.data(), chunk.tiles.data());
}

void HellRandomLevelSource::buildSurfaces(ThreadData& td, LevelChunk& chunk) {
    const float x = static_cast<float>(chunk.min.x) * 16.0f;
    const float z = static_cast<float>(chunk.min.z) * 16.0f;
    // Soul sand and gravel read different slices of the same noise: the first passes z as the
    // second coordinate, the other holds that coordinate at 109.
    surfaceNoise.getRegion(td.soulSand.data(), x, z, 0.0f, 16, 16, 1, 0.03125f, 0.03125f, 1.0f);
    surfaceNoise.getRegion(td.gravel.data(), x, 109.0f, z, 16, 1, 16, 0.03125f, 1.0f, 0.03125f);
    depthNoise.getRegion(td.depth.data(), x, z, 0.0f, 16, 16, 1, 0.0625f, 0.0625f, 0.0625f);
    Random& g = td.random;
    for (int32_t cz = 0; cz < kChunkWidth; ++cz) {
        for (int32_t cx = 0; cx < kChunkWidth; ++cx) {
            const size_t at = static_cast<size_t>(cx * 16 + cz);
            // The draw blurs the edge of a patch: noise above 0 always passes, noise of -0.2 or
            // less never does, and -0.1 passes when the draw is above 0.5.
            const bool soulSand = g.nextFloat() * 0.2f + td.soulSand[at] > 0.0f;
            const bool gravel = g.nextFloat() * 0.2f + td.gravel[at] > 0.0f;
            const int32_t depth =
                Mth::truncToInt(g.nextFloat() * 0.25f + (td.depth[at] * 0.33333334f + 3.0f));
            int32_t run = -1;
            TileID top = kNetherrack;
            TileID filler = kNetherrack;
            const int32_t base = LevelChunk::tileIndex(cx, 0, cz);
            for (int32_t y = kChunkHeight - 1; y >= 0; --y) {
                TileID& tile = chunk.tiles[static_cast<size_t>(base + y)];
                // a is 0 to 4, so the topmost tile is always bedrock and the one two below it
                // three times in five. A tile settled here skips the draw of b, which is part of
                // the stream's order.
                const int32_t a = _nextInt(g, 5);
                if (y >= kChunkHeight - 1 - a) {
                    tile = kBedrock;
                    continue;
                }
                const int32_t b = _nextInt(g, 5);
                if (y <= b) {
                    tile = kBedrock;
                    continue;
                }
                if (_isAir(tile)) {
                    run = -1;
                    continue;
                }
                // Lava leaves run as it is, so the netherrack bed of a lava sea lying under air
                // still starts a new layer.
                if (tile != kNetherrack) {
                    continue;
                }
                // top and filler outlive a layer: with a positive depth, a floor below y 60 takes
                // what the column used last. Soul sand is tested after gravel and wins when both
                // hold.
                if (run == -1) {
                    if (depth <= 0) {
                        top = 0;
                        filler = kNetherrack;
                    } else if (y >= 60 && y <= 65) {
                        top = kNetherrack;
                        filler = kNetherrack;
                        if (gravel) {
                            top = kGravel;
                        }
                        if (soulSand) {
                            top = kSoulSand;
                            filler = kSoulSand;
                        }
                    }
                    // With depth 0 the top is air, which removes the floor tile at y 64 and above.
                    // At y 63 flowing lava takes its place, and further down the filler is used.
                    if (y < 64 && _isAir(top)) {
                        top = kFlowingLava;
                    }
                    // The first tile is not counted: depth 3 lays it and three filler tiles.
                    // Gravel sets only the top, so it shows on floors at y 63 to 65.
                    run = depth;
                    tile = y >= 63 ? top : filler;
                } else if (run > 0) {
                    --run;
                    tile = filler;
                }
            }
        }
    }
}

bool HellRandomLevelSource::postProcess(ChunkViewSource& neighbourhood) {
    const ChunkPos pos(neighbourhood.grid.bounds.min.x + 1, neighbourhood.grid.bounds.min.z + 1);
    ChunkPostProcessLocks& locks = ChunkPostProcessLocks::instance();
    const ChunkPos handle = locks.tryLock(pos);
    if (handle == ChunkPos::INVALID) {
        return false;
    }
    // From here on each way out has to release the lock. A missing centre chunk returns true, as
    // false is kept for a lock that is taken.
    LevelChunk* chunk = neighbourhood.getExistingChunk(pos);
    if (chunk == nullptr) {
        locks.release(handle);
        return true;
    }
    ThreadData& td = threadData();
    TileSource source(*level, *dimension, neighbourhood, false, true);
    TileTickingQueue queue;
    source.tickQueueOverride = &queue;
    const int32_t xo = chunk->min.x;
    const int32_t zo = chunk->min.z;
    Random& g = td.random;

    fortresses.apply(*this, *chunk, td.biomeSource, g);
    const uint32_t levelSeed = level->getSeed();
    uint32_t t = 0;
    uint32_t u = 0;
    // Seeds g by the formula LargeFeature::apply uses for a visit of this chunk. The fortress and
    // then the decorations draw on from there, so they do not depend on what the thread did
    // before.
    LargeFeature::factorsFor(g, levelSeed, t, u);
    g.setSeed(LargeFeature::visitSeed(levelSeed, t, u, pos.x, pos.z));
    fortresses.postProcess(source, g, pos.x, pos.z);

    // Separate statements fix the order of the three draws. xBase shifts z as well as x: 8 gives
    // offsets 8 to 23 from the chunk's corner, which reach into the next chunks. yMod 120 with
    // yBase 4 gives y 4 to 123.
    const auto place = [&](const Feature& feature, int32_t xBase, int32_t yMod, int32_t yBase,
                           bool tickLava) {
        const int32_t x = xo + xBase + _nextInt(g, 16);
        const int32_t y = _nextInt(g, yMod) + yBase;
        const int32_t z = zo + xBase + _nextInt(g, 16);
        feature.place(source, x, y, z, g);
        if (tickLava) {
            queue.add(source, TilePos(x, y, z), kFlowingLava, 0);
        }
    };
    for (int32_t i = 0; i < 8; ++i) {
        place(openSpring, 8, 120, 4, true);
    }
    // Drawing the bound as well favours small counts: an inner 6 gives 0 to 6, hence 1 to 7 fires.
    // The glowstone count below lacks the final 1 and may be 0.
    const int32_t fires = _nextInt(g, _nextInt(g, 10) + 1) + 1;
    for (int32_t i = 0; i < fires; ++i) {
        place(fire, 8, 120, 4, false);
    }
    const int32_t clusters = _nextInt(g, _nextInt(g, 10) + 1);
    for (int32_t i = 0; i < clusters; ++i) {
        place(glowstone, 8, 120, 4, false);
    }
    for (int32_t i = 0; i < 10; ++i) {
        place(glowstoneDeep, 8, 128, 0, false);
    }
    // The value is dropped, but the draw moves the stream on; without it the mushrooms and the
    // ores after them would land elsewhere.
    g._genRandInt32();
    place(brownMushroom, 8, 128, 0, false);
    g._genRandInt32();
    place(redMushroom, 8, 128, 0, false);
    for (int32_t i = 0; i < 16; ++i) {
        place(quartz, 0, 108, 10, false);
    }
    for (int32_t i = 0; i < 16; ++i) {
        place(closedSpring, 0, 108, 10, true);
    }

    BiomeColors::updateGrassColors(chunk->min, chunk->min + TilePos(16, 16, 16), source, g);
    // Runs the lava ticks queued by place within this pass and ahead of the lighting, which has to
    // see the tiles they change. The queue is local, so ticks left in it would be lost.
    queue.tickAllPendingTicks(source);
    chunk->updateLighting(source);
    chunk->setAllAges(LevelChunk::kAgeClean);
    locks.release(handle);
    return true;
}

const std::vector<MobSpawnerData>& HellRandomLevelSource::getMobsAt(TileSource& region, MobCategory category,
                                                                    const TilePos& pos) {
    static const std::vector<MobSpawnerData> none;
    if ((category & kMobCategoryMonster) != kMobCategoryMonster) {
        return none;
    }
    // Held across both the lookup and the walk over cachedStructures.
    const std::lock_guard<std::mutex> lock(fortresses.mutex);
    if (fortresses.getStructureAt(pos.x, pos.y, pos.z) != nullptr) {
        return fortresses.fortressMobs;
    }
    // Invalid starts are passed over, and the first valid one decides, hit or miss. Its box is
    // tested in x and z only; the height is left to the nether brick under pos.
    for (const auto& [key, start] : fortresses.cachedStructures) {
        if (!start->isValid()) {
            continue;
        }
        const BoundingBox& box = start->boundingBox;
        if (pos.x >= box.x0 && pos.x <= box.x1 && pos.z >= box.z0 && pos.z <= box.z1 &&
            region.getTile(pos.x, pos.y - 1, pos.z) == kNetherBrick) {
            return fortresses.fortressMobs;
        }
        break;
    }
    return none;
}
