// A host under a flood: junk, truncated and oversized datagrams from many
// source ports hit its socket at a fixed rate, while one real client plays
// (a message to the host every tick, echoed back). The host runs its frame
// at 20 ticks a second on a thread of its own: each tick pumps its peer and
// answers what arrived.
//
//   build/bench/bench/bench_network_flood [--seconds 10] [--rate 50000]
//
// Reports the host's ticks per second, the client's median and 99th
// percentile round trip, whether it stayed connected, the datagrams sent,
// and the process's peak memory before and after the flood.

#include "support/NetworkPeers.h"

#include "network/RakNetPacketSender.h"
#include "world/level/net/StatusPackets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTicksPerSecond = 20;
constexpr int kFloodSockets = 64;

long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Echoes every health message to its sender.
class Echo : public RecordingNetEventCallback {
public:
    explicit Echo(RakNetPacketSender& sender) : sender(sender) {}
    void handle(const RakNet::RakNetGUID& source, SetHealthPacket& packet) override {
        sender.sendTo(source, packet);
    }
    RakNetPacketSender& sender;
};

// Notes when each sequence number comes back.
class Returns : public RecordingNetEventCallback {
public:
    void handle(const RakNet::RakNetGUID&, SetHealthPacket& packet) override {
        returned.push_back(packet.health);
    }
    std::vector<int32_t> returned;
};

// Datagrams that are not ours to take: random bytes, ENet headers cut short,
// datagrams longer than any MTU, offline pings cut short.
std::vector<std::vector<unsigned char>> junkKinds() {
    std::mt19937 random(7);
    std::vector<std::vector<unsigned char>> kinds;
    for (int i = 0; i < 16; ++i) {
        std::vector<unsigned char> bytes(1 + random() % 120);
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(random());
        }
        kinds.push_back(bytes);
    }
    kinds.push_back({0x8F});
    kinds.push_back({0x0F, 0xFF, 0x00});
    kinds.push_back({0x80, 0x00, 0x12, 0x34, 0x82, 0xFF});
    kinds.push_back(std::vector<unsigned char>(9000, 0xAB));
    kinds.push_back(std::vector<unsigned char>(65000, 0x00));
    kinds.push_back({0xFF, 0xFF, 'K', 'B', 'O', 'F', 'F', 'L', 1});
    return kinds;
}

void flood(uint16_t port, int rate, Clock::time_point until, std::atomic<long>& sent) {
    std::vector<int> sockets;
    for (int i = 0; i < kFloodSockets; ++i) {
        sockets.push_back(socket(AF_INET, SOCK_DGRAM, 0));
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::vector<std::vector<unsigned char>> kinds = junkKinds();
    // Bursts every millisecond keep the rate without a syscall per wait.
    const int perBurst = std::max(1, rate / 1000);
    Clock::time_point next = Clock::now();
    long count = 0;
    while (Clock::now() < until) {
        for (int i = 0; i < perBurst; ++i, ++count) {
            const std::vector<unsigned char>& junk = kinds[count % kinds.size()];
            sendto(sockets[count % sockets.size()], junk.data(), junk.size(), 0,
                   reinterpret_cast<const sockaddr*>(&to), sizeof(to));
        }
        next += std::chrono::milliseconds(1);
        std::this_thread::sleep_until(next);
    }
    sent = count;
    for (int s : sockets) {
        close(s);
    }
}

} // namespace

int main(int argc, char** argv) {
    setenv("KUBRIN_LOOPBACK_ONLY", "1", 1);
    int seconds = 10;
    int rate = 50000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--rate") == 0) {
            rate = std::atoi(argv[i + 1]);
        }
    }

    RakNetInstance host;
    RakNetPacketSender hostSender(host);
    Echo hostSide(hostSender);
    host.host("Flooded", 0, 5);
    host.setAcceptGamePackets(true);
    const uint16_t port = host.getPeer()->GetMyBoundAddress().GetPort();

    RakNetInstance client;
    RakNetPacketSender clientSender(client);
    Returns clientSide;
    client.connect("127.0.0.1", port);
    if (!pollUntil(
            [&] {
                host.runEvents(hostSide);
                client.runEvents(clientSide);
            },
            [&] { return clientSide.count("connect") == 1; })) {
        std::fprintf(stderr, "the client did not connect\n");
        return 1;
    }
    client.setAcceptGamePackets(true);
    const long rssBefore = peakRssKiB();

    const Clock::time_point start = Clock::now();
    const Clock::time_point until = start + std::chrono::seconds(seconds);
    std::atomic<bool> running{true};
    std::atomic<long> ticks{0};
    std::atomic<long> floodSent{0};

    std::thread flooder(flood, port, rate, until, std::ref(floodSent));
    std::thread hostThread([&] {
        Clock::time_point next = Clock::now();
        while (running) {
            host.runEvents(hostSide);
            ++ticks;
            next += std::chrono::milliseconds(1000 / kTicksPerSecond);
            std::this_thread::sleep_until(next);
        }
    });

    // The client: one message a tick, timing each until it comes back.
    std::vector<Clock::time_point> sentAt;
    std::vector<double> roundTripsMs;
    size_t seen = 0;
    Clock::time_point nextSend = Clock::now();
    while (Clock::now() < until) {
        if (Clock::now() >= nextSend) {
            SetHealthPacket ping(static_cast<int32_t>(sentAt.size()));
            sentAt.push_back(Clock::now());
            clientSender.send(ping);
            nextSend += std::chrono::milliseconds(1000 / kTicksPerSecond);
        }
        client.runEvents(clientSide);
        for (; seen < clientSide.returned.size(); ++seen) {
            const size_t i = static_cast<size_t>(clientSide.returned[seen]);
            if (i < sentAt.size()) {
                roundTripsMs.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - sentAt[i]).count());
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    running = false;
    hostThread.join();
    flooder.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    const bool connected = client.getPeer()->NumberOfConnections() == 1 &&
                           clientSide.count("disconnect disconnectionScreen.disconnected") == 0;
    std::sort(roundTripsMs.begin(), roundTripsMs.end());
    const auto at = [&](double q) {
        return roundTripsMs.empty() ? -1.0 : roundTripsMs[static_cast<size_t>(q * (roundTripsMs.size() - 1))];
    };
    std::printf("flood: %ld datagrams in %.1f s (%.0f/s) from %d ports\n", floodSent.load(), elapsed,
                floodSent.load() / elapsed, kFloodSockets);
    std::printf("host: %.1f ticks/s (target %d)\n", ticks.load() / elapsed, kTicksPerSecond);
    std::printf("client: %s, %zu of %zu messages back, round trip median %.2f ms, 99th %.2f ms\n",
                connected ? "connected" : "DISCONNECTED", roundTripsMs.size(), sentAt.size(), at(0.5),
                at(0.99));
    std::printf("peak memory: %ld KiB before the flood, %ld KiB after\n", rssBefore, peakRssKiB());
    return connected ? 0 : 1;
}
