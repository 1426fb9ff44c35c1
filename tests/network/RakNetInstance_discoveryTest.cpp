/*
 * Runs real peers against each other on the loopback address to check how a host enters and leaves
 * a client's server list, and how a joiner reaches a host through a NAT facilitator or a backup
 * address. The peers make progress when they are pumped, so each test sets up its peers, starts an
 * action and then pumps them together until a condition holds. FakeFacilitator joins in through
 * pumpAll and keeps a record of what it received, which the tests compare afterwards. Ports are
 * read back from the peers once they are bound, and a host's row is recognised by its port.
 */
#include "network/RakNetInstance.h"

#include "RakNet/BitStream.h"
#include "RakNet/MessageIdentifiers.h"
#include "RakNet/RakPeerInterface.h"
#include "network/MultiplayerService.h"
#include "network/packet/PacketCatalogue.h"
#include "support/NetworkPeers.h"
#include "util/Util.h"
#include "world/level/net/StatusPackets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using RakNet::RakNetGUID;

namespace {

// Matches on the port alone, so the first row wins if one host is listed under several addresses.
// Null means not listed, which the pump conditions use as "not yet".
const RemoteServerEntry* findRow(NetworkPeer& client, uint16_t port) {
    for (const RemoteServerEntry& row : client.instance.getServerList()) {
        if (row.address.GetPort() == port) {
            return &row;
        }
    }
    return nullptr;
}

// Stands in for a punch-through facilitator: accepts connections and answers
// each punch-through request with `answer` (for a success, followed by the
// address of `target`).
struct FakeFacilitator {
    RakNet::RakPeerInterface peer;
    // The default is a failure, so a test that expects success has to set both this and target
    // before the request arrives.
    uint8_t answer = RakNet::ID_NAT_TARGET_NOT_CONNECTED;
    RakNet::SystemAddress target;
    // Kept in order of arrival with repeats, so a size of 1 also shows that the joiner asked just
    // once.
    std::vector<RakNetGUID> asked;
    std::vector<RakNetGUID> connected;
    size_t gameMessages = 0;

    FakeFacilitator() {
        // Port 0 lets the system pick a free port; port() reads the one that was bound.
        const RakNet::SocketDescriptor socket(0);
        peer.SetMaximumIncomingConnections(8);
        peer.Startup(8, &socket, 1);
    }
    uint16_t port() const { return peer.GetMyBoundAddress().GetPort(); }
    // Drains the queue until Receive returns null. Each packet belongs to the peer and is handed
    // back once it has been dealt with.
    void pump() {
        while (RakNet::Packet* p = peer.Receive()) {
            // The false means the stream reads the packet's own bytes without copying them, so it
            // must not be used after DeallocatePacket.
            RakNet::BitStream in(p->data, p->length, false);
            uint8_t id = 0;
            in.Read(id);
            if (id == RakNet::ID_NEW_INCOMING_CONNECTION) {
                connected.push_back(p->guid);
            } else if (id == RakNet::ID_NAT_PUNCHTHROUGH_REQUEST) {
                // A request is the id byte followed by the target's GUID as 64 bits.
                uint64_t g = 0;
                in.Read(g);
                asked.push_back(RakNetGUID(g));
                RakNet::BitStream out;
                out.Write(answer);
                if (answer == RakNet::ID_NAT_PUNCHTHROUGH_SUCCEEDED) {
                    out.Write(target);
                }
                // The final false turns broadcasting off: the answer goes to the peer that asked
                // and to no other.
                peer.Send(&out, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0,
                          RakNet::AddressOrGUID(p->guid), false);
            } else if (id > RakNet::ID_USER_PACKET_ENUM) {
                // Ids above ID_USER_PACKET_ENUM are the application's own, so this counts game
                // traffic and leaves out RakNet's connection messages.
                ++gameMessages;
            }
            peer.DeallocatePacket(p);
        }
    }
};

// The counterpart of pumpUntil for tests with a facilitator, which is a bare RakNet peer and so
// cannot be in the list of NetworkPeers. It is pumped first in each round.
template <typename Done>
bool pumpAll(FakeFacilitator& facilitator, const std::vector<NetworkPeer*>& peers, Done&& done) {
    return pollUntil(
        [&] {
            facilitator.pump();
            for (NetworkPeer* p : peers) {
                p->pump();
            }
        },
        done);
}

// Builds the form connectToNATServer takes as its backup: address, a bar, then the port in
// decimal.
std::string backupOf(NetworkPeer& host) {
    return "127.0.0.1|" + std::to_string(host.port());
}

} // namespace

TEST(RakNetInstanceDiscoveryTest, AnAnnouncedHostIsListedAndExpires) {
    NetworkPeer host;
    host.instance.host("World", 0, 5);
    host.instance.announceServer("World");
    const uint16_t port = host.port();

    NetworkPeer client;
    client.instance.pingForHosts(port, {"127.0.0.1"});
    ASSERT_TRUE(pumpUntil({&host, &client}, [&] { return findRow(client, port) != nullptr; }));
    // Copied, because pumping goes on below and the row in the list is renewed and finally
    // dropped.
    const RemoteServerEntry row = *findRow(client, port);
    EXPECT_EQ(row.name, "World");
    EXPECT_EQ(row.protocol, 28);
    EXPECT_EQ(row.version, Util::getGameVersionString());
    // Nobody has joined, yet the row says 1: a count of 0 goes out as 1, while the two clients of
    // the next test go out as 2.
    EXPECT_EQ(row.players, 1);
    EXPECT_EQ(row.maxPlayers, 5);
    EXPECT_EQ(row.address.ToString(), "127.0.0.1");
    EXPECT_EQ(client.instance.getServerList().size(), 1u) << "pongs from one address update one row";

    // Silence: the row goes at the first cycle more than 3000 ms after the
    // last pong, whenever that arrived.
    host.instance.disconnect();
    int32_t lastSeenMs = row.lastSeenMs;
    ASSERT_TRUE(pumpUntil(
        {&client},
        [&] {
            // A pong already on its way when the host disconnects can still renew the row, so the
            // time is followed for as long as the row exists.
            if (const RemoteServerEntry* seen = findRow(client, port)) {
                lastSeenMs = seen->lastSeenMs;
            }
            return client.instance.getServerList().empty();
        },
        std::chrono::seconds(10)));
    const auto nowMs = static_cast<int32_t>(static_cast<uint32_t>(RakNet::GetTimeUS() / 1000));
    // The subtraction is unsigned so that it survives the millisecond count wrapping round. With a
    // last pong at 2147483000 and a clock that has wrapped to -2147481000, it gives 3296.
    EXPECT_GT(static_cast<int32_t>(static_cast<uint32_t>(nowMs) - static_cast<uint32_t>(lastSeenMs)), 3000);
}

TEST(RakNetInstanceDiscoveryTest, TheLocalBroadcastsReachAHostOnThisMachine) {
    HostAndClients game;
    ASSERT_TRUE(game.start(5, 2));
    game.host.instance.announceServer("Two players");
    NetworkPeer client;
    EXPECT_GE(client.instance.pingForHosts(game.host.port()), 1);
    std::vector<NetworkPeer*> peers = game.all();
    // The browsing client is not part of the game, so all() leaves it out and it has to be added
    // to be pumped.
    peers.push_back(&client);
    ASSERT_TRUE(pumpUntil(peers, [&] { return findRow(client, game.host.port()) != nullptr; }));
    EXPECT_EQ(findRow(client, game.host.port())->players, 2);

    // Stopping shuts the RakNet peer down but keeps the rows; it takes clearServerList to drop
    // them.
    client.instance.stopPingForHosts();
    EXPECT_FALSE(client.instance.getPeer()->IsActive());
    EXPECT_EQ(client.instance.getServerList().size(), 1u) << "the list outlives discovery";
    client.instance.clearServerList();
    EXPECT_TRUE(client.instance.getServerList().empty());
}

TEST(RakNetInstanceDiscoveryTest, APunchThroughThatFailsFallsBackToTheDirectAddress) {
    FakeFacilitator facilitator;
    NetworkPeer host;
    host.instance.host("World", 0, 5);

    NetworkPeer joiner;
    joiner.instance.setNatFacilitator("127.0.0.1", facilitator.port());
    ASSERT_TRUE(joiner.instance.connectToNATServer(host.guid().ToString(), backupOf(host)));
    ASSERT_TRUE(
        pumpAll(facilitator, {&host, &joiner}, [&] { return joiner.callback.count("connect") == 1; }));
    ASSERT_EQ(facilitator.asked.size(), 1u);
    EXPECT_EQ(facilitator.asked[0], host.guid());
    // The failed punch-through is not reported to the callback when the backup then works.
    EXPECT_EQ(joiner.callback.whats(), std::vector<std::string>{"connect"});
    EXPECT_EQ(joiner.instance.getServerId(), host.guid());
}

TEST(RakNetInstanceDiscoveryTest, APunchThroughThatFailsWithoutABackupIsUnableToConnect) {
    FakeFacilitator facilitator;
    facilitator.answer = RakNet::ID_NAT_PUNCHTHROUGH_FAILED;
    NetworkPeer joiner;
    joiner.instance.setNatFacilitator("127.0.0.1", facilitator.port());
    // The target is given as decimal text: "12345" is asked for as RakNetGUID(12345).
    ASSERT_TRUE(joiner.instance.connectToNATServer("12345", ""));
    ASSERT_TRUE(pumpAll(facilitator, {&joiner}, [&] { return !joiner.callback.events.empty(); }));
    EXPECT_EQ(joiner.callback.whats(), std::vector<std::string>{"unable"});
    EXPECT_EQ(facilitator.asked, std::vector<RakNetGUID>{RakNetGUID(12345)});
}

TEST(RakNetInstanceDiscoveryTest, APunchThroughThatSucceedsGoesToTheAddressReported) {
    FakeFacilitator facilitator;
    NetworkPeer host;
    host.instance.host("World", 0, 5);
    facilitator.answer = RakNet::ID_NAT_PUNCHTHROUGH_SUCCEEDED;
    // 0x7F000001 is the loopback address as one number, its first byte 0x7F being 127.
    facilitator.target = RakNet::SystemAddress(0x7F000001, host.port());

    NetworkPeer joiner;
    joiner.instance.setNatFacilitator("127.0.0.1", facilitator.port());
    // The backup points at port 1, not the host's, so reaching the host shows that the reported
    // address was used.
    ASSERT_TRUE(joiner.instance.connectToNATServer(host.guid().ToString(), "127.0.0.1|1"));
    ASSERT_TRUE(
        pumpAll(facilitator, {&host, &joiner}, [&] { return joiner.callback.count("connect") == 1; }));
    EXPECT_EQ(joiner.instance.getServerId(), host.guid());
}

TEST(RakNetInstanceDiscoveryTest, WithoutAFacilitatorAJoinerGoesStraightToTheBackup) {
    NetworkPeer host;
    host.instance.host("World", 0, 5);
    NetworkPeer joiner;
    ASSERT_TRUE(joiner.instance.connectToNATServer(host.guid().ToString(), backupOf(host)));
    ASSERT_TRUE(pumpUntil({&host, &joiner}, [&] { return joiner.callback.count("connect") == 1; }));
    EXPECT_FALSE(joiner.instance.connectToNATServer(host.guid().ToString(), ""));
}

TEST(RakNetInstanceDiscoveryTest, TheFacilitatorOfAHostIsNotAPlayer) {
    FakeFacilitator facilitator;
    Social::MultiplayerService presence;
    HostAndClients game;
    game.host.instance.setNatFacilitator("127.0.0.1", facilitator.port());
    game.host.instance.setMultiplayerService(&presence);
    // Two slots and no clients yet, so a facilitator that took up a slot would keep the second
    // client out below.
    ASSERT_TRUE(game.start(2, 0));
    ASSERT_TRUE(pumpAll(facilitator, game.all(), [&] { return !presence.hostGuid.empty(); }));
    EXPECT_EQ(presence.hostGuid, game.host.guid().ToString());

    // Both slots are still free for players, and only they are counted.
    ASSERT_TRUE(game.addClient());
    ASSERT_TRUE(game.addClient());
    ASSERT_TRUE(
        pumpAll(facilitator, game.all(), [&] { return game.host.callback.count("new client") == 2; }));
    game.host.instance.announceServer("World");
    NetworkPeer client;
    client.instance.pingForHosts(game.host.port(), {"127.0.0.1"});
    std::vector<NetworkPeer*> peers = game.all();
    peers.push_back(&client);
    ASSERT_TRUE(pumpAll(facilitator, peers, [&] { return findRow(client, game.host.port()) != nullptr; }));
    EXPECT_EQ(findRow(client, game.host.port())->players, 2);
    EXPECT_EQ(findRow(client, game.host.port())->maxPlayers, 2);

    // A broadcast reaches the players and not the facilitator.
    for (auto& c : game.clients) {
        c->instance.setAcceptGamePackets(true);
    }
    SetHealthPacket health(9);
    RakNet::BitStream stream;
    PacketCatalogue::write(health, stream);
    game.host.instance.send(stream, 2, 3, RakNet::AddressOrGUID(RakNet::UNASSIGNED_RAKNET_GUID), true, 0);
    ASSERT_TRUE(pumpAll(facilitator, game.all(), [&] {
        return game.clients[0]->callback.count("health 9") == 1 &&
               game.clients[1]->callback.count("health 9") == 1;
    }));
    EXPECT_EQ(facilitator.gameMessages, 0u);

    // Losing it is not a player leaving.
    facilitator.peer.Shutdown(500);
    RakNet::RakPeerInterface& hostPeer = *game.host.instance.getPeer();
    // The facilitator is down, so the game is pumped without it until the host's peer counts just
    // its two players and has nothing queued.
    ASSERT_TRUE(pumpUntil(game.all(), [&] {
        return hostPeer.NumberOfConnections() == 2 && hostPeer.GetQueuedMessageCount() == 0;
    }));
    EXPECT_EQ(game.host.callback.count("disconnect disconnectionScreen.disconnected"), 0u);
}
