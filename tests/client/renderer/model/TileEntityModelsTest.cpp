/*
 * Checks the chest, enchanting book and head models used for blocks. The chest is posed by setting
 * its lid's angle and then drawn as a whole, the book takes its page and cover angles from four
 * inputs, and the head converts degrees to radians. The fixture supplies what drawing needs.
 */
#include "client/renderer/model/ChestModel.h"
#include "client/renderer/model/EnchantingBookModel.h"
#include "client/renderer/model/SkeletonHeadModel.h"
#include "support/EntityRenderEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

using TileEntityModelsTest = EntityRenderEnvironment;

TEST_F(TileEntityModelsTest, TheLockFollowsTheLidAndTheLargeChestIsTwiceAsWide) {
    ChestModel single(false);
    ChestModel large(true);
    EXPECT_EQ(single.lid.textureWidth, 64.0f);
    EXPECT_EQ(large.bottom.textureWidth, 128.0f);
    EXPECT_EQ(large.lid.x, -7.0f);
    EXPECT_EQ(single.lid.x, 1.0f);
    EXPECT_EQ(single.activeMaterial, &single.entityStaticMaterial);
    // Only the lid is set by the caller. renderAll copies its angle to the lock, so the lid has to
    // be set first.
    single.lid.xRot = -1.0f;
    single.renderAll();
    EXPECT_EQ(single.lock.xRot, -1.0f);
    EXPECT_TRUE(single.lid.hasMesh());
    EXPECT_TRUE(single.lock.hasMesh());
    EXPECT_TRUE(single.bottom.hasMesh());
}

TEST_F(TileEntityModelsTest, TheBookOpensByItsInputs) {
    EnchantingBookModel book;
    // Set by the constructor, since nothing has posed the book yet.
    EXPECT_FLOAT_EQ(book.book[EnchantingBookModel::kSpine].yRot, kPi / 2.0f);
    // Through the entity form's slots: time, flip1, flip2, open.
    Model& asModel = book;
    // Called through the base class, whose parameters carry other names: here flip1 is 0, flip2 is
    // 1 and open is 1.
    asModel.setupAnim(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0625f);
    const float o = 1.25f;
    EXPECT_FLOAT_EQ(book.book[EnchantingBookModel::kLeftCover].yRot, kPi + o);
    EXPECT_FLOAT_EQ(book.book[EnchantingBookModel::kRightCover].yRot, -o);
    EXPECT_FLOAT_EQ(book.book[EnchantingBookModel::kLeftPages].yRot, o);
    EXPECT_FLOAT_EQ(book.book[EnchantingBookModel::kRightPages].yRot, -o);
    EXPECT_FLOAT_EQ(book.book[EnchantingBookModel::kFlipPage1].yRot, o);
    EXPECT_FLOAT_EQ(book.book[EnchantingBookModel::kFlipPage2].yRot, -o);
    // Relies on the page indices being consecutive in the enum.
    for (int i = EnchantingBookModel::kLeftPages; i <= EnchantingBookModel::kFlipPage2; ++i) {
        EXPECT_FLOAT_EQ(book.book[static_cast<size_t>(i)].x, std::sin(o)) << i;
    }
    // Shut: every page flat against the spine; the time only breathes.
    book.render(300.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0625f);
    EXPECT_FLOAT_EQ(book.book[EnchantingBookModel::kRightCover].yRot, 0.0f);
    EXPECT_FLOAT_EQ(book.book[EnchantingBookModel::kLeftCover].yRot, kPi);
    book.setupAnim(300.0f, 0.5f, 0.5f, 1.0f, 0.0f, 0.0625f);
    // The time enters as 300 * 0.02 = 6, so the opening is 0.1 * sin(6) + 1.25, about 1.222, times
    // open.
    EXPECT_FLOAT_EQ(book.book[EnchantingBookModel::kRightCover].yRot, -(0.1f * std::sin(6.0f) + 1.25f));
    // A flip of 0 puts the page at the full opening angle, 1 at its negative, and 0.5 exactly
    // between, at 0.
    EXPECT_FLOAT_EQ(book.book[EnchantingBookModel::kFlipPage1].yRot, 0.0f);
}

TEST_F(TileEntityModelsTest, TheHeadTakesItsAnglesInDegrees) {
    SkeletonHeadModel head(64);
    EXPECT_EQ(head.head.textureHeight, 64.0f);
    head.setupAnim(0, 0, 0, 90.0f, -45.0f, 0.0625f);
    EXPECT_NEAR(head.head.yRot, kPi / 2.0f, 1e-6f);
    EXPECT_NEAR(head.head.xRot, -kPi / 4.0f, 1e-6f);
}

} // namespace
