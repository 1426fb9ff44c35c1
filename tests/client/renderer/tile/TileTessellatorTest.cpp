/*
 * Checks which faces of a tile get drawn, and the positions, texture coordinates and turns their
 * vertices carry. The visibility tests put tiles side by side and ask FaceVisibility::compute
 * about one face, while the others read back the vertices of meshed tiles or of single renderFace
 * calls. Expected texture coordinates are evaluated from a text table and expected turns from a
 * second computation in wider integers, so neither repeats the code under test. Faces are numbered
 * 0 down, 1 up, 2 north, 3 south, 4 west and 5 east, and a full cube emits them in that order,
 * four vertices each.
 */
#include "client/renderer/tile/TileTessellator.h"

#include "client/renderer/tile/FaceVisibility.h"
#include "support/TileMeshWorld.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Tells whether one face is drawn without emitting any vertices, by computing visibility from the
// tile's own visual shape with all six facings asked for. The position must hold a tile, since its
// registry entry is dereferenced directly.
bool _drawn(TileMeshWorld& world, const TilePos& pos, int face) {
    // The tile cache keeps what it has read inside its box, so the region is set again for each
    // question. The mask rounds down to a multiple of 16, for negative values too: 70 gives 64 and
    // -1 gives -16.
    world.tiles.setRegion(world.region(), TilePos(pos.x & ~15, pos.y & ~15, pos.z & ~15));
    const FullTile there = world.region().getTileAndData(pos);
    const Tile& tile = *Tile::tiles[there.id];
    // The returned shape may refer to this buffer, which therefore has to live until compute is
    // done.
    AABB buffer;
    const AABB& shape = tile.getVisualShape(world.region(), pos.x, pos.y, pos.z, buffer);
    return !FaceVisibility::compute(world.tiles.tileCache, tile, pos, shape, {0, 1, 2, 3, 4, 5}, false)
                .isCulled(face);
}

TEST(FaceVisibilityTest, NeighbourRules) {
    ChunkNeighborhood::registerAll();
    // The other tile is placed on the side of self that face names, and drawn is the expected
    // answer for self's face only. The answer depends on the direction: stone draws its face
    // towards glass, while glass hides its own towards stone.
    struct Case {
        const char* name;
        Tile* self;
        int selfData;
        Tile* other;
        int otherData;
        int face;
        bool drawn;
    };
    const Case cases[] = {
        {"stone against stone", Tile::stone, 0, Tile::stone, 0, 5, false},
        {"stone against glass", Tile::stone, 0, Tile::glass, 0, 5, true},
        {"stone against air", Tile::stone, 0, nullptr, 0, 1, true},
        {"glass against glass", Tile::glass, 0, Tile::glass, 0, 3, false},
        {"glass against stone", Tile::glass, 0, Tile::stone, 0, 3, false},
        {"lower slab on stone, down", Tile::stoneSlab, 0, Tile::stone, 0, 0, true},
        {"lower slab beside lower slab", Tile::stoneSlab, 0, Tile::stoneSlab, 0, 4, false},
        {"lower slab beside upper slab", Tile::stoneSlab, 0, Tile::stoneSlab, 8, 4, true},
        {"lower slab under stone, up", Tile::stoneSlab, 0, Tile::stone, 0, 1, true},
        // The slab rule draws a flush slab face against anything but a slab
        // of the same half.
        {"upper slab under stone, up", Tile::stoneSlab, 8, Tile::stone, 0, 1, true},
        {"upper slab under upper slab, up (a gap between)", Tile::stoneSlab, 8, Tile::stoneSlab, 8, 1, true},
        {"upper slab beside upper slab", Tile::stoneSlab, 8, Tile::stoneSlab, 8, 2, false},
        {"water against water", Tile::stillWater, 0, Tile::flowingWater, 3, 2, false},
        {"water against ice", Tile::stillWater, 0, Tile::ice, 0, 2, false},
        {"water against air, up", Tile::stillWater, 0, nullptr, 0, 1, true},
        {"water against stone", Tile::stillWater, 0, Tile::stone, 0, 4, false},
        {"water against glass", Tile::stillWater, 0, Tile::glass, 0, 4, true},
        {"fence side against stone", Tile::fence, 0, Tile::stone, 0, 5, true},
        {"stone against the invisible tile", Tile::stone, 0, Tile::invisible, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps an earlier neighbour from standing beside the next tile.
        TileMeshWorld world;
        const TilePos pos(4, 70, 4);
        world.put(pos, c.self, c.selfData);
        world.put(pos.relative(c.face), c.other, c.otherData);
        EXPECT_EQ(_drawn(world, pos, c.face), c.drawn);
    }
}

TEST(FaceVisibilityTest, BelowTheWorldOnlyTheTopFace) {
    TileMeshWorld world;
    RegionTileCache& cache = world.tiles.tileCache;
    cache.reset(world.region(), {0, 0, 0});
    const AABB cube(0, 0, 0, 1, 1, 1);
    const FaceVisibility v =
        FaceVisibility::compute(cache, *Tile::stone, {1, -1, 1}, cube, {0, 1, 2, 3, 4, 5}, false);
    // Bit n stands for face n. 0x3F is all six and 0x02 is the up face, so from y = -1 everything
    // but the up face is culled.
    EXPECT_EQ(v.culled, 0x3F & ~0x02);
    // The GUI draws everything; facings left out stay culled.
    EXPECT_EQ(FaceVisibility::compute(cache, *Tile::stone, {1, 70, 1}, cube, {0, 1, 2, 3, 4, 5}, true).culled,
              0);
    // Only the up face is asked for and there is air above it, so its bit alone is clear: 0x3F
    // without 0x02 is 0x3D.
    EXPECT_EQ(FaceVisibility::compute(cache, *Tile::stone, {1, 70, 1}, cube, {1}, false).culled, 0x3D);
}

TEST(FaceVisibilityTest, LeavesDeepAndAtTheEdge) {
    TileMeshWorld world;
    // The box covers x and z 0 to 4 and y 70 to 74, so its centre (2, 72, 2) has two more leaves
    // in each direction.
    world.fill({0, 70, 0}, {4, 74, 4}, Tile::leaves);
    world.put({2, 75, 2}, Tile::stone);
    for (int face = 0; face < 6; ++face) {
        EXPECT_FALSE(_drawn(world, {2, 72, 2}, face)) << face;
    }
    // Two leaves alone in the air: of their touching faces only the one on
    // the down, south or east side is drawn.
    TileMeshWorld pair;
    pair.put({5, 80, 5}, Tile::leaves);
    pair.put({6, 80, 5}, Tile::leaves);
    pair.put({5, 80, 6}, Tile::leaves);
    // Each touching plane is asked about from both sides, and exactly one side may answer true.
    // With two the plane would be drawn twice, with none there would be a hole between the leaves.
    EXPECT_TRUE(_drawn(pair, {5, 80, 5}, 5));  // east of (5, 80, 5)
    EXPECT_FALSE(_drawn(pair, {6, 80, 5}, 4)); // west of its neighbour
    EXPECT_TRUE(_drawn(pair, {5, 80, 5}, 3));  // south
    EXPECT_FALSE(_drawn(pair, {5, 80, 6}, 2)); // north
    EXPECT_TRUE(_drawn(pair, {5, 80, 5}, 1));  // the open sky
}

TEST(TileTessellatorTest, CubesHideSharedFacesAndCountQuads) {
    TileMeshWorld world;
    world.put({4, 70, 4}, Tile::stone);
    world.put({5, 70, 4}, Tile::stone);
    world.lit();
    bool drawn = false;
    // Six faces less the one shared with the eastern stone: 5 * 4 = 20 vertices.
    EXPECT_EQ(world.mesh({4, 70, 4}, &drawn).size(), 20u);
    EXPECT_TRUE(drawn);
    // Together with the eastern stone these five close all six sides.
    world.put({4, 71, 4}, Tile::stone);
    world.put({4, 69, 4}, Tile::stone);
    world.put({3, 70, 4}, Tile::stone);
    world.put({4, 70, 3}, Tile::stone);
    world.put({4, 70, 5}, Tile::stone);
    EXPECT_TRUE(world.mesh({4, 70, 4}, &drawn).empty());
    EXPECT_FALSE(drawn);
}

TEST(TileTessellatorTest, ShapesWithoutARoutineDrawNothing) {
    TileMeshWorld world;
    for (Tile* tile : {Tile::chest, Tile::sign, Tile::invisible}) {
        SCOPED_TRACE(tile->renderShape);
        world.put({4, 70, 4}, tile);
        // Starts as true, so the false expected below has to come from the mesh call.
        bool drawn = true;
        EXPECT_TRUE(world.mesh({4, 70, 4}, &drawn).empty());
        EXPECT_FALSE(drawn);
    }
}

// The texture-coordinate terms of the face tables: "U1-Z1W" is U1 - maxZ *
// W, "V0+X0H" is V0 + minX * H, and so on.
float _term(const std::string& term, const float (&bounds)[6], float U0, float U1, float V0, float V1,
            float W, float H) {
    // A term is read by position: 0 picks U or V, 1 the texture edge to start from, 2 the sign, 3
    // the axis and 4 its minimum or maximum. The last letter isn't read, because W always goes
    // with U and H with V.
    const bool isU = term[0] == 'U';
    const float base = isU ? (term[1] == '0' ? U0 : U1) : (term[1] == '0' ? V0 : V1);
    // The bounds are stored as minimum and maximum per axis, x then y then z, so an axis starts at
    // index 0, 2 or 4. Z1 is therefore index 4 + 1 = 5.
    const int axis = term[3] == 'X' ? 0 : (term[3] == 'Y' ? 2 : 4);
    const float bound = bounds[axis + (term[4] - '0')];
    const float size = isU ? W : H;
    return term[2] == '+' ? base + bound * size : base - bound * size;
}

// Face, rotation, then the (u, v) of the four vertices, written from the
// face tables of the texture mapping (rotation 0 for a shape inside its
// cell).
constexpr const char* kFaceTables = R"(
0 0 U0+X0W,V0+Z1H U0+X0W,V0+Z0H U0+X1W,V0+Z0H U0+X1W,V0+Z1H
1 0 U0+X1W,V0+Z1H U0+X1W,V0+Z0H U0+X0W,V0+Z0H U0+X0W,V0+Z1H
2 0 U0+X1W,V1-Y1H U0+X0W,V1-Y1H U0+X0W,V1-Y0H U0+X1W,V1-Y0H
3 0 U0+X0W,V1-Y1H U0+X0W,V1-Y0H U0+X1W,V1-Y0H U0+X1W,V1-Y1H
4 0 U0+Z1W,V1-Y1H U0+Z0W,V1-Y1H U0+Z0W,V1-Y0H U0+Z1W,V1-Y0H
5 0 U0+Z0W,V1-Y0H U0+Z1W,V1-Y0H U0+Z1W,V1-Y1H U0+Z0W,V1-Y1H
0 1 U1-Z1W,V0+X0H U1-Z0W,V0+X0H U1-Z0W,V0+X1H U1-Z1W,V0+X1H
0 2 U0+Z1W,V1-X0H U0+Z0W,V1-X0H U0+Z0W,V1-X1H U0+Z1W,V1-X1H
0 3 U1-X0W,V1-Z1H U1-X0W,V1-Z0H U1-X1W,V1-Z0H U1-X1W,V1-Z1H
1 1 U0+Z1W,V1-X1H U0+Z0W,V1-X1H U0+Z0W,V1-X0H U0+Z1W,V1-X0H
1 2 U1-Z1W,V0+X1H U1-Z0W,V0+X1H U1-Z0W,V0+X0H U1-Z1W,V0+X0H
1 3 U1-X1W,V1-Z1H U1-X1W,V1-Z0H U1-X0W,V1-Z0H U1-X0W,V1-Z1H
2 1 U1-Y0W,V0+X0H U1-Y0W,V0+X1H U1-Y1W,V0+X1H U1-Y1W,V0+X0H
2 2 U0+Y0W,V1-X0H U0+Y0W,V1-X1H U0+Y1W,V1-X1H U0+Y1W,V1-X0H
2 3 U1-X1W,V0+Y1H U1-X0W,V0+Y1H U1-X0W,V0+Y0H U1-X1W,V0+Y0H
3 1 U0+Y0W,V1-X0H U0+Y1W,V1-X0H U0+Y1W,V1-X1H U0+Y0W,V1-X1H
3 2 U1-Y0W,V0+X0H U1-Y1W,V0+X0H U1-Y1W,V0+X1H U1-Y0W,V0+X1H
3 3 U1-X0W,V0+Y1H U1-X0W,V0+Y0H U1-X1W,V0+Y0H U1-X1W,V0+Y1H
4 1 U0+Y0W,V1-Z1H U0+Y0W,V1-Z0H U0+Y1W,V1-Z0H U0+Y1W,V1-Z1H
4 2 U1-Y0W,V0+Z1H U1-Y0W,V0+Z0H U1-Y1W,V0+Z0H U1-Y1W,V0+Z1H
4 3 U1-Z1W,V0+Y1H U1-Z0W,V0+Y1H U1-Z0W,V0+Y0H U1-Z1W,V0+Y0H
5 1 U1-Y1W,V0+Z1H U1-Y1W,V0+Z0H U1-Y0W,V0+Z0H U1-Y0W,V0+Z1H
5 2 U0+Y1W,V1-Z1H U0+Y1W,V1-Z0H U0+Y0W,V1-Z0H U0+Y0W,V1-Z1H
5 3 U1-Z0W,V0+Y0H U1-Z1W,V0+Y0H U1-Z1W,V0+Y1H U1-Z0W,V0+Y1H
)";

// The vertex positions of each face, as (x, y, z) picks of the shape's
// bounds: 0 the minimum, 1 the maximum.
constexpr const char* kFacePositions[6] = {"001 000 100 101", "111 110 010 011", "010 110 100 000",
                                           "011 001 101 111", "011 010 000 001", "101 100 110 111"};

TEST(TileTessellatorTest, FaceEmittersFollowTheFaceTables) {
    ChunkNeighborhood::registerAll();
    Tessellator tessellator;
    TileTessellator tiles(tessellator, nullptr);
    // The six bounds all differ, so a swapped axis or a minimum taken for a maximum gives a wrong
    // number instead of passing by chance.
    tiles.shape.set(0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 1.0f);
    TextureUVSet texture;
    texture.u0 = 0.25f, texture.v0 = 0.5f, texture.u1 = 0.5f, texture.v1 = 0.75f;
    // Texture edges are pulled in by a ten-thousandth of the texture's size: 0.25 becomes 0.250025
    // and 0.5 becomes 0.499975.
    const float U0 = 0.25f + 0.25f / 10000.0f, U1 = 0.5f - 0.25f / 10000.0f;
    const float V0 = 0.5f + 0.25f / 10000.0f, V1 = 0.75f - 0.25f / 10000.0f;
    // The same numbers as the shape, regrouped from three minimums and three maximums into pairs
    // per axis, as _term expects.
    const float bounds[6] = {0.125f, 0.5f, 0.25f, 0.75f, 0.375f, 1.0f};
    const Vec3 base(10, 20, 30);
    std::istringstream table(kFaceTables);
    int face = 0, rotation = 0, rows = 0;
    // The loop ends when no further face number can be read. The inner loop has to consume exactly
    // four pairs per row, or the next row would start in the wrong place.
    while (table >> face >> rotation) {
        SCOPED_TRACE(testing::Message() << "face " << face << " rotation " << rotation);
        // Without the reset the vertices of earlier rows would still be in the batch and the count
        // of four would fail.
        tessellator.resetBatch();
        tessellator.begin(zge::PrimitiveMode::QuadList);
        tiles.uvRotation[static_cast<size_t>(face)] = rotation;
        tiles.renderFace(face, *Tile::stone, base, texture);
        // The turn stays set on the tessellator until cleared, so it is taken back before the next
        // row.
        tiles.uvRotation.fill(0);
        const std::vector<TessellatorVertex> v = tessellatorVertices(tessellator);
        ASSERT_EQ(v.size(), 4u);
        std::istringstream picks(kFacePositions[face]);
        for (int i = 0; i < 4; ++i) {
            std::string uv;
            table >> uv;
            const size_t comma = uv.find(',');
            // The tolerance of 2e-5 is smaller than the inset of 2.5e-5. Where a bound is 1.0, as
            // the maximum z is here, a coordinate on the texture's true edge would therefore fail.
            EXPECT_NEAR(v[static_cast<size_t>(i)].u,
                        _term(uv.substr(0, comma), bounds, U0, U1, V0, V1, U1 - U0, V1 - V0), 2e-5)
                << "vertex " << i;
            EXPECT_NEAR(v[static_cast<size_t>(i)].v,
                        _term(uv.substr(comma + 1), bounds, U0, U1, V0, V1, U1 - U0, V1 - V0), 2e-5)
                << "vertex " << i;
            std::string pick;
            picks >> pick;
            // Each digit picks the minimum or maximum of its axis. The up face's first pick, 111,
            // gives (10 + 0.5, 20 + 0.75, 30 + 1) = (10.5, 20.75, 31).
            EXPECT_FLOAT_EQ(v[static_cast<size_t>(i)].x, base.x + bounds[0 + (pick[0] - '0')]);
            EXPECT_FLOAT_EQ(v[static_cast<size_t>(i)].y, base.y + bounds[2 + (pick[1] - '0')]);
            EXPECT_FLOAT_EQ(v[static_cast<size_t>(i)].z, base.z + bounds[4 + (pick[2] - '0')]);
        }
        ++rows;
    }
    // Six faces with four rotations each; a parse that stops early shows up here.
    EXPECT_EQ(rows, 24);
}

TEST(TileTessellatorTest, ShapesOutsideTheCellMapToTheWholeTexture) {
    ChunkNeighborhood::registerAll();
    Tessellator tessellator;
    TileTessellator tiles(tessellator, nullptr);
    // x and y run past the cell; z stays inside it.
    tiles.shape.set(-0.125f, 0.0f, 0.25f, 1.0f, 1.25f, 0.75f);
    TextureUVSet texture;
    texture.u1 = 1.0f, texture.v1 = 1.0f;
    tessellator.begin(zge::PrimitiveMode::QuadList);
    // Taken as they are, the bounds would put the first vertex at about u = -0.125 and v = -0.25,
    // off the texture and, in an atlas, onto whatever lies next to it.
    tiles.renderFace(3, *Tile::stone, Vec3(0, 0, 0), texture);
    tiles.renderFace(4, *Tile::stone, Vec3(0, 0, 0), texture);
    const std::vector<TessellatorVertex> v = tessellatorVertices(tessellator);
    ASSERT_EQ(v.size(), 8u);
    const float lo = 0.0001f, hi = 0.9999f;
    // South: u from x falls back to the edges, v from y (flipped) too.
    EXPECT_NEAR(v[0].u, lo, 2e-5);
    EXPECT_NEAR(v[0].v, lo, 2e-5); // upper bound
    EXPECT_NEAR(v[1].v, hi, 2e-5); // lower bound
    EXPECT_NEAR(v[2].u, hi, 2e-5);
    // West: u from z keeps the shape's bounds.
    EXPECT_NEAR(v[4].u, lo + 0.75f * (hi - lo), 2e-5);
    // 0.0001 + 0.25 * 0.9998 = 0.25005. Each axis is judged by itself, so z keeps its bounds
    // although x and y have lost theirs.
    EXPECT_NEAR(v[5].u, lo + 0.25f * (hi - lo), 2e-5);
}

// The rotation hash computed in 64-bit arithmetic, wrapped by hand.
int _referenceRotation(int64_t x, int64_t y, int64_t z) {
    // Keeps the low 32 bits and reads them as a signed number: 2147483648 becomes -2147483648, and
    // 4294967295 becomes -1.
    const auto wrap = [](int64_t value) {
        return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFF)));
    };
    // Both factors of a product fit in 32 bits, so the product itself fits in 64 and is wrapped
    // only afterwards. No signed overflow can happen on the way, even at the ends of the int
    // range.
    const int64_t h = wrap(wrap(x * 3129871) ^ wrap(z * 116129781) ^ y);
    const int64_t product = wrap(h * wrap(11 - wrap(24791003 * h)));
    // Division truncates towards zero, so negative products are adjusted to round down as an
    // arithmetic shift by 24 does: -1 gives -1, and -16777217 gives -2.
    const int64_t shifted = product >= 0 ? product / (1 << 24) : -((-product - 1) / (1 << 24)) - 1;
    // The two low bits give a turn from 0 to 3 for negative values as well: -1 & 3 is 3.
    return static_cast<int>(shifted & 3);
}

TEST(TileTessellatorTest, RandomRotationHash) {
    int seen[4] = {};
    // The origin hashes to 0 and so to turn 0; the far positions make the 32-bit products wrap,
    // where a mistake in the arithmetic would show.
    for (const TilePos& pos : {TilePos(0, 0, 0), TilePos(1, 64, -1), TilePos(-30000000, 127, 30000000),
                               TilePos(INT32_MIN, 5, INT32_MAX), TilePos(17, 3, -999)}) {
        EXPECT_EQ(TileTessellator::randomRotation(pos), _referenceRotation(pos.x, pos.y, pos.z));
    }
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            ++seen[TileTessellator::randomRotation({x, 64, z})];
        }
    }
    // Each turn has to occur among the 256 cells of one layer; an even spread isn't required.
    for (int count : seen) {
        EXPECT_GT(count, 0);
    }
}

TEST(TileTessellatorTest, GrassTopsTurnByPositionAndLogsByAxis) {
    TileMeshWorld world;
    int turned[4] = {};
    for (int x = 0; x < 8; ++x) {
        const TilePos pos(x, 70, 2);
        world.put(pos, Tile::grass);
        const std::vector<TessellatorVertex> first = world.mesh(pos);
        const std::vector<TessellatorVertex> again = world.mesh(pos);
        ASSERT_EQ(first.size(), again.size());
        // Same position, same turn.
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].u, again[i].u);
            EXPECT_EQ(first[i].v, again[i].v);
        }
        ++turned[TileTessellator::randomRotation(pos)];
        // The cell is emptied again so that the next grass tile has no neighbour hiding one of its
        // faces.
        world.put(pos, nullptr);
    }
    // Each comparison counts as 0 or 1, so the sum is the number of different turns seen. Eight
    // positions are few, so two different turns are enough to show that the position matters.
    EXPECT_GE((turned[0] > 0) + (turned[1] > 0) + (turned[2] > 0) + (turned[3] > 0), 2);

    // A log lying along z (data bits 2-3 = 1): the first vertex of its up
    // face takes rotation 1 (U0 + Z1 W, V1 - X1 H), its west face none.
    world.put({4, 70, 4}, Tile::log, 4);
    world.tiles.setRegion(world.region(), {0, 64, 0});
    const TextureUVSet& top = Tile::log->getTexture(world.region(), 4, 70, 4, 1);
    const std::vector<TessellatorVertex> v = world.mesh({4, 70, 4});
    ASSERT_EQ(v.size(), 24u);
    const float U0 = top.u0 + (top.u1 - top.u0) / 10000.0f;
    const float V1 = top.v1 - (top.v1 - top.v0) / 10000.0f;
    // For a full cube the bounds are 1, so the term reaches the opposite inset edge: the width
    // less one inset at either side. Unturned, this vertex would have the same u but v at V1, so
    // the check on v is the one that proves the turn.
    EXPECT_NEAR(v[4].u, U0 + (top.u1 - top.u0 - 2 * (top.u1 - top.u0) / 10000.0f), 2e-5);
    EXPECT_NEAR(v[4].v, V1 - (top.v1 - top.v0 - 2 * (top.v1 - top.v0) / 10000.0f), 2e-5);
}

TEST(TileTessellatorTest, GuiModeCullsNothingAndLightsFully) {
    TileMeshWorld world;
    // The stone at (4, 70, 4) is enclosed on all six sides, so in the world it would draw nothing.
    world.fill({0, 69, 0}, {8, 71, 8}, Tile::stone);
    world.tiles.noWorldLight = true;
    world.tessellator.begin(zge::PrimitiveMode::QuadList);
    // tessellateBlockInWorld is called directly here, so the cache and the shape it works from are
    // set by hand first.
    world.tiles.tileCache.reset(world.region(), {0, 64, 0});
    world.tiles.shape.set(0, 0, 0, 1, 1, 1);
    world.tiles.tessellateBlockInWorld(*Tile::stone, {4, 70, 4});
    const std::vector<TessellatorVertex> v = tessellatorVertices(world.tessellator);
    EXPECT_EQ(v.size(), 24u);
    // No light pair is written in the GUI.
    EXPECT_FALSE(world.tessellator.getVertexFormat().hasField(zge::VertexField::TEXCOORD_1));
}

} // namespace
