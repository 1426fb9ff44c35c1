#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/levelgen/feature/BirchFeature.h"
#include "world/level/levelgen/feature/CactusFeature.h"
#include "world/level/levelgen/feature/ClayFeature.h"
#include "world/level/levelgen/feature/DeadBushFeature.h"
#include "world/level/levelgen/feature/DesertWellFeature.h"
#include "world/level/levelgen/feature/DoublePlantFeature.h"
#include "world/level/levelgen/feature/FancyTreeFeature.h"
#include "world/level/levelgen/feature/FlowerFeature.h"
#include "world/level/levelgen/feature/GroundBushFeature.h"
#include "world/level/levelgen/feature/HugeMushroomFeature.h"
#include "world/level/levelgen/feature/IcePatchFeature.h"
#include "world/level/levelgen/feature/IceSpikeFeature.h"
#include "world/level/levelgen/feature/JungleTreeFeature.h"
#include "world/level/levelgen/feature/MegaJungleTreeFeature.h"
#include "world/level/levelgen/feature/MegaPineTreeFeature.h"
#include "world/level/levelgen/feature/MelonFeature.h"
#include "world/level/levelgen/feature/OakFeature.h"
#include "world/level/levelgen/feature/OreFeature.h"
#include "world/level/levelgen/feature/PineFeature.h"
#include "world/level/levelgen/feature/PumpkinFeature.h"
#include "world/level/levelgen/feature/ReedsFeature.h"
#include "world/level/levelgen/feature/RoofTreeFeature.h"
#include "world/level/levelgen/feature/SandFeature.h"
#include "world/level/levelgen/feature/SavannaTreeFeature.h"
#include "world/level/levelgen/feature/SpringFeature.h"
#include "world/level/levelgen/feature/SpruceFeature.h"
#include "world/level/levelgen/feature/SwampTreeFeature.h"
#include "world/level/levelgen/feature/TallGrassFeature.h"
#include "world/level/levelgen/feature/TileBlobFeature.h"
#include "world/level/levelgen/feature/VinesFeature.h"
#include "world/level/levelgen/feature/WaterlilyFeature.h"

#include <atomic>
#include <cstdint>

class Biome;
class Random;
class TileSource;

// The decoration of a biome's chunks: one instance of every decoration
// feature the biomes place, per-kind counts, and the fixed order in which
// decorate places ores, ground patches, trees, plants, springs and grass
// colours into one chunk. The biome kinds set the counts in their
// constructors and choose the trees, grasses and flowers through the biome's
// own operations.
//
// Threads: terrain workers decorate chunks of one biome at once with the same
// decorator; decorate only reads it. The counts are set while the registry is
// built and never change afterwards: a chunk whose counts differ (plains)
// passes its own. `liquids` is the one value decoration may change.
class BiomeDecorator {
public:
    // The counts of one chunk's scatters that a biome kind may choose per
    // chunk.
    struct ChunkCounts {
        int32_t flowerCount;
        int32_t grassCount;
    };

    BiomeDecorator();
    virtual ~BiomeDecorator();
    BiomeDecorator(const BiomeDecorator&) = delete;
    BiomeDecorator& operator=(const BiomeDecorator&) = delete;

    // Decorates the chunk whose lowest corner is origin with `biome`'s trees,
    // grasses and flowers and this decorator's counts. `limited`: a limited
    // world (no tall grass); springs stop for good beyond springLimit.
    void decorate(TileSource& source, Random& random, const Biome& biome, const TilePos& origin, bool limited,
                  float springLimit) const;
    // The same with the chunk's own flower and grass counts.
    void decorate(TileSource& source, Random& random, const Biome& biome, const TilePos& origin, bool limited,
                  float springLimit, ChunkCounts counts) const;
    // The ore step.
    virtual void decorateOres(TileSource& source, Random& random, const TilePos& origin) const;
    // `count` veins of `ore`, each at a height from minY to maxY - 1 above
    // the origin: draws z, y (none when the bounds are equal), then x.
    static void placeOreVeins(TileSource& source, Random& random, const TilePos& origin, int32_t count,
                              const OreFeature& ore, int32_t minY, int32_t maxY);
    // The number of trees a chunk gets: none and no draw for a tree count of
    // 0 or less; else one draw, and on 0 mod 10 nextFloat times the count
    // (with `grass` becoming the plains' grass count), else for a count of 1
    // or more the count plus 1 or 2 on a second draw of 8 or 9, else 1 when
    // nextFloat falls below the count.
    int32_t drawTreeCount(Random& random, int32_t& grass) const;

    // The features, in their order; all made for world generation.
    ClayFeature clayFeature;
    SandFeature sandFeature;
    SandFeature gravelFeature;
    OreFeature dirtOre;
    OreFeature gravelOre;
    OreFeature graniteOre;
    OreFeature dioriteOre;
    OreFeature andesiteOre;
    OreFeature coalOre;
    OreFeature ironOre;
    OreFeature goldOre;
    OreFeature redstoneOre;
    OreFeature diamondOre;
    OreFeature lapisOre;
    FlowerFeature flowerFeature;
    FlowerFeature brownMushroomFeature;
    FlowerFeature redMushroomFeature;
    HugeMushroomFeature hugeMushroomFeature;
    ReedsFeature reedsFeature;
    CactusFeature cactusFeature;
    WaterlilyFeature waterlilyFeature;
    PumpkinFeature pumpkinFeature;
    SpringFeature lavaSpringFeature;
    SpringFeature waterSpringFeature;
    DeadBushFeature deadBushFeature;
    DesertWellFeature desertWellFeature;
    OakFeature normalTree;
    SpruceFeature spruceTree;
    BirchFeature birchTree;
    RoofTreeFeature roofTree;
    DoublePlantFeature doublePlantFeature;
    PineFeature pineTree;
    MegaPineTreeFeature megaPineTree;
    MegaPineTreeFeature megaSpruceTree;
    TallGrassFeature grassFeature;
    TallGrassFeature fernFeature;
    FancyTreeFeature fancyTree;
    TileBlobFeature mossyBoulderFeature;
    SwampTreeFeature swampTree;
    IceSpikeFeature iceSpikeFeature;
    IcePatchFeature icePatchFeature;
    GroundBushFeature groundBush;
    JungleTreeFeature jungleTree;
    MegaJungleTreeFeature megaJungleTree;
    MelonFeature melonFeature;
    VinesFeature vinesFeature;
    SavannaTreeFeature savannaTree;
    BirchFeature superBirchTree;

    // The counts; signed counts of 0 or less mean none.
    uint32_t waterlilyCount = 0;
    float treeCount = 0.0f;
    int32_t flowerCount = 2;
    int32_t grassCount = 1;
    uint32_t deadBushCount = 0;
    uint32_t mushroomCount = 0;
    uint32_t reedsCount = 0;
    uint32_t cactusCount = 0;
    int32_t gravelCount = 1;
    int32_t sandCount = 3;
    int32_t clayCount = 1;
    int32_t hugeMushroomCount = 0;
    // Springs are placed; cleared for good by a chunk beyond the spring
    // limit.
    mutable std::atomic<bool> liquids{true};

private:
    // x0 + nextInt(16), z0 + nextInt(16) and the top solid height.
    static TilePos _surfacePos(TileSource& source, Random& random, const TilePos& origin);
    // Offsets nextInt(16), nextInt(16); y0 + nextInt(2h) (no draw for h 0).
    static TilePos _scatterPos(TileSource& source, Random& random, const TilePos& origin);
};
