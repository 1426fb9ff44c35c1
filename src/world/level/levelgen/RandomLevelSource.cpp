/*
 * Builds overworld chunks in two stages that share per-thread buffers. loadChunk seeds the
 * thread's generator from the chunk position, then runs biomes, density, surfaces and caves in
 * that order, each step working on the tiles the one before left. Density passes from the biome
 * area through getHeights into ThreadData::heights, which DensityFill turns into tiles.
 * postProcess runs later on a view of neighbouring chunks, holding a lock throughout, and reseeds
 * the generator at fixed points so that one step's draws don't shift the next one's. Ticks raised
 * while decorating collect in a local queue, which is run before the light is updated.
 */
#include "world/level/levelgen/RandomLevelSource.h"

#include "Core/Math/Mth.h"
#include "Core/Timing/Timing.h"
#include "world/level/GeneratorType.h"
#include "world/level/Level.h"
#include "world/level/SnowAccumulation.h"
#include "world/level/TileSource.h"
#include "world/level/TileTickingQueue.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/ChunkPostProcessLocks.h"
#include "world/level/chunk/ChunkViewSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/levelgen/feature/LakeFeature.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr TileID kStone = 1;
constexpr TileID kFlowingWater = 8;
constexpr TileID kStillWater = 9;
constexpr TileID kStillLava = 11;
constexpr TileID kIce = 79;
constexpr int32_t kSeaLevel = 63;

uint32_t _millisecondsSinceStart() {
    return static_cast<uint32_t>(Mth::truncToInt(Timing::getTimeS() * 1000.0));
}

} // namespace

// The clock seed matters only until the first setSeed. loadChunk reseeds before it draws, so only
// a thread that starts with postProcess rolls its lakes from the clock.
RandomLevelSource::ThreadData::ThreadData(uint32_t seed, int32_t generatorType)
    : random(_millisecondsSinceStart()), biomeSource(seed, generatorType) {}

// Members are built in the header's declaration order, whatever the order written here. Moving a
// noise there changes what every later noise draws from noiseRandom, and with it the terrain;
// villages must also stay declared before strongholds, which is constructed from it.
RandomLevelSource::RandomLevelSource(Level& level, Dimension& dimension, uint32_t seed, bool limited)
    : ChunkSource(&level, &dimension), seed(seed), limited(limited), noiseRandom(seed),
      limitNoiseA(noiseRandom, 16), limitNoiseB(noiseRandom, 16), mainNoise(noiseRandom, 8),
      surfaceNoise(noiseRandom, 4), scaleNoise(noiseRandom, 10), depthNoise(noiseRandom, 16),
      forestNoise(noiseRandom, 8), strongholds(villages), threads([seed, limited] {
          // The factory runs later, on whichever thread first asks for its data, so it captures
          // seed and limited by value.
          const auto type = limited ? GeneratorType::Limited : GeneratorType::Infinite;
          return std::make_unique<ThreadData>(seed, static_cast<int32_t>(type));
      }) {
    for (int32_t i = -2; i <= 2; ++i) {
        for (int32_t j = -2; j <= 2; ++j) {
            // The 0.2 keeps the middle entry finite: it is 10 / sqrt(0.2), about 22.4, against 9.1
            // beside it and 6.7 at the diagonal.
            const float d = static_cast<float>(i * i + j * j) + 0.2f;
            kernel[static_cast<size_t>((j + 2) * 5 + i + 2)] = 10.0f / std::sqrt(d);
        }
    }
}

RandomLevelSource::~RandomLevelSource() = default;

LevelChunk* RandomLevelSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    return _newRootChunk(pos, mode);
}

void RandomLevelSource::loadChunk(LevelChunk& chunk) {
    ThreadData& td = threadData();
    const int32_t cx = chunk.position.x;
    const int32_t cz = chunk.position.z;
    // Unsigned arithmetic lets the products wrap for negative or distant chunks: chunk (-1, 0)
    // gives 3953094584, while the same overflow in signed integers would be undefined.
    td.random.setSeed(static_cast<uint32_t>(cx) * 341872712u + static_cast<uint32_t>(cz) * 132899541u);
    td.biomeSource.fillChunkBiomes(chunk, chunk.min.x, chunk.min.z);
    prepareHeights(td, chunk);
    buildSurfaces(td, chunk);
    if (!limited) {
        td.caves.apply(*this, chunk, td.biomeSource, td.random);
    }
    // The steps above change tiles after the density fill, so heights are counted only now.
    // _wakeBorderWater later relies on them as the top of its scan.
    chunk.recalcHeightmap();
    chunk.generatorSource = this;
    chunk.setAllAges(LevelChunk::kAgeSaveNow);
    // The state moves on last, once tiles, heightmap, source and ages are all in place.
    chunk.tryChangeState(ChunkState::Loading, ChunkState::Generated);
}

// Reads td.biomes, so prepareHeights must have filled that area for the same chunk first.
void RandomLevelSource::getHeights(ThreadData& td, int32_t cx, int32_t cz) {
    // Coordinates count samples, not tiles. Chunk 3 covers samples 12 to 16 and chunk 4 covers 16
    // to 20; the shared edge sample makes their terrain meet.
    const float x = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(cx) * 4u));
    const float z = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(cz) * 4u));
    depthNoise.getRegion(td.depthRegion.data(), x, 10.0f, z, kGridSide, 1, kGridSide, 200.0f, 1.0f, 200.0f);
    mainNoise.getRegion(td.mainRegion.data(), x, 0.0f, z, kGridSide, kGridHeight, kGridSide, 8.55515f,
                        4.277575f, 8.55515f);
    limitNoiseA.getRegion(td.limitRegionA.data(), x, 0.0f, z, kGridSide, kGridHeight, kGridSide, 684.412f,
                          855.515f, 684.412f);
    limitNoiseB.getRegion(td.limitRegionB.data(), x, 0.0f, z, kGridSide, kGridHeight, kGridSide, 684.412f,
                          684.412f, 684.412f);
    for (int32_t a = 0; a < kGridSide; ++a) {
        for (int32_t b = 0; b < kGridSide; ++b) {
            // The biome area has z as its row and starts two cells before the chunk, so sample (0,
            // 0) is entry 22. The 3 x 3 around it stays inside the area for every sample.
            const Biome& centre = *td.biomes[static_cast<size_t>((b + 2) * 10 + a + 2)];
            float sumScale = 0.0f;
            float sumDepth = 0.0f;
            float sumWeight = 0.0f;
            for (int32_t i = 0; i < 3; ++i) {
                for (int32_t j = 0; j < 3; ++j) {
                    const Biome& neighbour = *td.biomes[static_cast<size_t>((b + 1 + j) * 10 + a + 1 + i)];
                    // Dividing by depth + 2 gives low biomes more say, and a neighbour higher than
                    // the centre is halved again below, so low ground pulls hills down more than
                    // hills lift it. A biome depth must stay above -2 to keep the weights positive
                    // and their sum usable as a divisor.
                    float weight =
                        kernel[static_cast<size_t>((j + 1) * 5 + i + 1)] / (neighbour.depth + 2.0f);
                    if (neighbour.depth > centre.depth) {
                        weight *= 0.5f;
                    }
                    sumScale += weight * neighbour.scale;
                    sumDepth += weight * neighbour.depth;
                    sumWeight += weight;
                }
            }
            const float inverseWeight = 1.0f / sumWeight;
            const float avgScale = sumScale * inverseWeight;
            const float avgDepth = sumDepth * inverseWeight;
            const float depthBlend = (avgDepth * 4.0f - 1.0f) * 0.125f;
            const float scaleBlend = avgScale * 0.9f + 0.1f;

            // Folds the noise into a small shift of the ground level. A raw -8000 becomes -1, then
            // 0.3, then -1.1, and ends near -0.196. The result lies between about -0.357 and 0.125
            // before the last scaling, which moves base by roughly 2.4 tiles down to 0.85 up.
            float d = td.depthRegion[static_cast<size_t>(a * kGridSide + b)] * 0.000125f;
            if (d < 0.0f) {
                d = d * -0.3f;
            }
            d = d * 3.0f - 2.0f;
            if (d < 0.0f) {
                d = d * 0.5f;
                if (d < -1.0f) {
                    d = -1.0f;
                }
                d = d * 0.71428573f * 0.5f;
            } else {
                d = std::min(d, 1.0f) * 0.125f;
            }
            d = d * 0.2f;
            // The sample level where the height offset is zero. With d at 0 and an average depth
            // of 0.1, depthBlend is -0.075 and base about 8.18, near tile 65 at 8 tiles a sample.
            const float base = (d + depthBlend) * 8.5f * 0.125f * 4.0f + 8.5f;
            const float inverseScale = 1.0f / scaleBlend;

            const size_t column = static_cast<size_t>((a * kGridSide + b) * kGridHeight);
            for (int32_t y = 0; y < kGridHeight; ++y) {
                const size_t i = column + static_cast<size_t>(y);
                // The constants come to 12 per sample, divided by the blended scale, so a small
                // scale gives flatter land. At a scale of 0.37, one sample above base takes off
                // about 32; one below adds about 130, because negative offsets are quadrupled.
                float offset = (static_cast<float>(y) - base) * 12.0f * 128.0f * 0.0078125f * inverseScale;
                if (offset < 0.0f) {
                    offset *= 4.0f;
                }
                const float lo = td.limitRegionA[i] * 0.00390625f;
                const float hi = td.limitRegionB[i] * 0.001953125f;
                // The main noise picks between the two limits: -10 or less gives lo, 10 or more
                // gives hi, and 0 gives their midpoint.
                const float t = (td.mainRegion[i] * 0.1f + 1.0f) * 0.5f;
                float value = t < 0.0f ? lo : (t > 1.0f ? hi : (hi - lo) * t + lo);
                value = value - offset;
                // The top three samples fade to -10 by thirds, at y 14, 15 and 16, so the highest
                // one ignores the noise altogether.
                if (y > 13) {
                    const float s = static_cast<float>(y - 13) * 0.33333334f;
                    value = value * (1.0f - s) - s * 10.0f;
                }
                td.heights[i] = value;
            }
        }
    }
}

void RandomLevelSource::prepareHeights(ThreadData& td, LevelChunk& chunk) {
    const int32_t cx = chunk.position.x;
    const int32_t cz = chunk.position.z;
    // Starts two quarter cells before the chunk, the margin getHeights needs for its neighbours.
    // Chunk 0 wraps to -2 through the unsigned subtraction.
    td.biomeSource.fillRawBiomes(td.biomes, static_cast<int32_t>(static_cast<uint32_t>(cx) * 4u - 2u),
                                 static_cast<int32_t>(static_cast<uint32_t>(cz) * 4u - 2u));
    getHeights(td, cx, cz);
    DensityFill{kStone, kStillWater, kSeaLevel, true}.fill(td.heights.data(), chunk.tiles.data());
}

void RandomLevelSource::buildSurfaces(ThreadData& td, LevelChunk& chunk) {
    surfaceNoise.getRegion(td.surfaceNoise.data(), static_cast<float>(chunk.min.x),
                           static_cast<float>(chunk.min.z));
    for (int32_t x = 0; x < kChunkWidth; ++x) {
        for (int32_t z = 0; z < kChunkWidth; ++z) {
            const Biome& biome = chunk.getBiome(x, z);
            // Every column shares one generator, so the loop order, z within x, decides which
            // numbers a column gets. The noise index follows the same order.
            biome.buildSurfaceAt(td.random, chunk, TilePos(chunk.min.x + x, chunk.min.y, chunk.min.z + z),
                                 td.surfaceNoise[static_cast<size_t>(x * 16 + z)]);
        }
    }
}

bool RandomLevelSource::postProcess(ChunkViewSource& neighbourhood) {
    const ChunkPos pos(neighbourhood.grid.bounds.min.x + 1, neighbourhood.grid.bounds.min.z + 1);
    ChunkPostProcessLocks& locks = ChunkPostProcessLocks::instance();
    // From here each return must release the handle first, including the one for a missing chunk,
    // which reports true because there is nothing to decorate.
    const ChunkPos handle = locks.tryLock(pos);
    if (handle == ChunkPos::INVALID) {
        return false;
    }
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
    // One column's biome speaks for the whole chunk: it rules on the lakes and later does the
    // decorating.
    const Biome& biome = source.getBiome(TilePos(xo + 15, 0, zo + 15));
    Random& g = td.random;

    // Lakes: g goes on from the thread's previous step.
    const bool desert = biome.id == BiomeId::kDesert || biome.id == BiomeId::kDesertHills;
    // A desert skips this draw and goes straight to the lava roll. Elsewhere a water lake is tried
    // one time in four, and lava gets its one in eight only when that fails, or 3 in 32 overall.
    if (!desert && (g._genRandInt32() & 3u) == 0) {
        const int32_t x = static_cast<int32_t>(g._genRandInt32() % 9u) + 3;
        const int32_t y = static_cast<int32_t>(g._genRandInt32() & 127u);
        const int32_t z = static_cast<int32_t>(g._genRandInt32() % 9u) + 3;
        if (y >= 60 || !limited) {
            LakeFeature(kStillWater).place(source, xo + x, y, zo + z, g);
        }
    } else if (!limited && (g._genRandInt32() & 7u) == 0) {
        const int32_t x = static_cast<int32_t>(g._genRandInt32() % 9u) + 3;
        // Drawing y below a drawn range of 8 to 127 favours low heights. Nothing is placed under
        // 60, heights 60 to 63 always pass, and from 64 up an extra draw keeps one in ten.
        const uint32_t range = g._genRandInt32() % 120u + 8u;
        const int32_t y = static_cast<int32_t>(g._genRandInt32() % range);
        const int32_t z = static_cast<int32_t>(g._genRandInt32() % 9u) + 3;
        if (y >= 60 && (y < 64 || g._genRandInt32() % 10u == 0)) {
            LakeFeature(kStillLava).place(source, xo + x, y, zo + z, g);
        }
    }

    villages.apply(*this, *chunk, td.biomeSource, g);
    if (!limited) {
        mineshafts.apply(*this, *chunk, td.biomeSource, g);
        strongholds.apply(*this, *chunk, td.biomeSource, g);
    }

    const uint32_t levelSeed = level->getSeed();
    uint32_t t = 0;
    uint32_t u = 0;
    LargeFeature::factorsFor(g, levelSeed, t, u);
    const uint32_t chunkSeed = LargeFeature::visitSeed(levelSeed, t, u, pos.x, pos.z);
    // Ends the dependence on what the lake and apply steps drew. chunkSeed is kept because the
    // biome's decoration and the snow start from it again.
    g.setSeed(chunkSeed);
    const bool villagePlaced = villages.postProcess(source, g, pos.x, pos.z);
    if (!limited) {
        mineshafts.postProcess(source, g, pos.x, pos.z);
        strongholds.postProcess(source, g, pos.x, pos.z);
        for (int32_t i = 0; i < 8; ++i) {
            // The offset of 8 spreads attempts over tiles 8 to 23, across into the neighbouring
            // chunks, which is why those must be there.
            const int32_t x = xo + 8 + static_cast<int32_t>(g._genRandInt32() & 15u);
            const int32_t y = static_cast<int32_t>(g._genRandInt32() & 127u);
            const int32_t z = zo + 8 + static_cast<int32_t>(g._genRandInt32() & 15u);
            monsterRooms.place(source, x, y, z, g);
        }
    }

    // Runs after lakes and structures so that their water can freeze too. The tile tested is the
    // one just below the rain height.
    for (int32_t x = 0; x < kChunkWidth; ++x) {
        for (int32_t z = 0; z < kChunkWidth; ++z) {
            const TilePos top = source.getTopRainTilePos(TilePos(xo + x, 0, zo + z));
            const TilePos below(top.x, top.y - 1, top.z);
            if (source.shouldFreeze(below)) {
                source.setTileAndData(below.x, below.y, below.z, FullTile(kIce, 0), 2);
            }
        }
    }

    // Starting over makes the decoration independent of how many numbers the structures and
    // monster rooms used.
    g.setSeed(chunkSeed);
    biome.decorate(source, g, chunk->min, limited, FLT_MAX);
    _wakeBorderWater(*chunk, source, queue);
    if (dimension->id == 0 && chunk->needsBiomeStateUpdate()) {
        _relaySnow(*chunk, source, chunkSeed);
    }
    // Ticks run before lighting, so the light is worked out from the tiles as the woken water
    // leaves them.
    queue.tickAllPendingTicks(source);
    chunk->updateLighting(source);

    if (villagePlaced) {
        for (LevelChunk* cell : neighbourhood.grid.cells) {
            if (cell != nullptr) {
                cell->setAllAges(LevelChunk::kAgeSaveNow);
            }
        }
    } else {
        chunk->setAllAges(LevelChunk::kAgeClean);
    }
    // Released only after the neighbours' ages are written, since the lock covers those chunks
    // too.
    locks.release(handle);
    return true;
}

void RandomLevelSource::postProcessMobsAt(TileSource& region, int32_t x, int32_t z, Random& random) {
    villages.postProcessMobsAt(region, x, z, random);
}

void RandomLevelSource::_wakeBorderWater(LevelChunk& chunk, TileSource& source, TileTickingQueue& queue) {
    const auto wake = [&](int32_t x, int32_t z) {
        const int32_t height = chunk.heightMap[static_cast<size_t>(LevelChunk::columnIndex(x, z))];
        const int32_t base = LevelChunk::tileIndex(x, 0, z);
        bool inWater = false;
        for (int32_t y = 0; y <= height && y < kChunkHeight; ++y) {
            // Read before the tile is replaced, so the run is still remembered once its lowest
            // tile is flowing. Still water from y 50 to 62 wakes at 50 alone, and a second pool
            // higher up the column wakes separately.
            const bool still = chunk.tiles[static_cast<size_t>(base + y)] == kStillWater;
            if (still && !inWater) {
                const TilePos pos(chunk.min.x + x, y, chunk.min.z + z);
                source.setTileAndData(pos.x, pos.y, pos.z, FullTile(kFlowingWater, 0), 0);
                queue.add(source, pos, kFlowingWater, 1);
            }
            inWater = still;
        }
    };
    for (int32_t z = 0; z < kChunkWidth; ++z) {
        wake(0, z);
    }
    // Leaves out x 0 and 15, whose columns the other two loops cover, so each of the 60 border
    // columns is scanned once.
    for (int32_t x = 1; x < kChunkWidth - 1; ++x) {
        wake(x, 0);
        wake(x, kChunkWidth - 1);
    }
    for (int32_t z = 0; z < kChunkWidth; ++z) {
        wake(kChunkWidth - 1, z);
    }
}

void RandomLevelSource::_relaySnow(LevelChunk& chunk, TileSource& source, uint32_t chunkSeed) {
    // Decoration has changed tiles since loadChunk, so the heights are counted again before snow
    // is laid.
    chunk.recalcHeightmap();
    // Not the level's generator: the level thread draws from it meanwhile.
    Random snow(chunkSeed);
    dimension->snowAccumulation->coverChunk(chunk, source, chunk.position, snow);
    // Records the snow levels just applied; an id without a biome keeps its old value.
    for (auto& [id, snowLevel] : chunk.biomeStates) {
        if (const Biome* biome = Biome::getBiome(id)) {
            snowLevel = static_cast<uint8_t>(biome->getSnowLevel());
        }
    }
    LevelChunk::markDirty(chunk.biomeStatesAge);
}
