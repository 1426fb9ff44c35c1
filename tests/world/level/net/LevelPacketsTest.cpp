/*
 * Checks when an entity's change of place or direction counts as movement, and how game rules and
 * abilities are packed into flag bits. Both tests start from a base value and change little in
 * each case, so a failure points at one threshold or one bit.
 */
#include "world/level/net/LevelPackets.h"

#include "world/level/net/ConnectionPackets.h"

#include <gtest/gtest.h>

namespace {

TEST(MoveEntityDataTest, HasMovedEnough) {
    const MoveEntityData sent{5, Vec3(10.0f, 64.0f, 10.0f), 0.0f, 90.0f, 90.0f};
    const auto moved = [&](float dx, float dYaw, float dPitch) {
        MoveEntityData now = sent;
        now.pos.x += dx;
        now.yRot += dYaw;
        now.xRot += dPitch;
        return now;
    };
    // The turns count as a sum: 3 + 2 = 5 is enough, 2 + 2 = 4 is not. Distance is judged against
    // the motion: 0.5 counts at speed 0.5 but not at speed 1, while for a still entity 0.01 is
    // enough.
    const struct {
        const char* name;
        MoveEntityData now;
        Vec3 motion;
        bool expected;
    } cases[] = {
        {"unchanged, still", sent, Vec3(), false},
        {"0.01 along, still", moved(0.01f, 0, 0), Vec3(), true},
        {"turned 3 and tilted 2", moved(0, 3, 2), Vec3(), true},
        {"turned 4 in all", moved(0, 2, 2), Vec3(), false},
        {"0.5 along at speed 1", moved(0.5f, 0, 0), Vec3(1, 0, 0), false},
        {"0.5 along at speed 0.5", moved(0.5f, 0, 0), Vec3(0.5f, 0, 0), true},
        {"unchanged at a small speed", sent, Vec3(0.01f, 0, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoveEntityData::hasMovedEnough(c.now, sent, c.motion), c.expected);
        EXPECT_EQ(MoveEntityData::hasMovedEnough(sent, c.now, c.motion), c.expected) << "either order";
    }
    MoveEntityData unsent = sent;
    // With an id of -1 on one side the answer is true, though position and angles are equal.
    unsent.id = -1;
    EXPECT_TRUE(MoveEntityData::hasMovedEnough(sent, unsent, Vec3()));
}

TEST(AdventureSettingsPacketTest, RulesAndAbilitiesMapToTheirBits) {
    // The first rule is stored inverted: it is on in these defaults, which give 0, and switching
    // it off sets 0x10.
    const AdventureSettingsPacket::Rules defaults{true, false, false, false, false, false, false};
    EXPECT_EQ(AdventureSettingsPacket(defaults, false, false).flags, 0);
    EXPECT_EQ(AdventureSettingsPacket(defaults, false, true).flags, 0x100);
    EXPECT_EQ(AdventureSettingsPacket(defaults, true, false).flags, 0x80);
    const AdventureSettingsPacket::Rules eachRule[] = {
        {false, false, false, false, false, false, false}, {true, true, false, false, false, false, false},
        {true, false, true, false, false, false, false},   {true, false, false, true, false, false, false},
        {true, false, false, false, true, false, false},   {true, false, false, false, false, true, false},
        {true, false, false, false, false, false, true},
    };
    // bits[i] belongs to eachRule[i], which departs from the defaults in rule i alone. The bits do
    // not follow the order of the rules: the fifth takes 0x01.
    const int32_t bits[] = {0x10, 0x02, 0x04, 0x08, 0x01, 0x20, 0x40};
    for (size_t rule = 0; rule < 7; ++rule) {
        SCOPED_TRACE(rule);
        const AdventureSettingsPacket packet(eachRule[rule], false, false);
        EXPECT_EQ(packet.flags, bits[rule]);
        EXPECT_EQ(packet.getRules(), eachRule[rule]);
    }
}

} // namespace
