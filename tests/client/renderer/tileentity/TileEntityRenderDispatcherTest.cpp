/*
 * Checks how the tile-entity dispatcher picks a renderer by id, when it declines to draw, and what
 * it hands on. Recording renderers are swapped into its table through scoped guards, so a test can
 * look at the calls instead of at pixels. The dispatcher is a singleton with a static camera
 * offset, so the fixture fills in region and textures before a test and puts the shared state back
 * afterwards. The last tests follow the one display chest through its three callers and check how
 * a renderer lends a texture and a material to a model.
 */
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"

#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/ItemInHandRenderer.h"
#include "client/renderer/model/ChestModel.h"
#include "client/renderer/texture/TextureResource.h"
#include "client/renderer/tile/TileTessellator.h"
#include "client/renderer/tileentity/ChestRenderer.h"
#include "client/renderer/tileentity/EnchantingTableRenderer.h"
#include "client/renderer/tileentity/MobSpawnerRenderer.h"
#include "client/renderer/tileentity/SignRenderer.h"
#include "client/renderer/tileentity/SkullTileRenderer.h"
#include "support/EntityRenderEnvironment.h"
#include "support/ScopedTileEntityRenderer.h"
#include "world/entity/item/ItemEntity.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"
#include "world/level/tile/entity/SignTileEntity.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for a real renderer and keeps what it was called with, in call order. Region and tile
// entity are kept as bare pointers, for comparing identity while the caller's objects live; the
// material is kept by name, so the caller's MaterialPtr need not outlive the call.
class RecordingRenderer : public TileEntityRenderer {
public:
    struct Draw {
        TileSource* region;
        TileEntity* tileEntity;
        Vec3 position;
        float partialTicks;
        std::string material;
        std::string textureOverride;
    };
    void render(TileSource& region, TileEntity& tileEntity, const Vec3& position, float partialTicks,
                const MaterialPtr& material, const std::string& textureOverride) override {
        draws.push_back({&region, &tileEntity, position, partialTicks, material.getName(), textureOverride});
    }
    void onNewLevel(Level* level) override { levels.push_back(level); }
    std::vector<Draw> draws;
    std::vector<Level*> levels;
};

// A chest model that notes what it would draw with.
class RecordingChestModel : public ChestModel {
public:
    using ChestModel::ChestModel;
    // Does not call the base, so nothing is drawn. Texture and material are noted at this moment
    // because renderModel puts the model's own material back before it returns.
    void renderAll() override {
        textures.push_back(TextureResource::getBoundTexture(0));
        // Keeps the address of the MaterialPtr, not its name, so a test can tell a lent material
        // from a copy of it.
        materials.push_back(activeMaterial);
    }
    std::vector<const TextureResource*> textures;
    std::vector<const MaterialPtr*> materials;
};

class TileEntityRenderDispatcherTest : public EntityRenderEnvironment {
protected:
    void SetUp() override {
        EntityRenderEnvironment::SetUp();
        TileEntityRenderDispatcher& tiles = TileEntityRenderDispatcher::getInstance();
        tiles.region = world->region.get();
        tiles.textures = textures.get();
        // The offset is static and shared with other tests, so its old value is kept for TearDown.
        savedOffset = TileEntityRenderDispatcher::cameraOffset;
    }
    void TearDown() override {
        TileEntityRenderDispatcher& tiles = TileEntityRenderDispatcher::getInstance();
        tiles.region = nullptr;
        tiles.textures = nullptr;
        // setLevel leaves a pointer to this world's level in the singleton, which would dangle
        // once the world is gone.
        tiles.level = nullptr;
        TileEntityRenderDispatcher::cameraOffset = savedOffset;
        EntityRenderEnvironment::TearDown();
    }

    // Puts a recording renderer under the id for the test's length.
    RecordingRenderer& record(int32_t id) {
        auto recording = std::make_unique<RecordingRenderer>();
        // The reference is taken before the unique_ptr is moved. The object itself stays where it
        // is on the heap, so the reference holds for as long as the scope keeps the renderer.
        RecordingRenderer& made = *recording;
        scopes.push_back(std::make_unique<ScopedTileEntityRenderer>(id, std::move(recording)));
        return made;
    }

    Vec3 savedOffset;
    // Destroyed with the fixture object, which GoogleTest does after TearDown, so the recorders
    // stay in place through the whole test body.
    std::vector<std::unique_ptr<ScopedTileEntityRenderer>> scopes;
};

// Pins the id table: each id from 1 to 5 has its own renderer type, linked back to the dispatcher.
TEST_F(TileEntityRenderDispatcherTest, EachRendererIdHasItsRenderer) {
    TileEntityRenderDispatcher& tiles = TileEntityRenderDispatcher::getInstance();
    EXPECT_NE(dynamic_cast<ChestRenderer*>(tiles.getRenderer(1)), nullptr);
    EXPECT_NE(dynamic_cast<SignRenderer*>(tiles.getRenderer(2)), nullptr);
    EXPECT_NE(dynamic_cast<MobSpawnerRenderer*>(tiles.getRenderer(3)), nullptr);
    EXPECT_NE(dynamic_cast<SkullTileRenderer*>(tiles.getRenderer(4)), nullptr);
    EXPECT_NE(dynamic_cast<EnchantingTableRenderer*>(tiles.getRenderer(5)), nullptr);
    for (const int32_t id : {1, 2, 3, 4, 5}) {
        EXPECT_EQ(tiles.getRenderer(id)->dispatcher, &tiles) << id;
    }
    // An id just below or above the range, and 0, must give null and not read outside the table.
    for (const int32_t id : {-1, 0, 6}) {
        EXPECT_EQ(tiles.getRenderer(id), nullptr) << id;
    }
}

TEST_F(TileEntityRenderDispatcherTest, RendersByIdWithTheRegionAndNoOverride) {
    RecordingRenderer& signs = record(2);
    TileEntityRenderDispatcher& tiles = TileEntityRenderDispatcher::getInstance();
    SignTileEntity sign(TilePos(3, 64, 5));
    // A furnace (id 0) and an unknown id draw nothing.
    FurnaceTileEntity furnace(TilePos(4, 64, 5));
    // Guards the premise: if furnaces gained a renderer id, the check below would no longer cover
    // id 0.
    ASSERT_EQ(furnace.rendererId, 0);
    SignTileEntity unknown(TilePos(5, 64, 5));
    unknown.rendererId = 77;
    const MaterialPtr material(RenderMaterialGroup::common, "selection_box");
    tiles.render(furnace, Vec3(1, 2, 3), 0.5f, material);
    tiles.render(unknown, Vec3(1, 2, 3), 0.5f, material);
    tiles.render(sign, Vec3(1, 2, 3), 0.25f, material);
    // One draw after three calls means the furnace and the id 77 sign were passed over without
    // falling back to another renderer.
    ASSERT_EQ(signs.draws.size(), 1u);
    EXPECT_EQ(signs.draws[0].region, world->region.get());
    EXPECT_EQ(signs.draws[0].tileEntity, &sign);
    EXPECT_EQ(signs.draws[0].position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(signs.draws[0].partialTicks, 0.25f);
    EXPECT_EQ(signs.draws[0].material, "selection_box");
    // An empty override tells the renderer to use its own texture.
    EXPECT_EQ(signs.draws[0].textureOverride, "");

    // Without a region nothing is drawn.
    tiles.region = nullptr;
    // The same sign was drawn a moment ago, so a count still at 1 can only come from the missing
    // region.
    tiles.render(sign, Vec3(1, 2, 3), 0.25f, material);
    EXPECT_EQ(signs.draws.size(), 1u);
}

// The limit is measured from cameraOffset to the tile's corner and is exclusive: a squared
// distance of exactly 4096 is already too far. Tile (37, 101, 37) is 37 off on each axis and is
// dropped, while (36, 100, -36) is 36 off and is drawn.
TEST_F(TileEntityRenderDispatcherTest, NothingIsDrawnFrom64TilesAway) {
    RecordingRenderer& signs = record(2);
    TileEntityRenderDispatcher& tiles = TileEntityRenderDispatcher::getInstance();
    TileEntityRenderDispatcher::cameraOffset = Vec3(0.0f, 64.0f, 0.0f);
    struct Case {
        TilePos pos;
        bool drawn;
    };
    // Squared distances of the corner: 4096 exactly on each axis and
    // 3969 one tile nearer; 3 * 37^2 = 4107 and 3 * 36^2 = 3888.
    const Case cases[] = {{TilePos(64, 64, 0), false},  {TilePos(63, 64, 0), true},
                          {TilePos(0, 0, 0), false},    {TilePos(0, 64, -64), false},
                          {TilePos(0, 64, -63), true},  {TilePos(37, 101, 37), false},
                          {TilePos(36, 100, -36), true}};
    const MaterialPtr none;
    for (const Case& c : cases) {
        // One recorder serves all cases, so its list is emptied to make the count belong to this
        // case alone.
        signs.draws.clear();
        SignTileEntity sign(c.pos);
        tiles.renderAtCameraOffset(sign, 0.0f, none);
        EXPECT_EQ(signs.draws.size(), c.drawn ? 1u : 0u) << c.pos.x << " " << c.pos.y << " " << c.pos.z;
    }
    // Drawn at the corner relative to the offset.
    TileEntityRenderDispatcher::cameraOffset = Vec3(0.5f, 64.25f, -0.5f);
    signs.draws.clear();
    SignTileEntity sign(TilePos(10, 60, -3));
    tiles.renderAtCameraOffset(sign, 0.75f, none);
    ASSERT_EQ(signs.draws.size(), 1u);
    // The corner (10, 60, -3) less the offset (0.5, 64.25, -0.5). These values are exact in
    // binary, so plain equality works.
    EXPECT_EQ(signs.draws[0].position, Vec3(9.5f, -4.25f, -2.5f));
    EXPECT_FLOAT_EQ(signs.draws[0].partialTicks, 0.75f);
}

// Two recorders under different ids show that the level reaches more than one table entry, once
// each.
TEST_F(TileEntityRenderDispatcherTest, SetLevelTellsEveryRenderer) {
    RecordingRenderer& chests = record(1);
    RecordingRenderer& signs = record(2);
    TileEntityRenderDispatcher& tiles = TileEntityRenderDispatcher::getInstance();
    tiles.setLevel(&world->level);
    EXPECT_EQ(tiles.level, &world->level);
    EXPECT_EQ(chests.levels, std::vector<Level*>{&world->level});
    EXPECT_EQ(signs.levels, std::vector<Level*>{&world->level});
}

// The icon, the hand and the dispatcher all draw the one display chest at
// the origin, shut and with no material of their own.
TEST_F(TileEntityRenderDispatcherTest, TheDisplayChestStandsAtTheInvalidPosition) {
    RecordingRenderer& chests = record(1);
    ChestTileEntity& shown = TileEntityRenderDispatcher::getDisplayChest();
    // Both calls must return the same object, since the draws below are matched by its address.
    EXPECT_EQ(&shown, &TileEntityRenderDispatcher::getDisplayChest());
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    // The lowest int on each axis marks a chest that stands in no world. A renderer must not look
    // up its tile data there.
    EXPECT_EQ(shown.pos, TilePos(lowest, lowest, lowest));

    TileEntityRenderDispatcher::getInstance().renderDisplayChest();
    // Building the icon for a chest in the GUI goes to the display chest rather than to ordinary
    // tile geometry, which is why a draw is expected from it.
    TileTessellator gui(Tessellator::instance, nullptr);
    gui.tessellateInGui(Tile::chest->id, 0);
    ItemInHandRenderer hand(nullptr, gui);
    auto holder =
        std::make_unique<ItemEntity>(*world->region, 8.0f, 65.0f, 8.0f, ItemInstance(*Tile::chest, 1, 0));
    hand.renderItem(*holder, ItemInstance(*Tile::chest, 1, 0), 0.5f);

    // One draw each from the dispatcher, the icon and the hand. The hand was given partial tick
    // 0.5, yet the loop below expects 0, because the display chest does not animate.
    ASSERT_EQ(chests.draws.size(), 3u);
    for (const RecordingRenderer::Draw& draw : chests.draws) {
        EXPECT_EQ(draw.tileEntity, &shown);
        EXPECT_EQ(draw.position, Vec3(0, 0, 0));
        EXPECT_EQ(draw.partialTicks, 0.0f);
        EXPECT_EQ(draw.material, "");
    }
}

// Two calls cover both sides: with no material and no override the model keeps its own material
// and gets the named texture; with both given, each replaces the default.
TEST_F(TileEntityRenderDispatcherTest, RenderModelBindsTheOverrideAndLendsTheMaterial) {
    ChestRenderer renderer;
    renderer.dispatcher = &TileEntityRenderDispatcher::getInstance();
    RecordingChestModel model(false);
    // Remembered by address, so the last check can prove that this very pointer came back.
    const MaterialPtr* own = model.activeMaterial;
    EXPECT_EQ(own->getName(), "entity_static");
    const MaterialPtr none;
    const MaterialPtr selection(RenderMaterialGroup::common, "selection_box");
    ASSERT_NE(selection.get(), nullptr);

    renderer.renderModel(model, "item/chest/normal.png", none, "");
    renderer.renderModel(model, "item/chest/normal.png", selection, "item/sign.png");
    ASSERT_EQ(model.textures.size(), 2u);
    EXPECT_EQ(model.textures[0], &textures->getTexture("item/chest/normal.png"));
    EXPECT_EQ(model.materials[0], own);
    EXPECT_EQ(model.textures[1], &textures->getTexture("item/sign.png"));
    EXPECT_EQ(model.materials[1], &selection);
    // The lent pointer must not stay in the model, since it refers to a MaterialPtr owned by the
    // caller that may be gone by the next draw.
    EXPECT_EQ(model.activeMaterial, own);
}

} // namespace
