// The network layer over loopback: a host sends 10 000 small reliable
// messages to one client (messages per second), and one message at a time
// goes to the client and back (the median round trip). Host and client are
// pumped by one thread, as two games on one machine would each pump theirs.
//
//   build/bench/bench/bench_network

#include "support/NetworkPeers.h"

#include "network/RakNetPacketSender.h"
#include "world/level/net/StatusPackets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

// Benchmarks keep the network on this machine.
const bool kLoopbackOnly = setenv("KUBRIN_LOOPBACK_ONLY", "1", 1) == 0;

using Clock = std::chrono::steady_clock;

// Counts the health messages it gets; echoes each to its sender when asked.
class Counter : public RecordingNetEventCallback {
public:
    void handle(const RakNet::RakNetGUID& source, SetHealthPacket& packet) override {
        ++received;
        last = packet.health;
        if (echo != nullptr) {
            echo->sendTo(source, packet);
        }
    }
    int64_t received = 0;
    int32_t last = -1;
    RakNetPacketSender* echo = nullptr;
};

struct Pair {
    RakNetInstance host;
    RakNetInstance client;
    Counter hostSide;
    Counter clientSide;

    bool connect() {
        host.host("Bench", 0, 5);
        client.connect("127.0.0.1", host.getPeer()->GetMyBoundAddress().GetPort());
        const bool up =
            pollUntil([&] { pump(); },
                      [&] { return clientSide.count("connect") == 1 && hostSide.count("new client") == 1; });
        client.setAcceptGamePackets(true);
        host.setAcceptGamePackets(true);
        return up;
    }
    void pump() {
        host.runEvents(hostSide);
        client.runEvents(clientSide);
    }
};

void BM_ReliableMessagesHostToClient(benchmark::State& state) {
    (void)kLoopbackOnly;
    Pair pair;
    if (!pair.connect()) {
        state.SkipWithError("no connection");
        return;
    }
    RakNetPacketSender sender(pair.host);
    const RakNet::RakNetGUID client = pair.client.getPeer()->GetMyGUID();
    constexpr int kMessages = 10000;
    int64_t total = 0;
    for (auto _ : state) {
        const int64_t target = pair.clientSide.received + kMessages;
        for (int i = 0; i < kMessages; ++i) {
            SetHealthPacket message(i);
            sender.sendTo(client, message);
            if ((i & 63) == 0) {
                pair.pump(); // a frame's worth at a time, as a game sends
            }
        }
        if (!pollUntil([&] { pair.pump(); }, [&] { return pair.clientSide.received >= target; },
                       std::chrono::seconds(60))) {
            state.SkipWithError("messages lost");
            return;
        }
        total += kMessages;
    }
    state.counters["messages_per_s"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReliableMessagesHostToClient)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RoundTrip(benchmark::State& state) {
    Pair pair;
    if (!pair.connect()) {
        state.SkipWithError("no connection");
        return;
    }
    RakNetPacketSender hostSender(pair.host);
    RakNetPacketSender clientSender(pair.client);
    pair.clientSide.echo = &clientSender;
    const RakNet::RakNetGUID client = pair.client.getPeer()->GetMyGUID();
    std::vector<double> microseconds;
    int32_t sequence = 0;
    for (auto _ : state) {
        SetHealthPacket ping(++sequence);
        const Clock::time_point sent = Clock::now();
        hostSender.sendTo(client, ping);
        if (!pollUntil([&] { pair.pump(); }, [&] { return pair.hostSide.last == sequence; })) {
            state.SkipWithError("no echo");
            return;
        }
        microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
    }
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_rtt_us"] = microseconds[microseconds.size() / 2];
}
BENCHMARK(BM_RoundTrip)->Iterations(1000)->UseRealTime();

} // namespace
