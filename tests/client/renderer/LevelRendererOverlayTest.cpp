/*
 * Checks what a level renderer lays over the terrain: the shadows of entities and signs, the
 * cracks of a tile being broken and the outline of the selected tile. Several checks read the
 * context's draw counter before and after a call, while the stencil test reads pixels back. A
 * chest is handed to the tile entity dispatcher, so the fixture registers a recording renderer for
 * it and points the shared dispatcher at the test region. Teardown undoes both before the base
 * class tears down.
 */
#include "client/renderer/LevelRenderer.h"

#include "Core/Math/HitResult.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"
#include "client/renderer/tileentity/TileEntityRenderer.h"
#include "support/ScopedTileEntityRenderer.h"
#include "support/SkyRenderWorld.h"
#include "support/TestEntity.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/SignTileEntity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes each chest and material it is handed and issues no draw itself, so a selected chest adds 0
// to the draw counter but still shows up in the lists.
class RecordingChestRenderer : public TileEntityRenderer {
public:
    void render(TileSource&, TileEntity& tileEntity, const Vec3&, float, const MaterialPtr& material,
                const std::string&) override {
        drawn.push_back(&tileEntity);
        materials.push_back(material.getName());
    }
    // Pointers to tile entities owned elsewhere, good only as long as those live.
    std::vector<TileEntity*> drawn;
    std::vector<std::string> materials;
};

// Stone up to y 63; the camera at (8.5, 70, 8.5).
class LevelRendererOverlayTest : public SkyRenderTest {
protected:
    void SetUp() override {
        SkyRenderTest::SetUp();
        RenderMaterialGroup::common.loadList("materials/common.json");
        RenderMaterialGroup::graphicsMode.loadList("materials/fancy.json");
        world->fill(TilePos(-32, 0, -32), TilePos(47, 63, 47), Tile::stone);
        auto recording = std::make_unique<RecordingChestRenderer>();
        // The raw pointer is taken before the move gives the renderer away. It must not be used
        // once chestRenderer is reset.
        chests = recording.get();
        chestRenderer = std::make_unique<ScopedTileEntityRenderer>(1, std::move(recording));
        TileEntityRenderDispatcher::getInstance().region = world->region.get();
    }
    void TearDown() override {
        chestRenderer.reset();
        // The region belongs to the world, so the shared dispatcher has to let go of it before the
        // base class teardown.
        TileEntityRenderDispatcher::getInstance().region = nullptr;
        SkyRenderTest::TearDown();
    }

    template <typename F>
    uint64_t drawsOf(F&& action) {
        // The counter keeps running, so only the difference counts, and earlier draws do not
        // matter.
        const uint64_t before = context->getDrawCount();
        action();
        return context->getDrawCount() - before;
    }

    RecordingChestRenderer* chests = nullptr;
    std::unique_ptr<ScopedTileEntityRenderer> chestRenderer;
};

TEST_F(LevelRendererOverlayTest, ShadowsSkipBurningSubmergedAndInvisibleMobs) {
    world->fill(TilePos(20, 64, 8), TilePos(20, 66, 8), Tile::stillWater);
    enter();
    struct Case {
        const char* name;
        EntityType type;
        Vec3 feet;
        bool burning;
        bool invisible;
        uint64_t draws;
    };
    // Two passes of the cone for a shadow.
    for (const Case& c : {Case{"mob", 0x10D, Vec3(8.5f, 64.0f, 8.5f), false, false, 2},
                          Case{"burning", 0x10D, Vec3(8.5f, 64.0f, 8.5f), true, false, 0},
                          Case{"in water", 0x10D, Vec3(20.5f, 64.2f, 8.5f), false, false, 0},
                          Case{"invisible mob", 0x10D, Vec3(8.5f, 64.0f, 8.5f), false, true, 0},
                          Case{"invisible thing", 0x40, Vec3(8.5f, 64.0f, 8.5f), false, true, 2}}) {
        auto entity = TestEntity::at(*world->region, c.type, c.feet);
        // With equal previous and current positions the entity stands still, and no interpolation
        // between them can move its shadow.
        entity->posPrev = entity->pos;
        entity->fireTicks = c.burning ? 20 : 0;
        // Invisibility takes the shadow from type 0x10D, which goes from 2 draws to 0, but type
        // 0x40 keeps both.
        entity->setStatusFlag(Entity::kFlagInvisible, c.invisible);
        EXPECT_EQ(drawsOf([&] { renderer->renderEntityShadow(*entity, 1.0f); }), c.draws) << c.name;
    }

    // A sign standing on the ground casts one; the overlay pass follows.
    const TilePos signAt(10, 64, 8);
    world->fill(signAt, signAt, Tile::sign);
    SignTileEntity sign(signAt);
    const std::multimap<int32_t, Entity*> none;
    // Two cone passes for the sign and one overlay pass make 3. The entity map is empty, so
    // nothing else adds to the count.
    EXPECT_EQ(drawsOf([&] { renderer->renderShadows(none, {&sign}, 1.0f); }), 3u);
}

TEST_F(LevelRendererOverlayTest, TheStencilPassesDarkenOnlyTheGroundInsideTheCone) {
    enter();
    const Vec3 eye(8.5f, 67.0f, 8.5f);
    clear(0.0f, 0.0f, 0.0f, 1.0f);
    // The eye is 3 blocks above the ground and looks straight down, so the middle of the picture
    // shows the spot where the entity stands.
    lookFrom(eye, 0.0f, 90.0f);
    // Shifting by minus the eye lets the quad be given in world coordinates: the ground at y 64
    // lands at 64 - 67 = -3, below the camera.
    zge::worldMatrixStack.getTop().translate(Vec3() - eye);
    zge::worldMatrixStack.makeDirty();
    // A white ground that writes depth.
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList);
    t.color(1.0f, 1.0f, 1.0f, 1.0f);
    t.vertex(-40.0f, 64.0f, -40.0f);
    t.vertex(-40.0f, 64.0f, 60.0f);
    t.vertex(60.0f, 64.0f, 60.0f);
    t.vertex(60.0f, 64.0f, -40.0f);
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    t.draw(MaterialPtr(RenderMaterialGroup::graphicsMode, "clouds"));
    // Back to the identity, so that the shift does not carry over into renderShadows, which learns
    // the eye from cameraPosition.
    zge::worldMatrixStack.getTop() = zge::Matrix();
    zge::worldMatrixStack.makeDirty();

    auto entity = TestEntity::at(*world->region, 0x10D, Vec3(8.5f, 64.0f, 8.5f));
    entity->posPrev = entity->pos;
    std::multimap<int32_t, Entity*> entities;
    entities.emplace(0, entity.get());
    renderer->cameraPosition = eye;
    renderer->renderShadows(entities, {}, 1.0f);
    const std::vector<uint8_t> frame = readFrame();
    ASSERT_TRUE(writePng(frame, picturePath("shadow.png")));
    const auto centre = pixelAt(frame, kSize / 2, kSize / 2);
    const auto corner = pixelAt(frame, 2, 2);
    EXPECT_EQ(corner[0], 255) << "outside the cone the ground stays";
    EXPECT_LT(centre[0], 220) << "inside it is dimmed";
    // Bounded from below as well: the shadow darkens the white ground but must not turn it black.
    EXPECT_GT(centre[0], 60);
}

TEST_F(LevelRendererOverlayTest, CrackStagesByProgress) {
    enter();
    // Ten sets whose index equals their position replace the present ones, so the index of a
    // returned set names the stage that was chosen.
    renderer->crackTextures.uvs.clear();
    for (int i = 0; i < 10; ++i) {
        TextureUVSet set;
        set.index = i;
        renderer->crackTextures.uvs.push_back(set);
    }
    struct Case {
        float progress;
        int32_t stage;
    };
    for (const Case& c :
         {Case{0.05f, 0}, Case{0.1f, 1}, Case{0.35f, 3}, Case{0.99f, 9}, Case{1.0f, 0}, Case{-0.5f, 0}}) {
        // The stage is ten times the progress, cut to a whole number: 0.35 gives 3 and 0.99 gives
        // 9. A progress of 1.0 would give 10, past the last set, and falls back to 0, as a
        // negative one does.
        EXPECT_EQ(renderer->crackTexture(c.progress).index, c.stage) << c.progress;
    }

    const TilePos stoneAt(8, 63, 8);
    HitResult hit(stoneAt, 1, Vec3(8.5f, 64.0f, 8.5f));
    renderer->destroyProgress = 0.0f;
    EXPECT_EQ(drawsOf([&] { renderer->renderHitCracks(*world->region, hit, 1.0f); }), 0u);
    renderer->destroyProgress = 0.45f;
    EXPECT_EQ(drawsOf([&] { renderer->renderHitCracks(*world->region, hit, 1.0f); }), 1u);
    // A chest draws itself and takes no cracks.
    const TilePos chestAt(9, 64, 8);
    world->fill(chestAt, chestAt, Tile::chest);
    HitResult chestHit(chestAt, 1, Vec3(9.5f, 65.0f, 8.5f));
    // The progress is still 0.45, which drew cracks on the stone, so the 0 here is due to the
    // chest.
    EXPECT_EQ(drawsOf([&] { renderer->renderHitCracks(*world->region, chestHit, 1.0f); }), 0u);
}

TEST_F(LevelRendererOverlayTest, ADoorOutlinesBothHalvesAndAChestIsOutlinedByItsRenderer) {
    const TilePos lower(8, 64, 10);
    world->fill(lower, lower, Tile::woodDoor, 0);
    // Data 0 makes the lower half of the door and 8 the upper one; selecting either has to outline
    // both.
    world->fill(lower.above(), lower.above(), Tile::woodDoor, 8);
    enter();
    EXPECT_EQ(drawsOf([&] { renderer->renderHitSelect(*world->region, lower, 1.0f, true); }), 2u);
    EXPECT_EQ(drawsOf([&] { renderer->renderHitSelect(*world->region, lower.above(), 1.0f, true); }), 2u);
    // The same door with the last argument false takes a single draw.
    EXPECT_EQ(drawsOf([&] { renderer->renderHitSelect(*world->region, lower, 1.0f, false); }), 1u);
    EXPECT_FLOAT_EQ(zge::currentShaderColor.r, 0.65f);

    const TilePos chestAt(9, 64, 8);
    world->fill(chestAt, chestAt, Tile::chest);
    // The dispatcher works on tile entities, so one is put into the chunk by hand, keyed by its
    // position within the chunk.
    world->world.chunk(0, 0).tileEntities[ChunkTilePos(chestAt)] = std::make_unique<ChestTileEntity>(chestAt);
    TileEntityRenderDispatcher::cameraOffset = Vec3(8.5f, 70.0f, 8.5f);
    EXPECT_EQ(drawsOf([&] { renderer->renderHitSelect(*world->region, chestAt, 1.0f, true); }), 0u);
    ASSERT_EQ(chests->drawn.size(), 1u);
    EXPECT_EQ(chests->materials[0], "selection_overlay");
    // 64 tiles away the dispatcher draws nothing.
    TileEntityRenderDispatcher::cameraOffset = Vec3(9.0f + 64.0f, 64.0f, 8.0f);
    renderer->renderHitSelect(*world->region, chestAt, 1.0f, true);
    // The list was not cleared, so a size of 1 is the entry of the first call alone.
    EXPECT_EQ(chests->drawn.size(), 1u);
}

} // namespace
