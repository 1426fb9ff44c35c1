#include "world/level/chunk/ViewLead.h"

#include <gtest/gtest.h>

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
    // Legs in whole samples, but for the turn just begun and the jump.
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
         {{Vec3(fly, 0.0f, 0.0f), 2 * sample}, {Vec3(0.0f, 0.0f, fly), 2 * sample}},
         Vec3(0.0f, 0.0f, ViewLead::kMaxLead)},
        {"just turned: still the old way",
         {{Vec3(fly, 0.0f, 0.0f), 2 * sample}, {Vec3(0.0f, 0.0f, fly), sample - 1}},
         Vec3(ViewLead::kMaxLead, 0.0f, 0.0f)},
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
