/*
 * Puts a host on the test's thread and three clients on threads of their own, and counts the
 * echoes each client gets back in the right order. A message holds an id, the client's number and
 * a running number. Each peer is used by one thread only; the threads share just the finished
 * counter and one result slot per client.
 */
#include "RakNet/MessageIdentifiers.h"
#include "RakNet/RakPeerInterface.h"

#include "support/PollUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace RakNet;

// Clients on threads of their own (each with its peer's network thread)
// send to one host, which echoes every message back; each client gets its
// own messages back, all of them, in order.
TEST(RakPeerInterfaceStressTest, ClientsOnTheirOwnThreadsGetEveryEchoInOrder) {
    constexpr int kClients = 3;
    constexpr int kMessages = 300;
    RakPeerInterface host;
    const SocketDescriptor any(0);
    host.SetMaximumIncomingConnections(kClients);
    // Checked before a thread is started, because leaving the test with a joinable std::thread
    // ends the program.
    ASSERT_EQ(host.Startup(kClients, &any, 1), RAKNET_STARTED);
    const uint16_t port = host.GetMyBoundAddress().GetPort();

    // Ends the host's loop below. A client counts itself on its failure path as well, otherwise
    // the host would wait for its whole time limit.
    std::atomic<int> finished{0};
    // Each thread writes only its own element and the test reads them after the joins, so no lock
    // is needed.
    std::vector<int> inOrder(kClients, 0);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            RakPeerInterface peer;
            if (peer.Startup(1, &any, 1) != RAKNET_STARTED ||
                peer.Connect("127.0.0.1", port, nullptr, 0) != CONNECTION_ATTEMPT_STARTED) {
                ++finished;
                return;
            }
            RakNetGUID server;
            int sent = 0;
            int expected = 0;
            pollUntil(
                [&] {
                    while (Packet* p = peer.Receive()) {
                        if (p->data[0] == ID_CONNECTION_REQUEST_ACCEPTED) {
                            server = p->guid;
                        } else if (p->data[0] == 0x90 && p->length == 3 && p->data[1] == c &&
                                   p->data[2] == static_cast<unsigned char>(expected)) {
                            // The running number is one byte, so message 256 carries 0 and
                            // expected is cut the same way before comparing. An echo that is out
                            // of turn is not counted.
                            ++expected;
                        }
                        peer.DeallocatePacket(p);
                    }
                    // Waits for the host's guid and then sends one message per round, so sending
                    // and receiving stay mixed.
                    if (server != UNASSIGNED_RAKNET_GUID && sent < kMessages) {
                        const char message[3] = {char(0x90), char(c), char(sent)};
                        peer.Send(message, 3, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, server, false);
                        ++sent;
                    }
                },
                [&] { return expected == kMessages; }, std::chrono::seconds(60));
            inOrder[c] = expected;
            ++finished;
        });
    }
    // The limit is longer than the clients' 60 seconds, so the host goes on echoing until the
    // slowest client has finished or given up.
    pollUntil(
        [&] {
            while (Packet* p = host.Receive()) {
                if (p->data[0] == 0x90) {
                    host.Send(reinterpret_cast<const char*>(p->data), p->length, MEDIUM_PRIORITY,
                              RELIABLE_ORDERED, 0, p->guid, false);
                }
                host.DeallocatePacket(p);
            }
        },
        [&] { return finished.load() == kClients; }, std::chrono::seconds(90));
    for (std::thread& t : clients) {
        t.join();
    }
    for (int c = 0; c < kClients; ++c) {
        EXPECT_EQ(inOrder[c], kMessages) << "client " << c;
    }
}
