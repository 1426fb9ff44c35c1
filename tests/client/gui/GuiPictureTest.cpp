// Whole HUD frames drawn with the repository's own pictures and font,
// compared with the small reference pictures in tests/data/client/gui
// (each channel within a tolerance, a few stray pixels allowed for the
// rasteriser's rounding) and written beside the test for a person to look
// at. KUBRIN_UPDATE_GOLDEN=1 rewrites the references.

#include "client/gui/Gui.h"

#include "client/Options.h"
#include "client/gui/MobEffectsLayout.h"
#include "support/HudTestEnvironment.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// 256 x 144 pixels at GUI scale 1.
class GuiPictureTest : public HudTestEnvironment {
protected:
    // The frame size and scale are set before the base set-up runs, so that it already finds them;
    // the rest needs the client that exists only afterwards.
    void SetUp() override {
        scale = 1.0f;
        width = 256;
        height = 144;
        HudTestEnvironment::SetUp();
        MobEffect::initEffects();
        client->getOptions().fancyGraphics = false;
        // This is a static member, so a value left by another test would otherwise show in the
        // picture.
        Gui::vignetteBrightness = 0.0f;
        tool.emplace(401);
        // The icon spans 1/16 to 2/16 across and ends at 1/16 down, one cell of a sheet divided
        // into sixteenths.
        TextureUVSet icon;
        icon.u0 = 0.0625f;
        icon.u1 = 0.125f;
        icon.v1 = 0.0625f;
        (*tool)->setIcon(icon);
        (*tool)->setMaxDamage(100);
    }

    void TearDown() override {
        // Reverse order of SetUp: the item is released only after the base teardown has run.
        HudTestEnvironment::TearDown();
        tool.reset();
    }

    // Call it right before render: it opens a new frame on one fixed colour, so translucent parts
    // blend over the same ground in each run.
    void backdrop() {
        useFrame(width, height);
        clear(0.32f, 0.5f, 0.72f, 1.0f);
    }

    void addEffect(int32_t id, int32_t duration) { player->addEffect(ActiveMobEffect(id, duration)); }

    // The frame as an opaque PNG: inverting blends leave the frame's alpha
    // at 0 where they draw.
    bool writeOpaque(const std::string& path) const {
        // Works on a local copy, so the alpha change does not reach the frame that is compared
        // later.
        std::vector<uint8_t> pixels = frame();
        for (size_t i = 3; i < pixels.size(); i += 4) {
            pixels[i] = 255;
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGBA;
        // A row stride of 0 tells libpng that the rows are tightly packed, which matches four
        // bytes per pixel without padding. The call returns 0 on failure.
        return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
    }

    // Ticks only the effects layout, so the icons settle without ageing messages or popups. Call
    // it after the effects and options are set and before the frame is drawn.
    void placeEffects() {
        for (int i = 0; i < 30; ++i) {
            client->getMobEffectsLayout()->tick();
        }
    }

    // The frame against the reference of that name; both written out.
    void expectLike(const std::string& name) {
        // Written before any comparison, so the picture is there to look at when the check fails.
        // An ASSERT leaves only this helper, not the calling test, so it belongs at the end of a
        // test.
        ASSERT_TRUE(writeOpaque(name));
        const std::string reference = std::string(KUBRIN_TEST_DATA_DIR) + "/client/gui/" + name;
        const char* update = std::getenv("KUBRIN_UPDATE_GOLDEN");
        // Only the exact value 1 rewrites the reference. The early return skips the comparison, so
        // such a run checks nothing beyond the writing.
        if (update != nullptr && std::string(update) == "1") {
            ASSERT_TRUE(writeOpaque(reference));
            return;
        }
        TextureData golden;
        decodePng(golden, reference);
        // The size must match before the loop, which uses one index for both pixel arrays.
        ASSERT_EQ(golden.width, width) << "no reference at " << reference;
        ASSERT_EQ(golden.height, height);
        const std::vector<uint8_t> pixels = frame();
        int off = 0;
        int worst = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            int d = 0;
            // Alpha is left out: the reference was stored with 255 throughout, while the frame
            // keeps what blending left. The largest difference among the three colours decides for
            // the pixel.
            for (size_t c = 0; c < 3; ++c) {
                d = std::max(
                    d, std::abs(static_cast<int>(pixels[i + c]) - static_cast<int>(golden.pixels[i + c])));
            }
            worst = std::max(worst, d);
            off += d > kTolerance ? 1 : 0;
        }
        // For 256 x 144 pixels the integer division allows 36864 / 500 = 73 pixels beyond the
        // tolerance.
        EXPECT_LE(off, width * height / 500) << name << ": " << off << " pixels differ, worst by " << worst;
    }

    static constexpr int kTolerance = 24;
    // Optional because the item is created in SetUp, after the base set-up, and not with the
    // fixture.
    std::optional<ScopedItem<Item>> tool;
};

TEST_F(GuiPictureTest, SurvivalHudWithMouse) {
    // The counts cover a single item, a two-digit number and one above 99, which is drawn as 99+.
    give(0, 1);
    give(1, 12);
    give(2, 200);
    // Damage 60 against the maximum of 100 from SetUp gives a partly worn tool. It lies in
    // inventory slot 12 and appears on the bar through the link from slot 3.
    ItemInstance worn(**tool, 1, 60);
    player->inventory.setItem(12, &worn);
    player->inventory.linkSlot(3, 12);
    give(4, 5);
    player->inventory.selectedSlot = 1;
    gui().holdSlot = 4;
    gui().holdTime = 20.0f;
    // Odd values bring out the half icons: health 7 is three and a half hearts, armour 7 three and
    // a half plates, and hunger 13 six and a half pieces of food.
    player->setAttribute(SharedAttributes::health, 7.0f);
    player->setAttribute(SharedAttributes::absorption, 4.0f);
    player->armour = 7;
    player->setAttribute(Player::hungerAttribute, 13.0f);
    player->setAttribute(Player::experienceAttribute, 0.4f);
    player->setAttribute(Player::levelAttribute, 5.0f);
    addEffect(MobEffect::kSpeed, 600);
    addEffect(MobEffect::kPoison, 100); // blinking, at 0.75 now
    placeEffects();
    gui().addMessage("Bruno", "Hello there");
    gui().addMessage("", "A server line");
    gui().showPopupNotice("Stone Sword");
    gui().showTipMessage("Tip text");

    backdrop();
    gui().render(0.0f);
    expectLike("hud_survival.png");
}

TEST_F(GuiPictureTest, TouchHudUnderWaterAsleep) {
    setMode(InputMode::Touch);
    // The new input mode reaches the HUD through the config, so this has to follow setMode.
    client->updateConfig();
    for (int i = 0; i < 8; ++i) {
        give(i, i + 1);
    }
    player->inventory.selectedSlot = 5;
    gui().flashSlot = 2;
    // Counted back from the client's own clock, so the flash is about 0.05 seconds old when drawn.
    gui().flashStartTime = client->getTimeS() - 0.05;
    player->setAttribute(SharedAttributes::health, 3.0f);
    addEffect(MobEffect::kWither, 400);
    player->underWater = true;
    player->airSupply = 100;
    // Half of the hundred ticks over which the sleep overlay darkens.
    player->sleep = 50;
    player->setAttribute(Player::hungerAttribute, 20.0f);
    gui().touchHold = true;
    gui().ringFade = 1.0f;
    gui().pointerX = 60;
    gui().pointerY = 60;

    backdrop();
    gui().render(0.0f);
    expectLike("hud_touch.png");
}

TEST_F(GuiPictureTest, CreativeHudWithVignetteAndLeftHandedEffects) {
    player->gameType = 1;
    // SetUp switched this off for the other pictures; it is turned on again for this one.
    client->getOptions().fancyGraphics = true;
    client->getOptions().leftHanded = true;
    give(0, 64);
    addEffect(MobEffect::kNightVision, 6000);
    addEffect(MobEffect::kRegeneration, 6000);
    addEffect(MobEffect::kJumpBoost, 6000);
    // Runs after leftHanded is set, so the icons settle under that option.
    placeEffects();

    backdrop();
    gui().render(0.0f);
    expectLike("hud_creative.png");
}

} // namespace
