#include "world/level/chunk/ViewLead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Moves `step` blocks every tick for `ticks` ticks.
struct Leg {
    Vec3 step;
    int32_t ticks;
};

struct Case {
    const char* name;
    std::vector<Leg> legs;
    // Where the centre sits from the player at the end (y 0).
    Vec3 ahead;
};

} // namespace

TEST(ViewLeadTest, CentresAheadAlongTheMeasuredMotionWithinTheCap) {
    // Blocks a tick: walking 4.3 b/s, creative top speed 21.7 b/s.
    const float walk = 4.3f / 20.0f;
    const float fly = 21.7f / 20.0f;
    const float diagonal = fly / 1.41421356f;
    const float capDiagonal = ViewLead::kMaxLead / 1.41421356f;
    // Legs in whole windows, but for the turn under way and the jump.
    const int32_t sample = ViewLead::kSampleTicks;
    const Case cases[] = {
        {"still", {{Vec3(), 3 * sample}}, Vec3()},
        {"walking", {{Vec3(walk, 0.0f, 0.0f), 3 * sample}}, Vec3(walk * ViewLead::kLeadTicks, 0.0f, 0.0f)},
        {"flying, capped", {{Vec3(0.0f, 0.0f, -fly), 3 * sample}}, Vec3(0.0f, 0.0f, -ViewLead::kMaxLead)},
        {"flying diagonally, capped on the diagonal",
         {{Vec3(diagonal, 0.0f, diagonal), 3 * sample}},
         Vec3(capDiagonal, 0.0f, capDiagonal)},
        {"climbing leads nowhere", {{Vec3(0.0f, 1.0f, 0.0f), 3 * sample}}, Vec3()},
        {"turned: the new way once measured",
         {{Vec3(fly, 0.0f, 0.0f), 2 * sample}, {Vec3(0.0f, 0.0f, fly), sample}},
         Vec3(0.0f, 0.0f, ViewLead::kMaxLead)},
        {"turning: the last quarter second's way, the faster",
         {{Vec3(fly, 0.0f, 0.0f), 2 * sample}, {Vec3(0.0f, 0.0f, fly), ViewLead::kQuickTicks}},
         Vec3(0.0f, 0.0f, ViewLead::kMaxLead)},
        {"setting off: led within a quarter second",
         {{Vec3(), 2 * sample}, {Vec3(fly, 0.0f, 0.0f), ViewLead::kQuickTicks}},
         Vec3(ViewLead::kMaxLead, 0.0f, 0.0f)},
        {"walking on after a run: the second's average",
         {{Vec3(fly, 0.0f, 0.0f), 2 * sample}, {Vec3(walk, 0.0f, 0.0f), sample / 2}},
         Vec3((fly + walk) / 2 * ViewLead::kLeadTicks, 0.0f, 0.0f)},
        {"stopped", {{Vec3(fly, 0.0f, 0.0f), 2 * sample}, {Vec3(), sample}}, Vec3()},
        {"a teleport in the sample",
         {{Vec3(fly, 0.0f, 0.0f), 2 * sample},
          {Vec3(300.0f, 0.0f, 0.0f), 1},
          {Vec3(fly, 0.0f, 0.0f), sample - 1}},
         Vec3()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewLead lead;
        Vec3 at(1000.5f, 70.0f, -200.5f);
        Vec3 centre = lead.centreFor(at);
        EXPECT_EQ(centre, Vec3(at.x, 0.0f, at.z)) << "the first position has no motion";
        for (const Leg& leg : c.legs) {
            for (int32_t t = 0; t < leg.ticks; ++t) {
                at += leg.step;
                centre = lead.centreFor(at);
            }
        }
        EXPECT_EQ(centre.y, 0.0f);
        EXPECT_NEAR(centre.x - at.x, c.ahead.x, 0.01f);
        EXPECT_NEAR(centre.z - at.z, c.ahead.z, 0.01f);
    }
}

// A joined player's moves reach the host unevenly (none in one tick, two in
// the next): the centre keeps going the player's way and never swings back
// by the 8 blocks at which a joined player's area is moved, which would drop
// chunks behind the player and ask for them again.
TEST(ViewLeadTest, MovesArrivingUnevenlyDoNotSwingTheCentreBack) {
    const float fly = 21.7f / 20.0f;
    const int32_t arrivals[] = {2, 0, 0, 2, 1, 1, 0};
    ViewLead lead;
    Vec3 at(0.5f, 70.0f, 0.5f);
    float furthest = -1e9f;
    float worstSwing = 0.0f;
    for (int32_t t = 0; t < 400; ++t) {
        at.x += fly * static_cast<float>(arrivals[t % 7]);
        const float centre = lead.centreFor(at).x;
        if (t >= 3 * ViewLead::kSampleTicks) {
            furthest = std::max(furthest, centre);
            worstSwing = std::max(worstSwing, furthest - centre);
        }
    }
    EXPECT_LT(worstSwing, 8.0f);
}
