/*
 * Feeds pointer, tick and button events to a server-list row and checks what reaches the
 * recorders: the client's started worlds, joins and sounds, and the screens the chooser shows.
 * makeRow builds each row from a saved world, an external server, a LAN entry or a friend game,
 * and renders it once, because a click needs buttons that have been placed. The records build up
 * during a test, so later counts include earlier clicks unless a case clears them. The text
 * helpers are checked through tables of limits.
 */
#include "client/gui/components/LocalServerListItemElement.h"

#include "client/gui/components/ImageButton.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/PlayScreen.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class LocalServerListItemElementTest : public WidgetTestEnvironment {
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 64;

    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(kWidth, kHeight);
        setMode(InputMode::Touch);
    }

    // The row at (0, 0), 200 wide, with its main button.
    template <class... Args>
    std::unique_ptr<LocalServerListItemElement> makeRow(Args&&... args) {
        auto row = std::make_unique<LocalServerListItemElement>(std::forward<Args>(args)...);
        LocalServerListItemElement::createMainButton(*row, *client);
        // The width must be set before the render, which places the buttons from it. The pointer
        // at (-1, -1) lies outside the row, so this render hovers nothing.
        row->width = 200;
        useFrame(kWidth, kHeight);
        row->render(*client, -1, -1); // places the buttons
        return row;
    }

    static WorldSummary world() {
        WorldSummary w;
        w.id = "folder";
        w.name = "Meadow";
        w.gameType = 1;
        w.seed = 1234;
        w.sizeOnDisk = 3 * 1048576;
        return w;
    }
    static ExternalServer server(const std::string& address) {
        ExternalServer s;
        s.id = 4;
        s.name = "Mine";
        s.address = address;
        s.port = 19132;
        return s;
    }

    // A press at (x, y) and a release after `ticks` ticks with the pointer at (rx, ry).
    void click(LocalServerListItemElement& row, int x, int y, int rx, int ry, int ticks = 0) {
        setPointer(static_cast<float>(x), static_cast<float>(y), true);
        row.pointerPressed(*client, x, y);
        // The pointer moves while still down, so a tick sees a drag. With `ticks` at 0 no tick
        // runs between press and release, and the place of the release alone decides whether the
        // click counts.
        setPointer(static_cast<float>(rx), static_cast<float>(ry), true);
        for (int i = 0; i < ticks; ++i) {
            row.tick(*client);
        }
        setPointer(static_cast<float>(rx), static_cast<float>(ry), false);
        row.pointerReleased(*client, rx, ry);
    }
};

// Ages are in seconds, on both sides of each limit: one day (86400), two days, seven days (604800)
// and four weeks (2419200). Counts are cut, not rounded: 604799 / 86400 is 6.99 and gives "6". A
// negative age counts as today, and the last case needs more than 32 bits.
TEST_F(LocalServerListItemElementTest, TheLastPlayedTextFollowsTheWorldsAge) {
    const struct {
        int64_t age;
        const char* key;
        const char* param;
    } cases[] = {
        {-500, "playscreen.lastPlayed.today", nullptr},
        {86399, "playscreen.lastPlayed.today", nullptr},
        {86400, "playscreen.lastPlayed.yesterday", nullptr},
        {172799, "playscreen.lastPlayed.yesterday", nullptr},
        {172800, "playscreen.lastPlayed.daysAgo", "2"},
        {604799, "playscreen.lastPlayed.daysAgo", "6"},
        {604800, "playscreen.lastPlayed.weeksAgo", "1"},
        {2419199, "playscreen.lastPlayed.weeksAgo", "3"},
        {2419200, "playscreen.lastPlayed.longAgo", nullptr},
        {int64_t{1} << 40, "playscreen.lastPlayed.longAgo", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        const LocalServerListItemElement::LastPlayed entry =
            LocalServerListItemElement::lastPlayedEntry(c.age);
        EXPECT_EQ(entry.key, c.key);
        EXPECT_EQ(entry.params,
                  c.param != nullptr ? std::vector<std::string>{c.param} : std::vector<std::string>{});
    }
    LocalServerListItemElement lan{RemoteServerEntry{}};
    EXPECT_EQ(lan.getLastPlayedText(0), "");
}

// The unit sets the precision: two decimals below 1 MB, one from 1 MB, three from 1 GB. So 1048575
// bytes round to 1.00 MB, and one byte more gives 1.0 MB. A float keeps 24 significant bits, so
// 1073741823 becomes 1073741824 and lands in the GB range. Beyond GB there is no larger unit.
TEST_F(LocalServerListItemElementTest, WorldSizesKeepTheirDecimals) {
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {{0, "0.00 MB"},
                 {524288, "0.50 MB"},
                 {1048575, "1.00 MB"},
                 {1048576, "1.0 MB"},
                 {1073741823, "1.000 GB"} /* as a float */,
                 {1073741824, "1.000 GB"},
                 {2147483648, "2.000 GB"},
                 {int64_t{5} << 40, "5120.000 GB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(LocalServerListItemElement::formatWorldSize(c.bytes), c.text);
    }
}

TEST_F(LocalServerListItemElementTest, TheMainButtonStartsTheWorldAndTheSecondEditsIt) {
    auto row = makeRow(*client, world());
    EXPECT_EQ(row->height, 32);
    EXPECT_EQ(row->getSizeText(), "3.0 MB");
    ASSERT_NE(row->getSecondaryButton(), nullptr);
    // The second button takes the last 32 of the row's 200 units, and the main button the 168
    // before it.
    EXPECT_EQ(row->getSecondaryButton()->x, 168);
    EXPECT_EQ(row->getMainButton()->width, 168);

    click(*row, 50, 10, 55, 20);
    ASSERT_EQ(client->started, std::vector<std::string>{"folder Meadow"});
    EXPECT_EQ(client->startedSettings.seed, 1234);
    EXPECT_EQ(client->startedSettings.gameType, 1);
    EXPECT_FALSE(client->startedSettings.hasBeenLoadedInCreative);
    EXPECT_EQ(client->startedSettings.spawnPos.x, INT32_MIN);
    EXPECT_EQ(client->sounds, std::vector<std::string>{"random.click 1.000000 1.000000"});
    EXPECT_FALSE(row->getMainButton()->pressed);

    click(*row, 180, 10, 182, 12);
    EXPECT_EQ(chooser->shown, std::vector<std::string>{"edit world"});
    EXPECT_EQ(client->started.size(), 1u);

    // A press that wanders more than 20 units is let go.
    click(*row, 50, 10, 50 + 21, 10, 1);
    // A single tick drops the press in both clicks; a release at x = 71 or x = 50 is still within
    // the main button's 168 units and would otherwise count.
    click(*row, 50, 10, 50, 10 + 21, 1);
    EXPECT_EQ(client->started.size(), 1u);
    // Released outside the button it was pressed on: nothing.
    click(*row, 50, 10, 180, 10);
    // x = 180 is over the second button, but the press began on the main one, so neither of them
    // acts.
    EXPECT_EQ(chooser->shown.size(), 1u);
    EXPECT_EQ(client->started.size(), 1u);
    // Within 20 units it still counts.
    click(*row, 50, 10, 70, 30, 1);
    // The pointer moved 20 along both axes, about 28 in a straight line, so the limit applies to
    // each axis by itself.
    EXPECT_EQ(client->started.size(), 2u);
}

TEST_F(LocalServerListItemElementTest, WithAGamePadOkUsesTheHighlightedButton) {
    auto row = makeRow(*client, world());
    row->handleButtonPress(*client, buttonId("button.menu_ok"));
    EXPECT_TRUE(client->started.empty()); // not in game-pad mode
    setMode(InputMode::GamePad);
    row->highlighted = true;
    row->getSecondaryButton()->highlighted = true;
    row->handleButtonPress(*client, buttonId("button.menu_ok"));
    EXPECT_EQ(chooser->shown, std::vector<std::string>{"edit world"});
    EXPECT_TRUE(client->started.empty());
    // Changing the flag alone does not reach the buttons; onHighlightChanged takes the highlight
    // from the second one. If it stayed, OK on returning to the row would edit the world instead
    // of starting it.
    row->highlighted = false;
    row->onHighlightChanged();
    EXPECT_FALSE(row->getSecondaryButton()->highlighted);
    row->highlighted = true;
    row->handleButtonPress(*client, buttonId("button.menu_ok"));
    EXPECT_EQ(client->started.size(), 1u);
}

TEST_F(LocalServerListItemElementTest, JoinsShowProgressOnlyWhenTheyStart) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<LocalServerListItemElement>()> make;
        bool network, joinAnswer;
        std::vector<std::string> joins;
        std::vector<std::string> shown;
    };
    RemoteServerEntry lan;
    lan.address = RakNet::SystemAddress(0x7F000001u, 19133);
    Social::MPGame game;
    game.hostAddress = "127.0.0.1";
    game.port = 19132;
    game.hostId = "host";
    const Case cases[] = {
        {"LAN", [&] { return makeRow(lan); }, true, true, {"127.0.0.1:19133"}, {"progress 0"}},
        {"LAN not ready",
         [&] { return makeRow(lan); },
         true,
         false,
         {"127.0.0.1:19133"},
         {"disconnection disconnectionScreen.noReason"}},
        {"external",
         [&] { return makeRow(*client, server("localhost"), nullptr); },
         true,
         true,
         {"127.0.0.1:19132"},
         {"progress 0"}},
        {"external dotted",
         [&] { return makeRow(*client, server("127.0.0.9"), nullptr); },
         true,
         true,
         {"127.0.0.9:19132"},
         {"progress 0"}},
        {"external without Wi-Fi",
         [&] { return makeRow(*client, server("localhost"), nullptr); },
         false,
         true,
         {},
         {"disconnection disconnectionScreen.noWIFI"}},
        {"external unresolved",
         [&] { return makeRow(*client, server("nowhere.invalid"), nullptr); },
         true,
         true,
         {},
         {"disconnection disconnectionScreen.noReason"}},
        {"friend game, never confirmed",
         [&] { return makeRow(game); },
         true,
         true,
         {},
         {"disconnection disconnectionScreen.noReason"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        client->joins.clear();
        chooser->shown.clear();
        images->networkAvailable = c.network;
        client->joinAnswer = c.joinAnswer;
        auto row = c.make();
        row->join(*client);
        EXPECT_EQ(client->joins, c.joins);
        EXPECT_EQ(chooser->shown, c.shown);
    }
}

TEST_F(LocalServerListItemElementTest, RemovingAnExternalServerAsksForANewList) {
    // Declared before the row that receives its address, so it is destroyed after it.
    PlayScreen play;
    auto row = makeRow(*client, server("localhost"), &play);
    row->onEditPressed(*client);
    EXPECT_TRUE(play.refreshRequested);
    EXPECT_EQ(client->sounds, std::vector<std::string>{"random.click 1.000000 1.000000"});
    auto lan = makeRow(RemoteServerEntry{});
    EXPECT_EQ(lan->getSecondaryButton(), nullptr);
    lan->onEditPressed(*client); // nothing but the sound
    EXPECT_EQ(client->sounds.size(), 2u);
    EXPECT_TRUE(chooser->shown.empty());
}

TEST_F(LocalServerListItemElementTest, AnExternalServersStatusIconShowsWhetherItAnswered) {
    // Each pixel of this sheet encodes its own position, red for the column and green for the row.
    // The colour read back therefore tells which icon was drawn: the one starting at column 200 or
    // the one at 182.
    putCoordinateSheet("gui/gui.png");
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered);
        ExternalServer s = server("localhost");
        if (answered) {
            s.reportedName = "Reported";
            s.reportedProtocol = LocalServerListItemElement::kProtocol;
        }
        auto row = makeRow(*client, s, nullptr);
        const std::vector<uint8_t> pixels = frame();
        // 9 by 10 at (c - 14, 11) with c = 200 - 32.
        const std::array<uint8_t, 4> corner = at(pixels, 168 - 14, 11);
        EXPECT_EQ(corner[0], answered ? 200 : 182);
        EXPECT_EQ(corner[1], 0);
        EXPECT_EQ(at(pixels, 168 - 14 + 8, 20)[0], (answered ? 200 : 182) + 8);
    }
}

} // namespace
