#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/levelgen/layer/LayerWorkArea.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Biome;
class Layer;
class LevelChunk;

// Answers which biome lies where, from the two outputs of the layer stack:
// the per-column biomes of a new chunk, the coarse grid (one cell per 4 x 4
// columns) that terrain heights blend over, single columns, whether an area
// holds only allowed biomes, and the spawn point of a new world.
//
// Queries allocate nothing: they work in the source's own work area (and
// the layers' own grids), and the largest of them stay within it. The layers
// keep their random state in themselves, so a source serves one thread at a
// time; each terrain worker owns one.
class BiomeSource {
public:
    // The quarter-resolution cells of one fillRawBiomes: 10 x 10.
    static constexpr int32_t kRawSide = 10;

    // Builds the stack for the level's seed, read unsigned (-1 is
    // 4294967295), and generator type.
    BiomeSource(uint32_t seed, int32_t generatorType);
    virtual ~BiomeSource();
    BiomeSource(const BiomeSource&) = delete;
    BiomeSource& operator=(const BiomeSource&) = delete;

    // The biome of each of the chunk's columns, from its minimum column (x0,
    // z0).
    virtual void fillChunkBiomes(LevelChunk& chunk, int32_t x0, int32_t z0);
    // The biomes of the 10 x 10 quarter-resolution cells from cell (x, z),
    // row by row (z outer).
    virtual void fillRawBiomes(std::array<Biome*, 100>& out, int32_t x, int32_t z);
    // The spawn of a new world: the first area that findSpawnArea accepts at
    // x = 0, 40, 80 ... along z = 0.
    virtual TilePos findSpawnPosition();
    // Looks for a quarter-resolution cell from (x / 4, z / 4), rounded
    // towards zero, in a 10 x 10 sample whose own biome and four neighbours'
    // are spawn biomes; the first such cell (z outer) sets out to (x + 4j,
    // 128, z + 4i). Only cells whose neighbours lie inside the sample count.
    virtual bool findSpawnArea(LayerWorkArea& area, int32_t x, int32_t z, TilePos& out);
    // Forest, Plains, Taiga, TaigaHills, ForestHills, Jungle or JungleHills.
    virtual bool isSpawnBiome(int32_t id);
    // Whether every quarter-resolution cell touched by the square of columns
    // x - radius to x + radius (the same in z) holds a biome of `allowed`.
    // An empty square answers true, an empty list false. Any radius: large
    // squares are looked at piece by piece.
    virtual bool containsOnly(int32_t x, int32_t z, int32_t radius, const std::vector<int32_t>& allowed);
    // The biome of one column (y is ignored).
    virtual Biome* getBiome(const TilePos& pos);
    virtual Biome* getBiome(int32_t x, int32_t z);

    // The biome of a cell value: its table entry, the default biome where
    // the table has none, the Ocean for a value outside 0 to 256.
    static Biome* biomeOrDefault(int32_t id);

    const std::shared_ptr<Layer>& getQuarterResolutionLayer() const { return quarterResolution; }
    const std::shared_ptr<Layer>& getColumnResolutionLayer() const { return columnResolution; }

    // The level's seed, as the large features seed their generators.
    const uint32_t seed;

protected:
    // No layers and no spawn biomes.
    explicit BiomeSource(uint32_t seed);

    std::shared_ptr<Layer> quarterResolution;
    std::shared_ptr<Layer> columnResolution;
    std::array<int32_t, 7> spawnBiomes{};

private:
    LayerWorkArea area;
};
