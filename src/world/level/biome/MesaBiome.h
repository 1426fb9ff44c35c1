#pragma once

#include "world/level/biome/Biome.h"
#include "world/level/biome/BiomeDecorator.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The mesas: red sand over layered stained clay whose 64 coloured bands,
// built from the level seed, repeat up the height and shift with a broad
// noise; the Bryce variant raises stone pillars, the forest plateau grass
// and coarse dirt on its heights. Its decorator adds gold.
//
// Threads: refreshBiome (the level's thread, before its terrain workers
// start) builds the bands and noises of a seed and publishes them at once;
// the workers read whatever was published last. Tables of earlier seeds stay
// alive with the biome, so a reader never sees one freed.
class MesaBiome : public Biome {
public:
    // The band value of plain hardened clay.
    static constexpr uint8_t kHardenedClayBand = 16;

    // The base ore step and 20 more gold veins at 32 to 79.
    class Decorator : public BiomeDecorator {
    public:
        void decorateOres(TileSource& source, Random& random, const TilePos& origin) const override;
    };

    // What refreshBiome builds from one seed.
    struct Strata {
        explicit Strata(int32_t seed);

        std::array<uint8_t, 64> bands{};
        // Built from the band generator first.
        std::unique_ptr<OctaveSimplexNoise> bandOffsetNoise;
        std::unique_ptr<OctaveSimplexNoise> pillarNoise;
        std::unique_ptr<OctaveSimplexNoise> pillarHeightNoise;
        int32_t seed;
    };

    MesaBiome(int32_t id, bool pillars, bool forest);
    ~MesaBiome() override;

    // The normal tree, no draw.
    const Feature* getTreeFeature(Random& random) const override;
    int32_t getFoliageColor(const TilePos& pos) const override;
    void buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column, float noise) const override;
    int32_t getGrassColor(const TilePos& pos) const override;
    // Builds the bands and noises of `seed` (nothing when they are those of
    // that seed already).
    void refreshBiome(int32_t seed) override;
    // The Bryce variant of Mesa; " M" of the plateaus.
    std::unique_ptr<Biome> createMutatedCopy(int32_t id) override;

    // The band at a world position: 0..15 a stained clay colour, 16 plain
    // hardened clay.
    uint8_t getBand(int32_t x, int32_t y, int32_t z) const;
    // The published tables; those of seed 0 before the first refresh.
    const Strata& strata() const;

    bool pillars;
    bool forest;

private:
    std::atomic<const Strata*> published{nullptr};
    std::mutex builtMutex;
    std::vector<std::unique_ptr<Strata>> built; // guarded by builtMutex
};
