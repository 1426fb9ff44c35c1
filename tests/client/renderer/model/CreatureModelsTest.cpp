/*
 * Checks the creature models in two ways: the boxes and pivots their constructors lay out, and the
 * angles and pivots their animation steps write. One model is often posed twice, since a model
 * keeps its parts between draws and a pose has to undo what the previous one moved.
 * prepareMobModel reads the state of the entity and comes before setupAnim, which adds the walk
 * and the look. Entities that are handy to build stand in for others, and their synced data is
 * written directly to choose a pose.
 */
#include "Renderer/MatrixStack.h"
#include "client/renderer/model/BatModel.h"
#include "client/renderer/model/ChickenModel.h"
#include "client/renderer/model/OcelotModel.h"
#include "client/renderer/model/QuadrupedModel.h"
#include "client/renderer/model/SquidModel.h"
#include "client/renderer/model/VillagerModel.h"
#include "client/renderer/model/WolfModel.h"
#include "support/EntityRenderEnvironment.h"
#include "world/entity/animal/Ocelot.h"
#include "world/entity/animal/Sheep.h"
#include "world/entity/animal/Wolf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.1415927f;

// A box of a part: its first corner and size, and the part's texture
// offset when the box was added.
struct BoxRow {
    const char* name;
    const ModelPart* part;
    // Index into the part's cubes, in the order the boxes were added.
    size_t box;
    float x, y, z, w, h, d;
    // Compared with the part's own x, y and z, the pivot it turns about. The box corners above are
    // relative to that pivot.
    float px, py, pz;
};

// The assertion on the index returns from this helper only: the remaining rows are skipped, but
// the calling test goes on.
void expectBoxes(const std::vector<BoxRow>& rows) {
    for (const BoxRow& row : rows) {
        ASSERT_LT(row.box, row.part->cubes.size()) << row.name;
        const ModelBox& box = *row.part->cubes[row.box];
        // Corner 0 is (x0, y0, z0) and corner 6 (x1, y1, z1), x swapped when mirrored.
        const float x0 = std::min(box.corners[0].x, box.corners[1].x);
        EXPECT_FLOAT_EQ(x0, row.x) << row.name;
        EXPECT_FLOAT_EQ(box.corners[0].y, row.y) << row.name;
        EXPECT_FLOAT_EQ(box.corners[0].z, row.z) << row.name;
        EXPECT_FLOAT_EQ(box.corners[6].y - box.corners[0].y, row.h) << row.name;
        EXPECT_FLOAT_EQ(box.corners[6].z - box.corners[0].z, row.d) << row.name;
        // The absolute value is needed because a mirrored box has corner 0 on the high side of x.
        EXPECT_FLOAT_EQ(std::fabs(box.corners[1].x - box.corners[0].x), row.w) << row.name;
        EXPECT_FLOAT_EQ(row.part->x, row.px) << row.name;
        EXPECT_FLOAT_EQ(row.part->y, row.py) << row.name;
        EXPECT_FLOAT_EQ(row.part->z, row.pz) << row.name;
    }
}

class TestSheep : public Sheep {
public:
    using Sheep::Sheep;
};

// The age comes from a plain member, so the test can write the data flags for anger and sitting
// without turning the wolf into a baby.
class TestWolf : public Wolf {
public:
    using Wolf::Wolf;
    bool isBaby() const override { return baby; }
    bool baby = false;
};

// Also serves as the bat and the squid below, since those models are handed a general entity.
class TestOcelot : public Ocelot {
public:
    using Ocelot::Ocelot;
};

using CreatureModelsTest = EntityRenderEnvironment;

TEST_F(CreatureModelsTest, PartTablesOfTheQuadrupedsAndTheirRebuiltParts) {
    QuadrupedModel pig6(6, 0.0f, 32);
    CowModel cow;
    PigModel pig(0.5f);
    // The fleece body is the shorn body grown by 1.75 on every side: the corner -4 becomes -5.75
    // and the width 8 becomes 8 + 3.5 = 11.5. The pig grows by 0.5 in the same way.
    SheepModel fleece(false);
    SheepModel shorn(true);
    VillagerModel villager;
    expectBoxes({
        {"quadruped leg 2", &pig6.leg2, 0, -2, 0, -2, 4, 6, 4, -3, 18, -5},
        {"cow head", &cow.head, 0, -4, -4, -6, 8, 8, 6, 0, 4, -8},
        {"cow right horn", &cow.head, 2, 4, -5, -4, 1, 3, 1, 0, 4, -8},
        {"cow udder", &cow.body, 1, -2, 2, -8, 4, 6, 1, 0, 5, 2},
        {"cow leg 3 moved out and forward", &cow.leg3, 0, -2, 0, -2, 4, 12, 4, 4, 12, -6},
        // The inflation grows the snout around its box.
        {"pig snout", &pig.head, 1, -2.5f, -0.5f, -9.5f, 5, 4, 2, 0, 12, -6},
        {"fleece body", &fleece.body, 0, -5.75f, -11.75f, -8.75f, 11.5f, 19.5f, 9.5f, 0, 5, 2},
        {"fleece leg wool", &fleece.leg1, 1, -2.5f, -0.5f, -2.5f, 5, 7, 5, 3, 12, 7},
        {"shorn sheep body", &shorn.body, 0, -4, -10, -7, 8, 16, 6, 0, 5, 2},
        {"villager robe", &villager.body, 1, -4.5f, -0.5f, -3.5f, 9, 19, 7, 0, 0, 0},
        {"villager left leg", &villager.leftLeg, 0, -2, 0, -2, 4, 12, 4, 2, 12, 0},
    });
    // The shorn leg has just the leg box, while the fleece has a second box of wool at index 1.
    EXPECT_EQ(shorn.leg0.cubes.size(), 1u);
    EXPECT_EQ(cow.body.texOffsX, 52);
    // v is a fraction of a texture 64 pixels high, so it is scaled back to pixels before
    // comparing.
    EXPECT_EQ(fleece.body.cubes[0]->faces[4].vertices[1].v * 64.0f, 40.0f + 6.0f);
    EXPECT_EQ(fleece.head.material, &fleece.entityChangeColorMaterial);
    EXPECT_EQ(cow.youngHeadZ, 6.0f);
    EXPECT_EQ(pig.youngHeadY, 4.0f);
    EXPECT_EQ(villager.head.children, std::vector<ModelPart*>{&villager.nose});
    // The left leg is mirrored, which shows in corner 0 having the larger x.
    EXPECT_TRUE(villager.leftLeg.cubes[0]->corners[0].x > villager.leftLeg.cubes[0]->corners[1].x);
    // The cow's parts are its own: rebuilding kept them in the model's list once.
    EXPECT_EQ(cow.parts.size(), 6u);
}

TEST_F(CreatureModelsTest, ARestingBatHangsHeadDownAndAFlyingOneFlaps) {
    BatModel model;
    TestOcelot bat(*world->region);
    // An ocelot does not bring the bat's data slot, so it is defined here: 1 means resting and 0
    // flying.
    bat.entityData.define<int8_t>(16, 1);
    model.render(bat, 0.0f, 0.0f, 10.0f, 30.0f, 20.0f, 0.0625f);
    EXPECT_FLOAT_EQ(model.head.zRot, kPi);
    // Hanging head down, the yaw is counted back from a half turn: 30 degrees give 3.1416 -
    // 0.5236, about 2.618.
    EXPECT_NEAR(model.head.yRot, kPi - 30.0f * 0.017453292f, 1e-6f);
    EXPECT_FLOAT_EQ(model.head.y, -2.0f);
    EXPECT_FLOAT_EQ(model.body.xRot, kPi);
    EXPECT_FLOAT_EQ(model.rightWing.yRot, -1.2566371f);
    EXPECT_FLOAT_EQ(model.leftWingTip.yRot, 1.7278761f);
    EXPECT_FLOAT_EQ(model.rightWing.z, 3.0f);

    bat.entityData.set<int8_t>(16, 0);
    model.render(bat, 0.0f, 0.0f, 10.0f, 30.0f, 20.0f, 0.0625f);
    EXPECT_FLOAT_EQ(model.head.zRot, 0.0f);
    EXPECT_FLOAT_EQ(model.head.y, 0.0f);
    EXPECT_NEAR(model.head.yRot, 30.0f * 0.017453292f, 1e-6f);
    // The flap runs on the bob of 10: 10 * 1.3 = 13 for the wings, about 0.713, and 10 * 0.1 = 1
    // for the body. The tips swing half as far, the other way.
    const float w = std::cos(13.0f) * kPi * 0.25f;
    EXPECT_NEAR(model.rightWing.yRot, w, 2e-4f);
    EXPECT_NEAR(model.leftWingTip.yRot, -0.5f * w, 2e-4f);
    EXPECT_NEAR(model.body.xRot, 0.15f * std::cos(1.0f) + kPi / 4.0f, 2e-4f);
    EXPECT_FLOAT_EQ(model.rightWing.z, 0.0f);
    // Wings and tips are children: drawn through the head and body.
    EXPECT_TRUE(model.leftWingTip.hasMesh());
    EXPECT_TRUE(model.leftEar.hasMesh());
}

TEST_F(CreatureModelsTest, TheSheepLowersItsHeadWhileItGrazes) {
    struct Row {
        int counter;
        float y;
    };
    // The head goes down over the first four ticks of a count from 40 and comes up over the last
    // four, 9 units in steps of a quarter. At 39 it is 6 + 9 / 4 = 8.25, at 37 it is 12.75, and
    // from 36 to 4 it stays at 15.
    const Row rows[] = {{40, 6.0f}, {39, 8.25f}, {37, 12.75f}, {36, 15.0f}, {20, 15.0f},
                        {4, 15.0f}, {3, 12.75f}, {1, 8.25f},   {0, 6.0f}};
    SheepModel model(true);
    TestSheep sheep(*world->region);
    sheep.xRot = 30.0f;
    for (const Row& row : rows) {
        sheep.eatAnimationTick = row.counter;
        model.prepareMobModel(sheep, 0.0f, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(model.head.y, row.y) << row.counter;
    }
    // The pitch: the sheep's own when not grazing, a nod while it eats.
    EXPECT_NEAR(SheepModel::headPitch(0, 0.0f, 30.0f), 30.0f * 0.017453292f, 1e-6f);
    EXPECT_FLOAT_EQ(SheepModel::headPitch(2, 0.0f, 30.0f), 0.62831855f);
    // 0.5 is the progress through the middle stretch, (20 - 4) / 32. The sum comes to about 0.843.
    EXPECT_NEAR(SheepModel::headPitch(20, 0.0f, 30.0f), kPi / 5.0f + 0.21991149f * std::sin(0.5f * 28.7f),
                3e-4f);
    sheep.eatAnimationTick = 20;
    model.prepareMobModel(sheep, 0.0f, 0.0f, 0.0f);
    model.setupAnim(0.0f, 0.0f, 0.0f, 0.0f, 45.0f, 0.0625f);
    // The pitch of 45 passed to setupAnim does not decide the angle; the head takes the value kept
    // in headXRot.
    EXPECT_FLOAT_EQ(model.head.xRot, model.headXRot);
}

TEST_F(CreatureModelsTest, SittingIgnoresTheWalkAndAnAngryWolfDoesNotWag) {
    WolfModel model;
    TestWolf wolf(*world->region);
    model.prepareMobModel(wolf, 1.0f, 0.8f, 0.0f);
    // The wag depends on time and speed: 1.4 * 0.8 * cos(0.6662) is about 0.88.
    EXPECT_NEAR(model.tail.yRot, 1.4f * 0.8f * std::cos(0.6662f), 2e-4f);
    EXPECT_NE(model.leg0.xRot, 0.0f);
    EXPECT_FLOAT_EQ(model.mane.z, -3.0f);
    // Angry (bit 2) and sitting (bit 1).
    wolf.entityData.set<int8_t>(AgableMob::kDataAgeFlags, 6);
    // Standing still and moving fast have to give the same pose, which shows that the walk has no
    // part in it.
    for (const float speed : {0.0f, 0.9f}) {
        model.prepareMobModel(wolf, 1.0f, speed, 0.0f);
        EXPECT_FLOAT_EQ(model.tail.yRot, 0.0f);
        EXPECT_FLOAT_EQ(model.leg0.xRot, 4.712389f);
        EXPECT_FLOAT_EQ(model.leg3.xRot, 5.811947f);
        EXPECT_FLOAT_EQ(model.leg2.x, -2.49f);
        EXPECT_FLOAT_EQ(model.body.y, 18.0f);
    }
    // Standing again: every moved pivot goes back.
    wolf.entityData.set<int8_t>(AgableMob::kDataAgeFlags, 0);
    model.prepareMobModel(wolf, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(model.leg2.x, -2.5f);
    EXPECT_FLOAT_EQ(model.leg0.z, 7.0f);
    EXPECT_FLOAT_EQ(model.body.xRot, kPi / 2.0f);
    // The begging tilt rolls the head only.
    wolf.interestAngle = wolf.interestAngleO = 1.0f;
    model.prepareMobModel(wolf, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(model.head.zRot, 0.15f * kPi, 1e-6f);
    EXPECT_FLOAT_EQ(model.body.zRot, 0.0f);

    OcelotModel cat;
    TestOcelot ocelot(*world->region);
    ocelot.entityData.set<int8_t>(AgableMob::kDataAgeFlags, 2);
    cat.prepareMobModel(ocelot, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(cat.state, OcelotModel::kSitting);
    EXPECT_FLOAT_EQ(cat.body.y, 8.0f);
    EXPECT_FLOAT_EQ(cat.backLegL.xRot, -kPi / 2.0f);
    // Walking input is passed on purpose: the hind leg keeps the sitting angle that
    // prepareMobModel gave it.
    cat.setupAnim(2.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    EXPECT_FLOAT_EQ(cat.backLegL.xRot, -kPi / 2.0f);
    EXPECT_FLOAT_EQ(cat.frontLegR.xRot, -0.15707964f);
    // Standing puts the pivots back and walks.
    ocelot.entityData.set<int8_t>(AgableMob::kDataAgeFlags, 0);
    cat.prepareMobModel(ocelot, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(cat.state, OcelotModel::kStanding);
    EXPECT_FLOAT_EQ(cat.body.y, 12.0f);
    EXPECT_FLOAT_EQ(cat.tail1.xRot, 0.9f);
    cat.setupAnim(2.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    EXPECT_NEAR(cat.backLegL.xRot, std::cos(2.0f * 0.6662f), 2e-4f);
    // The second tail piece swings about its resting angle: 1.728 + cos(2) * 0.785 is about 1.401.
    EXPECT_NEAR(cat.tail2.xRot, 1.7278761f + std::cos(2.0f) * kPi / 4.0f, 2e-4f);
}

TEST_F(CreatureModelsTest, TheSquidOutOfWaterIsLiftedAlongTheWorldsY) {
    SquidModel model;
    // The tentacles stand on a circle of radius 5, an eighth of a turn apart, so index 2 is a
    // quarter turn on from index 0. Their yaw falls by the same angle, from half pi to 0.
    EXPECT_NEAR(model.tentacles[0].x, 5.0f, 1e-6f);
    EXPECT_NEAR(model.tentacles[2].z, 5.0f, 1e-6f);
    EXPECT_NEAR(model.tentacles[2].yRot, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(model.tentacles[0].yRot, kPi / 2.0f);
    // The squid's own frame turned half over about z: the lift still
    // points up in the world.
    zge::Matrix turned;
    turned.rotate(180.0f, Vec3(0.0f, 0.0f, 1.0f));
    for (const bool baby : {false, true}) {
        const zge::Matrix lifted = SquidModel::lift(turned, baby);
        const glm::vec4 origin = lifted * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(origin.y, baby ? 0.2f : 0.4f, 1e-6f);
        // The turned frame maps local up to world down, so this point lands one below the lifted
        // origin, at -0.6 for an adult. A lift along the local axis would have moved the origin
        // down instead.
        const glm::vec4 below = lifted * glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
        EXPECT_NEAR(below.y, (baby ? 0.2f : 0.4f) - 1.0f, 1e-6f);
    }
    TestOcelot squid(*world->region);
    zge::worldMatrixStack.getTop() = turned;
    model.render(squid, 0.0f, 0.0f, 0.3f, 0.0f, 0.0f, 0.0625f);
    // Restored after the draw; each tentacle swung by the bob.
    EXPECT_TRUE(zge::worldMatrixStack.getTop() == turned);
    EXPECT_FLOAT_EQ(model.tentacles[5].xRot, 0.3f);
    EXPECT_TRUE(model.tentacles[7].hasMesh());
    // The stack is global and outlives this test, so its top goes back to identity for the tests
    // that follow.
    zge::worldMatrixStack.getTop() = zge::Matrix();
}

} // namespace
