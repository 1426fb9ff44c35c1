// The survival inventory, its crafting page and the creative catalogue drawn
// with the repository's own pictures into PNGs beside the test, for a person
// to look at; each must show more than the backdrop.

#include "client/Options.h"
#include "client/gui/components/CategoryButton.h"
#include "client/gui/screens/CreativeInventoryScreen.h"
#include "client/gui/screens/SurvivalInventoryScreen.h"
#include "support/CraftingGrid.h"
#include "support/HudTestEnvironment.h"
#include "world/item/crafting/Recipes.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace {

class InventoryPicturesTest : public HudTestEnvironment {
protected:
    static void SetUpTestSuite() { registerCraftingItems(); }

    void SetUp() override {
        // Set before the base set-up, which builds the client to this size.
        scale = 2.0f;
        width = 480;
        height = 320;
        HudTestEnvironment::SetUp();
        client->getOptions().fancyGraphics = false;
        setMode(InputMode::MouseAndKeyboard);
        // Test items with icons from the item sheet's first row.
        for (int i = 0; i < 6; ++i) {
            // Each icon is one sixteenth of the sheet wide: icon 5 runs from 0.3125 to 0.375. The
            // categories go 1, 2, 3, 4, 1, 2, so the items are spread over four of them.
            auto& item = icons[static_cast<size_t>(i)];
            item.emplace(410 + i);
            TextureUVSet icon;
            icon.u0 = 0.0625f * static_cast<float>(i);
            icon.u1 = icon.u0 + 0.0625f;
            icon.v1 = 0.0625f;
            (*item)->setIcon(icon);
            (*item)->creativeCategory = 1 + i % 4;
        }
    }
    void TearDown() override {
        // The screen goes first, then the catalogue and the creative list, whose entries refer to
        // the test items. The items themselves are released last, when nothing here uses them any
        // more.
        client->setScreen(nullptr);
        CreativeInventoryScreen::resetCatalogue();
        Item::creativeItems.clear();
        Recipes::teardown();
        HudTestEnvironment::TearDown();
        for (auto& item : icons) {
            item.reset();
        }
    }

    void give(int slot, int iconIndex, int count) {
        ItemInstance stack(**icons[static_cast<size_t>(iconIndex)], count, 0);
        player->inventory.setItem(slot, &stack);
    }

    // Draws the screen twice (the panes fetch their items on the first
    // frame) and writes the picture; true when it differs from the backdrop.
    bool draw(Screen& screen, const std::string& name) {
        // Each pass clears the frame again, so the second picture holds no remains of the first.
        for (int pass = 0; pass < 2; ++pass) {
            useFrame(width, height);
            clear(0.32f, 0.5f, 0.72f, 1.0f);
            screen.render(0, 0, 0.0f);
        }
        std::vector<uint8_t> pixels = frame();
        for (size_t i = 3; i < pixels.size(); i += 4) {
            // Makes the picture opaque. The comparison below looks at the colour bytes only.
            pixels[i] = 255;
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGBA;
        EXPECT_NE(png_image_write_to_file(&image, name.c_str(), 0, pixels.data(), 0, nullptr), 0);
        int changed = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            // 82, 128, 184 is the clear colour in bytes. A pixel counts as changed when one of the
            // three differs.
            changed += pixels[i] != 82 || pixels[i + 1] != 128 || pixels[i + 2] != 184 ? 1 : 0;
        }
        // More than a quarter of the frame: over 38400 of the 153600 pixels.
        return changed > width * height / 4;
    }

    std::array<std::optional<ScopedItem<Item>>, 6> icons;
};

} // namespace

TEST_F(InventoryPicturesTest, SurvivalInventoryAndCraftingPage) {
    // Fills every second slot from 9 to 35, so the picture shows full and empty cells side by
    // side.
    for (int i = 0; i < 14; ++i) {
        give(9 + i * 2, i % 6, 1 + i * 5);
    }
    ItemInstance planks(5, 7, 0);
    player->inventory.setItem(40, &planks);
    for (int n = 0; n < 9; ++n) {
        // Hot-bar slot n shows slot 9 + n. Slots 9, 11, 13, 15 and 17 are filled, so five of the
        // nine links show an item.
        player->inventory.linkSlot(n, 9 + n);
    }
    auto survival = std::make_shared<SurvivalInventoryScreen>(0);
    client->setScreen(survival);
    EXPECT_TRUE(draw(*survival, "inventory_survival.png"));

    survival->buttonClicked(survival->tabs[1].second.get());
    // Stops the test if the tab did not switch, since the second picture would then show the wrong
    // page.
    ASSERT_EQ(survival->page, 1);
    EXPECT_FALSE(survival->craftItems.empty());
    EXPECT_TRUE(draw(*survival, "inventory_crafting.png"));
}

TEST_F(InventoryPicturesTest, CreativeCatalogue) {
    // Eight rounds over six items give 48 entries. The round is used as aux, so entries of the
    // same item differ.
    for (int round = 0; round < 8; ++round) {
        for (auto& item : icons) {
            Item::creativeItems.emplace_back(**item, 1, round);
        }
    }
    // Created only after the creative list is filled, because the catalogue is built from that
    // list.
    auto creative = std::make_shared<CreativeInventoryScreen>();
    client->setScreen(creative);
    // Puts the first catalogue entry in the hot bar so that the picture shows it in use. This
    // needs a first category with at least one entry.
    creative->putInHotbar(*CreativeInventoryScreen::getCatalogue()[0][0]);
    EXPECT_TRUE(draw(*creative, "inventory_creative.png"));
}
