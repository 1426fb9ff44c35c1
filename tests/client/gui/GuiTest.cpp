// The HUD's hot bar, messages and status rows: what each step decides, read
// from the quads it adds to the shared tessellator or from the frame.

#include "client/gui/Gui.h"

#include "client/gui/screens/Screen.h"
#include "game/CommandRegistry.h"
#include "support/HudTestEnvironment.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/item/ClockItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

class GuiTest : public HudTestEnvironment {
protected:
    void SetUp() override {
        HudTestEnvironment::SetUp();
        MobEffect::initEffects();
    }

    // How many pixels of the frame are brighter than `level` in red.
    int lit(int x0, int y0, int x1, int y1, int level = 128) const {
        const std::vector<uint8_t> pixels = frame();
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += at(pixels, x, y)[0] > level ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(GuiTest, ItemCountsAsText) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {-1, ""}, {0, "0"}, {9, "9"}, {10, "10"}, {99, "99"}, {100, "99+"}, {255, "99+"}};
    for (const auto& [count, text] : cases) {
        // Filled with x so that a missing terminator would show in the comparison. The longest
        // text, 99+, needs all four bytes with its terminator, and the returned length leaves the
        // terminator out.
        char buffer[4] = {'x', 'x', 'x', 'x'};
        EXPECT_EQ(Gui::itemCountToText(buffer, count), text.size()) << count;
        EXPECT_EQ(std::string(buffer), text) << count;
    }
}

TEST_F(GuiTest, SlotPickingInMouseAndTouchModes) {
    // 427 x 240 GUI units: the mouse bar's 9 cells start at x 123, the
    // touch bar's 8 cells at 123 too (10 further left, one cell fewer).
    struct Case {
        InputMode mode;
        int gx, gy, slot;
    };
    // Hits begin at x 125 and step by 20, so 125 to 144 is slot 0 and 145 starts slot 1. The
    // number after the last slot is an extra cell: 9 at 305 to 324 with the mouse, 8 at 285 to 304
    // with touch. The points sit on these borders, and y 220 against 221 marks the top edge.
    const std::vector<Case> cases = {
        {InputMode::MouseAndKeyboard, 125, 230, 0},
        {InputMode::MouseAndKeyboard, 124, 230, -1},
        {InputMode::MouseAndKeyboard, 144, 221, 0},
        {InputMode::MouseAndKeyboard, 145, 239, 1},
        {InputMode::MouseAndKeyboard, 304, 230, 8},
        {InputMode::MouseAndKeyboard, 305, 230, 9},
        {InputMode::MouseAndKeyboard, 325, 230, -1},
        {InputMode::MouseAndKeyboard, 200, 220, -1},
        {InputMode::Touch, 125, 230, 0},
        {InputMode::Touch, 284, 230, 7},
        {InputMode::Touch, 285, 230, 8},
        {InputMode::Touch, 305, 230, -1},
    };
    for (const Case& c : cases) {
        setMode(c.mode);
        // slotCount follows the config, so the mode takes effect only after this call.
        client->updateConfig();
        EXPECT_EQ(gui().slotCount, c.mode == InputMode::Touch ? 8 : 9);
        // The picker takes frame pixels, hence the factor 2 from GUI units.
        EXPECT_EQ(gui().getSlotIdAt(c.gx * 2, c.gy * 2), c.slot) << c.gx << "," << c.gy;
    }
    setMode(InputMode::MouseAndKeyboard);
    client->updateConfig();
    const RectangleArea left = gui().getToolbarBounds(-1);
    const RectangleArea right = gui().getToolbarBounds(1);
    // The numbers are left, right, top and bottom in pixels. The left area runs from 0 to 619 and
    // the right one from 241 to 854, so both include the bar itself.
    EXPECT_EQ(left, (RectangleArea{0.0f, 429.0f + 188.0f + 2.0f, 430.0f, 480.0f}));
    EXPECT_EQ(right, (RectangleArea{429.0f - 188.0f, 854.0f, 430.0f, 480.0f}));
}

TEST_F(GuiTest, PressesPickSlotsOnlyAfterTheBarWasDrawn) {
    setMode(InputMode::Touch);
    client->updateConfig();
    // (195 - 125) / 20 is 3.5, the middle of cell 3.
    gui().pointerX = 195 * 2; // cell 3
    gui().pointerY = 230 * 2;
    gui().handleHotbarPointerPress();
    EXPECT_EQ(player->inventory.selectedSlot, 0) << "no frame drew the bar yet";

    useFrame(width, height);
    // Drawing the bar once is what makes the same press count below.
    gui().render(0.0f);
    gui().handleHotbarPointerPress();
    EXPECT_EQ(player->inventory.selectedSlot, 3);

    // 290 lies in 285 to 304, the cell after the eight slots. It opens a screen instead of
    // selecting, so the selection stays at 3.
    gui().pointerX = 290 * 2; // the extra cell
    gui().handleHotbarPointerPress();
    EXPECT_NE(client->getScreen(), nullptr) << "the inventory opened";
    EXPECT_EQ(player->inventory.selectedSlot, 3);
}

TEST_F(GuiTest, HoldingAnOccupiedSlotDropsTheStackOnTheFortiethTick) {
    HeldPointerGui hud(*client);
    // This HUD is a separate object from the client's own, so it is given its config by hand.
    hud.onConfigChanged(client->makeConfig());
    give(2, 12);
    give(4, 5);
    hud.pointerX = 165 * 2; // cell 2
    hud.pointerY = 230 * 2;
    // Stands in for a pointer that stays down for all the ticks below.
    hud.held = true;
    // One tick short of the drop.
    for (int i = 0; i < 39; ++i) {
        hud.tick();
    }
    EXPECT_NE(player->inventory.getItem(2), nullptr);
    // After 39 ticks on cell 2, another 39 on cell 4 make 78 in total and still drop nothing, so
    // the count belongs to one cell. (205 - 125) / 20 gives 4.
    hud.pointerX = 205 * 2; // cell 4 restarts the count
    for (int i = 0; i < 39; ++i) {
        hud.tick();
    }
    EXPECT_NE(player->inventory.getItem(4), nullptr);
    hud.tick();
    EXPECT_EQ(player->inventory.getItem(4), nullptr) << "the whole stack";
    EXPECT_NE(player->inventory.getItem(2), nullptr);
    // A single sound for the whole run shows that nothing was dropped earlier.
    ASSERT_EQ(sounds.sounds.size(), 1u);
    EXPECT_EQ(sounds.sounds[0].name, "random.pop");
    EXPECT_FLOAT_EQ(sounds.sounds[0].volume, 0.3f);
    // -1 means that no slot is being held, so the next hold starts from nothing.
    EXPECT_EQ(hud.holdSlot, -1);

    // An open screen keeps restarting it; a creative player never drops.
    hud.pointerX = 165 * 2;
    client->setScreen(std::make_shared<Screen>());
    // 60 ticks are well past the forty needed, so the stack would be gone if the count were
    // running.
    for (int i = 0; i < 60; ++i) {
        hud.tick();
    }
    EXPECT_NE(player->inventory.getItem(2), nullptr);
    client->setScreen(nullptr);
    // The screen is closed again first, so only the game type can be what keeps the stack here.
    player->gameType = 1;
    for (int i = 0; i < 60; ++i) {
        hud.tick();
    }
    EXPECT_NE(player->inventory.getItem(2), nullptr);
}

TEST_F(GuiTest, TheHotBarShowsTheClocksFrameForTheLocalPlayer) {
    ScopedFixedItem<ClockItem> clock(347);
    ItemInstance stack(clock.item, 1, 0);
    // The stack lies in inventory slot 9; hot-bar slot 0 shows it through the link.
    player->inventory.setItem(9, &stack);
    player->inventory.linkSlot(0, 9);
    // A quarter and three quarters of a turn: the drawn icon is the frame of
    // the needle the draw swung, on the clock's 8 x 8 sheet of 128 texels.
    for (const float turn : {0.25f, 0.75f}) {
        SCOPED_TRACE(turn);
        player->clockRot = turn;
        // Clears the swing left over from the previous turn, so both cases start from rest.
        player->clockRota = 0.0f;
        // Drawing moves the needle, so clockRot must be read after this line to get the frame that
        // was drawn.
        const std::vector<Blit> blits = record([&] { gui().renderSlot(0, 20.0f, 30.0f); });
        ASSERT_EQ(blits.size(), 1u);
        EXPECT_NE(player->clockRot, turn) << "the needle swung";
        // Adding 1 keeps the product positive for a needle slightly below zero. A rotation of
        // exactly 0.25 gives 1.25 x 64 = 80, and 80 % 64 = 16.
        const int frame = static_cast<int>((player->clockRot + 1.0f) * 64.0f) % 64;
        EXPECT_NEAR(frame, turn * 64.0f, 8.0f);
        // Frames run down a column before moving to the next: frame 16 is column 2, row 0, so u 64
        // and v 0. A step of 32 is an eighth of 256, the units in which a Blit counts the sheet.
        EXPECT_EQ(blits[0].u, frame / 8 * 32);
        EXPECT_EQ(blits[0].v, frame % 8 * 32);
    }
}

TEST_F(GuiTest, ChangingTheSelectionShowsTheNewItemsName) {
    give(1, 3);
    gui().tick();
    // popupTime below 1 means that a popup is showing; at 1 or more it is over.
    EXPECT_GE(gui().popupTime, 1.0f) << "the first selection shows nothing";
    player->inventory.selectedSlot = 2; // empty
    gui().tick();
    EXPECT_GE(gui().popupTime, 1.0f);
    // An empty slot shows no name but is still remembered, so coming back to slot 1 counts as a
    // change.
    EXPECT_EQ(gui().lastSelectedSlot, 2);
    player->inventory.selectedSlot = 1;
    gui().tick();
    EXPECT_LT(gui().popupTime, 1.0f);
    EXPECT_EQ(gui().popupText, player->inventory.getItem(1)->getName());
}

TEST_F(GuiTest, PopupAndTipTimings) {
    // Popup: opaque for 15 ticks, fading over the next 5; tip: opaque for
    // 20, fading over the next 20, at 85 %.
    const auto popupInk = [&] {
        useFrame(width, height);
        gui().renderPopup(427, *client->getFont(), 240 - 19);
        return lit(300, 396, 560, 418, 200);
    };
    gui().showPopupNotice("NOTICE");
    const int full = popupInk();
    EXPECT_GT(full, 20);
    for (int i = 0; i < 15; ++i) {
        gui().tick();
    }
    // At tick 15 the ink is unchanged, at 18 it is less, and at 20 it is gone.
    EXPECT_EQ(popupInk(), full);
    for (int i = 0; i < 3; ++i) {
        gui().tick();
    }
    EXPECT_LT(popupInk(), full);
    gui().tick();
    gui().tick();
    EXPECT_EQ(popupInk(), 0);
    // Showing the same text again restarts the timer.
    gui().showPopupNotice("NOTICE");
    EXPECT_EQ(popupInk(), full) << "a new popup starts opaque";

    gui().showTipMessage("TIP");
    // The tip is read from a full render, in a band of rows apart from the popup's. The level is a
    // parameter because 85 % of white is about 217: 150 catches the fade, while 20 proves that
    // nothing is left.
    const auto tipInk = [&](int level) {
        useFrame(width, height);
        gui().render(0.0f);
        return lit(380, 276, 480, 300, level);
    };
    const int tip = tipInk(150);
    EXPECT_GT(tip, 10);
    for (int i = 0; i < 20; ++i) {
        gui().tick();
    }
    // The same ink at 20 ticks, less at 30, none at 40.
    EXPECT_EQ(tipInk(150), tip);
    for (int i = 0; i < 10; ++i) {
        gui().tick();
    }
    EXPECT_LT(tipInk(150), tip);
    for (int i = 0; i < 10; ++i) {
        gui().tick();
    }
    EXPECT_EQ(tipInk(20), 0);
}

TEST_F(GuiTest, ChatKeepsThirtyLinesAndRunsCommandsOnlyWhenHosted) {
    for (int i = 0; i < 31; ++i) {
        gui().addMessage("", "line " + std::to_string(i));
    }
    ASSERT_EQ(gui().chatLines.size(), 30u);
    EXPECT_EQ(gui().chatLines.front().displayText, "line 30");
    EXPECT_EQ(gui().chatLines.back().displayText, "line 1");

    gui().addMessage("Bruno", "hello");
    EXPECT_EQ(gui().chatLines.front().displayText, "<Bruno> hello");
    gui().addMessage("Bruno", "/time set 0");
    // The command ran and its reply took the place of the typed line, with no sender. The expected
    // text comes from running the same command on a registry of its own.
    EXPECT_EQ(gui().chatLines.front().displayText, CommandRegistry().execute("/time set 0"));
    EXPECT_EQ(gui().chatLines.front().sender, "");

    // The sender is empty and the text begins with a bracket, not a slash, so it is shown as it
    // came and not run.
    gui().addMessage("", "<Tova> /time set 0");
    EXPECT_EQ(gui().chatLines.front().displayText, "<Tova> /time set 0") << "a relayed remote line";

    gui().clearMessages();
    gui().showErrorOnce();
    // The second call adds nothing, so one line remains after the clear.
    gui().showErrorOnce();
    ASSERT_EQ(gui().chatLines.size(), 1u);
    EXPECT_EQ(gui().chatLines.front().displayText, "<error> Something went wrong! (errcode 1)\n");
}

class JoinedGuiTest : public GuiTest {
protected:
    void SetUp() override {
        // Must be set before the base set-up, which is where the client for the joined game is
        // made.
        joined = true;
        GuiTest::SetUp();
    }
};

TEST_F(JoinedGuiTest, ACommandLineInAJoinedGameIsShown) {
    gui().addMessage("Bruno", "/time set 0");
    // The same input that runs as a command in a hosted game becomes an ordinary chat line with
    // its sender.
    EXPECT_EQ(gui().chatLines.front().displayText, "<Bruno> /time set 0");
}

TEST_F(GuiTest, ChatDrawsTenPiecesAndFadesAfter180Ticks) {
    // Pixel rows of chat piece k (1 = top): GUI y 9k + 18 .. 9k + 26.
    const auto rowInk = [&](int k) { return lit(4, (9 * k + 18) * 2, 100, (9 * k + 26) * 2, 100); };
    const auto draw = [&] {
        useFrame(width, height);
        gui().renderChat(false, *client->getFont());
    };
    // Twelve messages against a limit of ten pieces. The newest is on top, so row 11 would hold
    // the second oldest.
    for (int i = 0; i < 12; ++i) {
        gui().addMessage("", "Line " + std::to_string(i));
    }
    draw();
    EXPECT_GT(rowInk(1), 20);
    EXPECT_GT(rowInk(10), 20);
    EXPECT_EQ(rowInk(11), 0) << "the two oldest are not drawn";

    // A wrapped message counts each piece against the limit.
    gui().clearMessages();
    // Narrow enough to break the long message. The short one is newer and takes row 1, so ink in
    // row 3 is the second piece of the wrapped text.
    gui().chatWidth = 60;
    gui().addMessage("", "one two three four five six seven eight nine ten");
    gui().addMessage("", "Short");
    draw();
    EXPECT_GT(rowInk(3), 20);

    gui().clearMessages();
    // Back to the full GUI width, since the narrow value would stay in force.
    gui().chatWidth = 427;
    gui().addMessage("", "Fading");
    for (int i = 0; i < 180; ++i) {
        gui().tick();
    }
    draw();
    // The reference is taken at tick 180, the last before the fade. The row is dimmer at 192 and
    // empty at 200.
    const int opaque = rowInk(1);
    EXPECT_GT(opaque, 20);
    for (int i = 0; i < 12; ++i) {
        gui().tick();
    }
    draw();
    EXPECT_LT(rowInk(1), opaque);
    for (int i = 0; i < 8; ++i) {
        gui().tick();
    }
    draw();
    EXPECT_EQ(rowInk(1), 0);

    gui().tick();
    // A fresh message is far from fading, so only chatHidden can explain the empty row.
    gui().addMessage("", "Hidden");
    gui().chatHidden = true;
    draw();
    EXPECT_EQ(rowInk(1), 0);
}

// An open screen (the pause screen, an inventory) keeps the chat lines off
// its controls; without one they show.
TEST_F(GuiTest, ChatLinesShowOnlyWhileNoScreenIsOpen) {
    gui().addMessage("", "Line over the world");
    // Goes through the full render, because that is where an open screen is taken into account,
    // and reads the band of chat piece 1.
    const auto chatInk = [&] {
        useFrame(width, height);
        gui().render(0.0f);
        return lit(4, 54, 200, 70);
    };
    EXPECT_GT(chatInk(), 20);
    client->setScreen(std::make_shared<Screen>());
    EXPECT_EQ(chatInk(), 0);
    // The line comes back once the screen is closed, so it was only left undrawn and not removed.
    client->setScreen(nullptr);
    EXPECT_GT(chatInk(), 20);
}

// A message's colour code holds for every wrapped piece, not only the first.
TEST_F(GuiTest, AWrappedChatLineKeepsItsColourOnEveryPiece) {
    const auto redOnRow = [&](const std::vector<uint8_t>& pixels, int k) {
        int n = 0;
        for (int y = (9 * k + 18) * 2; y < (9 * k + 26) * 2; ++y) {
            for (int x = 4; x < 200; ++x) {
                const auto c = at(pixels, x, y);
                // White text is also high in red, so green and blue must be low for a pixel to
                // count.
                n += c[0] > 150 && c[1] < 110 && c[2] < 110 ? 1 : 0;
            }
        }
        return n;
    };
    gui().chatWidth = 60;
    // The two bytes are the UTF-8 form of the section sign, followed by the colour code c. The
    // literal is split because a hex escape takes all hex digits after it and would swallow that
    // c.
    gui().addMessage("", "\xC2\xA7" "cone two three four five six");
    useFrame(width, height);
    gui().renderChat(false, *client->getFont());
    const std::vector<uint8_t> pixels = frame();
    for (int k = 1; k <= 3; ++k) {
        EXPECT_GT(redOnRow(pixels, k), 20) << "piece " << k;
    }

    // The next message starts plain again.
    gui().clearMessages();
    gui().addMessage("", "plain white text");
    useFrame(width, height);
    gui().renderChat(false, *client->getFont());
    EXPECT_EQ(redOnRow(frame(), 1), 0);
    // Ink in the row shows that the missing red comes from white text and not from an empty frame.
    EXPECT_GT(lit(4, 54, 100, 70), 20);
}

TEST_F(GuiTest, HeartsWithAbsorptionArmourAndPoison) {
    // renderHearts is called here without a full render, so the row positions have to be laid out
    // first.
    gui()._layoutStatusRows();
    // 4 points of absorption are two hearts, on top of the ten for health. Ten fit in a row, so
    // hearts 10 and 11 go to the second.
    player->setAttribute(SharedAttributes::absorption, 4.0f);
    player->armour = 7;
    player->addEffect(ActiveMobEffect(MobEffect::kWither, 400));
    player->addEffect(ActiveMobEffect(MobEffect::kPoison, 400));
    const std::vector<Blit> blits = record([&] { gui().renderHearts(); });

    // 12 hearts in two rows, corner layout: y 2 and 12, armour on y 22.
    const std::vector<Blit> hearts = onRow(blits, 0);
    std::vector<Blit> backgrounds;
    std::copy_if(hearts.begin(), hearts.end(), std::back_inserter(backgrounds),
                 [](const Blit& b) { return b.u == 16; });
    // Each heart has one background quad with u 16, so counting these counts the hearts.
    ASSERT_EQ(backgrounds.size(), 12u);
    EXPECT_EQ(std::count_if(backgrounds.begin(), backgrounds.end(), [](const Blit& b) { return b.y == 12; }),
              2);
    // The two highest hearts (10 and 11, on the second row) are absorption,
    // in the poison look (52 + 144).
    for (const Blit& b : hearts) {
        if (b.u == 52 + 144) {
            EXPECT_EQ(b.y, 12);
        }
    }
    EXPECT_EQ(std::count_if(hearts.begin(), hearts.end(), [](const Blit& b) { return b.u == 52 + 144; }), 2);
    // Wither and poison are both active, and poison decides the look: its hearts start from 52,
    // where the wither look starts from 88.
    EXPECT_EQ(std::count_if(hearts.begin(), hearts.end(), [](const Blit& b) { return b.u == 52 + 36; }), 10);

    const std::vector<Blit> armour = onRow(blits, 9);
    ASSERT_EQ(armour.size(), 10u);
    // 7 points of armour are three full icons (u 34) and one half (u 25), which leaves six empty
    // ones (u 16).
    EXPECT_EQ(std::count_if(armour.begin(), armour.end(), [](const Blit& b) { return b.u == 34; }), 3);
    EXPECT_EQ(std::count_if(armour.begin(), armour.end(), [](const Blit& b) { return b.u == 25; }), 1);
    EXPECT_EQ(std::count_if(armour.begin(), armour.end(), [](const Blit& b) { return b.u == 16; }), 6);
    for (const Blit& b : armour) {
        EXPECT_EQ(b.y, 22);
    }
}

TEST_F(GuiTest, HealthFromAHostDrawsABoundedNumberOfHearts) {
    gui()._layoutStatusRows();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float maxHealth;
        float absorption;
    };
    // Two points make a heart, so 2.0e9 would ask for a billion of them. Infinity, NaN and
    // negative values are included because they too have to be turned into a count.
    for (const Case& c : {Case{2.0e9f, 0.0f}, Case{std::numeric_limits<float>::max(), 0.0f}, Case{inf, inf},
                          Case{nan, nan}, Case{20.0f, 3.0e9f}, Case{-40.0f, -40.0f}}) {
        player->getAttribute(SharedAttributes::health).setMaxValue(c.maxHealth);
        player->setAttribute(SharedAttributes::absorption, c.absorption);
        const std::vector<Blit> blits = record([&] { gui().renderHearts(); });
        // An upper limit of 3072 quads only; drawing no hearts at all also passes.
        EXPECT_LE(blits.size(), 3u * 1024u) << c.maxHealth << " " << c.absorption;
    }
}

TEST_F(GuiTest, LowHealthHeartsAndHungryFoodJitter) {
    gui()._layoutStatusRows();
    player->setAttribute(SharedAttributes::health, 4.0f);
    player->addEffect(ActiveMobEffect(MobEffect::kWither, 400));
    bool moved = false;
    for (int frame = 0; frame < 8; ++frame) {
        // The shake depends on the tick, so it is set by hand. Eight different ticks give the
        // hearts several chances to move up by one, from y 2 to y 1.
        gui().tickCount = frame;
        for (const Blit& b : onRow(record([&] { gui().renderHearts(); }), 0)) {
            EXPECT_TRUE(b.y == 2 || b.y == 1) << b.y;
            moved = moved || b.y == 1;
            // 16 is the background, 88 + 36 a full heart and 88 + 45 a half one.
            EXPECT_TRUE(b.u == 16 || b.u == 88 + 36 || b.u == 88 + 45) << "wither look: " << b.u;
        }
    }
    EXPECT_TRUE(moved);

    player->setAttribute(Player::hungerAttribute, 7.0f);
    player->setAttribute(Player::saturationAttribute, 0.0f);
    const auto foodRows = [&](int tick) {
        gui().tickCount = tick;
        std::vector<int> ys;
        for (const Blit& b : onRow(record([&] { gui().renderHunger(); }), 27)) {
            ys.push_back(b.y);
        }
        return ys;
    };
    // With 7 points of food the period is 3 x 7 + 1 = 22, so tick 23 must leave the row still.
    for (int y : foodRows(23)) {
        EXPECT_EQ(y, 2) << "only on multiples of 3 x food + 1";
    }
    bool shook = false;
    // Ticks 0, 22, 44 and so on up to 110 are all multiples of the period. One shaken icon among
    // them is enough.
    for (int n = 0; n < 6; ++n) {
        for (int y : foodRows(22 * n)) {
            EXPECT_TRUE(y == 2 || y == 1);
            shook = shook || y == 1;
        }
    }
    EXPECT_TRUE(shook);
    const std::vector<Blit> food = onRow(record([&] { gui().renderHunger(); }), 27);
    // 7 points are three full pieces (u 52) and one half (u 61).
    EXPECT_EQ(std::count_if(food.begin(), food.end(), [](const Blit& b) { return b.u == 52; }), 3);
    EXPECT_EQ(std::count_if(food.begin(), food.end(), [](const Blit& b) { return b.u == 61; }), 1);
    // The first icon is the rightmost: the row is filled from the right edge inwards, with a
    // margin of 2 and an icon width of 8.
    EXPECT_EQ(food.front().x, 427 - 2 - 8);
}

TEST_F(GuiTest, BubblesAndTheExperienceBar) {
    gui()._layoutStatusRows();
    player->underWater = true;
    struct Case {
        int air, full, bursting;
    };
    // A full supply of 300 gives ten bubbles, 30 units each. 150 is exactly five; one unit more
    // starts a sixth, drawn bursting. At 1 only a bursting one is left, and at 0 none.
    for (const Case& c : std::vector<Case>{{300, 10, 0}, {1, 0, 1}, {0, 0, 0}, {150, 5, 0}, {151, 5, 1}}) {
        player->airSupply = c.air;
        const std::vector<Blit> bubbles = record([&] { gui().renderBubbles(); });
        EXPECT_EQ(std::count_if(bubbles.begin(), bubbles.end(), [](const Blit& b) { return b.u == 16; }),
                  c.full)
            << c.air;
        EXPECT_EQ(std::count_if(bubbles.begin(), bubbles.end(), [](const Blit& b) { return b.u == 25; }),
                  c.bursting)
            << c.air;
        for (const Blit& b : bubbles) {
            EXPECT_EQ(b.y, 12);
        }
    }
    player->underWater = false;
    // The air is still 151 here, so being out of the water is enough to hide the bubbles.
    EXPECT_TRUE(record([&] { gui().renderBubbles(); }).empty());

    player->setAttribute(Player::experienceAttribute, 0.5f);
    const std::vector<Blit> bar = record([&] { gui().renderExperienceBar(); });
    ASSERT_EQ(bar.size(), 2u);
    // Half of the 182 unit bar is 91. The empty strip is drawn only to the right of that, and the
    // filled strip, on the next texture row, covers the left half.
    EXPECT_EQ(bar[0], (Blit{123 + 91, 240 - 29, 91, 5, 91, 64}));
    EXPECT_EQ(bar[1], (Blit{123, 240 - 29, 91, 5, 0, 69}));
}

TEST_F(GuiTest, SleepDarkensOverAHundredTicksAndClearsInTen) {
    // Sets the sleep timer directly and draws the overlay over white, so the returned red value
    // falls as the overlay gets denser.
    const auto centre = [&](int timer) {
        player->sleep = timer;
        useFrame(width, height);
        clear(1.0f, 1.0f, 1.0f, 1.0f);
        gui().renderSleepOverlay(427, 240);
        return at(frame(), 400, 200)[0];
    };
    EXPECT_EQ(centre(0), 255);
    EXPECT_LT(centre(100), centre(50));
    // At tick 100 the overlay has alpha 220 and a red of 16: 16 + 239 x 35 / 255 is 48.
    EXPECT_NEAR(centre(100), 16 + (255 - 16) * (255 - 220) / 255, 2);
    EXPECT_EQ(centre(110), 255);
}

TEST_F(GuiTest, ThePortalOverlayFollowsTheLocalPlayersPortalTime) {
    player->oPortalTime = 0.25f;
    player->portalTime = 0.75f;
    // Halfway between the old and the new value: 0.25 + 0.5 x 0.5 = 0.5.
    EXPECT_FLOAT_EQ(gui()._portalTime(*player, 0.5f), 0.5f);
    player->oPortalTime = player->portalTime = 0.0f;
    EXPECT_FLOAT_EQ(gui()._portalTime(*player, 0.5f), 0.0f);
}

TEST_F(GuiTest, TheApproachMovesUpSlowerThanDown) {
    // A step up adds 0.02 and a step down takes off 0.04. Either stops at the target instead of
    // passing it: 0.99 goes to 1 and 0.03 to 0.
    EXPECT_FLOAT_EQ(Gui::_approach(0.0f, 1.0f), 0.02f);
    EXPECT_FLOAT_EQ(Gui::_approach(0.99f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Gui::_approach(1.0f, 0.0f), 0.96f);
    EXPECT_FLOAT_EQ(Gui::_approach(0.03f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Gui::_approach(0.5f, 0.5f), 0.5f);
}

} // namespace
