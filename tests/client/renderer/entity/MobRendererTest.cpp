/*
 * Tests how mobs are posed and which model, texture and material each layer is drawn with. The
 * fixture hands three recording models to a humanoid renderer, one for the body and two for
 * armour; render() sets flags, part visibility and matrices on them, and each model notes that
 * state when it is asked to draw. The tests then read the records instead of pixels. The pure
 * functions for angles, armour textures, profession colours and held items are called directly,
 * and two tests take real renderers from the dispatcher.
 */
#include "client/renderer/entity/MobRenderer.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/entity/HumanoidMobRenderer.h"
#include "client/renderer/entity/PlayerRenderer.h"
#include "client/renderer/entity/VillagerZombieRenderer.h"
#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/texture/TextureResource.h"
#include "support/EntityRenderEnvironment.h"
#include "support/ScopedItem.h"
#include "support/TestPlayer.h"
#include "world/entity/monster/Zombie.h"
#include "world/item/ArmorItem.h"
#include "world/item/FishingRodItem.h"
#include "world/item/WeaponItem.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A humanoid that records each draw instead of drawing.
class RecordingHumanoid : public HumanoidModel {
public:
    // A snapshot of what the renderer had set at the moment of a draw. The matrix is copied
    // because the stack changes afterwards, while material and texture are kept as pointers and
    // only compared by address.
    struct Draw {
        bool young, riding;
        float time, attackTime;
        // In the order head, body, right arm, left arm, right leg, left leg, as filled in by
        // render() below.
        std::vector<bool> visible;
        const MaterialPtr* material;
        zge::Matrix world;
        const TextureResource* texture;
    };

    explicit RecordingHumanoid(float inflate) : HumanoidModel(inflate, 0.0f, 32) {}

    // Only the first number, the walk time, is kept. The flags and part visibility are read from
    // the model's own fields, which the renderer must set before this call.
    void render(Entity&, float time, float, float, float, float, float) override {
        draws.push_back({young,
                         riding,
                         time,
                         attackTime,
                         {head.visible, body.visible, rightArm.visible, leftArm.visible, rightLeg.visible,
                          leftLeg.visible},
                         activeMaterial,
                         zge::worldMatrixStack.getTop(),
                         TextureResource::getBoundTexture(0)});
    }

    std::vector<Draw> draws;
};

// Makes the baby state a plain field that a test can switch between two draws.
class TestZombie : public Zombie {
public:
    using Zombie::Zombie;
    bool isBaby() const override { return baby; }
    bool baby = false;
};

class GlintingArmor : public ArmorItem {
public:
    using ArmorItem::ArmorItem;
    bool isGlint(const ItemInstance*) const override { return true; }
};

// Keeps raw pointers to the three models so the tests can read their records after the renderer
// has taken ownership.
class MobRendererTest : public EntityRenderEnvironment {
protected:
    void SetUp() override {
        EntityRenderEnvironment::SetUp();
        auto body = std::make_unique<RecordingHumanoid>(0.0f);
        auto outer = std::make_unique<RecordingHumanoid>(1.0f);
        auto inner = std::make_unique<RecordingHumanoid>(0.5f);
        // Taken before the moves below, which leave the unique pointers empty.
        model = body.get();
        outerArmor = outer.get();
        innerArmor = inner.get();
        renderer = std::make_unique<HumanoidMobRenderer>(std::move(body), std::move(outer), std::move(inner));
        zombie = std::make_unique<TestZombie>(*world->region);
        zombie->setPos(Vec3(8.0f, 65.0f, 8.0f));
    }
    // Zombie and renderer go before the base tear-down, since both were built on its world and GL
    // context.
    void TearDown() override {
        zombie.reset();
        renderer.reset();
        EntityRenderEnvironment::TearDown();
    }

    // Gives the address of the named texture, to be compared with what was bound during a draw.
    const TextureResource* texture(const std::string& name) { return &textures->getTexture(name); }

    // Not owned: the renderer deletes the models, so these are valid only until TearDown() resets
    // it.
    RecordingHumanoid* model = nullptr;
    RecordingHumanoid* outerArmor = nullptr;
    RecordingHumanoid* innerArmor = nullptr;
    std::unique_ptr<HumanoidMobRenderer> renderer;
    std::unique_ptr<TestZombie> zombie;
};

TEST(MobRendererMathTest, DeathTiltRiderClampAndAngleWrap) {
    EXPECT_EQ(MobRenderer::deathTilt(0, 0.5f, 90.0f), 0.0f);
    // The numbers fit 90 * sqrt((ticks + partial - 1) / 20 * 1.6), capped at 90. Here 11 / 20 *
    // 1.6 = 0.88, whose root 0.938 gives 84.43; with 13 and 0.5 the term reaches exactly 1.
    EXPECT_NEAR(MobRenderer::deathTilt(12, 0.0f, 90.0f), 84.43f, 0.01f);
    EXPECT_FLOAT_EQ(MobRenderer::deathTilt(13, 0.5f, 90.0f), 90.0f);
    EXPECT_FLOAT_EQ(MobRenderer::deathTilt(20, 0.0f, 90.0f), 90.0f);
    // 100 degrees from the mount: clamped to 85, then a fifth of that on.
    EXPECT_FLOAT_EQ(MobRenderer::riderBodyYaw(100.0f, 0.0f), 32.0f);
    // Traced for the positive case: 100 - 85 = 15, and a fifth of 85 adds 17, making 32. The other
    // direction mirrors it.
    EXPECT_FLOAT_EQ(MobRenderer::riderBodyYaw(-100.0f, 0.0f), -32.0f);
    // Within the clamp the body stays with the mount, so a head turned by 30 leaves it at 0.
    EXPECT_FLOAT_EQ(MobRenderer::riderBodyYaw(30.0f, 0.0f), 0.0f);
    // The difference is wrapped first: from 350 to 10 is 20 degrees, not -340. The answer is -10,
    // the same direction as the mount's 350.
    EXPECT_FLOAT_EQ(MobRenderer::riderBodyYaw(10.0f, 350.0f), -10.0f);
    // Interpolation takes the short way round and doesn't wrap its result: 350 plus half of 20 is
    // 360, and 10 minus 20 is -10.
    EXPECT_FLOAT_EQ(MobRenderer::rotlerp(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(MobRenderer::rotlerp(10.0f, 350.0f, 1.0f), -10.0f);
}

// Draws the same zombie as an adult and then as a baby, so any difference between the records
// comes from that one flag.
TEST_F(MobRendererTest, BabiesAreYoungAndWalkFaster) {
    zombie->walkAnimPos = 4.0f;
    zombie->walkAnimSpeed = zombie->walkAnimSpeedO = 0.5f;
    renderer->render(*zombie, Vec3(0, 0, 0), 0.0f, 1.0f);
    zombie->baby = true;
    renderer->render(*zombie, Vec3(0, 0, 0), 0.0f, 1.0f);
    ASSERT_EQ(model->draws.size(), 2u);
    EXPECT_FALSE(model->draws[0].young);
    EXPECT_TRUE(model->draws[1].young);
    EXPECT_FLOAT_EQ(model->draws[0].time, 4.0f);
    // The baby's walk time is one and a half times the adult's: 4 * 1.5 = 6.
    EXPECT_FLOAT_EQ(model->draws[1].time, 6.0f);
    EXPECT_EQ(zge::worldMatrixStack.size(), 1u);
}

// Helmet and chestplate go to the outer model and leggings to the inner one, drawn in slot order,
// so the records can be read by index.
TEST_F(MobRendererTest, ArmourLayersUseTheirModelTextureAndParts) {
    ScopedItem<ArmorItem> helmet(306, ArmorItem::iron, 2, ArmorItem::kHead);
    ScopedItem<GlintingArmor> chest(307, ArmorItem::iron, 2, ArmorItem::kChest);
    ScopedItem<ArmorItem> legs(308, ArmorItem::iron, 2, ArmorItem::kLegs);
    const ItemInstance helmetStack(helmet.item), chestStack(chest.item), legsStack(legs.item);
    zombie->setArmor(0, &helmetStack);
    zombie->setArmor(1, &chestStack);
    zombie->setArmor(2, &legsStack);
    zombie->baby = true;
    renderer->render(*zombie, Vec3(0, 0, 0), 0.0f, 1.0f);

    ASSERT_EQ(outerArmor->draws.size(), 2u);
    ASSERT_EQ(innerArmor->draws.size(), 1u);
    const RecordingHumanoid::Draw& head = outerArmor->draws[0];
    const RecordingHumanoid::Draw& body = outerArmor->draws[1];
    const RecordingHumanoid::Draw& leggings = innerArmor->draws[0];
    // Each piece shows only the parts it covers. The models are reused between pieces, so
    // visibility has to be set anew each time or parts of the previous piece would appear.
    EXPECT_EQ(head.visible, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(body.visible, (std::vector<bool>{false, true, true, true, false, false}));
    // Leggings include the body part as well as both legs.
    EXPECT_EQ(leggings.visible, (std::vector<bool>{false, true, false, false, true, true}));
    EXPECT_EQ(head.texture, texture("armor/iron_1.png"));
    EXPECT_EQ(leggings.texture, texture("armor/iron_2.png"));
    // Compares the address of the material member, so an equal but different material wouldn't
    // pass. Only the chestplate reports a glint.
    EXPECT_EQ(head.material, &outerArmor->entityAlphatestMaterial);
    EXPECT_EQ(body.material, &outerArmor->entityAlphatestGlintMaterial);
    // The layers take the model's flags.
    EXPECT_TRUE(head.young);
    EXPECT_TRUE(leggings.young);
    // The first argument picks the material and the second the slot. Slot 3 uses the first sheet,
    // like the helmet in slot 0; the leggings in slot 2 were seen to use the second.
    EXPECT_EQ(HumanoidMobRenderer::armorTexture(4, 3), "armor/gold_1.png");
    EXPECT_EQ(HumanoidMobRenderer::armorTexture(5, 0), "");
    EXPECT_EQ(HumanoidMobRenderer::armorTexture(-1, 2), "");
}

TEST_F(MobRendererTest, AnInvisibleMobStillShowsItsArmour) {
    ScopedItem<ArmorItem> helmet(306, ArmorItem::iron, 2, ArmorItem::kHead);
    const ItemInstance helmetStack(helmet.item);
    zombie->setArmor(0, &helmetStack);
    zombie->setStatusFlag(Entity::kFlagInvisible, true);
    ASSERT_TRUE(zombie->isInvisible());
    renderer->render(*zombie, Vec3(0, 0, 0), 0.0f, 1.0f);
    // The body draw is skipped, but the armour pass must not depend on it.
    EXPECT_TRUE(model->draws.empty());
    EXPECT_EQ(outerArmor->draws.size(), 1u);
}

// At 20 ticks the tilt has reached its cap of 90, so the expected axes are exact.
TEST_F(MobRendererTest, TheDyingMobTiltsAndTheMatrixCarriesThePosition) {
    zombie->deathTime = 20;
    zombie->yBodyRot = zombie->yBodyRotO = 0.0f;
    renderer->render(*zombie, Vec3(1.0f, 2.0f, 3.0f), 0.0f, 1.0f);
    ASSERT_EQ(model->draws.size(), 1u);
    // Turned 180 about y, tipped 90 about z, flipped by (-1, -1, 1), then
    // 24/16 + 1/128 down the flipped y: the model's y axis maps onto -x.
    const zge::Matrix& m = model->draws[0].world;
    // A w of 0 makes this a direction, which rotation and scale affect but translation doesn't.
    Vec3 up(0.0f, 1.0f, 0.0f);
    float w = 0.0f;
    m.transform(up, w);
    EXPECT_NEAR(up.x, -1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
    // A w of 1 makes this a point. After the tip the model's vertical shift runs along x, so only
    // y and z still hold the plain position and can be compared with 2 and 3.
    Vec3 origin(0.0f, 0.0f, 0.0f);
    float one = 1.0f;
    m.transform(origin, one);
    EXPECT_NEAR(origin.z, 3.0f, 1e-5f);
    EXPECT_NEAR(origin.y, 2.0f, 1e-5f);
}

// Asks for the transform alone and compares where the item's origin ends up; nothing is drawn.
TEST(HumanoidHeldItemTest, TransformsByKindOfItem) {
    ChunkNeighborhood::registerAll();
    HumanoidModel model(0.0f, 0.0f, 32);
    // Starts from an identity matrix each time, so the result is relative to the model and the
    // calls don't affect one another.
    const auto originOf = [&](const ItemInstance& stack, bool baby) {
        zge::Matrix m;
        HumanoidMobRenderer::heldItemTransform(model, baby, stack, m);
        Vec3 p(0.0f, 0.0f, 0.0f);
        float w = 1.0f;
        m.transform(p, w);
        return p;
    };
    // A block at rest: arm pivot / 16, the hand offset, the block offset.
    const Vec3 block = originOf(ItemInstance(*Tile::stone), false);
    // In sixteenths of a block, the unit of the model's pixels, the point is -6, 12, -4.
    EXPECT_NEAR(block.x, -0.375f, 1e-5f);
    EXPECT_NEAR(block.y, 0.75f, 1e-5f);
    EXPECT_NEAR(block.z, -0.25f, 1e-5f);

    ScopedItem<WeaponItem> sword(267, Tier::IRON);
    sword->setHandEquipped();
    ScopedFixedItem<FishingRodItem> rod(346);
    rod->setHandEquipped();
    ScopedItem<Item> plain(300);
    const Vec3 swordAt = originOf(ItemInstance(sword.item), false);
    const Vec3 rodAt = originOf(ItemInstance(rod.item), false);
    const Vec3 plainAt = originOf(ItemInstance(plain.item), false);
    // The rod is hand-equipped, but its own rule comes first.
    EXPECT_GT(std::abs(swordAt.y - rodAt.y) + std::abs(swordAt.z - rodAt.z), 0.01f);
    // A plain item sits a quarter block further along x than the block does, at -0.125.
    EXPECT_NEAR(plainAt.x, -0.375f + 0.25f, 1e-5f);
    // A baby holds it lower and smaller.
    const Vec3 babyAt = originOf(ItemInstance(plain.item), true);
    // The baby's smaller scale pulls the origin towards the middle of the model.
    EXPECT_LT(std::abs(babyAt.x), std::abs(plainAt.x));
}

// The profession indexes a colour table and comes from synchronised data, so values outside the
// table have to fall back to entry 0.
TEST_F(MobRendererTest, ZombieVillagerProfessionsFromThePeerAreRangeChecked) {
    EXPECT_EQ(VillagerZombieRenderer::professionColor(3).r, 0.2118f);
    // The nearest values outside the range and the two limits of a signed byte, the type in which
    // the value is stored.
    for (const int32_t profession : {-1, 5, 127, -128}) {
        // Compares addresses, which proves that entry 0 itself was returned and not some equal
        // colour.
        EXPECT_EQ(&VillagerZombieRenderer::professionColor(profession),
                  &VillagerZombieRenderer::kProfessionColors[0])
            << profession;
    }
    // A zombie villager whose synchronised profession is out of range is
    // drawn with the first colour.
    EntityRenderer* villagers = dispatcher->getRenderer(39);
    ASSERT_NE(villagers, nullptr);
    // This zombie has no such data entry of its own, so the test defines one before the renderer
    // reads it.
    zombie->entityData.define<int8_t>(VillagerZombieRenderer::kDataProfession, 99);
    villagers->render(*zombie, Vec3(0, 0, 0), 0.0f, 1.0f);
    // The renderer leaves the chosen colour in the entity's tint, where it can be read after the
    // draw.
    EXPECT_EQ(zombie->tint.r, VillagerZombieRenderer::kProfessionColors[0].r);
}

TEST_F(MobRendererTest, ASleepingPlayerLiesAlongItsBed) {
    auto player = TestPlayer::make(world->level, "sleeper", 3);
    player->region = world->region.get();
    player->setPos(Vec3(8.5f, 65.0f, 8.5f));
    player->bedPosition = TilePos(8, 64, 8);
    FullTile bed(Tile::bed->id, 3);
    // The bed must stand at the player's bedPosition before the sleep rotation is asked for, as
    // the direction comes from that tile's data: 3 gives 180 here.
    world->region->setTileAndData(TilePos(8, 64, 8), bed, 0);
    player->sleepFor(0);
    EXPECT_FLOAT_EQ(player->getSleepRotation(), 180.0f);
    auto* players = dynamic_cast<PlayerRenderer*>(dispatcher->getRenderer(27));
    ASSERT_NE(players, nullptr);
    zge::Matrix m;
    // Body rotation is passed as 0, so the turn found in the matrix can come only from the bed.
    players->setupRotations(*player, 0.0f, 0.0f, m, 1.0f);
    zge::Matrix expected;
    // Rotations don't commute: first the turn along the bed, then the tip onto the back, then a
    // turn about the body's own axis. Another order would give a different matrix.
    expected.rotate(180.0f, Vec3(0, 1, 0));
    expected.rotate(90.0f, Vec3(0, 0, 1));
    expected.rotate(270.0f, Vec3(0, 1, 0));
    // Comparing all sixteen entries also catches an unwanted translation or scale.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(m[c][r], expected[c][r], 1e-5f);
        }
    }
}

} // namespace
