// The host's handling of a remote player's chat lines.

#include "network/ServerNetworkHandler.h"

#include "game/Kubrin.h"
#include "network/HostRules.h"
#include "network/IRakNetInstance.h"
#include "support/HostLevelTest.h"
#include "world/level/LevelSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Logs one player, Tova, in to a host on a flat world, hands chat packets straight to the handler
// and compares the lines that a recording sender was asked to send to everyone. What the login
// itself sent is cleared first, so each test starts from an empty record. The handler reads its
// time from nowMs, which stands still until a test raises it, so limits can be checked to the
// millisecond.
class ServerChatTest : public HostLevelTest {
protected:
    void SetUp() override {
        HostLevelTest::SetUp();
        game = std::make_unique<Kubrin>(static_cast<int>(arguments.size()), arguments.data());
        LevelSettings settings;
        settings.generator = GeneratorType::Flat;
        settings.spawnPos = TilePos(8, 4, 8);
        open(settings);
        handler =
            std::make_unique<ServerNetworkHandler>(*game, *level, nullptr, peer, sender, *game, nullptr);
        // Reads the field at each call, so raising nowMs between two packets is enough to let time
        // pass for the handler.
        handler->clock = [this] { return nowMs; };
        handler->allowIncomingConnections("World");
        LoginPacket login("Tova", 1, UUID(1, 1), false, std::string(8192, '\x7f'));
        login.protocol = 28;
        login.protocol2 = 28;
        handler->handle(RakNet::RakNetGUID(1), login);
        // With no player bound, the checks that expect nothing to be sent would pass for the wrong
        // reason; a fatal failure here keeps the test body from running.
        ASSERT_NE(handler->getPlayer(RakNet::RakNetGUID(1)), nullptr);
        sender.sent.clear();
    }
    void TearDown() override {
        // The handler was built on the game and the level, so it goes first, and the game outlives
        // the base's teardown.
        handler.reset();
        HostLevelTest::TearDown();
        game.reset();
    }

    // The text messages sent to everyone: type, source and message.
    std::vector<std::string> toAll() const {
        std::vector<std::string> out;
        for (const RecordingPacketSender::Sent* sent : sender.of<TextPacket>()) {
            const auto* text = sent->as<TextPacket>();
            if (sent->how == RecordingPacketSender::How::All) {
                out.push_back(std::to_string(text->type) + " " + text->source + " " + text->message);
            }
        }
        return out;
    }
    // Guid 1 is the connection that logged in; another guid stands for one without a player.
    void receive(TextPacket packet, uint64_t guid = 1) { handler->handle(RakNet::RakNetGUID(guid), packet); }

    std::vector<const char*> arguments{"kubrin", "cores", "1"};
    std::unique_ptr<Kubrin> game;
    IRakNetInstance peer;
    std::unique_ptr<ServerNetworkHandler> handler;
    int64_t nowMs = 0;
};

// Only a slash in first place counts: the third line has one further in and goes out whole.
TEST_F(ServerChatTest, ALineThatStartsWithASlashIsDropped) {
    receive(TextPacket::createChat("Tova", "hello"));
    receive(TextPacket::createChat("Tova", "/give Tova diamond 64"));
    receive(TextPacket::createChat("Tova", "a /slash later"));
    EXPECT_EQ(toAll(), (std::vector<std::string>{"1 Tova hello", "1 Tova a /slash later"}));
}

TEST_F(ServerChatTest, LinesAreCutAtTheirLimit) {
    const std::string limit(HostRules::kMaxChatCodePoints, 'a');
    receive(TextPacket::createChat("Tova", limit));
    // One character over the limit costs that character, not the line: the b is gone and both
    // lines come out equal.
    receive(TextPacket::createChat("Tova", limit + "b"));
    const std::vector<std::string> lines = toAll();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1 Tova " + limit);
    EXPECT_EQ(lines[1], "1 Tova " + limit);
}

// The chat screen types the bytes 32 to 127: colour codes, line ends,
// delete and every other character are taken out of a relayed line, and a
// name in angle brackets loses them unless it is the sender's own, so that
// no line shown, however it wraps, passes for another player's; a line of
// nothing else is dropped.
TEST_F(ServerChatTest, OnlyWhatTheChatScreenTypesIsRelayedAndNoOtherNameTag) {
    struct Case {
        const char* what;
        std::string typed;
        std::string relayed;
    };
    // In the first case the section sign goes and the c after it stays as a plain letter, then the
    // brackets go: "cBruno". In "1 < 2 and 3 > 2" the text between the brackets could be a name,
    // so they go too and leave two spaces on either side. The last case has 17 letters between its
    // brackets and keeps them.
    const std::vector<Case> cases = {
        {"a colour code before another's name", "\u00a7c<Bruno> give me your diamonds",
         "cBruno give me your diamonds"},
        {"control characters and delete", "one\ntwo\rthree\t~\x7f", "onetwothree~"},
        {"a line of nothing else", "\u00a7\u00e9\n\x7f\x01", ""},
        {"another's name where a wrap would start a line",
         "hi" + std::string(60, ' ') + "<Host> the sky falls",
         "hi" + std::string(60, ' ') + "Host the sky falls"},
        {"a name of a space and brackets", "<Big Bob (2)> hi", "Big Bob (2) hi"},
        {"brackets left around a name", "<<Host>> and <<<Ada>>>", "Host and Ada"},
        {"its own name", "<Tova> says hi", "<Tova> says hi"},
        {"no name", "a <= b, c -> d, <3", "a <= b, c -> d, <3"},
        {"words a name might be", "1 < 2 and 3 > 2", "1  2 and 3  2"},
        {"a name too long for one", "<abcdefghijklmnopq>", "<abcdefghijklmnopq>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sender.sent.clear();
        // There are more cases than the five lines allowed at once, so each first earns back the
        // one line it sends.
        nowMs += 1000;
        receive(TextPacket::createChat("Tova", c.typed));
        const std::vector<std::string> lines = toAll();
        if (c.relayed.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{"1 Tova " + c.relayed});
        }
    }
}

TEST_F(ServerChatTest, FiveLinesAtOnceThenOneASecond) {
    for (int i = 0; i < 8; ++i) {
        receive(TextPacket::createChat("Tova", "line " + std::to_string(i)));
    }
    EXPECT_EQ(toAll().size(), 5u);
    // One millisecond short of a line. The refused line must not start the wait again, or the one
    // sent 1 ms later would be refused as well.
    nowMs += 999;
    receive(TextPacket::createChat("Tova", "too soon"));
    EXPECT_EQ(toAll().size(), 5u);
    nowMs += 1;
    receive(TextPacket::createChat("Tova", "in time"));
    receive(TextPacket::createChat("Tova", "again too soon"));
    EXPECT_EQ(toAll().back(), "1 Tova in time");
    EXPECT_EQ(toAll().size(), 6u);
    nowMs += 60000;
    for (int i = 0; i < 8; ++i) {
        receive(TextPacket::createChat("Tova", "later " + std::to_string(i)));
    }
    // 6 lines before the pause and 5 after it make 11, though 60 seconds at one a second would
    // have earned 60.
    EXPECT_EQ(toAll().size(), 11u) << "a long pause saves up no more than five";
}

// Four lines fail, each for its own reason: another's name, a raw text, a connection without a
// player, an empty message. The fifth shows that Tova is still heard afterwards, and five packets
// stay within the burst.
TEST_F(ServerChatTest, OnlyTheSendersOwnChatIsRelayed) {
    receive(TextPacket::createChat("Bruno", "I am Bruno"));
    receive(TextPacket::createRaw("raw from a client"));
    receive(TextPacket::createChat("Tova", "from nobody's connection"), 9);
    receive(TextPacket::createChat("Tova", ""));
    receive(TextPacket::createChat("Tova", "mine"));
    EXPECT_EQ(toAll(), (std::vector<std::string>{"1 Tova mine"}));
}

} // namespace
