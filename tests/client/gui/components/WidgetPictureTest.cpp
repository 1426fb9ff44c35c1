// Whole screens of classic widgets drawn with the repository's own pictures
// and font, written as PNG files beside the test for a person to look at,
// and checked for the few colours that must show.

#include "client/gui/components/Button.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/InventoryPane.h"
#include "client/gui/components/Label.h"
#include "client/gui/components/OptionButton.h"
#include "client/gui/components/OptionsPane.h"
#include "client/gui/components/ScrollingPane.h"
#include "client/gui/components/TButton.h"
#include "client/player/LocalPlayer.h"
#include "support/TestPlayer.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"

#include "support/ScopedItem.h"
#include "support/TestLevel.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// A pane that draws each cell as a shaded square with its number.
class NumberedPane : public ScrollingPane {
public:
    // Cells are 40 by 30, and renderItem fills from 1 to 39 and from 1 to 29, which leaves a
    // visible gap between neighbours.
    NumberedPane(KubrinClient& client, uint32_t flags, const IntRect& area, Clock clock)
        : ScrollingPane(flags, area, {0, 0, 40, 30}, 0, 30, {}, clock), client(client) {}

    void renderItem(GridItem& item, float /*value*/) override {
        // Cells get lighter with their number: 0.25 for cell 0, 0.45 for cell 10. The selected
        // cell's green of 0.2, 0.6, 0.2 becomes 51, 153, 51 in the frame, the colour the test
        // counts.
        const float shade = 0.25f + 0.02f * static_cast<float>(item.index);
        fill(item.x + 1.0f, item.y + 1.0f, item.x + 39.0f, item.y + 29.0f,
             item.selected ? Color(0.2f, 0.6f, 0.2f, 1.0f) : Color(shade, shade, shade + 0.2f, 1.0f));
        client.getFont()->drawShadow(std::to_string(item.index), item.x + 4.0f, item.y + 4.0f, Color::WHITE);
    }

private:
    // Held by reference, so the client has to outlive the pane.
    KubrinClient& client;
};

// Supplies the inventory pane with its items and refuses cell 2, so that the picture includes a
// cell that is not allowed.
class Owner : public Touch::IInventoryPaneCallback {
public:
    bool onItemSelected(Touch::InventoryPane& /*pane*/, int32_t /*index*/) override { return true; }
    bool isAllowed(int32_t index) override { return index != 2; }
    void getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane& /*pane*/) override {
        out = items;
    }
    // Only pointers, with null for an empty cell. The instances belong to the test and must live
    // as long as the pane may draw them.
    std::vector<const ItemInstance*> items;
};

class WidgetPictureTest : public WidgetTestEnvironment {
protected:
    // 854 by 480 pixels at a scale of 2 give 427 by 240 units, the size of the backdrop and the
    // space in which the widgets are placed.
    static constexpr int kWidth = 427 * 2;
    static constexpr int kHeight = 240 * 2;

    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        // The scale is set before the client is made, so the client starts out with it.
        setGuiScale(2.0f);
        makeClient(kWidth, kHeight);
        setMode(InputMode::Touch);
        useFrame(kWidth, kHeight);
    }

    // A backdrop to see the widgets on.
    void background() {
        // The fill comes to about 41, 36, 51 in bytes, which is none of the colours the tests
        // count.
        GuiElement backdrop(false, 0, 0, 427, 240);
        backdrop.fillColor = Color(0.16f, 0.14f, 0.2f, 1.0f);
        backdrop.render(*client, -1, -1);
    }

    // How many pixels of the frame have exactly that colour.
    static int count(const std::vector<uint8_t>& pixels, std::array<uint8_t, 3> rgb) {
        int n = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            // The match is exact, so a pixel blended at an edge is not counted. That is why the
            // tests ask for a minimum and not for an exact number.
            n += pixels[i] == rgb[0] && pixels[i + 1] == rgb[1] && pixels[i + 2] == rgb[2] ? 1 : 0;
        }
        return n;
    }
};

TEST_F(WidgetPictureTest, AScreenOfButtonsAndAScrollingPane) {
    background();

    Button play(1, "Play");
    play.x = 10;
    play.y = 10;
    Button disabled(2, "Disabled");
    disabled.x = 10;
    disabled.y = 40;
    disabled.width = 150;
    disabled.active = false;
    Button pressed(3, "Pressed", true);
    pressed.x = 10;
    pressed.y = 70;
    pressed.setPressed(true);
    Touch::TButton touch(4, "Touch", client.get());
    touch.x = 10;
    touch.y = 100;
    OptionButton toggle(true);
    ImageDef image;
    image.textureName = "gui/touchgui.png";
    image.width = 38.0f;
    image.height = 20.0f;
    image.source = {160, 206, 38, 20};
    image.hasSource = true;
    toggle.setImageDef(image, true);
    toggle.x = 90;
    toggle.y = 103;
    // This text colour ends in 0.6, which is 153 as a byte. The pressed toggle's label is counted
    // as 255, 255, 160, so this label cannot stand in for it.
    Label label(*client, "A label that wraps over two lines of the screen", Color(1.0f, 1.0f, 0.6f, 1.0f), 0,
                0, 120, true);
    label.x = 10;
    label.y = 140;

    // The pointer at (20, 75) lies just inside the corner of the pressed toggle at (10, 70), so
    // that button is drawn with the pointer over it.
    for (GuiElement* element :
         std::initializer_list<GuiElement*>{&play, &disabled, &pressed, &touch, &toggle, &label}) {
        element->render(*client, 20, 75);
    }

    NumberedPane pane(*client, ScrollingPane::LockHorizontal | ScrollingPane::ScrollBars, {230, 20, 160, 200},
                      &WidgetTestEnvironment::clock);
    pane.setSelected(6);
    // 45 units are one and a half cell heights, which leaves a row cut by the pane's edge and
    // shows whether the pane clips its cells.
    pane.setContentOffset({0.0f, -45.0f, 0.0f}, false);
    // The indicator is made fully opaque by hand, so that its exact grey can be found in the
    // frame.
    pane.verticalBar.alpha = 1.0f;
    pane.renderItems(0.0f, *client);

    const std::vector<uint8_t> pixels = frame();
    EXPECT_GT(count(pixels, {224, 224, 224}), 50);    // normal labels
    EXPECT_GT(count(pixels, {160, 160, 160}), 20);    // the disabled label
    EXPECT_GT(count(pixels, {255, 255, 160}), 20);    // the pressed toggle's label
    EXPECT_GT(count(pixels, {51, 153, 51}), 1000);    // the selected cell
    EXPECT_GT(count(pixels, {0xAA, 0xAA, 0xAA}), 20); // the indicator
    EXPECT_TRUE(writeFrame("widget_screen.png"));
}

TEST_F(WidgetPictureTest, AnOptionsPaneAndAnInventoryPane) {
    background();
    // Two groups with different kinds of option, and a disabled pane at the end, put captions,
    // slider tracks and the disabled look into one picture.
    OptionsPane options(false, false, &WidgetTestEnvironment::clock);
    options.x = 10;
    options.y = 10;
    options.width = 220;
    options.height = 150;
    auto game = options.createOptionsGroup("options.group.game");
    game->addOption(&Options::Option::difficulty, *client);
    game->addOption(&Options::Option::viewBobbing, *client);
    game->addOption(&Options::Option::name, *client);
    auto sound = options.createOptionsGroup("options.group.sound");
    sound->addOption(&Options::Option::music, *client);
    sound->addOption(&Options::Option::sound, *client);
    sound->addDisabledPane(*client, "options.unavailable");
    options.render(*client, -1, -1);

    TestLevel level;
    LocalPlayer player(level, NullPacketSender::shared());
    // The client keeps a pointer to a local player, and the client outlives this test's body.
    client->setLocalPlayer(&player);
    ScopedItem<Item> item(300);
    TextureUVSet apple; // the first icon of the item atlas
    // 0.0625 is 1/16, so the icon is one cell of a 16 by 16 grid.
    apple.u1 = 0.0625f;
    apple.v1 = 0.0625f;
    item->setIcon(apple);
    ItemInstance many(*item, 12, 0);
    ItemInstance one(*item, 1, 0);
    Owner owner;
    // Eight entries for the pane's eight cells: stacks of twelve, single items, and empty cells at
    // 3 and 6. Cell 2 holds a stack but is the one the owner refuses.
    owner.items = {&many, &one, &many, nullptr, &one, &many, nullptr, &many};
    Touch::InventoryPane inventory(owner, *client, {250, 20, 160, 100}, 0, 4.0f, 8, 40, 8, true, true, false,
                                   &WidgetTestEnvironment::clock);
    // Cell 4 holds a single item and is shown 60 percent done; its bar is what the pure green
    // pixels are counted for.
    inventory.progressCell = 4;
    inventory.progress = 0.6f;
    inventory.renderItems(0.0f, *client);
    // Taken back before the player is destroyed at the end of this body, or the client would be
    // left with a dangling pointer.
    client->setLocalPlayer(nullptr);

    // The frame is read after both panes are drawn, so one set of pixels serves all the counts.
    const std::vector<uint8_t> pixels = frame();
    EXPECT_GT(count(pixels, {187, 187, 187}), 50);   // option captions
    EXPECT_GT(count(pixels, {112, 112, 112}), 100);  // slider tracks
    EXPECT_GT(count(pixels, {0, 255, 0}), 4);        // the progress
    EXPECT_GT(count(pixels, {0xCC, 0xCC, 0xCC}), 4); // the counts
    EXPECT_TRUE(writeFrame("widget_panes.png"));
}

} // namespace
