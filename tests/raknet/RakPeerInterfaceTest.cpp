/*
 * Runs real peers against each other over loopback sockets, from the handshake to closing, with
 * full hosts, floods, offline pings and malformed datagrams in between. TestPeer pairs a peer with
 * a list of the messages it got, and pumpUntil moves messages into those lists until a condition
 * holds, so a peer whose messages matter has to be among those it is given. Ports are picked by
 * the system and read back after the start. RawSocket sends datagrams that no peer made. The last
 * two tests need no socket and check the text and bit stream forms of guids and addresses.
 */
#include "RakNet/RakPeerInterface.h"
#include "RakNet/BitStream.h"
#include "RakNet/LoopbackPolicy.h"
#include "RakNet/MessageIdentifiers.h"

#include "Core/Debug/Log.h"
#include "support/PollUntil.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace RakNet;

namespace {

// A received message, copied.
struct Message {
    uint8_t id = 0;
    // Holds the id as well, so the first byte of the content is at index 1.
    std::vector<unsigned char> bytes;
    RakNetGUID guid;
    SystemAddress address;
};

// One peer with what it received so far.
struct TestPeer {
    RakPeerInterface peer;
    std::vector<Message> received;

    // Port 0 lets the system pick a free port, so tests do not collide; port() tells which one it
    // was. Clients pass 0 for incoming, as nobody connects to them.
    bool start(unsigned short connections, unsigned short incoming) {
        const SocketDescriptor socket(0);
        peer.SetMaximumIncomingConnections(incoming);
        return peer.Startup(connections, &socket, 1) == RAKNET_STARTED;
    }
    uint16_t port() const { return peer.GetMyBoundAddress().GetPort(); }
    // Empties the queue and copies each message before the packet is given back, since its data
    // may not be used after that. The list is not cleared, so counts are totals since the start of
    // the test.
    void pump() {
        while (Packet* p = peer.Receive()) {
            received.push_back({p->data[0], std::vector<unsigned char>(p->data, p->data + p->length), p->guid,
                                p->systemAddress});
            peer.DeallocatePacket(p);
        }
    }
    size_t count(uint8_t id) const {
        size_t n = 0;
        for (const Message& m : received) {
            n += m.id == id ? 1 : 0;
        }
        return n;
    }
    // Returns null if no such message came, so callers first wait for one with an assertion. The
    // pointer leads into the vector and is good only until the next pump(), which may move the
    // elements.
    const Message* first(uint8_t id) const {
        for (const Message& m : received) {
            if (m.id == id) {
                return &m;
            }
        }
        return nullptr;
    }
};

// Pumps each listed peer until the condition is met or the limit runs out. The caller has to check
// the result, because a timeout is not a failure by itself.
bool pumpUntil(std::vector<TestPeer*> peers, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return pollUntil(
        [&] {
            for (TestPeer* p : peers) {
                p->pump();
            }
        },
        done, limit);
}

// True means only that the attempt has begun. Whether it succeeds arrives later as a message,
// which needs pumping.
bool connect(TestPeer& client, TestPeer& host, unsigned attempts = 12, unsigned spacingMs = 500) {
    return client.peer.Connect("127.0.0.1", host.port(), nullptr, 0, nullptr, 0, attempts, spacingMs) ==
           CONNECTION_ATTEMPT_STARTED;
}

// Passes on the result of Send, where 0 means the message was not taken.
uint32_t sendBytes(TestPeer& from, const std::vector<unsigned char>& bytes, const AddressOrGUID& to,
                   bool broadcast = false) {
    return from.peer.Send(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                          MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, to, broadcast);
}

// Datagrams from a socket of the test's own.
class RawSocket {
public:
    // Opens a plain UDP socket. It is not bound here, so the system gives it a source port with
    // the first datagram, and two sockets open at the same time have different ones.
    RawSocket() : fd(socket(AF_INET, SOCK_DGRAM, 0)) {}
    ~RawSocket() { close(fd); }
    void sendTo(uint16_t port, const std::vector<unsigned char>& bytes) const {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
    }

private:
    int fd;
};

class RakPeerInterfaceTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so without the policy these
        // tests send nothing.
        ASSERT_TRUE(LoopbackPolicy::isLoopbackOnly()) << "tests run with KUBRIN_LOOPBACK_ONLY=1";
    }
};

} // namespace

TEST_F(RakPeerInterfaceTest, HandshakeNamesBothSidesAndMessagesKeepTheirOrder) {
    TestPeer host, client;
    ASSERT_TRUE(host.start(4, 4));
    ASSERT_TRUE(client.start(4, 0));
    EXPECT_EQ(host.peer.GetMyBoundAddress().ToString(), "127.0.0.1");
    ASSERT_TRUE(connect(client, host));
    // Waits for both events, as the two sides learn of the connection at different moments.
    ASSERT_TRUE(pumpUntil({&host, &client}, [&] {
        return host.count(ID_NEW_INCOMING_CONNECTION) == 1 &&
               client.count(ID_CONNECTION_REQUEST_ACCEPTED) == 1;
    }));
    EXPECT_EQ(host.first(ID_NEW_INCOMING_CONNECTION)->guid, client.peer.GetMyGUID());
    EXPECT_EQ(client.first(ID_CONNECTION_REQUEST_ACCEPTED)->guid, host.peer.GetMyGUID());
    EXPECT_EQ(client.first(ID_CONNECTION_REQUEST_ACCEPTED)->address.GetPort(), host.port());
    EXPECT_EQ(host.peer.NumberOfConnections(), 1);
    EXPECT_EQ(client.peer.NumberOfConnections(), 1);

    // The number fits one byte, so 200 messages need no wrapping. They are all queued before
    // anything is pumped.
    for (unsigned char i = 0; i < 200; ++i) {
        ASSERT_NE(sendBytes(host, {0x90, i}, client.peer.GetMyGUID()), 0u);
    }
    ASSERT_NE(sendBytes(client, {0x91, 7}, host.peer.GetMyGUID()), 0u);
    ASSERT_TRUE(
        pumpUntil({&host, &client}, [&] { return client.count(0x90) == 200 && host.count(0x91) == 1; }));
    unsigned char expected = 0;
    for (const Message& m : client.received) {
        if (m.id == 0x90) {
            // Index 1 is the number behind the id. Since 200 such messages were counted, this
            // sequence rules out both gaps and repeats.
            EXPECT_EQ(m.bytes[1], expected++);
            EXPECT_EQ(m.guid, host.peer.GetMyGUID());
        }
    }
    EXPECT_EQ(host.first(0x91)->guid, client.peer.GetMyGUID());

    RakNetStatistics statistics;
    // Only the test's own messages are counted, 200 out and 1 in, and not those of the handshake.
    // Index 0 is the single connection; index 1 has none, so the call returns false.
    ASSERT_TRUE(host.peer.GetStatistics(0, statistics));
    EXPECT_EQ(statistics.messagesSent, 200u);
    EXPECT_EQ(statistics.messagesReceived, 1u);
    EXPECT_FALSE(host.peer.GetStatistics(1, statistics));
}

TEST_F(RakPeerInterfaceTest, AHostWithoutRoomSaysSo) {
    TestPeer host, first, second;
    // There is room for one connection, which the first client has to hold before the second one
    // tries.
    ASSERT_TRUE(host.start(1, 1));
    ASSERT_TRUE(first.start(4, 0));
    ASSERT_TRUE(second.start(4, 0));
    ASSERT_TRUE(connect(first, host));
    ASSERT_TRUE(pumpUntil({&host, &first}, [&] {
        return first.count(ID_CONNECTION_REQUEST_ACCEPTED) == 1 &&
               host.count(ID_NEW_INCOMING_CONNECTION) == 1;
    }));
    ASSERT_TRUE(connect(second, host));
    ASSERT_TRUE(pumpUntil({&host, &first, &second},
                          [&] { return second.count(ID_NO_FREE_INCOMING_CONNECTIONS) == 1; }));
    EXPECT_EQ(second.count(ID_CONNECTION_REQUEST_ACCEPTED), 0u);
    EXPECT_EQ(host.count(ID_NEW_INCOMING_CONNECTION), 1u);
    EXPECT_EQ(host.peer.NumberOfConnections(), 1);
}

// A port that another socket holds is reported as in use, and the peer stays
// stopped.
TEST_F(RakPeerInterfaceTest, APortInUseIsSaidToBeInUse) {
    // Keeps its port bound until the end of the test, so the clash below is certain.
    TestPeer holder;
    ASSERT_TRUE(holder.start(1, 1));
    RakPeerInterface second;
    const SocketDescriptor same(holder.port());
    EXPECT_EQ(second.Startup(1, &same, 1), SOCKET_PORT_ALREADY_IN_USE);
    EXPECT_FALSE(second.IsActive());
    const SocketDescriptor any(0);
    // A start that failed must not spoil the peer: the same object starts on a free port.
    EXPECT_EQ(second.Startup(1, &any, 1), RAKNET_STARTED);
}

// ENet's connect command as a stranger sends it, with its own connect id.
std::vector<unsigned char> forgedConnect(uint32_t connectId) {
    std::vector<unsigned char> bytes = {0x0F, 0xFF, 0x82, 0xFF, 0x00, 0x01};
    // Both helpers write the high byte first, and u32 is made of two u16: 1400 becomes 00 00 05
    // 78.
    auto u16 = [&](uint16_t v) {
        bytes.push_back(static_cast<unsigned char>(v >> 8));
        bytes.push_back(static_cast<unsigned char>(v));
    };
    auto u32 = [&](uint32_t v) {
        u16(static_cast<uint16_t>(v >> 16));
        u16(static_cast<uint16_t>(v));
    };
    u16(0);      // outgoing peer id
    u16(0xFFFF); // session ids
    u32(1400);   // MTU
    u32(32768);  // window
    u32(1);      // channels
    u32(0);
    u32(0);
    u32(5000);
    u32(2);
    u32(2);
    // The one field that differs from call to call, so datagrams from the same socket are not just
    // repeats of one attempt.
    u32(connectId);
    u32(0);
    return bytes;
}

TEST_F(RakPeerInterfaceTest, ConnectDatagramsThatNeverFinishHoldNoRoomFromARealConnection) {
    TestPeer host, client;
    ASSERT_TRUE(host.start(2, 2));
    ASSERT_TRUE(client.start(4, 0));
    RawSocket stranger;
    // Three times as many connects as there are half-open slots, and the stranger answers nothing,
    // so none of them is ever completed. The host has room for only two real connections.
    for (uint32_t id = 1; id <= 3 * RakPeerInterface::kHalfOpenSlots; ++id) {
        stranger.sendTo(host.port(), forgedConnect(id));
    }
    RawSocket().sendTo(host.port(), forgedConnect(0)); // one more round: the flood is in
    ASSERT_TRUE(connect(client, host));
    // The condition also accepts a refusal or a failed attempt. A wrong outcome then ends the wait
    // at once and shows in the checks below, not as a bare timeout.
    ASSERT_TRUE(pumpUntil({&host, &client}, [&] {
        return (client.count(ID_CONNECTION_REQUEST_ACCEPTED) == 1 && host.count(ID_NEW_INCOMING_CONNECTION) == 1) ||
               client.count(ID_NO_FREE_INCOMING_CONNECTIONS) == 1 || client.count(ID_CONNECTION_ATTEMPT_FAILED) == 1;
    }));
    EXPECT_EQ(client.count(ID_CONNECTION_REQUEST_ACCEPTED), 1u);
    EXPECT_EQ(host.count(ID_NEW_INCOMING_CONNECTION), 1u);
}

TEST_F(RakPeerInterfaceTest, AnAttemptNobodyAnswersFailsAfterItsAttempts) {
    TestPeer silent, client;
    // Started only to get a port from the system. After the shutdown nobody answers on it.
    ASSERT_TRUE(silent.start(1, 1));
    const uint16_t port = silent.port();
    silent.peer.Shutdown(0);
    ASSERT_TRUE(client.start(4, 0));
    // Three attempts 50 ms apart give up well within the ten seconds of pumpUntil. The defaults of
    // connect() would take about 12 * 500 ms = 6 s.
    ASSERT_EQ(client.peer.Connect("127.0.0.1", port, nullptr, 0, nullptr, 0, 3, 50),
              CONNECTION_ATTEMPT_STARTED);
    // Has to come while the first attempt is still running: a second call for the same address is
    // turned down with its own status.
    EXPECT_EQ(client.peer.Connect("127.0.0.1", port, nullptr, 0), CONNECTION_ATTEMPT_ALREADY_IN_PROGRESS);
    ASSERT_TRUE(pumpUntil({&client}, [&] { return client.count(ID_CONNECTION_ATTEMPT_FAILED) == 1; }));
    EXPECT_EQ(client.peer.NumberOfConnections(), 0);
}

TEST_F(RakPeerInterfaceTest, EndingAConnection) {
    TestPeer host, a, b;
    ASSERT_TRUE(host.start(4, 4));
    ASSERT_TRUE(a.start(4, 0));
    ASSERT_TRUE(b.start(4, 0));
    ASSERT_TRUE(connect(a, host));
    ASSERT_TRUE(connect(b, host));
    ASSERT_TRUE(pumpUntil({&host, &a, &b}, [&] {
        return host.count(ID_NEW_INCOMING_CONNECTION) == 2 && a.count(ID_CONNECTION_REQUEST_ACCEPTED) == 1 &&
               b.count(ID_CONNECTION_REQUEST_ACCEPTED) == 1;
    }));

    // Closing with a notification: what was queued still arrives, then the goodbye.
    ASSERT_NE(sendBytes(host, {0x92}, a.peer.GetMyGUID()), 0u);
    host.peer.CloseConnection(a.peer.GetMyGUID(), true);
    // The count falls from 2 to 1 as soon as the call returns, before the other side has heard of
    // it.
    EXPECT_EQ(host.peer.NumberOfConnections(), 1);
    // The message was sent before the close, so once the goodbye is here it must have arrived too.
    ASSERT_TRUE(pumpUntil({&host, &a, &b}, [&] { return a.count(ID_DISCONNECTION_NOTIFICATION) == 1; }));
    EXPECT_EQ(a.count(0x92), 1u);

    // A client that shuts down says goodbye.
    b.peer.Shutdown(500);
    // Only the host is pumped, since b has stopped. Its guid can still be asked for after the
    // shutdown.
    ASSERT_TRUE(pumpUntil({&host}, [&] { return host.count(ID_DISCONNECTION_NOTIFICATION) == 1; }));
    EXPECT_EQ(host.first(ID_DISCONNECTION_NOTIFICATION)->guid, b.peer.GetMyGUID());
    EXPECT_EQ(host.peer.NumberOfConnections(), 0);
    EXPECT_EQ(host.count(ID_DISCONNECTION_NOTIFICATION), 1u)
        << "closing raises nothing on the side that closes";
}

TEST_F(RakPeerInterfaceTest, ConnectionEventsAreNeverTakenFromTheWire) {
    TestPeer host, client;
    ASSERT_TRUE(host.start(4, 4));
    ASSERT_TRUE(client.start(4, 0));
    ASSERT_TRUE(connect(client, host));
    ASSERT_TRUE(pumpUntil({&host, &client}, [&] {
        return host.count(ID_NEW_INCOMING_CONNECTION) == 1 &&
               client.count(ID_CONNECTION_REQUEST_ACCEPTED) == 1;
    }));
    // These ids are sent as ordinary messages by a connected client. If the host passed them on, a
    // client could make it believe in connections opening or ending that do not exist.
    for (const uint8_t id : std::initializer_list<uint8_t>{
             ID_CONNECTION_REQUEST_ACCEPTED, ID_NEW_INCOMING_CONNECTION, ID_DISCONNECTION_NOTIFICATION,
             ID_CONNECTION_LOST, ID_UNCONNECTED_PONG, uint8_t{0x01}}) {
        sendBytes(client, {id}, host.peer.GetMyGUID());
    }
    sendBytes(client, {ID_TIMESTAMP, 1}, host.peer.GetMyGUID());
    // Sent last on the same ordered channel. When it arrives, the messages before it have been
    // dealt with, so those that are absent were dropped and are not merely late.
    sendBytes(client, {0x86}, host.peer.GetMyGUID());
    ASSERT_TRUE(pumpUntil({&host, &client}, [&] { return host.count(0x86) == 1; }));
    EXPECT_EQ(host.received.size(), 3u) << "the connection, the redirect id and the game message";
    EXPECT_EQ(host.count(ID_TIMESTAMP), 1u);
    EXPECT_EQ(host.peer.NumberOfConnections(), 1);
}

TEST_F(RakPeerInterfaceTest, OfflinePingsAreAnsweredWithTheResponse) {
    TestPeer host, client, other;
    ASSERT_TRUE(host.start(4, 4));
    ASSERT_TRUE(client.start(4, 0));
    ASSERT_TRUE(other.start(4, 0));

    // Without a response the ping goes unanswered. The host's socket is read
    // in order, so once the other peer is connected that ping has been seen.
    ASSERT_TRUE(client.peer.Ping("127.0.0.1", host.port(), false));
    ASSERT_TRUE(connect(other, host));
    ASSERT_TRUE(pumpUntil({&host, &other}, [&] {
        return other.count(ID_CONNECTION_REQUEST_ACCEPTED) == 1 &&
               host.count(ID_NEW_INCOMING_CONNECTION) == 1;
    }));

    // The size is given because the response begins with a zero byte and would look empty if it
    // were taken as a C string.
    host.peer.SetOfflinePingResponse("\x00\x03"
                                     "abc",
                                     5);
    ASSERT_TRUE(client.peer.Ping("127.0.0.1", host.port(), false));
    ASSERT_TRUE(pumpUntil({&host, &client}, [&] { return client.count(ID_UNCONNECTED_PONG) == 1; }));
    // A reference into the received list, so it is used up before the next pumpUntil adds to that
    // list.
    const Message& pong = *client.first(ID_UNCONNECTED_PONG);
    // One byte for the id, four bytes that are not checked here, then the five of the response,
    // which therefore starts at index 5.
    ASSERT_EQ(pong.bytes.size(), 1u + 4 + 5);
    EXPECT_EQ(std::string(pong.bytes.begin() + 5, pong.bytes.end()), std::string("\x00\x03"
                                                                                 "abc",
                                                                                 5));
    EXPECT_EQ(pong.guid, host.peer.GetMyGUID());
    EXPECT_EQ(pong.address, host.peer.GetMyBoundAddress());
    EXPECT_EQ(host.received.size(), 1u) << "only the other peer's connection";

    // A broadcast goes to 127.0.0.1 under the policy.
    ASSERT_TRUE(client.peer.Ping("255.255.255.255", host.port(), false));
    // Three pings were sent and two answers are expected: the first ping came before there was a
    // response and gets none later either.
    ASSERT_TRUE(pumpUntil({&host, &client}, [&] { return client.count(ID_UNCONNECTED_PONG) == 2; }));
    EXPECT_EQ(client.count(ID_UNCONNECTED_PONG), 2u);
}

TEST_F(RakPeerInterfaceTest, OnlyLoopbackDestinationsUnderThePolicy) {
    TestPeer client;
    ASSERT_TRUE(client.start(4, 0));
    std::vector<std::string> lines;
    // The sink writes to the local vector, so the previous one must be back before the test
    // returns. For that reason the checks in between are EXPECTs: a failing ASSERT would leave
    // early with the sink still in place.
    const Log::Sink previous = Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(client.peer.Ping("192.0.2.7", 19132, false));
    EXPECT_EQ(client.peer.Connect("192.0.2.7", 19132, nullptr, 0), CONNECTION_ATTEMPT_REFUSED);
    EXPECT_EQ(client.peer.Connect("10.1.2.3", 19132, nullptr, 0), CONNECTION_ATTEMPT_REFUSED);
    // A name has to be looked up before its address can be judged, so it is refused earlier and
    // with another status than the numeric addresses.
    EXPECT_EQ(client.peer.Connect("example.invalid", 19132, nullptr, 0), CANNOT_RESOLVE_DOMAIN_NAME);
    EXPECT_TRUE(client.peer.Ping("localhost", 19132, false));
    Log::setSink(previous);
    // Four refusals make four lines, so the ping to localhost logged nothing. This one is an
    // ASSERT because the lines are indexed below.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[3].find("refused to look up example.invalid"), std::string::npos) << lines[3];
    EXPECT_NE(lines[0].find("refused a ping to 192.0.2.7|19132"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("refused a connection to 192.0.2.7|19132"), std::string::npos) << lines[1];
    EXPECT_EQ(client.peer.NumberOfConnections(), 0);
}

TEST_F(RakPeerInterfaceTest, HostileDatagramsLeaveTheHostWorking) {
    TestPeer host, client;
    ASSERT_TRUE(host.start(4, 4));
    ASSERT_TRUE(client.start(4, 0));
    host.peer.SetOfflinePingResponse("x", 1);
    RawSocket raw;
    std::vector<unsigned char> oversized(9000, 0x55);
    std::vector<unsigned char> shortPing = {0xFF, 0xFF, 'K', 'B', 'O', 'F', 'F', 'L', 1, 0};
    // Sends four kinds of datagram the host cannot use, fifty times over, before a real client
    // connects. The client's connection is the proof that the host still works.
    for (int i = 0; i < 50; ++i) {
        raw.sendTo(host.port(), oversized);
        raw.sendTo(host.port(), {0x00});
        raw.sendTo(host.port(), {0x8F, 0xFF, 0x12, 0x34, 0x56});
        raw.sendTo(host.port(), shortPing);
    }
    ASSERT_TRUE(connect(client, host));
    ASSERT_TRUE(pumpUntil({&host, &client}, [&] {
        return client.count(ID_CONNECTION_REQUEST_ACCEPTED) == 1 &&
               host.count(ID_NEW_INCOMING_CONNECTION) == 1;
    }));
    EXPECT_EQ(host.peer.GetReceiveFailureCount(), 0u) << "an oversized datagram is not a failed socket";
    // The one message is the new connection, so none of the datagrams reached the game as a
    // message.
    EXPECT_EQ(host.received.size(), 1u);

    // One byte over the limit, with the id included: the sender refuses it and returns 0.
    EXPECT_EQ(sendBytes(client, std::vector<unsigned char>(RakPeerInterface::kMaximumMessageBytes + 1, 0x86),
                        host.peer.GetMyGUID()),
              0u);
}

TEST(RakNetTypesTest, TextForms) {
    EXPECT_EQ(RakNetGUID(18446744073709551614u).ToString(), "18446744073709551614");
    EXPECT_EQ(RakNetGUID::FromString("12345"), RakNetGUID(12345));
    // Reading is stricter than strtoull, which takes a sign and leading spaces. The long number is
    // 2 to the power of 64, one more than fits.
    for (const char* bad : {"", "-1", "12a", "18446744073709551616", " 1"}) {
        EXPECT_FALSE(RakNetGUID::FromString(bad)) << bad;
    }
    const std::optional<SystemAddress> address = SystemAddress::FromString("192.168.1.20|19132");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->ToString(), "192.168.1.20");
    EXPECT_EQ(address->GetPort(), 19132);
    // The port may be left out and is then 0. ToString() gives the address without the port in
    // either case.
    EXPECT_EQ(SystemAddress::FromString("10.0.0.1")->GetPort(), 0);
    // Leaving out the bar is fine, but a bar with nothing behind it is refused, as are a part
    // above 255 and a port above 65535.
    for (const char* bad :
         {"", "1.2.3", "1.2.3.256", "1.2.3.4|", "1.2.3.4|70000", "1.2.3.4.5", "a.b.c.d|1"}) {
        EXPECT_FALSE(SystemAddress::FromString(bad)) << bad;
    }
}

TEST(RakNetTypesTest, AddressInABitStream) {
    BitStream stream;
    stream.Write(SystemAddress(0xC0A80114, 19132)); // 192.168.1.20
    const std::vector<unsigned char> bytes(stream.GetData(),
                                           stream.GetData() + stream.GetNumberOfBytesUsed());
    // First a 4 for the address family, then the address with its bits inverted, C0 A8 01 14
    // becoming 3F 57 FE EB, then the port as it is: 19132 = 0x4ABC.
    EXPECT_EQ(bytes, (std::vector<unsigned char>{4, 0x3F, 0x57, 0xFE, 0xEB, 0x4A, 0xBC}));
    SystemAddress read;
    ASSERT_TRUE(stream.Read(read));
    EXPECT_EQ(read, SystemAddress(0xC0A80114, 19132));

    BitStream six;
    six.Write(uint8_t{6});
    six.Write(uint32_t{0});
    six.Write(uint16_t{0});
    // All seven bytes are there, so it is the family byte 6 that makes the read fail, and the
    // position goes back to before that byte.
    EXPECT_FALSE(six.Read(read));
    EXPECT_EQ(six.GetReadOffset(), 0u);
}
