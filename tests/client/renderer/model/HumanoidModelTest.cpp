/*
 * Checks humanoid poses numerically. A table of inputs is run through setupAnim, and the resulting
 * angles and pivots are compared with stored values; further tests cover the vertical offset, the
 * player's arm shapes and overlays, and the villager zombie's changes to the plain pose. Flags and
 * attackTime are model fields that setupAnim reads, so they must be set before the call. The tests
 * need no graphics context, because they read the parts directly and draw nothing.
 */
#include "client/renderer/model/HumanoidModel.h"

#include "client/renderer/model/PlayerModel.h"
#include "client/renderer/model/VillagerZombieModel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace {

// Rows are filled by position, so reordering these fields silently changes what each row means.
// The order of expected must likewise match the array built in the test.
struct Pose {
    const char* name;
    // Passed to setupAnim in this order. The two head angles are in degrees: the bow row's 20
    // becomes 0.349066 radians, and less 0.1 that gives the right arm's yaw of 0.249066.
    float t, r, b, yRot, xRot;
    // The rows with -9999 expect no attack effect: body yaw 0 and the arm pivot still at -5. At
    // 0.5 the body turns by -0.192776, which carries the pivot to about -5 * cos(0.192776) =
    // -4.907.
    float attack;
    bool riding, sneaking, bow, usingItem;
    // rightArm x/y/z angles, leftArm x/y/z angles, rightLeg.xRot,
    // leftLeg.xRot, rightLeg.yRot, body.xRot, body.yRot, rightArm pivot x
    // and z, rightLeg pivot y and z, head pivot y.
    std::array<float, 16> expected;
};

// Worked from the pose rules with the shared sine table.
const Pose kPoses[] = {
    {"walking",
     1.5f,
     0.8f,
     0.0f,
     30.0f,
     -10.0f,
     -9999.0f,
     false,
     false,
     false,
     false,
     {-0.432718f, 0, 0.1f, 0.432718f, 0, -0.1f, 0.605805f, -0.605805f, 0, 0, 0, -5, 0, 12, 0, 0}},
    {"riding",
     2.0f,
     0.5f,
     7.0f,
     0.0f,
     0.0f,
     -9999.0f,
     true,
     false,
     false,
     false,
     {-0.723815f, 0, 0.090402f, -0.532822f, 0, -0.090402f, -1.256637f, -1.256637f, 0.314159f, 0, 0, -5, 0, 12,
      0, 0}},
    {"sneaking",
     0.0f,
     0.0f,
     20.0f,
     0.0f,
     0.0f,
     -9999.0f,
     false,
     true,
     false,
     false,
     {0.448673f, 0, 0.038643f, 0.351327f, 0, -0.038643f, 0, 0, 0, 0.5f, 0, -5, 0, 9, 4, 1}},
    {"bow",
     3.0f,
     0.3f,
     10.0f,
     20.0f,
     10.0f,
     -9999.0f,
     false,
     false,
     true,
     false,
     {-1.365215f, 0.249066f, 0.081082f, -1.427311f, 0.849066f, -0.081082f, -0.174241f, 0.174241f, 0, 0, 0, -5,
      0, 12, 0, 0}},
    {"attack",
     0.0f,
     0.0f,
     0.0f,
     0.0f,
     15.0f,
     0.5f,
     false,
     false,
     false,
     false,
     {-0.562872f, -0.578327f, -0.3f, -0.192776f, -0.192776f, -0.1f, 0, 0, 0, 0, -0.192776f, -4.907356f,
      -0.957577f, 12, 0, 0}},
    {"using an item",
     1.0f,
     1.0f,
     0.0f,
     0.0f,
     0.0f,
     -9999.0f,
     false,
     false,
     false,
     true,
     {-0.393109f, 0, 0.1f, 0.786218f, 0, -0.1f, 1.100706f, -1.100705f, 0, 0, 0, -5, 0, 12, 0, 0}},
};

TEST(HumanoidModelTest, PosesMatchTheGoldenTable) {
    for (const Pose& pose : kPoses) {
        // A fresh model for each row keeps flags and angles from one pose out of the next.
        HumanoidModel model(0.0f, 0.0f, 32);
        model.attackTime = pose.attack;
        model.riding = pose.riding;
        model.sneaking = pose.sneaking;
        model.bowAndArrow = pose.bow;
        // Zero counts as holding something, so it can't serve as the unset value. It halves the
        // right arm's swing: -0.393109 against the left arm's 0.786218.
        if (pose.usingItem) {
            model.holdingRightHand = 0.0f;
        }
        model.setupAnim(pose.t, pose.r, pose.b, pose.yRot, pose.xRot, 0.0625f);
        const std::array<float, 16> got = {
            model.rightArm.xRot, model.rightArm.yRot, model.rightArm.zRot, model.leftArm.xRot,
            model.leftArm.yRot,  model.leftArm.zRot,  model.rightLeg.xRot, model.leftLeg.xRot,
            model.rightLeg.yRot, model.body.xRot,     model.body.yRot,     model.rightArm.x,
            model.rightArm.z,    model.rightLeg.y,    model.rightLeg.z,    model.head.y};
        for (size_t i = 0; i < got.size(); ++i) {
            // Exact sines would not do for the table: in the attack row 5 * sin(-0.192776) is
            // -0.957921, which misses the expected -0.957577 by more than this tolerance.
            EXPECT_NEAR(got[i], pose.expected[i], 2e-4f) << pose.name << " value " << i;
        }
        // The hat follows the head.
        EXPECT_EQ(model.hat.xRot, model.head.xRot) << pose.name;
        EXPECT_EQ(model.hat.y, model.head.y) << pose.name;
    }
}

TEST(HumanoidModelTest, NoAttackAndNoSpeedLeaveOnlyTheSway) {
    HumanoidModel model(0.0f, 5.0f, 32);
    EXPECT_TRUE(model.young);
    EXPECT_TRUE(model.hat.neverRender);
    // attackTime 0: every attack term is zero.
    model.setupAnim(3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    // The second argument of 0 removes the walk swing although the first is 3, and the third
    // argument of 0 puts the idle pitch at zero too.
    EXPECT_NEAR(model.rightArm.xRot, 0.0f, 1e-6f);
    EXPECT_NEAR(model.rightArm.zRot, 0.1f, 1e-6f);
    EXPECT_NEAR(model.body.yRot, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(model.rightArm.x, -5.0f);
    // yOffset survives on the body and arms only.
    EXPECT_FLOAT_EQ(model.head.y, 0.0f);
    EXPECT_FLOAT_EQ(model.rightLeg.y, 12.0f);
    EXPECT_FLOAT_EQ(model.body.y, 5.0f);
    // The arm's own pivot height is 2, so the offset of 5 gives 7.
    EXPECT_FLOAT_EQ(model.rightArm.y, 7.0f);
}

TEST(PlayerModelTest, SlimArmsAreNarrowerAndLowerAndOverlaysFollowTheirBase) {
    for (const bool slim : {false, true}) {
        PlayerModel model(0.0f, slim);
        const float width = slim ? 3.0f : 4.0f;
        const float pivotY = slim ? 2.5f : 2.0f;
        const std::array<std::pair<const ModelPart*, float>, 4> arms = {
            {{&model.leftArm, 0.0f},
             {&model.rightArm, slim ? 0.0f : -0.001f},
             {&model.leftSleeve, 0.25f},
             {&model.rightSleeve, 0.25f}}};
        for (const auto& [arm, inflate] : arms) {
            // An ASSERT, because the next line dereferences the first box.
            ASSERT_EQ(arm->cubes.size(), 1u);
            const ModelBox& box = *arm->cubes[0];
            // Inflation pushes out both sides, hence twice the amount: a slim sleeve is 3 + 2 *
            // 0.25 = 3.5 wide, and the wide right arm 4 - 0.002 = 3.998. The tolerance is fine
            // enough to tell 3.998 from 4.
            EXPECT_NEAR(box.corners[1].x - box.corners[0].x, width + 2.0f * inflate, 1e-4f) << slim;
            EXPECT_FLOAT_EQ(arm->y, pivotY) << slim;
        }
        // The left limbs use their own skin areas and are not mirrored.
        EXPECT_EQ(model.leftArm.texOffsX, 32);
        EXPECT_EQ(model.leftArm.texOffsY, 48);
        EXPECT_EQ(model.leftLeg.texOffsX, 16);
        // A mirrored box has its x corners swapped, so corner 0 lying below corner 1 shows that
        // this one is not.
        EXPECT_LT(model.leftLeg.cubes[0]->corners[0].x, model.leftLeg.cubes[0]->corners[1].x);
        EXPECT_FALSE(model.hat.neverRender);
        EXPECT_EQ(model.jacket.material, &model.entityAlphatestMaterial);
        EXPECT_EQ(model.hat.material, &model.entityAlphatestMaterial);
        EXPECT_EQ(model.body.material, nullptr);

        // A running attack turns the body and shifts the arm pivots. Without it several of the
        // comparisons below would only match zero with zero.
        model.attackTime = 0.3f;
        model.setupAnim(2.0f, 0.7f, 5.0f, 10.0f, 5.0f, 0.0625f);
        for (const auto& [overlay, base] : {std::pair{&model.leftSleeve, &model.leftArm},
                                            {&model.rightSleeve, &model.rightArm},
                                            {&model.leftPants, &model.leftLeg},
                                            {&model.rightPants, &model.rightLeg},
                                            {&model.jacket, &model.body}}) {
            // Exact equality holds only if the overlay takes the finished angles of its base,
            // after the last change setupAnim makes to them.
            EXPECT_EQ(overlay->xRot, base->xRot);
            EXPECT_EQ(overlay->yRot, base->yRot);
            EXPECT_EQ(overlay->zRot, base->zRot);
            EXPECT_EQ(overlay->x, base->x);
            EXPECT_EQ(overlay->z, base->z);
        }
    }
}

TEST(VillagerZombieModelTest, ArmsReachForwardAndLegsSwingHalfAsFar) {
    VillagerZombieModel model;
    HumanoidModel plain(0.0f, 0.0f, 64);
    model.attackTime = plain.attackTime = 0.0f;
    model.setupAnim(1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    plain.setupAnim(1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0625f);
    EXPECT_NEAR(model.leftArm.xRot, -1.5707964f, 1e-4f);
    // The signs are the reverse of ZombieModel's arms, which rest at -0.1 on the right and 0.1 on
    // the left.
    EXPECT_NEAR(model.rightArm.yRot, 0.1f, 1e-4f);
    EXPECT_NEAR(model.leftArm.yRot, -0.1f, 1e-4f);
    // With these inputs the plain leg swings to about 1.1007, so this one reaches about 0.5504.
    EXPECT_NEAR(model.rightLeg.xRot, plain.rightLeg.xRot * 0.5f, 1e-6f);
    EXPECT_EQ(model.head.cubes.size(), 2u);
    EXPECT_EQ(model.body.cubes.size(), 2u);
    EXPECT_TRUE(model.hat.neverRender);
}

} // namespace
