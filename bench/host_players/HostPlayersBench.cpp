// A headless host (HeadlessHost, as the kubrin program hosts without a
// window) with five players joined over loopback, clients of the game's own
// transport and packet writer, flying apart in creative at top speed (21.7
// blocks a second) for 60 seconds unless told, while the host saves every
// 20 seconds as its periodic save does.
//
//   build/bench/bench/bench_host_players [--seconds 60] [--players 5] [--save-every 20] [--workers 0]
//
// Reports, second by second and in sum: the host's ticks a second (its
// seconds begin midway between two ticks), how long its main thread ran and
// how long it waited for a CPU, its longest frame and the longest a tick
// waited from falling due to the end of its frame, the chunks each
// client got a second and how many of them it already held,
// each client's holes (chunks of its view, ServerPlayer::kViewRadius around
// it, that it never got), the process's
// memory (the host is most of it) and the chunks alive, the longest frame
// during each save and in the two seconds after it, how long each save took
// to reach the disk, and the final save as the host closes; the chunks a
// client got before the flight for each distinct one, and the share of the
// chunks it got in flight that it already held. The targets: 20 ticks a
// second held (19 or more in every second), no hole in any view once
// flying, no frame over 100 ms during a save, memory bounded (the last half
// of the flight grows it by less than 64 MiB per player), each chunk sent
// once (at most 1.05 sends a distinct chunk while joining, at most 5 % of
// the sends in flight repeats; a client flying straight never needs a chunk
// twice).

#include "linux/AppPlatform_Linux.h"
#include "linux/HeadlessHost.h"
#include "support/ProcessFacts.h"
#include "support/ProtocolClient.h"
#include "support/TempFolder.h"

#include "Core/Memory/PoolAllocator.h"
#include "RakNet/RakPeerInterface.h"
#include "game/GameSession.h"
#include "game/Kubrin.h"
#include "network/NetEventCallback.h"
#include "network/RakNetInstance.h"
#include "network/RakNetPacketSender.h"
#include "network/ServerNetworkHandler.h"
#include "network/ServerPlayer.h"
#include "world/level/ServerLevel.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/StatusPackets.h"
#include "world/level/net/TilePackets.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

using ProcessFacts::Clock;

constexpr double kTopSpeed = 21.7;      // blocks a second, creative flight
constexpr double kMoveIntervalS = 0.05; // a move a tick
constexpr float kFlightEyes = 120.0f;   // above the highest ground
constexpr double kMaxSaveFrameMs = 100.0;
constexpr double kMinTicksPerSecond = 19.0;
constexpr long kMaxGrowthPerPlayerMiB = 64;
constexpr double kAfterSaveS = 2.0;
constexpr double kMaxSendsPerChunkJoining = 1.05;
constexpr double kMaxRepeatShareInFlight = 0.05;

using ProcessFacts::chunksAlive;
using ProcessFacts::msSince;
using ProcessFacts::rssMiB;

// A player's client: it keeps the chunks the host sends and, once told to,
// flies straight away from the start at top speed. Pumped on one thread;
// the counters may be read from any.
class Client : public ProtocolClient {
public:
    Client(std::string name, uint64_t clientId, double heading)
        : ProtocolClient(std::move(name), clientId, true, 0x77), heading(heading) {}

    using ProtocolClient::handle;
    void handle(const RakNet::RakNetGUID&, FullChunkDataPacket& packet) override {
        if (!got.insert(packet.pos).second) {
            ++repeats;
        }
        ++chunks;
        distinct = static_cast<int32_t>(got.size());
    }

    // The chunks whose centre lies within the view radius and that never
    // came; `deepest` how far inside the view's edge the deepest lies, in
    // blocks.
    int32_t holes(double& deepest) const {
        const int32_t r = ServerPlayer::kViewRadius;
        const int32_t cx = static_cast<int32_t>(std::floor(at.x)) >> 4;
        const int32_t cz = static_cast<int32_t>(std::floor(at.z)) >> 4;
        int32_t missing = 0;
        deepest = 0.0;
        for (int32_t dz = -r / 16 - 1; dz <= r / 16 + 1; ++dz) {
            for (int32_t dx = -r / 16 - 1; dx <= r / 16 + 1; ++dx) {
                const double x = (cx + dx) * 16.0 + 8.0 - at.x;
                const double z = (cz + dz) * 16.0 + 8.0 - at.z;
                if (x * x + z * z <= static_cast<double>(r) * r &&
                    !got.contains(ChunkPos(cx + dx, cz + dz))) {
                    ++missing;
                    deepest = std::max(deepest, r - std::sqrt(x * x + z * z));
                }
            }
        }
        return missing;
    }

    // One step on the clients' thread.
    void step(bool flying, Clock::time_point now) {
        pump();
        if (state != kSpawned || !started) {
            return;
        }
        if (flying && !flew) {
            flew = true;
            lastMove = now;
        }
        if (flying && now - lastMove >= std::chrono::duration<double>(kMoveIntervalS)) {
            const double dt = std::chrono::duration<double>(now - lastMove).count();
            lastMove = now;
            // Up above the ground first, then straight out.
            if (at.y < kFlightEyes) {
                at.y = std::min(kFlightEyes, at.y + static_cast<float>(kTopSpeed * dt));
            } else {
                at.x += static_cast<float>(std::cos(heading) * kTopSpeed * dt);
                at.z += static_cast<float>(std::sin(heading) * kTopSpeed * dt);
            }
            MovePlayerPacket move;
            move.id = entityId;
            move.pos = at;
            move.yRot = static_cast<float>(heading * 180.0 / std::numbers::pi) - 90.0f;
            move.headYaw = move.yRot;
            sender.send(move);
        }
        if (now - lastHoleCheck >= std::chrono::milliseconds(50)) {
            lastHoleCheck = now;
            double deep = 0.0;
            const int32_t h = holes(deep);
            holesNow = h;
            if (h > holesSinceRead.load()) {
                holesSinceRead = h;
            }
            const int32_t deepBlocks = static_cast<int32_t>(std::ceil(deep));
            if (deepBlocks > deepestSinceRead.load()) {
                deepestSinceRead = deepBlocks;
            }
        }
    }

    double heading;
    std::atomic<int32_t> chunks{0};
    // Chunks received that this client already held (it never drops one),
    // and the distinct chunks it holds.
    std::atomic<int32_t> repeats{0};
    std::atomic<int32_t> distinct{0};
    std::atomic<int32_t> holesNow{-1};
    // The most seen since the main thread last took it.
    std::atomic<int32_t> holesSinceRead{0};
    std::atomic<int32_t> deepestSinceRead{0};
    // The clients' thread only.
    bool flew = false;
    Clock::time_point lastMove;
    Clock::time_point lastHoleCheck;
    std::unordered_set<ChunkPos> got;
};

// The calling thread's time on a CPU and its time runnable but waiting for
// one (the scheduler's run-queue delay), in ms; -1 where /proc does not say.
struct CpuTimes {
    double ranMs = -1.0;
    double waitedMs = -1.0;
};
CpuTimes threadCpuTimes() {
    std::ifstream stat("/proc/thread-self/schedstat");
    unsigned long long ran = 0;
    unsigned long long waited = 0;
    if (!(stat >> ran >> waited)) {
        return {};
    }
    return {static_cast<double>(ran) / 1e6, static_cast<double>(waited) / 1e6};
}

struct Save {
    double startS = 0.0;
    double tookS = -1.0;
    double longestDuringMs = 0.0;
    double longestAfterMs = 0.0;
    double beginMs = 0.0; // the game data, written as it begins
    int32_t frames = 0;
    int32_t framesOver50 = 0;
};

} // namespace

int main(int argc, char** argv) {
    setenv("KUBRIN_LOOPBACK_ONLY", "1", 1);
    double seconds = 60.0;
    int players = 5;
    double saveEveryS = 20.0;
    int workers = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--players") == 0) {
            players = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--save-every") == 0) {
            saveEveryS = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--workers") == 0) {
            workers = std::atoi(argv[++i]);
        }
    }

    TempFolder storage;
    AppPlatform_Linux::Settings settings;
    settings.storageRoot = storage.path;
    AppPlatform_Linux platform(settings);
    HeadlessHost::Options options;
    options.worldName = "Travellers";
    options.workerCount = workers;
    options.gameType = 1; // creative: the players fly
    // The bench begins the periodic saves itself, on the flight's clock.
    options.saveIntervalS = 1e9;
    options.port = 0;
    HeadlessHost host(platform, options);
    std::string error;
    if (!host.open(error)) {
        std::fprintf(stderr, "cannot host: %s\n", error.c_str());
        return 1;
    }
    Kubrin& game = host.getGame();
    const uint16_t port = game.getPeer().getPeer()->GetMyBoundAddress().GetPort();
    const long rssAlone = rssMiB();

    // Made on the main thread: the packet sender sets process-wide hooks.
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < players; ++i) {
        clients.push_back(std::make_unique<Client>("Traveller" + std::to_string(i), 500 + i,
                                                   2.0 * std::numbers::pi * i / players));
    }
    std::atomic<bool> flying{false};
    std::atomic<bool> running{true};
    std::thread clientThread([&] {
        for (auto& client : clients) {
            client->connect(port);
        }
        while (running) {
            const Clock::time_point now = Clock::now();
            for (auto& client : clients) {
                client->step(flying, now);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    // Host frames at the game's pace until done() holds or the time is up;
    // `each` after each frame with its length. The host's ticks as each
    // frame began: all of them ran before that instant.
    Clock::time_point lastFrameStart = Clock::now();
    int64_t ticksAtFrameStart = 0;
    auto runHost = [&](double limitS, const std::function<bool()>& done,
                       const std::function<void(double frameMs)>& each = nullptr) {
        const Clock::time_point start = Clock::now();
        while (msSince(start) < limitS * 1000.0 && !done()) {
            const Clock::time_point frameStart = Clock::now();
            lastFrameStart = frameStart;
            if (const ServerLevel* level = host.getLevel()) {
                ticksAtFrameStart = level->getLevelData().currentTick;
            }
            host.frame();
            if (each) {
                each(msSince(frameStart));
            }
            const double wait =
                HeadlessHost::waitForNextTick(game.getTimer().alpha, msSince(frameStart) / 1000.0);
            if (wait > 0.0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
        }
    };
    auto all = [&](const std::function<bool(const Client&)>& holds) {
        return std::all_of(clients.begin(), clients.end(), [&](const auto& c) { return holds(*c); });
    };

    const Clock::time_point joinStart = Clock::now();
    runHost(120.0, [&] {
        return all([](const Client& c) { return c.state == Client::kSpawned || c.state == Client::kGone; });
    });
    if (!all([](const Client& c) { return c.state == Client::kSpawned; })) {
        std::fprintf(stderr, "not every player spawned\n");
        running = false;
        clientThread.join();
        return 1;
    }
    const double joinS = msSince(joinStart) / 1000.0;
    runHost(60.0, [&] { return all([](const Client& c) { return c.holesNow == 0; }); });
    const double fullS = msSince(joinStart) / 1000.0;
    const long rssJoined = rssMiB();
    std::printf(
        "host on port %u, %d players spawned after %.1f s, their views full after %.1f s; memory %ld MiB "
        "alone, %ld MiB with them; %d chunks alive\n",
        static_cast<unsigned>(port), players, joinS, fullS, rssAlone, rssJoined, chunksAlive());
    std::fflush(stdout);

    // The flight.
    std::vector<int32_t> chunksBefore(players);
    std::vector<int32_t> repeatsBefore(players);
    std::string joinSends;
    double worstJoinSends = 0.0;
    for (int i = 0; i < players; ++i) {
        chunksBefore[i] = clients[i]->chunks;
        repeatsBefore[i] = clients[i]->repeats;
        const double sends = static_cast<double>(chunksBefore[i]) / std::max(1, clients[i]->distinct.load());
        worstJoinSends = std::max(worstJoinSends, sends);
        char figure[32];
        std::snprintf(figure, sizeof figure, " %.3f (%d)", sends, chunksBefore[i]);
        joinSends += figure;
    }
    std::printf("sends a distinct chunk while joining, per player (chunks got):%s\n", joinSends.c_str());
    std::vector<int32_t> maxHoles(players, 0);
    std::vector<int32_t> holeSeconds(players, 0);
    std::vector<int32_t> deepest(players, 0);
    std::vector<double> tickRates;
    std::vector<long> rssSamples;
    std::vector<Save> saves;
    double longestFrameMs = 0.0;
    int32_t framesOver100 = 0;
    // Frames outside the saves, and those of them over 50 ms.
    int32_t framesOutside = 0;
    int32_t framesOutsideOver50 = 0;
    double lastSaveEndS = -1e9;
    for (auto& client : clients) {
        client->holesSinceRead = 0;
        client->deepestSinceRead = 0;
    }
    // Its seconds begin midway between two ticks (the last frame ran the
    // tick due `alpha` of a tick before it began), and the ticks of a second
    // are those run before the first frame that began after it: a tick
    // counts in the next second only when its frame began over half a tick
    // late.
    const double alpha = game.getTimer().alpha;
    const Clock::time_point flightStart =
        lastFrameStart + std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>((1.5 - alpha) / Kubrin::kTicksPerSecond));
    flying = true;
    bool counting = false;
    int64_t ticksAtSecond = 0;
    // The host's main thread is this one.
    CpuTimes cpuAtSecond;
    // Over the second: the longest frame, and the longest a tick waited from
    // falling due to the end of the frame that ran it.
    double longestFrameInSecond = 0.0;
    double latestTickInSecond = 0.0;
    std::vector<double> latestTicks;
    std::vector<double> waits;
    std::vector<int32_t> chunksAtSecond = chunksBefore;
    int32_t second = 0;
    double nextSaveS = saveEveryS;
    std::vector<int32_t> repeatsAtSecond = repeatsBefore;
    std::printf("%5s %7s %15s %15s %22s %16s %14s %9s %7s %s\n", "s", "ticks", "cpu ran/waited",
                "frame/tick late", "chunks/s per player", "repeats", "holes (deepest)", "memory", "chunks",
                "save");
    std::fflush(stdout);
    runHost(
        seconds, [] { return false; },
        [&](double frameMs) {
            const double nowS = msSince(flightStart) / 1000.0;
            const double startS = std::chrono::duration<double>(lastFrameStart - flightStart).count();
            if (!counting) {
                if (startS < 0.0) {
                    return;
                }
                counting = true;
                ticksAtSecond = ticksAtFrameStart;
                cpuAtSecond = threadCpuTimes();
            }
            if (const int32_t ran = game.getTimer().ticks; ran > 0) {
                const double late =
                    frameMs + (ran - 1 + game.getTimer().alpha) * 1000.0 / Kubrin::kTicksPerSecond;
                latestTickInSecond = std::max(latestTickInSecond, late);
            }
            longestFrameInSecond = std::max(longestFrameInSecond, frameMs);
            longestFrameMs = std::max(longestFrameMs, frameMs);
            framesOver100 += frameMs > 100.0 ? 1 : 0;
            if (!saves.empty() && saves.back().tookS < 0.0) {
                Save& save = saves.back();
                save.longestDuringMs = std::max(save.longestDuringMs, frameMs);
                ++save.frames;
                save.framesOver50 += frameMs > 50.0 ? 1 : 0;
                if (!host.isSaving()) {
                    save.tookS = nowS - save.startS;
                    lastSaveEndS = nowS;
                }
            } else {
                ++framesOutside;
                framesOutsideOver50 += frameMs > 50.0 ? 1 : 0;
                if (!saves.empty() && nowS - lastSaveEndS <= kAfterSaveS) {
                    saves.back().longestAfterMs = std::max(saves.back().longestAfterMs, frameMs);
                }
            }
            if (saveEveryS > 0.0 && nowS >= nextSaveS && !host.isSaving()) {
                nextSaveS = nowS + saveEveryS;
                const Clock::time_point begun = Clock::now();
                host.beginSave();
                Save save;
                save.startS = nowS;
                save.beginMs = msSince(begun);
                save.longestDuringMs = save.beginMs;
                saves.push_back(save);
            }
            // Once a second: the figures of the second gone.
            if (startS < second + 1) {
                return;
            }
            ++second;
            const int64_t ticks = ticksAtFrameStart;
            tickRates.push_back(static_cast<double>(ticks - ticksAtSecond));
            ticksAtSecond = ticks;
            const CpuTimes cpu = threadCpuTimes();
            const double ran = cpu.ranMs - cpuAtSecond.ranMs;
            waits.push_back(cpu.waitedMs - cpuAtSecond.waitedMs);
            cpuAtSecond = cpu;
            std::string perPlayer;
            std::string repeatsNow;
            int32_t worstHoles = 0;
            int32_t deepestNow = 0;
            for (int i = 0; i < players; ++i) {
                const int32_t got = clients[i]->chunks;
                if (i > 0) {
                    perPlayer += ' ';
                }
                perPlayer += std::to_string(got - chunksAtSecond[i]);
                chunksAtSecond[i] = got;
                const int32_t again = clients[i]->repeats;
                if (i > 0) {
                    repeatsNow += ' ';
                }
                repeatsNow += std::to_string(again - repeatsAtSecond[i]);
                repeatsAtSecond[i] = again;
                const int32_t h = clients[i]->holesSinceRead.exchange(0);
                maxHoles[i] = std::max(maxHoles[i], h);
                holeSeconds[i] += h > 0 ? 1 : 0;
                worstHoles = std::max(worstHoles, h);
                const int32_t d = clients[i]->deepestSinceRead.exchange(0);
                deepest[i] = std::max(deepest[i], d);
                deepestNow = std::max(deepestNow, d);
            }
            const long rss = rssMiB();
            rssSamples.push_back(rss);
            latestTicks.push_back(latestTickInSecond);
            std::printf("%5d %7.0f %5.0f/%4.0f ms %5.0f/%4.0f ms %22s %16s %6d (%3d b) %6ld MiB %7d %s\n",
                        second, tickRates.back(), ran, waits.back(), longestFrameInSecond, latestTickInSecond,
                        perPlayer.c_str(), repeatsNow.c_str(), worstHoles, deepestNow, rss, chunksAlive(),
                        host.isSaving() ? "saving" : "");
            longestFrameInSecond = 0.0;
            latestTickInSecond = 0.0;
            std::fflush(stdout);
        });
    const double flightS = msSince(flightStart) / 1000.0;
    flying = false;
    std::vector<int32_t> chunksFlown(players);
    std::vector<int32_t> repeatsFlown(players);
    for (int i = 0; i < players; ++i) {
        chunksFlown[i] = clients[i]->chunks - chunksBefore[i];
        repeatsFlown[i] = clients[i]->repeats - repeatsBefore[i];
    }
    // A save still going on is waited for (frames on), as the host would.
    runHost(
        300.0, [&] { return !host.isSaving(); },
        [&](double frameMs) {
            if (!saves.empty() && saves.back().tookS < 0.0) {
                saves.back().longestDuringMs = std::max(saves.back().longestDuringMs, frameMs);
            }
        });
    if (!saves.empty() && saves.back().tookS < 0.0) {
        saves.back().tookS = msSince(flightStart) / 1000.0 - saves.back().startS;
    }
    const long rssEnd = rssMiB();
    const int32_t chunksEnd = chunksAlive();
    std::vector<int32_t> putBacks(players);
    std::vector<double> chunkRates(players);
    std::vector<double> repeatShares(players);
    double worstRepeatShare = 0.0;
    for (int i = 0; i < players; ++i) {
        putBacks[i] = clients[i]->putBacks;
        chunkRates[i] = chunksFlown[i] / flightS;
        repeatShares[i] = static_cast<double>(repeatsFlown[i]) / std::max(1, chunksFlown[i]);
        worstRepeatShare = std::max(worstRepeatShare, repeatShares[i]);
    }

    // The save at exit writes everything and waits for it.
    const Clock::time_point closeStart = Clock::now();
    const StorageStatus closed = host.close();
    const double closeS = msSince(closeStart) / 1000.0;
    running = false;
    clientThread.join();

    std::vector<double> sortedRates = tickRates;
    std::sort(sortedRates.begin(), sortedRates.end());
    const double minRate = sortedRates.empty() ? 0.0 : sortedRates.front();
    double sumRates = 0.0;
    for (double r : tickRates) {
        sumRates += r;
    }
    const double meanRate = tickRates.empty() ? 0.0 : sumRates / tickRates.size();
    const double worstWait = waits.empty() ? 0.0 : *std::max_element(waits.begin(), waits.end());
    const double latestTick =
        latestTicks.empty() ? 0.0 : *std::max_element(latestTicks.begin(), latestTicks.end());
    std::printf(
        "\nticks a second over %.0f s of flight: mean %.2f, lowest second %.0f; the host's main thread "
        "waited for a CPU at most %.0f ms in a second; a tick ran at most %.0f ms after it fell due\n",
        flightS, meanRate, minRate, worstWait, latestTick);
    std::printf("chunks a second per player:");
    for (double r : chunkRates) {
        std::printf(" %.1f", r);
    }
    std::printf("\nrepeats among the chunks got in flight, per player:");
    for (int i = 0; i < players; ++i) {
        std::printf(" %.1f %% (%d of %d)", repeatShares[i] * 100.0, repeatsFlown[i], chunksFlown[i]);
    }
    std::printf("; got after stopping (repeats):");
    for (int i = 0; i < players; ++i) {
        std::printf(" %d (%d)", clients[i]->chunks - chunksBefore[i] - chunksFlown[i],
                    clients[i]->repeats - repeatsBefore[i] - repeatsFlown[i]);
    }
    std::printf("\nholes in view, most at once per player:");
    for (int32_t h : maxHoles) {
        std::printf(" %d", h);
    }
    std::printf("; deepest inside the view's edge (blocks):");
    for (int32_t d : deepest) {
        std::printf(" %d", d);
    }
    std::printf("; seconds with a hole:");
    for (int32_t s : holeSeconds) {
        std::printf(" %d", s);
    }
    std::printf("; moved by the host (its spawn):");
    for (int32_t p : putBacks) {
        std::printf(" %d", p);
    }
    const long rssHalf = rssSamples.empty() ? rssJoined : rssSamples[rssSamples.size() / 2];
    const long growth = rssEnd - rssHalf;
    std::printf(
        "\nmemory: %ld MiB alone, %ld joined, %ld halfway, %ld at the end: %.1f MiB a player over the "
        "host alone, %+ld MiB over the last half; %d chunks alive at the end\n",
        rssAlone, rssJoined, rssHalf, rssEnd, static_cast<double>(rssEnd - rssAlone) / players, growth,
        chunksEnd);
    double longestDuring = 0.0;
    double longestAfter = 0.0;
    for (size_t i = 0; i < saves.size(); ++i) {
        std::printf(
            "save %zu at %.1f s: on the disk after %.2f s, longest frame %.1f ms during it (its start "
            "%.1f ms; %d of its %d frames over 50 ms), %.1f ms in the %.0f s after\n",
            i + 1, saves[i].startS, saves[i].tookS, saves[i].longestDuringMs, saves[i].beginMs,
            saves[i].framesOver50, saves[i].frames, saves[i].longestAfterMs, kAfterSaveS);
        longestDuring = std::max(longestDuring, saves[i].longestDuringMs);
        longestAfter = std::max(longestAfter, saves[i].longestAfterMs);
    }
    std::printf("longest frame of the flight %.1f ms, %d frames over 100 ms; outside the saves %d of %d "
                "frames over 50 "
                "ms; the save at exit took %.2f s (%s)\n",
                longestFrameMs, framesOver100, framesOutsideOver50, framesOutside, closeS,
                closed.isOk() ? "ok" : closed.message().c_str());

    const bool ticksMet = minRate >= kMinTicksPerSecond;
    const bool holesMet = std::all_of(maxHoles.begin(), maxHoles.end(), [](int32_t h) { return h == 0; });
    const bool saveMet = !saves.empty() && longestDuring <= kMaxSaveFrameMs;
    const bool memoryMet = growth < kMaxGrowthPerPlayerMiB * players;
    const bool joinSendsMet = worstJoinSends <= kMaxSendsPerChunkJoining;
    const bool repeatsMet = worstRepeatShare <= kMaxRepeatShareInFlight;
    std::printf(
        "targets: 20 ticks a second held %s, no hole in any view %s, no frame over 100 ms during a save "
        "%s, memory bounded %s, at most %.2f sends a chunk while joining %s (worst %.3f), at most %.0f %% "
        "repeats in flight %s (worst %.1f %%)\n",
        ticksMet ? "met" : "MISSED", holesMet ? "met" : "MISSED", saveMet ? "met" : "MISSED",
        memoryMet ? "met" : "MISSED", kMaxSendsPerChunkJoining, joinSendsMet ? "met" : "MISSED",
        worstJoinSends, kMaxRepeatShareInFlight * 100.0, repeatsMet ? "met" : "MISSED",
        worstRepeatShare * 100.0);
    return ticksMet && holesMet && saveMet && memoryMet && joinSendsMet && repeatsMet && closed.isOk() ? 0
                                                                                                       : 1;
}
