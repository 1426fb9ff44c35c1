/*
 * Runs an InventoryPane against a fake owner that supplies the stacks, refuses cells and answers
 * picks, then checks the pane's state or the pixels it drew. The pane pulls its items from the
 * owner through the callback: once for each frame, and once more when it is dirty and rebuilds its
 * meshes. A test therefore changes the owner's list, sets dirty and draws a frame before it looks
 * at the result. The fixture's pane sits at (10, 10) with cells of 20, and the pixel positions in
 * the tests follow from that.
 */
#include "client/gui/components/InventoryPane.h"

#include "client/player/LocalPlayer.h"
#include "support/TestPlayer.h"
#include "world/item/ItemInstance.h"

#include "support/ScopedItem.h"
#include "support/TestLevel.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// An owner whose items, allowed cells and answers a test sets.
class FakeOwner : public Touch::IInventoryPaneCallback {
public:
    bool onItemSelected(Touch::InventoryPane& /*pane*/, int32_t index) override {
        // The pick is recorded before the answer is given, so rejected picks are listed as well.
        picked.push_back(index);
        return accept;
    }
    // Every cell is allowed unless a test has put its index into refused.
    bool isAllowed(int32_t index) override { return refused.count(index) == 0; }
    void getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane& /*pane*/) override {
        ++fetches;
        // The list is replaced, not appended to. The pointers are borrowed from stacks the test
        // holds, and a null marks an empty cell.
        out = items;
    }

    std::vector<const ItemInstance*> items;
    std::set<int32_t> refused;
    std::vector<int32_t> picked;
    bool accept = true;
    int fetches = 0;
};

// A damageable item, so that stacks with an aux value show a durability bar.
class Tool : public Item {
public:
    explicit Tool(int n) : Item(n) {}
    // The aux value counts as damage out of 100, so a stack with aux 50 is half worn.
    int getMaxDamage() const override { return 100; }
};

class InventoryPaneTest : public WidgetTestEnvironment {
protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 64;

    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(kWidth, kHeight);
        // The mode must be set before a pane is made, because the pane chooses its flags when it
        // is constructed.
        setMode(InputMode::Touch);
        images->images["items-opaque.png"] = whiteImage(16, 16);
        putCoordinateSheet("gui/gui.png");
        client->setLocalPlayer(&player);
    }
    void TearDown() override {
        // The client holds a plain pointer to the fixture's player, so it is cleared before the
        // base tears down.
        client->setLocalPlayer(nullptr);
        WidgetTestEnvironment::TearDown();
    }

    static TextureData whiteImage(int w, int h) {
        TextureData image = blankImage(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                setPixel(image, x, y, {255, 255, 255, 255});
            }
        }
        return image;
    }

    // Cells of 20 in an 80 by 40 area at (10, 10): two rows of four show.
    std::unique_ptr<Touch::InventoryPane> makePane(int32_t count = 8) {
        // An 80 wide area with cells of 20 gives four columns. The count is only a starting value,
        // since the pane adopts the size of the owner's list when it refreshes.
        return std::make_unique<Touch::InventoryPane>(owner, *client, IntRect{10, 10, 80, 40}, 3, 4.0f, count,
                                                      20, 0, false, false, false,
                                                      &WidgetTestEnvironment::clock);
    }

    void drawFrame(Touch::InventoryPane& pane) {
        // Moves the test's time on by one step before each draw, so that no two frames share a
        // time.
        now() += 0.016;
        useFrame(kWidth, kHeight);
        pane.renderItems(0.0f, *client);
    }

    // Must stay above player, which is constructed from it: members are initialised in the order
    // of declaration.
    TestLevel level;
    LocalPlayer player{level, NullPacketSender::shared()};
    FakeOwner owner;
    // An id the item registry leaves empty: the client registers the items
    // after this one.
    ScopedItem<Tool> tool{326};
};

TEST_F(InventoryPaneTest, ThePaneIsAVerticalListWithAWiderPointerArea) {
    auto pane = makePane();
    EXPECT_EQ(pane->getFlags(), 0x601u);
    EXPECT_EQ(pane->getColumns(), 4);
    // The pointer area reaches 4 units beyond the pane at the sides and 6 above and below: 10 - 4
    // = 6 and 50 + 6 = 56.
    EXPECT_FLOAT_EQ(pane->pointerArea.x0, 6.0f);
    EXPECT_FLOAT_EQ(pane->pointerArea.x1, 94.0f);
    EXPECT_FLOAT_EQ(pane->pointerArea.y0, 4.0f);
    EXPECT_FLOAT_EQ(pane->pointerArea.y1, 56.0f);
    // Cell 5 of four columns is column 1 in row 1, so both coordinates are the pane's 10, one cell
    // of 20 and the icon's inset of 4.
    EXPECT_FLOAT_EQ(pane->iconX(5), 10.0f + 20.0f + 4.0f);
    EXPECT_FLOAT_EQ(pane->iconY(5), 10.0f + 20.0f + 4.0f);

    setMode(InputMode::MouseAndKeyboard);
    auto mouse = makePane();
    // Mouse mode adds the bit 0x1000. Going back to touch and drawing does not remove it, so the
    // flags belong to the pane and not to the current mode.
    EXPECT_EQ(mouse->getFlags(), 0x1601u);
    setMode(InputMode::Touch);
    drawFrame(*mouse);
    EXPECT_EQ(mouse->getFlags(), 0x1601u);
}

TEST_F(InventoryPaneTest, AnAcceptedPickFlashesTheCellAndNothingChangesTheSelection) {
    auto pane = makePane();
    struct Case {
        const char* what;
        bool allowed, accept;
        int32_t flash;
    };
    const Case cases[] = {{"accepted", true, true, 2},
                          {"rejected by the owner", true, false, -1},
                          {"not allowed", false, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one pane, so the flash left by the accepted pick has to be cleared, or
        // the later cases would see it. -1 means no flash.
        pane->flashCell = -1;
        pane->flashCountdown = -1;
        owner.accept = c.accept;
        owner.refused = c.allowed ? std::set<int32_t>{} : std::set<int32_t>{2};
        pane->toggleSelected(2);
        EXPECT_EQ(pane->flashCell, c.flash);
        // An accepted pick starts the countdown at 7, and a refused one leaves it alone.
        EXPECT_EQ(pane->flashCountdown, c.flash == -1 ? -1 : 7);
        EXPECT_EQ(pane->getSelected(), 0);
    }
    // "button.menu_ok" picks the selected cell.
    owner.picked.clear();
    owner.refused.clear();
    pane->handleButtonPress(*client, buttonId("button.menu_ok"));
    EXPECT_EQ(owner.picked, std::vector<int32_t>{0});
}

TEST_F(InventoryPaneTest, MeshesAreRebuiltOnlyWhenDirtyAndReleasedOnSuspend) {
    ItemInstance stack(*tool, 5, 0);
    owner.items = {&stack, nullptr, &stack};
    auto pane = makePane(8);
    drawFrame(*pane);
    EXPECT_EQ(owner.fetches, 2); // the refresh and the frame
    // The null entry counts as a cell, so the owner's three entries replace the 8 given at
    // construction.
    EXPECT_EQ(pane->getItemCount(), 3);
    EXPECT_FALSE(pane->getPassMesh(2).isEmpty());
    drawFrame(*pane);
    // A clean frame fetches once, for drawing alone. After dirty is set the rebuild fetches a
    // second time, which takes the total from 3 to 5.
    EXPECT_EQ(owner.fetches, 3);
    pane->dirty = true;
    drawFrame(*pane);
    EXPECT_EQ(owner.fetches, 5);

    pane->onAppSuspended();
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_TRUE(pane->getPassMesh(pass).isEmpty()) << pass;
    }
    pane->onAppResumed();
    // No frame is drawn in between, so resuming itself has rebuilt the meshes.
    EXPECT_FALSE(pane->getPassMesh(2).isEmpty());
}

TEST_F(InventoryPaneTest, CellsDrawSlotsIconsFadedWhereRefusedAndClipToTheArea) {
    ItemInstance full(*tool, 5, 0);
    ItemInstance none(*tool, 1, 0);
    // A stack can be present and still hold nothing. It is drawn faded like a refused cell, not
    // left out like a null.
    none.count = 0;
    owner.items = {&full, &full, &none, nullptr, &full};
    owner.refused = {1};
    player.setPlayerGameType(1); // no counts over the icons
    auto pane = makePane();
    drawFrame(*pane);
    std::vector<uint8_t> pixels = frame();
    // Icons 16 by 16 at cell + 4: full, then refused and count 0 faded, a
    // quarter of the icon over three quarters of the slot (not darkened).
    EXPECT_EQ(at(pixels, 22, 22)[0], 255);
    const std::vector<uint8_t> faded = pixels;
    // The same cells are drawn again without their icons, to measure the bare slot colour the
    // faded icons were blended over.
    owner.items = {&full, nullptr, nullptr, nullptr, &full};
    pane->dirty = true;
    drawFrame(*pane);
    const std::vector<uint8_t> slots = frame();
    // The middles of the icons in cells 1 and 2: 10 + 20 + 4 + 8 = 42, and one cell further 62.
    for (const int x : {42, 62}) {
        const int slot = at(slots, x, 22)[0];
        // The slot has to differ clearly from the white icon. Otherwise the blend below would come
        // out near white whatever the fading did.
        EXPECT_LT(slot, 240) << x;
        EXPECT_NEAR(at(faded, x, 22)[0], 0.25 * 255 + 0.75 * slot, 2) << x;
    }
    owner.items = {&full, &full, &none, nullptr, &full};
    pane->dirty = true;
    drawFrame(*pane);
    pixels = frame();
    // An empty cell shows its slot, texels (200..215, 46..61) over 20 units.
    EXPECT_EQ(at(pixels, 70, 10)[0], 200);
    EXPECT_EQ(at(pixels, 70, 10)[1], 46);
    // Sixteen texels over 20 units: column 1 samples 1.5 * 0.8 = 1.2, so it shows texel 201. Row
    // 19 samples 15.6, hence 46 + 15 = 61.
    EXPECT_EQ(at(pixels, 71, 12)[0], 201);
    EXPECT_EQ(at(pixels, 89, 29)[1], 61);
    // Nothing outside the area.
    EXPECT_EQ(at(pixels, 50, 9)[1], 0);
    EXPECT_EQ(at(pixels, 50, 50)[1], 0);

    // Scrolled by 5, the second row's slots are cut at the area's bottom.
    pane->setContentOffset({0.0f, -5.0f, 0.0f}, true);
    // Twelve cells make three rows, 60 units of content in an area 40 high, so there is something
    // to cut off.
    owner.items.resize(12, nullptr);
    pane->dirty = true;
    drawFrame(*pane);
    pixels = frame();
    // Row 49 is the last one inside the area and row 50 the first outside, so this pair shows the
    // clip edge exactly.
    EXPECT_NE(at(pixels, 20, 49)[1], 0);
    EXPECT_EQ(at(pixels, 20, 50)[1], 0);
}

TEST_F(InventoryPaneTest, ProgressAndDurabilityBarsAndTheBackground) {
    ItemInstance worn(*tool, 1, 50);
    ItemInstance fresh(*tool, 1, 0);
    owner.items = {&worn, &fresh};
    auto pane = makePane(2);
    pane->progressCell = 1;
    pane->progress = 0.5f;
    drawFrame(*pane);
    const std::vector<uint8_t> pixels = frame();
    // The progress bar over cell 1's icon (34, 14): 16 wide at y 9..10, half green.
    EXPECT_EQ(at(pixels, 36, 10), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(at(pixels, 45, 10)[0], 96);
    // The durability bar of the worn stack at cell + 5 + (2, 13): green to red.
    const std::array<uint8_t, 4> bar = at(pixels, 18, 28);
    // The bar starts at 10 + 5 + 2 = 17 across and 10 + 5 + 13 = 28 down. At half wear the colour
    // is a mix, so red and green are both well above zero.
    EXPECT_GT(bar[0], 100);
    EXPECT_GT(bar[1], 100);
    // The fresh one has none.
    EXPECT_EQ(at(pixels, 38, 28), at(pixels, 38, 26));
}

TEST_F(InventoryPaneTest, CountsShowOnlyInSurvivalPlay) {
    ItemInstance stack(*tool, 42, 0);
    owner.items = {&stack};
    auto pane = makePane(1);
    // Draws a new frame on each call and counts the pixels of exactly the count text's grey, 0xCC
    // in all three channels.
    const auto countInk = [&]() {
        drawFrame(*pane);
        const std::vector<uint8_t> pixels = frame();
        int ink = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 100; ++x) {
                const auto p = at(pixels, x, y);
                ink += p[0] == 0xCC && p[1] == 0xCC && p[2] == 0xCC ? 1 : 0;
            }
        }
        return ink;
    };
    EXPECT_GT(countInk(), 0);
    player.setPlayerGameType(1);
    EXPECT_EQ(countInk(), 0);
    client->setLocalPlayer(nullptr);
    EXPECT_EQ(countInk(), 0); // no player: no counts
}

// As the hot bar's: at 2 pixels a font pixel, the count ends in the cell's
// bottom right corner, inside its frame; at GUI scale 2 cell 0 covers pixels
// 20 to 60 both ways.
TEST_F(InventoryPaneTest, CountsSitInTheCellsBottomRight) {
    // Set before the pane is made and drawn, so that layout and text both use the larger scale.
    setGuiScale(2.0f);
    ItemInstance stack(*tool, 42, 0);
    owner.items = {&stack};
    auto pane = makePane(1);
    drawFrame(*pane);
    const std::vector<uint8_t> pixels = frame();
    // The box starts inside out, so the first matching pixel sets all four sides. If none matches,
    // right stays at -1 and the assertion below reports it.
    int left = kWidth;
    int right = -1;
    int top = kHeight;
    int bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto p = at(pixels, x, y);
            if (p[0] == 0xCC && p[1] == 0xCC && p[2] == 0xCC) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, 0) << "no count";
    EXPECT_GE(left, 20);
    EXPECT_GE(top, 38);
    EXPECT_GE(right, 50);
    // The cell ends at pixel 60 and its frame is one GUI unit, 2 pixels, so the ink has to stop
    // before 58.
    EXPECT_LT(right, 58);
    EXPECT_GE(bottom, 50);
    EXPECT_LT(bottom, 58);
}

TEST_F(InventoryPaneTest, InGamePadModeASelectionPastTheEndFallsBackToTheLastCell) {
    // The vector gets its full size at once, so the addresses taken below stay valid.
    std::vector<ItemInstance> stacks(6, ItemInstance(*tool, 1, 0));
    // The loop variable is a reference, so each address is that of the stack in the vector and not
    // of a copy.
    for (const ItemInstance& s : stacks) {
        owner.items.push_back(&s);
    }
    auto pane = makePane(6);
    setMode(InputMode::GamePad);
    pane->setSelected(5);
    drawFrame(*pane);
    // Three cells remain, 0 to 2, so the selected cell 5 no longer exists when the pane refreshes.
    owner.items.resize(3);
    pane->dirty = true;
    drawFrame(*pane);
    EXPECT_EQ(pane->getSelected(), 2);
    // Moving the selection sets dirty again during the frame, so the next frame rebuilds once
    // more.
    EXPECT_TRUE(pane->dirty);
}

} // namespace
