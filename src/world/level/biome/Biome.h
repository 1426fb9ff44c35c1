#pragma once

#include "Core/Math/Color.h"
#include "Core/Math/TilePos.h"
#include "world/entity/EntityTypes.h"
#include "world/level/biome/MobSpawnerData.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class LevelStorage;

// The ids of the registry's biomes, as the chunks and the biome layers use
// them; a variant's id is its base's id + kMutated.
namespace BiomeId {
inline constexpr int32_t kOcean = 0;
inline constexpr int32_t kPlains = 1;
inline constexpr int32_t kDesert = 2;
inline constexpr int32_t kExtremeHills = 3;
inline constexpr int32_t kForest = 4;
inline constexpr int32_t kTaiga = 5;
inline constexpr int32_t kSwampland = 6;
inline constexpr int32_t kRiver = 7;
inline constexpr int32_t kHell = 8;
inline constexpr int32_t kSky = 9;
inline constexpr int32_t kFrozenOcean = 10;
inline constexpr int32_t kFrozenRiver = 11;
inline constexpr int32_t kIcePlains = 12;
inline constexpr int32_t kIceMountains = 13;
inline constexpr int32_t kMushroomIsland = 14;
inline constexpr int32_t kMushroomIslandShore = 15;
inline constexpr int32_t kBeach = 16;
inline constexpr int32_t kDesertHills = 17;
inline constexpr int32_t kForestHills = 18;
inline constexpr int32_t kTaigaHills = 19;
inline constexpr int32_t kExtremeHillsEdge = 20;
inline constexpr int32_t kJungle = 21;
inline constexpr int32_t kJungleHills = 22;
inline constexpr int32_t kJungleEdge = 23;
inline constexpr int32_t kDeepOcean = 24;
inline constexpr int32_t kStoneBeach = 25;
inline constexpr int32_t kColdBeach = 26;
inline constexpr int32_t kBirchForest = 27;
inline constexpr int32_t kBirchForestHills = 28;
inline constexpr int32_t kRoofedForest = 29;
inline constexpr int32_t kColdTaiga = 30;
inline constexpr int32_t kColdTaigaHills = 31;
inline constexpr int32_t kMegaTaiga = 32;
inline constexpr int32_t kMegaTaigaHills = 33;
inline constexpr int32_t kExtremeHillsPlus = 34;
inline constexpr int32_t kSavanna = 35;
inline constexpr int32_t kSavannaPlateau = 36;
inline constexpr int32_t kMesa = 37;
inline constexpr int32_t kMesaPlateauF = 38;
inline constexpr int32_t kMesaPlateau = 39;
inline constexpr int32_t kMutated = 128;
} // namespace BiomeId

// The climate of a world column. The table `biomes` holds every biome by its
// id (null where no biome has that id). Filled once per process by
// initBiomes on the user-interface thread; the snow values change on that
// thread only, and the terrain workers read snowAccumulation meanwhile.
//
// Stand-in until the biome registry exists: one class for every kind, with
// the ids, kinds, climates and snow of the registry's biomes and nothing of
// their terrain or decoration.
class Biome {
public:
    static constexpr int kBiomeCount = 256;
    // The biome kinds; biomes of one kind count as the same biome.
    static constexpr int32_t kKindBeach = 0;
    static constexpr int32_t kKindDesert = 1;
    static constexpr int32_t kKindExtremeHills = 2;
    static constexpr int32_t kKindForest = 4;
    static constexpr int32_t kKindHell = 5;
    static constexpr int32_t kKindIce = 6;
    static constexpr int32_t kKindJungle = 7;
    static constexpr int32_t kKindMesa = 8;
    static constexpr int32_t kKindMushroomIsland = 9;
    // Spawns water animals when a chunk is first populated.
    static constexpr int32_t kKindOcean = 10;
    static constexpr int32_t kKindPlains = 11;
    static constexpr int32_t kKindRiver = 12;
    static constexpr int32_t kKindSavanna = 13;
    static constexpr int32_t kKindStoneBeach = 14;
    static constexpr int32_t kKindSwamp = 15;
    static constexpr int32_t kKindTaiga = 16;
    static constexpr int32_t kKindTheEnd = 17;

    static std::array<Biome*, kBiomeCount> biomes;
    static Biome* ocean;
    static Biome* plains;
    static Biome* hell;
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
    // Every biome's snow state goes back to what initBiomes gave it, as for
    // a newly made level.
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
    // 0 for the ocean kind; else 1 below 0.2 degrees, 2 below 1.0, else 3.
    virtual int32_t getTemperatureCategory() const;
    // True for this biome and for any other biome of its kind; false for null.
    virtual bool isSame(const Biome* other) const {
        return other == this || (other != nullptr && other->kind == kind);
    }
    // Whether snow layers can build up here: an upper snow limit above 0.
    bool canHoldSnow() const { return upperSnowLimit > 0.0f; }
    // int(snowAccumulation * 8): the layers of snow due now.
    int32_t getSnowLevel() const { return static_cast<int32_t>(snowAccumulation * 8.0f); }
    // The current snow cover, safe to read from the terrain workers while
    // the level's weather moves it.
    float getSnowAccumulation() const { return snowAccumulation.load(std::memory_order_relaxed); }

    std::string name;
    float temperature = 0.5f;
    float downfall = 0.5f;
    bool rain = true;
    // The current snow cover as a fraction of a tile, kept between the
    // limits below.
    std::atomic<float> snowAccumulation = 0.0f;
    // What resetSnow restores.
    float initialSnowAccumulation = 0.0f;
    float foliageSnow = 0.0f;
    float lowerSnowLimit = 0.0f;
    float upperSnowLimit = 0.125f;
    // One of the kinds above.
    int32_t kind = 0;
    std::vector<MobSpawnerData> monsters;
    std::vector<MobSpawnerData> creatures;
    std::vector<MobSpawnerData> waterCreatures;
    int32_t id;
};
