/*
 * Exercises a host's handling of logins, connections, respawns and saved players without any
 * socket: packets go straight into the handler, and its answers are read back from a recording
 * sender. The fixture opens a flat level with its spawn at (8, 4, 8), and serve() builds a handler
 * whose clock is nowMs, so time passes when a test moves it. AnnouncingPeer supplies the player
 * limit and how long each connection has been silent. A GUID names a connection and the client id
 * is what a login claims; many tests use one number for both. The later tests close and reopen the
 * world to see which record a returning player gets.
 */
#include "network/ServerNetworkHandler.h"

#include "game/Kubrin.h"
#include "nbt/CompoundTag.h"
#include "nbt/FloatTag.h"
#include "nbt/ListTag.h"
#include "network/IRakNetInstance.h"
#include "network/ServerPlayer.h"
#include "support/HostLevelTest.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/item/Minecart.h"
#include "world/item/Item.h"
#include "world/level/ChangeDimensionRequest.h"
#include "world/level/LevelSettings.h"
#include "world/level/storage/SavedPlayerRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A peer wrapper that keeps the names it announced, with a player limit and
// how long ago each connection was heard from (0 unless set).
class AnnouncingPeer : public IRakNetInstance {
public:
    // Keeps each call in order, including the empty name that is announced when the game stops
    // being advertised.
    void announceServer(const std::string& name) override { announced.push_back(name); }
    int32_t getMaxPlayers() override { return maxPlayers; }
    // A GUID with no entry counts as heard from just now. A test makes a player silent by storing
    // kSilentMs or more under its GUID.
    int64_t getMsSinceHeard(const RakNet::RakNetGUID& guid) override {
        const auto it = silence.find(guid.g);
        return it != silence.end() ? it->second : 0;
    }
    std::vector<std::string> announced;
    // Left at 0, the limit keeps nobody out: most tests log players in without setting it.
    int32_t maxPlayers = 0;
    std::map<uint64_t, int64_t> silence;
};

// The defaults make a login that is admitted: an 8192-byte skin and 28 for both protocol numbers.
// The UUID is made from the id, so two logins with different ids clash by UUID only when a test
// copies one over.
LoginPacket login(const std::string& name, uint64_t id, size_t skinBytes = 8192, int32_t protocol = 28,
                  int32_t protocol2 = 28) {
    LoginPacket packet(name, id, UUID(id, id), false, std::string(skinBytes, '\x7f'));
    packet.protocol = protocol;
    packet.protocol2 = protocol2;
    return packet;
}

class ServerNetworkHandlerTest : public HostLevelTest {
protected:
    void SetUp() override {
        HostLevelTest::SetUp();
        game = std::make_unique<Kubrin>(static_cast<int>(arguments.size()), arguments.data());
        LevelSettings settings;
        settings.generator = GeneratorType::Flat;
        settings.spawnPos = TilePos(8, 4, 8);
        open(settings);
    }
    // The handler goes first because it refers to the game, the level, the peer and the sender.
    // The game goes last, after the base class has taken the level down.
    void TearDown() override {
        handler.reset();
        HostLevelTest::TearDown();
        game.reset();
    }

    // A localPlayer marks that player as the host's own, whose name and UUID no remote login can
    // take. Without one, all players are remote.
    ServerNetworkHandler& serve(Player* localPlayer = nullptr) {
        handler =
            std::make_unique<ServerNetworkHandler>(*game, *level, nullptr, peer, sender, *game, localPlayer);
        // Set before any connection is registered, so that login deadlines are measured on nowMs
        // from the start.
        handler->clock = [this] { return nowMs; };
        // Needed by nearly every test: a handler that is not advertising leaves a login
        // unanswered.
        handler->allowIncomingConnections("World");
        return *handler;
    }

    // What the peer received, in order.
    std::vector<const RecordingPacketSender::Sent*> to(uint64_t guid) const {
        std::vector<const RecordingPacketSender::Sent*> out;
        for (const RecordingPacketSender::Sent& sent : sender.sent) {
            if (sent.how == RecordingPacketSender::How::To && sent.peer == RakNet::RakNetGUID(guid)) {
                out.push_back(&sent);
            }
        }
        return out;
    }
    // The first disconnect sent to the connection, or an empty string if there was none, so
    // comparing with "" checks that it was left alone.
    std::string disconnectText(uint64_t guid) const {
        for (const RecordingPacketSender::Sent* sent : to(guid)) {
            if (const auto* packet = sent->as<DisconnectPacket>()) {
                return packet->message;
            }
        }
        return "";
    }
    // The first status, not the latest: after a player has spawned this still gives the 0 of its
    // login. With no status sent it is -1.
    int32_t playStatus(uint64_t guid) const {
        for (const RecordingPacketSender::Sent* sent : to(guid)) {
            if (const auto* packet = sent->as<PlayStatusPacket>()) {
                return packet->status;
            }
        }
        return -1;
    }
    // Chat lines sent to all, each with its first parameter after a space, so the translation key
    // and the player's name are compared as one string.
    std::vector<std::string> linesToAll() const {
        std::vector<std::string> out;
        for (const RecordingPacketSender::Sent* sent : sender.of<TextPacket>()) {
            if (sent->how == RecordingPacketSender::How::All) {
                const auto* text = sent->as<TextPacket>();
                out.push_back(text->message + (text->parameters.empty() ? "" : " " + text->parameters[0]));
            }
        }
        return out;
    }
    void loginAs(const LoginPacket& packet, uint64_t guid) {
        // handle() takes the packet by non-const reference, so it gets a copy and the caller's
        // login can be used again.
        LoginPacket copy = packet;
        handler->handle(RakNet::RakNetGUID(guid), copy);
    }

    std::vector<const char*> arguments{"kubrin", "cores", "1"};
    std::unique_ptr<Kubrin> game;
    AnnouncingPeer peer;
    std::unique_ptr<ServerNetworkHandler> handler;
    int64_t nowMs = 1000;
};

// The order is name, then skin, then protocol. "a-b" with protocol 27 is answered for its name,
// and "Old" with no skin and protocol 27 for its skin. A wrong protocol gives a status and no
// disconnect: 1 for too old, 2 for too new.
TEST_F(ServerNetworkHandlerTest, LoginChecksRunInOrderAndTheFirstFailureAnswers) {
    struct Case {
        const char* what;
        LoginPacket login;
        const char* disconnect; // empty: none
        int32_t status;         // -1: none sent
    };
    // Skins are accepted at exactly 8192 or 16384 bytes; 8193 and 12288 are refused, so this is no
    // range. For "New" one of the two protocol numbers above 28 is enough to be too new.
    const std::vector<Case> cases = {
        {"sixteen letters", login("Abcdefghijklmnop", 1), "", 0},
        {"letters, digits, space, _ ( )", login("a_B (9)", 2), "", 0},
        {"seventeen letters", login("Abcdefghijklmnopq", 3), "disconnectionScreen.invalidName", -1},
        {"empty name", login("", 4), "disconnectionScreen.invalidName", -1},
        {"'-' before wrong protocols", login("a-b", 5, 8192, 27, 27), "disconnectionScreen.invalidName", -1},
        {"a wide skin", login("Wide", 6, 16384), "", 0},
        {"one byte too many", login("Long", 7, 8193), "disconnectionScreen.invalidSkin", -1},
        {"between the sizes", login("Mid", 8, 12288), "disconnectionScreen.invalidSkin", -1},
        {"an old client without its skin", login("Old", 9, 0, 27, 0), "disconnectionScreen.invalidSkin", -1},
        {"a client too new", login("New", 10, 8192, 28, 29), "", 2},
        {"a client too old", login("Older", 11, 8192, 27, 27), "", 1},
    };
    serve();
    for (const Case& c : cases) {
        // The client id doubles as the GUID, so each case has a connection of its own and its
        // answers can be told apart.
        const uint64_t guid = c.login.clientId;
        loginAs(c.login, guid);
        EXPECT_EQ(disconnectText(guid), c.disconnect) << c.what;
        EXPECT_EQ(playStatus(guid), c.status) << c.what;
        EXPECT_EQ(handler->getPlayer(RakNet::RakNetGUID(guid)) != nullptr && c.status == 0, c.status == 0)
            << c.what << ": a player only for an admitted login";
    }
}

TEST_F(ServerNetworkHandlerTest, NoAnswerWhileNotAdvertisedOrToARepeatedLogin) {
    serve();
    handler->disallowIncomingConnections();
    loginAs(login("Tova", 1), 1);
    // Not even a refusal goes out, and no player is made.
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_TRUE(level->players.empty());

    handler->allowIncomingConnections("World");
    loginAs(login("Tova", 1), 1);
    const size_t answered = sender.sent.size();
    ASSERT_EQ(level->players.size(), 1u);
    // The same connection with another name and id: it gets no answer and does not change the
    // player already bound to it.
    loginAs(login("Other", 2), 1);
    EXPECT_EQ(sender.sent.size(), answered) << "the connection is bound already";
    EXPECT_EQ(level->players.size(), 1u);
}

TEST_F(ServerNetworkHandlerTest, AnAcceptedLoginGetsTheWorldThenItsDataInOrder) {
    serve();
    // Half-strength rain reaches the joiner as the level event checked below, with 32767 as its
    // data: half of 65535, rounded down.
    level->getLevelData().rainLevel = 0.5f;
    loginAs(login("Tova", 1), 1);
    // Forgets the answers to Tova's login, so what is left was caused by Bob's.
    sender.sent.clear();
    loginAs(login("Bob", 2), 2);

    std::vector<int32_t> kinds;
    for (const RecordingPacketSender::Sent* sent : to(2)) {
        kinds.push_back(sent->packet->getId());
    }
    // The whole sequence is compared, so an extra, missing or swapped packet fails. The login's
    // status and StartGamePacket come before any world data, and the list entry for Tova comes
    // before the packet that adds her.
    const std::vector<int32_t> expected = {PlayStatusPacket::kId,          StartGamePacket::kId,
                                           SetSpawnPositionPacket::kId,    SetTimePacket::kId,
                                           SetDifficultyPacket::kId,       LevelEventPacket::kId,
                                           AdventureSettingsPacket::kId,   PlayerListPacket::kId,
                                           UpdateAttributesPacket::kId,    ContainerSetContentPacket::kId,
                                           ContainerSetContentPacket::kId, AddPlayerPacket::kId,
                                           ContainerSetContentPacket::kId};
    EXPECT_EQ(kinds, expected);

    const std::vector<const RecordingPacketSender::Sent*> bob = to(2);
    // Checked before indexing, because EXPECT_EQ above lets the test go on with a shorter list.
    ASSERT_EQ(bob.size(), expected.size());
    const auto* start = bob[1]->as<StartGamePacket>();
    auto* player = dynamic_cast<ServerPlayer*>(handler->getPlayer(RakNet::RakNetGUID(2)));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(start->id, player->uniqueId);
    EXPECT_EQ(start->generator, static_cast<int32_t>(GeneratorType::Flat));
    EXPECT_EQ(bob[2]->as<SetSpawnPositionPacket>()->pos, TilePos(8, 4, 8)) << "no respawn point: the level's";
    EXPECT_EQ(bob[5]->as<LevelEventPacket>()->eventId, 3001);
    EXPECT_EQ(bob[5]->as<LevelEventPacket>()->data, 32767);
    EXPECT_EQ(bob[7]->as<PlayerListPacket>()->entries.size(), 1u) << "Tova only: Bob is listed after";
    EXPECT_NE(bob[8]->as<UpdateAttributesPacket>(), nullptr);
    EXPECT_EQ(bob[9]->as<ContainerSetContentPacket>()->containerId, 0);
    EXPECT_EQ(bob[10]->as<ContainerSetContentPacket>()->containerId, 120);
    EXPECT_EQ(bob[11]->as<AddPlayerPacket>()->name, "Tova");
    EXPECT_EQ(bob[12]->as<ContainerSetContentPacket>()->containerId, 121);
    EXPECT_EQ(player->rendererId, 27);
    EXPECT_EQ(player->skin.size(), 8192u);
    EXPECT_EQ(player->clientId, 2);
    EXPECT_EQ(player->viewRadius, ServerPlayer::kViewRadius);
}

TEST_F(ServerNetworkHandlerTest, AJoinedPlayerHearsTheOthersAndEveryoneTheJoinedLine) {
    serve();
    loginAs(login("Tova", 1), 1);
    auto* tova = dynamic_cast<ServerPlayer*>(handler->getPlayer(RakNet::RakNetGUID(1)));
    ASSERT_NE(tova, nullptr);
    EXPECT_TRUE(linesToAll().empty()) << "not before its surroundings are ready";
    // The flag falls once the surroundings are ready, which takes level ticks as well as pumping.
    // The joined line is held back until then.
    pumpUntil([&] {
        level->tick();
        return !tova->waitingToStart;
    });
    const std::vector<std::string> lines = linesToAll();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "\u00a7e%multiplayer.player.joined Tova");
    // This is the status of the login; the spawn status comes later and is looked for at the end
    // of the list.
    EXPECT_EQ(playStatus(1), 0);
    // Spawned, then placed where it stands and looks.
    const std::vector<const RecordingPacketSender::Sent*> tovaGot = to(1);
    // The last two packets are read from the back, since how many were sent before them is not
    // fixed.
    ASSERT_GE(tovaGot.size(), 2u);
    const auto* spawned = tovaGot[tovaGot.size() - 2]->as<PlayStatusPacket>();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->status, PlayStatusPacket::PlayerSpawn);
    ASSERT_NE(tovaGot.back()->as<MovePlayerPacket>(), nullptr);
    EXPECT_EQ(tovaGot.back()->as<MovePlayerPacket>()->mode, MovePlayerPacket::Reset);
}

TEST_F(ServerNetworkHandlerTest, ASecondLoginOfARemotePlayerReplacesItAndTheHostsOwnIsRefused) {
    // The host's own player has to be in the level before the handler is made with it.
    auto host = TestPlayer::make(*level, "Host", 99, true);
    Player& local = level->addPlayer(std::move(host));
    serve(&local);

    LoginPacket again = login("Host", 3);
    // Name and UUID are both the host's. The refusal goes to the new connection, and the local
    // player stays.
    again.uuid = local.clientUUID;
    loginAs(again, 3);
    EXPECT_EQ(disconnectText(3), "disconnectionScreen.loggedinOtherLocation");
    EXPECT_EQ(level->players.size(), 1u);
    EXPECT_FALSE(local.removed);

    loginAs(login("Tova", 1), 1);
    Player* first = handler->getPlayer(RakNet::RakNetGUID(1));
    ASSERT_NE(first, nullptr);
    // A place away from the spawn, so that the new player can be seen to start from the old one's
    // data.
    first->setPos(Vec3(20.5f, 70.0f, 20.5f));
    sender.sent.clear();
    // One millisecond short of the limit still counts as heard from; at exactly kSilentMs, further
    // down, the old player is replaced.
    peer.silence[1] = ServerNetworkHandler::kSilentMs - 1;
    loginAs(login("Tova", 1), 5);
    EXPECT_EQ(disconnectText(5), "disconnectionScreen.loggedinOtherLocation")
        << "the name and UUID of a player still heard from are refused";
    EXPECT_EQ(disconnectText(1), "");
    EXPECT_FALSE(first->removed);
    EXPECT_EQ(handler->getPlayer(RakNet::RakNetGUID(5)), nullptr);

    sender.sent.clear();
    peer.silence[1] = ServerNetworkHandler::kSilentMs;
    loginAs(login("Tova", 1), 2);
    EXPECT_EQ(disconnectText(1), "disconnectionScreen.loggedinOtherLocation") << "to the old connection";
    EXPECT_TRUE(first->removed);
    EXPECT_EQ(linesToAll(), std::vector<std::string>{"\u00a7e%multiplayer.player.left Tova"});
    Player* second = handler->getPlayer(RakNet::RakNetGUID(2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(playStatus(2), 0);
    // For this to hold the old player must be saved before the new one is loaded, all within the
    // one login.
    EXPECT_FLOAT_EQ(second->getPos().x, 20.5f) << "the old player's saved data, keyed by the client id";
}

// A name and a UUID are each one connected player's: a login naming it, or
// carrying its UUID, is refused whatever else it carries (every joiner's
// player list shows the UUIDs), unless that player's connection has gone
// silent, which the new login then replaces.
TEST_F(ServerNetworkHandlerTest, ALoginNamingAConnectedPlayerOrItsUuidIsRefusedUnlessItWentSilent) {
    struct Case {
        const char* what;
        bool sameName;
        bool sameUuid;
        int64_t silentMs;
        bool admitted;
    };
    // A clash in name or in UUID is enough by itself, and the silence alone then decides. The last
    // case has no clash, so it is admitted beside a player who was heard from just now.
    const std::vector<Case> cases = {
        {"the same UUID, heard from", true, true, ServerNetworkHandler::kSilentMs - 1, false},
        {"another UUID, heard from", true, false, ServerNetworkHandler::kSilentMs - 1, false},
        {"another UUID, heard from just now", true, false, 0, false},
        {"its UUID under another name, heard from", false, true, ServerNetworkHandler::kSilentMs - 1, false},
        {"its UUID under another name, heard from just now", false, true, 0, false},
        {"the same UUID, gone silent", true, true, ServerNetworkHandler::kSilentMs, true},
        {"another UUID, gone silent", true, false, ServerNetworkHandler::kSilentMs, true},
        {"its UUID under another name, gone silent", false, true, ServerNetworkHandler::kSilentMs, true},
        {"another name and UUID, heard from", false, false, 0, true},
    };
    serve();
    // Two connections per case, starting with 10 and 11, and the names carry the number. Players
    // left over from earlier cases therefore never clash with later ones.
    uint64_t guid = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t first = guid++;
        const uint64_t second = guid++;
        const std::string name = "Tova" + std::to_string(first);
        loginAs(login(name, first), first);
        Player* tova = handler->getPlayer(RakNet::RakNetGUID(first));
        ASSERT_NE(tova, nullptr);
        peer.silence[first] = c.silentMs;
        LoginPacket again = login(c.sameName ? name : "Eve" + std::to_string(second), second);
        if (c.sameUuid) {
            again.uuid = tova->clientUUID;
        }
        sender.sent.clear();
        loginAs(again, second);
        // Being admitted is not the same as replacing: with neither name nor UUID shared, both
        // players stay.
        const bool replaced = c.admitted && (c.sameName || c.sameUuid);
        EXPECT_EQ(handler->getPlayer(RakNet::RakNetGUID(second)) != nullptr, c.admitted);
        EXPECT_EQ(tova->removed, replaced);
        // True just for the login without a clash, where nobody is disconnected and the rest of
        // the checks do not apply.
        if (c.admitted != replaced) {
            EXPECT_EQ(disconnectText(second), "");
            continue;
        }
        // The same text goes to whichever connection loses: the old one if it is replaced, the new
        // one if it is refused.
        EXPECT_EQ(disconnectText(c.admitted ? first : second), "disconnectionScreen.loggedinOtherLocation");
        EXPECT_EQ(linesToAll().empty(), !c.admitted) << "a refused login leaves nobody, announces nobody";
    }
}

// The player list keeps one entry a UUID: a refused login under a live
// UUID changes nothing of it, and when a login has taken a silent player's
// UUID over, the old player's leaving removes neither the new one's entry
// nor, on any client, the new player.
TEST_F(ServerNetworkHandlerTest, APlayerLeavingRemovesOnlyItsOwnListEntry) {
    serve();
    loginAs(login("Tova", 1), 1);
    loginAs(login("Sam", 3), 3);
    Player* tova = handler->getPlayer(RakNet::RakNetGUID(1));
    ASSERT_NE(tova, nullptr);
    // Copied, because the tick below takes the removed player out of the level and tova must not
    // be read after it.
    const UUID taken = tova->clientUUID;
    LoginPacket eve = login("Eve", 2);
    eve.uuid = taken;
    loginAs(eve, 2);
    EXPECT_EQ(handler->getPlayer(RakNet::RakNetGUID(2)), nullptr);
    // The refused login carried this UUID, so an entry written too early would show Eve's name
    // here.
    ASSERT_EQ(level->playerList.count(taken), 1u);
    EXPECT_EQ(level->playerList[taken].name, "Tova");

    // The same login goes through now that Tova's connection is silent.
    peer.silence[1] = ServerNetworkHandler::kSilentMs;
    loginAs(eve, 2);
    Player* newcomer = handler->getPlayer(RakNet::RakNetGUID(2));
    ASSERT_NE(newcomer, nullptr);
    sender.sent.clear();
    // A removed player stays in the level until a tick takes it out, and its leaving is broadcast
    // then. Had that been keyed by UUID alone, it would strike the new player.
    level->tick();
    EXPECT_EQ(std::count_if(level->players.begin(), level->players.end(),
                            [&](const auto& p) { return p->clientUUID == taken; }),
              1)
        << "Tova is gone";
    ASSERT_EQ(level->playerList.count(taken), 1u);
    EXPECT_EQ(level->playerList[taken].name, "Eve");
    // The entry must carry the newcomer's entity id as well as her name, not a mix of the two
    // players.
    EXPECT_EQ(level->playerList[taken].id, newcomer->uniqueId);
    for (const auto* sent : sender.of<PlayerListPacket>()) {
        EXPECT_NE(sent->as<PlayerListPacket>()->kind, PlayerListPacket::Remove);
    }
    for (const auto* sent : sender.of<RemovePlayerPacket>()) {
        EXPECT_NE(sent->as<RemovePlayerPacket>()->uuid, taken) << "a client would remove Eve by it";
    }
    EXPECT_FALSE(sender.of<RemoveEntityPacket>().empty()) << "Tova's entity goes by its id";

    // Eve leaving takes her entry with her.
    handler->onDisconnect(RakNet::RakNetGUID(2), "disconnectionScreen.disconnected");
    level->tick();
    // The opposite check: with no one else holding the UUID, leaving does clear the entry.
    EXPECT_EQ(level->playerList.count(taken), 0u);
}

// Times are counted from when a connection opened. With D as the deadline, 7 and 8 open at 0 and 9
// opens at 100. The first frame runs at D - 1 and drops nobody, the second at D and drops 7, the
// third at D + 100 and drops 9, which is then exactly D old.
TEST_F(ServerNetworkHandlerTest, AConnectionThatDoesNotLogInInTimeIsDropped) {
    serve();
    handler->onNewClient(RakNet::RakNetGUID(7));
    handler->onNewClient(RakNet::RakNetGUID(8));
    nowMs += 100;
    handler->onNewClient(RakNet::RakNetGUID(9));
    loginAs(login("Tova", 8), 8);
    nowMs += ServerNetworkHandler::kLoginDeadlineMs - 101;
    handler->onFrame();
    EXPECT_EQ(disconnectText(7), "") << "still within its time";

    nowMs += 1;
    handler->onFrame();
    EXPECT_EQ(disconnectText(7), "disconnectionScreen.disconnected");
    EXPECT_EQ(disconnectText(8), "") << "logged in";
    EXPECT_EQ(disconnectText(9), "") << "came later";
    nowMs += 100;
    handler->onFrame();
    EXPECT_EQ(disconnectText(9), "disconnectionScreen.disconnected");
    EXPECT_NE(handler->getPlayer(RakNet::RakNetGUID(8)), nullptr);

    // A refused login does not stop the clock.
    handler->onNewClient(RakNet::RakNetGUID(10));
    loginAs(login("a-b", 10), 10);
    // Clears the refusal of the bad name, so the disconnect found next is the one sent for the
    // deadline.
    sender.sent.clear();
    nowMs += ServerNetworkHandler::kLoginDeadlineMs;
    handler->onFrame();
    EXPECT_EQ(disconnectText(10), "disconnectionScreen.disconnected");
}

TEST_F(ServerNetworkHandlerTest, WaitingConnectionsMakeRoomAndOnlyPlayersHeardFromFillTheGame) {
    serve();
    const auto waiting = static_cast<uint64_t>(IRakNetInstance::kPendingConnections / 2);
    // The loop includes its end, so it opens one connection more than half of kPendingConnections,
    // and that one pushes out the oldest. Moving the clock by 1 each time leaves no doubt about
    // which is oldest.
    for (uint64_t guid = 100; guid <= 100 + waiting; ++guid) {
        handler->onNewClient(RakNet::RakNetGUID(guid));
        nowMs += 1;
    }
    EXPECT_EQ(disconnectText(100), "disconnectionScreen.disconnected") << "the one waiting longest";
    EXPECT_EQ(disconnectText(101), "");

    // The connections opened above are still waiting, yet both players get in, so waiting
    // connections do not use up player slots.
    peer.maxPlayers = 2;
    loginAs(login("Tova", 1), 1);
    loginAs(login("Bea", 2), 2);
    loginAs(login("Cai", 3), 3);
    EXPECT_EQ(disconnectText(3), "disconnectionScreen.serverFull");
    EXPECT_EQ(handler->getPlayer(RakNet::RakNetGUID(3)), nullptr);
    // With Bea silent, Tova is the one player who counts against the limit of 2, and Dov fits.
    peer.silence[2] = ServerNetworkHandler::kSilentMs;
    loginAs(login("Dov", 4), 4);
    EXPECT_EQ(playStatus(4), 0) << "a silent player does not count";
}

TEST_F(ServerNetworkHandlerTest, ALeavingPeerIsAnnouncedAndTheGameAdvertisedAgain) {
    serve();
    loginAs(login("Tova", 1), 1);
    // Drops the announcements made by serve() and the login, so the count of 3 below is the new
    // client, the leaving of 5 and the leaving of 1.
    peer.announced.clear();
    handler->onNewClient(RakNet::RakNetGUID(5));
    EXPECT_EQ(peer.announced, std::vector<std::string>{"World"});
    handler->onDisconnect(RakNet::RakNetGUID(5), "disconnectionScreen.disconnected");
    EXPECT_TRUE(linesToAll().empty()) << "no player was bound to it";
    handler->onDisconnect(RakNet::RakNetGUID(1), "disconnectionScreen.disconnected");
    EXPECT_EQ(linesToAll(), std::vector<std::string>{"\u00a7e%multiplayer.player.left Tova"});
    // The player can still be found after its connection has gone; it is marked as removed and no
    // tick has run yet.
    EXPECT_TRUE(handler->getPlayer(RakNet::RakNetGUID(1))->removed);
    EXPECT_EQ(peer.announced.size(), 3u);
    handler->disallowIncomingConnections();
    EXPECT_EQ(peer.announced.back(), "");
}

// A dead player respawns in the dimension the host chose at its death (the
// overworld), whatever its client asks for: a death in the overworld stays
// there, one in the nether goes home; a living player goes nowhere.
TEST_F(ServerNetworkHandlerTest, ARespawnGoesToTheDimensionTheHostChose) {
    serve();
    loginAs(login("Tova", 1), 1);
    Player* player = handler->getPlayer(RakNet::RakNetGUID(1));
    ASSERT_NE(player, nullptr);
    pumpUntil([&] { return readyAround(*player, 8); });
    // The packet names this player in every case. The from argument chooses the connection it
    // comes in on, so a foreign connection can ask on the player's behalf.
    auto ask = [&](int32_t dimension, uint64_t from = 1) {
        PlayerActionPacket packet(player->uniqueId, PlayerActionPacket::DimensionChange, TilePos(), 0,
                                  dimension);
        handler->handle(RakNet::RakNetGUID(from), packet);
    };
    auto die = [&] {
        // Cleared so that the hit is not ignored; 1000 is far more than the player's health.
        player->invulnerableTime = 0;
        ASSERT_TRUE(player->hurt(EntityDamageSource(EntityDamageSource::kCauseOutOfWorld), 1000));
        ASSERT_FALSE(player->isAlive());
    };
    struct Case {
        const char* what;
        int32_t dimension;
        bool dead;
        int32_t asked;
        int32_t respawnsIn;
    };
    // In respawnsIn, -1 means the request changes nothing. The dead player in the overworld asks
    // for the nether and is not moved, and the ones in the nether end up in 0 whether they ask for
    // 1, 7 or 0.
    const std::vector<Case> cases = {
        {"alive in the overworld, asking for the nether", 0, false, 1, -1},
        {"dead in the overworld, asking for the nether", 0, true, 1, -1},
        {"alive in the nether, asking for the overworld", 1, false, 0, -1},
        {"dead in the nether, asking for the nether", 1, true, 1, 0},
        {"dead in the nether, asking for no dimension", 1, true, 7, 0},
        {"dead in the nether, asking for the overworld", 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases follow one another with the same player, so it is first taken to the dimension the
        // case needs. After a respawn in the overworld, the next nether case sends it through the
        // portal again.
        if (player->getDimensionId() != c.dimension) {
            player->heal(20);
            ASSERT_TRUE(level->requestPlayerChangeDimension(
                *player, std::make_unique<ChangeDimensionRequest>(
                             ChangeDimensionRequest::throughPortal(player->getDimensionId(), c.dimension))));
            pumpUntil([&] {
                level->tick();
                return level->changeDimensionRequests.empty();
            });
            ASSERT_EQ(player->getDimensionId(), c.dimension);
        }
        if (c.dead) {
            die();
        }
        // Connection 2 has no player, so its request must leave this one alone, dead or alive.
        ask(c.asked, 2);
        EXPECT_EQ(player->dimensionChangeState, Player::kNoChange) << "not its player";
        ask(c.asked);
        if (c.respawnsIn < 0) {
            EXPECT_EQ(player->dimensionChangeState, Player::kNoChange);
            EXPECT_EQ(player->getDimensionId(), c.dimension);
        } else {
            EXPECT_NE(player->dimensionChangeState, Player::kNoChange);
            // The dimension id is already the new one while the change is still under way; the
            // ticks below finish it.
            EXPECT_EQ(player->getDimensionId(), c.respawnsIn);
            // It respawns there once its client is ready.
            player->respawnReady = true;
            pumpUntil([&] {
                level->tick();
                return level->changeDimensionRequests.empty();
            });
            EXPECT_TRUE(player->isAlive());
            EXPECT_EQ(player->getDimensionId(), c.respawnsIn);
        }
        // A player that died in the overworld was not moved and is still dead, so it is revived
        // for the next case.
        if (!player->isAlive()) {
            player->respawn();
        }
    }
}

} // namespace

// A joiner whose record holds a position outside the world starts at the
// spawn (a region around 1e12 would load chunks without end); the rest of
// the record is read, and the host is told which record it was.
TEST_F(ServerNetworkHandlerTest, AJoinerSavedOutsideTheWorldStartsAtTheSpawnAndIsTold) {
    CompoundTag saved;
    auto pos = std::make_unique<ListTag>();
    // Only x is out of the world; y and z are ordinary, so one bad coordinate is enough to reject
    // the position.
    for (const float v : {1e12f, 70.0f, -3.0f}) {
        pos->add(std::make_unique<FloatTag>(v));
    }
    saved.put("Pos", std::move(pos));
    saved.putInt("EnchantmentSeed", 55);
    // Stored under "2", the key for the client id 2 that Bob logs in with.
    storage->savePlayerTag("2", &saved);
    (void)level->takeLoadNotices();
    serve();
    loginAs(login("Bob", 2), 2);
    auto* player = dynamic_cast<ServerPlayer*>(handler->getPlayer(RakNet::RakNetGUID(2)));
    ASSERT_NE(player, nullptr);
    // The spawn block is at 8, so its middle is 8.5, and a distance under one block is accepted.
    EXPECT_LT(std::abs(player->getPos().x - 8.5f), 1.0f);
    EXPECT_LT(std::abs(player->getPos().z - 8.5f), 1.0f);
    // The seed comes from the same record, which shows that the record was read and not thrown
    // away with its position.
    EXPECT_EQ(player->enchantmentSeed, 55);
    const std::vector<std::string> notices = level->takeLoadNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("\"player_2\" (Bob)"), std::string::npos) << notices[0];
}

namespace {

// Starts past the first kLinkCount slots and adds up stack sizes, not stacks. Empty slots add
// nothing.
int32_t diamondsOf(Player& player) {
    int32_t count = 0;
    for (int32_t slot = Inventory::kLinkCount; slot < player.inventory.getContainerSize(); ++slot) {
        const ItemInstance* stack = player.inventory.getItem(slot);
        count +=
            stack != nullptr && !stack->isNull() && stack->getId() == Item::diamond->id ? stack->count : 0;
    }
    return count;
}

// Sets the UUID apart from the client id, which login() would tie together.
LoginPacket loginWith(const std::string& name, uint64_t id, const UUID& uuid) {
    LoginPacket packet = login(name, id);
    packet.uuid = uuid;
    return packet;
}

} // namespace

// One key saves and finds a joined player, whatever its client id: below
// 2^63, at it and above, up to the largest; the host's periodic save and a
// leave both use it, and a reopened world gives every player back its items
// and its place.
TEST_F(ServerNetworkHandlerTest, AJoinedPlayerIsFoundAgainUnderOneKeyForEveryClientId) {
    Item::initItems();
    struct Case {
        uint64_t id;
        const char* key;
        const char* earlierKey;
    };
    // The key is the id as an unsigned decimal and the earlier key the same 64 bits read as
    // signed. They agree below 2^63. From there on they part: 0x8000000000000001 is
    // 9223372036854775809 unsigned and, less 2^64, -9223372036854775807 signed.
    const std::vector<Case> cases = {
        {1, "1", "1"},
        {0x7000000000000001ull, "8070450532247928833", "8070450532247928833"},
        {0x7FFFFFFFFFFFFFFFull, "9223372036854775807", "9223372036854775807"},
        {0x8000000000000000ull, "9223372036854775808", "-9223372036854775808"},
        {0x8000000000000001ull, "9223372036854775809", "-9223372036854775807"},
        {0xFFFFFFFFFFFFFFFFull, "18446744073709551615", "-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavedPlayerRecords::keyOf(c.id), c.key);
        EXPECT_EQ(SavedPlayerRecords::earlierKeyOf(c.id), c.earlierKey);
    }
    // The world is filled twice, once saved player by player as each leaves and once by a single
    // save with all of them still connected.
    for (bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "saved as it left" : "saved by the host's save");
        open(LevelSettings());
        // Clears the records of the round before, which would otherwise satisfy the checks without
        // anything being saved.
        world.players.clear();
        serve();
        for (size_t i = 0; i < cases.size(); ++i) {
            loginAs(login("P" + std::to_string(i), cases[i].id), 10 + i);
            Player* player = handler->getPlayer(RakNet::RakNetGUID(10 + i));
            ASSERT_NE(player, nullptr);
            // Each player gets its own number of diamonds and its own x, so a record given to the
            // wrong player is noticed: the third has 3 diamonds and stands at 22.5.
            ItemInstance diamonds(*Item::diamond, static_cast<int32_t>(i + 1), 0);
            ASSERT_TRUE(player->inventory.add(diamonds));
            player->setPos(Vec3(20.5f + static_cast<float>(i), 9.62f, -3.5f));
            if (leave) {
                handler->onDisconnect(RakNet::RakNetGUID(10 + i), "disconnectionScreen.disconnected");
            }
        }
        if (!leave) {
            (void)level->saveGameData();
        }
        for (const Case& c : cases) {
            EXPECT_TRUE(world.players.contains(c.key)) << c.key;
        }
        // The handler refers to the level, so it has to go before open() replaces that level.
        handler.reset();
        open(LevelSettings());
        serve();
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].key);
            // New connections, 30 and up, with the names and ids of the first visit: the match is
            // made by what the login carries.
            loginAs(login("P" + std::to_string(i), cases[i].id), 30 + i);
            Player* player = handler->getPlayer(RakNet::RakNetGUID(30 + i));
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(diamondsOf(*player), static_cast<int32_t>(i + 1));
            EXPECT_NEAR(player->getPos().x, 20.5f + static_cast<float>(i), 0.01f);
            EXPECT_NEAR(player->getPos().z, -3.5f, 0.01f);
        }
        handler.reset();
    }
}

// A record an earlier build saved (under the signed id, with no owner) is
// found, moved to the key of today and taken by its id's login.
TEST_F(ServerNetworkHandlerTest, AnEarlierBuildsRecordIsFoundAndMovedToTheKeyOfToday) {
    Item::initItems();
    const uint64_t id = 0x8000000000000001ull;
    {
        // Saved by hand, so the record carries no owner. The block ends this player before the
        // login makes the real one.
        TestPlayer made(*level, "Old", 9);
        ItemInstance diamonds(*Item::diamond, 3, 0);
        ASSERT_TRUE(made.inventory.add(diamonds));
        made.setPos(Vec3(40.5f, 9.62f, 2.5f));
        CompoundTag saved;
        ASSERT_TRUE(made.save(saved));
        // The signed form of the id above, as the earlier key table has it.
        storage->savePlayerTag("-9223372036854775807", &saved);
    }
    serve();
    loginAs(login("Old", id), 9);
    Player* player = handler->getPlayer(RakNet::RakNetGUID(9));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(diamondsOf(*player), 3);
    EXPECT_NEAR(player->getPos().x, 40.5f, 0.01f);
    // Both keys are judged by whether their record is empty, so a moved record has to leave
    // nothing behind under the old key.
    EXPECT_FALSE(world.players["9223372036854775809"].empty()) << "moved to the key of today";
    EXPECT_TRUE(world.players["-9223372036854775807"].empty()) << "and gone from the old one";
    // Leaving saves the player again, and this save adds the owner that the old record lacked.
    handler->onDisconnect(RakNet::RakNetGUID(9), "disconnectionScreen.disconnected");
    std::unique_ptr<CompoundTag> stamped = storage->loadPlayerData("9223372036854775809");
    ASSERT_NE(stamped, nullptr);
    EXPECT_EQ(SavedPlayerRecords::ownerOf(*stamped, UUID(id, id), "Old"), SavedPlayerRecords::Owner::Same)
        << "stamped with its owner once saved again";
}

// A record belongs to the UUID and the name it was saved for: a login with
// its client id and another UUID, or another name, is a fresh player at the
// spawn, saved beside it; the owner finds its own again, and so does the
// other.
TEST_F(ServerNetworkHandlerTest, ASavedPlayerIsItsOwnersWhateverClientIdALoginCarries) {
    Item::initItems();
    const UUID tovas(1, 2);
    const UUID mallorys(3, 4);
    serve();
    // All logins in this test carry client id 77, so the id alone cannot tell the players apart.
    loginAs(loginWith("Tova", 77, tovas), 1);
    Player* tova = handler->getPlayer(RakNet::RakNetGUID(1));
    ASSERT_NE(tova, nullptr);
    ItemInstance diamonds(*Item::diamond, 10, 0);
    ASSERT_TRUE(tova->inventory.add(diamonds));
    tova->setPos(Vec3(60.5f, 9.62f, 60.5f));
    handler->onDisconnect(RakNet::RakNetGUID(1), "disconnectionScreen.disconnected");

    struct Other {
        const char* name;
        UUID uuid;
    };
    // Both differ, then just the name, then just the UUID: each must be enough to be treated as
    // someone else.
    const std::vector<Other> others = {{"Mallory", mallorys}, {"Mallory", tovas}, {"Tova", mallorys}};
    for (size_t i = 0; i < others.size(); ++i) {
        SCOPED_TRACE(others[i].name);
        loginAs(loginWith(others[i].name, 77, others[i].uuid), 2 + i);
        Player* other = handler->getPlayer(RakNet::RakNetGUID(2 + i));
        ASSERT_NE(other, nullptr);
        // Each of them leaves with one diamond, so finding 0 at the next login also shows that
        // these three do not share a record with each other.
        EXPECT_EQ(diamondsOf(*other), 0);
        EXPECT_LT(std::abs(other->getPos().x - 8.5f), 1.0f) << "at the spawn";
        ItemInstance one(*Item::diamond, 1, 0);
        ASSERT_TRUE(other->inventory.add(one));
        handler->onDisconnect(RakNet::RakNetGUID(2 + i), "disconnectionScreen.disconnected");
    }
    loginAs(loginWith("Tova", 77, tovas), 8);
    tova = handler->getPlayer(RakNet::RakNetGUID(8));
    ASSERT_NE(tova, nullptr);
    EXPECT_EQ(diamondsOf(*tova), 10) << "the record stayed its owner's";
    EXPECT_NEAR(tova->getPos().x, 60.5f, 0.01f);

    // Its own, while the owner plays: a second player with the same id.
    loginAs(loginWith("Mallory", 77, mallorys), 9);
    Player* mallory = handler->getPlayer(RakNet::RakNetGUID(9));
    ASSERT_NE(mallory, nullptr);
    EXPECT_EQ(diamondsOf(*mallory), 1);
    // Two connected players with one client id need separate keys, or the later save would
    // overwrite the earlier one.
    EXPECT_NE(mallory->savedAs, tova->savedAs);
}

// A player that leaves sitting in a minecart leaves the cart: the host keeps
// no rider that is gone, and the player's record keeps the ride, which it
// takes again when it joins with the cart at hand (the window test shows
// that).
TEST_F(ServerNetworkHandlerTest, APlayerLeavingWhileRidingLeavesTheCartAndKeepsTheRideInItsRecord) {
    serve();
    loginAs(login("Tova", 1), 1);
    loginAs(login("Uma", 2), 2);
    auto* tova = dynamic_cast<ServerPlayer*>(handler->getPlayer(RakNet::RakNetGUID(1)));
    auto* uma = dynamic_cast<ServerPlayer*>(handler->getPlayer(RakNet::RakNetGUID(2)));
    ASSERT_NE(tova, nullptr);
    ASSERT_NE(uma, nullptr);
    // Both players have to be through their start before one of them can ride and the other can
    // hold the chunk.
    pumpUntil([&] {
        level->tick();
        return !tova->waitingToStart && !uma->waitingToStart;
    });
    const Vec3 at = tova->getPos();
    std::unique_ptr<Entity> made = Minecart::createMinecart(*tova->region, at.x, at.y - 1.0f, at.z);
    // Ownership passes to the level on the next line, so a plain pointer is kept for the ride.
    Entity* cart = made.get();
    ASSERT_TRUE(level->addEntity(std::move(made)));
    ASSERT_TRUE(tova->startRiding(*cart));
    // The cart's id and the record's key are taken while both objects are known to exist; after
    // the disconnect and the tick, tova must not be used.
    const EntityUniqueID cartId = cart->getOrCreateUniqueID();
    const std::string record = tova->savedAs;
    handler->onDisconnect(RakNet::RakNetGUID(1), "disconnectionScreen.disconnected");
    level->tick();
    // Uma keeps the cart's chunk loaded.
    cart = level->getEntity(cartId, false);
    ASSERT_NE(cart, nullptr);
    EXPECT_TRUE(cart->riders.empty());

    const std::unique_ptr<CompoundTag> saved = storage->loadPlayerData(record);
    ASSERT_NE(saved, nullptr);
    // The ride has to be written before the player is taken off the cart, or the record would have
    // no cart to name.
    EXPECT_EQ(saved->getInt64("RideID"), cartId);
}
