/*
 * Compares the biomes a BiomeSource hands out with those of a separate reference implementation
 * for the same seed, at column and at quarter resolution, and does the same for the search for a
 * spawn point. Scripted layers cover edges that real terrain would rarely show, and a source with
 * one fixed biome is checked for its different answers. The last test runs the queries under an
 * allocation counter, which is a per-thread flag and tally fed by the sanitizer's hook or by the
 * replaced operator new.
 */
#include "world/level/biome/BiomeSource.h"

#include "support/ChunkNeighborhood.h"
#include "support/FunctionLayer.h"
#include "support/ReferenceBiomeLayers.h"
#include "world/level/biome/Biome.h"
#include "world/level/biome/FixedBiomeSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/layer/Layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <utility>
#include <vector>

// Allocations are counted on a thread while it asks for them; the rest of
// this test program allocates as always. Under AddressSanitizer its own
// allocation hook counts them, elsewhere a replaced operator new does.
namespace {
// Per thread, so allocations made by other threads at the same time do not disturb the count. The
// flag starts off, which leaves everything outside a measured call uncounted.
thread_local bool tCounting = false;
thread_local int64_t tAllocations = 0;
} // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void _onMalloc(const volatile void*, size_t) {
    if (tCounting) {
        ++tAllocations;
    }
}
void _onFree(const volatile void*) {}
// Initialising a namespace-scope constant installs the hooks before the tests run. The value
// itself is not read, hence the attribute.
[[maybe_unused]] const int kHooksInstalled = __sanitizer_install_malloc_and_free_hooks(_onMalloc, _onFree);
} // namespace
#else
// GCC sees free() meet memory from the operator new it inlined elsewhere in
// this file; here the two belong together.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (tCounting) {
        ++tAllocations;
    }
    // Follows the contract of operator new: when malloc fails, the installed handler may free
    // memory and the request is tried again; with no handler, bad_alloc is thrown.
    for (;;) {
        // malloc(0) may return null, which would look like a failure here, so an empty request
        // asks for one byte.
        if (void* p = std::malloc(size == 0 ? 1 : size)) {
            return p;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}
void* operator new[](std::size_t size) {
    // Goes through the single-object form, so an array allocation is counted once.
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The sized forms are replaced as well, so that these deletes also hand malloc's memory to free.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

namespace {

using namespace BiomeId;

// Runs work and returns how many allocations this thread made meanwhile. Calls must not be nested:
// the inner one would reset the tally and switch counting off for the rest of the outer.
template <typename F>
int64_t _allocationsOf(F&& work) {
    tAllocations = 0;
    tCounting = true;
    work();
    tCounting = false;
    return tAllocations;
}

constexpr int32_t kSpawnIds[7] = {kForest, kPlains, kTaiga, kTaigaHills, kForestHills, kJungle, kJungleHills};

bool _isSpawn(int32_t id) {
    return std::find(std::begin(kSpawnIds), std::end(kSpawnIds), id) != std::end(kSpawnIds);
}

// The spawn rule over a 10 x 10 sample from the reference port: the first
// cell of rows and columns 1 to 8 whose four neighbours are spawn biomes.
std::optional<TilePos> _expectedSpawn(ReferenceBiomeLayers& reference, int32_t x, int32_t z) {
    // Division truncates toward zero, so x = -5 samples from cell -1 and x = -1 from cell 0,
    // unlike containsOnly, which rounds down.
    const std::vector<int32_t> cells = reference.quarters(x / 4, z / 4, 10, 10);
    // Staying one cell inside the sample keeps all four neighbours within it. Rows come first, so
    // the lowest z wins, then the lowest x.
    for (int32_t i = 1; i < 9; ++i) {
        for (int32_t j = 1; j < 9; ++j) {
            const auto at = [&](int32_t di, int32_t dj) {
                return cells[static_cast<size_t>((i + di) * 10 + j + dj)];
            };
            if (_isSpawn(at(0, 0)) && _isSpawn(at(0, -1)) && _isSpawn(at(0, 1)) && _isSpawn(at(-1, 0)) &&
                _isSpawn(at(1, 0))) {
                // Offsets are added to the x that was asked for, not to the rounded cell: x = -5
                // and j = 1 give -1.
                return TilePos(x + 4 * j, 128, z + 4 * i);
            }
        }
    }
    return std::nullopt;
}

// A source over a scripted quarter-resolution layer.
class ScriptedBiomeSource : public BiomeSource {
public:
    // The base constructor runs first, then its quarter layer is replaced. The spawn list is
    // filled in here so that the tests do not depend on what that constructor leaves in it.
    explicit ScriptedBiomeSource(std::shared_ptr<Layer> quarter) : BiomeSource(0) {
        quarterResolution = std::move(quarter);
        std::copy(std::begin(kSpawnIds), std::end(kSpawnIds), spawnBiomes.begin());
    }
};

class BiomeSourceTest : public testing::Test {
protected:
    void SetUp() override {
        Biome::initBiomes();
        Biome::resetSnow();
    }
};

TEST_F(BiomeSourceTest, CellLookups) {
    // Ids outside the table give the ocean, whereas an empty slot inside it gives plains.
    // Layer::biomeOf differs for the empty slot, where it returns null.
    EXPECT_EQ(BiomeSource::biomeOrDefault(-1), Biome::ocean);
    EXPECT_EQ(BiomeSource::biomeOrDefault(300), Biome::ocean);
    EXPECT_EQ(BiomeSource::biomeOrDefault(256), Biome::plains);
    EXPECT_EQ(BiomeSource::biomeOrDefault(50), Biome::plains) << "an empty entry gives the default";
    EXPECT_EQ(Layer::biomeOf(50), nullptr);
    EXPECT_EQ(Layer::biomeOf(-1), Biome::ocean);
    EXPECT_EQ(BiomeSource::biomeOrDefault(kHell), Biome::hell);
}

TEST_F(BiomeSourceTest, ChunkRawAndColumnBiomes) {
    BiomeSource source(99, 1);
    ReferenceBiomeLayers reference(99, 1);
    ChunkNeighborhood world;
    LevelChunk& chunk = world.chunk(0, 0);
    // The coordinates come from the arguments and not from the chunk, which sits at 0, 0 in its
    // own world.
    source.fillChunkBiomes(chunk, -160, 320);
    const std::vector<int32_t> columns = reference.columns(-160, 320, 16, 16);
    for (int32_t z = 0; z < 16; ++z) {
        for (int32_t x = 0; x < 16; ++x) {
            ASSERT_EQ(chunk.getBiome(x, z).id, columns[static_cast<size_t>(z * 16 + x)]) << x << ',' << z;
        }
    }
    // Column -150 is 10 past -160 and row 327 is 7 past 320, hence index 7 * 16 + 10.
    EXPECT_EQ(source.getBiome(-150, 327)->id, columns[7 * 16 + 10]);
    EXPECT_EQ(source.getBiome(TilePos(-150, 60, 327)), source.getBiome(-150, 327));

    std::array<Biome*, 100> raw{};
    source.fillRawBiomes(raw, -41, 80);
    const std::vector<int32_t> quarters = reference.quarters(-41, 80, 10, 10);
    for (size_t k = 0; k < raw.size(); ++k) {
        ASSERT_NE(raw[k], nullptr);
        EXPECT_EQ(raw[k]->id, quarters[k]) << k;
    }
}

TEST_F(BiomeSourceTest, ContainsOnlyItsWindowOfQuarterCells) {
    BiomeSource source(5, 1);
    const std::shared_ptr<Layer>& quarter = source.getQuarterResolutionLayer();
    // Radius 0 looks at the one cell; x = -1 rounds down to cell -1.
    const int32_t cell = fillCells(*quarter, -1, 1, 1, 1).at(0);
    EXPECT_TRUE(source.containsOnly(-1, 5, 0, {cell}));
    EXPECT_FALSE(source.containsOnly(-1, 5, 0, {cell + 1, cell - 1}));
    EXPECT_FALSE(source.containsOnly(-1, 5, 0, {}));
    // An empty window holds nothing that is not allowed.
    EXPECT_TRUE(source.containsOnly(100, 100, -50, {}));

    // A window of 101 x 101 cells, far beyond one work area.
    const int32_t x = 13;
    const int32_t z = -29;
    const int32_t radius = 200;
    // The window runs from floor((13 - 200) / 4) = -47 to floor((13 + 200) / 4) = 53, which is 101
    // cells; along z it runs from -58 to 42.
    std::vector<int32_t> present = ReferenceBiomeLayers(5, 1).quarters(-47, -58, 101, 101);
    // std::unique drops only neighbouring duplicates, so the ids are sorted first.
    std::sort(present.begin(), present.end());
    present.erase(std::unique(present.begin(), present.end()), present.end());
    ASSERT_GE(present.size(), 2u);
    EXPECT_TRUE(source.containsOnly(x, z, radius, present));
    for (size_t k = 0; k < present.size(); ++k) {
        std::vector<int32_t> missingOne = present;
        missingOne.erase(missingOne.begin() + static_cast<std::ptrdiff_t>(k));
        EXPECT_FALSE(source.containsOnly(x, z, radius, missingOne)) << present[k];
    }
}

TEST_F(BiomeSourceTest, SpawnAreasAndPosition) {
    for (const uint32_t seed : {1234567u, 4294967295u}) {
        BiomeSource source(seed, 1);
        ReferenceBiomeLayers reference(seed, 1);
        LayerWorkArea area;
        for (const int32_t x : {-5, -1, 0, 40, 333, -1000}) {
            // A marker value: a search that finds nothing must leave the caller's position as it
            // was.
            TilePos out(7, 7, 7);
            const std::optional<TilePos> expected = _expectedSpawn(reference, x, 12);
            EXPECT_EQ(source.findSpawnArea(area, x, 12, out), expected.has_value()) << x;
            EXPECT_EQ(out, expected.value_or(TilePos(7, 7, 7))) << x;
        }
        std::optional<TilePos> expected;
        // Ten cells of 4 blocks make a sample 40 blocks wide, so steps of 40 put the samples side
        // by side.
        for (int32_t x = 0; !expected; x += 40) {
            expected = _expectedSpawn(reference, x, 0);
        }
        EXPECT_EQ(source.findSpawnPosition(), *expected) << seed;
    }
}

TEST_F(BiomeSourceTest, SpawnCellsNeedTheirNeighboursInsideTheSample) {
    // Forest only in the sample's first, second and last columns: only edge
    // cells could see four forest neighbours, and only by reading past a
    // row's end.
    auto edges = std::make_shared<FunctionLayer>([](int32_t x, int32_t) {
        // The sample starts at cell -2, so adding 2 gives the column within it. In a flat array of
        // rows of 10, index 20 is column 0 of row 2, and index 19 before it is column 9 of row 1:
        // a search that ignored row ends would take them for neighbours.
        const int32_t column = x + 2;
        return column == 0 || column == 1 || column == 9 ? kForest : kOcean;
    });
    ScriptedBiomeSource source(edges);
    LayerWorkArea area;
    TilePos out;
    EXPECT_FALSE(source.findSpawnArea(area, -8, 40, out));
    ASSERT_EQ(edges->requests.size(), 1u);
    EXPECT_EQ(edges->requests[0].x, -2);
    EXPECT_EQ(edges->requests[0].z, 10);
    EXPECT_EQ(edges->requests[0].width, 10);

    ScriptedBiomeSource forest(std::make_shared<FunctionLayer>(kJungleHills));
    ASSERT_TRUE(forest.findSpawnArea(area, -8, 40, out));
    EXPECT_EQ(out, TilePos(-4, 128, 44)) << "the first inner cell, at x + 4 and z + 4";
}

TEST_F(BiomeSourceTest, TheNetherSourceIsHellEverywhere) {
    FixedBiomeSource source(77, kHell);
    ChunkNeighborhood world;
    LevelChunk& chunk = world.chunk(1, 0);
    // A column of another biome, so the fill has to overwrite something.
    chunk.setBiome(*Biome::plains, 3, 3);
    source.fillChunkBiomes(chunk, 16, 0);
    for (int32_t z = 0; z < 16; ++z) {
        for (int32_t x = 0; x < 16; ++x) {
            ASSERT_EQ(&chunk.getBiome(x, z), Biome::hell);
        }
    }
    std::array<Biome*, 100> raw;
    raw.fill(Biome::plains);
    source.fillRawBiomes(raw, 0, 0);
    EXPECT_EQ(std::count(raw.begin(), raw.end(), Biome::plains), 100) << "left as it was";
    EXPECT_EQ(source.findSpawnPosition(), TilePos(0, 0, 0));
    LayerWorkArea area;
    TilePos out;
    EXPECT_FALSE(source.findSpawnArea(area, 0, 0, out));
    EXPECT_FALSE(source.isSpawnBiome(kForest));
    EXPECT_FALSE(source.containsOnly(0, 0, 10, {kHell}));
    EXPECT_EQ(source.getBiome(123, -9), Biome::hell);
    // An id with an empty slot gives null here; the fixed source does not fall back to a default.
    EXPECT_EQ(FixedBiomeSource(0, 50).getBiome(TilePos(0, 0, 0)), nullptr);
    EXPECT_EQ(source.seed, 77u);
}

TEST_F(BiomeSourceTest, QueriesAllocateNothing) {
    BiomeSource source(31337, 1);
    ChunkNeighborhood world;
    LevelChunk& chunk = world.chunk(0, 0);
    // The chunk's own list of snowy biomes may grow on the first fill.
    source.fillChunkBiomes(chunk, 0, 0);
    // Buffers and the list of allowed ids are built before the measured call, since their own
    // allocations would be counted.
    std::array<Biome*, 100> raw{};
    const std::vector<int32_t> allowed = {kOcean, kPlains, kForest};
    LayerWorkArea area;
    TilePos out;
    const int64_t allocations = _allocationsOf([&] {
        source.fillChunkBiomes(chunk, 0, 0);
        source.fillRawBiomes(raw, -3, 7);
        (void)source.getBiome(1000, -1000);
        (void)source.containsOnly(100, 100, 150, allowed);
        (void)source.findSpawnArea(area, 40, 0, out);
        (void)source.findSpawnPosition();
    });
    EXPECT_EQ(allocations, 0);
    // Guards the check above: a counter that was not hooked up would also report 0.
    EXPECT_GT(_allocationsOf([] { std::vector<int32_t> v(3); }), 0) << "the counter counts";
}

} // namespace
