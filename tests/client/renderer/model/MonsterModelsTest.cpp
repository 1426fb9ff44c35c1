/*
 * Checks the shapes, poses and materials of monster, golem and vehicle models. Most tests build a
 * model, set its fields or those of an entity, call prepareMobModel, setupAnim, posePaddle or
 * render, and then read the parts. Entities are created in the fixture's world region, and drawing
 * relies on the same fixture. Where a test asks whether a part was drawn, it looks for a mesh,
 * since a part gets one on its first render. Several tests reuse one model for successive poses,
 * so each call must overwrite what the last one left.
 */
#include "client/renderer/model/BlazeModel.h"
#include "client/renderer/model/BoatModel.h"
#include "client/renderer/model/CreeperModel.h"
#include "client/renderer/model/EnderManModel.h"
#include "client/renderer/model/GhastModel.h"
#include "client/renderer/model/IronGolemModel.h"
#include "client/renderer/model/LavaSlimeModel.h"
#include "client/renderer/model/MinecartModel.h"
#include "client/renderer/model/SilverfishModel.h"
#include "client/renderer/model/SlimeModel.h"
#include "client/renderer/model/SnowGolemModel.h"
#include "client/renderer/model/SpiderModel.h"
#include "client/renderer/model/ZombieModel.h"
#include "support/EntityRenderEnvironment.h"
#include "world/entity/animal/IronGolem.h"
#include "world/entity/item/Boat.h"
#include "world/entity/monster/LavaSlime.h"
#include "world/entity/monster/Zombie.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

// Measures the first box only, inflation included, and needs the part to have one.
float boxHeight(const ModelPart& part) {
    const ModelBox& box = *part.cubes[0];
    return box.corners[6].y - box.corners[0].y;
}

using MonsterModelsTest = EntityRenderEnvironment;

TEST_F(MonsterModelsTest, EveryGhastHasTheSameTentaclesOnAThreeByThreeGrid) {
    GhastModel first;
    GhastModel second;
    // Neighbours in a row are 5 apart, and the middle row is shifted by -2.5 against the outer
    // two.
    const float xs[9] = {-3.75f, 1.25f, 6.25f, -6.25f, -1.25f, 3.75f, -3.75f, 1.25f, 6.25f};
    for (size_t i = 0; i < 9; ++i) {
        const float length = boxHeight(first.tentacles[i]);
        // Compared exactly: the lengths must come from a fixed seed, not from a generator whose
        // state carries over from one model to the next.
        EXPECT_EQ(length, boxHeight(second.tentacles[i])) << i;
        EXPECT_GE(length, 8.0f);
        EXPECT_LE(length, 14.0f);
        EXPECT_FLOAT_EQ(first.tentacles[i].x, xs[i]) << i;
        // The integer division gives the row: i = 5 is row 1, so z is (1 - 1) * 5 = 0.
        EXPECT_FLOAT_EQ(first.tentacles[i].z, (static_cast<float>(i / 3) - 1.0f) * 5.0f) << i;
    }
    // The lengths are the seed's first nine draws.
    Random random(GhastModel::kLengthSeed);
    // Holds only if the constructor draws once per tentacle, in index order, with no other draw in
    // between.
    for (size_t i = 0; i < 9; ++i) {
        // The remainder is 0 to 6, hence lengths of 8 to 14.
        EXPECT_EQ(boxHeight(first.tentacles[i]), static_cast<float>(random._genRandInt32() % 7u + 8u));
    }
    first.setupAnim(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    // With time at 0 the tentacle's index is the whole phase, so index 2 gives 0.2 * sin(2) + 0.4,
    // about 0.582.
    EXPECT_NEAR(first.tentacles[2].xRot, 0.2f * std::sin(2.0f) + 0.4f, 2e-4f);
}

TEST_F(MonsterModelsTest, TheMagmaCubeSpreadsBySquishAndRestsWhenItIsNegative) {
    LavaSlimeModel model;
    LavaSlime cube(*world->region);
    EXPECT_EQ(model.slices[2].texOffsX, 24);
    EXPECT_EQ(model.slices[3].texOffsY, 19);
    EXPECT_EQ(model.slices[5].texOffsY, 5);
    cube.oSquish = 0.0f;
    cube.squish = 1.0f;
    // The last argument blends old and new squish: halfway from 0 to 1 is 0.5. Slices move in
    // proportion to their distance from slice 4, so slice 0 goes to -3.4, slice 7 to 2.55, and
    // slice 4 stays.
    model.prepareMobModel(cube, 0.0f, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(model.slices[0].y, -4.0f * 0.5f * 1.7f);
    EXPECT_FLOAT_EQ(model.slices[7].y, 3.0f * 0.5f * 1.7f);
    EXPECT_FLOAT_EQ(model.slices[4].y, 0.0f);
    // Both values are set so that the blend is negative at any fraction. The slices must return to
    // 0 from the spread of the previous call.
    cube.oSquish = cube.squish = -0.6f;
    model.prepareMobModel(cube, 0.0f, 0.0f, 0.5f);
    for (const ModelPart& slice : model.slices) {
        EXPECT_FLOAT_EQ(slice.y, 0.0f);
    }
}

TEST_F(MonsterModelsTest, TheIronGolemsAttackBeatsItsOfferAndTheOfferKeepsTheLeftArmDown) {
    // The wave starts at 1, falls through 0 at a quarter period to -1 at half, and is back at 1
    // after a full period.
    EXPECT_FLOAT_EQ(IronGolemModel::triangleWave(0.0f, 13.0f), 1.0f);
    EXPECT_FLOAT_EQ(IronGolemModel::triangleWave(6.5f, 13.0f), -1.0f);
    EXPECT_FLOAT_EQ(IronGolemModel::triangleWave(3.25f, 13.0f), 0.0f);
    EXPECT_FLOAT_EQ(IronGolemModel::triangleWave(13.0f, 13.0f), 1.0f);
    IronGolemModel model;
    IronGolem golem(*world->region);
    // Both counters are running, so this shows which one wins. The wave is 1 at a full period,
    // which puts both arms at -2 + 1.5 = -0.5.
    golem.attackAnimTicks = 10;
    golem.flowerOfferTicks = 400;
    model.prepareMobModel(golem, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(model.rightArm.xRot, -2.0f + 1.5f * IronGolemModel::triangleWave(10.0f, 10.0f));
    EXPECT_FLOAT_EQ(model.leftArm.xRot, model.rightArm.xRot);
    golem.attackAnimTicks = 0;
    model.prepareMobModel(golem, 5.0f, 1.0f, 0.0f);
    // 400 is 50 ticks into a period of 70, where the wave is about -0.143, so the arm rests near
    // -0.8036.
    EXPECT_FLOAT_EQ(model.rightArm.xRot, -0.8f + 0.025f * IronGolemModel::triangleWave(400.0f, 70.0f));
    // Zero despite a walking speed of 1: the offer also suppresses the left arm's swing.
    EXPECT_FLOAT_EQ(model.leftArm.xRot, 0.0f);
    golem.flowerOfferTicks = 0;
    model.prepareMobModel(golem, 0.0f, 0.5f, 0.0f);
    // With both counters at 0 the arms walk. The wave is 1 at time 0, giving 0.65 here and -0.85
    // on the left.
    EXPECT_FLOAT_EQ(model.rightArm.xRot, (-0.2f + 1.5f) * 0.5f);
    EXPECT_FLOAT_EQ(model.leftArm.xRot, (-0.2f - 1.5f) * 0.5f);
    // The legs are posed by this call, the arms by prepareMobModel, so a full pose needs both.
    model.setupAnim(0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0625f);
    EXPECT_FLOAT_EQ(model.leg1.xRot, -0.75f);
    EXPECT_FLOAT_EQ(model.leg2.xRot, 0.75f);
    EXPECT_EQ(model.head.textureWidth, 128.0f);
}

TEST_F(MonsterModelsTest, SnowGolemArmsTurnWithAQuarterOfTheHeadAndBlazeRodsCircle) {
    SnowGolemModel golem;
    golem.setupAnim(0.0f, 0.0f, 0.0f, 90.0f, 0.0f, 0.0625f);
    EXPECT_NEAR(golem.head.yRot, kPi / 2.0f, 1e-6f);
    // A yaw of 90 degrees is pi/2, and a quarter of that is pi/8. The second arm adds half a turn
    // to face the other way.
    EXPECT_NEAR(golem.arm1.yRot, kPi / 8.0f, 1e-6f);
    EXPECT_NEAR(golem.arm2.yRot, kPi / 8.0f + kPi, 1e-6f);
    EXPECT_NEAR(golem.upperBody.yRot, kPi / 8.0f, 1e-6f);
    // The arm pivots travel round the body on a circle of radius 5, about 4.619 here. The
    // tolerance is wider than for the angles because the radius multiplies any error in the sine.
    EXPECT_NEAR(golem.arm1.x, 5.0f * std::cos(kPi / 8.0f), 2e-3f);
    EXPECT_NEAR(golem.arm2.z, 5.0f * std::sin(kPi / 8.0f), 2e-3f);
    EXPECT_FLOAT_EQ(golem.arm1.zRot, 1.0f);
    // Every box shrunk by half a unit.
    EXPECT_FLOAT_EQ(golem.head.cubes[0]->corners[0].x, -3.5f);

    BlazeModel blaze;
    blaze.setupAnim(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    struct Rod {
        size_t i;
        float x, y, z;
    };
    // Samples from three radii, 9, 7 and 5. Rod 1 is a quarter turn on from rod 0, so x is 0 and z
    // is 9. The bobbing phase is 0.5 per index for rods 0, 1 and 4, but rod 8 has 8 * 0.75 = 6.
    const Rod rods[] = {
        {0, 9.0f, 1.0f - 2.0f, 0.0f},
        {1, 0.0f, std::cos(0.5f) - 2.0f, 9.0f},
        {4, 7.0f * std::cos(kPi / 4.0f), std::cos(2.0f) + 2.0f, 7.0f * std::sin(kPi / 4.0f)},
        {8, 5.0f * std::cos(0.15f * kPi), std::cos(6.0f) + 11.0f, 5.0f * std::sin(0.15f * kPi)},
    };
    for (const Rod& rod : rods) {
        EXPECT_NEAR(blaze.rods[rod.i].x, rod.x, 3e-3f) << rod.i;
        EXPECT_NEAR(blaze.rods[rod.i].y, rod.y, 3e-3f) << rod.i;
        EXPECT_NEAR(blaze.rods[rod.i].z, rod.z, 3e-3f) << rod.i;
    }
}

TEST_F(MonsterModelsTest, EndermanCarriesWithStraightArmsAndItsCreepyHeadRises) {
    EnderManModel model;
    EXPECT_EQ(model.head.material, &model.entityEmissiveAlphaMaterial);
    EXPECT_EQ(model.jaw.material, &model.entityAlphatestMaterial);
    EXPECT_EQ(boxHeight(model.rightLeg), 30.0f);
    model.carrying = true;
    // The same angles at rest and at full speed show that carrying replaces the walk swing instead
    // of adding to it.
    for (const float speed : {0.0f, 1.0f}) {
        model.setupAnim(3.0f, speed, 0.0f, 0.0f, 0.0f, 0.0625f);
        EXPECT_FLOAT_EQ(model.rightArm.xRot, -0.5f);
        EXPECT_FLOAT_EQ(model.leftArm.xRot, -0.5f);
        EXPECT_FLOAT_EQ(model.rightArm.zRot, 0.05f);
    }
    model.carrying = false;
    model.setupAnim(0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    // Halved and held within 0.4.
    EXPECT_FLOAT_EQ(model.rightLeg.xRot, 0.4f);
    // The humanoid swing at time 0 and speed 1 is 1.4. Half of that is 0.7, which the limit cuts
    // to 0.4.
    EXPECT_FLOAT_EQ(model.leftLeg.xRot, -0.4f);
    EXPECT_FLOAT_EQ(model.rightLeg.y, -5.0f);
    EXPECT_FLOAT_EQ(model.head.y, -13.0f);
    model.creepy = true;
    model.setupAnim(0.0f, 0.0f, 0.0f, 20.0f, 0.0f, 0.0625f);
    // y grows downward, so a head 5 below the jaw in value sits 5 units higher, which opens the
    // mouth. The jaw still turns with the head.
    EXPECT_FLOAT_EQ(model.jaw.y - model.head.y, 5.0f);
    EXPECT_FLOAT_EQ(model.jaw.yRot, model.head.yRot);
}

TEST_F(MonsterModelsTest, AZombieHoldingSomethingKeepsTheHumanoidArms) {
    ZombieModel zombie(0.0f);
    HumanoidModel plain(0.0f, 0.0f, 32);
    zombie.attackTime = plain.attackTime = -9999.0f;
    // Any value other than kNothingHeld counts as holding, zero included. Both models get the same
    // inputs, so equal angles mean the zombie left the humanoid arms alone.
    zombie.holdingRightHand = plain.holdingRightHand = 0.0f;
    zombie.setupAnim(1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0625f);
    plain.setupAnim(1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0625f);
    EXPECT_FLOAT_EQ(zombie.rightArm.xRot, plain.rightArm.xRot);
    EXPECT_FLOAT_EQ(zombie.leftArm.yRot, plain.leftArm.yRot);
    // At rest, no attack: both arms straight forward.
    zombie.holdingRightHand = HumanoidModel::kNothingHeld;
    zombie.attackTime = 0.0f;
    zombie.setupAnim(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    EXPECT_FLOAT_EQ(zombie.rightArm.xRot, -kPi / 2.0f);
    EXPECT_FLOAT_EQ(zombie.leftArm.yRot, 0.1f);
    EXPECT_FLOAT_EQ(zombie.rightArm.yRot, -0.1f);

    SkeletonModel skeleton(0.0f);
    EXPECT_EQ(skeleton.body.material, &skeleton.entityAlphatestMaterial);
    EXPECT_FLOAT_EQ(skeleton.rightArm.cubes[0]->corners[1].x - skeleton.rightArm.cubes[0]->corners[0].x,
                    2.0f);
    // Rendering needs a mob to pass in; a zombie serves for the skeleton here.
    Zombie mob(*world->region);
    skeleton.render(mob, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    // Posed with the bow while drawn, the flag cleared after.
    EXPECT_FALSE(skeleton.bowAndArrow);
    // The hat was skipped in that render, as it would have a mesh otherwise.
    EXPECT_FALSE(skeleton.hat.hasMesh());
}

TEST_F(MonsterModelsTest, SpiderLegsSilverfishSwayCreeperLegsAndSlimeFaces) {
    SpiderModel spider;
    spider.setupAnim(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    // Legs come in left and right pairs with opposite signs, even indices at x = -4 and odd ones
    // at 4. The yaw changes sign between the front and rear halves, while the roll keeps one sign
    // per side.
    const float yaws[8] = {kPi / 4, -kPi / 4, kPi / 8, -kPi / 8, -kPi / 8, kPi / 8, -kPi / 4, kPi / 4};
    // The four middle legs roll less than the outer ones: 0.58119464 is 0.74 * pi/4.
    const float rolls[8] = {-kPi / 4,     kPi / 4,     -0.58119464f, 0.58119464f,
                            -0.58119464f, 0.58119464f, -kPi / 4,     kPi / 4};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(spider.legs[i].yRot, yaws[i]) << i;
        EXPECT_FLOAT_EQ(spider.legs[i].zRot, rolls[i]) << i;
        EXPECT_FLOAT_EQ(spider.legs[i].x, i % 2 == 0 ? -4.0f : 4.0f);
    }
    EXPECT_EQ(spider.head.material, &spider.entityEmissiveMaterial);

    SilverfishModel fish;
    const float zs[7] = {-3.5f, -1.5f, 1.0f, 4.0f, 7.0f, 9.5f, 11.5f};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(fish.segments[i].z, zs[i]) << i;
    }
    EXPECT_FLOAT_EQ(fish.segments[2].y, 20.0f);
    // Segment 2 is the pivot of the sway: it turns but does not slide sideways at these times. The
    // layers copy the motion of the segment they sit on, layer 0 from segment 2 and layer 2 from
    // segment 1.
    for (const float bob : {0.0f, 1.3f, 7.0f}) {
        fish.setupAnim(0.0f, 0.0f, bob, 0.0f, 0.0f, 0.0625f);
        EXPECT_FLOAT_EQ(fish.segments[2].x, 0.0f) << bob;
        EXPECT_FLOAT_EQ(fish.layers[0].yRot, fish.segments[2].yRot);
        EXPECT_FLOAT_EQ(fish.layers[2].x, fish.segments[1].x);
    }
    // Uses the pose left by the last pass, at 7. A non-zero yaw here shows that the layer check
    // did not just compare zeros.
    EXPECT_NE(fish.segments[2].yRot, 0.0f);

    CreeperModel creeper(0.0f, false);
    CreeperModel charged(2.0f, true);
    EXPECT_EQ(creeper.activeMaterial, &creeper.entityMaterial);
    EXPECT_EQ(charged.activeMaterial, &charged.chargedCreeperMaterial);
    // The inflation of 2 moves the head's corner from -4 to -6.
    EXPECT_FLOAT_EQ(charged.head.cubes[0]->corners[0].x, -6.0f);
    creeper.setupAnim(0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0625f);
    // Full swing is 1.4 at time 0, halved by the speed of 0.5; leg 2 moves in the opposite phase.
    EXPECT_FLOAT_EQ(creeper.leg0.xRot, 0.7f);
    EXPECT_FLOAT_EQ(creeper.leg2.xRot, -0.7f);

    Zombie mob(*world->region);
    // The argument is the body's vertical texture offset and also selects the form: 0 gives the
    // outer shell without a face, 16 the smaller inner cube with eyes and mouth.
    SlimeModel outer(0);
    SlimeModel inner(16);
    outer.render(mob, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    inner.render(mob, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    EXPECT_TRUE(outer.body.hasMesh());
    EXPECT_FALSE(outer.rightEye.hasMesh());
    EXPECT_FALSE(outer.mouth.hasMesh());
    EXPECT_TRUE(inner.leftEye.hasMesh());
    EXPECT_FLOAT_EQ(inner.body.cubes[0]->corners[0].x, -3.0f);
    EXPECT_EQ(inner.body.texOffsY, 16);
}

TEST_F(MonsterModelsTest, BoatPaddlesRowFromTheirPhasesAndRestAtZero) {
    BoatModel model;
    Boat boat(*world->region);
    model.posePaddle(boat, 0, 0.5f);
    model.posePaddle(boat, 1, 0.5f);
    // The pitch swings by pi/8 either side of this middle value, so it stays between -pi/3 and
    // -pi/12.
    const float restX = -kPi / 3.0f + kPi / 8.0f;
    const float restY = (kPi / 4.0f) * std::sin(1.0f);
    EXPECT_FLOAT_EQ(model.paddles[0].xRot, restX);
    EXPECT_FLOAT_EQ(model.paddles[0].yRot, restY);
    EXPECT_FLOAT_EQ(model.paddles[1].xRot, restX);
    // Paddle 1 mirrors the yaw as pi minus the angle, while the pitch is the same on both sides.
    EXPECT_FLOAT_EQ(model.paddles[1].yRot, kPi - restY);
    // Without its data items the boat rows from the stored phases to 0.
    boat.paddlePhases = {0.2f, 0.1f};
    model.posePaddle(boat, 0, 0.25f);
    // A quarter of the way from 0.2 to 0 leaves 0.15, and times 40 that is a phase of 6.
    const float phase = 0.2f * 0.75f * 40.0f;
    EXPECT_FLOAT_EQ(model.paddles[0].xRot, restX + (kPi / 8.0f) * std::sin(-phase));
    EXPECT_FLOAT_EQ(model.paddles[0].yRot, (kPi / 4.0f) * std::sin(1.0f - phase));
    // With them: paddle 1 reads item 21.
    boat.setPaddlePhase(1, 0.3f);
    model.posePaddle(boat, 1, 1.0f);
    // At a fraction of 1 the stored 0.1 no longer counts, so the phase is 0.3 * 40 = 12.
    EXPECT_FLOAT_EQ(model.paddles[1].yRot, kPi - (kPi / 4.0f) * std::sin(1.0f - 12.0f));

    // Boards 1 to 4 of both vehicles take their texture from (0, 0).
    MinecartModel cart;
    // Starts at 1 because board 0 has an offset of its own, checked below.
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(model.hull[i].texOffsX, 0);
        EXPECT_EQ(model.hull[i].texOffsY, 0);
        EXPECT_EQ(cart.boards[i].texOffsX, 0);
        EXPECT_EQ(cart.boards[i].texOffsY, 0);
    }
    EXPECT_EQ(model.hull[0].texOffsY, 8);
    EXPECT_EQ(cart.boards[0].texOffsY, 10);
    EXPECT_FLOAT_EQ(model.hull[1].yRot, kPi * 1.5f);
    EXPECT_FLOAT_EQ(cart.boards[3].z, -7.0f);
    EXPECT_EQ(model.paddles[0].cubes.size(), 2u);
    EXPECT_FLOAT_EQ(model.paddles[1].cubes[1]->corners[0].x, 0.001f);
    EXPECT_EQ(model.hull[0].textureWidth, 128.0f);
}

} // namespace
