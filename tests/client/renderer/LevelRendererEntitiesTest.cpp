/*
 * Checks which entities and tile entities LevelRenderer collects for a frame and which tile
 * entities it draws. Each test enters the world, places things at chosen distances and heights,
 * and calls gather, whose renderTileEntities call fills the renderer's frameEntities and
 * shadowTileEntities and passes signs to a recording renderer. The tests then compare those lists
 * with what should have passed the column, visibility, frustum and distance rules. Entities are
 * owned by chunks, the level or the test itself, while the lookup tables hold bare pointers, so
 * the tables are emptied before the owners go.
 */
#include "client/renderer/LevelRenderer.h"

#include "client/renderer/renderer/MaterialPtr.h"
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"
#include "client/renderer/tileentity/TileEntityRenderer.h"
#include "support/ScopedTileEntityRenderer.h"
#include "support/SkyRenderWorld.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/tile/entity/SignTileEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Writes down the tile entities it is asked to draw.
class RecordingTileEntityRenderer : public TileEntityRenderer {
public:
    // Only the address of the tile entity is kept, so drawn is valid no longer than the chunk that
    // owns it. The three lists grow together, and one index describes one draw.
    void render(TileSource&, TileEntity& tileEntity, const Vec3& position, float, const MaterialPtr& material,
                const std::string&) override {
        drawn.push_back(&tileEntity);
        positions.push_back(position);
        materials.push_back(material.getName());
    }
    std::vector<TileEntity*> drawn;
    std::vector<Vec3> positions;
    std::vector<std::string> materials;
};

// A 9 x 9 chunk world; the camera over the middle at y 70.
class LevelRendererEntitiesTest : public SkyRenderTest {
protected:
    void SetUp() override {
        SkyRenderTest::SetUp();
        // The base set-up has already made a world; its tile source is dropped before the larger
        // world takes its place.
        world->world.dimension.tileSource.reset();
        world = std::make_unique<RenderChunkWorld>(4);
        world->world.dimension.tileSource = world->world.makeSource(true, false);
        world->fill(TilePos(-64, 0, -64), TilePos(79, 63, 79), Tile::stone);
        world->placePlayer(Vec3(8.5f, 70.0f, 8.5f));
        world->player->dimensionId = 0;
        auto recording = std::make_unique<RecordingTileEntityRenderer>();
        // The scoped object below takes ownership, so this bare pointer is kept for reading the
        // records and dangles once signRenderer is reset.
        signs = recording.get();
        signRenderer = std::make_unique<ScopedTileEntityRenderer>(2, std::move(recording));
    }
    void TearDown() override {
        if (world != nullptr) {
            // The map holds bare pointers to entities that the chunks own, so it is emptied while
            // those entities still exist.
            world->world.dimension.entitiesById.clear();
        }
        signRenderer.reset();
        // The dispatcher is a single shared instance that outlives the test, so pointers to this
        // world must not stay behind in it.
        TileEntityRenderDispatcher::getInstance().region = nullptr;
        TileEntityRenderDispatcher::getInstance().level = nullptr;
        SkyRenderTest::TearDown();
    }

    // An entity of the chunk list of its column, y above 127 unless given
    // (such positions count as visible without the grid).
    Entity& addEntity(const Vec3& feet, EntityType type = 0x10D) {
        auto entity = TestEntity::at(*world->region, type, feet);
        entity->dimensionId = 0;
        Entity& added = *entity;
        // A client level finds its entities by id.
        added.uniqueId = 1000 + static_cast<int64_t>(world->world.dimension.entitiesById.size());
        world->world.dimension.entitiesById[added.uniqueId] = &added;
        // The entity has to go into the chunk of its own column. Flooring before the shift keeps
        // negative positions right: x -56.5 becomes -57 and then column -4.
        world->world.chunk(Mth::floorToInt(feet.x) >> 4, Mth::floorToInt(feet.z) >> 4)
            .entities.push_back(std::move(entity));
        return added;
    }
    // Players go into the level's own list, not into a chunk or the id map, so they can stand
    // outside the loaded chunks. The id grows with the list, which keeps it distinct.
    Player& addPlayer(const Vec3& pos) {
        auto player = TestPlayer::make(world->world.level, "Wren", 7 + world->world.level.players.size());
        player->setPos(pos);
        player->posPrev = pos;
        player->dimensionId = 0;
        player->region = world->region.get();
        Player& added = *player;
        world->world.level.players.push_back(std::move(player));
        return added;
    }
    // Compares addresses, so two entities with equal contents are still told apart.
    bool gathered(const Entity& entity) const {
        return std::any_of(renderer->frameEntities.begin(), renderer->frameEntities.end(),
                           [&](const auto& entry) { return entry.second == &entity; });
    }
    void gather(Frustum frustum) { renderer->renderTileEntities(frustum, 1.0f); }

    RecordingTileEntityRenderer* signs = nullptr;
    std::unique_ptr<ScopedTileEntityRenderer> signRenderer;
};

TEST_F(LevelRendererEntitiesTest, TheColumnDiscOnALocalLevelAndTheBoxOnAClientLevel) {
    // 57 is the number of columns with x * x + z * z of at most 17. That puts (4, 1) right on the
    // rim and leaves out (4, 4) and (-4, -4), which both come to 32.
    ASSERT_EQ(LevelRenderer::chunkColumnDisc().size(), 57u);
    enter();
    struct Case {
        const char* name;
        Vec3 feet;
        bool local;
        bool client;
    };
    // Camera column (0, 0): (4, 1) is in the disc but past the box (which
    // ends at x 64), (4, 4) in neither, (-4, -4) only in the box. Below y 0
    // the grid counts them visible.
    const std::vector<Case> cases = {{"(4, 1)", Vec3(72.5f, -0.5f, 24.5f), true, false},
                                     {"(4, 4)", Vec3(72.5f, -0.5f, 72.5f), false, false},
                                     {"(-4, -4)", Vec3(-56.5f, -0.5f, -56.5f), false, true}};
    std::vector<Entity*> entities;
    for (const Case& c : cases) {
        entities.push_back(&addEntity(c.feet));
    }
    // The same three entities are gathered under both kinds of level with a frustum that passes
    // everything, so the switch between disc and box is the only thing that can change the
    // outcome.
    for (bool client : {false, true}) {
        world->world.level.isClient = client;
        gather(everythingVisible(renderer->cameraPosition));
        for (size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(gathered(*entities[i]), client ? cases[i].client : cases[i].local)
                << cases[i].name << (client ? " client" : " local");
        }
    }
    world->world.level.isClient = false;
}

TEST_F(LevelRendererEntitiesTest, VisibilityFrustumCameraModeVehiclesPlayersAndGlobals) {
    enter();
    Player& local = addPlayer(Vec3(8.5f, 130.0f, 8.5f));
    renderer->local = &local;
    // Far outside the loaded chunks, which end at x and z 80, so it can only be found through the
    // player list.
    Player& other = addPlayer(Vec3(300.5f, 70.0f, 300.5f));
    Entity& inAir = addEntity(Vec3(12.5f, 130.0f, 8.5f));
    // A render chunk the visibility pass never reached.
    Entity& hidden = addEntity(Vec3(12.5f, 70.0f, 8.5f));
    Entity& boat = addEntity(Vec3(9.5f, 130.0f, 9.5f));
    boat.riders.push_back(&local);
    Entity& removed = addEntity(Vec3(14.5f, 130.0f, 8.5f));
    removed.removed = true;
    auto bolt = TestEntity::at(*world->region, 0x10D, Vec3(500.0f, 70.0f, 500.0f));
    bolt->isGlobal = true;
    bolt->dimensionId = 0;
    // The list gets a bare pointer while the test keeps ownership. The entity is in no chunk, so
    // this list is the only way to reach it, and it is cleared at the end before bolt is
    // destroyed.
    world->world.level.globalEntities.push_back(bolt.get());

    gather(everythingVisible(renderer->cameraPosition));
    EXPECT_TRUE(gathered(inAir));
    EXPECT_FALSE(gathered(hidden));
    EXPECT_FALSE(gathered(removed));
    EXPECT_TRUE(gathered(boat));
    // Players and global entities skip the visibility tests.
    EXPECT_TRUE(gathered(other));
    EXPECT_TRUE(gathered(*bolt));
    EXPECT_FALSE(gathered(local)) << "first person";

    // Nothing passes this frustum but the vehicle the camera rides.
    Frustum nothing = everythingVisible(renderer->cameraPosition);
    // A plane with a zero normal and d of -1 gives -1 for every point, so whatever is tested
    // against it counts as outside.
    nothing.planes[0] = {0.0f, 0.0f, 0.0f, -1.0f};
    gather(nothing);
    EXPECT_FALSE(gathered(inAir));
    EXPECT_TRUE(gathered(boat));
    EXPECT_TRUE(gathered(other));

    for (int mode : {1, 2}) {
        renderer->options.cameraMode = mode;
        gather(everythingVisible(renderer->cameraPosition));
        EXPECT_TRUE(gathered(local)) << "third person " << mode;
    }
    renderer->options.cameraMode = 0;
    world->world.level.globalEntities.clear();
}

TEST_F(LevelRendererEntitiesTest, FarTileEntitiesKeepTheirShadowsButAreNotDrawn) {
    const TilePos nearSign(12, 64, 8);
    const TilePos farSign(8 + 65, 64, 8);
    for (const TilePos& p : {nearSign, farSign}) {
        world->fill(p, p, Tile::sign);
        // Filling sets the tile only; the tile entity is added to its chunk by hand. x 73 belongs
        // to column 4, the outermost one of this world.
        world->world.chunk(p.x >> 4, p.z >> 4).tileEntities[ChunkTilePos(p)] =
            std::make_unique<SignTileEntity>(p);
    }
    enter();
    // Chunks are built on worker threads over several frames. Waiting for the streaming workers
    // after each frame lets the next one use their results, and without these rounds the
    // visibility pass could stop short of the far sign.
    for (int i = 0; i < 14; ++i) {
        renderer->setupFrame(everythingVisible(renderer->cameraPosition), 1.0f);
        for (BackgroundWorker* worker : WorkerPool::instance()->getWorkers(WorkerRole::Streaming)) {
            worker->sync();
        }
    }
    renderer->setupFrame(everythingVisible(renderer->cameraPosition), 1.0f);
    // Confirms that the far sign's chunk was reached. Otherwise its missing draw below could come
    // from visibility and not from distance.
    ASSERT_TRUE(renderer->isVisibleThisFrame(farSign));
    gather(everythingVisible(renderer->cameraPosition));
    ASSERT_EQ(renderer->shadowTileEntities.size(), 2u);
    ASSERT_EQ(signs->drawn.size(), 1u);
    EXPECT_EQ(signs->drawn[0]->pos, nearSign);
    // Relative to the camera offset, with no material of its own.
    EXPECT_FLOAT_EQ(signs->positions[0].x, 12.0f - 8.5f);
    EXPECT_EQ(signs->materials[0], "");
}

} // namespace
