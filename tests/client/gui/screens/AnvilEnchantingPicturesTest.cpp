// The anvil and enchanting screens drawn with the repository's own pictures
// into PNGs beside the test, for a person to look at; each must show more
// than the backdrop.

#include "Renderer/MatrixStack.h"
#include "client/Options.h"
#include "client/gui/screens/AnvilScreen.h"
#include "client/gui/screens/EnchantingScreen.h"
#include "support/CraftingGrid.h"
#include "support/HudTestEnvironment.h"
#include "support/TileBehaviourWorld.h"
#include "world/item/AnvilMenu.h"
#include "world/item/EnchantingMenu.h"
#include "world/level/tile/entity/EnchantingTableEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const TilePos kAt(3, 64, 3);

// Joins a HUD client to a small tile world and stocks the player's inventory, so that each test
// only has to place its items in the cells and draw.
class AnvilEnchantingPicturesTest : public HudTestEnvironment {
protected:
    static void SetUpTestSuite() { registerCraftingItems(); }

    // Size and scale are assigned before the base SetUp runs, so that they are in place while it
    // builds the client.
    void SetUp() override {
        scale = 2.0f;
        width = 640;
        height = 400;
        HudTestEnvironment::SetUp();
        client->getOptions().fancyGraphics = false;
        setMode(InputMode::MouseAndKeyboard);
        world = std::make_unique<TileBehaviourWorld>();
        player->region = &world->region();
        player->addLevels(12);
        const int ids[][3] = {{267, 1, 0}, {276, 1, 0},  {351, 20, 4},
                              {264, 5, 0}, {265, 30, 0}, {256, 1, 40}};
        // Filling starts at slot 9, so the six rows land in slots 9 to 14. The tests address
        // stacks by these numbers (9 is the first sword, 11 the twenty lapis), so reordering the
        // rows changes what they move.
        int32_t slot = 9;
        int icon = 0;
        for (const auto& id : ids) {
            // Icons from the item sheet's first row: the registry gives none here.
            TextureUVSet uv;
            // Each icon is a sixteenth of the sheet wide: icon 0 spans 0 to 0.0625, icon 5 spans
            // 0.3125 to 0.375.
            uv.u0 = 0.0625f * static_cast<float>(icon++);
            uv.u1 = uv.u0 + 0.0625f;
            uv.v1 = 0.0625f;
            Item::items[static_cast<size_t>(id[0])]->setIcon(uv);
            ItemInstance stack(id[0], id[1], id[2]);
            player->inventory.setItem(slot++, &stack);
        }
    }

    // The screen goes first because it works on the player and the world. The region pointer is
    // cleared before the world that owns the region is destroyed.
    void TearDown() override {
        client->setScreen(nullptr);
        player->region = nullptr;
        world.reset();
        HudTestEnvironment::TearDown();
    }

    // Draws the screen twice (the pane fetches its items on the first
    // frame) under the game's 2-D projection and writes the picture; true
    // when it differs from the backdrop.
    bool draw(Screen& screen, const std::string& name) {
        for (int pass = 0; pass < 2; ++pass) {
            useFrame(width, height);
            clear(0.32f, 0.5f, 0.72f, 1.0f);
            const auto w = static_cast<float>(screen.width);
            const auto h = static_cast<float>(screen.height);
            // Bottom is h and top is 0, so y grows downwards. The view's shift of -2000 brings
            // things drawn at z 0 to the near end of the 2000 to 3000 depth range; without it they
            // would be clipped.
            zge::projectionMatrixStack.getTop() = zge::Matrix::ortho(0.0f, w, h, 0.0f, 2000.0f, 3000.0f);
            zge::projectionMatrixStack.makeDirty();
            zge::Matrix view;
            view.translate(Vec3(0.0f, 0.0f, -2000.0f));
            zge::viewMatrixStack.getTop() = view;
            zge::viewMatrixStack.makeDirty();
            screen.render(0, 0, 0.5f);
        }
        // The matrix stack is global, so the shifted view is replaced by a default one before
        // anything else draws.
        zge::viewMatrixStack.getTop() = zge::Matrix();
        zge::viewMatrixStack.makeDirty();
        std::vector<uint8_t> pixels = frame();
        // Every fourth byte is alpha. Blending can leave it below 255, which would make parts of
        // the PNG see-through.
        for (size_t i = 3; i < pixels.size(); i += 4) {
            pixels[i] = 255;
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGBA;
        // A row stride of 0 tells libpng that the rows are tightly packed; the call returns 0 on
        // failure.
        EXPECT_NE(png_image_write_to_file(&image, name.c_str(), 0, pixels.data(), 0, nullptr), 0);
        int changed = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            // These are the clear colour as bytes: 0.32, 0.5 and 0.72 times 255 round to 82, 128
            // and 184. Change them together with the clear call, or the whole backdrop counts as
            // changed.
            changed += pixels[i] != 82 || pixels[i + 1] != 128 || pixels[i + 2] != 184 ? 1 : 0;
        }
        // More than a quarter must differ, which for 640 x 400 is more than 64000 pixels.
        return changed > width * height / 4;
    }

    std::unique_ptr<TileBehaviourWorld> world;
};

} // namespace

TEST_F(AnvilEnchantingPicturesTest, AnvilWithARenamedSword) {
    world->put(kAt, {145, 0});
    auto anvil = std::make_shared<AnvilScreen>(*player, kAt);
    client->setScreen(anvil);
    anvil->rebuildLists();
    anvil->moveIntoCell(9);
    anvil->anvilMenu()->setItemName("Edge");
    EXPECT_TRUE(draw(*anvil, "anvil_screen.png"));
}

TEST_F(AnvilEnchantingPicturesTest, EnchantingTableWithASwordAndLapis) {
    world->put(kAt, {static_cast<TileID>(EnchantingScreen::kTableTileId), 0});
    EnchantingTableEntity table(kAt);
    auto enchanting = std::make_shared<EnchantingScreen>(*player, table);
    client->setScreen(enchanting);
    enchanting->rebuildLists();
    enchanting->moveIntoSlot(9);
    // The selected button decides where moveIntoSlot puts a stack, so it is switched to the lapis
    // cell before slot 11 is moved.
    enchanting->selectedButton = EnchantingScreen::kLapisId;
    enchanting->moveIntoSlot(11);
    enchanting->moveIntoSlot(11);
    enchanting->selectedButton = EnchantingScreen::kFirstOptionId;
    for (int tick = 0; tick < 8; ++tick) {
        enchanting->tick();
    }
    EXPECT_TRUE(draw(*enchanting, "enchanting_screen.png"));
}
