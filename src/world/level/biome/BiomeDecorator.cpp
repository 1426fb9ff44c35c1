/*
 * Places a chunk's ores, ground patches, trees, plants and springs by drawing positions from one
 * Random and handing them to feature objects built once in the constructor. decorate runs the
 * steps in a fixed order, from decorateOres to the grass colours, and drawTreeCount can replace
 * the grass amount that a later step uses. Because the steps share one Random, adding, dropping or
 * reordering a single draw changes what the later steps receive, and so the terrain that a given
 * seed produces.
 */
#include "world/level/biome/BiomeDecorator.h"

#include "util/Random.h"
#include "world/level/BiomeColors.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

// These ids go into the features built below and end up as tiles in the world, so changing one
// changes what newly decorated chunks contain.
constexpr TileID kStone = 1;
constexpr TileID kDirt = 3;
constexpr TileID kFlowingWater = 8;
constexpr TileID kFlowingLava = 10;
constexpr TileID kSand = 12;
constexpr TileID kGravel = 13;
constexpr TileID kGoldOre = 14;
constexpr TileID kIronOre = 15;
constexpr TileID kCoalOre = 16;
constexpr TileID kLapisOre = 21;
constexpr TileID kTallGrass = 31;
constexpr TileID kYellowFlower = 37;
constexpr TileID kBrownMushroom = 39;
constexpr TileID kRedMushroom = 40;
constexpr TileID kMossyCobblestone = 48;
constexpr TileID kDiamondOre = 56;
constexpr TileID kRedstoneOre = 73;
constexpr TileID kClay = 82;
constexpr TileID kPackedIce = 174;

// The tall grass a decorated tree gets around it.
constexpr int32_t kTreeGrassAttempts = 23;
constexpr int32_t kTreeGrassSpread = 3;

// Feature::place at a position (the kinds' own place hides that form).
void _placeAt(const Feature& feature, TileSource& source, const TilePos& pos, Random& random) {
    feature.place(source, pos, random);
}

// Results run from 0 to n - 1. The bound is cast to unsigned, so a negative n would turn into a
// huge bound; the test in _scatterPos keeps such a value out.
int32_t _nextInt(Random& random, int32_t n) {
    return static_cast<int32_t>(random.nextInt(static_cast<uint32_t>(n)));
}

} // namespace

// Granite, diorite and andesite share tile id 1 with plain stone and differ only in the second
// FullTile value (1, 3 and 5); grass and fern likewise share id 31 with 1 and 2. Features absent
// from this list, such as reedsFeature, are default constructed. Members are initialised in the
// order the header declares them, which this list follows.
BiomeDecorator::BiomeDecorator()
    : clayFeature(kClay, 4), sandFeature(FullTile(kSand, 0), 7), gravelFeature(FullTile(kGravel, 0), 6),
      dirtOre(FullTile(kDirt, 0), 32), gravelOre(FullTile(kGravel, 0), 32),
      graniteOre(FullTile(kStone, 1), 32), dioriteOre(FullTile(kStone, 3), 32),
      andesiteOre(FullTile(kStone, 5), 32), coalOre(FullTile(kCoalOre, 0), 16),
      ironOre(FullTile(kIronOre, 0), 8), goldOre(FullTile(kGoldOre, 0), 8),
      redstoneOre(FullTile(kRedstoneOre, 0), 7), diamondOre(FullTile(kDiamondOre, 0), 7),
      lapisOre(FullTile(kLapisOre, 0), 6), flowerFeature(FullTile(kYellowFlower, 0)),
      brownMushroomFeature(FullTile(kBrownMushroom, 0)), redMushroomFeature(FullTile(kRedMushroom, 0)),
      hugeMushroomFeature(false, -1), lavaSpringFeature(kFlowingLava), waterSpringFeature(kFlowingWater),
      normalTree(false), spruceTree(false), birchTree(false, false), roofTree(false), pineTree(false),
      megaPineTree(false, false), megaSpruceTree(false, true), grassFeature(kTallGrass, 1),
      fernFeature(kTallGrass, 2), fancyTree(false), mossyBoulderFeature(FullTile(kMossyCobblestone, 0), 0),
      swampTree(false), icePatchFeature(FullTile(kPackedIce, 0), 4), groundBush(false, 3, 0),
      jungleTree(false), megaJungleTree(false, 10, 20, 3, 3), savannaTree(false),
      superBirchTree(false, true) {}

BiomeDecorator::~BiomeDecorator() = default;

// x is drawn before z here, while placeOreVeins draws z first; swapping either pair would move the
// placements. The mask keeps the height within 0 to 255.
TilePos BiomeDecorator::_surfacePos(TileSource& source, Random& random, const TilePos& origin) {
    const int32_t x = origin.x + _nextInt(random, 16);
    const int32_t z = origin.z + _nextInt(random, 16);
    return {x, source.getTopSolidBlock(TilePos(x, 127, z), false) & 0xFF, z};
}

TilePos BiomeDecorator::_scatterPos(TileSource& source, Random& random, const TilePos& origin) {
    const int32_t x = origin.x + _nextInt(random, 16);
    const int32_t z = origin.z + _nextInt(random, 16);
    // Doubling the height lets tries land above the ground as well as below it: a column of height
    // 64 gives offsets 0 to 127. A height of 0 skips the draw, so the number of draws depends on
    // the terrain.
    const int32_t twice = source.getHeightmap(x, z) * 2;
    return {x, twice > 0 ? origin.y + _nextInt(random, twice) : origin.y, z};
}

void BiomeDecorator::placeOreVeins(TileSource& source, Random& random, const TilePos& origin, int32_t count,
                                   const OreFeature& ore, int32_t minY, int32_t maxY) {
    for (int32_t i = 0; i < count; ++i) {
        const int32_t z = _nextInt(random, 16);
        // maxY is exclusive, so bounds of 0 and 16 give heights 0 to 15. maxY must not be below
        // minY, because the difference reaches the generator as an unsigned bound.
        const int32_t y = maxY != minY ? _nextInt(random, maxY - minY) : 0;
        const int32_t x = _nextInt(random, 16);
        ore.place(source, origin.x + x, origin.y + minY + y, origin.z + z, random);
    }
}

void BiomeDecorator::decorateOres(TileSource& source, Random& random, const TilePos& origin) const {
    placeOreVeins(source, random, origin, 10, dirtOre, 0, 128);
    placeOreVeins(source, random, origin, 8, gravelOre, 0, 128);
    // About one chunk in 16 gets 80 extra gravel veins, all at heights 0 to 49, on top of the
    // usual 8.
    if (random.nextInt(16) == 0) {
        placeOreVeins(source, random, origin, 80, gravelOre, 0, 50);
    }
    placeOreVeins(source, random, origin, 10, dioriteOre, 0, 80);
    placeOreVeins(source, random, origin, 10, graniteOre, 0, 80);
    placeOreVeins(source, random, origin, 10, andesiteOre, 0, 80);
    placeOreVeins(source, random, origin, 20, coalOre, 0, 128);
    placeOreVeins(source, random, origin, 20, ironOre, 0, 64);
    placeOreVeins(source, random, origin, 2, goldOre, 0, 32);
    placeOreVeins(source, random, origin, 8, redstoneOre, 0, 16);
    placeOreVeins(source, random, origin, 1, diamondOre, 0, 16);
    // The lapis height is the sum of two draws, so it ranges from 0 to 30 and clusters in the
    // middle: 16 of the 256 pairs add up to 15, but only one gives 0. placeOreVeins draws a flat
    // height, which is why this single vein is placed by hand.
    const int32_t z = _nextInt(random, 16);
    const int32_t a = _nextInt(random, 16);
    const int32_t b = _nextInt(random, 16);
    const int32_t x = _nextInt(random, 16);
    lapisOre.place(source, origin.x + x, origin.y + a + b, origin.z + z, random);
}

// With a treeCount of 10, one chunk in ten gets 0 to 9 trees; of the rest, eight in ten get
// exactly 10, one in ten gets 11 and one in ten gets 12. With 0.5, the one-in-ten case truncates
// to 0 and the others get a tree half of the time. grass is written only in the one-in-ten case,
// so the caller must fill it in beforehand.
int32_t BiomeDecorator::drawTreeCount(Random& random, int32_t& grass) const {
    if (!(treeCount > 0.0f)) {
        return 0;
    }
    if (random.nextInt(10) == 0) {
        // The plains' own count: constant, whatever chunk the plains
        // decorated last.
        if (Biome::plains != nullptr) {
            grass = Biome::plains->decorator->grassCount;
        }
        return static_cast<int32_t>(random.nextFloat() * treeCount);
    }
    if (treeCount >= 1.0f) {
        return static_cast<int32_t>(treeCount) + std::max(_nextInt(random, 10) - 7, 0);
    }
    return random.nextFloat() < treeCount ? 1 : 0;
}

void BiomeDecorator::decorate(TileSource& source, Random& random, const Biome& biome, const TilePos& origin,
                              bool limited, float springLimit) const {
    decorate(source, random, biome, origin, limited, springLimit, ChunkCounts{flowerCount, grassCount});
}

void BiomeDecorator::decorate(TileSource& source, Random& random, const Biome& biome, const TilePos& origin,
                              bool limited, float springLimit, ChunkCounts counts) const {
    // This call is virtual, so a derived decorator can supply its own ore step; the draws it makes
    // shift all the steps below.
    decorateOres(source, random, origin);
    for (int32_t i = 0; i < sandCount; ++i) {
        _placeAt(sandFeature, source, _surfacePos(source, random, origin), random);
    }
    for (int32_t i = 0; i < clayCount; ++i) {
        _placeAt(clayFeature, source, _surfacePos(source, random, origin), random);
    }
    for (int32_t i = 0; i < gravelCount; ++i) {
        _placeAt(gravelFeature, source, _surfacePos(source, random, origin), random);
    }

    // A local copy, since drawTreeCount may overwrite it; the grass loop further down must read
    // this value and not counts.grassCount.
    int32_t grass = counts.grassCount;
    const int32_t trees = drawTreeCount(random, grass);
    for (int32_t i = 0; i < trees; ++i) {
        const Feature* tree = biome.getTreeFeature(random);
        // No tree for this pick: the try is used up without drawing a position.
        if (tree == nullptr) {
            continue;
        }
        // Offsets run from 1 to 14, which keeps trunks off the outermost columns of the chunk.
        const int32_t z = origin.z + 1 + _nextInt(random, 14);
        const int32_t x = origin.x + 1 + _nextInt(random, 14);
        const int32_t y = source.getHeightmap(x, z);
        tree->place(source, x, y, z, random);
        if (!limited) {
            grassFeature.scatter(source, x, y, z, random, kTreeGrassAttempts, kTreeGrassSpread);
        }
    }

    for (int32_t i = 0; i < hugeMushroomCount; ++i) {
        _placeAt(hugeMushroomFeature, source, _surfacePos(source, random, origin), random);
    }

    for (int32_t i = 0; i < counts.flowerCount; ++i) {
        const int32_t x = origin.x + _nextInt(random, 16);
        const int32_t z = origin.z + _nextInt(random, 16);
        const int32_t h = source.getHeightmap(x, z);
        const TilePos pos(x, origin.y + _nextInt(random, h + 32), z);
        FullTile flower;
        // The biome chooses the flower before the tile is looked up, so any draws made by that
        // choice happen whether or not flowers are scattered.
        biome.getFlowerTypeAndData(flower, random, pos);
        const Tile* there = Tile::tiles[source.getTile(pos)];
        if (there != nullptr && there->material != Material::air) {
            flowerFeature.scatter(source, pos.x, pos.y, pos.z, flower, random);
        }
    }

    if (!limited) {
        for (int32_t i = 0; i < grass; ++i) {
            const TilePos pos = _scatterPos(source, random, origin);
            biome.getGrassFeature(random).place(source, pos, random);
        }
    }

    // The counts from here on are unsigned, so a negative value stored in one would become
    // billions of tries instead of none.
    for (uint32_t i = 0; i < deadBushCount; ++i) {
        _placeAt(deadBushFeature, source, _scatterPos(source, random, origin), random);
    }

    for (uint32_t i = 0; i < waterlilyCount; ++i) {
        TilePos pos = _scatterPos(source, random, origin);
        // Sinks through empty tiles (id 0) until something lies directly below, or y reaches 0.
        // Starting at 90 above water whose top tile is at 62, the position ends at 63.
        while (pos.y > 0 && source.getTile(TilePos(pos.x, pos.y - 1, pos.z)) == 0) {
            --pos.y;
        }
        _placeAt(waterlilyFeature, source, pos, random);
    }

    // With a mushroomCount of 8, this loop makes two brown tries and one red on average. Brown
    // ones start at the column's height, red ones at a scattered height. The two tests after the
    // loop run whatever the count is.
    for (uint32_t i = 0; i < mushroomCount; ++i) {
        if (random.nextInt(4) == 0) {
            const int32_t x = origin.x + _nextInt(random, 16);
            const int32_t z = origin.z + _nextInt(random, 16);
            brownMushroomFeature.place(source, x, source.getHeightmap(x, z), z, random);
        }
        if (random.nextInt(8) == 0) {
            _placeAt(redMushroomFeature, source, _scatterPos(source, random, origin), random);
        }
    }
    if (random.nextInt(4) == 0) {
        _placeAt(brownMushroomFeature, source, _scatterPos(source, random, origin), random);
    }
    if (random.nextInt(8) == 0) {
        _placeAt(redMushroomFeature, source, _scatterPos(source, random, origin), random);
    }

    // Ten tries are made even when reedsCount is 0; the biome's count only adds to them.
    for (uint32_t i = 0; i < reedsCount + 10; ++i) {
        _placeAt(reedsFeature, source, _scatterPos(source, random, origin), random);
    }

    if (random.nextInt(32) == 0) {
        const int32_t z = origin.z + _nextInt(random, 16);
        const int32_t x = origin.x + _nextInt(random, 16);
        const int32_t h = source.getHeightmap(x, z);
        pumpkinFeature.place(source, x, h > 0 ? _nextInt(random, h) : 0, z, random);
    }

    for (uint32_t i = 0; i < cactusCount; ++i) {
        _placeAt(cactusFeature, source, _scatterPos(source, random, origin), random);
    }

    const float ox = static_cast<float>(origin.x);
    const float oy = static_cast<float>(origin.y);
    const float oz = static_cast<float>(origin.z);
    const float distance = std::sqrt(oy * oy + ox * ox + oz * oz);
    // The draw happens only beyond the limit, so nearer chunks use up no random number here. A
    // chunk beyond it clears the flag three times out of four.
    if (distance > springLimit && random.nextInt(4) != 0) {
        liquids.store(false, std::memory_order_relaxed);
    }
    // Reads the shared flag again, so a clearing done by an earlier chunk counts here too. Relaxed
    // order is enough because no other data is published through the flag.
    if (liquids.load(std::memory_order_relaxed)) {
        for (int32_t i = 0; i < 50; ++i) {
            const int32_t z = _nextInt(random, 16);
            // Nested draws favour low heights: k is 8 to 127 and y lies below it, so 126 is the
            // highest offset and the lowest ones come up most often.
            const int32_t k = _nextInt(random, 120) + 8;
            const int32_t y = _nextInt(random, k);
            const int32_t x = _nextInt(random, 16);
            waterSpringFeature.place(source, origin.x + x, origin.y + y, origin.z + z, random);
        }
        for (int32_t i = 0; i < 20; ++i) {
            const int32_t z = _nextInt(random, 16);
            // One more nesting than for water pushes lava lower still: k1 = 60 allows k2 from 8 to
            // 67, and y then falls below k2.
            const int32_t k1 = _nextInt(random, 112) + 8;
            const int32_t k2 = _nextInt(random, k1) + 8;
            const int32_t y = _nextInt(random, k2);
            const int32_t x = _nextInt(random, 16);
            lavaSpringFeature.place(source, origin.x + x, origin.y + y, origin.z + z, random);
        }
    }

    BiomeColors::updateGrassColors(origin, origin + TilePos(16, 16, 16), source, random);
}
