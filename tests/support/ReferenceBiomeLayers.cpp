/*
 * Computes biome ids for a requested rectangle from a world seed by running a graph of small grid
 * layers. The constructor chains nodes from a sparse land mask to climates, splits into a biome
 * and a river branch, joins them in a mixer and ends with a jittered fourfold zoom; _seed then
 * derives the nodes' world seeds. A query calls _eval, which asks the parents for the cells it
 * needs and works out its own from them. Draws restart from the world seed and the cell position,
 * so they do not depend on earlier cells. Evaluation writes draw state into the nodes, so one
 * graph serves one query at a time.
 */
#include "support/ReferenceBiomeLayers.h"

#include <utility>

namespace {

constexpr uint64_t kM = 6364136223846793005ull;
constexpr uint64_t kA = 1442695040888963407ull;

// s (s M + A) + k, multiplied out.
uint64_t _mix(uint64_t s, uint64_t k) {
    // Unsigned arithmetic wraps modulo 2^64, and the results rely on that wrap. A signed type
    // would make the overflow undefined.
    return s * s * kM + s * kA + k;
}

// Ids as the registry numbers them.
enum : int32_t {
    // The values double as indexes into kBaseKinds and kBaseCategories, so a new or moved id needs
    // both tables changed with it. Ids 8 and 9 have table entries but no name here.
    Ocean = 0,
    Plains = 1,
    Desert = 2,
    ExtremeHills = 3,
    Forest = 4,
    Taiga = 5,
    Swampland = 6,
    River = 7,
    FrozenOcean = 10,
    FrozenRiver = 11,
    IcePlains = 12,
    IceMountains = 13,
    MushroomIsland = 14,
    MushroomIslandShore = 15,
    Beach = 16,
    DesertHills = 17,
    ForestHills = 18,
    TaigaHills = 19,
    ExtremeHillsEdge = 20,
    Jungle = 21,
    JungleHills = 22,
    JungleEdge = 23,
    DeepOcean = 24,
    StoneBeach = 25,
    ColdBeach = 26,
    BirchForest = 27,
    BirchForestHills = 28,
    RoofedForest = 29,
    ColdTaiga = 30,
    ColdTaigaHills = 31,
    MegaTaiga = 32,
    MegaTaigaHills = 33,
    ExtremeHillsPlus = 34,
    Savanna = 35,
    SavannaPlateau = 36,
    Mesa = 37,
    MesaPlateauF = 38,
    MesaPlateau = 39,
};

// The kinds: 0 beach, 1 desert, 2 hills, 4 forest, 5 hell, 6 ice, 7 jungle,
// 8 mesa, 9 mushroom, 10 ocean, 11 plains, 12 river, 13 savanna, 14 stone
// beach, 15 swamp, 16 taiga, 17 end.
constexpr int32_t kBaseKinds[40] = {10, 11, 1, 2, 4,  16, 15, 12, 5, 17, 10, 12, 6,  6,  9, 9,  0,  1, 4, 16,
                                    2,  7,  7, 7, 10, 14, 0,  4,  4, 4,  16, 16, 16, 16, 2, 13, 13, 8, 8, 8};
// Temperature categories: 0 the oceans, 1 below 0.2, 2 below 1.0, else 3.
constexpr int32_t kBaseCategories[40] = {0, 2, 3, 2, 2, 2, 2, 2, 3, 2, 0, 1, 1, 1, 2, 2, 2, 3, 2, 2,
                                         2, 2, 2, 2, 0, 2, 1, 2, 2, 2, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3};
// The base ids that also exist as a variant at base + 128, for example Forest 4 as 132.
// JungleHills 22 is absent, so 150 is not a biome.
constexpr int32_t kVariantBases[21] = {1,  2,  3,  4,  5,  6,  12, 21, 23, 27, 28,
                                       29, 30, 32, 33, 34, 35, 36, 37, 38, 39};

// Tells whether an id can be looked up. Ids 40 to 127 do not exist, nor do those from 128 to 255
// that are not a listed base plus 128. Ids outside 0 to 256 count as existing because _canonical
// turns them into the Ocean.
bool _exists(int32_t id) {
    if (id < 0 || id > 256) {
        return true; // read as the Ocean
    }
    if (id < 40 || id == 256) {
        return true;
    }
    for (const int32_t base : kVariantBases) {
        if (id == base + 128) {
            return true;
        }
    }
    return false;
}

// The biome an id stands for, as the id of a base biome or a variant.
int32_t _canonical(int32_t id) {
    if (id < 0 || id > 256) {
        return Ocean;
    }
    return id == 256 ? Plains : id;
}

// The id must pass _exists first: 40 to 127 would index past the table. A variant shares the kind
// of its base, so 132 reads entry 4, forest.
int32_t _kind(int32_t id) {
    id = _canonical(id);
    return kBaseKinds[id >= 128 ? id - 128 : id];
}

int32_t _category(int32_t id) {
    id = _canonical(id);
    if (id == 140 || id == 158) {
        return 1;
    }
    return kBaseCategories[id >= 128 ? id - 128 : id];
}

bool _snowy(int32_t id) {
    id = _canonical(id);
    return id == FrozenOcean || id == FrozenRiver || id == IcePlains || id == IceMountains ||
           id == ColdBeach || id == ColdTaiga || id == ColdTaigaHills || id == 140 || id == 158;
}

// Compares the raw id without _canonical, so -1 or 300 is not oceanic here although _kind reads
// both as ocean.
bool _oceanic(int32_t id) {
    return id == Ocean || id == DeepOcean || id == FrozenOcean;
}

// The argument order matters. A plateau as a matches only the two plateaus, so (MesaPlateau, Mesa)
// is false, while (Mesa, MesaPlateau) falls through to the kinds, both 8, and is true. Callers
// pass the neighbouring cell first.
bool _same(int32_t a, int32_t b) {
    if (a == b) {
        return true;
    }
    if (a == MesaPlateauF || a == MesaPlateau) {
        return b == MesaPlateauF || b == MesaPlateau;
    }
    return _exists(a) && _exists(b) && _kind(a) == _kind(b);
}

// Biomes may touch when their temperature categories agree or one of them is 2, the middle one.
// IcePlains (1) and Desert (3) may not, while Forest (2) goes with either.
bool _neighbours(int32_t a, int32_t b) {
    if (_same(a, b)) {
        return true;
    }
    if (!_exists(a) || !_exists(b)) {
        return false;
    }
    const int32_t ta = _category(a);
    const int32_t tb = _category(b);
    return ta == tb || ta == 2 || tb == 2;
}

// A rectangle of ids stored row by row and addressed by absolute coordinates. With x0 = 4, z0 = 8
// and w = 3, at(5, 9) reads index 1 * 3 + 1 = 4. Nothing checks the range, so a layer has to
// request every parent cell it will read.
struct Grid {
    int32_t x0, z0, w, h;
    std::vector<int32_t> v;

    Grid(int32_t x0, int32_t z0, int32_t w, int32_t h)
        : x0(x0), z0(z0), w(w), h(h), v(static_cast<size_t>(w) * static_cast<size_t>(h)) {}
    int32_t& at(int32_t x, int32_t z) { return v[static_cast<size_t>((z - z0) * w + (x - x0))]; }
    int32_t at(int32_t x, int32_t z) const { return v[static_cast<size_t>((z - z0) * w + (x - x0))]; }
};

enum class Op {
    Island,
    FuzzyZoom,
    Zoom,
    AddIsland,
    RemoveOcean,
    AddSnow,
    EdgeWarm,
    EdgeFrozen,
    EdgeSpecial,
    Mushroom,
    DeepOceanOp,
    RiverInit,
    BiomeInit,
    BiomeEdge,
    Hills,
    Rare,
    Shore,
    Smooth,
    RiverOp,
    Mixer,
    Voronoi,
};

} // namespace

// One layer of the graph. first is the parent, and second is used only by Hills for its noise and
// by Mixer for the rivers. base depends on the layer's constant alone, world adds the world seed
// in _seed, and state is the running draw state of the current cell. Nodes are shared between
// branches, so a change to one is seen by each of its children.
struct ReferenceBiomeLayers::Node {
    Op op;
    uint64_t base;
    std::shared_ptr<Node> first;
    std::shared_ptr<Node> second;
    int32_t generatorType = 0;
    uint64_t world = 0;
    uint64_t state = 0;

    // Restarts the draws for one cell. It must run before the first next of that cell, or the
    // outcome would depend on which cells were computed earlier. Negative coordinates are
    // sign-extended to 64 bits before mixing.
    void cell(int32_t x, int32_t z) {
        state = world;
        for (const int32_t k : {x, z, x, z}) {
            state = _mix(state, static_cast<uint64_t>(static_cast<int64_t>(k)));
        }
    }
    int32_t next(int32_t n) {
        // The draw uses the upper 40 bits as a signed number, so the remainder can be negative and
        // is folded into 0 to n - 1: for r = -7 and n = 5, -7 % 5 is -2, plus 5 is 3. n must be
        // positive.
        const int64_t r = static_cast<int64_t>(state) >> 24;
        // The state advances after every draw, even for n = 1, so adding, dropping or reordering a
        // draw changes the later ones of that cell.
        state = _mix(state, world);
        return static_cast<int32_t>(((r % n) + n) % n);
    }
    // Picks the corner value of a zoomed block. A fuzzy zoom takes one of the four at random;
    // otherwise a value held by three or more wins, then a pair whose other two differ. So 1, 2,
    // 3, 1 gives 1 without a draw, while two pairs such as 1, 1, 2, 2, or four different values,
    // are drawn.
    int32_t mode(int32_t a, int32_t b, int32_t c, int32_t d) {
        if (op == Op::FuzzyZoom) {
            const int32_t all[4] = {a, b, c, d};
            return all[next(4)];
        }
        if (b == c && c == d) return b;
        if (a == b && a == c) return a;
        if (a == b && a == d) return a;
        if (a == c && a == d) return a;
        if (a == b && c != d) return a;
        if (a == c && b != d) return a;
        if (a == d && b != c) return a;
        if (b == c && a != d) return b;
        if (b == d && a != c) return b;
        if (c == d && a != b) return c;
        const int32_t all[4] = {a, b, c, d};
        return all[next(4)];
    }
};

namespace {

using Node = ReferenceBiomeLayers::Node;

std::shared_ptr<Node> _node(Op op, int32_t constant, std::shared_ptr<Node> first = nullptr,
                            std::shared_ptr<Node> second = nullptr) {
    auto node = std::make_shared<Node>();
    node->op = op;
    // Only the constant goes in here. world stays 0 until _seed reaches the node.
    node->base = ReferenceBiomeLayers::baseSeed(constant);
    node->first = std::move(first);
    node->second = std::move(second);
    return node;
}

void _seed(Node& node, uint64_t seed) {
    // The hills' noise is not seeded: only the mixer seeds a second parent.
    if (node.first != nullptr) {
        // A node reachable by several paths is seeded several times. That does no harm, because
        // world is assigned from the seed below and not accumulated.
        _seed(*node.first, seed);
    }
    if (node.op == Op::Mixer) {
        // This path also seeds the river noise that Hills shares. Only the two zooms between that
        // noise and Hills keep world 0.
        _seed(*node.second, seed);
    }
    node.world = seed;
    for (int i = 0; i < 3; ++i) {
        node.world = _mix(node.world, node.base);
    }
}

// Declared ahead because the layer helpers and _eval call each other.
Grid _eval(Node& n, int32_t x, int32_t z, int32_t w, int32_t h);

// The bordered layers: each cell from the parent's cells around it.
template <typename Rule>
Grid _bordered(Node& n, int32_t x, int32_t z, int32_t w, int32_t h, Rule rule) {
    // One extra parent cell on each side lets a rule look at offsets from -1 to 1 even at the rim
    // of the request.
    const Grid p = _eval(*n.first, x - 1, z - 1, w + 2, h + 2);
    Grid out(x, z, w, h);
    for (int32_t cz = z; cz < z + h; ++cz) {
        for (int32_t cx = x; cx < x + w; ++cx) {
            const auto at = [&](int32_t dx, int32_t dz) { return p.at(cx + dx, cz + dz); };
            out.at(cx, cz) = rule(cx, cz, at);
        }
    }
    return out;
}

// For layers that look at just the parent cell in the same place, so the parent is asked for the
// same rectangle without a border.
template <typename Rule>
Grid _pointwise(Node& n, int32_t x, int32_t z, int32_t w, int32_t h, Rule rule) {
    const Grid p = _eval(*n.first, x, z, w, h);
    Grid out(x, z, w, h);
    for (int32_t cz = z; cz < z + h; ++cz) {
        for (int32_t cx = x; cx < x + w; ++cx) {
            out.at(cx, cz) = rule(cx, cz, p.at(cx, cz));
        }
    }
    return out;
}

Grid _zoom(Node& n, int32_t x, int32_t z, int32_t w, int32_t h) {
    // The shift rounds down for negative coordinates too, where a division would round toward
    // zero. For x = -3 and w = 4 the cells run from -3 to 0, px is -2 and the width is 0 + 2 + 2 =
    // 4, which covers parent columns -2 to 1, including the right neighbour of the last one.
    const int32_t px = x >> 1;
    const int32_t pz = z >> 1;
    const Grid p = _eval(*n.first, px, pz, ((x + w - 1) >> 1) + 2 - px, ((z + h - 1) >> 1) + 2 - pz);
    Grid out(x, z, w, h);
    for (int32_t cz = z; cz < z + h; ++cz) {
        for (int32_t cx = x; cx < x + w; ++cx) {
            const int32_t qx = cx >> 1;
            const int32_t qz = cz >> 1;
            const int32_t a = p.at(qx, qz);
            const int32_t b = p.at(qx + 1, qz);
            const int32_t l = p.at(qx, qz + 1);
            const int32_t d = p.at(qx + 1, qz + 1);
            // Seeding with the block's even corner gives its four cells the same draws, wherever
            // the request starts. South, east and corner are all drawn in this order for every
            // cell, even though just one of them is used.
            n.cell(qx * 2, qz * 2);
            const int32_t south = n.next(2) == 0 ? a : l;
            const int32_t east = n.next(2) == 0 ? a : b;
            const int32_t corner = n.mode(a, b, l, d);
            // The cell's place in its 2 by 2 block: 0 copies the parent cell, 1 lies east, 2 south
            // and 3 on the diagonal. Cell (5, 6) has parent (2, 3) and quadrant 1, so it takes
            // parent (2, 3) or (3, 3).
            const int32_t quadrant = (cx & 1) + 2 * (cz & 1);
            out.at(cx, cz) = quadrant == 0 ? a : (quadrant == 2 ? south : (quadrant == 1 ? east : corner));
        }
    }
    return out;
}

Grid _voronoi(Node& n, int32_t x, int32_t z, int32_t w, int32_t h) {
    // Blocks are shifted by two cells, so that parent points fall in the middle of the area they
    // fill. For x = 0 and w = 16, px is -1 and the width is 3 + 2 + 1 = 6, parent columns -1 to 4.
    const int32_t px = (x - 2) >> 2;
    const int32_t pz = (z - 2) >> 2;
    const Grid p = _eval(*n.first, px, pz, ((x + w - 3) >> 2) + 2 - px, ((z + h - 3) >> 2) + 2 - pz);
    Grid out(x, z, w, h);
    for (int32_t cz = z; cz < z + h; ++cz) {
        for (int32_t cx = x; cx < x + w; ++cx) {
            const int32_t qx = (cx - 2) >> 2;
            const int32_t qz = (cz - 2) >> 2;
            const float t = static_cast<float>((cx - 2) & 3);
            const float s = static_cast<float>((cz - 2) & 3);
            float d[4];
            for (int32_t k = 0; k < 4; ++k) {
                const int32_t dx = k & 1;
                const int32_t dz = k >> 1;
                // The draws belong to the corner and not to the cell, so blocks that share a
                // corner place its point identically and no seam appears between them. The x
                // offset is drawn before the z offset, each from -1.8 up to but not including 1.8.
                n.cell((qx + dx) * 4, (qz + dz) * 4);
                const float jx =
                    (static_cast<float>(n.next(1024)) / 1024.0f - 0.5f) * 3.6f + static_cast<float>(4 * dx);
                const float jz =
                    (static_cast<float>(n.next(1024)) / 1024.0f - 0.5f) * 3.6f + static_cast<float>(4 * dz);
                // Squared distance is enough for finding the nearest point.
                d[k] = (t - jx) * (t - jx) + (s - jz) * (s - jz);
            }
            // The first block of the request keeps its west corners whole.
            const bool whole = qx == px;
            // The south-east corner is the default. The tests below are strict, so a tie for the
            // nearest point also ends up here.
            int32_t value = p.at(qx + 1, qz + 1) & 255;
            if (d[0] < d[1] && d[0] < d[2] && d[0] < d[3]) {
                value = whole ? p.at(qx, qz) : p.at(qx, qz) & 255;
            } else if (d[1] < d[0] && d[1] < d[2] && d[1] < d[3]) {
                value = p.at(qx + 1, qz) & 255;
            } else if (d[2] < d[0] && d[2] < d[1] && d[2] < d[3]) {
                value = whole ? p.at(qx, qz + 1) : p.at(qx, qz + 1) & 255;
            }
            out.at(cx, cz) = value;
        }
    }
    return out;
}

// Names the biome that hills turn b into; returning b itself means no change. Plains and DeepOcean
// draw from the node, so this must run after the caller's own draw for the cell.
int32_t _hillsTarget(Node& n, int32_t b) {
    switch (b) {
    case Desert: return DesertHills;
    case Forest: return ForestHills;
    case BirchForest: return BirchForestHills;
    case RoofedForest: return Plains;
    case Taiga: return TaigaHills;
    case MegaTaiga: return MegaTaigaHills;
    case ColdTaiga: return ColdTaigaHills;
    case Plains: return n.next(3) == 0 ? ForestHills : Forest;
    case IcePlains: return IceMountains;
    case Jungle: return JungleHills;
    case Ocean: return DeepOcean;
    case ExtremeHills: return ExtremeHillsPlus;
    case Savanna: return SavannaPlateau;
    default: break;
    }
    if (_same(b, MesaPlateauF)) {
        return Mesa;
    }
    if (b == DeepOcean && n.next(3) == 0) {
        return n.next(2) == 0 ? Plains : Forest;
    }
    return b;
}

Grid _hills(Node& n, int32_t x, int32_t z, int32_t w, int32_t h) {
    const Grid p = _eval(*n.first, x - 1, z - 1, w + 2, h + 2);
    const Grid noise = _eval(*n.second, x - 1, z - 1, w + 2, h + 2);
    Grid out(x, z, w, h);
    for (int32_t cz = z; cz < z + h; ++cz) {
        for (int32_t cx = x; cx < x + w; ++cx) {
            n.cell(cx, cz);
            const int32_t b = p.at(cx, cz);
            const int32_t q = noise.at(cx, cz);
            // Noise is 0 or at least 2. Zero gives -2, which matches neither test below. Values 2,
            // 31 and 60 give v = 0, and 3, 32 and 61 give v = 1.
            const int32_t v = (q - 2) % 29;
            int32_t result = b;
            // With v = 1 the biome becomes its own variant, without a look at the neighbours:
            // Forest 4 with q = 32 gives 132. JungleHills 22 has no variant and stays.
            if (b != 0 && q >= 2 && v == 1 && b < 128) {
                result = _exists(b + 128) ? b + 128 : b;
            } else {
                const int32_t r = n.next(3);
                // Hills are tried for one cell in three, and for each cell with v = 0.
                if (r == 0 || v == 0) {
                    int32_t target = _hillsTarget(n, b);
                    if (v == 0 && target != b) {
                        // With v = 0 the target itself must have a variant, or the cell stays b.
                        // BirchForest goes to BirchForestHills 28 and on to 156, but Desert goes
                        // to DesertHills 17, and 145 does not exist.
                        target = _exists(target + 128) ? target + 128 : b;
                    }
                    if (target != b) {
                        int32_t same = 0;
                        for (const auto& [dx, dz] :
                             {std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}}) {
                            same += _same(p.at(cx + dx, cz + dz), b) ? 1 : 0;
                        }
                        // At least three of the four edge neighbours must be like b, which keeps
                        // hills inside a biome and away from its borders.
                        result = same >= 3 ? target : b;
                    }
                }
            }
            out.at(cx, cz) = result;
        }
    }
    return out;
}

// Tests the four edge neighbours. The cell itself and the diagonals are not looked at, which also
// holds for the two helpers below.
template <typename At>
bool _anyAround(At at, bool (*test)(int32_t)) {
    return test(at(0, -1)) || test(at(1, 0)) || test(at(-1, 0)) || test(at(0, 1));
}

template <typename At>
bool _allAround(At at, bool (*test)(int32_t)) {
    return test(at(0, -1)) && test(at(1, 0)) && test(at(-1, 0)) && test(at(0, 1));
}

template <typename At>
bool _anyAroundIs(At at, int32_t id) {
    return at(0, -1) == id || at(1, 0) == id || at(-1, 0) == id || at(0, 1) == id;
}

// The neighbours a jungle may have without turning into JungleEdge. Forest and Taiga are matched
// by exact id, so ForestHills beside a jungle does not pass.
bool _jungleFriendly(int32_t id) {
    return (_exists(id) && _kind(id) == 7) || id == JungleEdge || id == Jungle || id == JungleHills ||
           id == Forest || id == Taiga || _oceanic(id);
}

bool _mesaKind(int32_t id) {
    return _exists(id) && _kind(id) == 8;
}

// Computes one layer's rectangle by evaluating its parents first. Nothing is cached, so a shared
// node is evaluated again for every child that asks.
Grid _eval(Node& n, int32_t x, int32_t z, int32_t w, int32_t h) {
    switch (n.op) {
    case Op::Island: {
        Grid out(x, z, w, h);
        for (int32_t cz = z; cz < z + h; ++cz) {
            for (int32_t cx = x; cx < x + w; ++cx) {
                n.cell(cx, cz);
                // One cell in ten becomes land, and the origin always does.
                out.at(cx, cz) = n.next(10) == 0 || (cx == 0 && cz == 0) ? 1 : 0;
            }
        }
        return out;
    }
    case Op::Zoom:
    case Op::FuzzyZoom: return _zoom(n, x, z, w, h);
    case Op::Voronoi: return _voronoi(n, x, z, w, h);
    case Op::Hills: return _hills(n, x, z, w, h);
    case Op::AddIsland:
        return _bordered(n, x, z, w, h, [&](int32_t cx, int32_t cz, auto at) {
            n.cell(cx, cz);
            const int32_t c = at(0, 0);
            // Only the diagonal neighbours decide here. Ocean means exactly 0, so DeepOcean counts
            // as land when this layer runs on biome ids.
            const int32_t diag[4] = {at(-1, -1), at(1, -1), at(-1, 1), at(1, 1)};
            const bool anyOcean = diag[0] == 0 || diag[1] == 0 || diag[2] == 0 || diag[3] == 0;
            const bool anyLand = diag[0] != 0 || diag[1] != 0 || diag[2] != 0 || diag[3] != 0;
            if (c != 0) {
                if (c > 0 && anyOcean) {
                    const int32_t r = n.next(5);
                    // Land with ocean at a corner is lost one time in five, except value 4, which
                    // survives.
                    return r == 0 ? (c == 4 ? 4 : 0) : c;
                }
                return c;
            }
            if (!anyLand) {
                return 0;
            }
            int32_t choice = 1;
            int32_t k = 1;
            for (const int32_t value : diag) {
                if (value == 0) {
                    continue;
                }
                // The k-th land corner replaces the choice with chance 1 in k, so each is equally
                // likely. With corners 0, 3, 0, 1 the 3 is taken first, since next(1) is 0, and
                // the 1 replaces it half the time.
                if (n.next(k) == 0) {
                    choice = value;
                }
                k += 1;
            }
            // Ocean turns into the chosen value one time in three. Otherwise it stays ocean,
            // unless the choice is 4, which always spreads.
            const int32_t r = n.next(3);
            if (r == 0) {
                return choice;
            }
            return choice == 4 ? 4 : 0;
        });
    case Op::RemoveOcean:
        return _bordered(n, x, z, w, h, [&](int32_t cx, int32_t cz, auto at) {
            n.cell(cx, cz);
            const bool allOcean =
                at(0, 0) == 0 && at(0, -1) == 0 && at(1, 0) == 0 && at(-1, 0) == 0 && at(0, 1) == 0;
            if (allOcean) {
                // A cell inside open ocean becomes land half the time, which breaks up large
                // oceans.
                return n.next(2) == 0 ? 1 : 0;
            }
            return at(0, 0);
        });
    case Op::AddSnow:
        return _bordered(n, x, z, w, h, [&](int32_t cx, int32_t cz, auto at) {
            n.cell(cx, cz);
            if (at(0, 0) == 0) {
                return 0;
            }
            const int32_t r = n.next(6);
            // Splits land into climates: one sixth 4, one sixth 3 and the remaining four sixths 1.
            // Value 2 appears only in the next edge layer.
            return r == 0 ? 4 : r == 1 ? 3 : 1;
        });
    case Op::EdgeWarm:
        return _bordered(n, x, z, w, h, [&](int32_t, int32_t, auto at) {
            const auto coldish = [](int32_t v) { return v == 3 || v == 4; };
            const bool cold =
                coldish(at(0, -1)) || coldish(at(1, 0)) || coldish(at(-1, 0)) || coldish(at(0, 1));
            // Puts a 2 between climate 1 and the colder 3 and 4. After this layer no 1 has a 3 or
            // 4 as an edge neighbour.
            return at(0, 0) == 1 && cold ? 2 : at(0, 0);
        });
    case Op::EdgeFrozen:
        return _bordered(n, x, z, w, h, [&](int32_t, int32_t, auto at) {
            const auto warmish = [](int32_t v) { return v == 1 || v == 2; };
            const bool warm =
                warmish(at(0, -1)) || warmish(at(1, 0)) || warmish(at(-1, 0)) || warmish(at(0, 1));
            // Runs after the warm edge and so already sees its 2 cells. A 4 next to 1 or 2 becomes
            // 3, leaving no direct step from 4 to 2.
            return at(0, 0) == 4 && warm ? 3 : at(0, 0);
        });
    case Op::EdgeSpecial:
        return _pointwise(n, x, z, w, h, [&](int32_t cx, int32_t cz, int32_t v) {
            n.cell(cx, cz);
            if (v != 0 && n.next(13) == 0) {
                const int32_t mark = 1 + n.next(15);
                // The mark of 1 to 15 sits in bits 8 to 11 above the climate: climate 2 with mark
                // 5 becomes 2 + 1280 = 1282. BiomeInit splits the two again, and the zooms between
                // carry the value unchanged.
                v |= (mark * 256) & 0xFFF;
            }
            return v;
        });
    case Op::Mushroom:
        return _bordered(n, x, z, w, h, [&](int32_t cx, int32_t cz, auto at) {
            n.cell(cx, cz);
            const bool open =
                at(0, 0) == 0 && at(-1, -1) == 0 && at(1, -1) == 0 && at(-1, 1) == 0 && at(1, 1) == 0;
            // The draw is made only for a cell whose centre and four diagonals are ocean; one in a
            // hundred becomes an island.
            return open && n.next(100) == 0 ? static_cast<int32_t>(MushroomIsland) : at(0, 0);
        });
    case Op::DeepOceanOp:
        return _bordered(n, x, z, w, h, [&](int32_t, int32_t, auto at) {
            const bool open =
                at(0, 0) == 0 && at(0, -1) == 0 && at(1, 0) == 0 && at(-1, 0) == 0 && at(0, 1) == 0;
            return open ? static_cast<int32_t>(DeepOcean) : at(0, 0);
        });
    case Op::RiverInit:
        return _pointwise(n, x, z, w, h, [&](int32_t cx, int32_t cz, int32_t v) {
            n.cell(cx, cz);
            // Gives 2 to 300000. The same noise feeds both the river lines and the choice of
            // hills. DeepOcean is positive and gets noise too; only 0 stays 0.
            return v > 0 ? 2 + n.next(299999) : 0;
        });
    case Op::BiomeInit:
        return _pointwise(n, x, z, w, h, [&](int32_t cx, int32_t cz, int32_t v) {
            n.cell(cx, cz);
            // Undoes the mark: 1282 gives climate 2 with marked true. Ocean, DeepOcean and
            // MushroomIsland then pass through as finished biome ids.
            const int32_t climate = v & ~0xF00;
            const bool marked = (v & 0xF00) != 0;
            if (_oceanic(climate) || climate == MushroomIsland) {
                return climate;
            }
            switch (climate) {
            case 1: {
                if (marked) {
                    return n.next(3) == 0 ? static_cast<int32_t>(MesaPlateau)
                                          : static_cast<int32_t>(MesaPlateauF);
                }
                // Repeated entries act as weights: Desert three in six, Savanna two and Plains
                // one. The lists below work alike.
                const int32_t warm[6] = {Desert, Desert, Desert, Savanna, Savanna, Plains};
                return warm[n.next(6)];
            }
            case 2: {
                if (marked) {
                    // The casts keep each return of the lambda an int32_t. Return type deduction
                    // rejects a mix with the enum type.
                    return static_cast<int32_t>(Jungle);
                }
                std::vector<int32_t> list = {Forest, ExtremeHills, Plains,   Plains,
                                             Plains, BirchForest,  Swampland};
                if (n.generatorType == 1) {
                    // The extra entry makes the draw 1 in 8 instead of 1 in 7 and shifts the later
                    // entries, so the same seed picks different biomes for this generator type.
                    list.insert(list.begin() + 1, RoofedForest);
                }
                return list[static_cast<size_t>(n.next(static_cast<int32_t>(list.size())))];
            }
            case 3: {
                if (marked) {
                    return static_cast<int32_t>(MegaTaiga);
                }
                const int32_t cold[4] = {Forest, ExtremeHills, Taiga, Plains};
                return cold[n.next(4)];
            }
            case 4: {
                const int32_t frozen[4] = {IcePlains, IcePlains, IcePlains, ColdTaiga};
                return frozen[n.next(4)];
            }
            default: return static_cast<int32_t>(MushroomIsland);
            }
        });
    case Op::BiomeEdge:
        return _bordered(n, x, z, w, h, [&](int32_t, int32_t, auto at) {
            const int32_t c = at(0, 0);
            const int32_t ring[4] = {at(0, -1), at(1, 0), at(-1, 0), at(0, 1)};
            if (_same(c, ExtremeHills)) {
                for (const int32_t v : ring) {
                    if (!_neighbours(v, ExtremeHills)) {
                        return static_cast<int32_t>(ExtremeHillsEdge);
                    }
                }
                return c;
            }
            if (c == MesaPlateauF || c == MesaPlateau || c == MegaTaiga) {
                for (const int32_t v : ring) {
                    // The neighbour goes first on purpose: beside a plateau, Mesa then counts as
                    // the same and leaves it alone. MegaTaiga next to Taiga also stays, since both
                    // are of kind 16.
                    if (!_same(v, c)) {
                        return c == MegaTaiga ? static_cast<int32_t>(Taiga) : static_cast<int32_t>(Mesa);
                    }
                }
                return c;
            }
            if (c == Desert) {
                return _anyAroundIs(at, IcePlains) ? static_cast<int32_t>(ExtremeHillsPlus) : c;
            }
            if (n.generatorType == 1 && c == Swampland) {
                if (_anyAroundIs(at, Desert) || _anyAroundIs(at, ColdTaiga) || _anyAroundIs(at, IcePlains)) {
                    return static_cast<int32_t>(Plains);
                }
                if (_anyAroundIs(at, Jungle)) {
                    return static_cast<int32_t>(JungleEdge);
                }
            }
            return c;
        });
    case Op::Rare:
        return _bordered(n, x, z, w, h, [&](int32_t cx, int32_t cz, auto at) {
            n.cell(cx, cz);
            const int32_t r = n.next(57);
            // One Plains cell in 57 becomes its variant, 129.
            return r == 0 && at(0, 0) == Plains ? Plains + 128 : at(0, 0);
        });
    case Op::Shore:
        return _bordered(n, x, z, w, h, [&](int32_t, int32_t, auto at) {
            const int32_t c = at(0, 0);
            const bool sea = _anyAround(at, _oceanic);
            // An ocean cell must keep its id, and FrozenOcean does reach this helper because it is
            // also snowy.
            const auto coast = [&](int32_t to) { return _oceanic(c) ? c : (sea ? to : c); };
            if (c == MushroomIsland) {
                return _anyAroundIs(at, Ocean) ? static_cast<int32_t>(MushroomIslandShore) : c;
            }
            if (_exists(c) && _kind(c) == 7) {
                // Checked before the sea, so a jungle with both Desert and Ocean beside it becomes
                // JungleEdge and not Beach. Oceans count as friendly, otherwise the beach below
                // could not be reached.
                if (!_allAround(at, _jungleFriendly)) {
                    return static_cast<int32_t>(JungleEdge);
                }
                return sea ? static_cast<int32_t>(Beach) : c;
            }
            if (c == ExtremeHills || c == ExtremeHillsPlus || c == ExtremeHillsEdge) {
                return coast(StoneBeach);
            }
            if (_exists(c) && _snowy(c)) {
                return coast(ColdBeach);
            }
            if (c == Mesa || c == MesaPlateauF) {
                // A mesa at the sea gets no beach. Inland it stays only when all four neighbours
                // are of the mesa kind, and turns into Desert otherwise.
                return sea || _allAround(at, _mesaKind) ? c : static_cast<int32_t>(Desert);
            }
            if (c != Ocean && c != DeepOcean && c != River && c != Swampland) {
                return sea ? static_cast<int32_t>(Beach) : c;
            }
            return c;
        });
    case Op::Smooth:
        return _bordered(n, x, z, w, h, [&](int32_t cx, int32_t cz, auto at) {
            const int32_t west = at(-1, 0);
            const int32_t east = at(1, 0);
            const int32_t north = at(0, -1);
            const int32_t south = at(0, 1);
            if (west == east && north == south) {
                // Only this branch draws, so only it needs the cell seeded. When a single pair
                // agrees, that pair overrides the centre: 4 west and east with 1 north and 2 south
                // gives 4.
                n.cell(cx, cz);
                return n.next(2) == 0 ? west : north;
            }
            if (west == east) {
                return west;
            }
            return north == south ? north : at(0, 0);
        });
    case Op::RiverOp:
        return _bordered(n, x, z, w, h, [&](int32_t, int32_t, auto at) {
            // Reduces the noise to its parity, 2 or 3, and leaves 0 alone. Neighbours 10 and 12
            // both become 2 and get no river between them, while 10 and 11 do. River cells are
            // thus the borders of these areas, and -1 marks the inside.
            const auto f = [](int32_t v) { return v >= 2 ? 2 + (v & 1) : v; };
            const int32_t c = f(at(0, 0));
            const bool flat = c == f(at(0, -1)) && c == f(at(1, 0)) && c == f(at(-1, 0)) && c == f(at(0, 1));
            return flat ? -1 : static_cast<int32_t>(River);
        });
    case Op::Mixer: {
        const Grid biomes = _eval(*n.first, x, z, w, h);
        const Grid rivers = _eval(*n.second, x, z, w, h);
        Grid out(x, z, w, h);
        // Both grids cover the same rectangle, so one index addresses the same cell in each.
        for (size_t k = 0; k < out.v.size(); ++k) {
            const int32_t b = biomes.v[k];
            const int32_t r = rivers.v[k];
            int32_t result = b;
            // Rivers never cut into Ocean or DeepOcean. On land they replace the biome, with a
            // frozen river in IcePlains and a shore on mushroom islands.
            if (b != Ocean && b != DeepOcean && r == River) {
                result = b == IcePlains                                      ? FrozenRiver
                         : (b == MushroomIsland || b == MushroomIslandShore) ? MushroomIslandShore
                                                                             : r & 255;
            }
            out.v[k] = result;
        }
        return out;
    }
    }
    // Each Op returns from the switch, so this zero-filled grid answers only a value outside the
    // enum.
    return Grid(x, z, w, h);
}

std::shared_ptr<Node> _zooms(std::shared_ptr<Node> node, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // Each zoom doubles the scale, and a count of 0 returns the node unchanged.
        node = _node(Op::Zoom, 1001, node);
    }
    return node;
}

} // namespace

uint64_t ReferenceBiomeLayers::baseSeed(int32_t constant) {
    const uint64_t c = static_cast<uint64_t>(constant);
    uint64_t s = c;
    // Static and free of the world seed, so equal constants give equal bases; layers of the same
    // kind need different constants to draw differently.
    for (int i = 0; i < 3; ++i) {
        s = _mix(s, c);
    }
    return s;
}

ReferenceBiomeLayers::ReferenceBiomeLayers(uint64_t worldSeed, int32_t generatorType) {
    std::shared_ptr<Node> n = _node(Op::Island, 1);
    n = _node(Op::FuzzyZoom, 2000, n);
    n = _node(Op::AddIsland, 1, n);
    n = _node(Op::Zoom, 2001, n);
    for (const int32_t constant : {2, 50, 70}) {
        n = _node(Op::AddIsland, constant, n);
    }
    n = _node(Op::RemoveOcean, 2, n);
    n = _node(Op::AddSnow, 2, n);
    n = _node(Op::AddIsland, 3, n);
    n = _node(Op::EdgeWarm, 2, n);
    n = _node(Op::EdgeFrozen, 2, n);
    n = _node(Op::EdgeSpecial, 3, n);
    n = _node(Op::Zoom, 2002, n);
    n = _node(Op::Zoom, 2003, n);
    n = _node(Op::AddIsland, 4, n);
    n = _node(Op::Mushroom, 5, n);
    const std::shared_ptr<Node> climate = _node(Op::DeepOceanOp, 4, n);
    const std::shared_ptr<Node> riverInit = _node(Op::RiverInit, 100, climate);

    std::shared_ptr<Node> biomes = _node(Op::BiomeInit, 200, climate);
    // Has to be set before biomes moves on to the zoom nodes, since BiomeInit and BiomeEdge read
    // it from their own node.
    biomes->generatorType = generatorType;
    biomes = _zooms(biomes, 2);
    biomes = _node(Op::BiomeEdge, 1000, biomes);
    biomes->generatorType = generatorType;
    // The noise is zoomed twice, like the biomes so far, so that both parents have the same scale.
    biomes = _node(Op::Hills, 1000, biomes, _zooms(riverInit, 2));

    // Both branches use this count after their first two zooms, which keeps them aligned in the
    // mixer. With the fourfold last step, a climate cell spans 4 * 4 * 4 = 64 columns for type 0
    // and 4 * 16 * 4 = 256 for other types.
    const int32_t count = generatorType == 0 ? 2 : 4;
    std::shared_ptr<Node> rivers = _zooms(_zooms(riverInit, 2), count);
    rivers = _node(Op::RiverOp, 1, rivers);
    rivers = _node(Op::Smooth, 1000, rivers);

    biomes = _node(Op::Rare, 1001, biomes);
    for (int32_t i = 0; i < count; ++i) {
        biomes = _node(Op::Zoom, 1000 + i, biomes);
        // Land is added after the first zoom and shores after the second. The count is at least 2,
        // so both always happen.
        if (i == 0) {
            biomes = _node(Op::AddIsland, 3, biomes);
        }
        if (i == 1) {
            biomes = _node(Op::Shore, 1000, biomes);
        }
    }
    biomes = _node(Op::Smooth, 1000, biomes);
    quarter = _node(Op::Mixer, 100, biomes, rivers);
    column = _node(Op::Voronoi, 10, quarter);
    // Comes last because seeding follows the parent links and reaches only nodes already attached.
    // quarter is a parent of column and is seeded along with it.
    _seed(*column, worldSeed);
}

ReferenceBiomeLayers::~ReferenceBiomeLayers() = default;

// Returns ids row by row, so the cell at (x + i, z + j) is element j * width + i.
std::vector<int32_t> ReferenceBiomeLayers::columns(int32_t x, int32_t z, int32_t width, int32_t height) {
    return _eval(*column, x, z, width, height).v;
}

// The coordinates count mixer cells, each four columns wide, so they are not block coordinates.
std::vector<int32_t> ReferenceBiomeLayers::quarters(int32_t x, int32_t z, int32_t width, int32_t height) {
    return _eval(*quarter, x, z, width, height).v;
}

std::vector<int32_t> ReferenceBiomeLayers::islands(uint64_t worldSeed, int32_t x, int32_t z, int32_t width,
                                                   int32_t height) {
    // Builds the first layer alone, with the constant the constructor uses, so it matches the
    // start of the full chain for the same seed.
    const std::shared_ptr<Node> island = _node(Op::Island, 1);
    _seed(*island, worldSeed);
    return _eval(*island, x, z, width, height).v;
}
