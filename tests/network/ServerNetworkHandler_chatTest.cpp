// The host's handling of a remote player's chat lines.

#include "network/ServerNetworkHandler.h"

#include "game/Kubrin.h"
#include "network/IRakNetInstance.h"
#include "support/HostLevelTest.h"
#include "world/level/LevelSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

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
        handler->allowIncomingConnections("World");
        LoginPacket login("Tova", 1, UUID(1, 1), false, std::string(8192, '\x7f'));
        login.protocol = 28;
        login.protocol2 = 28;
        handler->handle(RakNet::RakNetGUID(1), login);
        ASSERT_NE(handler->getPlayer(RakNet::RakNetGUID(1)), nullptr);
        sender.sent.clear();
    }
    void TearDown() override {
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
    void receive(TextPacket packet, uint64_t guid = 1) { handler->handle(RakNet::RakNetGUID(guid), packet); }

    std::vector<const char*> arguments{"kubrin", "cores", "1"};
    std::unique_ptr<Kubrin> game;
    IRakNetInstance peer;
    std::unique_ptr<ServerNetworkHandler> handler;
};

TEST_F(ServerChatTest, ARemoteCommandLineGoesOnAsTextNeverAsAChatLineToRun) {
    receive(TextPacket::createChat("Tova", "hello"));
    receive(TextPacket::createChat("Tova", "/give Tova diamond 64"));
    EXPECT_EQ(toAll(), (std::vector<std::string>{"1 Tova hello", "0  <Tova> /give Tova diamond 64"}));
}

TEST_F(ServerChatTest, OnlyTheSendersOwnChatIsRelayed) {
    receive(TextPacket::createChat("Bruno", "I am Bruno"));
    receive(TextPacket::createRaw("raw from a client"));
    receive(TextPacket::createChat("Tova", "from nobody's connection"), 9);
    receive(TextPacket::createChat("Tova", ""));
    receive(TextPacket::createChat("Tova", "mine"));
    EXPECT_EQ(toAll(), (std::vector<std::string>{"1 Tova mine"}));
}

} // namespace
