/*
 * Pins the numeric behaviour of the small value types: vectors, the sine table, colours and UUIDs.
 * Exact comparison is used where the result must match to the bit, and a tolerance where float
 * rounding may differ. Many cases sit at the edge of a type's range, such as NaN, infinity,
 * numbers beyond int32 and text of the wrong length.
 */
#include "Core/Math/Color.h"
#include "Core/Math/SineTable.h"
#include "Core/Math/UUID.h"
#include "Core/Math/Vec3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Vec3Test, NormalizedAndFloor) {
    // Too short to have a usable direction, so the result is the zero vector instead of a division
    // by almost nothing.
    EXPECT_EQ(Vec3(0, 0.00005f, 0).normalized(), Vec3::ZERO);
    const Vec3 n = Vec3(0, 3, 4).normalized();
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);

    EXPECT_EQ(Vec3(-0.5f, 1.5f, 2).floor(), Vec3(-1, 1, 2));
    // The argument is added before rounding down: 0.75 + 0.5 = 1.25 gives 1.
    EXPECT_EQ(Vec3(0.75f, 0, 0).floor(0.5f), Vec3(1, 0, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Numbers beyond int32 and NaN pass through unchanged, while the ordinary component is still
    // rounded down, away from zero.
    const Vec3 passed = Vec3(3.0e10f, nan, -5.5f).floor();
    EXPECT_EQ(passed.x, 3.0e10f);
    EXPECT_TRUE(std::isnan(passed.y));
    EXPECT_EQ(passed.z, -6.0f);
}

TEST(Vec3Test, DirectionFromRotation) {
    // Angles are in degrees, pitch before yaw. No rotation looks along +z, a positive pitch looks
    // down, and a yaw of 90 looks along -x.
    const Vec3 ahead = Vec3::directionFromRotation(0, 0);
    EXPECT_NEAR(ahead.x, 0, 1e-4);
    EXPECT_NEAR(ahead.y, 0, 1e-4);
    EXPECT_NEAR(ahead.z, 1, 1e-4);
    const Vec3 down = Vec3::directionFromRotation(90, 0);
    EXPECT_NEAR(down.x, 0, 1e-4);
    EXPECT_NEAR(down.y, -1, 1e-4);
    EXPECT_NEAR(down.z, 0, 1e-4);
    const Vec3 side = Vec3::directionFromRotation(0, 90);
    EXPECT_NEAR(side.x, -1, 1e-4);
    EXPECT_NEAR(side.z, 0, 1e-4);
}

TEST(SineTableTest, EntriesAndLookups) {
    const SineTable& t = SineTable::instance();
    EXPECT_EQ(t[0], 0.0f);
    // One step is a full turn divided by 65536, so entry 16384 is a quarter turn with sine 1.
    EXPECT_EQ(t[12345], std::sin(12345.0f * 9.58738e-05f));
    EXPECT_NEAR(t[16384], 1.0f, 1e-6);
    EXPECT_NEAR(t.sin(1.0f), std::sin(1.0f), 1e-3);
    EXPECT_NEAR(t.cos(1.0f), std::cos(1.0f), 1e-3);
    // The mask wraps negative angles into the table: -10430 & 0xFFFF is 55106.
    EXPECT_EQ(t.sin(-1.0f), t[static_cast<int32_t>(-1.0f * 10430.378f) & 0xFFFF]);
}

TEST(ColorTest, FromHSB) {
    EXPECT_EQ(Color::fromHSB(0, 1), Color(1, 0, 0, 1));
    // Hue is counted in turns, so a third of a turn is green.
    const Color green = Color::fromHSB(1.0f / 3.0f, 1);
    EXPECT_NEAR(green.r, 0, 1e-5);
    EXPECT_NEAR(green.g, 1, 1e-5);
    EXPECT_NEAR(green.b, 0, 1e-5);
    EXPECT_EQ(Color::fromHSB(0.37f, 0), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::fromHSB(std::numeric_limits<float>::quiet_NaN(), 1), Color::TRANSPARENT);
    EXPECT_EQ(Color::fromHSB(std::numeric_limits<float>::infinity(), 1), Color::TRANSPARENT);
    // A hue just below a whole number whose fraction rounds to 1 in float32.
    EXPECT_EQ(Color::fromHSB(-1.0e-9f, 1), Color::TRANSPARENT);
}

TEST(UUIDTest, ParseAndFormat) {
    struct Case {
        const char* text;
        uint64_t most;
        uint64_t least;
    };
    // Dashes are optional, but any digit count other than 32 gives zero in both halves.
    const Case cases[] = {
        {"648D7064-6A60-4F59-8ABE-C2C23A6DD7A9", 0x648D70646A604F59ull, 0x8ABEC2C23A6DD7A9ull},
        {"648D70646A604F598ABEC2C23A6DD7A9", 0x648D70646A604F59ull, 0x8ABEC2C23A6DD7A9ull},
        {"648D70646A604F598ABEC2C23A6DD7A", 0, 0},   // 31 digits
        {"648D70646A604F598ABEC2C23A6DD7A9F", 0, 0}, // 33 digits
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const UUID id = UUID::fromString(c.text);
        EXPECT_EQ(id.most, c.most) << c.text;
        EXPECT_EQ(id.least, c.least) << c.text;
    }
    // Output is lower case with dashes, whatever form was parsed.
    EXPECT_EQ(UUID::fromString(cases[0].text).asString(), "648d7064-6a60-4f59-8abe-c2c23a6dd7a9");
    EXPECT_EQ(UUID().asString(), "00000000-0000-0000-0000-000000000000");
}
