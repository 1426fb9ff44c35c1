/*
 * Draws the effect overlay into an open tessellator batch and judges it by the alpha bytes of the
 * vertices it adds. What is drawn depends on two sources: the icon records that a layout tick
 * copies to the overlay, and the player's live effects. The tests change one without the other to
 * tell them apart.
 */
#include "client/gui/MobEffectsOverlay.h"

#include "client/gui/MobEffectsLayout.h"
#include "support/HudTestEnvironment.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class MobEffectsOverlayTest : public HudTestEnvironment {
protected:
    void SetUp() override {
        HudTestEnvironment::SetUp();
        MobEffect::initEffects();
        player->activeEffects.resize(MobEffect::kTableSize);
    }

    void setEffect(int32_t id, int32_t duration) {
        player->activeEffects[static_cast<size_t>(id)] =
            duration > 0 ? std::make_unique<ActiveMobEffect>(id, duration) : nullptr;
    }

    // The alpha bytes of the vertices the overlay adds to one open batch
    // that starts opaque white.
    static std::vector<int> alphas(const std::function<void()>& draw) {
        Tessellator& t = Tessellator::instance;
        t.begin(zge::PrimitiveMode::QuadList);
        // The flag keeps the batch open while draw() runs, so its vertices can be read from the
        // buffer before resetBatch() drops them.
        t.keepBatchOpen = true;
        t.color(1.0f, 1.0f, 1.0f, 1.0f);
        draw();
        t.keepBatchOpen = false;
        const zge::VertexFormat& format = t.getVertexFormat();
        const std::vector<uint8_t>& data = t.getData();
        std::vector<int> found;
        for (uint32_t i = 0; i < t.getVertexCount(); ++i) {
            uint8_t rgba[4];
            // Vertex i starts at i x stride and its colour lies at the field offset from there;
            // the fourth colour byte is alpha.
            std::memcpy(rgba, data.data() + static_cast<size_t>(i) * format.stride +
                                  format.getFieldOffset(zge::VertexField::COLOR),
                        4);
            found.push_back(rgba[3]);
        }
        t.resetBatch();
        return found;
    }
};

} // namespace

TEST_F(MobEffectsOverlayTest, TheIconBlinksOnlyInItsLast200Ticks) {
    setEffect(MobEffect::kSpeed, 600);
    // Thirty ticks finish the fade-in, so that only the blink can change the icon's alpha below.
    for (int i = 0; i < 30; ++i) {
        client->getMobEffectsLayout()->tick();
    }
    // Alpha cos(duration x pi / 5) x 0.25 + 0.5: a 10-tick period between
    // 0.25 and 0.75; the frame behind the icon never blinks.
    struct Case {
        int32_t duration;
        float alpha;
    };
    // For 199 the angle is 39.8 pi, whose cosine is 0.809, giving 0.2023 + 0.5 = 0.7023. For 195
    // it is 39 pi, cosine -1, giving 0.25. At 200 the formula would give 0.75, but the expected 1
    // shows that blinking starts below 200.
    const Case cases[] = {{600, 1.0f}, {200, 1.0f}, {199, 0.7023f}, {195, 0.25f}, {190, 0.75f}, {1, 0.7023f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        // The duration is set directly with no layout tick in between, so the icon's place and
        // fade stay the same for every case.
        player->activeEffects[MobEffect::kSpeed]->duration = c.duration;
        const std::vector<int> a = alphas([&] { gui().mobEffectsOverlay.render(); });
        ASSERT_EQ(a.size(), 8u) << "the frame and the icon";
        for (int v = 0; v < 4; ++v) {
            EXPECT_EQ(a[static_cast<size_t>(v)], 255) << "frame";
            EXPECT_NEAR(a[static_cast<size_t>(v + 4)], c.alpha * 255.0f, 2.0f) << "icon";
        }
    }
}

TEST_F(MobEffectsOverlayTest, EffectsWithoutAnIconOrLayoutRecordAreNotDrawn) {
    setEffect(MobEffect::kSpeed, 600);
    EXPECT_TRUE(alphas([&] { gui().mobEffectsOverlay.render(); }).empty()) << "no record copied yet";
    client->getMobEffectsLayout()->tick();
    EXPECT_EQ(alphas([&] { gui().mobEffectsOverlay.render(); }).size(), 8u);
    setEffect(MobEffect::kSpeed, 0);
    // The layout has not ticked since the removal, so its record is still there; the overlay must
    // look at the player's effect as well.
    EXPECT_TRUE(alphas([&] { gui().mobEffectsOverlay.render(); }).empty());
}
