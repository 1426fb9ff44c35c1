// Layer::buildLayerStack: the order of the layers and their constants.

#include "world/level/levelgen/layer/Layer.h"

#include "world/level/levelgen/layer/AddDeepOceanLayer.h"
#include "world/level/levelgen/layer/AddEdgeLayer.h"
#include "world/level/levelgen/layer/AddIslandLayer.h"
#include "world/level/levelgen/layer/AddMushroomIslandLayer.h"
#include "world/level/levelgen/layer/AddSnowLayer.h"
#include "world/level/levelgen/layer/BiomeEdgeLayer.h"
#include "world/level/levelgen/layer/BiomeInitLayer.h"
#include "world/level/levelgen/layer/FuzzyZoomLayer.h"
#include "world/level/levelgen/layer/IslandLayer.h"
#include "world/level/levelgen/layer/RareBiomeSpotLayer.h"
#include "world/level/levelgen/layer/RegionHillsLayer.h"
#include "world/level/levelgen/layer/RemoveTooMuchOceanLayer.h"
#include "world/level/levelgen/layer/RiverInitLayer.h"
#include "world/level/levelgen/layer/RiverLayer.h"
#include "world/level/levelgen/layer/RiverMixerLayer.h"
#include "world/level/levelgen/layer/ShoreLayer.h"
#include "world/level/levelgen/layer/SmoothLayer.h"
#include "world/level/levelgen/layer/VoronoiZoom.h"
#include "world/level/levelgen/layer/ZoomLayer.h"

// The stack is one chain up to the climates, then splits into a biome branch and a river branch
// that the mixer joins again. A layer's base seed depends on its constant alone, so changing a
// constant, or the place of a layer, changes the worlds that existing seeds give.
void Layer::buildLayerStack(int64_t seed, std::shared_ptr<Layer>& quarterResolution,
                            std::shared_ptr<Layer>& columnResolution, int32_t generatorType) {
    using std::make_shared;
    // Land, ocean and climates; at the end a cell stands for 256 x 256
    // columns (64 x 64 in limited worlds).
    std::shared_ptr<Layer> layer = make_shared<IslandLayer>(1);
    layer = make_shared<FuzzyZoomLayer>(2000, layer);
    layer = make_shared<AddIslandLayer>(1, layer);
    layer = make_shared<ZoomLayer>(2001, layer);
    layer = make_shared<AddIslandLayer>(2, layer);
    layer = make_shared<AddIslandLayer>(50, layer);
    layer = make_shared<AddIslandLayer>(70, layer);
    layer = make_shared<RemoveTooMuchOceanLayer>(2, layer);
    layer = make_shared<AddSnowLayer>(2, layer);
    layer = make_shared<AddIslandLayer>(3, layer);
    layer = make_shared<AddEdgeLayer>(2, layer, AddEdgeLayer::Mode::WarmToTemperate);
    layer = make_shared<AddEdgeLayer>(2, layer, AddEdgeLayer::Mode::FrozenToCold);
    layer = make_shared<AddEdgeLayer>(3, layer, AddEdgeLayer::Mode::SpecialMarks);
    layer = make_shared<ZoomLayer>(2002, layer);
    layer = make_shared<ZoomLayer>(2003, layer);
    layer = make_shared<AddIslandLayer>(4, layer);
    layer = make_shared<AddMushroomIslandLayer>(5, layer);
    layer = make_shared<AddDeepOceanLayer>(4, layer);
    // Both branches start from this one layer, so the river noise has its zeros where the climates
    // are ocean (0).
    const std::shared_ptr<Layer> climates = ZoomLayer::zoom(layer, 0);

    const std::shared_ptr<Layer> riverStart = make_shared<RiverInitLayer>(100, climates);

    std::shared_ptr<Layer> biomes = make_shared<BiomeInitLayer>(200, climates, generatorType);
    biomes = ZoomLayer::zoom(biomes, 2);
    biomes = make_shared<BiomeEdgeLayer>(1000, biomes, generatorType);
    // The hills noise gets zoom layers of its own. RegionHillsLayer does not pass the world seed
    // on to them, while riverStart is still seeded through the river branch. Reusing the river
    // branch's zooms here would seed them and move the hills.
    biomes = make_shared<RegionHillsLayer>(1000, biomes, ZoomLayer::zoom(riverStart, 2));

    // Limited worlds have biomes and rivers a quarter of the size.
    const int32_t zooms = generatorType == 0 ? 2 : 4;
    std::shared_ptr<Layer> rivers = ZoomLayer::zoom(riverStart, 2);
    // The river branch must be enlarged as often as the biome branch, 2 + zooms times, because the
    // mixer combines the two cell by cell.
    rivers = ZoomLayer::zoom(rivers, zooms);
    rivers = make_shared<RiverLayer>(1, rivers);
    rivers = make_shared<SmoothLayer>(1000, rivers);

    biomes = make_shared<RareBiomeSpotLayer>(1001, biomes);
    // With at least two zooms, both inserted layers are present in every generator type. Shores
    // are added after the second zoom, so with four zooms two more follow and a shore cell covers
    // 4 x 4 quarter-resolution cells, or 16 x 16 columns; with two zooms it covers 4 x 4 columns.
    for (int32_t i = 0; i < zooms; ++i) {
        biomes = make_shared<ZoomLayer>(1000 + i, biomes);
        if (i == 0) {
            biomes = make_shared<AddIslandLayer>(3, biomes);
        } else if (i == 1) {
            biomes = make_shared<ShoreLayer>(1000, biomes);
        }
    }
    biomes = make_shared<SmoothLayer>(1000, biomes);

    quarterResolution = make_shared<RiverMixerLayer>(100, biomes, rivers);
    // The column output is built on top of the quarter-resolution one, so both share the whole
    // stack and its running random state.
    columnResolution = make_shared<VoronoiZoom>(10, quarterResolution);
    quarterResolution->initWorldSeed(seed);
    columnResolution->initWorldSeed(seed);
}
