/*
 * Clicks on hosted-server rows and on an invitation row, and reads rendered pixels to tell which
 * icon or text colour was drawn. A server row reports a join through the callback given to it,
 * which the fixture turns into a text in `joins`, while its manage button opens a screen through
 * the chooser. The invitation row calls its owner screen instead, here a subclass that records the
 * names. Rows are laid out before they are clicked, since their buttons have no place until then.
 */
#include "client/gui/components/QTVServerListItemElement.h"

#include "client/gui/components/ImageButton.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ManageQTVServerScreen.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class RecordingManageScreen : public ManageQTVServerScreen {
public:
    // Records the name in place of the base class's action, so the test can see when a click gets
    // through.
    void inviteAction(const std::string& name) override { invited.push_back(name); }
    std::vector<std::string> invited;
};

class QTVServerListItemElementTest : public WidgetTestEnvironment {
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 64;

    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(kWidth, kHeight);
        setMode(InputMode::Touch);
        putCoordinateSheet("gui/gui.png");
    }

    std::unique_ptr<QTVServerListItemElement> makeRow(bool open, bool manageable) {
        QTVServerInfo info;
        info.name = "Hosted";
        info.open = open;
        info.manageable = manageable;
        info.playerLimit = 8;
        info.playerNames = {"a", "b"};
        auto row = std::make_unique<QTVServerListItemElement>(
            *client, info, [this](const QTVServerInfo& server, bool wifi) {
                // The callback captures the fixture, so a row must not outlive the test. The
                // suffix keeps the network flag that the row passed.
                joins.push_back(server.name + (wifi ? " wifi" : " none"));
            });
        row->width = 200;
        useFrame(kWidth, kHeight);
        row->render(*client, -1, -1);
        return row;
    }

    void click(GuiElement& row, int x, int y) {
        setPointer(static_cast<float>(x), static_cast<float>(y), true);
        row.pointerPressed(*client, x, y);
        setPointer(static_cast<float>(x), static_cast<float>(y), false);
        row.pointerReleased(*client, x, y);
    }

    std::vector<std::string> joins;
};

TEST_F(QTVServerListItemElementTest, OnlyManageableServersShowTheManageButton) {
    auto plain = makeRow(true, false);
    EXPECT_FALSE(plain->getManageButton().visible);
    EXPECT_EQ(plain->getMainButton().width, 200);
    // The same point, x = 190, joins here and opens the manage screen below, because the main
    // button gives up its last 32 units to the manage button.
    click(*plain, 190, 10);
    EXPECT_TRUE(chooser->shown.empty());
    EXPECT_EQ(joins, std::vector<std::string>{"Hosted wifi"});

    auto managed = makeRow(true, true);
    EXPECT_TRUE(managed->getManageButton().visible);
    EXPECT_EQ(managed->getMainButton().width, 168);
    click(*managed, 190, 10);
    EXPECT_EQ(chooser->shown, std::vector<std::string>{"manage server"});
}

TEST_F(QTVServerListItemElementTest, AServerAsksToJoinOnceAndOnlyWhenOpen) {
    auto closed = makeRow(false, false);
    click(*closed, 50, 10);
    EXPECT_TRUE(joins.empty());
    EXPECT_FALSE(closed->getMainButton().pressed);

    images->networkAvailable = false;
    auto open = makeRow(true, false);
    click(*open, 50, 10);
    // The first click leaves the row in its joining state, so this one is ignored. A missing
    // network does not stop the request; it is only passed on as "none".
    click(*open, 50, 10);
    EXPECT_EQ(joins, std::vector<std::string>{"Hosted none"});
    EXPECT_TRUE(open->isJoining());

    // A press that wanders off is let go.
    auto other = makeRow(true, false);
    setPointer(50.0f, 10.0f, true);
    other->pointerPressed(*client, 50, 10);
    setPointer(50.0f, 40.0f, true);
    other->tick(*client);
    EXPECT_FALSE(other->getMainButton().pressed);
    // The release is back on the button, but the tick saw the pointer 30 units away and dropped
    // the press. The one join counted is from the row before.
    other->pointerReleased(*client, 50, 10);
    EXPECT_EQ(joins.size(), 1u);
}

TEST_F(QTVServerListItemElementTest, TheStatusIconShowsWhetherTheServerIsOpen) {
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open);
        auto row = makeRow(open, false);
        const std::vector<uint8_t> pixels = frame();
        EXPECT_EQ(at(pixels, 200 - 50, 11)[0], open ? 200 : 182);
        EXPECT_EQ(at(pixels, 200 - 50, 11)[1], 0);
    }
}

TEST_F(QTVServerListItemElementTest, AnInvitationRowSearchesUntilItIsFilledIn) {
    // Declared before the row that refers to it, so it is still there when the row is destroyed.
    RecordingManageScreen owner;
    QTVInviteListItemElement row("friend", owner, {});
    row.x = 0;
    row.y = 0;
    row.width = 200;
    row.height = 30;
    row.setupPositions();
    EXPECT_EQ(row.getActionButton().x, 200 - 11 - 5);
    EXPECT_EQ(row.getActionButton().y, (30 - 11) / 2);

    const auto textColours = [&] {
        useFrame(kWidth, kHeight);
        row.render(*client, -1, -1);
        const std::vector<uint8_t> pixels = frame();
        std::set<std::array<uint8_t, 4>> colours;
        // The area ends well left of the action button at x = 184, so only the row's body and text
        // add colours.
        for (int y = 5; y < 20; ++y) {
            for (int x = 0; x < 100; ++x) {
                colours.insert(at(pixels, x, y));
            }
        }
        return colours;
    };
    const std::array<uint8_t, 4> body{148, 134, 129, 255};
    std::set<std::array<uint8_t, 4>> searching = textColours();
    EXPECT_TRUE(searching.count({212, 197, 33, 255}));
    searching.erase({212, 197, 33, 255});
    // With the text and body colours removed, any colour left over would be a shadow.
    searching.erase(body);
    EXPECT_TRUE(searching.empty()); // no shadow

    click(row, row.getActionButton().x + 2, row.getActionButton().y + 2);
    EXPECT_TRUE(owner.invited.empty()); // the button is not active yet

    // The row does not enable its button from `state` here, so the test sets all three. The same
    // click that did nothing before now sends the invitation.
    row.state = 1;
    row.getActionButton().active = true;
    row.getActionButton().visible = true;
    const std::set<std::array<uint8_t, 4>> found = textColours();
    EXPECT_TRUE(found.count({255, 255, 255, 255}));
    EXPECT_GT(found.size(), 2u); // the shadow
    EXPECT_FALSE(found.count({212, 197, 33, 255}));
    click(row, row.getActionButton().x + 2, row.getActionButton().y + 2);
    EXPECT_EQ(owner.invited, std::vector<std::string>{"friend"});
}

} // namespace
