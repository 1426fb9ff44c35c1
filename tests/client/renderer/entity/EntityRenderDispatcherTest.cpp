/*
 * Checks how the dispatcher chooses a renderer by id, how it takes its view angles from the
 * camera, and what the shader manager writes for light, overlay and glint. The shader tests call
 * the manager and then read the values back from the global entity constants, which every call
 * shares, so each expectation has to follow its own call before another overwrites it. The name
 * tag test covers the distance limits and the rule for the camera's own entity.
 */
#include "client/renderer/entity/EntityRenderDispatcher.h"

#include "client/Options.h"
#include "client/gui/Font.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/renderer/entity/HumanoidMobRenderer.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "client/renderer/entity/PlayerRenderer.h"
#include "client/renderer/entity/VillagerZombieRenderer.h"
#include "client/renderer/model/PlayerModel.h"
#include "support/EntityRenderEnvironment.h"
#include "support/TestPlayer.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/monster/Zombie.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Adds short access to the shader constants on top of the shared render environment.
class EntityRenderDispatcherTest : public EntityRenderEnvironment {
protected:
    static glm::vec4 constant(zge::ShaderConstantFloat4* c) { return c->getData(); }
    // A reference to the process-wide constants, not a copy, so later writes show through it.
    zge::EntityConstants& constants() { return zge::GlobalConstantBuffers::getInstance()->entityConstants; }
};

// Ids without an entry must give null rather than a fallback renderer, and a render() call for
// such an id must return null as well.
TEST_F(EntityRenderDispatcherTest, RendererTableAndThePublishedDispatcher) {
    // The dispatcher is also reachable through a static pointer on EntityRenderer, which has to be
    // the environment's instance.
    EXPECT_EQ(EntityRenderer::entityRenderDispatcher, dispatcher.get());
    for (const int32_t id : {-1, 0, 1, 13, 46, 1000}) {
        EXPECT_EQ(dispatcher->getRenderer(id), nullptr) << id;
    }
    EXPECT_NE(dynamic_cast<HumanoidMobRenderer*>(dispatcher->getRenderer(3)), nullptr);
    EXPECT_NE(dynamic_cast<ItemRenderer*>(dispatcher->getRenderer(4)), nullptr);
    EXPECT_NE(dynamic_cast<VillagerZombieRenderer*>(dispatcher->getRenderer(39)), nullptr);
    // Ids 27 and 28 share one renderer class and differ in the arm shape of their model, so the
    // type alone can't tell them apart.
    auto* standard = dynamic_cast<PlayerRenderer*>(dispatcher->getRenderer(27));
    auto* slim = dynamic_cast<PlayerRenderer*>(dispatcher->getRenderer(28));
    ASSERT_NE(standard, nullptr);
    ASSERT_NE(slim, nullptr);
    EXPECT_FALSE(standard->playerModel->slimArms);
    EXPECT_TRUE(slim->playerModel->slimArms);

    // Id 1 asks the entity, which answers 0: nothing is drawn.
    Zombie zombie(*world->region);
    zombie.rendererId = 1;
    EXPECT_EQ(dispatcher->render(zombie, Vec3(0, 0, 0), 0.0f, 1.0f), nullptr);
    // On success render() returns the renderer it used, which lets the test see which table entry
    // was taken.
    zombie.rendererId = 3;
    EXPECT_EQ(dispatcher->render(zombie, Vec3(0, 0, 0), 0.0f, 1.0f), dispatcher->getRenderer(3));
    // The overload that takes only the partial tick handles an unknown id in the same way.
    zombie.rendererId = 99;
    EXPECT_EQ(dispatcher->render(zombie, 1.0f), nullptr);
}

// Runs prepare() three times on one camera: awake, asleep with no bed underneath, and asleep on a
// bed. Only the last may replace the camera's own angles.
TEST_F(EntityRenderDispatcherTest, PrepareTurnsASleepingCameraAlongItsBed) {
    auto camera = TestPlayer::make(world->level, "camera", 1);
    camera->region = world->region.get();
    camera->setPos(Vec3(8.5f, 65.5f, 8.5f));
    // Previous and current angles are equal, so interpolation can't shift the expected values.
    camera->xRot = camera->xRotO = 20.0f;
    camera->yRot = camera->yRotO = 45.0f;
    Font font("font/default8.png", *textures, RenderMaterialGroup::common);
    Options options;
    // Captures by reference, so each call sees the camera and the world as they are at that
    // moment.
    const auto prepare = [&] { dispatcher->prepare(world->level, font, *camera, options, 1.0f); };
    prepare();
    EXPECT_FLOAT_EQ(dispatcher->cameraPitch, 20.0f);
    EXPECT_FLOAT_EQ(dispatcher->cameraYaw, 45.0f);

    camera->sleepFor(0);
    prepare(); // asleep on air: the angles stay
    EXPECT_FLOAT_EQ(dispatcher->cameraPitch, 20.0f);
    EXPECT_FLOAT_EQ(dispatcher->cameraYaw, 45.0f);
    FullTile bed(Tile::bed->id, 1);
    // The bed goes into the tile that contains the camera: position 8.5, 65.5, 8.5 falls in tile
    // 8, 65, 8.
    world->region->setTileAndData(TilePos(camera->pos), bed, 0);
    prepare();
    EXPECT_FLOAT_EQ(dispatcher->cameraPitch, 0.0f);
    // Bed data 1 yields 270 and a level pitch, whatever the camera's own 45 and 20 were.
    EXPECT_FLOAT_EQ(dispatcher->cameraYaw, 270.0f);
    EXPECT_EQ(dispatcher->camera, camera.get());
}

// States are added one after another without clearing the earlier ones, so the last check has
// death, hurt and fire all active and shows that fire wins.
TEST_F(EntityRenderDispatcherTest, OverlayColoursFireBeforeHurt) {
    Zombie zombie(*world->region);
    EntityShaderManager shaders;
    const Color none = shaders.getOverlayColor(zombie, 1.0f);
    // Zero alpha means no tint, so the other channels don't matter here.
    EXPECT_EQ(none.a, 0.0f);
    zombie.deathTime = 3;
    const Color dying = shaders.getOverlayColor(zombie, 1.0f);
    EXPECT_EQ(dying.r, 1.0f);
    EXPECT_EQ(dying.g, 0.0f);
    EXPECT_FLOAT_EQ(dying.a, 0.6f);
    zombie.hurtTime = 5;
    zombie.fireTicks = 1;
    // Both the tick counter and the status flag are set before isOnFire() is relied on.
    zombie.setStatusFlag(Entity::kFlagOnFire, true);
    ASSERT_TRUE(zombie.isOnFire());
    const Color fire = shaders.getOverlayColor(zombie, 1.0f);
    EXPECT_FLOAT_EQ(fire.r, 0.8f);
    EXPECT_FLOAT_EQ(fire.g, 0.256f);
    // Worked out: 0.005 to the power 0.3 is about 0.204, plus 0.35 gives 0.554, times 0.7 gives
    // about 0.388.
    EXPECT_NEAR(fire.a, (std::pow(0.005f, 0.3f) + 0.35f) * 0.7f, 1e-6f);
}

// Goes through the different ways of setting the constants, with a freshly flagged zombie for the
// unlit case.
TEST_F(EntityRenderDispatcherTest, ConstantFormsWriteTheirValues) {
    Zombie zombie(*world->region);
    zombie.setPos(Vec3(8.0f, 65.0f, 8.0f));
    EntityShaderManager shaders;
    zge::EntityConstants& c = constants();

    // Ignore lighting: white, scaled by a brightness other than 1.
    EntityShaderManager::setIgnoreLighting(zombie, true);
    shaders.setupShaderParameters(zombie, Color::TRANSPARENT, Color::WHITE, Vec2(0, 0), Vec2(0, 0),
                                  Vec2(1, 1), Vec2(0, 0), 0.5f);
    // Brightness scales the three colour channels and leaves alpha at 1.
    EXPECT_EQ(constant(c.TILE_LIGHT_COLOR), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    shaders.setupShaderParameters(zombie, 1.0f);
    EXPECT_EQ(constant(c.TILE_LIGHT_COLOR), glm::vec4(1.0f));
    // The flag is cleared so that the glint part below doesn't run on an entity marked as unlit.
    EntityShaderManager::setIgnoreLighting(zombie, false);
    EXPECT_FALSE(EntityShaderManager::ignoresLighting(zombie));

    // Light and overlay only; the change colour stays.
    EntityShaderManager::setupShaderParameters(0.25f, Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(constant(c.TILE_LIGHT_COLOR), glm::vec4(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(constant(c.OVERLAY_COLOR), glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(constant(c.CHANGE_COLOR), glm::vec4(0.0f, 0.0f, 0.0f, 0.0f));

    // The glint: its colour, two turned layers and the scale.
    shaders.setupGlintShaderParameters(zombie, Vec2(2.0f, 4.0f), 1.0f);
    const Color g = EntityShaderManager::kGlintColor;
    EXPECT_EQ(constant(c.CHANGE_COLOR), glm::vec4(g.r, g.g, g.b, g.a));
    EXPECT_EQ(c.UV_ANIM->getData(), glm::vec2(1.0f, 1.0f));
    // The factor 0.017453292 is pi / 180, so the layers are turned by -20 and 80 degrees, about
    // -0.349 and 1.396 radians.
    EXPECT_NEAR(c.UV_ROTATION->getData().x, -20.0f * 0.017453292f, 1e-6f);
    EXPECT_NEAR(c.UV_ROTATION->getData().y, 80.0f * 0.017453292f, 1e-6f);
    EXPECT_EQ(c.GLINT_UV_SCALE->getData(), glm::vec2(2.0f, 4.0f));
    // Both offsets divide by the x scale.
    const glm::vec2 offset = c.UV_OFFSET->getData();
    // Comparing the ratio removes any factor the two offsets have in common. It is -1.6 here;
    // dividing the y offset by the y scale of 4 instead of 2 would make it -3.2.
    EXPECT_NEAR(offset.x / offset.y, -0.0008f / 0.0005f, 1e-3f);
}

// Both limits are exclusive. A standing player's tag shows at 31.9 blocks but not at 32, and a
// sneaking one's at 15.9 but not at 16.
TEST_F(EntityRenderDispatcherTest, NameTagsHideByDistanceAndForTheCamera) {
    auto camera = TestPlayer::make(world->level, "camera", 1);
    auto other = TestPlayer::make(world->level, "other", 2);
    camera->setPos(Vec3(0.0f, 65.0f, 0.0f));
    other->setPos(Vec3(31.9f, 65.0f, 0.0f));
    EXPECT_TRUE(EntityRenderer::nameTagShows(*other, "other", camera.get()));
    EXPECT_FALSE(EntityRenderer::nameTagShows(*other, "", camera.get()));
    // Distance plays no part in this case: the entity is the camera itself, and its own tag stays
    // hidden.
    EXPECT_FALSE(EntityRenderer::nameTagShows(*camera, "camera", camera.get()));
    other->setPos(Vec3(32.0f, 65.0f, 0.0f));
    EXPECT_FALSE(EntityRenderer::nameTagShows(*other, "other", camera.get()));
    other->setPos(Vec3(15.9f, 65.0f, 0.0f));
    other->setSneaking(true);
    EXPECT_TRUE(EntityRenderer::nameTagShows(*other, "other", camera.get()));
    other->setPos(Vec3(16.0f, 65.0f, 0.0f));
    EXPECT_FALSE(EntityRenderer::nameTagShows(*other, "other", camera.get()));
}

} // namespace
