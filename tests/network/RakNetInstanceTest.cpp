/*
 * Connects RakNet peers over loopback and checks which messages a RakNetInstance passes to its
 * callback, on a host and on a client. HostAndClients sets up the peers, the two send helpers put
 * messages on a connection, and pumpUntil() runs the peers until a condition holds, while each
 * callback records its events as text such as "status 3". A dropped message leaves no event to
 * wait for, so the tests send another one after it that is let through: once that arrives, the
 * absence of the first can be checked.
 */
#include "network/RakNetInstance.h"

#include "RakNet/BitStream.h"
#include "RakNet/LoopbackPolicy.h"
#include "RakNet/MessageIdentifiers.h"
#include "RakNet/RakPeerInterface.h"
#include "network/MultiplayerService.h"
#include "network/packet/BatchPacket.h"
#include "network/packet/PacketCatalogue.h"
#include "support/NetworkPeers.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/TilePackets.h"
#include "world/level/net/StatusPackets.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using RakNet::RakNetGUID;

namespace {

// Goes through the instance's own send(), with the priority and reliability the packet itself
// carries.
void sendPacket(NetworkPeer& from, const Packet& packet, const RakNetGUID& to) {
    RakNet::BitStream stream;
    PacketCatalogue::write(packet, stream);
    from.instance.send(stream, packet.priority, packet.reliability, RakNet::AddressOrGUID(to), false, 0);
}

// Goes straight to the RakNet peer, for bytes that no Packet would write, such as a lone message
// id. Reliable and ordered on channel 0, so several of these arrive in the order they were sent.
void sendBytes(NetworkPeer& from, const std::vector<unsigned char>& bytes, const RakNetGUID& to) {
    from.instance.getPeer()->Send(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<uint32_t>(bytes.size()), RakNet::MEDIUM_PRIORITY,
                                  RakNet::RELIABLE_ORDERED, 0, RakNet::AddressOrGUID(to), false);
}

class RakNetInstanceTest : public testing::Test {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no peer is started unless
    // the loopback policy is on.
    void SetUp() override { ASSERT_TRUE(RakNet::LoopbackPolicy::isLoopbackOnly()); }
};

} // namespace

TEST_F(RakNetInstanceTest, FivePlayersHaveRoomBesideThoseNotLoggedInAndTheNextHearsTheServerIsFull) {
    HostAndClients game;
    // Connections are not players: the peer has room for five players and for those still logging
    // in, and all of it is filled before the extra client comes.
    const auto room = static_cast<size_t>(5 + IRakNetInstance::kPendingConnections);
    ASSERT_TRUE(game.start(5, room));
    EXPECT_TRUE(game.host.instance.isServer());
    EXPECT_EQ(game.host.instance.getMaxPlayers(), 5) << "the handler holds the players to it";
    EXPECT_FALSE(game.clients[0]->instance.isServer());
    EXPECT_EQ(game.clients[0]->instance.getServerId(), game.host.guid());
    EXPECT_EQ(game.host.instance.getPeer()->NumberOfConnections(), room);
    EXPECT_LT(game.host.instance.getMsSinceHeard(game.clients[0]->guid()), 3000);
    // A GUID that belongs to no connection counts as silent for the longest time there is, not as
    // just heard.
    EXPECT_EQ(game.host.instance.getMsSinceHeard(RakNetGUID(12345)), INT64_MAX);

    ASSERT_TRUE(game.addClient());
    NetworkPeer& last = *game.clients.back();
    ASSERT_TRUE(pumpUntil(game.all(), [&] { return !last.callback.events.empty(); }));
    EXPECT_EQ(last.callback.whats(), std::vector<std::string>{"disconnect disconnectionScreen.serverFull"});
    // The host's callback never learns of the client that was turned away; the count stays at
    // those who got in.
    EXPECT_EQ(game.host.callback.count("new client"), room);
}

TEST_F(RakNetInstanceTest, AHostDropsAPeerWhoseBatchInflatesPastAChunksSize) {
    HostAndClients game;
    ASSERT_TRUE(game.start(5, 1));
    NetworkPeer& client = *game.clients[0];
    // With everything allowed in, a missing message can only be due to the batch's size.
    game.host.callback.allowIncoming = true;
    auto batchOf = [](size_t bytes) {
        BatchPacket batch;
        // One letter repeated compresses to very little, so it is the inflated size that meets the
        // bound, not the size sent.
        batch.add(FullChunkDataPacket(ChunkPos(1, 2), std::string(bytes, 'a')));
        batch.compress();
        return batch;
    };
    // The 64 bytes spared leave room for what the chunk packet and the batch add around the data.
    sendPacket(client, batchOf(RakNetInstance::kMaxPeerBatchBytes - 64), game.host.guid());
    sendPacket(client, PlayStatusPacket(2), game.host.guid());
    ASSERT_TRUE(pumpUntil(game.all(), [&] { return game.host.callback.count("status 2") == 1; }));
    EXPECT_EQ(game.host.callback.count("disconnect disconnectionScreen.disconnected"), 0u)
        << "a batch within the bound";

    // The data alone is one byte over the bound here, whatever is added around it.
    sendPacket(client, batchOf(RakNetInstance::kMaxPeerBatchBytes + 1), game.host.guid());
    sendPacket(client, PlayStatusPacket(3), game.host.guid());
    // Both ends have to report it: the host drops the connection and the client is told.
    ASSERT_TRUE(pumpUntil(game.all(), [&] {
        return game.host.callback.count("disconnect disconnectionScreen.disconnected") == 1 &&
               client.callback.count("disconnect disconnectionScreen.disconnected") == 1;
    }));
    EXPECT_EQ(game.host.callback.count("status 3"), 0u) << "what it sent after is dropped with it";
    EXPECT_EQ(game.host.instance.getPeer()->NumberOfConnections(), 0);
}

TEST_F(RakNetInstanceTest, ClosingEitherSideIsADisconnection) {
    HostAndClients game;
    ASSERT_TRUE(game.start(5, 3));
    NetworkPeer& leaving = *game.clients[0];
    // Read before disconnect(), since an inactive peer no longer has a GUID to compare with.
    const RakNetGUID leavingGuid = leaving.guid();
    leaving.instance.disconnect();
    ASSERT_TRUE(pumpUntil(game.all(), [&] {
        return game.host.callback.count("disconnect disconnectionScreen.disconnected") == 1;
    }));
    EXPECT_EQ(game.host.callback.events.back().source, leavingGuid);

    game.host.instance.disconnect();
    ASSERT_TRUE(pumpUntil(game.all(), [&] {
        return game.clients[1]->callback.count("disconnect disconnectionScreen.disconnected") == 1 &&
               game.clients[2]->callback.count("disconnect disconnectionScreen.disconnected") == 1;
    }));
    // The server id outlives the connection, so the client can still tell whom it lost.
    EXPECT_EQ(game.clients[1]->callback.events.back().source, game.clients[1]->instance.getServerId());
    EXPECT_FALSE(game.host.instance.isServer());
    EXPECT_FALSE(game.host.instance.isMyLocalGuid(game.host.guid()))
        << "an inactive peer has no GUID of its own";
}

TEST_F(RakNetInstanceTest, AConnectionNobodyAnswersIsUnableToConnect) {
    // Port 0 lets the system pick a free port. Once this peer is shut down nobody listens there,
    // which gives an address that will not answer.
    RakNet::RakPeerInterface closed;
    const RakNet::SocketDescriptor socket(0);
    ASSERT_EQ(closed.Startup(1, &socket, 1), RakNet::RAKNET_STARTED);
    // The port has to be read while the peer is still bound.
    const uint16_t port = closed.GetMyBoundAddress().GetPort();
    closed.Shutdown(0);

    NetworkPeer client;
    // True only means that the attempt has begun; its failure comes later, as an event.
    ASSERT_TRUE(client.instance.connect("127.0.0.1", port));
    // A longer wait than the other tests use, as the attempt fails only after its requests have
    // gone unanswered.
    ASSERT_TRUE(pumpUntil(
        {&client}, [&] { return !client.callback.events.empty(); }, std::chrono::seconds(15)));
    EXPECT_EQ(client.callback.whats(), std::vector<std::string>{"unable"});
    EXPECT_FALSE(client.instance.connect("elsewhere.invalid", 19132))
        << "no name is looked up under the policy";
}

TEST_F(RakNetInstanceTest, AClientTakesGameMessagesOnlyOnceAdmitted) {
    HostAndClients game;
    ASSERT_TRUE(game.start(5, 1));
    NetworkPeer& client = *game.clients[0];
    const RakNetGUID to = client.guid();
    // Sent before the client is admitted: of these messages the play status and the disconnects
    // get through, the health ones do not.
    sendPacket(game.host, SetHealthPacket(1), to);
    sendPacket(game.host, PlayStatusPacket(PlayStatusPacket::LoginSuccess), to);
    sendPacket(game.host, DisconnectPacket("bye"), to);
    sendPacket(game.host, SetHealthPacket(2), to);
    sendBytes(game.host, {0x81}, to);                   // a game id no message has
    sendPacket(game.host, DisconnectPacket("end"), to); // everything before it has been taken or dropped
    ASSERT_TRUE(pumpUntil(game.all(), [&] { return client.callback.count("goodbye end") == 1; }));

    // Opens the way for later messages only. Health 1 and 2 were dropped, not held back, so they
    // do not turn up in the list below.
    client.instance.setAcceptGamePackets(true);
    sendPacket(game.host, SetHealthPacket(3), to);
    ASSERT_TRUE(pumpUntil(game.all(), [&] { return client.callback.count("health 3") == 1; }));
    // The goodbye is only reported and does not close the connection: "end" and health 3 still
    // arrive after "bye".
    EXPECT_EQ(client.callback.whats(),
              (std::vector<std::string>{"connect", "status 0", "goodbye bye", "goodbye end", "health 3"}));
    EXPECT_EQ(client.callback.events.back().source, game.host.guid());
    EXPECT_TRUE(client.callback.allowAsked.empty()) << "only a host asks";
}

TEST_F(RakNetInstanceTest, AHostAsksTheCallbackBeforeTakingAGameMessage) {
    HostAndClients game;
    ASSERT_TRUE(game.start(5, 1));
    NetworkPeer& client = *game.clients[0];
    sendPacket(client, SetHealthPacket(5), game.host.guid());
    sendPacket(client, PlayStatusPacket(3), game.host.guid());
    ASSERT_TRUE(pumpUntil(game.all(), [&] { return game.host.callback.count("status 3") == 1; }));
    // Two messages came but the callback was asked once, about the health message; a play status
    // passes without being asked about.
    ASSERT_EQ(game.host.callback.allowAsked.size(), 1u);
    EXPECT_EQ(game.host.callback.allowAsked[0].what, "34");
    EXPECT_EQ(game.host.callback.allowAsked[0].source, client.guid());
    EXPECT_EQ(game.host.callback.count("health 5"), 0u);

    // The callback is asked anew for each message, so changing its answer works at once on an open
    // connection.
    game.host.callback.allowIncoming = true;
    sendPacket(client, SetHealthPacket(6), game.host.guid());
    ASSERT_TRUE(pumpUntil(game.all(), [&] { return game.host.callback.count("health 6") == 1; }));

    // Accepting game packets lets everything in on a host too.
    game.host.callback.allowIncoming = false;
    game.host.instance.setAcceptGamePackets(true);
    sendPacket(client, SetHealthPacket(7), game.host.guid());
    ASSERT_TRUE(pumpUntil(game.all(), [&] { return game.host.callback.count("health 7") == 1; }));
}

// A batch is always taken, and each message inside passes the test it would
// pass on its own.
TEST_F(RakNetInstanceTest, MessagesInsideABatchAreAdmittedAsOnTheirOwn) {
    HostAndClients game;
    ASSERT_TRUE(game.start(5, 1));
    NetworkPeer& client = *game.clients[0];
    // The refused message stands first on purpose: the play status behind it would pass on its
    // own, so its absence shows that the replay stopped.
    BatchPacket toClient;
    toClient.add(SetHealthPacket(1));
    toClient.add(PlayStatusPacket(0)); // after a refusal nothing more of the batch is replayed
    toClient.compress();
    sendPacket(game.host, toClient, client.guid());
    sendPacket(game.host, DisconnectPacket("end"), client.guid());
    ASSERT_TRUE(pumpUntil(game.all(), [&] { return client.callback.count("goodbye end") == 1; }));
    EXPECT_EQ(client.callback.whats(), (std::vector<std::string>{"connect", "goodbye end"}));

    client.instance.setAcceptGamePackets(true);
    // The same batch again, now to an admitted client: both messages come out.
    sendPacket(game.host, toClient, client.guid());
    ASSERT_TRUE(pumpUntil(game.all(), [&] { return client.callback.count("status 0") == 1; }));
    EXPECT_EQ(client.callback.count("health 1"), 1u);

    BatchPacket toHost;
    toHost.add(SetHealthPacket(5));
    toHost.add(PlayStatusPacket(3));
    toHost.compress();
    sendPacket(client, toHost, game.host.guid());
    // Sent outside the batch and with another number than the one inside, so the two cannot be
    // mistaken for each other.
    sendPacket(client, PlayStatusPacket(2), game.host.guid());
    ASSERT_TRUE(pumpUntil(game.all(), [&] { return game.host.callback.count("status 2") == 1; }));
    // One question for the whole batch: the refusal of the health message ends the replay before
    // the play status is reached.
    ASSERT_EQ(game.host.callback.allowAsked.size(), 1u);
    EXPECT_EQ(game.host.callback.allowAsked[0].what, "34");
    EXPECT_EQ(game.host.callback.allowAsked[0].source, client.guid());
    EXPECT_EQ(game.host.callback.count("health 5"), 0u);
    EXPECT_EQ(game.host.callback.count("status 3"), 0u);

    game.host.callback.allowIncoming = true;
    sendPacket(client, toHost, game.host.guid());
    // Waits for the batch's last message, so the health message before it must have been handled
    // by then.
    ASSERT_TRUE(pumpUntil(game.all(), [&] { return game.host.callback.count("status 3") == 1; }));
    EXPECT_EQ(game.host.callback.count("health 5"), 1u);
}

TEST_F(RakNetInstanceTest, ARedirectEndsThePumpCall) {
    HostAndClients game;
    ASSERT_TRUE(game.start(5, 1));
    NetworkPeer& client = *game.clients[0];
    client.instance.setAcceptGamePackets(true);
    sendBytes(game.host, {RakNet::ID_TIMESTAMP}, client.guid()); // nothing to go to: ignored
    // The same id as the lone byte above, but with an address behind it, which is what makes it a
    // redirect.
    RakNet::BitStream redirect;
    redirect.Write(uint8_t{RakNet::ID_TIMESTAMP});
    redirect.Write(RakNet::SystemAddress(0x01020304, 19132));
    game.host.instance.send(redirect, 2, 3, RakNet::AddressOrGUID(client.guid()), false, 0);
    sendPacket(game.host, PlayStatusPacket(3), client.guid());

    // Only the client is pumped, and the condition is looked at between calls, so the check that
    // follows sees the events as they stood when the redirect ended its call.
    ASSERT_TRUE(pollUntil([&] { client.pump(); },
                          [&] { return client.callback.count("redirect 1.2.3.4|19132") == 1; }));
    EXPECT_EQ(client.callback.count("status 3"), 0u) << "the rest waits for the next pump";
    ASSERT_TRUE(pumpUntil({&client}, [&] { return client.callback.count("status 3") == 1; }));
    EXPECT_EQ(client.callback.whats(),
              (std::vector<std::string>{"connect", "redirect 1.2.3.4|19132", "status 3"}));
}

TEST_F(RakNetInstanceTest, WhileDiscoveringOnlyDisconnectionsAreReported) {
    HostAndClients game;
    ASSERT_TRUE(game.start(5, 1));
    // Starting a search for hosts puts the host into discovery, while its peer goes on accepting
    // connections underneath.
    game.host.instance.pingForHosts(game.host.port(), std::vector<std::string>{});
    ASSERT_TRUE(game.addClient());
    NetworkPeer& late = *game.clients.back();
    RakNet::RakPeerInterface& hostPeer = *game.host.instance.getPeer();
    // The empty queue matters: it shows that the host has already taken the late client's arrival
    // from its peer. Without it, the count below could be right merely because the message was
    // still waiting.
    ASSERT_TRUE(pumpUntil(game.all(), [&] {
        return late.callback.count("connect") == 1 && hostPeer.NumberOfConnections() == 2 &&
               hostPeer.GetQueuedMessageCount() == 0;
    }));
    EXPECT_EQ(game.host.callback.count("new client"), 1u) << "the late client is not announced";

    // The host never announced this client, yet its leaving is still reported.
    late.instance.disconnect();
    ASSERT_TRUE(pumpUntil(game.all(), [&] {
        return game.host.callback.count("disconnect disconnectionScreen.disconnected") == 1;
    }));
}
