#pragma once

#include "Core/Math/Color.h"
#include "Core/Math/TilePos.h"
#include "world/entity/EntityTypes.h"
#include "world/level/biome/MobSpawnerData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class LevelStorage;

// The climate of a world column. The table `biomes` holds every biome by its
// id (null where no biome has that id). Filled once per process by
// initBiomes on the user-interface thread; the snow values change on that
// thread only.
class Biome {
public:
    static constexpr int kBiomeCount = 256;
    // Spawns water animals when a chunk is first populated.
    static constexpr int32_t kKindOcean = 10;

    static std::array<Biome*, kBiomeCount> biomes;
    static Biome* ocean;
    static Biome* plains;
    // Stands for the columns of chunks that are not available: Plains.
    static Biome* defaultBiome;

    // Makes the biomes and fills the table; does nothing while it is filled.
    static void initBiomes();
    static void teardownBiomes();
    // The snow state of every biome (snowAccumulation and foliageSnow),
    // saved under "BiomeData" as {"list": [{"snowAccumulation", "foliageSnow",
    // "id" (byte)}]}. Loading leaves biomes the record does not name alone
    // and skips entries naming no biome.
    static void saveBiomeData(LevelStorage& storage);
    static void loadBiomeData(LevelStorage& storage);
    // Every biome's snow state becomes 0, as for a newly made level.
    static void resetSnow();
    // The biome with that id, null when there is none.
    static Biome* getBiome(int id) { return id >= 0 && id < kBiomeCount ? biomes[id] : nullptr; }

    // Enters itself in the table under its id, replacing an earlier biome.
    Biome(int32_t id, std::string name);
    virtual ~Biome();
    Biome(const Biome&) = delete;
    Biome& operator=(const Biome&) = delete;

    virtual float getTemperature() const { return temperature; }
    // 0xRRGGBB of grass and of foliage here: the colour maps at the clamped
    // temperature and downfall.
    virtual int32_t getGrassColor(const TilePos& pos) const;
    virtual int32_t getFoliageColor(const TilePos& pos) const;
    // The sky over the biome at a temperature: bluer when cold.
    virtual Color getSkyColor(float temperature) const;
    // The spawn list of a category: monsters (0xB00), else creatures
    // (0x1700), else water creatures (0x2700), tested in that order; an
    // empty list for any other.
    const std::vector<MobSpawnerData>& getMobs(MobCategory category) const;
    // The chance per draw that a new chunk gets one more pack of animals.
    virtual float getCreatureProbability() const { return 0.08f; }
    // Whether snow layers can build up here: an upper snow limit above 0.
    bool canHoldSnow() const { return upperSnowLimit > 0.0f; }
    // int(snowAccumulation * 8): the layers of snow due now.
    int32_t getSnowLevel() const { return static_cast<int32_t>(snowAccumulation * 8.0f); }

    std::string name;
    float temperature = 0.5f;
    float downfall = 0.5f;
    bool rain = true;
    // The current snow cover as a fraction of a tile, kept between the
    // limits below.
    float snowAccumulation = 0.0f;
    float foliageSnow = 0.0f;
    float lowerSnowLimit = 0.0f;
    float upperSnowLimit = 0.125f;
    // 10 ocean, 11 plains; see the biome kinds.
    int32_t kind = 0;
    std::vector<MobSpawnerData> monsters;
    std::vector<MobSpawnerData> creatures;
    std::vector<MobSpawnerData> waterCreatures;
    int32_t id;
};
