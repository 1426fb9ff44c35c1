/*
 * Checks box arithmetic, overlap and segment clipping on boxes small enough to work out by hand,
 * mostly a unit cube and the all-zero box. Much of it turns on the `empty` flag, which some
 * operations work out afresh, one keeps as it was and others ignore. The last test covers the
 * plane crossing functions of Vec3 on their own, with inputs they have to refuse.
 */
#include "Core/Math/AABB.h"
#include "Core/Math/HitResult.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(AABBTest, EmptyFlagFollowsTheCorners) {
    const Vec3 zero;
    const Vec3 up(0, 0, 1);
    EXPECT_TRUE(AABB(zero, zero).empty);
    EXPECT_TRUE(AABB(0, 0, 0, 0, 0, 0).empty);
    EXPECT_FALSE(AABB(zero, up).empty);
    EXPECT_FALSE(AABB(0, 0, 0, 0, 0, 1).empty);
    AABB box;
    // The flag is worked out again on each set, in both directions.
    EXPECT_FALSE(box.set(0, 0, 0, 0, 0, 1).empty);
    EXPECT_TRUE(box.set(0, 0, 0, 0, 0, 0).empty);

    const AABB allZero;
    const AABB unit(0, 0, 0, 1, 1, 1);
    struct Case {
        const char* op;
        AABB result;
        bool empty;
    };
    // The flag means that both corners are at the origin, not that the box has no volume. The zero
    // box moved by (1, 0, 0) still has no volume but is not empty, while the point box at (1, 1,
    // 1) moved back by 1 becomes empty.
    const Case cases[] = {
        {"expand zero by y", allZero.expand({0, 1, 0}), false},
        {"move zero by 0", allZero.move({0, 0, 0}), true},
        {"move zero", allZero.move({1, 0, 0}), false},
        {"grow zero", allZero.grow({0.5f, 0, 0}), false},
        {"merge zero", allZero.merge(allZero), true},
        {"merge unit", allZero.merge(unit), false},
        {"move unit to zero", AABB(1, 1, 1, 1, 1, 1).move({-1, -1, -1}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.empty, c.empty) << c.op;
    }

    // encapsulate keeps the flag it had.
    AABB grown = allZero;
    // The maximum corner moves to (2, 2, 2) while the flag stays true, so after this call the flag
    // no longer tells where the corners are.
    grown.encapsulate({2, 2, 2});
    EXPECT_TRUE(grown.empty);
    EXPECT_EQ(grown.max, Vec3(2, 2, 2));
}

TEST(AABBTest, Operations) {
    const AABB unit(0, 0, 0, 1, 1, 1);
    EXPECT_EQ(unit.grow({1, 2, 3}), AABB(-1, -2, -3, 2, 3, 4));
    // Only the side the sign points to moves: -2 lowers the minimum x from 0 to -2, and 3 raises
    // the maximum y from 1 to 4. grow, in contrast, moves both sides.
    EXPECT_EQ(unit.expand({-2, 3, 0}), AABB(-2, 0, 0, 1, 4, 1));
    EXPECT_EQ(unit.merge(AABB(-1, 0.5f, 0, 0.5f, 2, 0.5f)), AABB(-1, 0, 0, 1, 2, 1));
    EXPECT_EQ(AABB(-0.5f, 1.2f, 3, 0.5f, 2, 3.1f).flooredCeiledCopy(), AABB(-1, 1, 3, 1, 2, 4));
    // Above the int32 range, so rounding by way of a 32-bit integer would spoil it.
    const float huge = 3.0e9f;
    EXPECT_EQ(AABB(0, 0, 0, huge, 1.5f, 1).flooredCeiledCopy().max, Vec3(huge, 2, 1));
}

TEST(AABBTest, IntersectsIsStrict) {
    const AABB a(0, 0, 0, 1, 1, 1);
    // Shares only the face x = 1 with the first box, and touching does not count as overlap.
    const AABB b(1, 0, 0, 2, 1, 1);
    EXPECT_FALSE(a.intersects(b));
    EXPECT_TRUE(a.intersects(b.move({-0.001f, 0, 0})));
    EXPECT_TRUE(AABB().intersects(AABB(-1, -1, -1, 1, 1, 1))); // the flag is not consulted
}

TEST(AABBTest, ClipFacesAndTies) {
    const AABB unit(0, 0, 0, 1, 1, 1);
    // Faces are numbered 0 and 1 for -y and +y, 2 and 3 for -z and +z, 4 and 5 for -x and +x. For
    // a miss, `face` and `pos` are not compared.
    struct Case {
        Vec3 from, to;
        bool hit;
        int face;
        Vec3 pos;
    };
    const Case cases[] = {
        {{-1, 0.5f, 0.5f}, {2, 0.5f, 0.5f}, true, 4, {0, 0.5f, 0.5f}},
        {{2, 0.5f, 0.5f}, {-1, 0.5f, 0.5f}, true, 5, {1, 0.5f, 0.5f}},
        {{0.5f, -1, 0.5f}, {0.5f, 2, 0.5f}, true, 0, {0.5f, 0, 0.5f}},
        {{0.5f, 2, 0.5f}, {0.5f, -1, 0.5f}, true, 1, {0.5f, 1, 0.5f}},
        {{0.5f, 0.5f, -1}, {0.5f, 0.5f, 2}, true, 2, {0.5f, 0.5f, 0}},
        {{0.5f, 0.5f, 2}, {0.5f, 0.5f, -1}, true, 3, {0.5f, 0.5f, 1}},
        // From inside: the face it leaves through.
        {{0.5f, 0.5f, 0.5f}, {0.5f, 3, 0.5f}, true, 1, {0.5f, 1, 0.5f}},
        // Exactly on an edge: inclusive bounds, and at equal distance -x wins over -y.
        {{-1, -1, 0.5f}, {1, 1, 0.5f}, true, 4, {0, 0, 0.5f}},
        // Beside the box, and parallel to its planes.
        {{-1, 2, 0.5f}, {2, 2, 0.5f}, false, 0, {}},
        {{-1, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z);
        const HitResult r = unit.clip(c.from, c.to);
        ASSERT_EQ(r.isHit(), c.hit);
        if (c.hit) {
            EXPECT_EQ(r.type, HitResultType::TILE);
            EXPECT_EQ(r.face, c.face);
            EXPECT_EQ(r.pos, c.pos);
            EXPECT_EQ(r.tile, TilePos(0, 0, 0));
            EXPECT_EQ(r.entity, nullptr);
        } else {
            EXPECT_EQ(r.type, HitResultType::NO_HIT);
            EXPECT_EQ(r.pos, Vec3());
        }
    }
    // The segment runs straight through the origin, yet an empty box gives no hit, whereas
    // intersects ignores the flag.
    EXPECT_FALSE(AABB().clip({-1, 0, 0}, {1, 0, 0}).isHit());
}

TEST(AABBTest, PlaneCrossingRejectsParallelAndOutside) {
    Vec3 out(9, 9, 9);
    // 0.0002 squared is 4e-8, so the segment counts as parallel although the plane lies halfway
    // along it.
    EXPECT_FALSE(Vec3::clipX({0, 0, 0}, {0.0002f, 1, 1}, 0.0001f, out)); // d * d below 1e-7
    EXPECT_FALSE(Vec3::clipX({0, 0, 0}, {1, 0, 0}, 2.0f, out));          // t > 1
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Ordered comparisons with NaN are false, so a test like t > 1 alone would let it through.
    EXPECT_FALSE(Vec3::clipX({0, 0, 0}, {nan, 0, 0}, 0.5f, out));
    // A refused crossing leaves the output as it was.
    EXPECT_EQ(out, Vec3(9, 9, 9));
    ASSERT_TRUE(Vec3::clipY({0, 0, 0}, {2, 4, 6}, 1.0f, out));
    // t = 1 / 4, and a quarter of (2, 4, 6) is (0.5, 1, 1.5).
    EXPECT_EQ(out, Vec3(0.5f, 1, 1.5f));
}
