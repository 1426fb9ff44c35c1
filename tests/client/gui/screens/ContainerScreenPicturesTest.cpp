// The chest (small and large), furnace and brewing stand screens drawn with
// the repository's own pictures into PNGs beside the test, for a person to
// look at; each must show more than the backdrop.

#include "client/Options.h"
#include "client/gui/screens/BrewingStandScreen.h"
#include "client/gui/screens/ChestScreen.h"
#include "client/gui/screens/FurnaceScreen.h"
#include "support/HudTestEnvironment.h"
#include "support/ItemTestEnvironment.h"
#include "world/item/alchemy/BrewingTable.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Each test fills a container, makes its screen current, calls draw and closes the container
// again. The block entities are locals of the test, so closing has to happen before they go out of
// scope.
class ContainerScreenPicturesTest : public HudTestEnvironment {
protected:
    void SetUp() override {
        ItemTestEnvironment::registerItems();
        BrewingTable::init();
        // The scale and size are set before the shared SetUp, which builds the environment from
        // them. The options can only be changed after it, once the client exists.
        scale = 2.0f;
        width = 480;
        height = 320;
        HudTestEnvironment::SetUp();
        client->getOptions().fancyGraphics = false;
        setMode(InputMode::MouseAndKeyboard);
        ChestScreen::hold() = ContainerHold();
    }
    void TearDown() override {
        client->setScreen(nullptr);
        HudTestEnvironment::TearDown();
    }

    // Takes either a tile or an item as the contents; aux is passed on to the stack as its third
    // value.
    template <class T>
    static void put(Container& container, int32_t slot, const T& what, int32_t count, int32_t aux = 0) {
        ItemInstance stack(what, count, aux);
        container.setItem(slot, &stack);
    }
    // Real inventory slots start at 9. Slots 13, 15 and 16 are skipped, so the picture shows empty
    // cells between filled ones.
    void fillInventory() {
        put(player->inventory, 9, *Tile::cobblestone, 64);
        put(player->inventory, 10, *Item::coal, 23);
        put(player->inventory, 11, *Tile::ironOre, 12);
        put(player->inventory, 12, *Item::ingotIron, 5);
        put(player->inventory, 14, *Tile::log, 16);
        put(player->inventory, 17, *Item::potion, 1, 0);
        put(player->inventory, 18, *Item::netherWart, 7);
    }

    // Draws the screen twice (the panes fetch their items on the first
    // frame) and writes the picture; true when it differs from the backdrop.
    bool draw(Screen& screen, const std::string& name) {
        for (int pass = 0; pass < 2; ++pass) {
            useFrame(width, height);
            clear(0.32f, 0.5f, 0.72f, 1.0f);
            screen.render(0, 0, 0.0f);
        }
        std::vector<uint8_t> pixels = frame();
        // Index 3 is the first alpha byte. Setting each alpha to 255 keeps values left by blending
        // from making parts of the PNG see-through.
        for (size_t i = 3; i < pixels.size(); i += 4) {
            pixels[i] = 255;
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGBA;
        // A row stride of 0 lets libpng work it out from the width and format, and a result other
        // than 0 means success.
        EXPECT_NE(png_image_write_to_file(&image, name.c_str(), 0, pixels.data(), 0, nullptr), 0);
        int changed = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            // These are the bytes of the clear colour: 0.32 * 255 = 81.6 rounds to 82, 0.5 * 255
            // to 128 and 0.72 * 255 to 184. A pixel counts as changed when at least one channel
            // differs.
            changed += pixels[i] != 82 || pixels[i + 1] != 128 || pixels[i + 2] != 184 ? 1 : 0;
        }
        // More than a quarter of the frame must differ, which is 38400 of its 153600 pixels.
        return changed > width * height / 4;
    }
};

} // namespace

TEST_F(ContainerScreenPicturesTest, SmallAndLargeChest) {
    fillInventory();
    ChestTileEntity chest(TilePos(0, 64, 0));
    put(chest, 0, *Tile::planks, 40);
    put(chest, 4, *Item::diamond, 3);
    put(chest, 13, *Tile::glass, 64);
    {
        auto screen = std::make_shared<ChestScreen>(*player, chest);
        client->setScreen(screen);
        EXPECT_TRUE(draw(*screen, "container_chest_small.png"));
        player->closeContainer();
    }
    ChestTileEntity partner(TilePos(1, 64, 0));
    chest.pairWith(&partner, true);
    partner.pairWith(&chest, false);
    // Slot 30 exists only once the chests are paired; it is slot 3 of the second half, 30 - 27.
    put(chest, 30, *Item::ingotIron, 9);
    {
        auto screen = std::make_shared<ChestScreen>(*player, chest);
        client->setScreen(screen);
        EXPECT_TRUE(draw(*screen, "container_chest_large.png"));
        player->closeContainer();
    }
    // Locals are destroyed in reverse order, so partner goes first; splitting the pair keeps chest
    // from holding a pointer to it.
    chest.unpair();
}

TEST_F(ContainerScreenPicturesTest, FurnaceAndBrewingStand) {
    fillInventory();
    FurnaceTileEntity furnace(TilePos(0, 64, 0));
    put(furnace, FurnaceTileEntity::kInput, *Tile::ironOre, 4);
    put(furnace, FurnaceTileEntity::kFuel, *Item::coal, 3);
    // The times are written by hand and the furnace is not ticked by the test, so the gauges are
    // drawn part way. The fuel stands at 900 / 1600, about 56 percent.
    furnace.burnTime = 900;
    furnace.burnDuration = 1600;
    furnace.cookTime = 120;
    {
        auto screen = std::make_shared<FurnaceScreen>(*player, furnace);
        client->setScreen(screen);
        EXPECT_TRUE(draw(*screen, "container_furnace.png"));
        player->closeContainer();
    }
    BrewingStandTileEntity stand(TilePos(2, 64, 0));
    put(stand, 0, *Item::netherWart, 2);
    put(stand, 1, *Item::potion, 1, 0);
    // Slot 2 stays empty, so the picture shows both filled and empty potion places.
    put(stand, 3, *Item::potion, 1, 0);
    stand.brewTime = 150;
    {
        auto screen = std::make_shared<BrewingStandScreen>(*player, stand);
        client->setScreen(screen);
        screen->selectedSlot = 1;
        // The slot is selected by writing the field directly, so the description is marked as out
        // of date by hand as well.
        screen->descriptionDirty = true;
        EXPECT_TRUE(draw(*screen, "container_brewing.png"));
        player->closeContainer();
    }
}
