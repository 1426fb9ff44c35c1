/*
 * Builds the skin picker pane over the client's skin repository and checks which entries it shows,
 * which one has the focus, and what taps, navigation and choosing do. A pane takes its focus from
 * the repository's selected skin, so tests set the selection first and build the pane afterwards.
 * Choosing an entry either changes that shared selection, asks for a picture or opens a pack's own
 * screen, and the tests read the result from the repository, the client's screen and the
 * environment's recorders. The last test draws the pane and counts pixels.
 */
#include "client/gui/components/SkinsPaneStandard.h"

#include "client/Options.h"
#include "client/SkinRepository.h"
#include "client/gui/components/SkinsButton.h"
#include "client/gui/screens/ImagePathScreen.h"
#include "client/gui/screens/SelectSkinTypeScreen.h"
#include "client/gui/screens/ShowSkinPackScreen.h"
#include "client/online/SnoopClient.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class SkinsPaneStandardTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient();
        setMode(InputMode::Touch);
        skins = client->getSkinRepository();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the pointer without checking it again.
        ASSERT_NE(skins, nullptr);
    }

    // A pane of that width at (0, 0), laid out.
    std::unique_ptr<SkinsPaneStandard> makePane(int32_t width, bool inGame = false,
                                                bool fromSkinOptions = false) {
        auto pane = std::make_unique<SkinsPaneStandard>(*skins, client->getTextures(), inGame, *client,
                                                        "visit", fromSkinOptions);
        // The width has to be known before setupPositions, because the number of columns follows
        // from it. A test that moves or resizes the pane later must call setupPositions again.
        pane->width = width;
        pane->height = 200;
        pane->setupPositions();
        return pane;
    }

    // Press and release positions are separate, so a test can let the pointer wander in between.
    void tap(SkinsPaneStandard& pane, int32_t x, int32_t y, int32_t releaseX, int32_t releaseY) {
        pane.pointerPressed(*client, x, y);
        pane.pointerReleased(*client, releaseX, releaseY);
    }

    static void writeSkinPicture(const std::string& path, int width, int height) {
        // Four bytes a pixel, to match the RGBA format named below.
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0x80);
        png_image png{};
        // The simplified libpng interface needs a zeroed structure with the version filled in
        // before it is used.
        png.version = PNG_IMAGE_VERSION;
        png.width = static_cast<png_uint_32>(width);
        png.height = static_cast<png_uint_32>(height);
        png.format = PNG_FORMAT_RGBA;
        // Zero as the row stride lets libpng work it out from the width. The macro returns from
        // this helper alone, so after a failed write the calling test still carries on.
        ASSERT_NE(png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, nullptr), 0);
    }

    SkinRepository* skins = nullptr;
};

} // namespace

TEST_F(SkinsPaneStandardTest, EntriesAndFocusFollowTheSelection) {
    // Standard skin 3 is Rowan, the second entry, which is why the focus is expected on
    // entries[1].
    skins->setSelectedSkin(skins->getStandardSkin(3));
    auto pane = makePane(120);
    const auto& entries = pane->getEntries();
    // Fatal on purpose: the lines below index up to 3 and would read past the end of a shorter
    // list.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0]->getSkin().id, "Standard_Wren");
    EXPECT_EQ(entries[1]->getSkin().id, "Standard_Rowan");
    EXPECT_TRUE(entries[2]->isCustomEntry());
    EXPECT_EQ(entries[3]->getSkin().id, "Meadow_Fern") << "the listed pack's entry";
    // No custom picture yet: the custom entry shows no model.
    EXPECT_FALSE(entries[2]->showsModel());
    EXPECT_EQ(pane->getFocusedEntry(), entries[1].get());
}

TEST_F(SkinsPaneStandardTest, AListedPackIsOneEntryThatOpensItsOwnScreen) {
    // These checks pin down the pack data the test relies on: a pack that is listed and has two
    // skins to tell the first from the selected one.
    const SkinPack& meadow = *skins->getPacks().at(1);
    ASSERT_EQ(meadow.listed, 1);
    ASSERT_GE(meadow.skins.size(), 2u);
    for (const bool fromSkinOptions : {false, true}) {
        SCOPED_TRACE(fromSkinOptions ? "from the skin options" : "from the options");
        // The pack's entry shows its first skin, or its selected one.
        skins->setSelectedSkin(skins->getStandardSkin(2));
        // Compares addresses, so the entry must refer to the pack's own skin object and not to an
        // equal copy. The temporary pane lasts until the comparison is done.
        EXPECT_EQ(&makePane(120)->getEntries().back()->getSkin(), meadow.skins[0].get());
        skins->setSelectedSkin(*meadow.skins[1]);
        auto pane = makePane(120, false, fromSkinOptions);
        SkinsButton& entry = *pane->getEntries().back();
        EXPECT_EQ(&entry.getSkin(), meadow.skins[1].get());
        EXPECT_EQ(pane->getFocusedEntry(), &entry);

        // Choosing it opens the pack's screen and changes no selection.
        skins->setSelectedSkin(skins->getStandardSkin(3));
        // The selection was moved to Rowan beforehand, outside the pack, so a selection made by
        // mistake would show in the next check.
        pane->select(*client, entry);
        EXPECT_EQ(skins->getSelectedSkin().id, "Standard_Rowan");
        // The cast gives null when another kind of screen is open, and the fatal check then stops
        // before it is used.
        auto* screen = dynamic_cast<ShowSkinPackScreen*>(client->getScreen());
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->getPane(), nullptr);
        ASSERT_EQ(screen->getPane()->getEntries().size(), meadow.skins.size());
        // Inside the pack's screen the same call does select, since the entries there are single
        // skins.
        screen->getPane()->select(*client, *screen->getPane()->getEntries()[0]);
        EXPECT_EQ(&skins->getSelectedSkin(), meadow.skins[0].get());
        // Drops what was recorded earlier, so the comparison below sees just the screens that
        // going back asks for.
        chooser->shown.clear();
        EXPECT_TRUE(screen->handleBack(false));
        EXPECT_EQ(chooser->shown,
                  std::vector<std::string>{fromSkinOptions ? "skin options" : "options 0 1 visit"});
    }
}

// Four entries 48 wide: two to a row in a pane 107 to 164 wide, three in
// one 165 to 222 wide (leaving two cells of row 1 empty); the focus moves
// and wraps over that grid as a table of (direction, entry reached).
TEST_F(SkinsPaneStandardTest, FocusMovesAndWrapsOverTheGrid) {
    using Cell = std::pair<int, int>;
    struct Layout {
        int32_t width;
        Cell cells[4];
    };
    // Widths at both ends of a range, where an off-by-one would show. Each further column takes 58
    // units: two fit from 107, three from 165, and 106 leaves a single column with the entries
    // stacked in rows 0 to 3.
    const Layout layouts[] = {
        {107, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}}, {164, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {165, {{0, 0}, {0, 1}, {0, 2}, {1, 0}}}, {222, {{0, 0}, {0, 1}, {0, 2}, {1, 0}}},
        {106, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    };
    for (const Layout& layout : layouts) {
        auto pane = makePane(layout.width);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(pane->cellOf(*pane->getEntries()[i]), layout.cells[i]) << layout.width << " entry " << i;
        }
    }

    // From Rowan (row 0, column 1) in the three-column grid.
    skins->setSelectedSkin(skins->getStandardSkin(3));
    auto pane = makePane(200);
    const auto& entries = pane->getEntries();
    ASSERT_EQ(pane->getFocusedEntry(), entries[1].get());
    using D = SkinsPaneStandard::Direction;
    // The moves are one path, each starting where the last ended, on a grid with entries 0, 1, 2
    // in row 0 and 3 alone in row 1. Down from 1 and up from 2 aim at empty cells and land on 3.
    // Right from 2 and left from 0 wrap within row 0, and left from 3 goes to 2.
    const std::pair<D, int> moves[] = {
        {D::Down, 3}, {D::Down, 0}, {D::Right, 1}, {D::Right, 2}, {D::Right, 0},
        {D::Up, 3},   {D::Left, 2}, {D::Up, 3},    {D::Down, 0},  {D::Left, 2},
    };
    int step = 0;
    for (const auto& [direction, to] : moves) {
        EXPECT_TRUE(pane->handleNavigation(0, direction));
        // The step number in the message matters because one wrong move also shifts those after
        // it.
        EXPECT_EQ(pane->getFocusedEntry(), entries[static_cast<size_t>(to)].get()) << "step " << step;
        ++step;
    }
}

TEST_F(SkinsPaneStandardTest, ATapSelectsOnlyWhenItStaysPut) {
    skins->setSelectedSkin(skins->getStandardSkin(2));
    auto pane = makePane(120);
    const SkinsButton& rowan = *pane->getEntries()[1];
    const int32_t cx = rowan.x + 10;
    const int32_t cy = rowan.y + 10;
    // A drift of (6, 8) is 10 units in a straight line, too far for a tap, so Wren stays selected.
    // The (3, 4) further down is 5 units and still counts.
    tap(*pane, cx, cy, cx + 6, cy + 8);
    EXPECT_EQ(skins->getSelectedSkin().id, "Standard_Wren");
    tap(*pane, cx, cy, cx + 3, cy + 4);
    EXPECT_EQ(skins->getSelectedSkin().id, "Standard_Rowan");
    EXPECT_EQ(pane->getFocusedEntry(), &rowan);
    // A tap also writes the skin's id into the options, not just into the repository.
    EXPECT_EQ(client->getOptions().selectedSkinId, "Standard_Rowan");
}

TEST_F(SkinsPaneStandardTest, CustomEntryOpensThePickerUnlessItHasAPictureAndIsNotFocused) {
    {
        // The block ends this pane's life before the picture is written; the pane built afterwards
        // is the one that finds the file.
        auto pane = makePane(120);
        SkinsButton& custom = *pane->getEntries()[2];
        // With no picture to show, choosing the entry asks for one and leaves the selection as it
        // was.
        pane->select(*client, custom);
        EXPECT_EQ(images->pickRequests, 1);
        EXPECT_FALSE(skins->getSelectedSkin().isCustom());
    }

    writeSkinPicture(skins->getCustomSkinPath(), 64, 64);
    auto pane = makePane(120);
    SkinsButton& custom = *pane->getEntries()[2];
    EXPECT_TRUE(custom.showsModel());
    EXPECT_EQ(custom.labelText(*client), "skins.custom");
    // The picture exists and the focus is elsewhere, so this selects the custom skin and the
    // request count stays at 1. The entry gains the focus, which switches its label to the browse
    // text.
    pane->select(*client, custom);
    EXPECT_EQ(images->pickRequests, 1);
    EXPECT_EQ(&skins->getSelectedSkin(), &custom.getSkin());
    EXPECT_EQ(custom.labelText(*client), "skins.browse");
    // Chosen again while focused: the picker, even with a valid picture.
    pane->select(*client, custom);
    EXPECT_EQ(images->pickRequests, 2);
}

TEST_F(SkinsPaneStandardTest, InGameThePaneIsEmptyAndDeaf) {
    auto pane = makePane(120, true);
    EXPECT_TRUE(pane->getEntries().empty());
    const std::string before = skins->getSelectedSkin().id;
    tap(*pane, 10, 10, 10, 10);
    pane->handleButtonPress(*client, buttonId("button.menu_ok"));
    // Navigation is still reported as handled although there is no entry to move to.
    EXPECT_TRUE(pane->handleNavigation(0, SkinsPaneStandard::Down));
    EXPECT_EQ(skins->getSelectedSkin().id, before);
}

// The picker drawn with the repository's own skins, written beside the test
// for a person to look at: four entries, the selected one framed in grey.
TEST_F(SkinsPaneStandardTest, DrawsItsEntriesWithModelsAndNames) {
    setGuiScale(2.0f);
    // 320 by 200 pixels at scale 2 are 160 by 100 GUI units, the size of the backdrop below.
    client->setSize(320, 200, 2.0f);
    useFrame(320, 200);
    skins->setSelectedSkin(skins->getStandardSkin(3));
    auto pane = makePane(150);
    pane->y = 10;
    pane->x = 5;
    // makePane has already laid the entries out at (0, 0), so they need a second layout after the
    // pane has moved.
    pane->setupPositions();
    GuiElement backdrop(false, 0, 0, 160, 100);
    // The three channels differ, about 41, 36 and 51 of 255, so no backdrop pixel can be counted
    // as grey or white below.
    backdrop.fillColor = Color(0.16f, 0.14f, 0.2f, 1.0f);
    backdrop.render(*client, -1, -1);
    pane->render(*client, -1, -1);
    const std::vector<uint8_t> pixels = frame();
    int grey = 0;
    int white = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // Half of 255 is 127.5, so either rounding is accepted, provided that all three colour
        // channels agree.
        grey +=
            (pixels[i] == 127 || pixels[i] == 128) && pixels[i + 1] == pixels[i] && pixels[i + 2] == pixels[i]
                ? 1
                : 0;
        white += pixels[i] == 255 && pixels[i + 1] == 255 && pixels[i + 2] == 255 ? 1 : 0;
    }
    EXPECT_GT(grey, 100); // the selected entry's frame
    EXPECT_GT(white, 20); // the names
    EXPECT_TRUE(writeFrame("skins_pane.png"));
}
