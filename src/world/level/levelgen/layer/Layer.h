#pragma once

#include "world/level/levelgen/layer/LayerWorkArea.h"

#include <cstdint>
#include <memory>

class Biome;

// One stage of the stack that computes the biome of every world column: it
// turns a rectangle of its parent's cells into a rectangle of its own.
//
// Every random choice comes from a 64-bit linear congruential generator
// reseeded from the layer's constant, the world seed and the cell's
// coordinates before each cell is decided, so a cell's value never depends on
// which rectangle was asked for. Arithmetic wraps modulo 2^64.
//
// Layers are held through shared handles; one layer may feed several. A
// layer keeps its running random state in itself, so a stack serves one
// thread at a time.
class Layer : public std::enable_shared_from_this<Layer> {
public:
    static constexpr uint64_t kMultiplier = 6364136223846793005ull;
    static constexpr uint64_t kIncrement = 1442695040888963407ull;

    // Builds the stack for a world seed (the level's 32-bit seed read
    // unsigned) and a generator type (0 limited, 1 infinite, 2 flat): the
    // quarter-resolution output, one cell per 4 x 4 columns, and the
    // column-resolution output; both are seeded.
    static void buildLayerStack(int64_t seed, std::shared_ptr<Layer>& quarterResolution,
                                std::shared_ptr<Layer>& columnResolution, int32_t generatorType);

    // The biome of a cell value: the table's entry for 0 to 255 (null where
    // none), the default biome for 256, the Ocean for any other value.
    static Biome* biomeOf(int32_t id);
    // Equal ids; the two mesa plateaus with each other; else biomes of one
    // kind. False where an id has no biome.
    static bool isSameBiome(int32_t a, int32_t b);
    // Ocean, Deep Ocean or FrozenOcean.
    static bool isOceanic(int32_t id);

    // The base seed comes from the constant, a small non-negative number.
    Layer(int32_t constant, std::shared_ptr<Layer> parent);
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Seeds the parents first, then this layer; returns the new world seed.
    // The same seed always gives the same state.
    virtual int64_t initWorldSeed(int64_t seed);
    // Leaves the width x height cells from (x, z) in area.current. False,
    // with the cells undefined, for an empty rectangle or one (or one that
    // it asks of its parents) larger than the work area: a caller's bug,
    // reported as such.
    [[nodiscard]] virtual bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width,
                                        int32_t height) = 0;
    // The value that wins among four cells: the first rule of the table that
    // holds, else one of the four at random (the only case that draws).
    virtual int32_t selectModeOrRandom(int32_t a, int32_t b, int32_t c, int32_t d);

    // Starts the draws of the cell at (x, z).
    void initChunkSeed(int32_t x, int32_t z) {
        const uint64_t ux = static_cast<uint64_t>(static_cast<int64_t>(x));
        const uint64_t uz = static_cast<uint64_t>(static_cast<int64_t>(z));
        uint64_t s = worldSeed;
        s = _step(s, ux);
        s = _step(s, uz);
        s = _step(s, ux);
        s = _step(s, uz);
        chunkSeed = s;
    }
    // 0 to n - 1 from the current state, then the state moves on. n > 0.
    int32_t nextRandom(int32_t n) {
        int64_t r = (static_cast<int64_t>(chunkSeed) >> 24) % n;
        if (r < 0) {
            r += n;
        }
        chunkSeed = _step(chunkSeed, worldSeed);
        return static_cast<int32_t>(r);
    }
    // One of n values, one draw.
    int32_t selectRandom(const int32_t* values, int32_t n) { return values[nextRandom(n)]; }

    int64_t getWorldSeed() const { return static_cast<int64_t>(worldSeed); }
    int64_t getChunkSeed() const { return static_cast<int64_t>(chunkSeed); }
    int64_t getBaseSeed() const { return static_cast<int64_t>(baseSeed); }
    const std::shared_ptr<Layer>& getParent() const { return parent; }

protected:
    // The parent's cells around output cell (i, j) of a bordered request,
    // (x - 1, z - 1, width + 2, height + 2). North is -z, west is -x.
    struct Around {
        Around(const int32_t* cells, int32_t width, int32_t i, int32_t j)
            : at(cells + (j + 1) * (width + 2) + i + 1), stride(width + 2) {}
        int32_t centre() const { return at[0]; }
        int32_t north() const { return at[-stride]; }
        int32_t south() const { return at[stride]; }
        int32_t west() const { return at[-1]; }
        int32_t east() const { return at[1]; }
        int32_t northWest() const { return at[-stride - 1]; }
        int32_t northEast() const { return at[-stride + 1]; }
        int32_t southWest() const { return at[stride - 1]; }
        int32_t southEast() const { return at[stride + 1]; }

        const int32_t* at;
        int32_t stride;
    };

    // The parent fills the rectangle itself into area.current, after the
    // layer's own size check.
    bool _fillFromParent(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
        return _fits(width, height) && parent->fillArea(area, x, z, width, height);
    }
    // The same with a border of one cell (see Around).
    bool _fillBorderedFromParent(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
        return _fits(width, height) &&
               parent->fillArea(area, _add(x, -1), _add(z, -1), width + 2, height + 2);
    }

    static constexpr uint64_t _step(uint64_t s, uint64_t k) { return s * (s * kMultiplier + kIncrement) + k; }
    // a + b wrapping as 32-bit coordinates do.
    static constexpr int32_t _add(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    // Whether width x height cells (both at least 1) fit a work area or a
    // grid of `capacity` cells; reports the caller's bug when they do not.
    static bool _fits(int32_t width, int32_t height, int32_t capacity = LayerWorkArea::kCapacity);

    uint64_t worldSeed = 0;
    uint64_t chunkSeed = 0;
    uint64_t baseSeed;
    std::shared_ptr<Layer> parent;
};
