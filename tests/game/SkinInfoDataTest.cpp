#include "game/SkinInfoData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The RGBA pixel at (x, y) of a 64-wide skin.
std::string pixel(const std::string& bytes, int x, int y) {
    return bytes.substr((static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4, 4);
}

} // namespace

TEST(SkinInfoDataTest, ConvertSkinDataKeepsFullSkinsWidensClassicOnesAndEmptiesOthers) {
    std::string full(SkinInfoData::kFullBytes, '\x07');
    const std::string before = full;
    SkinInfoData::convertSkinData(full);
    EXPECT_EQ(full, before);

    for (size_t size :
         {size_t{0}, size_t{100}, SkinInfoData::kClassicBytes + 4, SkinInfoData::kFullBytes * 2}) {
        std::string other(size, '\x01');
        SkinInfoData::convertSkinData(other);
        EXPECT_TRUE(other.empty()) << size;
    }

    // Each pixel of the upper half holds its own coordinates.
    std::string classic(SkinInfoData::kClassicBytes, '\0');
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            classic.replace((static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4, 4,
                            std::string{static_cast<char>(x), static_cast<char>(y), 0, '\xff'});
        }
    }
    std::string widened = classic;
    SkinInfoData::convertSkinData(widened);
    ASSERT_EQ(widened.size(), SkinInfoData::kFullBytes);
    EXPECT_EQ(widened.substr(0, SkinInfoData::kClassicBytes), classic);
    // The left leg's front mirrors the right leg's front; its outer side is
    // the right leg's inner side, mirrored.
    EXPECT_EQ(pixel(widened, 20, 52), pixel(classic, 7, 20));
    EXPECT_EQ(pixel(widened, 23, 60), pixel(classic, 4, 28));
    EXPECT_EQ(pixel(widened, 16, 52), pixel(classic, 11, 20));
    // The left arm's top mirrors the right arm's top.
    EXPECT_EQ(pixel(widened, 36, 48), pixel(classic, 47, 16));
    // Outside the limbs the lower half stays clear.
    EXPECT_EQ(pixel(widened, 0, 40), std::string(4, '\0'));
    EXPECT_EQ(pixel(widened, 60, 63), std::string(4, '\0'));
}
