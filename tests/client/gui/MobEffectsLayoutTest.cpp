/*
 * Runs the layout of the effect icons tick by tick and checks their fade, their places and the
 * screen area they claim for presses. A test edits the player's effect table, ticks the layout and
 * reads its icon records. The first test also reads the results back from the binding factory and
 * the HUD overlay, which the tick has to keep in step with the layout.
 */
#include "client/gui/MobEffectsLayout.h"

#include "client/Options.h"
#include "client/input/KubrinBindingFactory.h"
#include "client/input/KubrinInputHandler.h"
#include "support/HudTestEnvironment.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"

#include <gtest/gtest.h>

namespace {

// 854 x 480 pixels at GUI scale 2 and the default control scale: icons of
// 36 pixels, 76 from the top, 40 apart, 8 to a column.
class MobEffectsLayoutTest : public HudTestEnvironment {
protected:
    void SetUp() override {
        HudTestEnvironment::SetUp();
        MobEffect::initEffects();
        // The table is indexed by effect id with null for an absent effect, and setEffect() does
        // no bounds check, so the full size must be there first.
        player->activeEffects.resize(MobEffect::kTableSize);
    }

    MobEffectsLayout& layout() { return *client->getMobEffectsLayout(); }

    // A duration of zero or less removes the effect.
    void setEffect(int32_t id, int32_t duration) {
        player->activeEffects[static_cast<size_t>(id)] =
            duration > 0 ? std::make_unique<ActiveMobEffect>(id, duration) : nullptr;
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            layout().tick();
        }
    }
};

TEST_F(MobEffectsLayoutTest, AnIconFadesAndSlidesInThenOut) {
    ASSERT_EQ(layout().iconSize, 36);
    ASSERT_EQ(layout().margin, 76);
    setEffect(MobEffect::kSpeed, 600);
    ticks(1);
    // This reference is read after many later ticks, so it relies on the icon storage staying
    // where it is.
    const MobEffectIcon& icon = layout().icons[MobEffect::kSpeed];
    EXPECT_FLOAT_EQ(icon.alpha, 0.25f);
    // At rest the left edge is 854 - 36 - 8 = 810. At alpha 0.25 the remaining 0.75 adds 54, so
    // the icon starts at 864, beyond the right edge of the screen.
    EXPECT_FLOAT_EQ(icon.icon.x0, 854.0f - 36.0f - 8.0f + 0.75f * 36.0f * 2.0f) << "slid out to the right";
    float previous = icon.icon.x0;
    for (int i = 0; i < 4; ++i) {
        ticks(1);
        EXPECT_LT(icon.icon.x0, previous);
        previous = icon.icon.x0;
    }
    ticks(20);
    EXPECT_FLOAT_EQ(icon.alpha, 1.0f);
    EXPECT_EQ(icon.icon, (RectangleArea{810.0f, 846.0f, 76.0f, 112.0f}));
    // The background is the icon grown by 2 pixels on each side: 810 - 2 = 808 and 846 + 2 = 848.
    EXPECT_EQ(icon.background, (RectangleArea{808.0f, 848.0f, 74.0f, 114.0f}));
    EXPECT_EQ(layout().activeCount, 1);
    const KubrinBindingFactory& areas = client->getInputHandler()->getBindingFactory();
    EXPECT_EQ(areas.getArea(KubrinBindingFactory::MobEffects), icon.background);
    EXPECT_EQ(gui().mobEffectsOverlay.icons[MobEffect::kSpeed].icon, icon.icon);

    setEffect(MobEffect::kSpeed, 0);
    ticks(1);
    EXPECT_LT(icon.alpha, 1.0f);
    EXPECT_GT(icon.icon.x0, 810.0f);
    ticks(30);
    EXPECT_FLOAT_EQ(icon.alpha, 0.0f);
    const RectangleArea none = areas.getArea(KubrinBindingFactory::MobEffects);
    EXPECT_GT(none.x0, none.x1) << "nothing placed: no press falls inside";
    EXPECT_FALSE(none.contains(830.0f, 90.0f));
}

TEST_F(MobEffectsLayoutTest, ColumnsFillAwayFromTheEdgeAndMirrorWhenLeftHanded) {
    // Nine effects with icons: eight in the first column, the ninth next to it.
    const int32_t ids[] = {1, 2, 3, 4, 5, 8, 10, 11, 12};
    for (int32_t id : ids) {
        setEffect(id, 600);
    }
    setEffect(MobEffect::kInstantHeal, 600); // no icon: never placed
    ticks(30);
    // The ninth icon starts a second column, 40 pixels further in: 770 instead of 810.
    EXPECT_FLOAT_EQ(layout().icons[12].icon.x0, 854.0f - 40.0f - 36.0f - 8.0f);
    EXPECT_FLOAT_EQ(layout().icons[12].icon.y0, 76.0f);
    // Id 11 is the eighth in order and closes the first column at 76 + 280 = 356.
    EXPECT_FLOAT_EQ(layout().icons[11].icon.y0, 76.0f + 7.0f * 40.0f);
    EXPECT_EQ(layout().icons[MobEffect::kInstantHeal].icon, RectangleArea{});

    client->getOptions().leftHanded = true;
    // One tick is enough because the icons are already fully faded in, so no slide offset is left
    // to run down.
    ticks(1);
    EXPECT_FLOAT_EQ(layout().icons[1].icon.x0, 8.0f);
    EXPECT_FLOAT_EQ(layout().icons[12].icon.x0, 48.0f);
}

} // namespace
