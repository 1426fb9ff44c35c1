/*
 * Takes single chunks through their build cycle on the test's own thread and checks state, layer
 * ranges, connectivity and material choice. A build goes setDirty, startBuild, build, endBuild:
 * the chunk owns the builder from startBuild until endBuild hands it back. Layer ranges and the
 * connectivity fill are also tested alone, with inputs whose results can be worked out by hand.
 * Some tests write the chunk's state or first build time directly, to reach a case without waiting
 * for it.
 */
#include "client/renderer/RenderChunk.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/renderer/ChunkBuilder.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "client/renderer/tile/TileTessellator.h"
#include "support/RenderChunkWorld.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// One build of the chunk at origin, as the grid drives it.
RenderChunk::BuildState buildOnce(RenderChunkWorld& world, RenderChunk& chunk, bool fancy = true) {
    // A chunk that is already built or empty has to be dirty again before startBuild, so this also
    // makes the helper usable for rebuilds.
    chunk.setDirty(false);
    EXPECT_TRUE(chunk.startBuild(std::make_unique<ChunkBuilder>(world.serving, nullptr)));
    chunk.builder->build(chunk, fancy);
    // The returned builder is dropped here, so each call builds with a new one.
    EXPECT_NE(chunk.endBuild(), nullptr);
    return chunk.getState();
}

// Reads the calling thread's queues, which still hold the tiles of the last build run on this
// thread. It is of use only after buildOnce, not after a build on a worker.
bool queued(int queue, const TilePos& pos) {
    const TileQueue::Queue& q = ChunkBuilder::threadTileQueue().queues[static_cast<size_t>(queue)];
    return std::find(q.positions, q.positions + q.count, pos) != q.positions + q.count;
}

TEST(RenderChunkTest, LayerRangesCoverTheirQueues) {
    // Index counts 1, 2, 4, ... make every sum unique.
    const LayerRanges ranges = ChunkBuilder::computeLayerRanges({1, 2, 4, 8, 16, 32, 64, 128});
    // The queues lie one after the other in the index buffer, so queue q starts at the sum of the
    // counts before it, here 2^q - 1. Alpha starts at 1 + 2 + 4 = 7 and takes 8 + 16 = 24 indices;
    // far starts at 1 and takes 2 + 4 + 8 = 14. A layer can span several queues only because they
    // are neighbours.
    const LayerRanges expected{{
        {3, 4},     // opaque: queue 2
        {31, 32},   // opaque seasons: queue 5
        {0, 1},     // double-sided: queue 0
        {7, 24},    // alpha: queues 3 and 4
        {127, 128}, // single-sided alpha: queue 7
        {63, 64},   // alpha seasons: queue 6
        {1, 2},     // blend: queue 1
        {1, 14},    // far: queues 1 to 3
        {31, 32},   // seasons far: queue 5
        {63, 64},   // seasons far alpha: queue 6
    }};
    EXPECT_EQ(ranges, expected);
}

TEST(RenderChunkTest, ConnectivityFollowsTheOpenCells) {
    const auto solidExcept = [](VisibilityExtimator& e, auto open) {
        // The same object serves the cases below, so start has to forget the solid cells of the
        // case before.
        e.start(TilePos(0, 0, 0));
        for (int x = 0; x < 16; ++x) {
            for (int y = 0; y < 16; ++y) {
                for (int z = 0; z < 16; ++z) {
                    if (!open(x, y, z)) {
                        e.setSolid(x, y, z);
                    }
                }
            }
        }
        return e.computeConnectivity();
    };
    VisibilityExtimator e;

    // A straight tunnel from -x to +x joins exactly those two faces.
    const Connectivity tunnel = solidExcept(e, [](int, int y, int z) { return y == 8 && z == 8; });
    // There is a byte for each face, and its bits name the faces it is joined to. Faces 4 and 5
    // are the two x faces, so byte 4 holds bit 5 and byte 5 holds bit 4; a face has no bit for
    // itself.
    EXPECT_EQ(tunnel, (Connectivity{0, 0, 0, 0, 1 << 5, 1 << 4}));

    // A sealed room joins nothing.
    const Connectivity room = solidExcept(
        e, [](int x, int y, int z) { return x > 3 && x < 12 && y > 3 && y < 12 && z > 3 && z < 12; });
    // The open cells run from 4 to 11 on each axis and touch no face, so no fill that starts at a
    // face gets in.
    EXPECT_EQ(room, (Connectivity{0, 0, 0, 0, 0, 0}));

    // Two tunnels along y and z that cross join their four faces.
    const Connectivity cross =
        solidExcept(e, [](int x, int y, int z) { return x == 8 && (y == 8 || z == 8); });
    // Faces 0 to 3 are those of y and z. Byte 0 is 0b1110, joined to 1, 2 and 3 but not to itself,
    // and the x bytes stay 0 because the tunnels lie at x = 8.
    EXPECT_EQ(cross, (Connectivity{0b1110, 0b1101, 0b1011, 0b0111, 0, 0}));

    // 256 solid cells or fewer: everything counts as joined.
    const Connectivity sparse = solidExcept(e, [](int, int y, int) { return y != 0; });
    // The floor at y = 0 is 16 * 16 = 256 solid cells, the largest count that still skips the
    // fills. In this shortcut the bytes are 0xFF, own bit and unused bits included.
    EXPECT_EQ(sparse, (Connectivity{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    const Connectivity floorAndOne =
        solidExcept(e, [](int x, int y, int z) { return y != 0 && !(x == 0 && y == 1 && z == 0); });
    // One more solid cell at (0, 1, 0) crosses the limit. Face 0 is the solid floor, so its byte
    // is 0 and bit 0 is missing from the others, while the remaining five faces see each other.
    EXPECT_EQ(floorAndOne, (Connectivity{0, 0b111100, 0b111010, 0b110110, 0b101110, 0b011110}))
        << "257 solid cells: the fills decide";
}

TEST(RenderChunkTest, ABuildRecomputesConnectivityOnlyWhenAsked) {
    RenderChunkWorld world;
    world.fill(TilePos(0, 0, 0), TilePos(15, 15, 15), Tile::stone);
    world.fill(TilePos(0, 8, 8), TilePos(15, 8, 8), nullptr);
    world.lit();
    RenderChunk chunk(TilePos(0, 0, 0));
    EXPECT_EQ(buildOnce(world, chunk), RenderChunk::Built);
    // The same bytes as the straight tunnel above: the carved row lies at y = 8, z = 8. A new
    // chunk asks for its visibility by itself, and the build uses the request up.
    EXPECT_EQ(chunk.connectivity, (Connectivity{0, 0, 0, 0, 1 << 5, 1 << 4}));
    EXPECT_FALSE(chunk.needsVisibility);

    // Without the request the old bytes stay, even though the tunnel is gone.
    world.fill(TilePos(0, 8, 8), TilePos(15, 8, 8), Tile::stone);
    buildOnce(world, chunk);
    EXPECT_EQ(chunk.connectivity, (Connectivity{0, 0, 0, 0, 1 << 5, 1 << 4}));
    // The tunnel was filled in before the last build, so setting the request is the only
    // difference between that build and the next.
    chunk.needsVisibility = true;
    buildOnce(world, chunk);
    EXPECT_EQ(chunk.connectivity, (Connectivity{0, 0, 0, 0, 0, 0}));
}

TEST(RenderChunkTest, StatesOfBuildsAndDirtying) {
    RenderChunkWorld world;
    world.lit();
    RenderChunk chunk(TilePos(0, 16, 0));
    EXPECT_EQ(chunk.getState(), RenderChunk::Dirty);

    // Nothing to draw: the first build still ends as built, a rebuild as
    // empty, with every range empty.
    EXPECT_EQ(buildOnce(world, chunk), RenderChunk::Built);
    EXPECT_TRUE(chunk.hasBeenBuilt);
    EXPECT_EQ(chunk.layerRanges, LayerRanges{});
    // The world has not changed. Only hasBeenBuilt, set by the first build, makes this one end as
    // empty instead of built.
    EXPECT_EQ(buildOnce(world, chunk), RenderChunk::Empty);

    struct Case {
        RenderChunk::BuildState from;
        bool result;
        RenderChunk::BuildState to;
    };
    // The result tells whether the chunk is now waiting for a build. A build in flight can't be
    // taken back, so it is marked cancelled and the call returns false; the chunk turns dirty
    // later, in endBuild.
    const Case cases[] = {
        {RenderChunk::Dirty, true, RenderChunk::Dirty},
        {RenderChunk::Built, true, RenderChunk::Dirty},
        {RenderChunk::Empty, true, RenderChunk::Dirty},
        {RenderChunk::Building, false, RenderChunk::Cancelled},
        {RenderChunk::Cancelled, false, RenderChunk::Cancelled},
    };
    for (const Case& c : cases) {
        // Written directly, so building and cancelled are tested without a builder in the chunk.
        chunk.state.store(c.from);
        chunk.urgent = false;
        EXPECT_EQ(chunk.setDirty(true), c.result) << c.from;
        EXPECT_EQ(chunk.getState(), c.to) << c.from;
        // The urgent mark is taken over only when the call succeeds; a cancelled build does not
        // carry it.
        EXPECT_EQ(chunk.urgent, c.result) << c.from;
    }

    // setEmpty only from dirty, and it opens every face.
    chunk.state.store(RenderChunk::Dirty);
    EXPECT_TRUE(chunk.setEmpty());
    EXPECT_EQ(chunk.getState(), RenderChunk::Empty);
    EXPECT_EQ(chunk.connectivity, (Connectivity{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(chunk.skyLight, 15.0f);
    // The chunk is empty by now and no longer dirty, so a second call is refused.
    EXPECT_FALSE(chunk.setEmpty());
}

TEST(RenderChunkTest, ADirtiedBuildIsDiscardedAndComesBackDirty) {
    RenderChunkWorld world;
    world.fill(TilePos(0, 0, 0), TilePos(15, 3, 15), Tile::stone);
    world.lit();
    RenderChunk chunk(TilePos(0, 0, 0));
    ASSERT_TRUE(chunk.startBuild(std::make_unique<ChunkBuilder>(world.serving, nullptr)));
    EXPECT_FALSE(chunk.needsVisibility) << "the builder took the request";
    EXPECT_FALSE(chunk.setDirty(false));
    EXPECT_EQ(chunk.getState(), RenderChunk::Cancelled);
    // The build still runs on a cancelled chunk, as it would on a worker that had already picked
    // it up. It has to leave the chunk fit for endBuild.
    chunk.builder->build(chunk, true);
    std::unique_ptr<ChunkBuilder> back = chunk.endBuild();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(chunk.getState(), RenderChunk::Dirty);
    EXPECT_TRUE(chunk.needsVisibility) << "the request is given back";
    EXPECT_FALSE(chunk.hasBeenBuilt);
    EXPECT_EQ(chunk.layerRanges, LayerRanges{});
    // A batch left open would make the tessellator ignore the begin of the next build.
    EXPECT_FALSE(back->getTessellator().isActive());

    // The same builder builds it next time.
    ASSERT_TRUE(chunk.startBuild(std::move(back)));
    chunk.builder->build(chunk, true);
    chunk.endBuild();
    EXPECT_EQ(chunk.getState(), RenderChunk::Built);
    // Stone only: the opaque queue, drawn by the opaque and far layers.
    EXPECT_GT(chunk.layerRanges[0].second, 0);
    // Two triangles of three indices for each quad.
    EXPECT_EQ(chunk.layerRanges[0].second % 6, 0);
    // Far covers queues 1 to 3, and only queue 2 has indices, so start and count both match the
    // opaque layer.
    EXPECT_EQ(chunk.layerRanges[7], chunk.layerRanges[0]);
    // Alpha draws queues 3 and 4, which stone leaves empty.
    EXPECT_EQ(chunk.layerRanges[3].second, 0);
}

TEST(RenderChunkTest, APooledBuilderGivesItsVertexStorageBackAndBuildsTheSameAgain) {
    RenderChunkWorld world;
    world.fill(TilePos(0, 0, 0), TilePos(15, 3, 15), Tile::stone);
    world.lit();
    RenderChunk first(TilePos(0, 0, 0));
    auto made = std::make_unique<ChunkBuilder>(world.serving, nullptr);
    // Changed here so that the check after endBuild shows whether this builder kept it.
    made->tileTessellator->smoothLighting = false;
    ASSERT_TRUE(first.startBuild(std::move(made)));
    first.builder->build(first, true);
    std::unique_ptr<ChunkBuilder> back = first.endBuild();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(first.getState(), RenderChunk::Built);
    // Capacity, not size: emptying the vector would not be enough, as its memory would stay with
    // the pooled builder.
    EXPECT_EQ(back->getTessellator().getData().capacity(), 0u) << "the storage is given back";
    EXPECT_FALSE(back->tileTessellator->smoothLighting) << "the builder keeps its settings";

    RenderChunk again(TilePos(0, 0, 0));
    ASSERT_TRUE(again.startBuild(std::move(back)));
    again.builder->build(again, true);
    again.endBuild();
    ASSERT_EQ(again.getState(), RenderChunk::Built);
    // The same world and origin must give the same mesh, which shows that nothing of the first
    // build is left in the builder.
    EXPECT_EQ(again.mesh.getVertexCount(), first.mesh.getVertexCount());
    EXPECT_EQ(again.mesh.getIndexCount(), first.mesh.getIndexCount());
    EXPECT_EQ(again.layerRanges, first.layerRanges);
}

TEST(RenderChunkTest, TilesAreQueuedByLayer) {
    RenderChunkWorld world;
    // A 5-cubed canopy: its centre is a deep leaf, its corner is not.
    world.fill(TilePos(2, 2, 2), TilePos(6, 6, 6), Tile::leaves);
    world.fill(TilePos(10, 0, 10), TilePos(10, 0, 10), Tile::glass);
    world.lit();
    RenderChunk chunk(TilePos(0, 0, 0));
    const TilePos deep(4, 4, 4);
    const TilePos edge(2, 2, 2);

    // If the leaves' own layer were 5 or 2, the checks below could not tell a moved leaf from one
    // that stayed in its layer.
    ASSERT_NE(Tile::leaves->getRenderLayer(), 5);
    ASSERT_NE(Tile::leaves->getRenderLayer(), 2);
    buildOnce(world, chunk, true);
    // The centre (4, 4, 4) has two leaves on each side of it and goes to queue 5 in a fancy build,
    // while the corner keeps the tile's own layer.
    EXPECT_TRUE(queued(5, deep));
    EXPECT_FALSE(queued(Tile::leaves->getRenderLayer(), deep));
    EXPECT_TRUE(queued(Tile::leaves->getRenderLayer(), edge));
    EXPECT_TRUE(queued(Tile::glass->getRenderLayer(), TilePos(10, 0, 10)));

    buildOnce(world, chunk, false);
    EXPECT_TRUE(queued(2, deep));
    // Also shows that the queues are emptied between builds, as the fancy build had put this tile
    // there.
    EXPECT_FALSE(queued(5, deep));
}

TEST(RenderChunkTest, FarLayersFadeInAfterTheFirstBuildOnly) {
    RenderChunk::initMaterials();
    RenderChunk chunk(TilePos(0, 0, 0));
    chunk.firstBuildTime = 100.0;
    zge::currentShaderColor.r = 1.0f;

    EXPECT_EQ(chunk.getMaterial(TerrainLayer::Far, 100.5, false).getName(), "terrain_fading_in");
    // The red channel falls as the fade goes on: 0.24 at the first build time and 0.14 half a
    // second later.
    EXPECT_NEAR(zge::currentShaderColor.r, 0.14f, 1e-5f);
    // While a layer fades in, the fading material is chosen even with fog asked for.
    EXPECT_EQ(chunk.getMaterial(TerrainLayer::SeasonsFar, 100.0, true).getName(),
              "terrain_seasons_fading_in");
    EXPECT_NEAR(zge::currentShaderColor.r, 0.24f, 1e-5f);
    // The fade is still running after 1.0 and is over at 1.3, where the plain far materials take
    // its place.
    EXPECT_EQ(chunk.getMaterial(TerrainLayer::SeasonsFarAlpha, 101.0, false).getName(),
              "terrain_seasons_fading_in_alpha");
    // Put back to 1, so that a write by one of the next three calls would show.
    zge::currentShaderColor.r = 1.0f;
    EXPECT_EQ(chunk.getMaterial(TerrainLayer::Far, 101.3, false).getName(), "terrain_far");
    EXPECT_EQ(chunk.getMaterial(TerrainLayer::Far, 101.3, true).getName(), "terrain_far_fog");
    EXPECT_EQ(chunk.getMaterial(TerrainLayer::Opaque, 100.5, false).getName(), "terrain_opaque");
    EXPECT_EQ(zge::currentShaderColor.r, 1.0f) << "only the fade-in writes the colour";

    // A build after the first keeps the first time: no second fade.
    RenderChunkWorld world;
    world.lit();
    RenderChunk built(TilePos(0, 16, 0));
    buildOnce(world, built);
    const double first = built.firstBuildTime;
    EXPECT_GT(first, 0.0);
    buildOnce(world, built);
    EXPECT_EQ(built.firstBuildTime, first);
    // Moving the chunk makes it a new one: the next build sets a new first time, and the far
    // layers fade in again.
    built.setOrigin(TilePos(16, 16, 0));
    EXPECT_EQ(built.firstBuildTime, 0.0);
    EXPECT_FALSE(built.hasBeenBuilt);
}

TEST(RenderChunkTest, UnderWaterSwapsOnlyTheBlendMaterials) {
    RenderChunk::initMaterials();
    RenderChunk chunk(TilePos(0, 0, 0));
    RenderChunk::setUnderWater(true);
    EXPECT_EQ(chunk.getMaterial(TerrainLayer::Blend, 0.0, false).getName(), "terrain_blend_below");
    EXPECT_EQ(chunk.getMaterial(TerrainLayer::Blend, 0.0, true).getName(), "terrain_blend_below_fog");
    EXPECT_EQ(chunk.getMaterial(TerrainLayer::Alpha, 0.0, false).getName(), "terrain_alpha");
    // Asking for the same side twice must not swap the materials back.
    RenderChunk::setUnderWater(true);
    EXPECT_EQ(chunk.getMaterial(TerrainLayer::Blend, 0.0, false).getName(), "terrain_blend_below");
    // The setting is shared by all chunks and outlives this test, so it is turned off again here.
    RenderChunk::setUnderWater(false);
    EXPECT_EQ(chunk.getMaterial(TerrainLayer::Blend, 0.0, true).getName(), "terrain_blend_fog");
}

} // namespace
