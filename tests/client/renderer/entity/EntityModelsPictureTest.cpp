/*
 * Draws models and entities into a 1024 by 768 framebuffer, saves each picture as a PNG and checks
 * that enough pixels differ from the background. The first test mostly drives models directly
 * through drawModel(), while the others go through the dispatcher and so exercise the real
 * renderers. A test calls clearPicture(), draws, then calls writePicture(), which also sets the
 * count the final check reads. Entities are marked to ignore lighting before they are drawn and
 * unmarked while they still exist. The matrix stack must be back to one entry at the end.
 */
#include "Core/Resources/TextureAtlas.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "client/renderer/entity/EntityRenderer.h"
#include "client/renderer/model/BatModel.h"
#include "client/renderer/model/BlazeModel.h"
#include "client/renderer/model/ChickenModel.h"
#include "client/renderer/model/CreeperModel.h"
#include "client/renderer/model/EnderManModel.h"
#include "client/renderer/model/GhastModel.h"
#include "client/renderer/model/IronGolemModel.h"
#include "client/renderer/model/LavaSlimeModel.h"
#include "client/renderer/model/OcelotModel.h"
#include "client/renderer/model/QuadrupedModel.h"
#include "client/renderer/model/SilverfishModel.h"
#include "client/renderer/model/SlimeModel.h"
#include "client/renderer/model/SnowGolemModel.h"
#include "client/renderer/model/SpiderModel.h"
#include "client/renderer/model/SquidModel.h"
#include "client/renderer/model/VillagerModel.h"
#include "client/renderer/model/WolfModel.h"
#include "client/renderer/model/ZombieModel.h"
#include "support/EntityRenderEnvironment.h"
#include "world/entity/animal/Chicken.h"
#include "world/entity/animal/Cow.h"
#include "world/entity/animal/IronGolem.h"
#include "world/entity/animal/MushroomCow.h"
#include "world/entity/animal/Ocelot.h"
#include "world/entity/animal/Pig.h"
#include "world/entity/animal/Sheep.h"
#include "world/entity/animal/SnowGolem.h"
#include "world/entity/animal/Squid.h"
#include "world/entity/animal/Wolf.h"
#include "world/entity/item/Boat.h"
#include "world/entity/item/ExperienceOrb.h"
#include "world/entity/item/FallingTile.h"
#include "world/entity/item/Minecart.h"
#include "world/entity/item/MinecartRideable.h"
#include "world/entity/item/Painting.h"
#include "world/entity/item/PaintingMotive.h"
#include "world/entity/item/PrimedTnt.h"
#include "world/entity/monster/Blaze.h"
#include "world/entity/monster/CaveSpider.h"
#include "world/entity/monster/Creeper.h"
#include "world/entity/monster/EnderMan.h"
#include "world/entity/monster/LavaSlime.h"
#include "world/entity/monster/Silverfish.h"
#include "world/entity/monster/Skeleton.h"
#include "world/entity/monster/Slime.h"
#include "world/entity/monster/Spider.h"
#include "world/entity/monster/Zombie.h"
#include "world/entity/npc/Villager.h"
#include "world/entity/projectile/Arrow.h"
#include "world/entity/projectile/LargeFireball.h"
#include "world/level/tile/Tile.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Three rows of the box models (animals, monsters, golems and vehicles)
// and a second frame of a painting, arrows, orbs, a fireball and tiles,
// written as PNG files next to the test for a look.
class EntityModelsPictureTest : public EntityRenderEnvironment {
protected:
    // The framebuffer, the viewport and the read-back all use this size, so they change together.
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    void SetUp() override {
        EntityRenderEnvironment::SetUp();
        // The orb and the falling tile draw with graphics-mode materials.
        RenderMaterialGroup::graphicsMode.loadList("materials/fancy.json");
        // The renderers take their materials when made: after the load.
        dispatcher = std::make_unique<EntityRenderDispatcher>(nullptr);
        // The dispatcher just made replaces the one from the base SetUp, so it has to be given the
        // textures anew.
        dispatcher->textureManager = textures.get();
        context->createWindowSizeDependentResources(kWidth, kHeight, 1.0f, 1.0f);
        // One zombie is the entity handed to all drawModel() calls, whatever the model. The shape
        // and look come from the model and texture passed in.
        mob = std::make_unique<Zombie>(*world->region);
        EntityShaderManager::setIgnoreLighting(*mob, true);
    }
    void TearDown() override {
        // Takes the mark off while the zombie is still alive; after the reset there would be no
        // entity to pass.
        EntityShaderManager::setIgnoreLighting(*mob, false);
        mob.reset();
        RenderMaterialGroup::graphicsMode.onAppSuspended();
        EntityRenderEnvironment::TearDown();
    }

    void clearPicture() {
        context->bindFramebuffer();
        glViewport(0, 0, kWidth, kHeight);
        // glClear obeys the scissor test and the colour and depth masks, so a state left by
        // earlier drawing could keep part of the old picture. They are opened up first.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        // In bytes this is about 115, 153, 204; writePicture() compares with the 115 and the 204,
        // so a new colour here needs new numbers there.
        glClearColor(0.45f, 0.6f, 0.8f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Comes after the raw GL calls above, so that drawing starts from the context's default
        // states and not from what those calls left.
        context->initDefaultStates();
        // A 60 degree view shows about 6.35 up and down at depth 11 and 8.47 to either side. The
        // rows in the tests are placed to fit within that.
        zge::projectionMatrixStack.getTop() =
            zge::Matrix::perspective(60.0f, static_cast<float>(kWidth) / kHeight, 0.05f, 100.0f);
        zge::projectionMatrixStack.makeDirty();
        zge::worldMatrixStack.getTop() = zge::Matrix();
        zge::worldMatrixStack.makeDirty();
    }

    // Besides writing the file it sets `drawn`, which is why that member is mutable. Check the
    // count only after this call. Returns false if the PNG could not be written.
    bool writePicture(const std::string& path) const {
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, context->getFramebuffer());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::vector<uint8_t> topFirst(pixels.size());
        const size_t row = static_cast<size_t>(kWidth) * 4;
        for (int y = 0; y < kHeight; ++y) {
            // OpenGL returns the bottom row first and PNG wants the top one first, so file row 0
            // is taken from buffer row 767.
            std::copy_n(pixels.data() + static_cast<size_t>(kHeight - 1 - y) * row, row,
                        topFirst.data() + static_cast<size_t>(y) * row);
        }
        drawn = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) {
            // Green is not looked at: a pixel counts once red or blue is more than 8 off the
            // background. Red 123 still passes as background, red 124 counts as drawn. A model
            // pixel close to the background colour is therefore missed, so the count is a lower
            // estimate.
            if (std::abs(pixels[i] - 115) > 8 || std::abs(pixels[i + 2] - 204) > 8) {
                ++drawn;
            }
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kWidth;
        image.height = kHeight;
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&image, path.c_str(), 0, topFirst.data(), 0, nullptr) != 0;
    }

    // As a mob renderer sets a model up: feet at `at`, turned by the yaw,
    // y flipped, fully lit and untinted.
    void drawModel(Model& model, const std::string& texture, const Vec3& at, float yaw, float walk = 0.0f,
                   float bob = 0.0f, float headYaw = 20.0f, float scale = 1.0f) {
        // The pushed matrix lives as long as this reference, so it is dropped at the end of the
        // call, also when the ASSERT below returns early.
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        world->translate(at);
        world->rotate(180.0f - yaw, Vec3(0.0f, 1.0f, 0.0f));
        // Mirroring both x and y amounts to a half turn about z, so the faces keep their winding
        // and are not turned inside out.
        world->scale(Vec3(-scale, -scale, scale));
        // Applied to the model before the flip: a foot at model y = 1.5 moves to 0 and lands on
        // `at`, while a point at model y = 0 ends up 1.5 * scale above it.
        world->translate(Vec3(0.0f, -1.5f, 0.0f));
        // A failure here leaves only this function; the test goes on with the next model.
        ASSERT_TRUE(textures->bindTexture(texture, 0)) << texture;
        // The renderer in slot 4 is borrowed for all the models, just to set the shader up. This
        // has to come before the model is rendered.
        dispatcher->renderers[4]->setupShaderParameters(*mob, Color::TRANSPARENT, Color::WHITE, Vec2(0, 0),
                                                        Vec2(0, 0), Vec2(1, 1), Vec2(0, 0), 1.0f);
        model.young = false;
        model.attackTime = -9999.0f;
        // A walk of 0 also gives a swing strength of 0, so the model stands still; a walk above 0
        // is the phase of the stride at strength 0.6. The last argument is 1/16, so the 1.5 offset
        // above equals 24 model units.
        model.render(*mob, walk, walk > 0.0f ? 0.6f : 0.0f, bob, headYaw, 5.0f, 0.0625f);
    }

    std::unique_ptr<Zombie> mob;
    mutable int drawn = 0;
};

TEST_F(EntityModelsPictureTest, RowsOfCreaturesMonstersGolemsAndVehicles) {
    clearPicture();
    const float yaw = 200.0f;
    CowModel cow;
    PigModel pig(0.0f);
    SheepModel sheep(true);
    SheepModel fleece(false);
    ChickenModel chicken;
    WolfModel wolf;
    OcelotModel ocelot;
    VillagerModel villager;
    SquidModel squid;
    BatModel bat;
    // x is a running position: the calls below advance it inside their arguments, so a creature's
    // place depends on all the steps before it. The row runs from -6.6 to 5.7, and changing one
    // step moves everything to its right.
    float x = -6.6f;
    const float top = 3.0f;
    drawModel(cow, "mob/cow.png", Vec3(x, top, -11.0f), yaw, 1.0f);
    drawModel(pig, "mob/pig.png", Vec3(x += 1.7f, top, -11.0f), yaw, 2.0f);
    drawModel(sheep, "mob/sheep.tga", Vec3(x += 1.6f, top, -11.0f), yaw);
    // Uses the same x as the body, without a step, so that the fleece sits around it.
    drawModel(fleece, "mob/sheep.tga", Vec3(x, top, -11.0f), yaw);
    drawModel(chicken, "mob/chicken.png", Vec3(x += 1.4f, top, -11.0f), yaw, 0.0f, 0.6f);
    drawModel(wolf, "mob/wolf.png", Vec3(x += 1.3f, top, -11.0f), yaw, 0.0f, 1.2f);
    drawModel(ocelot, "mob/cat/ocelot.png", Vec3(x += 1.3f, top, -11.0f), yaw);
    drawModel(villager, "mob/villager/farmer.png", Vec3(x += 1.4f, top, -11.0f), yaw, 1.5f);
    drawModel(squid, "mob/squid.png", Vec3(x += 1.8f, top, -11.0f), yaw, 0.0f, 0.4f);
    drawModel(bat, "mob/bat.png", Vec3(x += 1.8f, top + 0.6f, -11.0f), yaw, 0.0f, 3.0f);

    CreeperModel creeper(0.0f, false);
    ZombieModel zombie(0.0f);
    SkeletonModel skeleton(0.0f);
    SpiderModel spider;
    EnderManModel enderman;
    // Set before the draw, because the pose is worked out while the model renders.
    enderman.carrying = true;
    SlimeModel slimeInner(16);
    SlimeModel slimeOuter(0);
    LavaSlimeModel magma;
    SilverfishModel silverfish;
    BlazeModel blaze;
    // Starts the running position again for the second row, which ends at 5.8.
    x = -6.8f;
    const float middle = -1.2f;
    drawModel(creeper, "mob/creeper.png", Vec3(x, middle, -11.0f), yaw, 1.0f);
    drawModel(zombie, "mob/zombie.png", Vec3(x += 1.3f, middle, -11.0f), yaw, 1.0f, 4.0f);
    drawModel(skeleton, "mob/skeleton.png", Vec3(x += 1.3f, middle, -11.0f), yaw, 1.0f);
    drawModel(spider, "mob/spider.tga", Vec3(x += 2.0f, middle, -11.0f), yaw, 1.5f);
    drawModel(enderman, "mob/enderman.tga", Vec3(x += 2.0f, middle, -11.0f), yaw, 0.0f);
    drawModel(slimeInner, "mob/slime.png", Vec3(x += 1.5f, middle, -11.0f), yaw);
    // The outer shell goes at the same place and after the inner body, so the body is already in
    // the picture when the shell is drawn over it.
    drawModel(slimeOuter, "mob/slime.png", Vec3(x, middle, -11.0f), yaw);
    drawModel(magma, "mob/magmacube.png", Vec3(x += 1.4f, middle, -11.0f), yaw);
    drawModel(silverfish, "mob/silverfish.png", Vec3(x += 1.3f, middle, -11.0f), yaw, 0.0f, 2.0f);
    drawModel(blaze, "mob/blaze.png", Vec3(x += 1.8f, middle + 0.4f, -11.0f), yaw, 0.0f, 5.0f);

    GhastModel ghast;
    IronGolemModel golem;
    SnowGolemModel snowGolem;
    const float bottom = -5.2f;
    // Placed at fixed spots rather than by the running x. At scale 1.6 the offset in drawModel()
    // puts the model's origin 1.5 * 1.6 = 2.4 above its foot point.
    drawModel(ghast, "mob/ghast.png", Vec3(-6.0f, bottom + 0.2f, -11.0f), yaw, 0.0f, 2.0f, 0.0f, 1.6f);
    drawModel(golem, "mob/iron_golem.png", Vec3(-3.2f, bottom, -11.0f), yaw, 1.0f);
    drawModel(snowGolem, "mob/snow_golem.png", Vec3(-1.2f, bottom, -11.0f), yaw, 0.0f, 0.0f, 40.0f);

    Boat boat(*world->region);
    boat.setWoodType(1);
    // The two paddles get different phases, so the picture shows whether each is posed by its own.
    boat.setPaddlePhase(0, 0.05f);
    boat.setPaddlePhase(1, 0.02f);
    boat.paddlePhases = {0.05f, 0.02f};
    MinecartRideable cart(*world->region);
    // As their constructors will set them.
    boat.rendererId = 35;
    cart.rendererId = 34;
    EntityShaderManager::setIgnoreLighting(boat, true);
    EntityShaderManager::setIgnoreLighting(cart, true);
    // The boat and the cart go through the dispatcher, which finds the renderer for the entity,
    // and so also cover that lookup. A null result ends the test here.
    ASSERT_NE(dispatcher->render(boat, Vec3(1.8f, bottom + 0.4f, -10.0f), 150.0f, 0.0f), nullptr);
    ASSERT_NE(dispatcher->render(cart, Vec3(5.2f, bottom + 0.5f, -10.0f), 150.0f, 0.0f), nullptr);
    EntityShaderManager::setIgnoreLighting(boat, false);
    EntityShaderManager::setIgnoreLighting(cart, false);
    // A size of 1 shows that the pushes made while drawing were all matched by pops.
    EXPECT_EQ(zge::worldMatrixStack.size(), 1u);
    EXPECT_TRUE(writePicture("entity_models_rows.png"));
    // About 7.6 percent of the 786432 pixels. It catches an empty or nearly empty picture, not a
    // wrong one; that is left to looking at the file.
    EXPECT_GT(drawn, 60000);
}

TEST_F(EntityModelsPictureTest, APaintingArrowsOrbsAFireballAndTiles) {
    clearPicture();
    // Yaw 180 looks along negative z, where the entities below are placed, so whatever turns
    // towards the viewer faces the right way.
    dispatcher->cameraYaw = 180.0f;
    dispatcher->cameraPitch = 0.0f;
    // The paintings store pointers to these motives, so the motives are declared first and outlive
    // them.
    const PaintingMotive wide{"wide", 64, 48, 192, 64, true};
    const PaintingMotive square{"square", 32, 32, 0, 128, true};
    Painting painting(*world->region);
    Painting second(*world->region);
    painting.motive = &wide;
    second.motive = &square;
    Arrow arrow(*world->region);
    Arrow stuck(*world->region);
    // Old and new angles are set alike here and for the stuck arrow, so blending between ticks
    // gives the same pose.
    arrow.yRot = arrow.yRotO = 90.0f;
    arrow.xRot = arrow.xRotO = 10.0f;
    stuck.yRot = stuck.yRotO = 60.0f;
    stuck.xRot = stuck.xRotO = -30.0f;
    stuck.shake = 4;
    arrow.rendererId = stuck.rendererId = 25;
    std::vector<std::unique_ptr<ExperienceOrb>> orbs;
    const int values[] = {1, 5, 20, 160, 700, 2477};
    for (const int value : values) {
        orbs.push_back(std::make_unique<ExperienceOrb>(*world->region, Vec3(0, 64, 0), value, nullptr));
        // Using the value as the age as well gives the orbs different ages, so an animation driven
        // by age shows them at different points.
        orbs.back()->tickCount = value;
    }
    LargeFireball fireball(*world->region);
    PrimedTnt tnt(*world->region);
    tnt.fuse = 37;
    FallingTile sand(*world->region, 0.5f, 64.0f, 0.5f, FullTile(Tile::sand->id, 0), false);
    // Plain pointers without ownership, gathered so that the same entities are marked before
    // drawing and unmarked after it. An entity added to the picture belongs in this list too.
    std::vector<Entity*> lit = {&painting, &second, &arrow, &stuck, &fireball, &tnt, &sand};
    for (auto& orb : orbs) {
        lit.push_back(orb.get());
    }
    for (Entity* e : lit) {
        EntityShaderManager::setIgnoreLighting(*e, true);
    }
    // The falling tile is lit from the world, which has no light here.
    const auto savedLight = EntityShaderManager::lightTexture;
    // Answers white for any argument. The function is shared static state, so the saved one is put
    // back after the last draw; otherwise later tests would be lit by this one.
    EntityShaderManager::lightTexture = [](int32_t) { return Color::WHITE; };
    ASSERT_NE(dispatcher->render(painting, Vec3(-3.0f, 1.8f, -8.0f), 180.0f, 0.0f), nullptr);
    ASSERT_NE(dispatcher->render(second, Vec3(2.5f, 1.8f, -8.0f), 180.0f, 0.0f), nullptr);
    ASSERT_NE(dispatcher->render(arrow, Vec3(-3.0f, -1.2f, -5.0f), 0.0f, 0.0f), nullptr);
    ASSERT_NE(dispatcher->render(stuck, Vec3(-1.0f, -1.2f, -5.0f), 0.0f, 0.0f), nullptr);
    for (size_t i = 0; i < orbs.size(); ++i) {
        // The six orbs stand 0.5 apart, from x = 0.4 to 2.9. At depth 5 the view reaches about
        // 3.85 to the side, so there is little room for more.
        ASSERT_NE(
            dispatcher->render(*orbs[i], Vec3(0.4f + static_cast<float>(i) * 0.5f, -1.0f, -5.0f), 0.0f, 0.0f),
            nullptr);
    }
    ASSERT_NE(dispatcher->render(fireball, Vec3(-3.5f, -2.9f, -6.0f), 0.0f, 0.0f), nullptr);
    ASSERT_NE(dispatcher->render(tnt, Vec3(0.0f, -2.6f, -6.0f), 0.0f, 0.0f), nullptr);
    ASSERT_NE(dispatcher->render(sand, Vec3(2.5f, -2.6f, -6.0f), 0.0f, 0.0f), nullptr);
    EntityShaderManager::lightTexture = savedLight;
    for (Entity* e : lit) {
        EntityShaderManager::setIgnoreLighting(*e, false);
    }
    EXPECT_EQ(zge::worldMatrixStack.size(), 1u);
    EXPECT_TRUE(writePicture("entity_painting_arrow_orbs.png"));
    EXPECT_GT(drawn, 30000);
}

TEST_F(EntityModelsPictureTest, CreaturesDrawnThroughTheirRenderers) {
    clearPicture();
    std::vector<std::unique_ptr<Mob>> creatures;
    // Poses and draws one creature, then keeps it in `creatures`, so that it lives until its
    // lighting mark is taken off at the end. A failed ASSERT leaves only the lambda, and the test
    // goes on to the next creature.
    const auto place = [&](std::unique_ptr<Mob> made, const Vec3& at, float yaw) {
        // Taken before the pointer is moved away at the end; the object itself stays where it is.
        Mob& creature = *made;
        // The position in the world, the same for all of them, is separate from `at`, which only
        // says where the creature appears in the picture.
        creature.setPos(Vec3(8.0f, 65.0f, 8.0f));
        // The turn comes from the creature's own body and head, since the yaw given to render() is
        // 0. Old and new are equal, so the partial tick of 1 changes nothing.
        creature.yBodyRot = creature.yBodyRotO = yaw;
        creature.yHeadRot = creature.yHeadRotO = yaw;
        EntityShaderManager::setIgnoreLighting(creature, true);
        ASSERT_NE(dispatcher->getRenderer(creature.rendererId), nullptr) << creature.rendererId;
        dispatcher->render(creature, at, 0.0f, 1.0f);
        creatures.push_back(std::move(made));
    };
    TileSource& region = *world->region;
    const float yaw = 200.0f;
    float x = -6.6f;
    const float top = 2.6f;
    place(std::make_unique<Cow>(region), Vec3(x, top, -11.0f), yaw);
    place(std::make_unique<MushroomCow>(region), Vec3(x += 1.6f, top, -11.0f), yaw);
    place(std::make_unique<Pig>(region), Vec3(x += 1.6f, top, -11.0f), yaw);
    auto sheep = std::make_unique<Sheep>(region);
    sheep->setColor(14);
    place(std::move(sheep), Vec3(x += 1.5f, top, -11.0f), yaw);
    place(std::make_unique<Chicken>(region), Vec3(x += 1.3f, top, -11.0f), yaw);
    auto wolf = std::make_unique<Wolf>(region);
    // A wolf without an owner shows no collar colour, so the owner is needed for the 11 below to
    // be seen. The next wolf is left wild for comparison.
    wolf->setOwner(1);
    wolf->setCollarColor(11);
    place(std::move(wolf), Vec3(x += 1.2f, top, -11.0f), yaw);
    place(std::make_unique<Wolf>(region), Vec3(x += 1.0f, top, -11.0f), yaw);
    place(std::make_unique<Ocelot>(region), Vec3(x += 1.2f, top, -11.0f), yaw);
    place(std::make_unique<Villager>(region, 3), Vec3(x += 1.3f, top, -11.0f), yaw);
    place(std::make_unique<Squid>(region), Vec3(x += 1.7f, top + 0.5f, -11.0f), yaw);

    x = -6.8f;
    const float middle = -1.4f;
    auto creeper = std::make_unique<Creeper>(region);
    // Switches on the charge, so the creeper's extra layer is drawn as well as its body.
    creeper->entityData.set<int8_t>(Creeper::kDataPowered, 1);
    place(std::move(creeper), Vec3(x, middle, -11.0f), yaw);
    place(std::make_unique<Skeleton>(region), Vec3(x += 1.3f, middle, -11.0f), yaw);
    place(std::make_unique<Spider>(region), Vec3(x += 1.9f, middle, -11.0f), yaw);
    place(std::make_unique<CaveSpider>(region), Vec3(x += 1.6f, middle, -11.0f), yaw);
    auto enderman = std::make_unique<EnderMan>(region);
    // Gives the enderman a block to hold, so the picture also covers the drawing of the carried
    // tile.
    enderman->setCarriedTile(FullTile(Tile::grass->id, 0));
    place(std::move(enderman), Vec3(x += 1.6f, middle, -11.0f), yaw);
    auto slime = std::make_unique<Slime>(region);
    // Set before placing, because place() draws at once; a later change would not show in the
    // picture.
    slime->setSlimeSize(2);
    place(std::move(slime), Vec3(x += 1.7f, middle, -11.0f), yaw);
    auto magma = std::make_unique<LavaSlime>(region);
    magma->setSlimeSize(2);
    place(std::move(magma), Vec3(x += 1.6f, middle, -11.0f), yaw);
    place(std::make_unique<Silverfish>(region), Vec3(x += 1.4f, middle, -11.0f), yaw);
    place(std::make_unique<Blaze>(region), Vec3(x += 1.6f, middle, -11.0f), yaw);

    x = -4.5f;
    const float bottom = -5.2f;
    auto golem = std::make_unique<IronGolem>(region);
    golem->flowerOfferTicks = 400;
    place(std::move(golem), Vec3(x, bottom, -11.0f), yaw);
    place(std::make_unique<SnowGolem>(region), Vec3(x += 2.6f, bottom, -11.0f), yaw);

    // The marks come off while `creatures` still owns the entities; the vector frees them only
    // when the test ends.
    for (const std::unique_ptr<Mob>& creature : creatures) {
        EntityShaderManager::setIgnoreLighting(*creature, false);
    }
    EXPECT_EQ(zge::worldMatrixStack.size(), 1u);
    EXPECT_TRUE(writePicture("entity_creatures.png"));
    EXPECT_GT(drawn, 40000);
}

} // namespace
