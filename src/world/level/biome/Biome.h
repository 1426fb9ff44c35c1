#pragma once

#include "Core/Math/Color.h"
#include "Core/Math/TilePos.h"
#include "world/entity/EntityTypes.h"
#include "world/level/TileID.h"
#include "world/level/biome/MobSpawnerData.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BiomeDecorator;
class Feature;
class LevelChunk;
class LevelStorage;
class OctaveSimplexNoise;
class Random;
class TileSource;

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

// The climate and make-up of a world column: temperature and rain, the
// height preset the overworld blends, the tiles of its surface, its spawn
// lists, colours and decoration. The biome kinds derive from it.
//
// The table `biomes` holds every biome by its id (null where no biome has
// that id); `defaultBiome` (Plains) stands for ids without one. initBiomes
// fills it once per process; each biome enters itself under its id when it is
// built.
//
// Threads: after start-up the biomes are shared by every terrain worker; the
// generation operations (surfaces, decoration, colours) only read the biome
// and write the caller's chunk or tile source. The snow values change on the
// level's thread while the workers read snowAccumulation (atomic).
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
    // Entry 256 of the table: stands for ids that name no biome. Plains.
    static Biome* defaultBiome;

    // Makes the forty biomes, their twenty-one variants and the default
    // entry, in the registry's order; does nothing while the table is
    // filled. Needs the tiles (Tile::initTiles) and materials.
    static void initBiomes();
    static void teardownBiomes();
    // The snow state, saved under "BiomeData": a root compound "root" with a
    // list "list" of {"snowAccumulation", "foliageSnow" (each only when above
    // 0), "id" (byte)} for every biome with snow; nothing is written when no
    // biome has any. Loading sets both values of each listed biome (0 when
    // its float is missing); the id byte is read unsigned, so the variants
    // above 127 keep their snow.
    static void saveBiomeData(LevelStorage& storage);
    static void loadBiomeData(LevelStorage& storage);
    // Every biome's snow state goes back to what initBiomes gave it, as for
    // a newly made level.
    static void resetSnow();
    // refreshBiome(seed) on every biome of the table, when a level is made.
    // Level thread, before the level's terrain workers start.
    static void refreshBiomes(int32_t seed);
    // The biome with that id, null when there is none; id 256, the table's
    // last entry, is defaultBiome.
    static Biome* getBiome(int id) {
        if (id == kBiomeCount) {
            return defaultBiome;
        }
        return id >= 0 && id < kBiomeCount ? biomes[id] : nullptr;
    }
    // Every table entry's snow level (getSnowLevel) by id, -1 where there is
    // no biome.
    using SnowLevels = std::array<int8_t, kBiomeCount + 1>;
    static SnowLevels snowLevels();
    // getBiome, with defaultBiome for ids without one (and above 256).
    static Biome& getBiomeOrDefault(int id) {
        Biome* biome = getBiome(id);
        return biome != nullptr ? *biome : *defaultBiome;
    }

    // Enters itself in the table under its id, replacing an earlier biome;
    // with a default decorator or the kind's own.
    Biome(int32_t id, int32_t kind);
    Biome(int32_t id, int32_t kind, std::unique_ptr<BiomeDecorator> decorator);
    virtual ~Biome();
    Biome(const Biome&) = delete;
    Biome& operator=(const Biome&) = delete;

    // 0xRRGGBB, stored as 0xFFBBGGRR (red first in memory, alpha 0xFF); the
    // second colour is the same, or with halveSecond each channel of the
    // value halved (no reordering, no alpha).
    virtual Biome& setColor(int32_t rgb, bool halveSecond);
    virtual Biome& setColor(int32_t rgb);
    // One draw: the decorator's fancy tree when it divides by 10, else its
    // normal tree. Null means no tree.
    virtual const Feature* getTreeFeature(Random& random) const;
    // The decorator's tall grass; no draw.
    virtual const Feature& getGrassFeature(Random& random) const;
    virtual float getTemperature() const { return temperature; }
    virtual float adjustScale(float value) const { return value; }
    virtual float adjustDepth(float value) const { return value; }
    // The sky over the biome at a temperature: bluer when cold.
    virtual Color getSkyColor(float temperature) const;
    // The spawn list of a category: monsters (0xB00), else creatures
    // (0x1700), else water creatures (0x2700), tested in that order; an
    // empty list for any other.
    virtual const std::vector<MobSpawnerData>& getMobs(MobCategory category) const;
    // The chance per draw that a new chunk gets one more pack of animals.
    virtual float getCreatureProbability() const { return 0.08f; }
    // ARGB from the colour maps at the clamped temperature and downfall.
    virtual int32_t getFoliageColor(const TilePos& pos) const;
    // The flower a scatter plants here; the base gives the yellow flower
    // without a draw.
    virtual void getFlowerTypeAndData(FullTile& out, Random& random, const TilePos& pos) const;
    // Decorates the chunk whose lowest corner is chunkMin; the base hands it
    // to the decorator.
    virtual void decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                          float springLimit) const;
    // Bedrock and the top and filler tiles of one new column (any position
    // of the column; x and z taken modulo 16 in the chunk), from its surface
    // noise value.
    virtual void buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column, float noise) const;
    virtual int32_t getGrassColor(const TilePos& pos) const;
    // Whether getGrassColor depends on the position; false in the base.
    virtual bool grassColorVaries() const { return false; }
    // Builds what depends on the level's seed; nothing in the base.
    virtual void refreshBiome(int32_t seed);
    // 1 below 0.2 degrees, 2 below 1.0, else 3.
    virtual int32_t getTemperatureCategory() const;
    // True for this biome and for any other biome of its kind; false for null.
    virtual bool isSame(const Biome* other) const;
    virtual bool isHumid() const { return downfall > 0.85f; }
    // The variant of this biome under `id`: a MutatedBiome unless the kind
    // makes one of its own. Enters itself in the table.
    virtual std::unique_ptr<Biome> createMutatedCopy(int32_t id);

    // Whether snow layers can build up here: an upper snow limit above 0.
    bool canHoldSnow() const { return upperSnowLimit > 0.0f; }
    // int(snowAccumulation * 8): the layers of snow due now.
    int32_t getSnowLevel() const { return static_cast<int32_t>(getSnowAccumulation() * 8.0f); }
    // The current snow cover, safe to read from the terrain workers while
    // the level's weather moves it.
    float getSnowAccumulation() const { return snowAccumulation.load(std::memory_order_relaxed); }
    // Sets the cover, its limits and what resetSnow restores.
    void setSnow(float accumulation, float lower, float upper);

    std::unique_ptr<BiomeDecorator> decorator;
    std::vector<MobSpawnerData> monsters;
    std::vector<MobSpawnerData> creatures;
    std::vector<MobSpawnerData> waterCreatures;
    std::string name;
    // See setColor.
    int32_t color = 0;
    int32_t secondColor = 0;
    TileID topTile = 2;
    uint8_t topData = 0;
    TileID fillerTile = 3;
    // 0xRRGGBB.
    int32_t extraColor = 0x4EE031;
    float temperature = 0.5f;
    float downfall = 0.5f;
    // The current snow cover as a fraction of a tile, kept between the
    // limits below.
    std::atomic<float> snowAccumulation = 0.0f;
    // What resetSnow restores.
    float initialSnowAccumulation = 0.0f;
    float foliageSnow = 0.0f;
    float lowerSnowLimit = 0.0f;
    float upperSnowLimit = 0.125f;
    // The height preset the overworld generator blends.
    float depth = 0.1f;
    float scale = 0.2f;
    // The water colours the renderer reads (red, green, blue, alpha).
    std::array<float, 4> waterColor{152.0f / 255.0f, 232.0f / 255.0f, 1.0f, 0.0f};
    std::array<float, 4> deepWaterColor{5.0f / 255.0f, 5.0f / 255.0f, 50.0f / 255.0f, 0.0f};
    bool rain = true;
    // One of the kinds above.
    int32_t kind = 0;
    int32_t id;
    // One octave each, seeds 2345 and 1234: the kinds that vary their
    // surface, colours or flowers by noise read them.
    std::unique_ptr<OctaveSimplexNoise> noiseA;
    std::unique_ptr<OctaveSimplexNoise> noiseB;

protected:
    // The default surface builder with the column's own top, top data and
    // filler (which a run of stone between y 59 and 64 reloads).
    void _buildSurface(Random& random, LevelChunk& chunk, const TilePos& column, float noise, FullTile top,
                       TileID filler) const;
    // The bedrock step of the surface builders: one draw, 2 to 5 layers from
    // y 0 of the column at chunk index `base`.
    static void _placeBedrock(Random& random, LevelChunk& chunk, int32_t base);
    // Air, an id without a tile or a tile of the air material.
    static bool _isAir(TileID id);
};
